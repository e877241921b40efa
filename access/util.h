// Hex dump, byte translation and the session log.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"

// Longest range dumped whole: three characters a byte must fit a VString.
constexpr int32_t DrMaxHexDumpBytes = 21845;

VString DrHexDump(const unsigned char* bytes, int32_t count);
void DrTranslateBytes(unsigned char* buffer, int32_t length, const unsigned char table[256]);
void DrEbcdicToAsciiBytes(unsigned char* buffer, int32_t length, int alphabet);
// The EBCDIC-to-ASCII table of the character-set translations.
const unsigned char* DrEbcdicToAsciiTable();

void DrOpenSessionLog();
void DrLogSessionMessage(const VString& session, const VString& message);
void DrCloseSessionLog();
void DrForgetSessionLog();
