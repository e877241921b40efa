/*
 * Turns a seed into a random COBOL program that fills, writes and lists a few records. The
 * Generator draws item after item, and each item collects its own record lines, work fields, MOVE
 * statements, DISPLAY operands and expected cells. RandomLeaf decides what a field is, Clauses
 * spells it as COBOL, the literal functions make values that fit it, and CellOf says how its
 * listed value is to be compared. All choices come from one Rng, so adding, dropping or reordering
 * a draw changes what the later draws yield for the same seed. Source then joins the chosen items
 * into one program text, and since an item carries all it needs, a subset still gives a complete
 * program.
 */
#include "tests/converter/road_program.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace road {

namespace {

// The same choices from the same seed on every platform: mt19937 is fully
// specified, std's distributions are not.
class Rng {
 public:
  explicit Rng(uint32_t seed) : g_(seed) {}
  // Needs n above zero, as it divides by it. The cast keeps the remainder unsigned, so the result
  // lies in 0 to n - 1.
  int Below(int n) { return static_cast<int>(g_() % static_cast<uint32_t>(n)); }
  // Both ends are included: Between(3, 6) is 3 + Below(4). Equal ends are fine and still use up
  // one draw; hi must not be below lo.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::mt19937 g_;
};

// A numeric-edited PICTURE and the number that fills it: digits before and
// after the point, whether it shows a sign.
struct Edited {
  // Points to a string literal, so copies of the row can share it.
  const char* picture;
  int integer;
  int fraction;
  bool sign;
};

// The counts are of digit positions, not of characters. A floating string gives its first
// character to the symbol: "$$,$$9.99" has four dollar signs and a 9 before the point, hence 4
// integer digits, while "**,**9.99" has 5 because each asterisk can hold a digit. Inserted
// characters such as B, 0, comma and slash count for nothing. A count too high would let Fill make
// values that the picture cuts off.
constexpr Edited kEdited[] = {
    {"ZZZ9.99", 4, 2, false},   {"-ZZZ9.99", 4, 2, true},    {"+ZZ9", 3, 0, true},
    {"ZZZ9.99CR", 4, 2, true},  {"ZZ9.99DB", 3, 2, true},    {"$$,$$9.99", 4, 2, false},
    {"**,**9.99", 5, 2, false}, {"***CR", 3, 0, true},       {"--,--9.99", 4, 2, true},
    {"++B+9", 3, 0, true},      {"99/99/99", 6, 0, false},   {"999B99", 5, 0, false},
    {"Z,ZZ9", 4, 0, false},     {"0999", 3, 0, false},       {"9.999", 1, 3, false},
    {"$***.**", 3, 2, false},   {"ZZZZ.ZZ", 4, 2, false},    {"*.**-", 1, 2, true},
};

// Clauses and RandomLeaf switch on these with a default branch, so a new kind falls there silently
// unless it gets a case of its own.
enum class Kind { kDisplay, kPacked, kBinary, kComp5, kCompX, kFloat1, kFloat2, kEdited, kText, kAlpha };

// An elementary field: what its declaration says.
struct Leaf {
  Kind kind = Kind::kText;
  // All digits, the decimals included: digits 5 and scale 2 mean three before the point. Text and
  // alphabetic fields leave both at 0 and use length instead.
  int digits = 0;
  int scale = 0;
  bool sign = false;
  std::string usage;        // "COMP-3", "BINARY", ...
  std::string sign_clause;  // "SIGN LEADING SEPARATE", ...
  int length = 0;           // of text
  // Set for kEdited only, where Clauses dereferences it without a check.
  const Edited* edited = nullptr;
  bool sync = false;
};

// One character is written bare and more with a count: 'X' and 1 give "X", 'X' and 5 give "X(5)".
// Zero gives an empty string, which NumberPicture relies on when all digits are decimals.
std::string Repeat(char c, int n) {
  return n == 1 ? std::string(1, c) : n > 1 ? std::string(1, c) + "(" + std::to_string(n) + ")" : std::string();
}

// Digits 5, scale 2 and a sign give "S9(3)V9(2)"; digits 2 and scale 2 without one give "V9(2)".
// The scale must not exceed the digits.
std::string NumberPicture(int digits, int scale, bool sign) {
  std::string pic = sign ? "S" : "";
  pic += Repeat('9', digits - scale);
  if (scale > 0) pic += "V" + Repeat('9', scale);
  return pic;
}

// The clauses after the name.
std::string Clauses(const Leaf& f) {
  std::string c;
  switch (f.kind) {
    case Kind::kFloat1: c = "COMP-1"; break;
    case Kind::kFloat2: c = "COMP-2"; break;
    case Kind::kEdited: c = std::string("PIC ") + f.edited->picture; break;
    case Kind::kText: c = "PIC " + Repeat('X', f.length); break;
    case Kind::kAlpha: c = "PIC " + Repeat('A', f.length); break;
    default:
      c = "PIC " + NumberPicture(f.digits, f.scale, f.sign);
      // A DISPLAY field has no usage text, and a sign clause is drawn for signed fields alone, so
      // neither leaves a stray blank or a SIGN clause on an unsigned picture.
      if (!f.usage.empty()) c += " " + f.usage;
      if (!f.sign_clause.empty()) c += " " + f.sign_clause;
  }
  if (f.sync) c += " SYNC";
  // The clause depends on the picture alone and takes no draw. Wrapping the picture in std::string
  // compares the characters; two char pointers would compare addresses.
  if (f.kind == Kind::kEdited && std::string(f.edited->picture) == "ZZZZ.ZZ") c += " BLANK WHEN ZERO";
  return c;
}

bool Aligns(Kind k) {
  return k == Kind::kBinary || k == Kind::kComp5 || k == Kind::kFloat1 || k == Kind::kFloat2;
}

// Draws a field that is valid in the given storage mode. The kind comes first, then its size,
// usage and sign, then the scale, and SYNC last, since each step depends on the ones before it.
Leaf RandomLeaf(Rng& rng, Storage storage, bool in_table) {
  Leaf f;
  // A kind listed twice is drawn twice as often: DISPLAY, packed, binary and edited fields each
  // have 2 chances in 14, the others 1.
  static constexpr Kind kKinds[] = {Kind::kDisplay, Kind::kDisplay, Kind::kPacked, Kind::kPacked, Kind::kBinary,
                                    Kind::kBinary,  Kind::kComp5,   Kind::kCompX,  Kind::kFloat1, Kind::kFloat2,
                                    Kind::kEdited,  Kind::kEdited,  Kind::kText,   Kind::kAlpha};
  f.kind = kKinds[rng.Below(static_cast<int>(std::size(kKinds)))];
  // Word mode gives COMP-X and COMP-5 of 1 or 2 digits other sizes than
  // GnuCOBOL (the README says so): numeric COMP-X is byte mode's only.
  if (f.kind == Kind::kCompX && storage == Storage::kWord) f.kind = Kind::kBinary;
  // Leans towards short fields: 15 times in 100 the upper limit is 4 instead of hi. The lower
  // limit must therefore stay at 4 or less.
  auto digits = [&rng](int lo, int hi) { return rng.Chance(15) ? rng.Between(lo, 4) : rng.Between(lo, hi); };
  switch (f.kind) {
    case Kind::kDisplay: {
      // One field in ten goes beyond 18 digits. Such a field gets no decimals, see the scale
      // below.
      f.digits = rng.Chance(10) ? rng.Between(19, 25) : digits(1, 18);
      // The two empty entries leave a signed field without a clause in 2 of 5 draws, so the
      // default sign form is covered too.
      static constexpr const char* kSigns[] = {"", "", "SIGN LEADING", "SIGN TRAILING SEPARATE",
                                               "SIGN LEADING SEPARATE"};
      f.sign = rng.Chance(70);
      if (f.sign) f.sign_clause = kSigns[rng.Below(5)];
      break;
    }
    case Kind::kPacked:
      f.digits = rng.Chance(10) ? rng.Between(19, 31) : digits(1, 18);
      f.usage = rng.Chance(50) ? "COMP-3" : "PACKED-DECIMAL";
      f.sign = rng.Chance(70);
      break;
    case Kind::kBinary: {
      static constexpr const char* kUsages[] = {"COMP", "BINARY", "COMP-4"};
      f.usage = kUsages[rng.Below(3)];
      f.digits = digits(1, 18);
      f.sign = rng.Chance(50);
      break;
    }
    case Kind::kComp5:
      f.usage = "COMP-5";
      // Word mode starts at 3 digits because of the sizes named above. COMP-5 keeps its kind
      // there, unlike COMP-X, which became BINARY.
      f.digits = digits(storage == Storage::kWord ? 3 : 1, 18);
      f.sign = rng.Chance(50);
      break;
    case Kind::kCompX:
      f.usage = "COMP-X";
      f.digits = digits(1, 18);
      break;
    case Kind::kEdited:
      f.edited = &kEdited[rng.Below(static_cast<int>(std::size(kEdited)))];
      // Digits, scale and sign come from the picture's row, so the literals made for this field
      // fit what the picture can show.
      f.digits = f.edited->integer + f.edited->fraction;
      f.scale = f.edited->fraction;
      f.sign = f.edited->sign;
      break;
    case Kind::kText: f.length = rng.Between(1, 12); break;
    case Kind::kAlpha: f.length = rng.Between(1, 8); break;
    default: break;
  }
  if (f.kind == Kind::kDisplay || f.kind == Kind::kPacked || f.kind == Kind::kBinary ||
      f.kind == Kind::kComp5) {
    // At most 4 decimals and never more than the digits: 2 digits allow a scale of 1 or 2, and a
    // scale of 2 leaves nothing before the point. Edited fields are left out because their picture
    // fixes the scale; COMP-X stays an integer.
    f.scale = f.digits <= 18 && rng.Chance(40) ? rng.Between(1, std::min(f.digits, 4)) : 0;
  }
  // GnuCOBOL 3.1.2 lays out tables of SYNC items in word mode in its own
  // way (the README says so); byte mode ignores SYNC everywhere.
  f.sync = Aligns(f.kind) && (storage == Storage::kByte || !in_table) && rng.Chance(35);
  return f;
}

// Leading zeros are possible and wanted: the count of digits is what matters, not the size of the
// number. A count of 0 gives an empty string.
std::string Digits(Rng& rng, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng.Below(10));
  return s;
}

