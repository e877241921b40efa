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
