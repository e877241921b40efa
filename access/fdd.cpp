#include "access/fdd.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "access/cifstream.h"
#include "access/codec.h"
#include "access/datafile.h"
#include "access/date.h"
#include "access/field.h"
#include "access/field_names.h"
#include "access/file_input.h"
#include "access/organization.h"
#include "access/picture.h"
#include "access/reader.h"
#include "lbase/files.h"

namespace {

struct UsageWord {
  const char* word;
  uint16_t code;
  char letter;
};

// Looked up in this order; a later match overrides an earlier one, so the
// second row for COMP-4 wins. No bare "3" or "R": short words of no usage
// (PD or 3A, CR cut short) are typing errors, not packed or RM numbers.
constexpr UsageWord kUsageWords[] = {
    {"D", 2, 'N'}, {"DISPLAY", 2, 'N'},
    {"DF", 5, 'N'}, {"DISPLAY-FSC", 5, 'N'},
    {"DA", 22, 'N'}, {"DISPLAY-ACU", 22, 'N'},
    {"DM", 3, 'N'}, {"DISPLAY-MF", 3, 'N'},
    {"DR", 4, 'N'}, {"DISPLAY-RM", 4, 'N'},
    {"0", 6, 'N'}, {"COMP-0", 6, 'N'}, {"COMPUTATIONAL-0", 6, 'N'}, {"COMP", 6, 'N'},
    {"COMP-4", 6, 'N'}, {"COMPUTATIONAL-4", 6, 'N'}, {"C", 6, 'N'}, {"BINARY", 6, 'N'},
    {"CR", 7, 'N'}, {"COMP-RM", 7, 'N'}, {"COMPUTATIONAL-RM", 7, 'N'},
    {"1", 8, 'F'}, {"COMP-1", 8, 'F'}, {"COMPUTATIONAL-1", 8, 'F'},
    {"1R", 9, 'N'}, {"COMP-1-RM", 9, 'N'},
    {"2", 10, 'F'}, {"COMP-2", 10, 'F'}, {"COMPUTATIONAL-2", 10, 'F'},
    {"COMP-3", 11, 'N'}, {"COMPUTATIONAL-3", 11, 'N'}, {"PD", 11, 'N'},
    {"PACKED-DECIMAL", 11, 'N'},
    {"3A", 21, 'N'}, {"COMP-3-ACU", 21, 'N'},
    {"4", 12, 'N'}, {"COMP-4", 12, 'N'}, {"COMPUTATIONAL-4", 12, 'N'},
    {"5", 13, 'N'}, {"COMP-5", 13, 'N'}, {"COMPUTATIONAL-5", 13, 'N'},
    {"6", 14, 'N'}, {"COMP-6", 14, 'N'}, {"COMPUTATIONAL-6", 14, 'N'},
    {"6R", 15, 'N'}, {"COMP-6-RM", 15, 'N'}, {"COMPUTATIONAL-6-RM", 15, 'N'},
    {"X", 16, 'N'}, {"COMP-X", 16, 'N'}, {"COMPUTATIONAL-X", 16, 'N'},
    {"B", 18, 'C'}, {"BIT", 18, 'C'},
    {"@", 1, 'N'},
};

// A code word of the descriptor format and the code it stands for.
struct CodeWord {
  const char* word;
  char code;
};

constexpr CodeWord kSignWords[] = {
    {"L", 1}, {"LEADING", 1},
    {"LS", 2}, {"LEADING_SEPARATE", 2}, {"LEADING-SEPARATE", 2},
    {"T", 3}, {"TRAILING", 3},
    {"TS", 4}, {"TRAILING_SEPARATE", 4}, {"TRAILING-SEPARATE", 4},
    {"TE", 6}, {"TRAILING_SEPARATE_EBCDIC", 6},
    {"LE", 5}, {"LEADING_SEPARATE_EBCDIC", 5},
    {"@", 0},
};

constexpr CodeWord kOrganizationWords[] = {
    {"SEQUENTIAL", DR_ORG_SEQUENTIAL}, {"RECORDSEQUENTIAL", DR_ORG_SEQUENTIAL},
    {"LINESEQUENTIAL", DR_ORG_LINE_SEQUENTIAL}, {"BINARYSEQUENTIAL", DR_ORG_BINARY_SEQUENTIAL},
    {"INDEXED", DR_ORG_INDEXED}, {"RELATIVE", DR_ORG_RELATIVE},
};

constexpr CodeWord kAccessModeWords[] = {
    {"SEQUENTIAL", DR_ACCESS_SEQUENTIAL}, {"DYNAMIC", DR_ACCESS_DYNAMIC}, {"RANDOM", DR_ACCESS_RANDOM}};

constexpr CodeWord kDecimalPointWords[] = {
    {",", ','}, {"COMMA", ','}, {".", '.'}, {"PERIOD", '.'}, {"DOT", '.'},
};

constexpr CodeWord kAlphabetWords[] = {
    {"ASCII", 1}, {"NATIVE", 1}, {"STANDARD-1", 1}, {"STANDARD-2", 1}, {"EBCDIC", 2},
};

// Code words the writers use, by usage code 0..22.
constexpr const char* kUsageOut[] = {"@ ", "D ", "D ", "DM", "DR", "DF", "C ", "CR",
                                     "1 ", "1R", "2 ", "PD", "4 ", "5 ", "6 ", "6R",
                                     "X ", "C ", "B ", "D ", "D ", "3A", "DA"};
constexpr const char* kSignOut[] = {"@ ", "L ", "LS", "T ", "TS", "LE", "TE"};

// Code words the tables above do not map but that the descriptor writers
// emit (national, pointer and index usages, a separate sign without a
// position): known, so that they are no typing error.
constexpr const char* kCategoryWords[] = {"G", "P", "PP", "I", "N", "IF", "B", "NE", "EF",
                                          "A", "AN", "AE", "J", "JE", "X", "@"};
constexpr const char* kOtherUsageWords[] = {"D1", "DW", "I", "PT", "PP"};
constexpr const char* kOtherSignWords[] = {"@S"};

// Words that end a DATA line when they stand where its date picture could.
constexpr const char* kDataLineEnders[] = {
    "RECORD",      "DECIMALPOINT", "CURRENCYCHAR", "ALPHABET",    "DATA",        "RECORDLENGTH",
    "MAXRECORDLENGTH", "APPLIED_TO", ".FDDCOMMENT", ".RDDCOMMENT", ".COMMENT", ".ENDCOMMENT"};

bool Is(const VString& t, const char* w) { return t.Len() == static_cast<int>(std::strlen(w)) && t.Equals(w); }

VString Positioned(const VString& path, const AcLexem& at, const VString& message) {
  VString out;
  DrFormatParseError(path, at.line, at.column, message, out);
  return out;
}

VString Positioned0(const VString& path, const VString& message) {
  VString out;
  DrFormatParseError(path, 0, 0, message, out);
  return out;
}

// Whether a referenced file can be read. Only regular files count: a FIFO
// would keep the open waiting for a writer, a device would be read for ever.
enum class FileState { Readable, Missing, NotRegular };

FileState ReferencedFile(const VString& name) {
  if (name.IsEmpty()) return FileState::Missing;
  bool notRegular = false;
  FILE* f = DrOpenRegularFile(name.CStr(), &notRegular);
  if (f == nullptr) return notRegular ? FileState::NotRegular : FileState::Missing;
  std::fclose(f);
  return FileState::Readable;
}

// The folder (with '/' at its end) of the file an FDD name leads to when
// the name is a link into another folder, else empty: Layscan puts the RDD
// files of an FDD it reaches through a link beside the file the link leads
// to.
VString LinkedFolder(const VString& fdd) {
  struct stat st;
  if (fdd.IsEmpty() || ::lstat(fdd.CStr(), &st) != 0 || !S_ISLNK(st.st_mode)) return VString();
  char real[PATH_MAX], own[PATH_MAX];
  if (::realpath(fdd.CStr(), real) == nullptr) return VString();
  VString dir = VogFileDir(VString(real));
  dir = dir.IsEmpty() ? VString("/") : dir + VString("/");
  const VString ownDir = VogFileDir(fdd);
  if (::realpath(ownDir.IsEmpty() ? "." : ownDir.CStr(), own) != nullptr) {
    const VString ownSlash = std::strcmp(own, "/") == 0 ? VString(own) : VString(own) + VString("/");
    if (ownSlash.Equals(dir.CStr())) return VString();
  }
  return dir;
}

// Whether a name is a DOS path: a drive letter or a backslash.
bool IsDosPath(const VString& name) {
  const int n = name.Len();
  if (n >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return true;
  for (int i = 0; i < n; ++i)
    if (name[i] == '\\') return true;
  return false;
}

// The last part of a name, after its last '/', '\\' or drive colon.
VString LastPart(const VString& name) {
  int from = 0;
  for (int i = 0; i < name.Len(); ++i)
    if (name[i] == '/' || name[i] == '\\' || (i == 1 && name[i] == ':')) from = i + 1;
  return name.SubStr(from, -1);
}

// A folder as a message names it ("folder" + its name, or the current one).
std::string FolderText(const VString& dirWithSlash) {
  if (dirWithSlash.IsEmpty()) return "the current folder";
  std::string d = dirWithSlash.CStr();
  if (d.size() > 1 && d.back() == '/') d.pop_back();
  return "folder '" + d + "'";
}

// The regular files of a folder (with '/' at its end, or empty: the
// current one) whose names equal `name` but for letter case.
std::vector<std::string> NamesButForCase(const VString& dirWithSlash, const VString& name) {
  std::vector<std::string> found;
  const std::string dir = dirWithSlash.IsEmpty() ? std::string(".") : std::string(dirWithSlash.CStr());
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return found;
  while (const dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.CStr()) != 0) continue;
    struct stat st;
    const std::string path = dir + (dir.back() == '/' ? "" : "/") + e->d_name;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(e->d_name);
  }
  ::closedir(d);
  std::sort(found.begin(), found.end());
  return found;
}