// A numeric literal of at most the digits and decimals given: zero, all
// nines, or digits of random count.
std::string NumberLiteral(Rng& rng, int digits, int scale, bool sign) {
  // Zero when every digit is a decimal; the branches below must cope with that.
  const int integer = digits - scale;
  std::string before;
  std::string after;
  const int shape = rng.Below(10);
  // One literal in ten is a bare 0 and one in ten is the largest value of the field: digits 5 and
  // scale 2 give 999.99.
  if (shape == 0) {
    before = "0";
  } else if (shape == 1) {
    before = integer > 0 ? std::string(static_cast<size_t>(integer), '9') : "0";
    after = std::string(static_cast<size_t>(scale), '9');
  } else {
    // The integer part may come out empty, while the decimals are always drawn in full.
    before = Digits(rng, rng.Between(0, integer));
    after = Digits(rng, scale);
  }
  // Gives the literal a digit before the point, as in 0.47 for a field with 2 digits and scale 2.
  // This zero adds nothing to the value, so the field need not have room for it.
  if (before.empty()) before = "0";
  // Looks at both parts together, so 0.00 never gets a minus sign while 0.05 may.
  const bool zero = (before + after).find_first_not_of('0') == std::string::npos;
  return (sign && !zero && rng.Chance(50) ? "-" : "") + before + (after.empty() ? "" : "." + after);
}

