#include "generator/record_damage.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "vog/layout/layout.h"
#include "vog/layout/sources.h"
#include "vog/tree/link.h"
#include "vog/tree/walk.h"

namespace {

// Positions in token order within one source file.
uint64_t Key(const VogTxtPosn& p) { return (static_cast<uint64_t>(p.line) << 32) | p.col; }

// What a part of the tree is to the descriptors.
enum class Part : uint8_t {
  kNone,     // outside the ENVIRONMENT and DATA DIVISIONs: no descriptor depends on it
  kCoarse,   // in those divisions but in no part below: every descriptor of the program
  kHeader,   // the words of kCoarse that recovery did not set aside: headers, periods
  kNeutral,  // a paragraph, section or SELECT clause no descriptor depends on
  kRecord,   // a record
  kEntry,    // an FD or SELECT entry
  kNames,    // the SPECIAL-NAMES paragraph: its header, the words of clauses without a node of their own
  kClause,   // one SPECIAL-NAMES clause
  kCarried,  // a SELECT clause the FDD carries (ASSIGN, ORGANIZATION, ACCESS MODE): it stands for its
             // entry. The keys are not among them: a reader takes them from the file's index.
};

// Where in the program a token stands: set-aside text is judged by the
// words it holds there.
enum class Area : uint8_t {
  kOther,
  kOutside,      // the IDENTIFICATION and PROCEDURE DIVISIONs
  kConfig,       // the CONFIGURATION SECTION
  kFileControl,  // the FILE-CONTROL paragraph
  kStorage,      // WORKING-STORAGE, LOCAL-STORAGE, LINKAGE: records only files never hold
};

Area AreaOf(const VogExpr* node, Area outer) {
  switch (node->oper) {
    case SECTION_CONFIGURATION:
      return Area::kConfig;
    case PARA_FILE_CONTROL:
      return Area::kFileControl;
    case SECTION_WORKING_STORAGE:
    case SECTION_LOCAL_STORAGE:
    case SECTION_LINKAGE:
      return Area::kStorage;
    case DIVISION_IDENTIFICATION:
    case DIVISION_PROCEDURE:
      return Area::kOutside;
    case DIVISION_ENVIRONMENT:
    case DIVISION_DATA:
    case SECTION_INPUT_OUTPUT:
    case SECTION_FILE:
      return Area::kOther;
    default:
      return outer;
  }
}

// The slot of parent that holds node, or -1.
int SlotOf(const VogExpr* node) {
  VogExpr* parent = node->parent;
  if (parent == nullptr) return -1;
  for (int i = 0; i < parent->arg_no; ++i)
    if (parent->Args(i) == node) return i;
  return -1;
}

// The part that node begins when the part above it is of kind owner;
// kNone when node belongs to the part above.
Part Begins(const VogExpr* node, Part owner) {
  if (node->IsNull()) return Part::kNone;
  switch (owner) {
    case Part::kNone:
      if (node->oper == DIVISION_ENVIRONMENT || node->oper == DIVISION_DATA) return Part::kCoarse;
      // Entries outside any division (a tree of data entries alone).
      return node->oper == DECL_DD ? Part::kRecord : Part::kNone;
    case Part::kCoarse:
      switch (node->oper) {
        case DECL_DD:
          return Part::kRecord;
        case DECL_FD_ENTRY:
        case DECL_FC_ENTRY:
          return Part::kEntry;
        case PARA_SPECIAL_NAMES:
          return Part::kNames;
        case PARA_SOURCE_COMPUTER:
        case PARA_OBJECT_COMPUTER:
        case PARA_REPOSITORY:
        case PARA_I_O_CONTROL:
        case SECTION_REPORT:
        case SECTION_SCREEN:
        case STMT_EXEC_IN_DCL:
        case STMT_EXEC_SQL_IN_DCL:
          return Part::kNeutral;
        default:
          return Part::kNone;
      }
    case Part::kNames:
      // What recovery set aside there may have been any clause.
      if (node->oper == STMT__SYNTAX_ERROR) return Part::kCoarse;
      return VogOperIsList(node->oper) ? Part::kNames : Part::kClause;
    case Part::kEntry:
      if (node->parent == nullptr || node->parent->oper != DECL_FC_ENTRY) return Part::kNone;
      switch (SlotOf(node)) {
        case FC_ASSIGN:
        case FC_ORGANIZATION:
        case FC_ACCESS_MODE:
          return Part::kCarried;
        case FC_OPTIONAL:
        case FC_FILE_NAME:
        case FC_UNINLINED_COPY:  // a syntax error or a copy marker: the entry's
          return Part::kNone;
        default:
          return Part::kNeutral;
      }
    default:
      return Part::kNone;
  }
}

struct Owner {
  const VogExpr* part = nullptr;
  Part kind = Part::kNone;
};

// The part whose tokens node's tokens are put down with, as Build does it.
Owner PartOf(const VogExpr* node) {
  std::vector<const VogExpr*> path;
  for (const VogExpr* n = node; n != nullptr && !n->IsNull(); n = n->parent) path.push_back(n);
  Owner owner;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    Part begins = Begins(*it, owner.kind);
    if (begins != Part::kNone) owner = {*it, begins};
  }
  return owner;
}