// What a user needs when a file an FDD line names is not found: the name,
// where it was looked for, and what may have been meant (the FDD keeps a
// DOS path of the program that wrote the file, or names it in another
// letter case than the file here has).
VString NotFoundText(const char* what, const char* keyword, const VString& written, const VString& fdd,
                     const VString& fddDir, const VString& linkedDir) {
  std::string out = std::string("Error: the ") + what + " '" + written.CStr() + "' that the FDD '" + fdd.CStr() +
                    "' names is ";
  const bool absolute = written.Len() > 0 && (written[0] == '/' || written[0] == '\\');
  const bool alone = VogFileDir(written).IsEmpty();
  if (alone) {
    out += "not found beside the FDD, in " + FolderText(fddDir);
    if (!linkedDir.IsEmpty()) out += ", nor beside the file its link leads to, in " + FolderText(linkedDir);
  } else if (absolute) {
    out += "not found";
  } else {
    out += fddDir.IsEmpty() ? "not found from the current folder"
                            : "found neither from the current folder nor from the FDD's " + FolderText(fddDir);
  }
  out += ".";
  const bool dos = IsDosPath(written);
  const VString last = dos ? LastPart(written) : written;
  if (dos)
    out += std::string("\n'") + written.CStr() + "' is a DOS path: the " + keyword +
           " line must name the file as it lies here (a name alone, such as \"" + last.CStr() +
           "\", is looked for beside the FDD).";
  if (!alone && !dos) return VString(out.c_str());
  for (const VString* folder : {&fddDir, &linkedDir}) {
    if (folder == &linkedDir && linkedDir.IsEmpty()) continue;
    const VString& dir = *folder;
    for (const std::string& n : NamesButForCase(dir, last)) {
      const bool same = n == last.CStr();
      std::string f = FolderText(dir);
      f[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
      out += "\n" + f + " holds '" + n + "'" +
             (same ? std::string(": the ") : std::string(", whose name differs only in letter case: the ")) +
             keyword + " line must name it so.";
    }
  }
  return VString(out.c_str());
}

VString NotRegularText(const char* what, const VString& tried, const VString& fdd) {
  return VStringPrintf("Error: the %s '%s' that the FDD '%s' names is not a regular file.", what, tried.CStr(),
                       fdd.CStr());
}

// The code of a word of the table; false when the table lacks the word.
template <size_t N>
bool LookUp(const CodeWord (&table)[N], const VString& word, char& code) {
  for (const CodeWord& w : table)
    if (Is(word, w.word)) {
      code = w.code;
      return true;
    }
  return false;
}

// Ends a parse: the message, the stream closed, the status.
DrStatus Fail(cifstream& s, VString& err, DrStatus st, const VString& msg) {
  err = msg;
  s.Close();
  return st;
}

// Skips a comment block up to its ".ENDCOMMENT"; false when the text ends
// inside the block.
bool SkipCommentBlock(cifstream& s) {
  AcLexem t;
  for (;;) {
    if (s.GetToken(t) != DR_OK && s.AtEnd()) return false;
    if (Is(t.text, ".ENDCOMMENT")) return true;
  }
}

template <size_t N>
bool InList(const char* const (&list)[N], const VString& word) {
  for (const char* w : list)
    if (Is(word, w)) return true;
  return false;
}

bool KnownCategory(const VString& w) { return InList(kCategoryWords, w); }

bool KnownUsage(const VString& w) {
  for (const UsageWord& u : kUsageWords)
    if (Is(w, u.word)) return true;
  return InList(kOtherUsageWords, w);
}

// The usages of index and pointer items belong to the categories that
// hold no value; on a number or text they would read its bytes as display
// text.
bool NoValueUsageMisplaced(const VString& category, const VString& usage) {
  if (!Is(usage, "I") && !Is(usage, "PT") && !Is(usage, "PP")) return false;
  return !Is(category, "G") && !Is(category, "P") && !Is(category, "PP") && !Is(category, "I");
}

bool KnownSign(const VString& w) {
  char code;
  return LookUp(kSignWords, w, code) || InList(kOtherSignWords, w);
}

bool IsDatePicture(const VString& text) {
  DrDateTimeDescr d(text);
  VString why;
  return d.Parse(why) == DR_OK;
}

// The usages a numeric-edited or external floating-point field (NE, EF)
// can have: both are characters, never binary or packed bytes.
bool DisplayUsage(const VString& w) {
  static constexpr const char* kDisplayWords[] = {"D",  "DISPLAY",    "DM", "DISPLAY-MF", "DR", "DISPLAY-RM",
                                                  "DF", "DISPLAY-FSC", "DA", "DISPLAY-ACU", "@",  "D1", "DW"};
  return InList(kDisplayWords, w);
}

bool EditedOrExternalFloat(const VString& category) { return Is(category, "NE") || Is(category, "EF"); }

// The fewest bytes that any storage mode gives a number of `digits` digit
// positions (its PICTURE's 9s) in the usage; 0 where no length follows
// from the digits. Binary sizes are those of the byte mode, the smallest
// (the word modes take 2, 4 or 8 bytes); a separate sign takes a byte.
int64_t LeastNumberLength(uint16_t usage, char sign, int32_t digits, bool isSigned) {
  static constexpr int8_t kSignedBytes[19] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8};
  static constexpr int8_t kUnsignedBytes[19] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 8};
  // Native binary is held to its bytes, not to its PICTURE (PIC X(2)
  // COMP-X is described as 9(5)): the most digits that 1 to 8 bytes hold.
  static constexpr int8_t kDigitsOfBytes[9] = {0, 3, 5, 8, 10, 13, 15, 17, 20};
  if (digits < 1) return 0;
  switch (usage) {
    case DR_USAGE_CHAR:
    case DR_USAGE_DISPLAY:
    case DR_USAGE_DISPLAY_MF:
    case DR_USAGE_DISPLAY_RM:
    case DR_USAGE_DISPLAY_FSC:
    case DR_USAGE_DISPLAY_ACU:
    case DR_USAGE_COMP_RM:
      return digits + (isSigned && (sign == 2 || sign == 4) ? 1 : 0);
    case DR_USAGE_COMP:
    case DR_USAGE_COMP4:
      return digits > 18 ? 8 : (isSigned ? kSignedBytes : kUnsignedBytes)[digits];
    case DR_USAGE_COMP5:
    case DR_USAGE_COMPX: {
      int64_t n = 1;
      while (n < 8 && kDigitsOfBytes[n] < digits) ++n;
      return n;
    }
    case DR_USAGE_COMP3:
    case DR_USAGE_COMP3_ACU:
      return digits / 2 + 1;
    case DR_USAGE_COMP6:
    case DR_USAGE_COMP6_RM:
      return (digits + 1) / 2;
    case DR_USAGE_COMP1_RM:
      return 2;
    default:
      return 0;
  }
}