// A multiple of 1/8 below 10,000: every float and double holds it exactly,
// so the listed and the converted text name the same number.
std::string FloatLiteral(Rng& rng) {
  // Sign and size are taken apart before dividing: k = -13 gives whole 1 and eighths 5, hence
  // "-1.625". Writing the sign from k keeps it for values such as -3, where the whole part is 0
  // and the text is "-0.375".
  const int k = rng.Between(-80000, 80000);
  const int whole = (k < 0 ? -k : k) / 8;
  const int eighths = (k < 0 ? -k : k) % 8;
  std::string s = (k < 0 ? "-" : "") + std::to_string(whole);
  if (eighths != 0) {
    // Eighths turned into thousandths: 2 becomes 250 and is then cut to "25", 4 becomes 500 and
    // then "5". The cutting ends because eighths is not 0 here, so some digit is not a zero.
    std::string frac = std::to_string(eighths * 125);
    frac = std::string(3 - frac.size(), '0') + frac;
    while (frac.back() == '0') frac.pop_back();
    s += "." + frac;
  }
  return s;
}

// At least one character and at most the field's length, so nothing is cut by the MOVE. The
// alphabet has neither quotes nor blanks: the literal needs no escaping, and padding can't be
// confused with the value.
std::string TextLiteral(Rng& rng, int length, bool letters) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string s;
  const int n = rng.Between(1, length);
  // The letters stand first, so a limit of 26 keeps digits out of PIC A fields.
  for (int i = 0; i < n; ++i) s += kChars[rng.Below(letters ? 26 : 36)];
  return "\"" + s + "\"";
}