// The holder of the record (level 01, 77 or any entry outside a group)
// that node belongs to, or null.
const VogExpr* RecordOf(const VogExpr* node) {
  const VogExpr* top = nullptr;
  for (const VogExpr* n = node; n != nullptr && !n->IsNull(); n = n->parent)
    if (n->oper == DECL_DD) top = n;
  return top;
}

VogExpr* ProgramOf(const VogExpr* node) {
  return node == nullptr ? nullptr : VogAncestorWithOper(const_cast<VogExpr*>(node), COBOL_PROGRAM);
}

VogExpr* EnclosingProgram(VogExpr* program) {
  return program != nullptr && program->parent != nullptr ? VogAncestorWithOper(program->parent, COBOL_PROGRAM)
                                                          : nullptr;
}

// The name a record or a definition gives.
std::string NameOf(const VogExpr* node) {
  VogExpr* n = const_cast<VogExpr*>(node);
  if (n != nullptr && n->oper == DECL_DD) n = VogSlotIfSet(n, DDH_ENTRY);
  if (n != nullptr && n->oper == DECL_DD_ENTRY) n = VogSlotIfSet(n, DD_DATA_NAME);
  if (n != nullptr && n->oper == DECL_CONST_ENTRY) n = VogSlotIfSet(n, DDCONST_NAME);
  return n != nullptr && n->oper == NAMED_OBJ_DEF ? VStringToStd(n->Value()) : "FILLER";
}

// A part, as a message names it.
std::string Described(const VogExpr* part) {
  if (part->oper == DECL_DD) return "'" + NameOf(part) + "'";
  if (part->oper == DECL_FD_ENTRY) return "an FD entry";
  if (part->oper == DECL_FC_ENTRY) return "a SELECT entry";
  return "a SPECIAL-NAMES clause";
}

VogExpr* SpecialNames(VogExpr* program) {
  VogExpr* envir = VogSlotIfSet(program, PROG_ENVIR_DIV);
  VogExpr* config = VogSlotIfSet(envir, DE_SEC_CONFIG);
  return VogSlotIfSet(config, CS_SPEC_NAMES);
}

// The definition a name use or a linked name stands for.
VogExpr* Definition(VogExpr* name) {
  if (name == nullptr) return nullptr;
  if (name->LinkCount() == 0 || name->Link() == nullptr) return nullptr;
  VogExpr* def = name->Link()->target;
  return def != nullptr && def->oper == NAMED_OBJ_DEF ? def : nullptr;
}

// Blanks, separators and comments: they stand between the words of
// whichever node holds them, and an error is never about them.
bool Blank(int kind) {
  return kind == SEP_SPACE || kind == SEP_COMMA || kind == SEP_SEMI || kind == PRESERVED_SPACE ||
         (kind >= CM_BLANK_LINE && kind <= CM_LIBR_INC);
}

// One token of the source as the walk found it.
struct Tok {
  uint64_t key = 0;
  Owner owner;
  Area area = Area::kOther;
  const VogExpr* node = nullptr;  // the node holding it; null for a token no node holds
  const VogExpr* fc = nullptr;    // the SELECT entry it stands in
  const VogToken* token = nullptr;
  bool aside = false;  // set aside by error recovery
};
typedef std::vector<Tok> TokenRow;

struct Frame {
  Owner owner;
  Area area = Area::kOther;
  const VogExpr* fc = nullptr;
};

// A syntax-error node: its part and place, and how many tokens it holds.
struct Recovered {
  Owner owner;
  Area area = Area::kOther;
  int tokens = 0;
};

