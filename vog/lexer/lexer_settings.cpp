/*
 * Searches for copybooks in the current directory, with suffix .cpy, by default.
 */
#include "vog/lexer/lexer_settings.h"

VogLexerSettings::VogLexerSettings() {
  copylib_dir.Add(".");
  copylib_sfx.Add(".cpy");
}