// The digits of a numeric-edited field: its digit positions, less the
// first of a floating string (which holds only the sign or currency sign).
int32_t EditedDigits(const VString& editLayout) {
  int32_t digits = 0, floatSign = 0, floatMoney = 0;
  for (int32_t i = 0; i < editLayout.Len() / 2; ++i) {
    digits += editLayout[i] == DR_EDIT_DIGIT;
    floatSign += editLayout[i] == DR_EDIT_FLOAT_SIGN;
    floatMoney += editLayout[i] == DR_EDIT_FLOAT_MONEY;
  }
  return digits + (floatSign > 0 ? floatSign - 1 : 0) + (floatMoney > 0 ? floatMoney - 1 : 0);
}

// The most bytes that any storage mode gives a display or packed number of
// `digits` digit positions in the usage (its sign in a byte of its own where
// the sign form, or RM's one-digit-per-byte usage, puts it there); 0 where
// no storage mode bounds the length (binary numbers, whose sizes differ
// from mode to mode, and usages without a fixed rule).
int64_t MostNumberLength(uint16_t usage, char sign, const VString& signWord, int32_t digits, bool isSigned) {
  if (digits < 1) return 0;
  switch (usage) {
    case DR_USAGE_DISPLAY:
    case DR_USAGE_DISPLAY_MF:
    case DR_USAGE_DISPLAY_RM:
    case DR_USAGE_DISPLAY_FSC:
    case DR_USAGE_DISPLAY_ACU:
      return digits + (isSigned && (sign == 2 || sign == 4 || Is(signWord, "@S")) ? 1 : 0);
    case DR_USAGE_COMP_RM:
      return digits + (isSigned ? 1 : 0);
    case DR_USAGE_COMP3:
    case DR_USAGE_COMP3_ACU:
      return digits / 2 + 1;
    case DR_USAGE_COMP6:
    case DR_USAGE_COMP6_RM:
      return (digits + 1) / 2;
    default:
      return 0;
  }
}

