#include "generator/descr_quote.h"

namespace {

bool HasControl(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace

bool VogDescrQuote(const std::string& name, std::string* quoted) {
  if (HasControl(name)) return false;
  const bool dq = name.find('"') != std::string::npos, sq = name.find('\'') != std::string::npos;
  if (dq && sq) return false;
  const char q = dq ? '\'' : '"';
  *quoted = q + name + q;
  return true;
}

bool VogDescrWord(const std::string& name, std::string* word) {
  if (!name.empty() && name.find_first_of(" \"'") == std::string::npos && !HasControl(name)) {
    *word = name;
    return true;
  }
  return VogDescrQuote(name, word);
}
