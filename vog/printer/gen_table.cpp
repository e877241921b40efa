#include "vog/printer/gen_table.h"

#include <strings.h>

#include <iostream>
#include <string>

#include "vog/ops/oper.h"
#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/expr.h"
#include "vog/tree/named.h"

namespace {

int OperOf(VogExpr* node) { return node != nullptr ? node->Oper() : 0; }

VogExpr* Arg(VogExpr* node, int ix) { return ix < node->ArgNo() ? node->Args(ix) : nullptr; }

bool ListHolds(const VogTokenList& tokens, int kind) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next)
    if (c->token != nullptr && c->token->kind == kind) return true;
  return false;
}

// A token of the kind among the node's own tokens (its tail, its slots'
// lists), with `deep` among its children's too.
bool HoldsToken(VogExpr* node, int kind, bool deep) {
  if (node == nullptr) return false;
  if (ListHolds(node->tail, kind)) return true;
  for (int i = 0; i < node->ArgNo(); ++i) {
    VogArgSlot* slot = node->ArgSlots(i);
    if (slot == nullptr) continue;
    if (ListHolds(slot->tokens, kind) || (deep && HoldsToken(slot->arg, kind, true))) return true;
  }
  return false;
}

// The program wrote the node's keyword as the word of kind `Kind`
// (keywords_as_written.def).
template <int Kind>
int WroteKeyword(VogExpr* node) {
  return HoldsToken(node, Kind, false) ? 1 : 0;
}

// A word of the node's own (its tail, its slots' lists) was read from the
// source.
bool HoldsOwnPlacedToken(VogExpr* node) {
  auto placed = [](const VogTokenList& tokens) {
    for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next)
      if (c->token != nullptr && !c->token->range.beg.IsNull()) return true;
    return false;
  };
  if (placed(node->tail)) return true;
  for (int i = 0; i < node->ArgNo(); ++i) {
    VogArgSlot* slot = node->ArgSlots(i);
    if (slot != nullptr && placed(slot->tokens)) return true;
  }
  return false;
}

// The program left the node's optional word of kind `Kind` out: the node
// was read from it and holds no such word (keywords_as_written.def).
template <int Kind>
int LeftOutKeyword(VogExpr* node) {
  return node->from_src != 0 && HoldsOwnPlacedToken(node) && !HoldsToken(node, Kind, false) ? 1 : 0;
}

// A label of SQL WHENEVER written with a colon before it (:P1): the colon
// stays with the label's word.
int IsColonLabel(VogExpr* node) {
  VogExpr* label = Arg(node, 0);
  return label != nullptr && ListHolds(label->tail, ST_COLON) ? 1 : 0;
}

int IsGotoColonLabel(VogExpr* node) { return IsColonLabel(node) && HoldsToken(node, STK_GOTO, false) ? 1 : 0; }

struct Conditional {
  int code;
  VogGenPredicate predicate;
  const char* templ;  // null: the unconditional template without its closing "[.]"
};

