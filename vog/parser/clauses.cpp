#include "vog/parser/clauses.h"

#include <cstring>
#include <string>

#include "vog/parser/cics_options.h"
#include "vog/parser/parser.h"
#include "vog/tokens/reserved.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

// Constant-initialised: the collectors are usable before any static
// constructor runs and release what they hold at exit.
constinit VogClauseCollector ConfigClauses;
constinit VogClauseCollector SpecialNamesClauses;
constinit VogClauseCollector SubClauses;
constinit VogClauseCollector SelectClauses;
constinit VogClauseCollector FdClauses;
constinit VogClauseCollector EntryClauses;
constinit VogClauseCollector RdClauses;
constinit VogClauseCollector ScreenClauses;
constinit VogClauseCollector CicsOptions;
VogClauseCollector* const VogAllClauseCollectors[kVogClauseCollectorCount] = {
    &ConfigClauses, &SpecialNamesClauses, &SubClauses,    &SelectClauses, &FdClauses,
    &EntryClauses,  &RdClauses,           &ScreenClauses, &CicsOptions};

namespace {

bool Absent(VogExpr* n) { return n == nullptr || n->oper == NULL_NODE; }

void Report(int severity, const VogTxtPosn& at, const VString& text) {
  if (VogCurrentParser != nullptr) {
    VogCurrentParser->ParserError(severity, &at, &text);
  } else {
    VogPrintPosnMessage(severity, &at, &text);
  }
}

bool IsCicsKeyword(int kind) {
  return kind >= VogFirstCicsKeywordKind && kind < VogFirstCicsKeywordKind + VogCicsKeywordCount;
}

// The words an operation of a CICS command or option stands for, as the
// source spells them: CS_STMT_SEND_TEXT is SEND TEXT, CS_CL_QUEUE is QUEUE.
VString CicsWords(int oper) {
  std::string name = VogOperName(oper);
  for (const char* prefix : {"CS_STMT_", "CS_CL_"}) {
    if (name.rfind(prefix, 0) == 0) name.erase(0, std::strlen(prefix));
  }
  for (char& c : name)
    if (c == '_') c = ' ';
  return VString(name.c_str());
}

// 1 when the command has a slot for the option that the word names.
bool CommandTakes(VogOper command, const VString& word) {
  VString name("CS_CL_");
  name += word;
  for (int i = 0; i < VogCicsOptionTableSize; ++i) {
    const VogCicsOptionRow& r = VogCicsOptionTable[i];
    if (r.command == command && name.Equals(VogOperName(r.option))) return true;
  }
  return false;
}

// What the source holds where a CICS option was refused: the option's
// keyword; for a syntax error offered in an option's place, the word the
// error stood at when that word stands for an option the command does not
// take. Empty when the syntax error alone tells what is wrong (a word the
// command takes, or no word: a parenthesis, a literal, END-EXEC).
VString RefusedWord(VogExpr* option, VogExpr* command) {
  VogParserImpl* p = VogCurrentParser;
  if (p == nullptr || p->err_node != option) return CicsWords(option->oper);
  const int kind = p->syntax_error_kind;
  if (kind != TK_USER_DEFD_WORD && !IsCicsKeyword(kind)) return VString();
  if (IsCicsKeyword(kind) && CommandTakes(command->oper, p->syntax_error_text)) return VString();
  return p->syntax_error_text;
}

// The first word of a syntax-error node's text, as the source writes it.
VString FirstWord(VogExpr* error) {
  VogExpr* items = error->ArgNo() > 0 ? error->Args(0) : nullptr;
  const int n = items != nullptr ? items->ArgNo() : 0;
  for (int i = 0; i < n; ++i) {
    VogExpr* item = items->Args(i);
    const VString* image = item != nullptr && item->HasImage() ? item->Image() : nullptr;
    if (image != nullptr && image->Len() > 0 && !image->Equals(" ")) return *image;
  }
  return VString();
}

// A clause given twice is named by its clause's name. The slot that COPY
// statements and syntax errors share has no clause name a program could
// show: a second COPY statement (or a copybook's end) is no error, its text
// stays in the tree; a second syntax error is named by the word it stands
// at, unless that error has been reported there already. One without text
// goes on a reported error whose node took the text it skipped.
void ReportRepeated(VogExpr* node, int slot, VogExpr* clause) {
  const VogTxtPosn at = VogSrcPosnBegWalker(clause);
  if (VogOperIsCopyBoundary(clause->oper)) return;
  if (clause->oper == STMT__SYNTAX_ERROR) {
    const VString word = FirstWord(clause);
    const VogParserImpl* p = VogCurrentParser;
    // The latest error's own node (its text may begin with words popped
    // before the error's place) was reported with the error.
    if (word.Len() == 0 || (p != nullptr && (p->err_node == clause ||
                                             (!at.IsNull() && at.Compare(p->syntax_error_posn) == 0))))
      return;
    Report(MSG_ERR, at, VStringPrintf("Syntax error at '%s'. Text ignored.", word.CStr()));
    return;
  }
  VString name = VogOperArgName(node->oper, slot);
  Report(MSG_ERR, at, VStringPrintf("Clause %s is set more than once. Ignoring second instance.", name.CStr()));
}

// A syntax error where the slot holds an earlier one: its words go after
// that error's, and so do the words its recovery skips from here on (its
// node is deleted, and words skipped while no error node is open are lost).
// Both errors' words stay in the order the program wrote them. false when
// the node is not one to join so.
bool JoinError(VogExpr* earlier, VogExpr* refused) {
  if (earlier->oper != STMT__SYNTAX_ERROR || refused->oper != STMT__SYNTAX_ERROR) return false;
  VogExpr* to = earlier->ArgNo() > 0 ? earlier->Args(0) : nullptr;
  VogExpr* from = refused->ArgNo() > 0 ? refused->Args(0) : nullptr;
  if (to == nullptr || to->oper != EX_EXEC_TOKEN_LIST || from == nullptr || from->oper != EX_EXEC_TOKEN_LIST)
    return false;
  // Words set aside before the earlier error's last word do not follow it.
  VogTxtPosn end = VogNullPosn, begin = VogNullPosn;
  for (int i = to->ArgNo() - 1; i >= 0 && end.IsNull(); --i) {
    VogExpr* item = to->Args(i);
    if (item != nullptr) end = item->tail.PosnRange().end;
  }
  for (int i = 0; i < from->ArgNo() && begin.IsNull(); ++i) {
    VogExpr* item = from->Args(i);
    if (item != nullptr) begin = item->tail.PosnRange().beg;
  }
  if (!end.IsNull() && !begin.IsNull() && begin.file_ix == end.file_ix && begin.Compare(end) < 0) return false;
  while (from->ArgNo() > 0) {
    VogArgSlot* slot = from->DelArgSlot(0, 1, 0);
    if (slot == nullptr) break;
    VogExpr* item = slot->arg;
    slot->arg = nullptr;
    if (item != nullptr) {
      to->AddArg(item);
      to->ArgSlots(to->ArgNo() - 1)->tokens.AppendList(slot->tokens);
    }
    delete slot;
  }
  VogParserImpl* p = VogCurrentParser;
  if (p != nullptr && p->err_node == refused) {
    VogExprOper::MarkWatched(earlier);
    p->err_node = earlier;
  }
  return true;
}

// A node a collector holds is its own only while no slot holds it: the
// error rule may have placed the pending syntax-error node in the tree since
// it was offered, and the tree owns it then.
void LetGo(VogExpr*& held) {
  if (held != nullptr && held->parent == nullptr) delete held;
  held = nullptr;
}

}  // namespace

