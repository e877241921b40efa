// Programs, procedures and data entries: the context that the grammar's
// bottom-up nodes are filed into (the program stack, the procedure lists and
// the level stack of the record being described).
#include <iostream>

#include "vog/parser/clauses.h"
#include "vog/parser/parser.h"
#include "vog/parser/predefined.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/list.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

namespace {

// An unfilled slot may hold null or a placeholder node, and both count as missing.
bool Absent(VogExpr* n) { return n == nullptr || n->oper == NULL_NODE; }

int ContainedSlot(VogExpr* holder) { return holder->oper == COBOL_FILE ? FILE_CONTAINED_PROGS : PROG_CONTAINED_PROGS; }
int SymtabSlot(VogExpr* holder) { return holder->oper == COBOL_FILE ? FILE_SYMBOL_TABLE : PROG_SYMBOL_TABLE; }

// Null as soon as one step of the path is missing. The string belongs to the tree, so it must not
// be used after its node is deleted.
const VString* ProgramIdName(VogExpr* prog) {
  VogExpr* ident = prog->Args(PROG_IDENT_DIV);
  if (Absent(ident)) return nullptr;
  VogExpr* para = ident->Args(DI_PROGRAM_ID);
  if (Absent(para)) return nullptr;
  VogExpr* name = para->Args(PPID_NAME);
  if (Absent(name) || !name->HasImage()) return nullptr;
  return name->Image();
}

// The name may sit on the use node itself, on its first child, or on that child's first child; the
// first image met on this way down is taken.
const VString* EndProgramName(VogExpr* end) {
  VogExpr* use = end->Args(END_COBOL_PROGRAM__NAME);
  if (Absent(use)) return nullptr;
  VogExpr* list = use->HasImage() ? use : use->Args(0);
  if (Absent(list)) return nullptr;
  VogExpr* first = list->HasImage() ? list : list->Args(0);
  if (Absent(first) || !first->HasImage()) return nullptr;
  return first->Image();
}

// Two missing names do not match, so an END PROGRAM header without a name cannot close a program
// without one.
bool SameName(const VString* a, const VString* b) {
  return a != nullptr && b != nullptr && a->Len() == b->Len() && a->Compare(*b) == 0;
}

// Walk context of the name resolution of one program.
struct ResolveCtx {
  VogParserImpl* parser;
};

// Children of a use are skipped because SymTabQualResolve is given the whole use; walking on would
// resolve parts of it separately.
unsigned char ResolveStep(VogExpr* node, void* ctx) {
  if (node->oper == NAMED_OBJ_USE) {
    static_cast<ResolveCtx*>(ctx)->parser->SymTabQualResolve(node);
    return VOG_WALK_SKIP;
  }
  return VOG_WALK_CHILDREN;
}

bool TableHasName(VogExpr* table, const char* name) {
  return table != nullptr && table->SymTabFind(VString(name), nullptr) != nullptr;
}

// A program that has been through a CICS translator declares the block
// itself (01 DFHEIBLK in its LINKAGE SECTION): a second one would make
// every use of its fields ambiguous.
bool DeclaresOwnEib(VogExpr* prog) {
  // Finding the name is not enough, since FindNameInProg also enters names that were merely looked
  // up. The category shows that it is a data item.
  VogExpr* table = prog->Args(PROG_SYMBOL_TABLE);
  VogSymTabElt* e = table != nullptr ? table->SymTabFind(VString("DFHEIBLK"), nullptr) : nullptr;
  return e != nullptr && e->cat == CAT_DATA;
}

// The CICS execute interface block in the program's LINKAGE SECTION.
void AddCicsEib(VogParserImpl* p, VogExpr* prog) {
  VogExpr* data = prog->Args(PROG_DATA_DIV);
  // DS_LINKAGE is a slot of a DIVISION_DATA node, so another kind of node must not be indexed with
  // it. A program without a data division gets no block.
  if (Absent(data) || data->oper != DIVISION_DATA) return;
  VogExpr* link = data->Args(DS_LINKAGE);
  if (Absent(link)) {
    link = new VogExprOper(SECTION_LINKAGE);
    data->SetArg(DS_LINKAGE, link);
  }
  VogExpr* list = link->Args(0);
  if (Absent(list)) {
    list = new VogExprOper(DECL_DD_LIST);
    link->SetArg(0, list);
  }
  VString err;
  // A failure is reported as severe, but finishing the program goes on.
  if (VogDeclarePredefined(list, VogCicsEibItems, VogCicsEibItemCount, p->dials, true, prog, err) != 0)
    p->ParserError(MSG_SEVERE, nullptr, &err);
}

}  // namespace