// The COPY statement's own period ends an entry that has one: the derived
// templates drop the entry's closing period.
const Conditional kConditionals[] = {
    // The label of an SQL WHENEVER written with its colon (GOTO :P1).
    {SQL_ACT_GOTO, IsGotoColonLabel, "GOTO \\:$1"},
    {SQL_ACT_GOTO, IsColonLabel, "GO TO \\:$1"},
    {SQL_ACT_PERFORM, IsColonLabel, "PERFORM \\:$1"},
// A keyword as the program wrote it comes first: OTHERWISE IF is not
// printed ELSE IF.
#define KEYWORD_AS_WRITTEN(code, kind, templ) {code, WroteKeyword<kind>, templ},
#define KEYWORD_LEFT_OUT(code, kind, templ) {code, LeftOutKeyword<kind>, templ},
#include "vog/printer/keywords_as_written.def"
    {FCX_DEVICE, IsDiskFileDevice, "{$1?$1|}{$2?$2}{$3?$3}"},
    // The organisation as the program wrote it, without a keyword it did
    // not write: a word of its own in front (ORGANISATION, which the parse
    // reads as a name of ASSIGN) would otherwise stand twice.
    {FCX_ORGANIZATION, IsOrganizationWithoutKeyword, "$1"},
    // The file status of a sort file is written SORT STATUS.
    {FCX_FILE_STATUS, IsSortStatus, "SORT STATUS IS $1"},
    {DECL_FD_ENTRY, IsFdWithUninlinedCopy, nullptr},
    {DECL_DD_ENTRY, IsDdWithUninlinedCopy, nullptr},
    {EX_COND_VALUE, IsValueRangeOfMany, "VALUES $1{$2?|$2}"},
    {SECTION_PROC, IsUnnamedProcedure, "\r{$3=$3}"},
    {PARA_PROC, IsUnnamedProcedure, "\r{$2=$2}"},
    {STMT_CALL, HasCallMnemonic, "CALL $1{$2= $2}{$3?|$3}{$4?|$4}{$5?|$5}{$6?\n$6}{$7?\n$7}{$8?\n$8}"},
    {EX_ELSE, IsElseIf, "ELSE \r$1"},
    {STMT_MOVE, IsMoveOfManySources, "MOVE $1\n{$2=  TO $2}"},
    // The item of DISPLAY ... UPON a device keeps NO ADVANCING only as words
    // of its tail, which no template prints.
    {DISPLAY_FUNC_ITEM, HasNoAdvancingWords, "$1{$2?|$2}{$3?|$3}|WITH NO ADVANCING"},
    // A COPY statement whose copybook was not found, among the statements
    // of a sentence that its period ends: the sentence prints the period.
    {STMT_UNINLINED_COPY, IsCopyEndingASentence, "COPY $1{$2?|$2}"},
    // LINES follows a number of lines the tree knows to be one (an integer,
    // a data item it resolved), never a mnemonic name (AFTER ADVANCING
    // ONE-PAGE for C01 IS ONE-PAGE) nor a name it could not resolve, which
    // may be a mnemonic name whose definition was an error: after those the
    // word is printed as the program wrote it, or not at all.
    {EX_LINES, IsUncountedAdvancing, "$1"},
    {EX_LINES, IsUncountedAdvancingByLine, "$1 LINE"},
    // A THEN the program wrote before a THEN of a syntax error: both are
    // printed, else the error would lose a word.
    {STMT_IF, IsThenBeforeAnErrorThen, "IF $1 THEN{$2?\n\t$2\b}{$3?\n$3}{$4?\n$4}"},
    // A position of line and column keeps the comma between them, which
    // compilers require there (DISPLAY (1, 1)).
    {EX_ADIS_MS_POSN, IsLineAndColumn, "($1{$2=, $2})"},
    // A paragraph without clauses is ended by the period of its header: a
    // second one would make "SPECIAL-NAMES.." one word.
    {PARA_SPECIAL_NAMES, HasNoSpecialNames, "SPECIAL-NAMES.[]"},
};

// Codes the catalogue leaves undefined.
bool Undefined(int code) { return code >= 1396 && code <= 1399; }

struct DefaultTable {
  std::vector<CGentry> entries;
  std::vector<std::string> derived;  // texts of the derived templates

  DefaultTable() {
    derived.reserve(std::size(kConditionals));
    for (int code = 1; code <= 1400; ++code) {
      if (Undefined(code)) continue;
      bool written = VogOperTemplateWritten(code) != 0;
      const char* base = VogOperTemplate(code);
      for (const Conditional& c : kConditionals) {
        if (c.code != code) continue;
        const char* templ = c.templ;
        if (templ == nullptr) {
          if (!written) continue;
          std::string t = base;
          if (t.size() >= 3 && t.compare(t.size() - 3, 3, "[.]") == 0) t.resize(t.size() - 3);
          derived.push_back(t);
          templ = derived.back().c_str();
        }
        entries.push_back(CGentry{static_cast<uint16_t>(code), c.predicate, templ, 0, nullptr});
      }
      if (written) entries.push_back(CGentry{static_cast<uint16_t>(code), nullptr, base, 0, nullptr});
    }
  }
};

void Chain(CGentry* slot, const CGentry& e, const char* where) {
  CGentry* last = slot;
  while (last->next != nullptr) last = last->next;
  if (last->predicate != nullptr) {
    CGentry* copy = new CGentry(e);
    copy->next = nullptr;
    last->next = copy;
    return;
  }
  bool primary = where[0] == 'p';
  if (e.predicate == nullptr) {
    VogAddError(MSG_ERR, VogPrintFmt("RecomputeGenTable: Code %s is doubly defined in %s table. Second definition ignored.",
                                     VogOperName(e.code), where));
  } else {
    VogAddError(MSG_ERR, VogPrintFmt("RecomputeGenTable: Code %s has conditional definition that follows "
                                     "non-conditional definition in %s table. %s ignored.",
                                     VogOperName(e.code), where, primary ? "Conditional def" : "This conditional def is"));
  }
}

}  // namespace

const std::vector<CGentry>& DefaultGenTable() {
  static const DefaultTable table;
  return table.entries;
}