void VogClauseCollector::Collect(VogExpr* refused, bool ignored) {
  VogTokenList gathered;
  VogGatherTokensWalker(refused, &gathered);
  if (ignored) {
    for (VogTokenCell* c = gathered.first; c != nullptr; c = c->next)
      if (c->token != nullptr) c->token->ignored = 1;
  }
  if (collected.first == nullptr) collected_end_ = nullptr;
  collected_end_ = collected.AppendListAfter(collected_end_, gathered);
}

void VogClauseCollector::HandOver(VogTokenList& to) {
  to.AppendList(collected);
  collected_end_ = nullptr;
}

void VogClauseCollector::Release() {
  LetGo(node);
  count = 0;
  collected.Clear();
  collected_end_ = nullptr;
  LetGo(pending);
  error_refused = false;
}

VogExpr* VogClauseCollector::Begin(VogExpr* n) {
  if (node != n) LetGo(node);
  node = n;
  VogExprOper::MarkWatched(n);
  count = 0;
  return n;
}

int VogClauseCollector::SetClause(int slot, VogExpr* clause) {
  if (node == nullptr) {
    delete clause;
    return -1;
  }
  VogExpr* old = (slot >= 0 && slot < node->ArgNo()) ? node->Args(slot) : nullptr;
  if (old != nullptr && old->oper != NULL_NODE) {
    if (clause != nullptr) {
      ReportRepeated(node, slot, clause);
      if (JoinError(old, clause)) {
        // What else the node holds (none of its own words) goes on as any
        // refused clause's.
        Collect(clause);
        delete clause;
        return -1;
      }
      // A syntax error's words are printed from their tokens wherever they go.
      Collect(clause, clause->oper != STMT__SYNTAX_ERROR);
      if (VogCurrentParser != nullptr && VogCurrentParser->err_node == clause) VogCurrentParser->err_node = nullptr;
      delete clause;
    }
    return -1;
  }
  if (clause != nullptr) HandOver(clause->tail);
  node->SetArg(slot, clause, count);
  ++count;
  return slot;
}

