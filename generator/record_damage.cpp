#include "generator/record_damage.h"

#include <algorithm>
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
  kNeutral,  // a paragraph or section no descriptor depends on
  kRecord,   // a record
  kEntry,    // an FD or SELECT entry
  kNames,    // the SPECIAL-NAMES paragraph: its header, the words of clauses without a node of their own
  kClause,   // one SPECIAL-NAMES clause
};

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

struct Walk {
  std::vector<Owner> stack;  // the part of every open node
  const VogExpr* last_record = nullptr;
  std::map<int, std::vector<std::pair<uint64_t, Owner>>> by_file;  // tokens by file
  std::vector<Owner> recovered;                                    // parts with recovery's leftovers in them
  int in_recovery = 0;                                             // open syntax-error nodes
  std::vector<VogTxtPosn> set_aside;                               // the tokens recovery set aside
};

void AddTokens(Walk& w, const VogTokenList& list, const Owner& owner) {
  for (VogTokenCell* c = list.first; c != nullptr; c = c->next) {
    if (c->token == nullptr || c->token->range.beg.IsNull() || Blank(c->token->kind)) continue;
    const VogTxtPosn& p = c->token->range.beg;
    w.by_file[p.file_ix].push_back({Key(p), owner});
    if (w.in_recovery > 0) w.set_aside.push_back(p);
  }
}

unsigned char Pre(VogExpr* node, void* ctx) {
  Walk& w = *static_cast<Walk*>(ctx);
  Owner owner = w.stack.empty() ? Owner() : w.stack.back();
  Part begins = Begins(node, owner.kind);
  if (begins != Part::kNone) owner = {node, begins};
  if (begins == Part::kRecord) w.last_record = node;
  if (node->oper == STMT__SYNTAX_ERROR) {
    // Text set aside between two records was meant for the first.
    if ((owner.kind == Part::kNone || owner.kind == Part::kCoarse) && w.last_record != nullptr &&
        w.last_record->parent == node->parent)
      owner = {w.last_record, Part::kRecord};
    w.recovered.push_back(owner);
    ++w.in_recovery;
  }
  w.stack.push_back(owner);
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
    AddTokens(w, slot->tokens, slot_owner);
  }
  AddTokens(w, node->tail, owner);
  return VOG_WALK_CHILDREN;
}

unsigned char Post(VogExpr* node, void* ctx, unsigned char r) {
  Walk& w = *static_cast<Walk*>(ctx);
  w.stack.pop_back();
  if (node->oper == STMT__SYNTAX_ERROR) --w.in_recovery;
  return r;
}

typedef std::vector<std::pair<uint64_t, Owner>> TokenRow;

TokenRow::const_iterator At(const TokenRow& tokens, uint64_t key) {
  return std::lower_bound(tokens.begin(), tokens.end(), key,
                          [](const std::pair<uint64_t, Owner>& t, uint64_t k) { return t.first < k; });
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

void VogRecordDamage::Clear() {
  errors_.clear();
  layout_errors_.clear();
  touched_.clear();
  programs_.clear();
  sources_.clear();
  everything_ = false;
}

void VogRecordDamage::Build(VogExpr* tree) {
  touched_.clear();
  programs_.clear();
  sources_.clear();
  everything_ = false;
  if ((errors_.empty() && layout_errors_.empty()) || tree == nullptr) return;
  Walk w;
  VogWalkTree(tree, &w, {.pre = Pre, .post = Post, .name = "VogRecordDamage"});
  for (auto& f : w.by_file)
    std::stable_sort(f.second.begin(), f.second.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // before: the part holds the last word before the error, not the error.
  auto touch = [this](const Owner& o, bool before = false) {
    switch (o.kind) {
      case Part::kRecord:
      case Part::kEntry:
      case Part::kClause:
        touched_.insert(o.part);
        break;
      case Part::kNames:
        // Its words are the header or those of any clause without a node of
        // its own: an error on them cannot be put down to one clause. As
        // the words before an error they are the end of the header or of
        // another clause.
        if (before) break;
        [[fallthrough]];
      case Part::kCoarse:
        if (VogExpr* program = ProgramOf(o.part))
          programs_.insert(program);
        else
          everything_ = true;
        break;
      default:
        break;
    }
  };
  for (const Owner& o : w.recovered) touch(o);
  auto put_down = [&](const VogTxtPosn& e, bool after) {
    if (e.IsNull()) {
      everything_ = true;
      return;
    }
    auto f = w.by_file.find(e.file_ix);
    if (f == w.by_file.end()) return;
    const TokenRow& tokens = f->second;
    auto at = At(tokens, Key(e));
    if (at != tokens.end()) touch(at->second);
    if (at != tokens.begin()) touch(std::prev(at)->second, true);
    // The text after set-aside text may have lost its beginning to it.
    if (after) {
      auto next = At(tokens, Key(e) + 1);
      if (next != tokens.end()) touch(next->second);
    }
  };
  for (const VogTxtPosn& e : errors_) put_down(e, false);
  for (const VogTxtPosn& e : w.set_aside) put_down(e, true);
  for (const VogTxtPosn& e : layout_errors_) {
    auto f = e.IsNull() ? w.by_file.end() : w.by_file.find(e.file_ix);
    Owner owner;
    if (f != w.by_file.end()) {
      auto at = At(f->second, Key(e));
      if (at != f->second.end() && at->first == Key(e)) owner = at->second;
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
