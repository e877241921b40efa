// PICTURE analysis for field descriptors: decimals, P scaling, edit class
// and display width of an expanded PICTURE.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"

void DrNormalizePic(VString& pic, char decimalPoint, char currency);
int32_t DrPicDecimals(char decimalPoint, char currency, const VString& pic, int32_t& scaling);
int32_t DrPicDecimals(char decimalPoint, char currency, const VString& pic);
int32_t DrPicScale(char decimalPoint, char currency, const VString& pic);
char DrPicEditClass(const VString& pic);
int32_t DrPicDisplayWidth(int32_t length, uint16_t usage, uint8_t sign, const VString& pic);

// Whether an expanded PICTURE suits a field of the usage code and category
// letter of a DATA line: a number's PICTURE is an optional S in front, then
// 9, P and at most one V. why receives the reason when it does not fit.
bool DrPicFitsField(const VString& pic, uint16_t usage, char letter, VString& why);