// Why a field's length cannot hold its PICTURE in its usage; empty when it
// can. A display or packed number longer than its digits take reads bytes
// of the next field as digits, so it is bounded on both sides.
VString LengthMisfit(const DrFieldDescr& f, const VString& pic, const VString& picText, const VString& usageWord,
                     const VString& signWord) {
  int64_t least = 0, most = 0;
  if (f.Usage == DR_USAGE_NUM_EDITED) {
    least = f.EditLayout.Len() / 2;
  } else if (f.Value->GetKind() == DR_KIND_INT || f.Value->GetKind() == DR_KIND_FIXED) {
    const int32_t digits = pic.CountChar('9');
    const bool isSigned = pic.Len() > 0 && (pic[0] == 'S' || pic[0] == 's');
    least = LeastNumberLength(f.Usage, static_cast<char>(f.Sign), digits, isSigned);
    most = MostNumberLength(f.Usage, static_cast<char>(f.Sign), signWord, digits, isSigned);
  }
  if (most > 0 && f.Length > most)
    return VStringPrintf("Data field definition: length %d is too long: PICTURE '%s' of usage %s takes %s%lld bytes.\n",
                         int(f.Length), picText.CStr(), usageWord.CStr(), least < most ? "at most " : "",
                         static_cast<long long>(most));
  if (f.Length >= least) return VString();
  if (f.Usage == DR_USAGE_NUM_EDITED)
    return VStringPrintf("Data field definition: length %d is too short: the numeric-edited PICTURE '%s' takes %lld "
                         "bytes.\n",
                         int(f.Length), picText.CStr(), static_cast<long long>(least));
  return VStringPrintf("Data field definition: length %d is too short: PICTURE '%s' of usage %s takes at least %lld "
                       "bytes.\n",
                       int(f.Length), picText.CStr(), usageWord.CStr(), static_cast<long long>(least));
}

// Why a date picture does not fit the field; empty when it does. A number
// is read as a date of as many digits as the picture has letters, with no
// decimal places; text holds the picture's characters.
VString DateMisfit(const DrFieldDescr& f, const VString& pic, const VString& picText) {
  const DrDateTimeDescr& d = *f.DatePicture;
  // A date is read from a year, a month and a day of the month: a picture
  // without one of them (a day of the year, YYYYDDD) would leave every
  // value empty.
  if (d.HasDate) {
    const VString letters = d.Picture.UpperCase();
    const int32_t years = letters.CountChar('Y'), months = letters.CountChar('M'), days = letters.CountChar('D');
    std::string lacks;
    auto lack = [&lacks](const char* part) { lacks += (lacks.empty() ? "no " : " and no ") + std::string(part); };
    if (years != 2 && years != 4) lack("year (YY or YYYY)");
    if (months != 2) lack("month (MM)");
    if (days != 2) lack("day of the month (DD)");
    if (!lacks.empty())
      return VStringPrintf("Data field definition: the date picture '%s' gives %s: a date is read from a year (YY or "
                           "YYYY), a month (MM) and a day of the month (DD)%s.\n",
                           d.Picture.CStr(), lacks.c_str(),
                           days == 3 ? "; a day of the year (DDD) is not read" : "");
  }
  const uint8_t kind = f.Value->GetKind();
  if (kind == DR_KIND_STRING) {
    if (f.Length >= d.Picture.Len()) return VString();
    return VStringPrintf("Data field definition: the date picture '%s' takes %d characters, but the field holds %d.\n",
                         d.Picture.CStr(), int(d.Picture.Len()), int(f.Length));
  }
  if (kind != DR_KIND_INT && kind != DR_KIND_FIXED)
    return VStringPrintf("Data field definition: the date picture '%s' is on a field that holds no whole number and "
                         "no text.\n",
                         d.Picture.CStr());
  if (f.Scale != 0 || f.PScaling != 0)
    return VStringPrintf("Data field definition: the date picture '%s' reads a whole number, but PICTURE '%s' %s.\n",
                         d.Picture.CStr(), picText.CStr(), f.Scale != 0 ? "has decimal places" : "is scaled by P");
  if (pic.IsEmpty() || pic.Equals("@")) return VString();
  const int32_t digits = f.Usage == DR_USAGE_NUM_EDITED ? EditedDigits(f.EditLayout) : pic.CountChar('9');
  if (digits == d.Width) return VString();
  return VStringPrintf("Data field definition: the date picture '%s' reads %d digits, but PICTURE '%s' has %d.\n",
                       d.Picture.CStr(), int(d.Width), picText.CStr(), int(digits));
}

}  // namespace

char DrDecodeFieldCodes(const VString& category, const VString& usage, const VString& sign,
                        uint16_t& usageCode, char& signCode) {
  usageCode = 1;
  signCode = 0;
  if (Is(category, "G") || Is(category, "P") || Is(category, "PP") || Is(category, "I")) {
    usageCode = 0;
    return DR_CAT_UNKNOWN;
  }
  if (Is(category, "N") || Is(category, "IF") || Is(category, "B")) {
    char letter = DR_CAT_NUMERIC;
    for (const UsageWord& w : kUsageWords)
      if (Is(usage, w.word)) {
        usageCode = w.code;
        letter = w.letter;
      }
    for (const CodeWord& w : kSignWords)
      if (Is(sign, w.word)) signCode = w.code;
    return letter;
  }
  if (Is(category, "NE")) {
    usageCode = 19;
    return DR_CAT_NUMERIC;
  }
  if (Is(category, "EF")) {
    usageCode = 20;
    return DR_CAT_FLOAT;
  }
  return DR_CAT_TEXT;
}

int64_t DrTokenToInt(const VString& token) {
  if (token.IsEmpty() || !token.OnlyCharsOf("0123456789")) return -1;
  int64_t v = 0;
  for (int i = 0; i < token.Len(); i++) {
    v = v * 10 + (token[i] - '0');
    // Beyond what an offset or a length can be: no number.
    if (v > INT32_MAX) return -1;
  }
  return v;
}

VString DrFormatDataLine(const VString& physLevel, const VString& logLevel, const VString& name,
                         const VString& category, const VString& usage, const VString& sign,
                         const VString& occursFrom, const VString& occursTo,
                         const VString& offset, const VString& bitOffset, const VString& length,
                         const VString& pic) {
  FastOstrstream os;
  os << "Logical level: " << logLevel << "\n"
     << "Physical level: " << physLevel << "\n"
     << "Name: '" << name << "'\n"
     << "Category: " << category << "\n"
     << "Usage: " << usage << "\n"
     << "Sign: " << sign << "\n"
     << "Occurs: from " << occursFrom << " to " << occursTo << "\n"
     << "Offset: " << offset << "\n"
     << "Bit offset: " << bitOffset << "\n"
     << "Length in bytes: " << length << "\n"
     << "Pic: '" << pic << "'\n";
  return VString(os);
}