void VogClauseCollector::AddToList(int slot, VogOper list_code, VogExpr* clause) {
  if (node == nullptr) {
    delete clause;
    return;
  }
  node->SetArgToList(slot, list_code, clause);
  if (clause != nullptr) {
    // Appended last, mostly: the list is not searched for it, so that a
    // long list of clauses is built in linear time.
    VogExpr* list = node->Args(slot);
    VogArgSlot* last = list != nullptr && list->arg_no > 0 ? list->ArgSlots(list->arg_no - 1) : nullptr;
    if (last != nullptr && last->arg == clause)
      last->src_order = static_cast<int16_t>(count);
    else
      clause->SetSrcOrder(count);
  }
  ++count;
}

VogExpr* VogClauseCollector::End() {
  VogExpr* n = node;
  if (n != nullptr) HandOver(n->tail);
  count = 0;
  node = nullptr;
  return n;
}

int VogClauseCollector::Place(VogExpr* option) {
  int slot = VogCicsOptionSlot(node->oper, option->oper);
  if (slot < 0) return -1;
  SetClause(slot, option);
  return slot;
}

void VogClauseCollector::RefuseOption(VogExpr* option) {
  // The message names the option and the command as the source writes them.
  const VString word = RefusedWord(option, node);
  if (word.Len() > 0) {
    VString msg = VStringPrintf("Option %s can not be used in CICS statement %s. Option ignored.", word.CStr(),
                                CicsWords(node->oper).CStr());
    Report(MSG_ERR, VogSrcPosnBegWalker(option), msg);
  }
  // A syntax error between options is offered like an option. It stays the
  // parser's pending error node, which takes the tokens that the recovery
  // skips after it; the command takes them all when it ends.
  if (VogCurrentParser != nullptr && VogCurrentParser->err_node == option) {
    error_refused = true;
    return;
  }
  // Its text stays in the tree with the next clause or the command.
  Collect(option);
  delete option;
}

VogExpr* VogClauseCollector::EndCics() {
  VogParserImpl* p = VogCurrentParser;
  if (error_refused && p != nullptr && p->err_node != nullptr && p->err_node->parent == nullptr) {
    Collect(p->err_node);
    delete p->err_node;
    p->err_node = nullptr;
  }
  error_refused = false;
  return End();
}

void VogClauseCollector::BeginCics(VogExpr* command) {
  if (node != command) LetGo(node);
  node = command;
  VogExprOper::MarkWatched(command);
  count = 0;
  error_refused = false;
  VogExpr* opt = pending;
  pending = nullptr;
  // An error node the tree took meanwhile is no option of this command.
  if (opt == nullptr || opt->parent != nullptr) return;
  if (command == nullptr) {
    delete opt;
    return;
  }
  if (Place(opt) < 0) RefuseOption(opt);
}

int VogClauseCollector::AddCicsOption(VogExpr* option) {
  if (option == nullptr) return -1;
  if (node == nullptr) {
    // Recovery may offer the same pending error node twice.
    if (pending != option) LetGo(pending);
    pending = option;
    VogExprOper::MarkWatched(option);
    return -1;
  }
  int slot = Place(option);
  if (slot < 0) RefuseOption(option);
  return slot;
}

// ---- ACCEPT and DISPLAY items ----

namespace {

struct ItemCtx {
  VogParserImpl* parser;
  VogExpr* program;
  bool console_is_crt;
  // The items of a list are visited one after another: the slot after the
  // last one is tried before the list is searched, so that a list of many
  // items is not searched for each.
  VogExpr* last_parent = nullptr;
  int last_ix = -1;