// The scale is filled in for numbers only; text and floats keep the defaults of Cell. The name is
// the one with the element numbers in it, so a message tells which element differs.
Cell CellOf(const Leaf& f, const std::string& name) {
  Cell c;
  c.declaration = name + " " + Clauses(f);
  switch (f.kind) {
    case Kind::kText:
    case Kind::kAlpha: c.compare = Compare::kText; break;
    case Kind::kFloat1:
    case Kind::kFloat2: c.compare = Compare::kFloat; break;
    default:
      c.compare = Compare::kNumber;
      c.scale = f.scale;
      c.lists_point = f.kind != Kind::kComp5 && f.kind != Kind::kCompX;
  }
  return c;
}

// Writes a declaration over lines that end before column 73.
void Declare(std::vector<std::string>* lines, int level, const std::string& name, const std::string& clauses) {
  // Only levels 05 and 10 can be written: any level other than 5 comes out as 10, with the deeper
  // indent.
  const std::string indent = level == 5 ? "           " : "              ";
  std::string line = indent + (level == 5 ? "05 " : "10 ") + name;
  std::string word;
  const std::string& text = clauses;
  // Runs one step past the end so that the last word is flushed by the same code as the others;
  // the test of i below keeps text[i] inside the string.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ') {
      word += text[i];
      continue;
    }
    // Skips doubled blanks, and with no clauses at all leaves the name and its period, which is
    // how a group item is declared.
    if (word.empty()) continue;
    // A line may reach 71 characters and the final period makes 72, the last column that
    // fixed-format COBOL reads. Breaks fall between words, so a picture is never split.
    if (line.size() + 1 + word.size() > 71) {  // room for the period
      lines->push_back(line);
      line = indent + "   " + word;
    } else {
      line += " " + word;
    }
    word.clear();
  }
  lines->push_back(line + ".");
}

// Builds one Program. Run appends to program_, so a Generator is good for a single run.
class Generator {
 public:
  Generator(uint32_t seed, Storage storage) : rng_(seed), storage_(storage) {
    program_.seed = seed;
    program_.storage = storage;
    // Drawn before any item, because NewItem sizes the statement lists by it and Fill makes one
    // value per record.
    program_.records = rng_.Between(3, 6);
  }

  Program Run() {
    const int count = rng_.Between(8, 16);
    for (int i = 1; i <= count; ++i) {
      // Of 20 draws, 10 give an elementary field, 3 a group, 4 a table and 3 a REDEFINES pair.
      const int shape = rng_.Below(20);
      if (shape < 10) Elementary(i);
      else if (shape < 13) Group(i);
      else if (shape < 17) Table(i);
      else Redefines(i);
    }
    // Added after the loop because a table of varying size has to end the record. The number count
    // + 1 follows on from the other items.
    if (rng_.Chance(40)) DependingTable(count + 1);
    return program_;
  }

 private:
  // Name('F', 7) is "F07". Each shape has letters of its own, so the pair B03 and V03 can share a
  // number without a clash.
  std::string Name(char letter, int n) {
    return std::string(1, letter) + (n < 10 ? "0" : "") + std::to_string(n);
  }

