#include "access/picture.h"

#include <string>

namespace {

// CR and DB at the end of a PICTURE are sign positions, not digits.
VString WithoutCreditDebit(const VString& pic) {
  int n = pic.Len();
  if (n >= 2) {
    VString tail = pic.SubStr(n - 2, 2).UpperCase();
    if (tail.Equals("CR") || tail.Equals("DB")) return pic.SubStr(0, n - 2);
  }
  return pic;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The role of every symbol of an expanded PICTURE, one letter per symbol:
// the byte roles of DrPicEditPositions, and 'V' for the assumed point, 'P'
// and 'S' for symbols that take no byte, '?' for a symbol no number shows.
// A currency or sign symbol that stands more than once floats: each of
// its positions can take a digit. Once, it is a fixed insertion or sign.
std::string SymbolRoles(const VString& pic, char decimalPoint, char currency) {
  const char grouping = decimalPoint == ',' ? '.' : ',';
  int plus = 0, minus = 0, money = 0;
  for (int i = 0; i < pic.Len(); i++) {
    plus += pic[i] == '+';
    minus += pic[i] == '-';
    money += pic[i] == currency;
  }
  std::string roles(static_cast<size_t>(pic.Len()), '?');
  for (int i = 0; i < pic.Len(); i++) {
    const char c = pic[i], u = Upper(c);
    char& r = roles[static_cast<size_t>(i)];
    if (c == currency)
      r = money > 1 ? DR_EDIT_FLOAT_MONEY : DR_EDIT_INSERT;
    else if (c == '+' || c == '-')
      r = (c == '+' ? plus : minus) > 1 ? DR_EDIT_FLOAT_SIGN : DR_EDIT_SIGN;
    else if (c == '9' || u == 'Z' || c == '*')
      r = DR_EDIT_DIGIT;
    else if (c == decimalPoint)
      r = DR_EDIT_POINT;
    else if (u == 'B' || c == '0' || c == '/' || c == grouping)
      r = DR_EDIT_INSERT;
    else if (u == 'V' || u == 'P' || u == 'S')
      r = u;
    else if (i + 1 < pic.Len() && ((u == 'C' && Upper(pic[i + 1]) == 'R') || (u == 'D' && Upper(pic[i + 1]) == 'B'))) {
      r = DR_EDIT_CREDIT;
      roles[static_cast<size_t>(++i)] = DR_EDIT_CREDIT;
    }
  }
  return roles;
}

}  // namespace

void DrNormalizePic(VString& pic, char decimalPoint, char currency) {
  char grouping = decimalPoint == ',' ? '.' : ',';
  char set[6] = {'B', 'Z', '/', grouping, currency, 0};
  pic.RemoveChars(VString(set));
  if (decimalPoint == ',') pic.ReplaceChar(',', '.');
  pic.ReplaceChar('V', '.');
  for (char s : {'+', '-'}) {
    if (pic.HasChar(s)) {
      char one[2] = {s, 0};
      pic.RemoveChars(VString(one));
      pic = VString(s) + pic;
    }
  }
}

int32_t DrPicDecimals(char decimalPoint, char currency, const VString& pic, int32_t& scaling) {
  if (pic.IsEmpty()) return -1;
  if (pic.Equals("@")) {
    scaling = 0;
    return 0;
  }
  if (pic.HasChar('E')) {
    scaling = pic.IndexOf('V');
    return 0;
  }
  VString p = WithoutCreditDebit(pic);
  DrNormalizePic(p, decimalPoint, currency);
  scaling = 0;
  if (p.HasChar('P')) {
    int32_t np = p.CountChar('P');
    int32_t n9 = p.CountChar('9');
    if (p[p.Len() - 1] == 'P') {
      scaling = np;
      return 0;
    }
    scaling = -np;
    return np + n9;
  }
  // Every digit position after the point is a decimal place, whatever
  // symbol stands there: ZZZZ.ZZ, $$$$.$$ and ++++.++ have two, like
  // Z(4).99; insertion characters, CR, DB and a fixed sign are none.
  const std::string roles = SymbolRoles(pic, decimalPoint, currency);
  int32_t decimals = 0;
  bool after = false;
  for (char r : roles) {
    if (after)
      decimals += r == DR_EDIT_DIGIT || r == DR_EDIT_FLOAT_SIGN || r == DR_EDIT_FLOAT_MONEY;
    else
      after = r == DR_EDIT_POINT || r == 'V';
  }
  return decimals;
}

int32_t DrPicDecimals(char decimalPoint, char currency, const VString& pic) {
  int32_t scaling = 0;
  return DrPicDecimals(decimalPoint, currency, pic, scaling);
}

int32_t DrPicScale(char decimalPoint, char currency, const VString& pic) {
  int32_t scaling = 0;
  DrPicDecimals(decimalPoint, currency, pic, scaling);
  return scaling;
}

VString DrPicEditLayout(const VString& pic, char decimalPoint, char currency) {
  std::string roles = SymbolRoles(pic, decimalPoint, currency);
  std::string bytes, symbols;
  for (size_t i = 0; i < roles.size(); ++i) {
    const char r = roles[i], c = pic[static_cast<int>(i)];
    if (r == '?') return VString();
    if (r == 'V' || r == 'P' || r == 'S') continue;
    bytes += r;
    symbols += r == DR_EDIT_INSERT && Upper(c) == 'B' ? ' ' : c;
  }
  // A layout a VString cannot hold whole is none.
  if (2 * bytes.size() > static_cast<size_t>(VSTRING_MAX_LEN)) return VString();
  bytes += symbols;
  return VString(bytes.data(), static_cast<int>(bytes.size()));
}

VString DrPicEditPositions(const VString& pic, char decimalPoint, char currency) {
  const VString layout = DrPicEditLayout(pic, decimalPoint, currency);
  return layout.SubStr(0, layout.Len() / 2);
}

char DrPicEditClass(const VString& pic) {
  if (pic.HasChar('P')) return 'P';
  if (pic.HasChar('V')) return 'V';
  if (pic.HasChar('.') || pic.HasChar(',')) return '.';
  return 'S';
}

int32_t DrPicDisplayWidth(int32_t length, uint16_t usage, uint8_t sign, const VString& pic) {
  // Counted in 64 bits: a descriptor may give a length near the 32-bit
  // limit, and the width is kept below it.
  int64_t w;
  switch (usage) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 7: case 19: case 20: case 22:
      w = length;
      break;
    case 6: case 12:
      // The sign has its place below: its S takes none (S9(9) COMP shows
      // at most -999999999).
      w = pic.Len() - pic.CountChar('S') - pic.CountChar('s');
      break;
    case 9: case 13: case 14: case 16:
      w = pic.Len();
      break;
    case 8: case 10:
      w = 13;
      break;
    case 11: case 21:
      w = 2 * static_cast<int64_t>(length) - 1;
      break;
    case 15:
      w = 2 * static_cast<int64_t>(length);
      break;
    case 18:
      w = pic.Len() + 1;
      break;
    default:
      w = 0;
      break;
  }
  if (sign != 0) w += 1;
  if (pic.HasChar('P') || pic.HasChar('V') || pic.HasChar('+') || pic.HasChar('-')) w += 1;
  // Each P stands for a digit the field does not store: 999PP shows 12300,
  // PP999 shows 0.00123, so the column needs one place per P more.
  for (int i = 0; i < pic.Len(); ++i)
    if (pic[i] == 'P' || pic[i] == 'p') w += 1;
  return w > INT32_MAX ? INT32_MAX : static_cast<int32_t>(w);
}

bool DrPicFitsField(const VString& pic, uint16_t usage, char letter, VString& why) {
  // Numbers only: text, edited and floating-point fields take PICTUREs of
  // many forms (the descriptor writers put S9999 on some text fields).
  if (letter != 'N' || usage == 19 || usage == 20) return true;
  if (pic.IsEmpty() || pic.Equals("@")) return true;
  int digits = 0, points = 0;
  bool ok = true;
  for (int i = 0; i < pic.Len() && ok; i++) {
    char c = pic[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '9' || c == 'P')
      digits++;
    else if (c == 'V')
      ok = ++points == 1;
    else
      ok = c == 'S' && i == 0;
  }
  if (ok && digits > 0) return true;
  why = VStringPrintf("PICTURE '%s' is no numeric PICTURE.", pic.CStr());
  return false;
}