  int SlotOf(VogExpr* item, VogExpr** parent) {
    VogExpr* p = item->parent;
    int ix = -1;
    if (p != nullptr && p == last_parent && last_ix + 1 < p->arg_no) {
      VogArgSlot* s = p->ArgSlots(last_ix + 1);
      if (s != nullptr && s->arg == item) ix = last_ix + 1;
    }
    if (ix < 0) ix = item->FindMe(&p);
    *parent = p;
    last_parent = p;
    last_ix = ix;
    return ix;
  }
};

bool ConsoleIsCrt(VogExpr* prog) {
  VogExpr* env = prog->Args(PROG_ENVIR_DIV);
  if (Absent(env) || env->ArgNo() <= DE_SEC_CONFIG) return false;
  VogExpr* config = env->Args(DE_SEC_CONFIG);
  if (Absent(config) || config->ArgNo() <= CS_SPEC_NAMES) return false;
  VogExpr* sn = config->Args(CS_SPEC_NAMES);
  if (Absent(sn) || sn->ArgNo() <= SN_CONSOLE) return false;
  return !Absent(sn->Args(SN_CONSOLE));
}

bool InScreenSection(VogExpr* use) {
  if (use == nullptr || use->oper != NAMED_OBJ_USE) return false;
  VogExpr* def = static_cast<VogNamedObjUse*>(use)->def.target;
  if (Absent(def)) return false;
  VogExpr* sec = VogEnclosingSection(def);
  return sec != nullptr && sec->oper == SECTION_SCREEN;
}

bool AnyPresent(VogExpr* item, int from, int to) {
  for (int i = from; i <= to && i < item->ArgNo(); ++i)
    if (!Absent(item->Args(i))) return true;
  return false;
}

void MoveSlot(VogExpr* from, int i, VogExpr* to, int j) {
  VogArgSlot* s = from->DelArgSlot(i, 0, 0);
  if (s != nullptr) to->SetArg(j, s);
}

// The node in slot ix of parent gives way to n; with ix < 0 (no parent) it
// is looked for (ReplThis), which reports that.
void Replace(VogExpr* node, VogExpr* parent, int ix, VogExpr* n) {
  if (ix < 0) {
    node->ReplThis(n);
    return;
  }
  parent->DelArg(ix, 0, 0);
  parent->SetArg(ix, n, -1, 0);
}

// The item in slot ix of parent becomes a console item where nothing about
// it needs the screen.
void Convert(ItemCtx* c, VogExpr* item, bool display, VogExpr* parent, int ix) {
  const int data_slot = 1, from_slot = 5, copy_slot = 30;
  VogExpr* io = item->Args(from_slot);
  if (display) {
    if (io != nullptr && io->oper == DSPL_UPON) {
      VogExpr* dev = io->Args(0);
      if (dev != nullptr && (dev->oper == IOF_CRT || dev->oper == IOF_CRT_UNDER)) return;
    }
  } else if (io != nullptr && io->oper == ACCP_FROM) {
    VogExpr* dev = io->Args(0);
    if (dev != nullptr && dev->oper == IOF_CRT) return;
  }
  if (c->console_is_crt) return;
  if (AnyPresent(item, 0, 0) || AnyPresent(item, 2, 4) || AnyPresent(item, 6, 6) || AnyPresent(item, 8, 29))
    return;
  if (!display && AnyPresent(item, 31, item->ArgNo() - 1)) return;
  if (InScreenSection(item->Args(data_slot))) return;

  VogExpr* ansi = new VogExprOper(display ? DISPLAY_ANSI_ITEM : ACCEPT_ANSI_ITEM);
  MoveSlot(item, data_slot, ansi, 0);
  if (VogArgSlot* s = ansi->ArgSlots(0)) s->src_order = 0;
  MoveSlot(item, from_slot, ansi, 1);
  MoveSlot(item, copy_slot, ansi, 2);
  if (display) {
    // NO ADVANCING stays with the console item.
    MoveSlot(item, 31, ansi, 3);
    // The word WITH has no slot of its own there: it goes in front of NO
    // ADVANCING, so the item keeps every word of the source.
    VogTokenList with_words;
    if (VogArgSlot* s = item->ArgSlots(7)) with_words.AppendList(s->tokens);
    VogExpr* with = item->DelArg(7, 0, 0);
    if (with != nullptr) VogGatherTokensWalker(with, &with_words);
    if (VogArgSlot* s = ansi->ArgSlots(3)) s->tokens.PrependList(with_words);
    delete with;
  }
  VogTxtPosn at = VogSrcPosnBegWalker(item);
  for (int i = 0; i < item->ArgNo(); ++i) {
    if (!Absent(item->Args(i))) {
      VString msg = VStringPrintf(display ? "ProcessDisplayItem: clause #%d was lost" : "ProcessAcceptItem: clause #%d was lost", i);
      c->parser->ParserError(MSG_WARN, &at, &msg);
    }
  }
  Replace(item, parent, ix, ansi);
  delete item;
  VogExpr* target = ansi->Args(1);
  if (Absent(target)) return;
  if (target->oper == (display ? DSPL_UPON : ACCP_FROM)) {
    VogExpr* dev = target->Args(0);
    if (dev != nullptr && dev->oper == IOF_CONSOLE) return;
  }
  VogExpr* func = new VogExprOper(display ? DISPLAY_FUNC_ITEM : ACCEPT_FUNC_ITEM);
  for (int i = 0; i < 3; ++i) MoveSlot(ansi, i, func, i);
  if (display && ansi->ArgNo() > 3) {
    // Kept in the tree rather than dropped: its text moves to the item's tail.
    // The tokens in front of the slot come first, then the clause's own.
    if (VogArgSlot* s = ansi->ArgSlots(3)) func->tail.AppendList(s->tokens);
    VogExpr* noadv = ansi->Args(3);
    if (!Absent(noadv)) {
      VogTokenList toks;
      VogGatherTokensWalker(noadv, &toks);
      func->tail.AppendList(toks);
    }
  }
  Replace(ansi, parent, ix, func);
  delete ansi;
}

// Out of line, so that the walk step, which runs for every node of the
// procedures, stays small.
[[gnu::noinline]] void ConvertItem(ItemCtx* c, VogExpr* item) {
  VogExpr* parent = nullptr;
  int ix = c->SlotOf(item, &parent);
  Convert(c, item, item->oper == DISPLAY_SCREEN_ITEM, parent, ix);
}

unsigned char ItemStep(VogExpr* node, void* ctx) {
  switch (node->oper) {
    case DIVISION_ENVIRONMENT:
    case DIVISION_DATA:
    case SYMBOL_TABLE_ELT_LIST:
    case COBOL_PROGRAM_LIST:  // contained programs, done when they ended
      return VOG_WALK_SKIP;
    default:
      break;
  }
  if (node->oper == DISPLAY_SCREEN_ITEM || node->oper == ACCEPT_SCREEN_ITEM) {
    ConvertItem(static_cast<ItemCtx*>(ctx), node);
    return VOG_WALK_SKIP;
  }
  return VOG_WALK_CHILDREN;
}

}  // namespace