  // The statements that put one random value into the field (name with
  // its subscripts), the operand that lists it and its cell.
  void Fill(Item* item, const Leaf& f, const std::string& name, const std::string& ref) {
    // One cell and one listed operand are added per call, at the same position in both lists. That
    // pairing is what ties a listed value to its cell.
    item->cells.push_back(CellOf(f, name));
    std::string listed = ref;
    std::string work;
    if (f.kind == Kind::kEdited) {
      // The value goes through a number of the PICTURE's digits, which
      // lists it.
      work = "W" + std::to_string(++work_count_);
      item->storage.push_back("       01  " + work + " PIC " + NumberPicture(f.digits, f.scale, f.sign) + ".");
      listed = work;
    }
    item->listed.push_back(listed);
    for (int r = 0; r < program_.records; ++r) {
      std::string value;
      switch (f.kind) {
        case Kind::kFloat1:
        case Kind::kFloat2: value = FloatLiteral(rng_); break;
        case Kind::kText: value = TextLiteral(rng_, f.length, false); break;
        case Kind::kAlpha: value = TextLiteral(rng_, f.length, true); break;
        default: value = NumberLiteral(rng_, f.digits, f.scale, f.sign);
      }
      if (work.empty()) {
        item->fill[static_cast<size_t>(r)].push_back("MOVE " + value + " TO " + ref);
      } else {
        // The first MOVE stores the plain number, the second one edits it into the picture. The
        // order matters: the other way round the edited field would get the previous record's
        // number.
        item->fill[static_cast<size_t>(r)].push_back("MOVE " + value + " TO " + work);
        item->fill[static_cast<size_t>(r)].push_back("MOVE " + work + " TO " + ref);
      }
    }
  }

  Item NewItem() {
    Item item;
    item.fill.resize(static_cast<size_t>(program_.records));
    return item;
  }

  void Elementary(int n) {
    Item item = NewItem();
    const std::string name = Name('F', n);
    const Leaf f = RandomLeaf(rng_, storage_, false);
    Declare(&item.declaration, 5, name, Clauses(f));
    Fill(&item, f, name, name);
    program_.items.push_back(item);
  }

  void Group(int n) {
    Item item = NewItem();
    const std::string name = Name('G', n);
    Declare(&item.declaration, 5, name, "");
    const int children = rng_.Between(1, 4);
    for (int c = 0; c < children; ++c) {
      const std::string child = name + static_cast<char>('A' + c);
      const Leaf f = RandomLeaf(rng_, storage_, false);
      Declare(&item.declaration, 10, child, Clauses(f));
      Fill(&item, f, child, child);
    }
    program_.items.push_back(item);
  }

  // A table's children and the element they fill: elementary ones, one of
  // which may be a table of its own.
  struct Child {
    std::string name;
    Leaf leaf;
    int occurs = 0;
  };

  std::vector<Child> Children(const std::string& table, int count) {
    std::vector<Child> children;
    for (int c = 0; c < count; ++c) {
      // Fields are drawn as table members, which keeps SYNC out of them in word mode.
      Child child{table + static_cast<char>('A' + c), RandomLeaf(rng_, storage_, true), 0};
      if (rng_.Chance(20)) child.occurs = rng_.Between(2, 3);
      children.push_back(child);
    }
    return children;
  }

  // Goes through the children of one element in declaration order and through a nested table's
  // entries in turn, so the cells follow the bytes of the record. Element 2 of child T05A becomes
  // the cell T05A_2 and the reference T05A(2); its nested entry 1 becomes T05A_2_1 and T05A(2, 1).
  void FillElement(Item* item, const std::vector<Child>& children, int element) {
    const std::string at = std::to_string(element);
    for (const Child& c : children) {
      if (c.occurs == 0) {
        Fill(item, c.leaf, c.name + "_" + at, c.name + "(" + at + ")");
        continue;
      }
      for (int k = 1; k <= c.occurs; ++k) {
        const std::string inner = std::to_string(k);
        Fill(item, c.leaf, c.name + "_" + at + "_" + inner, c.name + "(" + at + ", " + inner + ")");
      }
    }
  }

  void DeclareChildren(Item* item, const std::vector<Child>& children) {
    for (const Child& c : children) {
      Declare(&item->declaration, 10, c.name,
              Clauses(c.leaf) + (c.occurs ? " OCCURS " + std::to_string(c.occurs) : std::string()));
    }
  }