const char* DrUsageWord(uint16_t usage) { return usage <= 22 ? kUsageOut[usage] : "@ "; }
const char* DrSignWord(uint8_t sign) { return sign <= 6 ? kSignOut[sign] : "@ "; }

bool DrUsageTakesAlphabet(uint16_t usage) {
  return usage == 1 || usage == 2 || usage == 3 || usage == 4 || usage == 5 || usage == 19 ||
         usage == 20 || usage == 22;
}

// ---- FDD ----

DrStatus cifstream::ParseFdd(VStringList& rddFiles, VString& dataFileName, VString& formatName,
                             char& organization, char& accessMode, int32_t& kindId, VString& err) {
  rddFiles.Clear();
  organization = DR_ORG_NONE;
  accessMode = DR_ACCESS_NONE;
  const VString N = fileName;
  if (!text.IsEmpty()) Close();

  VString E = VogFileExt(N).UpperCase();
  if (E.IsEmpty() || !(Is(E, ".FDD") || Is(E, ".FDL"))) {
    err = VString("Error while opening FDD file\nInvalid file extension given: '") + E + VString("'");
    return DR_UNKNOWN_FORMAT;
  }
  VString L = Is(E, ".FDL") ? VogChangeFileExt(N, VString(".FDD")) : N;
  Load(L);
  if (text.IsEmpty()) {
    // A file that is there but was refused says why, not "not found".
    if (!loadError.IsEmpty()) {
      err = VStringPrintf("Error while opening FDD file\nFile '%s': %s", L.CStr(), loadError.CStr());
      return DR_OTHER;
    }
    err = VStringPrintf("Error while opening FDD file\nFile '%s' not found.", L.CStr());
    return DR_NO_FILE;
  }
  VString D = VogFileDir(L);
  if (!D.IsEmpty() || (L.Len() > 0 && (L[0] == '/' || L[0] == '\\'))) D += VString("/");
  const VString linked = LinkedFolder(L);
  // A name without directory is next to the FDD as it was named or, when
  // not there, next to the file its link leads to (where Layscan writes the
  // RDD files of an FDD reached through a link). A relative name with a
  // directory is taken as written when it exists from here, else next to
  // the FDD too: a descriptor pair written together is found wherever the
  // converter runs.
  auto relative = [&D, &linked](const VString& name) {
    const bool absolute = name.Len() > 0 && (name[0] == '/' || name[0] == '\\');
    if (absolute) return name;
    if (VogFileDir(name).IsEmpty())
      return linked.IsEmpty() || VogFileExists(D + name) || !VogFileExists(linked + name) ? D + name
                                                                                            : linked + name;
    return D.IsEmpty() || VogFileExists(name) || !VogFileExists(D + name) ? name : D + name;
  };
  std::vector<VString> rddWritten;
  VString dataWritten;

  RegRdStorage* reg = RegRdStorage::Instance();
  formatName = VString("DEFAULTFILEFORMAT");
  kindId = reg ? reg->FindKind(formatName) : 0;

  bool noOwnFormat = false;
  AcLexem firstData;  // the first DATAFILE line's name, and the line
  // A file that holds its own record descriptor shares with it the text
  // outside the comment blocks: a setting there belongs to the layout, whose
  // reader applies it or warns that no DATA line follows it. Outside such a
  // file, or inside the FDD's own block, it is no word of an FDD.
  bool ownBlock = false;
  bool holdsLayout = false;
  AcLexem layoutSetting;  // the first setting outside the blocks
  AcLexem t;
  bool done = false;
  while (!done) {
    if (GetToken(t) != DR_OK) {
      if (AtEnd()) break;
      return Fail(*this, err, DR_OTHER, Positioned(N, t, VString("Unknown keyword: '") + t.text + VString("'")));
    }
    const VString& k = t.text;
    if (Is(k, ".FDDCOMMENT") || Is(k, ".COMMENT")) {
      done = !SkipCommentBlock(*this);
    } else if (Is(k, ".RDDCOMMENT") || Is(k, ".ENDCOMMENT")) {
      // the FDD's own block markers
      ownBlock = Is(k, ".RDDCOMMENT");
    } else if (!ownBlock && (Is(k, "DECIMALPOINT") || Is(k, "CURRENCYCHAR") || Is(k, "ALPHABET") ||
                             Is(k, "APPLIED_TO"))) {
      if (layoutSetting.text.IsEmpty()) layoutSetting = t;
      GetToken(t);
    } else if (Is(k, "FILE") || Is(k, "IDXFILE")) {
      GetToken(t);
    } else if (Is(k, "FILEFORMAT")) {
      GetToken(t);
      VString name = t.text;
      if (reg == nullptr)
        return Fail(*this, err, DR_OTHER, VString("Fatal error: no low-level formats registered."));
      // Layscan names formats no reader registers (no dialect format, or
      // Microsoft COBOL): those files go to the automatic reader, or, once
      // the organization says they are sequential, to the plain sequential
      // reader (the automatic one recognises indexed files only).
      noOwnFormat = Is(name, "DEFAULTFILEFORMAT") || Is(name, "MS");
      if (noOwnFormat && reg->IndexOf(VString("AUTO")) >= 0) name = VString("AUTO");
      formatName = name;
      if (reg->IndexOf(name) < 0)
        return Fail(*this, err, DR_UNKNOWN_FORMAT, Positioned(N, t, VString("Unsupported file format: ") + t.text));
      kindId = reg->FindKind(name);
    } else if (Is(k, "RDDFILE")) {
      GetToken(t);
      VString name = Is(t.text, "<INCLUDE>") ? L : t.text;
      holdsLayout = holdsLayout || Is(t.text, "<INCLUDE>");
      if (!name.IsEmpty()) {
        rddFiles.Append(relative(name));
        rddWritten.push_back(name);
      }
    } else if (Is(k, "DATAFILE")) {
      const int32_t line = t.line;
      GetToken(t);
      if (firstData.text.IsEmpty()) {
        if (!t.text.IsEmpty() && dataFileName.IsEmpty()) {
          dataFileName = relative(t.text);
          dataWritten = t.text;
        }
        firstData = t;
        firstData.line = line;
      } else if (warnings != nullptr) {
        // The first line names the data file: a line added to switch files
        // would convert the old one without a word.
        warnings->Append(VStringPrintf("Warning: '%s' line %d: DATAFILE \"%s\" is ignored: the data file is \"%s\", "
                                       "of the DATAFILE line before (line %d).",
                                       N.CStr(), int(line), t.text.CStr(), firstData.text.CStr(),
                                       int(firstData.line)));
      }
    } else if (Is(k, "ORGANIZATION")) {
      GetToken(t);
      if (!LookUp(kOrganizationWords, t.text, organization))
        return Fail(*this, err, DR_BAD_ORGANIZATION,
                    Positioned(N, t, VString("Unknown organization: ") + t.text));
    } else if (Is(k, "ACCESSMODE")) {
      GetToken(t);
      if (!LookUp(kAccessModeWords, t.text, accessMode))
        return Fail(*this, err, DR_BAD_ACCESS,
                    Positioned(N, t, VString("Unknown access mode: ") + t.text));
    } else {
      // Only the empty token at the end ends the file; a last word that is
      // no keyword is a typing error like any other.
      if (AtEnd() && k.IsEmpty()) break;
      return Fail(*this, err, DR_OTHER, Positioned(N, t, VString("Unknown keyword: '") + k + VString("'")));
    }
  }
  Close();
  if (!layoutSetting.text.IsEmpty() && !holdsLayout) {
    err = Positioned(N, layoutSetting, VString("Unknown keyword: '") + layoutSetting.text + VString("'"));
    return DR_OTHER;
  }
  const bool sequential = organization == DR_ORG_SEQUENTIAL || organization == DR_ORG_LINE_SEQUENTIAL ||
                          organization == DR_ORG_BINARY_SEQUENTIAL;
  if (noOwnFormat && sequential && reg->IndexOf(VString("SEQ")) >= 0) {
    formatName = VString("SEQ");
    kindId = reg->FindKind(formatName);
  }

  if (kindId != 0) {
    if (rddFiles.IsEmpty()) {
      err = Positioned0(N, VString("RDD reference missing."));
      return DR_OTHER;
    }
    size_t i = 0;
    for (const VStringListElt* e = rddFiles.First(); e != nullptr; e = e->next, ++i) {
      const FileState rdd = ReferencedFile(e->text);
      if (rdd == FileState::NotRegular) {
        err = NotRegularText("RDD file", e->text, N);
        return DR_CANNOT_OPEN;
      }
      if (rdd == FileState::Missing) {
        err = NotFoundText("RDD file", "RDDFILE", rddWritten[i], N, D, linked);
        return DR_NO_FILE;
      }
    }
  }
  if (dataFileName.IsEmpty()) {
    err = Positioned0(N, VString("Data file reference missing."));
    return DR_OTHER;
  }
  const FileState data = ReferencedFile(dataFileName);
  // Nothing of the FDD was read wrong: these say what is amiss with the
  // file, not where the parse stood.
  if (data == FileState::NotRegular) {
    err = NotRegularText("data file", dataFileName, N);
    return DR_CANNOT_OPEN;
  }
  if (data == FileState::Missing) {
    err = NotFoundText("data file", "DATAFILE", dataWritten, N, D, linked);
    if (Is(dataWritten, "datafile.dat"))
      err += VString(
          "\n'datafile.dat' is the name Layscan writes when it cannot tell the data file's (a copybook described "
          "without -data-file-name, a SELECT that assigns the file to a data name or a device): the DATAFILE line "
          "must name the data file.");
    return DR_NO_FILE;
  }
  err = VString();
  return DR_OK;
}

