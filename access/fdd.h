// FDD and RDD descriptor format: the field code words and helpers of the
// parsers (the parsers themselves are operations of cifstream).
#pragma once

#include <cstdint>

#include "lbase/vstring.h"

// Category letters: the kind of a field's value.
enum : char {
  DR_CAT_UNKNOWN = 'U',
  DR_CAT_NUMERIC = 'N',
  DR_CAT_TEXT = 'C',
  DR_CAT_FLOAT = 'F'
};

// Looks the category, usage and sign words of a DATA line up; returns the
// category letter.
char DrDecodeFieldCodes(const VString& category, const VString& usage, const VString& sign,
                        uint16_t& usageCode, char& signCode);
// The number a token of digits only stands for, else -1.
int64_t DrTokenToInt(const VString& token);
// The field report of a DATA line (columns 1 to 12).
VString DrFormatDataLine(const VString& physLevel, const VString& logLevel, const VString& name,
                         const VString& category, const VString& usage, const VString& sign,
                         const VString& occursFrom, const VString& occursTo,
                         const VString& offset, const VString& bitOffset, const VString& length,
                         const VString& pic);
// Code words the descriptor writers use for a usage code and a sign code.
const char* DrUsageWord(uint16_t usage);
const char* DrSignWord(uint8_t sign);
// Whether a field of the usage code reads in the record's character set
// without APPLIED_TO ALL (character and display data).
bool DrUsageTakesAlphabet(uint16_t usage);