// Opens a program on top of the stack with its own empty symbol table, and puts the currency sign
// back to '$' so that a previous program's choice does not carry over.
VogExpr* VogParserImpl::StartProgram() {
  StructTrace("\n*=== VogParserImpl::StartProgram() ===");
  currency_char = '$';
  VogExpr* prog = new VogExprOper(COBOL_PROGRAM);
  // When the stack is full the caller still gets a node, but it is not pushed, gets no symbol
  // table and leaves cur_symtab unchanged. It is remembered in refused_progs_ because no stack
  // slot refers to it.
  if (prog_count >= VOG_MAX_NESTED_PROGRAMS) {
    ParserError(MSG_TERMINAL, &last_posn, "Too many levels of Nested Programs");
    refused_progs_.push_back(prog);
    return prog;
  }
  prog_stack[prog_count++] = prog;
  cur_symtab = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  prog->SetArg(PROG_SYMBOL_TABLE, cur_symtab);
  return prog;
}

// Takes over `node`: it is either attached to the program it ends or deleted.
void VogParserImpl::EndProgram(VogExpr* node) {
  StructTrace("\n*=== VogParserImpl::EndProgram() ===");
  if (node == nullptr || node->oper != END_COBOL_PROGRAM) {
    ParserError(MSG_TERMINAL, &last_posn, "VogParserImpl::EndProgram: expecting END PROGRAM header");
    delete node;
    return;
  }
  // Slot 0 is the outermost holder, not a program to end, so a count of 1 means that no program is
  // open.
  if (prog_count < 2) {
    ParserError(MSG_ERR, &last_posn, "There are no more programs to END. Ignored.");
    delete node;
    return;
  }
  VogExpr* prog = prog_stack[prog_count - 1];
  const VString* end_name = EndProgramName(node);
  if (SameName(end_name, ProgramIdName(prog))) {
    // Must come before FinishProgram, which fills an empty end slot with a placeholder and takes
    // the program off the stack.
    prog->SetArg(PROG_END_PROGRAM, node);
    FinishProgram(1);
    return;
  }
  // end_name points into `node`, so the message is built before the node is deleted.
  VString msg = VStringPrintf("END PROGRAM %s does not end the current Program. Ignored.",
                              end_name ? end_name->CStr() : "");
  ParserError(MSG_ERR, &last_posn, &msg);
  delete node;
}

