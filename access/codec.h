// COBOL field codecs: decoding field bytes into values and encoding values
// into the COBOL form of a field, plus the big-endian number readers.
#pragma once

#include <cstdint>

#include "access/status.h"
#include "lbase/vstring.h"

class DrFieldDescr;

// Usage codes.
enum : uint16_t {
  DR_USAGE_NONE = 0,
  DR_USAGE_CHAR = 1,
  DR_USAGE_DISPLAY = 2,
  DR_USAGE_DISPLAY_MF = 3,
  DR_USAGE_DISPLAY_RM = 4,
  DR_USAGE_DISPLAY_FSC = 5,
  DR_USAGE_COMP = 6,
  DR_USAGE_COMP_RM = 7,
  DR_USAGE_COMP1 = 8,
  DR_USAGE_COMP1_RM = 9,
  DR_USAGE_COMP2 = 10,
  DR_USAGE_COMP3 = 11,
  DR_USAGE_COMP4 = 12,
  DR_USAGE_COMP5 = 13,
  DR_USAGE_COMP6 = 14,
  DR_USAGE_COMP6_RM = 15,
  DR_USAGE_COMPX = 16,
  DR_USAGE_BINARY_MSB = 17,
  DR_USAGE_BIT = 18,
  DR_USAGE_NUM_EDITED = 19,
  DR_USAGE_EXT_FLOAT = 20,
  DR_USAGE_COMP3_ACU = 21,
  DR_USAGE_DISPLAY_ACU = 22
};

// Sign codes.
enum : uint8_t {
  DR_SIGN_NONE = 0,
  DR_SIGN_LEADING = 1,
  DR_SIGN_LEADING_SEPARATE = 2,
  DR_SIGN_TRAILING = 3,
  DR_SIGN_TRAILING_SEPARATE = 4,
  DR_SIGN_LEADING_EBCDIC = 5,
  DR_SIGN_TRAILING_EBCDIC = 6
};

bool DrIsDisplayUsage(uint16_t usage);
bool DrIsBinaryUsage(uint16_t usage);
bool DrIsPackedUsage(uint16_t usage);
// Binary usages whose numbers have no more digits than their PICTURE
// (COMP, BINARY, COMP-4); native binary (COMP-5, COMP-X) holds whatever
// its bytes can.
bool DrHeldToPicture(uint16_t usage);

// Longest display number text that is read as a number.
constexpr int32_t DrMaxNumberText = 20;

int64_t DrDecodeInteger(const unsigned char* bytes, DrFieldDescr& field);
void DrDecodeDecimal(const unsigned char* bytes, DrFieldDescr& field);
// The integer (or fixed-point mantissa) of an ASCII field whose form is read
// where its bytes stand: display digits, unsigned or with the sign in a
// zone, binary and packed numbers. It is the value DecodeValue gives such a
// field; false when the field is of another form or its bytes hold no
// number, and DecodeValue decides. isUnsigned: value holds the bits of a
// number above INT64_MAX.
bool DrDecodeIntegerInPlace(const unsigned char* bytes, const DrFieldDescr& field, int64_t& value,
                            bool& isUnsigned);
// What DrDecodeCharacters met in a text (none: 0).
enum : unsigned {
  DR_TEXT_HIGH_BYTES = 1,  // ASCII data held bytes above 127 (of a code page the data does not name)
  DR_TEXT_NUL = 2,         // a NUL stood before the text's last character: it shows as 0xB0
};
// Character data as a text value holds it: translated from EBCDIC when
// alphabet is 2, low-values shown as 0xB0 where they stand among the
// characters, and as the blanks they pad a text with after its last
// character (among blanks or alone). out takes length characters.
unsigned DrDecodeCharacters(const unsigned char* bytes, int32_t length, char alphabet, char* out);
// Whether character data holds a NUL that DrDecodeCharacters shows as 0xB0.
bool DrTextHoldsNul(const unsigned char* bytes, int32_t length, char alphabet);
// The bits of a BIT field as '0'/'1' characters, first bit first.
VString DrDecodeBits(const unsigned char* bytes, int32_t length, int32_t bitOffset,
                     int32_t bitCount);
int64_t DrParseNumber(const char* text);
void DrIntToDigits(int64_t number, VString& digits, int& sign);

// Writes the number in the field's COBOL form at dest (exactly Length
// bytes); DR_OTHER with a message, nothing written, when it does not fit.
DrStatus DrEncodeCobolNumber(int64_t number, unsigned char* dest, const DrFieldDescr& field,
                             VString& err);
DrStatus DrEncodeCobolDouble(double number, unsigned char* dest, const DrFieldDescr& field,
                             VString& err);
int DrCharToNibble(char c);

uint16_t DrGetUInt16BE(const unsigned char* bytes);
uint32_t DrGetUInt32BE(const unsigned char* bytes);
uint16_t DrGetUInt16BEAt(const unsigned char* bytes, int32_t& position);
uint32_t DrGetUInt32BEAt(const unsigned char* bytes, int32_t& position);

// Number helpers with no caller in the system; kept for completeness of the
// library's interface.
VString DrFormatLong(long number, int width);
VString DrFormatDouble(double number, int width, int precision);
long DrTextToLong(const char* text);
double DrTextToDouble(const char* text);
int32_t DrBitsToBytes(const char* text, int length);