struct Walk {
  std::vector<Frame> stack;  // the part and place of every open node
  const VogExpr* last_record = nullptr;
  std::map<int, TokenRow> by_file;  // tokens by file
  std::vector<Recovered> recovered;
  std::vector<size_t> open_errors;  // the syntax-error nodes open, by their index in recovered
  std::set<std::string> code_sets;  // the alphabet names CODE-SET clauses name
};

void AddTokens(Walk& w, const VogTokenList& list, const Owner& owner, const VogExpr* node) {
  const Frame& f = w.stack.back();
  for (VogTokenCell* c = list.first; c != nullptr; c = c->next) {
    if (c->token == nullptr || c->token->range.beg.IsNull() || Blank(c->token->kind)) continue;
    Tok t;
    t.key = Key(c->token->range.beg);
    t.owner = owner;
    t.area = f.area;
    t.node = node;
    t.fc = f.fc;
    t.token = c->token;
    // A syntax-error node keeps its text as preserved strings; when the
    // node is refused as a clause given twice, that text goes on to a
    // neighbour, set aside all the same. (The text of an EXEC block is
    // preserved strings too, each of them a node of its own.)
    t.aside = !w.open_errors.empty() || (c->token->kind == PRESERVED_STRING && node->oper != TOKEN_STRING);
    // What recovery did not set aside there is headers and periods.
    if (!t.aside && owner.kind == Part::kCoarse) t.owner.kind = Part::kHeader;
    if (!w.open_errors.empty()) ++w.recovered[w.open_errors.back()].tokens;
    w.by_file[c->token->range.beg.file_ix].push_back(t);
  }
}

unsigned char Pre(VogExpr* node, void* ctx) {
  Walk& w = *static_cast<Walk*>(ctx);
  Frame frame = w.stack.empty() ? Frame() : w.stack.back();
  Owner& owner = frame.owner;
  Part begins = Begins(node, owner.kind);
  if (begins != Part::kNone) owner = {node, begins};
  if (begins == Part::kRecord) w.last_record = node;
  frame.area = AreaOf(node, frame.area);
  if (node->oper == DECL_FC_ENTRY) frame.fc = node;
  if (node->oper == FDX_CODE_SET) {
    VogExpr* name = VogSlotIfSet(node, FDX_CODE_SET__ALPHABET);
    if (name != nullptr && name->oper == NAMED_OBJ_USE) name = VogSlotIfSet(VogSlotIfSet(name, 0), 0);
    if (name != nullptr && name->HasImage()) w.code_sets.insert(VStringToStd(name->Value().UpperCase()));
  }
  if (node->oper == STMT__SYNTAX_ERROR) {
    // Text set aside between two records was meant for the first.
    if ((owner.kind == Part::kNone || owner.kind == Part::kCoarse) && w.last_record != nullptr &&
        w.last_record->parent == node->parent)
      owner = {w.last_record, Part::kRecord};
    w.open_errors.push_back(w.recovered.size());
    w.recovered.push_back({owner, frame.area});
  }
  w.stack.push_back(frame);
  // The words in front of a slot's node are often that node's own (a
  // clause's keywords): they go with the part the node begins.
  for (int i = 0; i < node->arg_no; ++i) {
    VogArgSlot* slot = node->ArgSlots(i);
    if (slot == nullptr) continue;
    Owner slot_owner = owner;
    if (slot->arg != nullptr && !slot->arg->IsNull()) {
      Part child = Begins(slot->arg, owner.kind);
      if (child != Part::kNone) slot_owner = {slot->arg, child};
    }
    AddTokens(w, slot->tokens, slot_owner, node);
  }
  AddTokens(w, node->tail, owner, node);
  return VOG_WALK_CHILDREN;
}

unsigned char Post(VogExpr* node, void* ctx, unsigned char r) {
  Walk& w = *static_cast<Walk*>(ctx);
  w.stack.pop_back();
  if (node->oper == STMT__SYNTAX_ERROR) w.open_errors.pop_back();
  return r;
}

TokenRow::const_iterator At(const TokenRow& tokens, uint64_t key) {
  return std::lower_bound(tokens.begin(), tokens.end(), key, [](const Tok& t, uint64_t k) { return t.key < k; });
}

// A token as written, upper case.
std::string Word(const VogToken* token) {
  if (token == nullptr) return std::string();
  return VStringToStd((token->text.IsEmpty() ? token->SrcText() : token->text).UpperCase());
}

bool IsLiteral(const std::string& word) {
  const size_t q = word.find_first_of("\"'");
  return q == 0 || (q == 1 && std::isalpha(static_cast<unsigned char>(word[0])));
}