void VogProcessScreenItems(VogParserImpl* parser, VogExpr* program) {
  if (program == nullptr) return;
  ItemCtx c{parser, program, ConsoleIsCrt(program)};
  VogWalkTree(program, &c, {.pre = ItemStep});
}

// ---- the collectors as the grammar actions name them ----

namespace {

VogClauseCollector& CollectorOf(VogCollector c) {
  switch (c) {
    case VogCollector::kConfig: return ConfigClauses;
    case VogCollector::kSpecialNames: return SpecialNamesClauses;
    case VogCollector::kSub: return SubClauses;
    case VogCollector::kSelect: return SelectClauses;
    case VogCollector::kFd: return FdClauses;
    case VogCollector::kEntry: return EntryClauses;
    case VogCollector::kRd: return RdClauses;
    case VogCollector::kScreen: return ScreenClauses;
    case VogCollector::kCics:
    case VogCollector::kCount: break;
  }
  return CicsOptions;
}

}  // namespace

VogExpr* VogParserImpl::CollectBegin(VogCollector c, VogExpr* node) {
  if (c == VogCollector::kCics) {
    CicsOptions.BeginCics(node);
    return node;
  }
  return CollectorOf(c).Begin(node);
}

void VogParserImpl::CollectSet(VogCollector c, int slot, VogExpr* clause) { CollectorOf(c).SetClause(slot, clause); }

void VogParserImpl::CollectAdd(VogCollector c, int slot, int list_oper, VogExpr* clause) {
  CollectorOf(c).AddToList(slot, static_cast<VogOper>(list_oper), clause);
}

VogExpr* VogParserImpl::CollectEnd(VogCollector c) {
  return c == VogCollector::kCics ? CicsOptions.EndCics() : CollectorOf(c).End();
}

void VogParserImpl::CollectOption(VogExpr* option) { CicsOptions.AddCicsOption(option); }