// Ends the n innermost programs and files them all under the holder just below them. With
// prog_count 4 and n 1, program 3 goes into program 2; with n 3, programs 1 to 3 all go into slot
// 0 as siblings.
void VogParserImpl::FinishProgram(int n) {
  if (structure_trace) std::cout << "\n*=== VogParserImpl::FinishProgram(): " << n << " ===\n";
  if (prog_count - n - 1 < 0) {
    ParserError(MSG_ERR, &last_posn, "Do not have that many programs to end. Ignored.");
    return;
  }
  VogExpr* parent = prog_stack[prog_count - n - 1];
  for (int i = prog_count - n; i < prog_count; ++i) {
    VogExpr* prog = prog_stack[i];
    if (resolve_use_def) {
      if (progress_callback) {
        VString t("Resolving Names");
        progress_callback(&VogNullPosn, &t);
      }
      // A field name in the table is enough to turn the block on, even if it is only used and not
      // declared. The answer replaces the "dial" setting, so the test is not repeated while that
      // answer stands.
      if (source_cics_eib == VOG_YN_DIAL) {
        VogExpr* table = prog->Args(PROG_SYMBOL_TABLE);
        source_cics_eib = (TableHasName(table, "EIBAID") || TableHasName(table, "EIBTRMID") ||
                    TableHasName(table, "EIBRESP"))
                       ? VOG_YN_YES
                       : VOG_YN_NO;
      }
      // The block must be declared before the walk below, so that uses of its fields can find
      // their definitions.
      if (source_cics_eib != VOG_YN_NO && !DeclaresOwnEib(prog)) AddCicsEib(this, prog);
      ResolveCtx ctx{this};
      // Cleared before and after the walk, so that nothing gathered for one program reaches the
      // next.
      resolve_defs.clear();
      VogWalkTree(prog, &ctx, {.pre = ResolveStep});
      resolve_defs.clear();
      if (progress_callback) {
        VString t("*");
        progress_callback(&VogNullPosn, &t);
      }
    }
    VogProcessScreenItems(this, prog);
    // Programs nested in this one may already have filled the slot, so the placeholder goes in
    // only when it is still null.
    if (prog->Args(PROG_CONTAINED_PROGS) == nullptr) prog->SetArg(PROG_CONTAINED_PROGS, new VogNullNode());
    if (prog->Args(PROG_END_PROGRAM) == nullptr) prog->SetArg(PROG_END_PROGRAM, new VogNullNode());
    int slot = ContainedSlot(parent);
    parent->SetArgToList(slot, COBOL_PROGRAM_LIST, prog);
    // prog_count still covers this slot until the loop is over; FindNameInProg skips null holders.
    prog_stack[i] = nullptr;
  }
  // Names that follow belong to the enclosing holder again.
  cur_symtab = parent->Args(SymtabSlot(parent));
  prog_count -= n;
}

// On failure the open programs are deleted, as they are not yet filed in a parent; slot 0 stays.
// Otherwise they are all finished: a count of 2 is a single program without an END header and
// passes silently, while 3 reports an error and then ends both.
void VogParserImpl::FinishSource(int failed) {
  if (structure_trace) std::cout << "\n*=== VogParserImpl::FinishSource() === " << failed;
  if (failed) {
    for (int i = 1; i < prog_count; ++i) {
      delete prog_stack[i];
      prog_stack[i] = nullptr;
    }
    prog_count = prog_count > 0 ? 1 : 0;
    return;
  }
  if (prog_count > 2)
    ParserError(MSG_ERR, &last_posn, "There is more than one un-ENDed Program. Ending them all.");
  if (prog_count > 1) FinishProgram(prog_count - 1);
}

// Looks from the innermost program outwards and, if nothing usable turns up, enters the name in
// the innermost table. Null comes back when the stack is empty or the innermost holder has no
// table.
VogSymTabElt* VogParserImpl::FindNameInProg(const VString& name) {
  if (VogExpr::symtab_trace) std::cout << "*FindNameInProg: " << name << std::endl;
  if (prog_count <= 0) return nullptr;
  VogExpr* innermost_table = nullptr;
  int32_t insert_at = 0;
  for (int i = prog_count - 1; i >= 0; --i) {
    VogExpr* holder = prog_stack[i];
    if (holder == nullptr) continue;
    VogExpr* table = holder->Args(SymtabSlot(holder));
    if (table == nullptr) continue;
    int32_t pos = 0;
    VogSymTabElt* e = table->SymTabFind(name, &pos);
    // The position is valid for the table it was searched in, so only the innermost one is kept
    // for the insertion below.
    if (i == prog_count - 1) {
      innermost_table = table;
      insert_at = pos;
    }
    if (e == nullptr) continue;
    // An entry in the innermost program or in slot 0 is returned whatever its category; the
    // programs between them are subject to the test below.
    if (i == prog_count - 1 || i == 0) return e;
    // Outer programs lend only names that are global by nature.
    if (e->cat == CAT_SYMBOLIC_CHAR || e->cat == CAT_SYMBOLIC_CONSTANT || e->cat == CAT_USER_FIG_CONST || e->cat == CAT_CONSTANT || e->cat == CAT_PROGRAM) return e;
  }
  if (innermost_table == nullptr) return nullptr;
  VogSymTabElt* e = new VogSymTabElt(name, 0, VogLinkList());
  innermost_table->SymTabAddElt(e, insert_at);
  return e;
}