// Words that set-aside text in the CONFIGURATION SECTION holds when it may
// have held a clause a descriptor carries, or more than that section.
const std::set<std::string>& ConfigWords() {
  static const std::set<std::string> words{
      "CURRENCY", "DECIMAL-POINT", "COMMA", "NUMERIC", "SIGN",  // the clauses descriptors carry
      "INPUT-OUTPUT SECTION", "INPUT-OUTPUT", "FILE-CONTROL", "SELECT", "DATA DIVISION", "FD"};
  return words;
}

// Words of the SELECT clauses the FDD carries.
const std::set<std::string>& SelectWords() {
  static const std::set<std::string> words{"ASSIGN", "ORGANIZATION", "ACCESS", "INDEXED", "RELATIVE",
                                           "SEQUENTIAL", "LINE",    "BINARY", "RANDOM", "DYNAMIC"};
  return words;
}

// The words that begin the SELECT clauses the FDD does not carry (RELATIVE
// begins ORGANIZATION RELATIVE too).
const std::set<std::string>& OtherSelectWords() {
  static const std::set<std::string> words{"RECORD", "ALTERNATE", "FILE",     "STATUS",  "SORT",   "LOCK",
                                           "LOCKING", "PASSWORD", "PADDING", "RESERVE", "SHARING"};
  return words;
}

// Words of the ASSIGN clause besides ASSIGN itself: set aside right after
// the clause, they were its own (a device after the file's name).
const std::set<std::string>& AssignWords() {
  static const std::set<std::string> words{"TO",       "USING",     "DISK",    "DISC",     "PRINTER",
                                           "PRINTER-1", "KEYBOARD", "DISPLAY", "EXTERNAL", "DYNAMIC"};
  return words;
}

// The literal of a SELECT entry's ASSIGN clause, if it has one.
bool HasAssignLiteral(const VogExpr* fc) {
  VogExpr* assign = VogSlotIfSet(const_cast<VogExpr*>(fc), FC_ASSIGN);
  VogExpr* device = assign != nullptr && assign->arg_no > 0 ? VogSlotIfSet(assign, 0) : nullptr;
  VogExpr* refs = device != nullptr ? VogSlotIfSet(device, FCX_DEVICE__REFS) : nullptr;
  VogExpr* first = refs != nullptr && refs->arg_no > 0 ? VogSlotIfSet(refs, 0) : nullptr;
  return first != nullptr && first->oper == STR_CONST;
}

}  // namespace

void VogRecordDamage::SetErrors(const VogTokenList& messages) {
  Clear();
  for (VogTokenCell* c = messages.first; c != nullptr; c = c->next)
    if (c->token != nullptr && (c->token->kind == MSG_ERR || c->token->kind == MSG_SEVERE))
      errors_.push_back(c->token->range.beg);
}

void VogRecordDamage::AddLayoutErrors(const VogTokenList& messages) {
  for (VogTokenCell* c = messages.first; c != nullptr; c = c->next)
    if (c->token != nullptr && (c->token->kind == MSG_ERR || c->token->kind == MSG_SEVERE))
      layout_errors_.push_back(c->token->range.beg);
}

void VogRecordDamage::AddSetAside(const VogTokenList& tokens) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next)
    if (c->token != nullptr && !c->token->range.beg.IsNull()) dropped_.push_back(*c->token);
}

void VogRecordDamage::AddUnread(const VogTxtPosn& at, const std::string& copybook) {
  if (!at.IsNull()) unread_copies_.push_back({at, copybook});
}

void VogRecordDamage::Clear() {
  in_declarations_ = false;
  errors_.clear();
  dropped_.clear();
  unread_copies_.clear();
  layout_errors_.clear();
  touched_.clear();
  programs_.clear();
  sources_.clear();
  unread_.clear();
  everything_ = false;
}