unsigned char RecomputeGenTable(VogPrettyPrinterImpl* printer) {
  VogReleaseGenTable(printer->gen_table);
  printer->gen_table = new CGentry[VOG_GEN_TABLE_SLOTS];
  CGentry* t = printer->gen_table;
  for (const CGentry& d : DefaultGenTable()) {
    if (d.code == 0 || d.code > 1400) {
      VogAddError(MSG_SEVERE, VogPrintFmt("RecomputeGenTable: bad code %d in default table. ", d.code));
      return VOG_PRINT_BAD_TABLE;
    }
    CGentry e = d;
    e.from_primary = 0;
    e.next = nullptr;
    if (t[e.code].code == 0) {
      t[e.code] = e;
    } else {
      Chain(&t[e.code], e, "default");
    }
  }
  // The primary table belongs to the caller and may be constant: only
  // copies of its records are linked, in memory the printer owns.
  const CGentry* p = printer->primary_table;
  if (p == nullptr) return 0;
  for (; p->templ != nullptr; ++p) {
    if (p->code == 0 || p->code > 1400) {
      VogAddError(MSG_ERR, VogPrintFmt("Bad code %d in primary table", p->code));
      return VOG_PRINT_BAD_TABLE;
    }
    CGentry e = *p;
    e.from_primary = 1;
    e.next = nullptr;
    CGentry& slot = t[e.code];
    if (slot.code != 0 && !slot.from_primary) {
      VogReleaseGenChain(&slot);
      slot = CGentry{};
    }
    if (slot.code == 0) {
      slot = e;
    } else {
      Chain(&slot, e, "primary");
    }
  }
  return 0;
}

unsigned char FindCGentry(CGentry** out, VogExpr* node, bool report) {
  VogPrettyPrinterImpl* printer = VogPState.printer;
  int code = node->Oper();
  CGentry* slot = code >= 1 && code <= 1400 && printer->gen_table != nullptr ? &printer->gen_table[code] : nullptr;
  if (out != nullptr) *out = slot;
  if (slot != nullptr && slot->code != 0) {
    int n = 1;
    for (CGentry* e = slot; e != nullptr; e = e->next, ++n) {
      if (e->predicate == nullptr || e->predicate(node) != 0) {
        if (printer->trace_flags & VOG_PTRACE_TEMPLATES) {
          std::cout << "FindCGentry: found oper " << VogOperName(code) << ", entry #" << n << " in table\n";
        }
        if (out != nullptr) *out = e;
        return 0;
      }
    }
  }
  if (report)
    VogAddError(MSG_ERR, VogPrintFmt("PrettyPrint: cannot find operation %s in the table", VogOperName(code)));
  return VOG_PRINT_NO_ENTRY;
}

int IsFdWithUninlinedCopy(VogExpr* node) { return OperOf(Arg(node, 13)) == STMT_UNINLINED_COPY; }

int IsDdWithUninlinedCopy(VogExpr* node) {
  return OperOf(Arg(node, 15)) == STMT_UNINLINED_COPY || OperOf(Arg(node, 1)) == STMT_UNINLINED_COPY;
}

int IsElseIf(VogExpr* node) {
  VogExpr* list = Arg(node, 0);
  return OperOf(list) == STMT_LIST && list->ArgNo() == 1 && OperOf(list->Args(0)) == STMT_IF;
}

int IsDiskFileDevice(VogExpr* node) { return OperOf(Arg(node, 1)) == DEV_DISK_FILE; }

namespace {

// A word of the node's subtree was read from the source.
bool HoldsPlacedToken(VogExpr* node) {
  if (node == nullptr) return false;
  for (VogTokenCell* c = node->tail.first; c != nullptr; c = c->next)
    if (c->token != nullptr && !c->token->range.beg.IsNull()) return true;
  for (int i = 0; i < node->ArgNo(); ++i) {
    VogArgSlot* slot = node->ArgSlots(i);
    if (slot == nullptr) continue;
    for (VogTokenCell* c = slot->tokens.first; c != nullptr; c = c->next)
      if (c->token != nullptr && !c->token->range.beg.IsNull()) return true;
    if (HoldsPlacedToken(slot->arg)) return true;
  }
  return false;
}

}  // namespace

int IsOrganizationWithoutKeyword(VogExpr* node) {
  return node->from_src != 0 && HoldsPlacedToken(node) && !HoldsToken(node, RW_ORGANIZATION, true);
}

int IsSortStatus(VogExpr* node) { return HoldsToken(node, RW_SORT, false); }

namespace {

// The period of a token list: the first SEP_DOT, or null.
const VogToken* PeriodOf(const VogTokenList& tokens) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next)
    if (c->token != nullptr && c->token->kind == SEP_DOT) return c->token;
  return nullptr;
}

}  // namespace

