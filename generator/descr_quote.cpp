/*
 * VogDescrWord falls back on VogDescrQuote, and a 0 from VogQuoteFor comes back through both as
 * false, with the output string untouched.
 */
#include "generator/descr_quote.h"

namespace {

bool HasControl(const std::string& s) {
  // Unsigned, or bytes from 0x80 up could be negative and count as controls.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace

char VogQuoteFor(const std::string& name) {
  if (HasControl(name)) return 0;
  const bool dq = name.find('"') != std::string::npos, sq = name.find('\'') != std::string::npos;
  if (dq && sq) return 0;
  return dq ? '\'' : '"';
}

bool VogDescrQuote(const std::string& name, std::string* quoted) {
  const char q = VogQuoteFor(name);
  if (q == 0) return false;
  *quoted = q + name + q;
  return true;
}

bool VogDescrWord(const std::string& name, std::string* word) {
  // An empty name would leave no token at all, so it is written as "".
  if (!name.empty() && name.find_first_of(" \"'") == std::string::npos && !HasControl(name)) {
    *word = name;
    return true;
  }
  return VogDescrQuote(name, word);
}