void VogRecordDamage::Build(VogExpr* tree) {
  touched_.clear();
  programs_.clear();
  sources_.clear();
  unread_.clear();
  everything_ = false;
  // Without a tree to place them in, any error may have cost an entry.
  in_declarations_ = !errors_.empty() && tree == nullptr;
  if ((errors_.empty() && layout_errors_.empty() && unread_copies_.empty()) || tree == nullptr) return;
  Walk w;
  VogWalkTree(tree, &w, {.pre = Pre, .post = Post, .name = "VogRecordDamage"});
  for (const VogToken& t : dropped_) {
    Tok tok;
    tok.key = Key(t.range.beg);
    tok.token = &t;
    tok.aside = true;
    w.by_file[t.range.beg.file_ix].push_back(tok);
  }
  for (auto& f : w.by_file)
    std::stable_sort(f.second.begin(), f.second.end(), [](const Tok& a, const Tok& b) { return a.key < b.key; });

  // Each copybook that was not read, by the words around its statement
  // (which the tree does not hold).
  for (const auto& [at, name] : unread_copies_) {
    auto f = w.by_file.find(at.file_ix);
    if (f == w.by_file.end()) continue;
    const TokenRow& row = f->second;
    const Tok* before = nullptr;
    const Tok* after = nullptr;
    const auto it = At(row, Key(at));
    for (auto b = it; b != row.begin();)
      if (!(--b)->aside) {
        before = &*b;
        break;
      }
    for (auto a = it; a != row.end() && after == nullptr; ++a)
      if (!a->aside) after = &*a;
    const Tok* place = before != nullptr ? before : after;
    if (place == nullptr) continue;
    const Owner& o = place->owner;
    const bool after_period = place == before && place->token->kind == SEP_DOT;
    if (place != before) {
      // The first words of their file: only records go on from what stood
      // before them (a copybook inlined among the records of a file, say).
      if (o.kind == Part::kRecord)
        if (VogExpr* fd = VogAncestorWithOper(const_cast<VogExpr*>(o.part), DECL_FD))
          unread_.emplace(fd, Copybook{name, false});
    } else if (place->area == Area::kFileControl && place->fc != nullptr) {
      // In a SELECT entry, unless after its period.
      if (!(after_period && o.kind == Part::kEntry)) unread_.emplace(place->fc, Copybook{name, false});
    } else if (o.kind == Part::kEntry && o.part->oper == DECL_FD_ENTRY && o.part->parent != nullptr) {
      unread_.emplace(o.part->parent, Copybook{name, !after_period});
    } else if (o.kind == Part::kRecord) {
      if (VogExpr* fd = VogAncestorWithOper(const_cast<VogExpr*>(o.part), DECL_FD)) {
        unread_.emplace(fd, Copybook{name, false});
      } else {
        // Inside the record, or after it: its entries may end a group.
        VogExpr* entry = VogSlotIfSet(const_cast<VogExpr*>(o.part), DDH_ENTRY);
        const bool group = entry != nullptr && VogSlotIfSet(entry, DD_PICTURE) == nullptr;
        if (group || (after != nullptr && after->owner.part == o.part)) unread_.emplace(o.part, Copybook{name, false});
      }
    }
  }
  if (errors_.empty() && layout_errors_.empty()) return;

  auto whole_program = [this](const VogExpr* where) {
    if (VogExpr* program = ProgramOf(where))
      programs_.insert(program);
    else
      everything_ = true;
  };
  // before: the part holds the last word before the error, not the error.
  auto touch = [&](const Owner& o, bool before = false) {
    switch (o.kind) {
      case Part::kRecord:
      case Part::kEntry:
      case Part::kClause:
        touched_.insert(o.part);
        break;
      case Part::kCarried:
        // A whole clause before the error: what the FDD takes of it (one
        // word, the first literal) is there.
        if (!before) touched_.insert(o.part->parent);
        break;
      case Part::kNames:
        // Its words are the header or those of any clause without a node of
        // its own: an error on them cannot be put down to one clause. As
        // the words before an error they are the end of the header or of
        // another clause.
        if (before) break;
        [[fallthrough]];
      case Part::kCoarse:
        whole_program(o.part);
        break;
      default:
        break;
    }
  };
  for (const Recovered& r : w.recovered) {
    // A node that holds text is judged by where that text stands (below):
    // recovery may have handed it text from elsewhere.
    if (r.tokens > 0) continue;
    // Judged by the words recovery set aside (below).
    if (r.area == Area::kConfig || r.area == Area::kFileControl) continue;
    if (r.area == Area::kStorage && r.owner.kind != Part::kRecord) continue;
    touch(r.owner);
  }

  // Each stretch of set-aside text, as a whole, in the place it stands in:
  // that of the word before it (the first of a file: the word after it).
  for (const auto& f : w.by_file) {
    const TokenRow& row = f.second;
    for (size_t begin = 0; begin < row.size();) {
      if (!row[begin].aside) {
        ++begin;
        continue;
      }
      size_t end = begin;
      std::set<std::string> words;
      bool literal = false;
      for (; end < row.size() && row[end].aside; ++end) {
        std::string word = Word(row[end].token);
        literal = literal || IsLiteral(word);
        words.insert(std::move(word));
      }
      const Tok* before = begin > 0 ? &row[begin - 1] : nullptr;
      const Tok* after = end < row.size() ? &row[end] : nullptr;
      const Tok* place = before != nullptr ? before : after;
      auto holds = [&words](const std::set<std::string>& of) {
        for (const std::string& word : words)
          if (of.count(word) != 0) return true;
        return false;
      };
      const Area area = place != nullptr ? place->area : row[begin].area;
      const size_t first = begin;
      begin = end;
      // The part of the node that holds a token counts only where that node
      // stands in the same place: recovery may hand a node text from
      // elsewhere (an error in the procedure division to the node of one in
      // the CONFIGURATION SECTION).
      auto holder_here = [&](size_t k) { return place == nullptr || row[k].area == area; };
      if (area == Area::kConfig) {
        // Only a clause a descriptor carries matters there (and an alphabet
        // only when a CODE-SET names it), or text beyond the section.
        if (holds(ConfigWords()) || holds(w.code_sets)) whole_program(place != nullptr ? place->node : row[first].node);
        // A clause beside the text may have lost its end or its beginning.
        for (const Tok* t : {before, after})
          if (t != nullptr && t->owner.kind == Part::kClause) touch(t->owner);
        continue;
      }
      if (area == Area::kFileControl && before != nullptr && before->fc != nullptr && words.count("SELECT") == 0) {
        // The rest of one SELECT entry: a clause the FDD carries may be in
        // it, or the ASSIGN clause of an entry that lost it; a literal or a
        // word of the ASSIGN clause may be the end of one that stands right
        // before it.
        const bool assign = VogSlotIfSet(const_cast<VogExpr*>(before->fc), FC_ASSIGN) != nullptr;
        const bool after_assign = before->owner.kind == Part::kCarried && SlotOf(before->owner.part) == FC_ASSIGN;
        if (holds(SelectWords()) || !assign || (literal && after_assign && !HasAssignLiteral(before->fc)) ||
            (after_assign && holds(AssignWords())))
          touched_.insert(before->fc);
        continue;
      }
      if (area == Area::kStorage) {
        // Records are all that stands there; none of them is a file's.
        for (size_t k = first; k < end; ++k)
          if (holder_here(k) && row[k].owner.kind == Part::kRecord) touch(row[k].owner);
        if (before != nullptr && before->owner.kind == Part::kRecord) touch(before->owner, true);
        if (after != nullptr && after->owner.kind == Part::kRecord) touch(after->owner);
        continue;
      }
      // Elsewhere: the parts the text stands in, and those around it (the
      // text after it may have lost its beginning to it).
      for (size_t k = first; k < end; ++k)
        if (holder_here(k)) touch(row[k].owner);
      if (before != nullptr) touch(before->owner, true);
      if (after != nullptr) touch(after->owner);
    }
  }

  for (const VogTxtPosn& e : errors_) {
    if (e.IsNull()) {
      everything_ = true;
      in_declarations_ = true;
      continue;
    }
    // Outside the IDENTIFICATION and PROCEDURE DIVISIONs recovery may have
    // set aside a whole entry (or the error is in a source whose place is
    // not known).
    if (auto f = w.by_file.find(e.file_ix); f == w.by_file.end()) {
      in_declarations_ = true;
    } else {
      // Words the parser threw away stand in no node: their neighbours tell.
      const TokenRow& row = f->second;
      const auto at = At(row, Key(e));
      auto after = at;
      while (after != row.end() && after->node == nullptr) ++after;
      auto before = at;
      while (before != row.begin() && std::prev(before)->node == nullptr) --before;
      const bool after_out = after == row.end() || after->area == Area::kOutside;
      const bool before_out = before == row.begin() || std::prev(before)->area == Area::kOutside;
      if (!after_out || !before_out || (after == row.end() && before == row.begin())) in_declarations_ = true;
    }
    // A copybook that could not be read is reported at its statement, and
    // judged as one that was not read (above): it refuses what it stands
    // in, and nothing the words after it belong to.
    if (std::any_of(unread_copies_.begin(), unread_copies_.end(), [&e](const auto& copy) {
          return copy.first.file_ix == e.file_ix && Key(copy.first) == Key(e);
        }))
      continue;
    auto f = w.by_file.find(e.file_ix);
    if (f == w.by_file.end()) continue;
    const TokenRow& tokens = f->second;
    auto at = At(tokens, Key(e));
    // On set-aside text: judged with it above.
    if (at != tokens.end() && at->aside) continue;
    if (at != tokens.end()) {
      const std::string word = at->area == Area::kConfig || at->area == Area::kFileControl ? Word(at->token) : "";
      if (at->area == Area::kFileControl && at->fc != nullptr) {
        // In a SELECT entry the word the error stands on tells: a clause
        // the parse refused (given twice, say) leaves its words with a
        // neighbour, and the entry's period holds no clause.
        if (SelectWords().count(word) != 0)
          touched_.insert(at->fc);
        else if (at->token->kind == SEP_DOT || OtherSelectWords().count(word) != 0)
          ;  // the period: what stands before it tells; or a clause the FDD does not carry
        else
          touch(at->owner);
      } else if (at->area == Area::kConfig && at->owner.kind != Part::kClause && ConfigWords().count(word) != 0) {
        whole_program(at->node);
      } else if (at->owner.kind == Part::kNames && at->token->kind == SEP_DOT) {
        ;  // the paragraph's end holds no clause: what stands before it tells
      } else {
        touch(at->owner);
      }
    }
    if (at != tokens.begin() && !std::prev(at)->aside) touch(std::prev(at)->owner, true);
  }
  for (const VogTxtPosn& e : layout_errors_) {
    auto f = e.IsNull() ? w.by_file.end() : w.by_file.find(e.file_ix);
    Owner owner;
    if (f != w.by_file.end()) {
      auto at = At(f->second, Key(e));
      if (at != f->second.end() && at->key == Key(e)) owner = at->owner;
    }
    // An entry without a token of its own (made by a transformation, say)
    // cannot be told: no record is trusted then.
    if (owner.kind != Part::kRecord)
      everything_ = true;
    else
      touch(owner);
  }
}