  // A table of elements of one field or of a group of children; `occurs`
  // is its OCCURS clause, `elements` how many it holds at most.
  void TableBody(Item* item, const std::string& name, const std::string& occurs, int elements) {
    // In about a third of the tables the level 05 item is itself the repeated field; otherwise it
    // is a group of 1 to 3 children. Either way the declaration is written once and the filling is
    // repeated per element.
    if (rng_.Chance(35)) {
      const Leaf f = RandomLeaf(rng_, storage_, true);
      Declare(&item->declaration, 5, name, Clauses(f) + " " + occurs);
      for (int e = 1; e <= elements; ++e) {
        const std::string at = std::to_string(e);
        Fill(item, f, name + "_" + at, name + "(" + at + ")");
      }
    } else {
      Declare(&item->declaration, 5, name, occurs);
      const std::vector<Child> children = Children(name, rng_.Between(1, 3));
      DeclareChildren(item, children);
      for (int e = 1; e <= elements; ++e) FillElement(item, children, e);
    }
  }

  void Table(int n) {
    Item item = NewItem();
    const int occurs = rng_.Between(2, 3);
    TableBody(&item, Name('T', n), "OCCURS " + std::to_string(occurs), occurs);
    program_.items.push_back(item);
  }

  // A display number and a view of its bytes: as text, or as a shorter
  // number and text.
  void Redefines(int n) {
    Item item = NewItem();
    const std::string base = Name('B', n);
    const std::string view = Name('V', n);
    const int digits = rng_.Between(2, 8);
    // Unsigned and without decimals, so its bytes are plain digits. The same bytes are then valid
    // as text and as a shorter number.
    Leaf number;
    number.kind = Kind::kDisplay;
    number.digits = digits;
    Declare(&item.declaration, 5, base, Clauses(number));
    // Only the base gets statements. The view gets cells and listed operands below but no MOVE,
    // which would overwrite the base's value.
    Fill(&item, number, base, base);
    Leaf text;
    text.kind = Kind::kText;
    if (rng_.Chance(50)) {
      text.length = digits;
      Declare(&item.declaration, 5, view, "REDEFINES " + base + " " + Clauses(text));
      item.cells.push_back(CellOf(text, view));
      item.listed.push_back(view);
    } else {
      Declare(&item.declaration, 5, view, "REDEFINES " + base);
      Leaf head = number;
      // The base has at least 2 digits, so both parts get at least one byte and together cover it
      // exactly. With 5 digits holding 00123 and a head of 2, the head reads 00 and the text
      // "123".
      head.digits = rng_.Between(1, digits - 1);
      text.length = digits - head.digits;
      Declare(&item.declaration, 10, view + "A", Clauses(head));
      Declare(&item.declaration, 10, view + "B", Clauses(text));
      item.cells.push_back(CellOf(head, view + "A"));
      item.listed.push_back(view + "A");
      item.cells.push_back(CellOf(text, view + "B"));
      item.listed.push_back(view + "B");
    }
    program_.items.push_back(item);
  }

  // The record's last entry: a table of 1 to m elements and its counter.
  // Every element is filled and listed, the ones beyond the count too: the
  // record is written at its longest.
  void DependingTable(int n) {
    Item item = NewItem();
    const std::string counter = Name('N', n);
    const std::string name = Name('D', n);
    const int most = rng_.Between(2, 4);
    const std::string max = std::to_string(most);
    Leaf count;
    count.kind = Kind::kDisplay;
    count.digits = 1;
    Declare(&item.declaration, 5, counter, Clauses(count));
    item.cells.push_back(CellOf(count, counter));
    item.listed.push_back(counter);
    item.at_max.push_back("MOVE " + max + " TO " + counter);
    // Comes first in each record, ahead of the moves that TableBody adds, so that every subscript
    // lies within the count while the elements are filled.
    for (auto& statements : item.fill) statements.push_back("MOVE " + max + " TO " + counter);
    TableBody(&item, name, "OCCURS 1 TO " + max + " DEPENDING ON " + counter, most);
    // Comes last, after all elements are filled, and replaces the maximum by the record's real
    // count. This is the value of the counter that is listed and written.
    for (auto& statements : item.fill) statements.push_back("MOVE " + std::to_string(rng_.Between(1, most)) + " TO " + counter);
    program_.items.push_back(item);
  }