// ---- RDD ----

DrStatus cifstream::ParseRdd(DrRecordDescr& record, VString& err, int32_t maxNameLength,
                             int32_t hyphenToUnderscore, int32_t prefixMode, DrFieldNames* fieldNames) {
  const VString path = fileName;
  if (text.IsEmpty()) {
    if (!loadError.IsEmpty()) {
      err = VStringPrintf("Error while parsing RDD file\nFile '%s': %s", path.CStr(), loadError.CStr());
      return DR_OTHER;
    }
    err = VString("Error while parsing RDD file\nError opening file: ") + path;
    return DR_CANNOT_OPEN;
  }
  VString prefix;
  // The record the fields stand in: a RECORD line after fields begins the
  // next one, and each file's records follow those of the files before.
  int32_t recordIndex = record.Fields.Count > 0 ? record.Fields.Items[record.Fields.Count - 1].Record + 1 : 0;
  bool fieldsInRecord = false;
  int64_t running = 0;
  bool allFields = false;
  AcLexem t;
  // Where each field of this file ends, and where its offset stands: no
  // field may end beyond MAXRECORDLENGTH, which may come after it.
  struct Placed {
    int32_t line, column;
    int64_t end;
  };
  std::vector<Placed> placed;
  std::optional<DrFieldNames> ownNames;
  if (fieldNames == nullptr) ownNames.emplace(record);
  const int32_t firstField = record.Fields.Count;
  DrFieldNames& names = fieldNames != nullptr ? *fieldNames : *ownNames;

  bool done = false;
  while (!done) {
    // A setting's keyword, kept until its value has been read, and what
    // was in force before it.
    AcLexem setting;
    const char before[] = {record.DecimalPoint, record.Currency, record.Alphabet, allFields ? '1' : '0'};
    if (GetToken(t) != DR_OK) {
      if (AtEnd()) break;
      return Fail(*this, err, DR_OTHER, Positioned(path, t, VString("Unknown keyword\n'") + t.text + VString("'")));
    }
    const VString k = t.text;
    if (Is(k, ".RDDCOMMENT") || Is(k, ".COMMENT")) {
      done = !SkipCommentBlock(*this);
    } else if (Is(k, ".FDDCOMMENT") || Is(k, ".ENDCOMMENT")) {
      // the RDD's own block markers
    } else if (Is(k, "RECORD")) {
      if (fieldsInRecord) ++recordIndex;
      fieldsInRecord = false;
      GetToken(t);
      if (prefixMode == 0)
        prefix = VString();
      else if (prefixMode == 2)
        prefix = VStringPrintf("_%d_", 1);
      else
        prefix = t.text + VString("_");
    } else if (Is(k, "RECORDLENGTH") || Is(k, "MAXRECORDLENGTH")) {
      GetToken(t);
      int64_t n = DrTokenToInt(t.text);
      if (n < 1)
        return Fail(*this, err, DR_OTHER, Positioned(path, t, VString("Record length definition invalid\n") + k +
                                                      VString(" ") + t.text));
      if (Is(k, "RECORDLENGTH"))
        record.RecordLength = static_cast<int32_t>(n);
      else
        record.MaxRecordLength = static_cast<int32_t>(n);
    } else if (Is(k, "DECIMALPOINT")) {
      setting = t;
      GetToken(t);
      if (!LookUp(kDecimalPointWords, t.text, record.DecimalPoint))
        return Fail(*this, err, DR_OTHER, Positioned(path, t, VString("Decimal point definition invalid\nDECIMALPOINT ") + t.text));
    } else if (Is(k, "CURRENCYCHAR")) {
      setting = t;
      GetToken(t);
      if (t.text.IsEmpty()) return Fail(*this, err, DR_OTHER, Positioned(path, t, VString("CURRENCYCHAR value missing")));
      record.Currency = t.text[0];
    } else if (Is(k, "ALPHABET")) {
      setting = t;
      GetToken(t);
      if (!LookUp(kAlphabetWords, t.text, record.Alphabet))
        return Fail(*this, err, DR_OTHER,
                    Positioned(path, t, VString("Alphabet definition invalid\nALPHABET ") + t.text));
    } else if (Is(k, "APPLIED_TO")) {
      setting = t;
      GetToken(t);
      if (Is(t.text, "DISPLAY_ONLY"))
        allFields = false;
      else if (Is(t.text, "ALL"))
        allFields = true;
      else
        return Fail(*this, err, DR_OTHER, Positioned(path, t, VString("Alphabet translation rule definition invalid\nAPPLIED_TO ") + t.text));
    } else if (Is(k, "DATA")) {
      pendingSettings.clear();
      AcLexem c[13];
      for (AcLexem& col : c) GetToken(col);
      for (const char* w : kDataLineEnders)
        if (Is(c[12].text, w)) {
          PushBack(c[12]);
          c[12].text = VString();
          break;
        }
      // A word on a later line that is no date picture starts the next item
      // (a misspelt keyword is then reported as what it is).
      if (!c[12].text.IsEmpty() && c[12].line != c[11].line && !IsDatePicture(c[12].text)) {
        PushBack(c[12]);
        c[12].text = VString();
      }
      if (Is(c[2].text, "@")) {
        if (record.UnnamedLines++ == 0) {
          record.FirstUnnamedFile = path;
          record.FirstUnnamedLine = c[2].line;
        }
        continue;
      }
      // A word in an occurs column would skip the line as a table element.
      const bool occursValid = (Is(c[6].text, "@") || DrTokenToInt(c[6].text) >= 0) &&
                               (Is(c[7].text, "@") || DrTokenToInt(c[7].text) >= 0);
      if (occursValid && (!Is(c[6].text, "@") || !Is(c[7].text, "@"))) continue;

      uint16_t usage = 1;
      char sign = 0;
      char letter = DrDecodeFieldCodes(c[3].text, c[4].text, c[5].text, usage, sign);

      if (prefix.IsEmpty() && prefixMode != 0) prefix = VStringPrintf("_%d_", 1);
      VString full = prefix + c[2].text;
      if (full.Len() > 49) full = VStringPrintf("_%d_%s", 1, c[2].text.CStr());

      int64_t offset = Is(c[8].text, "@") ? running : DrTokenToInt(c[8].text);
      int64_t length = DrTokenToInt(c[10].text);
      if (length > 0) running += length;
      int64_t bitOffset = DrTokenToInt(c[9].text);

      VString col[12];
      for (int i = 0; i < 12; i++) col[i] = c[i].text;
      const VString marker("  <--- Invalid value");
      VString msgs;
      bool bad = false;
      auto check = [&](bool failed, int column, VString& shown, const char* m) {
        if (!failed) return;
        bad = true;
        shown += marker;
        msgs += Positioned(path, c[column], VString(m));
      };
      VString shownName = full;
      check(length < 1, 10, col[10], "Data field definition: syntax error. 'Length' field value invalid.\n");
      check(offset < 0, 8, col[8], "Data field definition: syntax error. 'Offset' field value invalid.\n");
      check(bitOffset < 0, 9, col[9], "Data field definition: syntax error. 'Bit Offset' field value invalid.\n");
      check(c[2].text.Len() > 49, 2, shownName, "Data field definition: syntax error. Data name is too long.\n");
      // A code word that is in no table would silently read the field in
      // another way (PK for PD: every value 0): a typing error.
      check(!KnownCategory(c[3].text), 3, col[3], "Data field definition: syntax error. Unknown category.\n");
      check(!KnownUsage(c[4].text), 4, col[4], "Data field definition: syntax error. Unknown usage.\n");
      check(KnownUsage(c[4].text) && KnownCategory(c[3].text) && NoValueUsageMisplaced(c[3].text, c[4].text), 4,
            col[4],
            "Data field definition: syntax error. An index or pointer usage (I, PT, PP) on a field of a "
            "category with a value.\n");
      check(!KnownSign(c[5].text), 5, col[5], "Data field definition: syntax error. Unknown sign.\n");
      check(EditedOrExternalFloat(c[3].text) && KnownUsage(c[4].text) && !DisplayUsage(c[4].text), 4, col[4],
            "Data field definition: syntax error. A numeric-edited or external floating-point field (NE, EF) is "
            "characters: its usage is a display usage.\n");
      for (int column : {6, 7})
        check(!Is(c[column].text, "@") && DrTokenToInt(c[column].text) < 0, column, col[column],
              "Data field definition: syntax error. 'Occurs' field value invalid.\n");
      // A field must end inside what an offset can address.
      if (!bad && offset + length > INT32_MAX)
        check(true, 8, col[8], "Data field definition: syntax error. 'Offset' field value invalid.\n");
      if (bad) {
        msgs += VString("\n");
        msgs += DrFormatDataLine(col[0], col[1], shownName, col[3], col[4], col[5], col[6], col[7],
                                 col[8], col[9], col[10], col[11]);
        return Fail(*this, err, DR_OTHER, msgs);
      }

      // Cut and numbered (below 50) once every field's own name is known.
      if (hyphenToUnderscore) full.ReplaceChar('-', '_');

      VString pic, picErr;
      if (VogUnrollPicStr(c[11].text, pic, picErr) != 0)
        return Fail(*this, err, DR_OTHER, Positioned(path, c[11], VString("Data field definition: syntax error\n")) + picErr);

      VString picWhy;
      if (!DrPicFitsField(pic, usage, letter, picWhy))
        return Fail(*this, err, DR_OTHER,
                    Positioned(path, c[11], VString("Data field definition: syntax error\n")) + picWhy);

      if (letter == DR_CAT_FLOAT && usage == DR_USAGE_EXT_FLOAT && !pic.HasChar('E') && !pic.HasChar('e'))
        return Fail(*this, err, DR_OTHER,
                    Positioned(path, c[11],
                               VString("Data field definition: an external floating-point field (EF) takes a "
                                       "PICTURE with an exponent, such as +9.9(5)E+99, not '") +
                                   c[11].text + VString("'.\n")));

      int32_t pscaling = 0;
      int32_t decimals = DrPicDecimals(record.DecimalPoint, record.Currency, pic, pscaling);
      // A number without a PICTURE has no decimals (not -1, which no table
      // column can take).
      if (decimals < 0) decimals = 0;
      int kind;
      switch (letter) {
        case DR_CAT_UNKNOWN: kind = DR_KIND_UNKNOWN; break;
        case DR_CAT_NUMERIC: kind = decimals != 0 ? DR_KIND_FIXED : DR_KIND_INT; break;
        case DR_CAT_FLOAT: kind = DR_KIND_FLOAT; break;
        default: kind = DR_KIND_STRING; break;
      }
      DrFieldDescr f(kind);
      f.Name = full;
      f.DataName = c[2].text;
      f.Offset = static_cast<int32_t>(offset);
      f.BitOffset = static_cast<int32_t>(bitOffset);
      f.Length = static_cast<int32_t>(length);
      f.Usage = usage;
      f.Sign = static_cast<uint8_t>(sign);
      f.Pic = c[11].text;
      f.Scale = decimals;
      f.PScaling = pscaling;
      f.EditClass = DrPicEditClass(pic);
      if (usage == DR_USAGE_NUM_EDITED) f.EditLayout = DrPicEditLayout(pic, record.DecimalPoint, record.Currency);
      if (DrHeldToPicture(usage)) {
        // More than 19 digits no 64-bit number can go beyond.
        const int32_t nines = pic.CountChar('9');
        f.PicDigits = nines < 20 ? nines : 0;
      }
      f.DisplayWidth = DrPicDisplayWidth(f.Length, usage, f.Sign, pic);
      f.DecimalPoint = record.DecimalPoint;
      f.Currency = record.Currency;
      f.Alphabet = (allFields || DrUsageTakesAlphabet(usage)) ? record.Alphabet : 1;
      if (kind == DR_KIND_FIXED) {
        static_cast<DrFixedValue*>(f.Value)->Scale = decimals;
        static_cast<DrFixedValue*>(f.CondValue)->Scale = decimals;
      }
      // A length no storage mode gives the PICTURE reads wrong numbers in
      // every record.
      const VString misfit = LengthMisfit(f, pic, c[11].text, c[4].text, c[5].text);
      if (!misfit.IsEmpty()) return Fail(*this, err, DR_OTHER, Positioned(path, c[10], misfit));
      int32_t end = f.Offset + f.Length;
      if (end > record.FieldsEnd) record.FieldsEnd = end;
      if (!c[12].text.IsEmpty()) {
        f.DatePicture = new DrDateTimeDescr(c[12].text);
        VString dateErr;
        DrStatus st = f.DatePicture->Parse(dateErr);
        if (st != DR_OK)
          return Fail(*this, err, st, Positioned(path, c[12], VString("Data field definition: syntax error\n")) + dateErr);
        const VString misfit = DateMisfit(f, pic, c[11].text);
        if (!misfit.IsEmpty()) return Fail(*this, err, DR_OTHER, Positioned(path, c[12], misfit));
      }
      f.Record = recordIndex;
      fieldsInRecord = true;
      record.Fields.Add(f);
      if (maxNameLength <= 49) names.Reserve(f.Name);
      placed.push_back(Placed{c[8].line, c[8].column, offset + length});
    } else {
      if (AtEnd() && k.IsEmpty()) break;
      return Fail(*this, err, DR_OTHER, Positioned(path, t, VString("Unknown keyword\n'") + k + VString("'")));
    }
    // One that changes nothing (as Layscan writes the defaults for a
    // record of no field) loses nothing either.
    const char after[] = {record.DecimalPoint, record.Currency, record.Alphabet, allFields ? '1' : '0'};
    if (!setting.text.IsEmpty() && std::memcmp(before, after, sizeof before) != 0) {
      PendingSetting p;
      p.path = path;
      p.line = setting.line;
      p.text = setting.text + VString(" ") + t.text;
      p.ownFileOnly = Is(setting.text, "APPLIED_TO");
      pendingSettings.push_back(p);
    }
  }
  WarnOfPendingSettings(false);
  if (record.MaxRecordLength == 0) {
    err = VString("'MAXRECORDLENGTH' keyword missing in RDD file");
    Close();
    return DR_OTHER;
  }
  // A field no record reaches would be an empty column without a word.
  for (const Placed& p : placed) {
    if (p.end <= record.MaxRecordLength) continue;
    AcLexem at;
    at.line = p.line;
    at.column = p.column;
    return Fail(*this, err, DR_OTHER,
                Positioned(path, at,
                           VStringPrintf("Data field definition: the field ends at byte %lld, beyond "
                                         "MAXRECORDLENGTH %d: no record holds it.\n",
                                         static_cast<long long>(p.end), int(record.MaxRecordLength))));
  }
  if (record.RecordLength == 0) record.RecordLength = record.FieldsEnd;
  if (ownNames && maxNameLength <= 49) ownNames->NameColumns(record, firstField, maxNameLength);
  err = VString();
  return DR_OK;
}

void cifstream::WarnOfPendingSettings(bool layoutEnd) {
  std::vector<PendingSetting> kept;
  for (const PendingSetting& p : pendingSettings) {
    if (!layoutEnd && !p.ownFileOnly) {
      kept.push_back(p);
      continue;
    }
    if (warnings != nullptr)
      warnings->Append(VStringPrintf("Warning: '%s' line %d: %s is ignored: a setting holds for the DATA lines after "
                                     "it, and no DATA line follows.",
                                     p.path.CStr(), int(p.line), p.text.CStr()));
  }
  pendingSettings = kept;
}