bool VogRecordDamage::Touches(VogExpr* entry) const {
  if (everything_) return true;
  if (touched_.empty() || entry == nullptr) return false;
  return touched_.count(RecordOf(entry)) != 0;
}

const std::vector<VogRecordDamage::Source>& VogRecordDamage::SourcesOf(const VogExpr* part) const {
  auto known = sources_.find(part);
  if (known != sources_.end()) return known->second;
  std::vector<VogExpr*> found;
  VogLayoutSources(const_cast<VogExpr*>(part), &found);
  std::vector<Source>& sources = sources_[part];
  for (VogExpr* node : found) {
    const Owner o = PartOf(node);
    if (o.part == nullptr || o.part == part) continue;
    if (std::find_if(sources.begin(), sources.end(), [&o](const Source& s) { return s.part == o.part; }) !=
        sources.end())
      continue;
    // A name defined inside a record is named with its record.
    std::string name = Described(o.part);
    if (node->oper == NAMED_OBJ_DEF && o.part->oper == DECL_DD && NameOf(node) != NameOf(o.part))
      name = "'" + NameOf(node) + "' (in " + name + ")";
    sources.push_back({o.part, name});
  }
  return sources;
}

std::string VogRecordDamage::Shared(VogExpr* where, VogExpr* fd, bool of_file) const {
  struct Row {
    int slot;
    const char* clause;
  };
  static const Row kCarried[] = {
      {SN_CURRENCY_SIGN, "CURRENCY SIGN"}, {SN_DECIMAL_POINT, "DECIMAL-POINT"}, {SN_NUMERIC_SIGN, "NUMERIC SIGN"}};
  auto touched = [this](VogExpr* clause) {
    if (clause == nullptr) return false;
    if (touched_.count(clause) != 0) return true;
    if (!VogOperIsList(clause->oper)) return false;
    for (int i = 0; i < clause->arg_no; ++i)
      if (touched_.count(clause->Args(i)) != 0) return true;
    return false;
  };
  // The clauses of a program hold for the programs it contains.
  for (VogExpr* p = ProgramOf(where); p != nullptr; p = EnclosingProgram(p)) {
    if (programs_.count(p) != 0)
      return "errors of the parse in the ENVIRONMENT or DATA DIVISION could not be put down to one entry";
    VogExpr* names = SpecialNames(p);
    for (const Row& row : kCarried)
      if (touched(VogSlotIfSet(names, row.slot)))
        return std::string("errors of the parse touched the SPECIAL-NAMES clause ") + row.clause;
  }
  if (fd == nullptr) return std::string();
  VogExpr* fd_entry = VogSlotIfSet(fd, FDH_ENTRY);
  const std::string file = of_file ? "its" : "its file's";
  if (fd_entry != nullptr && touched_.count(fd_entry) != 0) return "errors of the parse touched " + file + " FD entry";
  VogExpr* alphabet = Definition(VogSlotIfSet(VogSlotIfSet(fd_entry, FD_CODE_SET), FDX_CODE_SET__ALPHABET));
  if (alphabet != nullptr && touched_.count(PartOf(alphabet).part) != 0)
    return "errors of the parse touched the alphabet " + VStringToStd(alphabet->Value()) + " that " + file +
           " CODE-SET names";
  return std::string();
}