  Rng rng_;
  Storage storage_;
  Program program_;
  int work_count_ = 0;
};

void Statement(std::string* out, const std::string& text) { *out += "           " + text + "\n"; }

}  // namespace

Program Generate(uint32_t seed, Storage storage) { return Generator(seed, storage).Run(); }

// The indexes must be valid and in ascending order, or a depending table could end up before other
// items.
std::string RecordText(const Program& p, const std::vector<size_t>& chosen) {
  std::string out = "       01  ROAD-REC.\n";
  for (size_t i : chosen)
    for (const std::string& line : p.items[i].declaration) out += line + "\n";
  return out;
}

std::string Source(const Program& p, const std::vector<size_t>& chosen) {
  std::string out =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. ROAD.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT ROAD-FILE ASSIGN TO \"road.dat\"\n"
      "               ORGANIZATION IS SEQUENTIAL.\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      // A record with an ODO table makes GnuCOBOL write records of varying
      // length, which no reader takes: the program writes the record's
      // bytes itself, at its longest, and never opens the file.
      "       FD  ROAD-FILE.\n";
  out += RecordText(p, chosen);
  out +=
      "       WORKING-STORAGE SECTION.\n"
      "       01  RD-HANDLE PIC X(4) COMP-X.\n"
      "       01  RD-OFFSET PIC X(8) COMP-X VALUE 0.\n"
      "       01  RD-LENGTH PIC X(4) COMP-X.\n"
      "       01  RD-FLAGS PIC X COMP-X VALUE 0.\n";
  for (size_t i : chosen)
    for (const std::string& line : p.items[i].storage) out += line + "\n";
  out += "       PROCEDURE DIVISION.\n       MAIN-LINE.\n";
  Statement(&out, "CALL \"CBL_CREATE_FILE\" USING \"road.dat\" 2 0 0 RD-HANDLE");
  // The length of a record with a depending table follows its counter, so the counters are put at
  // their maximum before the length is taken. It is taken once and used for all records.
  for (size_t i : chosen)
    for (const std::string& s : p.items[i].at_max) Statement(&out, s);
  Statement(&out, "MOVE FUNCTION LENGTH(ROAD-REC) TO RD-LENGTH");
  for (int r = 0; r < p.records; ++r) {
    for (size_t i : chosen)
      for (const std::string& s : p.items[i].fill[static_cast<size_t>(r)]) Statement(&out, s);
    Statement(&out, "PERFORM PUT-RECORD");
  }
  Statement(&out, "CALL \"CBL_CLOSE_FILE\" USING RD-HANDLE");
  // The period ends the paragraph's one long sentence, and stopping here keeps control from
  // running on into PUT-RECORD.
  Statement(&out, "STOP RUN.");
  out += "       PUT-RECORD.\n";
  // The operands that follow belong to this one DISPLAY, which ends at the next verb. Each record
  // is thus listed as one line that starts with R and has a bar before each value.
  Statement(&out, "DISPLAY \"R\"");
  for (size_t i : chosen)
    for (const std::string& listed : p.items[i].listed) Statement(&out, "    \"|\" " + listed);
  Statement(&out, "CALL \"CBL_WRITE_FILE\" USING RD-HANDLE RD-OFFSET");
  Statement(&out, "    RD-LENGTH RD-FLAGS ROAD-REC");
  // The offset starts at 0 and grows by the fixed length, so the records lie end to end with
  // nothing between them.
  Statement(&out, "ADD RD-LENGTH TO RD-OFFSET.");
  return out;
}

// Must agree with LayscanOptions for the same mode: the compiler and the layout reader have to
// give the fields the same sizes and places.
std::string CobcOptions(Storage storage) {
  return storage == Storage::kByte ? "-fbinary-size=1--8 -fsynchronized-clause=skip" : "-fbinary-size=2-4-8";
}

std::string LayscanOptions(Storage storage) {
  return storage == Storage::kByte ? "-no-pp -lang=mf" : "-no-pp -lang=mf -lo-stor-mode=word";
}

}  // namespace road
