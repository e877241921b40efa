#include "access/picture.h"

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
  int dot = p.IndexOf('.');
  if (dot >= 0) return p.Len() - dot - 1;
  return 0;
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
    case 6: case 9: case 12: case 13: case 14: case 16:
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
