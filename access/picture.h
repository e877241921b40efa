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

// What each byte of a numeric-edited field holds, as its PICTURE lays it
// out: one of the letters below per byte. Empty when the PICTURE holds a
// symbol that no number shows.
enum : char {
  DR_EDIT_DIGIT = 'd',        // 9, Z or *
  DR_EDIT_FLOAT_SIGN = 'f',   // a + or - that floats: a digit, or the sign
  DR_EDIT_FLOAT_MONEY = 'm',  // a currency sign that floats: a digit, or the sign
  DR_EDIT_POINT = '.',   // the decimal point
  DR_EDIT_INSERT = 'i',  // B, 0, /, the grouping character, a fixed currency sign
  DR_EDIT_SIGN = 's',    // a fixed + or -
  DR_EDIT_CREDIT = 'c'   // either byte of CR or DB
};
VString DrPicEditPositions(const VString& pic, char decimalPoint, char currency);
// The layout a numeric-edited field is read by: DrPicEditPositions, then,
// byte for byte, what the field shows where nothing takes its place (the
// PICTURE's symbol there, a blank for B). Empty when the positions are.
VString DrPicEditLayout(const VString& pic, char decimalPoint, char currency);
int32_t DrPicDisplayWidth(int32_t length, uint16_t usage, uint8_t sign, const VString& pic);

// Whether an expanded PICTURE suits a field of the usage code and category
// letter of a DATA line: a number's PICTURE is an optional S in front, then
// 9, P and at most one V. why receives the reason when it does not fit.
bool DrPicFitsField(const VString& pic, uint16_t usage, char letter, VString& why);