std::string VogRecordDamage::RecordSources(VogExpr* record, VogExpr* fd) const {
  // The record itself first, then the other records of its file: their
  // lengths set its MAXRECORDLENGTH.
  std::vector<const VogExpr*> starts{record};
  VogExpr* records = VogSlotIfSet(fd, FDH_ARGS);
  for (int i = 0; records != nullptr && i < (records->oper == DECL_DD_LIST ? records->arg_no : 1); ++i) {
    VogExpr* r = records->oper == DECL_DD_LIST ? records->Args(i) : records;
    if (r != nullptr && r->oper == DECL_DD && r != record) starts.push_back(r);
  }
  std::set<const VogExpr*> seen;
  for (const VogExpr* start : starts) {
    std::vector<Source> todo{{start, Described(start)}};
    while (!todo.empty()) {
      const VogExpr* part = todo.back().part;
      const std::string name = todo.back().name;
      todo.pop_back();
      if (!seen.insert(part).second) continue;
      const bool damaged = touched_.count(part) != 0 || (part != start && programs_.count(ProgramOf(part)) != 0);
      if (damaged) {
        if (part == record) return "errors of the parse touched its record";
        if (start == record) return "errors of the parse touched " + name + ", which its layout takes a value from";
        const std::string other = Described(start) + ", another record of its file";
        if (part == start) return "errors of the parse touched " + other + ", whose length sets its MAXRECORDLENGTH";
        return "errors of the parse touched " + name + ", which the length of " + other + " takes a value from";
      }
      for (const Source& source : SourcesOf(part)) todo.push_back(source);
    }
  }
  return std::string();
}