// A wrong level is reported but still returned, so 50 gives an error and the result 50. A null
// node gives 0 without a message.
int VogParserImpl::CheckLevelNumber(VogExpr* level) {
  if (level == nullptr) return 0;
  int64_t v = level->IntValue();
  if (!((v >= 1 && v <= 49) || v == 66 || v == 77 || v == 78 || v == 88)) {
    const VString* img = level->Image();
    VString msg = VStringPrintf("Level number should be between 01 and 49, or 66, 77, 78, 88, not %s",
                                img ? img->CStr() : "");
    VogTxtPosn at = VogSrcPosnBegWalker(level);
    ParserError(MSG_ERR, &at, &msg);
  }
  return static_cast<int>(v);
}

// Files a finished node under the current section and paragraph, creating those that are missing.
// It takes over `node`, deleting it when there is no holder or its kind is not expected.
void VogParserImpl::ProcessNewProc(VogExpr* node) {
  if (node == nullptr || proc_holder == nullptr) {
    delete node;
    return;
  }
  // Gives paragraphs and sentences that come before any section header a section to live in.
  auto implicit_section = [&]() {
    if (Absent(cur_section)) {
      cur_section = new VogExprOper(SECTION_PROC);
      VogExprOper::MarkWatched(cur_section);
      proc_holder->SetArgToList(proc_slot, SECTION_PROC_LIST, cur_section);
    }
  };
  switch (node->oper) {
    case SECTION_PROC:
      cur_section = node;
      VogExprOper::MarkWatched(node);
      proc_holder->SetArgToList(proc_slot, SECTION_PROC_LIST, node);
      // Without this, a sentence right after the section header would be added to the last
      // paragraph of the previous section.
      cur_para = nullptr;
      return;
    case PARA_PROC:
      implicit_section();
      cur_para = node;
      VogExprOper::MarkWatched(node);
      cur_section->SetArgToList(SECTION_PARAS, PARA_PROC_LIST, node);
      return;
    // Copy, replace and include markers are filed like sentences, which keeps them in source order
    // among the real ones.
    case SENTENCE:
    case SENTENCE_EMPTY:
    case STMT__SYNTAX_ERROR:
    case STMT_UNINLINED_COPY:
    case STMT_INLINED_COPY_BEG:
    case STMT_INLINED_COPY_END:
    case STMT_REPLACE:
    case STMT_REPLACE_OFF:
    case STMT_INLINED_INCLUDE_BEG:
    case STMT_INLINED_INCLUDE_END:
      implicit_section();
      // A first sentence with no headers before it thus creates a section, then a paragraph, and
      // then goes into that paragraph.
      if (Absent(cur_para)) {
        cur_para = new VogExprOper(PARA_PROC);
        VogExprOper::MarkWatched(cur_para);
        cur_section->SetArgToList(SECTION_PARAS, PARA_PROC_LIST, cur_para);
      }
      cur_para->SetArgToList(PARA_SENTENCES, SENTENCE_LIST, node);
      return;
    default:
      ParserError(MSG_TERMINAL, &last_posn, "VogParserImpl::ProcessNewProc: bad proc type");
      delete node;
      return;
  }
}

// Forgets the current places without deleting the nodes, which their parents hold. The next
// paragraph or sentence then starts a new implicit section.
void VogParserImpl::ResetCurProc() {
  cur_section = nullptr;
  cur_para = nullptr;
}