int IsCopyEndingASentence(VogExpr* node) {
  VogExpr* list = node->parent;
  VogExpr* sentence = list != nullptr ? list->parent : nullptr;
  if (OperOf(list) != STMT_LIST || OperOf(sentence) != SENTENCE || list->ArgNo() == 0 ||
      list->Args(list->ArgNo() - 1) != node)
    return 0;
  // The parse ends the sentence with a period it implies where the COPY
  // statement's own ends: that one period is the sentence's.
  const VogToken* own = PeriodOf(node->tail);
  const VogToken* implied = PeriodOf(sentence->tail);
  if (own == nullptr || implied == nullptr || own->range.beg.IsNull() || own->range.beg == own->range.end) return 0;
  return implied->range.beg == implied->range.end && implied->range.beg == own->range.end;
}

namespace {

// An amount of ADVANCING the tree knows to be a count of lines: an integer,
// or a use of a data item it resolved, subscripted or reference-modified.
bool IsCountOfLines(VogExpr* amount) {
  while (OperOf(amount) == TABLE_ELT || OperOf(amount) == REFERENCE_MOD) amount = Arg(amount, 0);
  if (OperOf(amount) == INT_NUM_CONST) return true;
  if (OperOf(amount) != NAMED_OBJ_USE) return false;
  const VogExpr* def = static_cast<VogNamedObjUse*>(amount)->def.target;
  return def != nullptr && def->Oper() == NAMED_OBJ_DEF && static_cast<const VogNamedObjDef*>(def)->cat == CAT_DATA;
}

}  // namespace

int IsUncountedAdvancing(VogExpr* node) {
  return !IsCountOfLines(Arg(node, 0)) && !HoldsToken(node, RW_LINES, false) && !HoldsToken(node, RW_LINE, false);
}

int IsUncountedAdvancingByLine(VogExpr* node) {
  return !IsCountOfLines(Arg(node, 0)) && !HoldsToken(node, RW_LINES, false) && HoldsToken(node, RW_LINE, false);
}

int IsThenBeforeAnErrorThen(VogExpr* node) {
  VogExpr* list = Arg(node, 1);
  if (OperOf(list) != STMT_LIST || list->ArgNo() == 0 || !HoldsToken(node, RW_THEN, false)) return 0;
  VogExpr* error = list->Args(0);
  if (OperOf(error) != STMT__SYNTAX_ERROR) return 0;
  // The error's first word.
  VogExpr* words = Arg(error, 0);
  VogExpr* first = OperOf(words) == EX_EXEC_TOKEN_LIST && words->ArgNo() > 0 ? words->Args(0) : nullptr;
  if (first == nullptr || first->HasImage() == 0) return 0;
  const VString* image = first->Image();
  return image != nullptr && image->CStr() != nullptr && strcasecmp(image->CStr(), "THEN") == 0;
}

int IsLineAndColumn(VogExpr* node) { return Arg(node, 1) != nullptr && OperOf(Arg(node, 1)) != NULL_NODE; }

int IsValueRangeOfMany(VogExpr* node) {
  VogExpr* a = Arg(node, 0);
  return OperOf(a) == EX_VALUE_RANGE_LIST && a->ArgNo() > 1;
}

int IsMoveOfManySources(VogExpr* node) {
  VogExpr* a = Arg(node, 0);
  return OperOf(a) == IDENT_LIST && a->ArgNo() > 1;
}

int HasCallMnemonic(VogExpr* node) {
  VogExpr* a = Arg(node, 0);
  return a != nullptr && a->Oper() != NULL_NODE;
}

int HasNoAdvancingWords(VogExpr* node) {
  for (VogTokenCell* c = node->tail.first; c != nullptr; c = c->next) {
    if (c->token != nullptr && c->token->kind == RW_ADVANCING) return 1;
  }
  return 0;
}

int HasNoSpecialNames(VogExpr* node) {
  for (int i = 1; i < node->ArgNo(); ++i) {
    VogExpr* a = node->Args(i);
    if (a != nullptr && a->Oper() != NULL_NODE) return 0;
  }
  return 1;
}

int IsExecLineListOfMany(VogExpr* node) {
  VogExpr* a = Arg(node, 1);
  return OperOf(a) == EX_EXEC_LINE_LIST && a->ArgNo() > 1;
}

int IsUnnamedProcedure(VogExpr* node) {
  VogExpr* def = VogDefForNamedObjDecl(node);
  return def == nullptr || def->Oper() == NULL_NODE;
}