std::string VogRecordDamage::Refusal(VogExpr* entry) const {
  if (!Any() || entry == nullptr) return std::string();
  if (everything_) return "an error whose place in the source is not known may have touched it";
  const VogExpr* record = RecordOf(entry);
  VogExpr* fd = VogAncestorWithOper(entry, DECL_FD);
  std::string why = Shared(entry, fd, false);
  if (why.empty() && record != nullptr) why = RecordSources(const_cast<VogExpr*>(record), fd);
  return why;
}

std::string VogRecordDamage::FileRefusal(VogExpr* fc_entry, VogExpr* fd) const {
  if (!Any() || fc_entry == nullptr) return std::string();
  if (everything_) return "an error whose place in the source is not known may have touched it";
  if (touched_.count(fc_entry) != 0) return "errors of the parse touched its SELECT entry";
  return Shared(fd != nullptr ? fd : fc_entry, fd, true);
}

std::string VogRecordDamage::Unread(VogExpr* entry) const {
  if (unread_.empty() || entry == nullptr) return std::string();
  if (VogExpr* fd = VogAncestorWithOper(entry, DECL_FD)) {
    auto it = unread_.find(fd);
    if (it == unread_.end()) return std::string();
    return "the copybook '" + it->second.name + "' " +
           (it->second.in_fd_entry ? "in the FD entry" : "among the records") + " of its file was not read";
  }
  auto it = unread_.find(RecordOf(entry));
  return it == unread_.end() ? std::string() : "the copybook '" + it->second.name + "' in its record was not read";
}

std::string VogRecordDamage::FileUnread(VogExpr* fc_entry, VogExpr* fd) const {
  if (unread_.empty()) return std::string();
  auto it = unread_.find(fc_entry);
  if (it != unread_.end()) return "the copybook '" + it->second.name + "' in its SELECT entry was not read";
  it = fd != nullptr ? unread_.find(fd) : unread_.end();
  if (it == unread_.end()) return std::string();
  return "the copybook '" + it->second.name + "' " + (it->second.in_fd_entry ? "in its FD entry" : "among its records") +
         " was not read";
}
