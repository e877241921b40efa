#include "vog/parser/parser.h"

#include <algorithm>
#include <iostream>
#include <iterator>

#include "lbase/deep_stack.h"
#include "vog/grammar/cobol_grammar.h"
#include "vog/layout/layout.h"
#include "vog/parser/clauses.h"
#include "vog/parser/markers.h"
#include "vog/parser/predefined.h"
#include "vog/parser/slot_posn.h"
#include "vog/grammar/actions/act_host.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/list.h"
#include "vog/tree/named.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"

VogParserImpl* VogCurrentParser = nullptr;
int CurPassingMode = 0;

namespace {

VogLexer::MessageFn LexMessage() {
  return [](int kind, const VogTxtPosn* posn, const VString* text) {
    if (VogCurrentParser != nullptr) {
      VogCurrentParser->ParserError(kind, posn, text);
    } else {
      VogPrintPosnMessage(kind, posn, text);
    }
  };
}

VogLexer::ExecTextFn LexExecText() {
  return [](VogTextWord* word) -> VogExpr* {
    if (VogCurrentParser == nullptr) {
      delete word;
      return nullptr;
    }
    return VogCurrentParser->CollectExecToken(word);
  };
}

VogLexer::NoteTextFn LexNoteText() {
  // The lexer deletes the word after the call.
  return [](VogTextWord* word) {
    if (VogCurrentParser != nullptr) VogCurrentParser->CollectNoteText(word);
  };
}

// The lexer looks names up as the token reader does (constants in
// compiler directives).
VogLexer::NameLookupFn LexNameLookup() {
  return [](const VString& name) -> VogSymTabElt* {
    return VogCurrentParser ? VogCurrentParser->FindNameInProg(name) : nullptr;
  };
}

VogLexer::FileNodeFn LexFileNode() {
  return []() -> VogExpr* { return VogCurrentParser ? VogCurrentParser->file_node : nullptr; };
}

}  // namespace

VogParserImpl::VogParserImpl()
    : lexer(LexMessage(), LexExecText(), LexNoteText(), LexNameLookup(), LexFileNode()) {
  last_posn = VogNullPosn;
  ResetState();
}

VogParserImpl::VogParserImpl(const VogParser& settings)
    : VogParser(settings), lexer(LexMessage(), LexExecText(), LexNoteText(), LexNameLookup(), LexFileNode()) {
  last_posn = VogNullPosn;
  ResetState();
}

VogParserImpl& VogParserImpl::operator=(const VogParser& settings) {
  VogParser::operator=(settings);
  ResetState();
  return *this;
}

VogParserImpl::~VogParserImpl() {
  delete exec_coll;
  exec_coll = nullptr;
  delete note_line_;
  note_line_ = nullptr;
  note_tokens_.Clear();
  delete held_word;
  held_word = nullptr;
  DeleteLeadingStmts();
  if (VogCurrentParser == this) VogCurrentParser = nullptr;
}

namespace {
// The main file of the parse that runs (one runs at a time).
VString parsed_path;
}  // namespace

void VogParserImpl::ResetState() {
  messages = nullptr;
  ForgetMessageEnd();
  file_node = nullptr;
  last_posn = VogNullPosn;
  cur_symtab = nullptr;
  name_lookup = 1;
  in_use_debugging = 0;
  in_proc_body = 0;
  in_declaratives = 0;
  skip_rdc_posn = 0;
  err_node = nullptr;
  syntax_error_posn = VogNullPosn;
  dropped_.Clear();
  unplaced_.Clear();
  severe_count_ = 0;
  free_format_named_ = VogNullPosn;
  error_read_ = false;
  currency_char = '$';
  last_kind = 0;
  skip_to_period = 0;
  delete held_word;
  held_word = nullptr;
  DeleteLeadingStmts();
  alphabet_clause_ = 0;
  watch_ = 0;
  eof_posn = nullptr;
  prog_count = 0;
  level_count = 0;
  dd_list = nullptr;
  held_stmts = nullptr;
  delete exec_coll;
  exec_coll = nullptr;
  delete note_line_;
  note_line_ = nullptr;
  note_tokens_.Clear();
  proc_holder = nullptr;
  proc_slot = 0;
  cur_section = nullptr;
  cur_para = nullptr;
  CurPassingMode = 0;
  ReleaseAllCells();
}

void VogParserImpl::CopySettingsToLexer() {
  VogCopyParserSettings(*this, lexer.settings);
  lexer.settings.line_format = VogDialLineFormat(line_format, dials);
  lexer.settings.trace = parser_trace ? 1 : 0;
}

void VogParserImpl::BuildInitialTree() {
  file_node = new VogExprOper(COBOL_FILE);
  prog_stack[0] = file_node;
  prog_count = 1;
  VogExpr* externals = new VogExprOper(DECL_DD_LIST);
  file_node->SetArg(FILE_EXTERNAL_DEFS, externals);
  cur_symtab = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  file_node->SetArg(FILE_SYMBOL_TABLE, cur_symtab);
  VString err;
  if (VogDeclarePredefined(externals, VogPredefinedItems, VogPredefinedItemCount, dials, false, file_node, err) !=
      0) {
    ParserError(MSG_SEVERE, &VogNullPosn, &err);
  }
  for (int i = 0; i < set_constants_count && i < VOG_SET_CONSTANTS_CAP - 1; ++i)
    lexer.DefineConstant(set_constants[i], file_node);
}

void VogParserImpl::StructTrace(const char* text) {
  if (structure_trace) std::cout << text;
}

int VogParserImpl::Parse(const VString& path, VogExpr** tree, VogTokenList* msgs) {
  if (tree != nullptr) *tree = nullptr;
  if (VogCurrentParser != nullptr) {
    VString text("Cannot have more than one working instance of VogParserImpl object");
    VogMessageCallback cb = VogExpr::error_callback ? VogExpr::error_callback : message_callback;
    if (cb != nullptr) cb(MSG_TERMINAL, &VogNullPosn, &text);
    return VOG_PARSE_BUSY;
  }
  VogCurrentParser = this;
  VogActionHost* prev_host = VogSetActHost(this);
  ResetState();
  source_num_sign_trail_sep = num_sign_trail_sep;
  source_cics_eib = cics_eib;
  messages = msgs;
  msg_list_ = msgs;
  // Whatever deletes the pending error node, the procedure division,
  // section or paragraph that units are filed into, or a node a clause
  // collector holds (a refused clause or entry, a phrase given up, a subtree
  // that recovery discards) clears the pointer to it.
  VogExpr** watched[VogExprOper::kWatchedCells];
  std::copy(std::begin(VogExprOper::watched_cells), std::end(VogExprOper::watched_cells), watched);
  static_assert(4 + 2 * kVogClauseCollectorCount <= VogExprOper::kWatchedCells);
  VogExpr** mine[VogExprOper::kWatchedCells] = {&err_node, &proc_holder, &cur_section, &cur_para};
  int n_mine = 4;
  for (VogClauseCollector* c : VogAllClauseCollectors) {
    mine[n_mine++] = &c->node;
    mine[n_mine++] = &c->pending;
  }
  std::copy(std::begin(mine), std::end(mine), VogExprOper::watched_cells);
  const int watched_in_use = VogExprOper::watched_in_use;
  VogExprOper::watched_in_use = n_mine;
  VogExpr* result_tree = nullptr;
  int rc = RunParse(path, &result_tree);
  if (tree != nullptr) {
    *tree = result_tree;
  } else {
    delete result_tree;
  }
  // The parse state refers into the tree, which now belongs to the caller.
  file_node = nullptr;
  cur_symtab = nullptr;
  messages = nullptr;
  ForgetMessageEnd();
  // Released on every way out, so that the next file is not refused.
  std::copy(std::begin(watched), std::end(watched), VogExprOper::watched_cells);
  VogExprOper::watched_in_use = watched_in_use;
  VogSetActHost(prev_host);
  VogCurrentParser = nullptr;
  return rc;
}

int VogParserImpl::RunParse(const VString& path, VogExpr** tree) {
  parsed_path = path;
  CopySettingsToLexer();
  lexer.Reset();
  int rc = lexer.SetInput(path);
  if (rc != 0) return rc;

  if (token_only) {
    for (;;) {
      VogTextWord* w = lexer.GetToken();
      bool end = w == nullptr || w->token == nullptr || w->token->kind == SEP_EOF;
      delete w;
      if (end) break;
    }
    lexer.EndInput();
    token_count = static_cast<int>(lexer.token_count);
    line_count = static_cast<int>(lexer.line_count);
    code_line_count = static_cast<int>(lexer.code_line_count);
    return 0;
  }

  BuildInitialTree();
  bool deep = false;  // the tree is deeper than the caller's stack is trusted with

  VogParseDriver& drv = VogCobolDriver();
  driver = &drv;
  int failed = drv.Parse(VogParserGrammar(), *this);
  driver = nullptr;
  lexer.EndInput();
  ReleaseCell(drv.TakeAcceptedPosn());

  // Nodes that the grammar left half-built (a collection never ended, a
  // record never closed) refer to symbol-table elements of this file: they
  // go now, while those elements still exist.
  ReleaseLeftovers();

  if (failed) {
    DeleteLeadingStmts();
    FinishSource(1);
    delete file_node;
    file_node = nullptr;
    ReleaseCell(eof_posn);
    eof_posn = nullptr;
    rc = VOG_PARSE_FAILED;
  } else {
    FinishSource(0);
    PlaceLeadingStmts();
    VogExpr* t = file_node;
    VogExpr* end = new VogExprOper(END_COBOL_FILE);
    if (eof_posn != nullptr) {
      if (cells_.Contains(eof_posn)) end->tail.AppendList(*eof_posn);
      ReleaseCell(eof_posn);
      eof_posn = nullptr;
    }
    t->SetArg(FILE_EOF, end);
    // A tree of no more levels than the caller's stack is trusted with
    // breaks neither nesting bound (every parenthesis is a level of it,
    // every nested statement two): only a deeper one is looked at closer.
    deep = SetFromSrc(t) != nullptr;
    if (!deep) {
      rc = CompleteTree(t, tree);
    } else if (!NestingWithinBounds(t)) {
      // Every walk after the parse may recurse once per level: a program
      // that nests deeper than the engine takes is given up here, before
      // any of them.
      delete t;
      rc = VOG_PARSE_FAILED;
    } else {
      // The walks from here on recurse once per level: on a stack of
      // their own.
      auto complete = [&] { rc = CompleteTree(t, tree); };
      if (VogRunOnDeepStack(complete) != 0) {
        ParserError(MSG_SEVERE, nullptr, "No stack could be set up for the walks of a tree this deep");
        delete t;
        rc = VOG_PARSE_FAILED;
      }
    }
  }
  ReleaseAllCells();
  if (print_tree) {
    auto dump = [&] {
      std::cout << "***Program Tree after parsing***\n";
      if (*tree != nullptr) {
        (*tree)->Dump(std::cout);
      } else {
        std::cout << "(NULL)";
      }
      std::cout << "\n\n";
    };
    // The dump recurses once per level too.
    if (!deep) {
      dump();
    } else if (VogRunOnDeepStack(dump) != 0) {
      std::cout << "***Program Tree after parsing: not dumped, no stack for a tree this deep***\n\n";
    }
  }
  token_count = static_cast<int>(lexer.token_count);
  line_count = static_cast<int>(lexer.line_count);
  code_line_count = static_cast<int>(lexer.code_line_count);
  return rc;
}

// The steps after a parse that a tree of acceptable depth goes through: slot
// positions, data layout, null slots, the result from the messages.
int VogParserImpl::CompleteTree(VogExpr* t, VogExpr** tree) {
  if (progress_callback) {
    VString a("Preparing SourcePrint");
    progress_callback(&VogNullPosn, &a);
  }
  SetSlotPosn(t);
  if (progress_callback) {
    VString b("*");
    progress_callback(&VogNullPosn, &b);
  }
  ForgetMessageEnd();  // the layout appends to the list itself
  if (leng_offs) {
    if (progress_callback) {
      VString a("Computing Lengths & Offsets");
      progress_callback(&VogNullPosn, &a);
    }
    VogLayoutOptions lo;
    lo.StorageMode = lo_stor_mode;
    lo.SignTrailingSeparate = source_num_sign_trail_sep;
    lo.PointerSize = lo_pointer_size;
    lo.ProcPointerSize = lo_proc_pointer_size;
    lo.IndexSize = lo_index_size;
    lo.UnfoldFlexArrays = lo_unfold_flex_arrays;
    VogCalcLengthsAndOffsets(t, messages, 1, 1, 1, &lo);
    if (progress_callback) {
      VString b("*");
      progress_callback(&VogNullPosn, &b);
    }
  }
  if (fill_null_slots) VogFillNullSlots(&t);
  *tree = t;
  int rc = VOG_PARSE_OK;
  ForgetMessageEnd();  // cells may go below
  if (messages != nullptr) {
    VogTokenCell** link = &messages->first;
    while (*link != nullptr) {
      VogTokenCell* c = *link;
      int kind = c->token ? c->token->kind : 0;
      if (kind == MSG_WARN && rc == VOG_PARSE_OK) rc = VOG_PARSE_WARNINGS;
      if (kind == MSG_ERR) rc = VOG_PARSE_ERRORS;
      if (!warnings && (kind == MSG_WARN || kind == MSG_INFO)) {
        *link = c->next;
        delete c->token;
        delete c;
        continue;
      }
      link = &c->next;
    }
  }
  if (severe_count_ > 0) {
    // A severe or terminal message means the tree cannot be right (a
    // COPY cycle cut short, an internal fault): the parse has failed.
    delete t;
    *tree = nullptr;
    rc = VOG_PARSE_FAILED;
  } else {
    // The settings as the parse began: directives may change them as it reads.
    VogLexerSettings began;
    VogCopyParserSettings(*this, began);
    began.line_format = lexer.settings.line_format;
    VogNoteParseResult(t, rc, parsed_path, began);
    VogNoteMadeWords(t, lexer.made_words);
    if (!lexer.comments_read) VogNoteNoComments(t);
  }
  return rc;
}

void VogParserImpl::ReleaseLeftovers() {
  // The error node goes with whatever holds it; alone, it goes first.
  if (err_node != nullptr && err_node->parent == nullptr) delete err_node;
  err_node = nullptr;
  // Text no error rule came to take (the parse ended first).
  unplaced_.Clear();
  for (VogClauseCollector* c : VogAllClauseCollectors) c->Release();
  if (level_count > 0 && level_stack[0].node != nullptr && level_stack[0].node->parent == nullptr)
    delete level_stack[0].node;
  for (int i = 0; i < level_count; ++i) level_stack[i].node = nullptr;
  level_count = 0;
  if (dd_list != nullptr && dd_list->parent == nullptr) delete dd_list;
  dd_list = nullptr;
  delete held_stmts;
  held_stmts = nullptr;
  for (VogExpr* prog : refused_progs_)
    if (prog->parent == nullptr) delete prog;
  refused_progs_.clear();
}

VogTokenList* VogParserImpl::NewCell() { return cells_.New(); }

void VogParserImpl::ReleaseCell(VogTokenList* cell) { cells_.Release(cell); }

void VogParserImpl::ReleaseAllCells() { cells_.ReleaseAll(); }

VogExpr* VogParserImpl::FileSymTab() { return file_node ? file_node->Args(FILE_SYMBOL_TABLE) : nullptr; }

void VogParserImpl::SetSwitch(VogSwitch s, int value) {
  switch (s) {
    case VogSwitch::kKeywordsOn: lexer.keywords_on = value; break;
    case VogSwitch::kContextKeywordsOn: lexer.context_keywords_on = value; break;
    case VogSwitch::kFuncNamesOn: lexer.func_names_on = value; break;
    case VogSwitch::kDebuggingMode: lexer.debugging_mode = value; break;
    case VogSwitch::kNameLookup: name_lookup = value; break;
    case VogSwitch::kNumSignTrailSep: source_num_sign_trail_sep = value; break;
    case VogSwitch::kInProcBody: in_proc_body = value; break;
    case VogSwitch::kInDeclaratives: in_declaratives = value; break;
    case VogSwitch::kInUseDebugging: in_use_debugging = value; break;
    case VogSwitch::kPassingMode: CurPassingMode = value; break;
    case VogSwitch::kCount: break;
  }
}

int VogParserImpl::GetSwitch(VogSwitch s) {
  switch (s) {
    case VogSwitch::kKeywordsOn: return lexer.keywords_on;
    case VogSwitch::kContextKeywordsOn: return lexer.context_keywords_on;
    case VogSwitch::kFuncNamesOn: return lexer.func_names_on;
    case VogSwitch::kDebuggingMode: return lexer.debugging_mode;
    case VogSwitch::kNameLookup: return name_lookup;
    case VogSwitch::kNumSignTrailSep: return source_num_sign_trail_sep;
    case VogSwitch::kInProcBody: return in_proc_body;
    case VogSwitch::kInDeclaratives: return in_declaratives;
    case VogSwitch::kInUseDebugging: return in_use_debugging;
    case VogSwitch::kPassingMode: return CurPassingMode;
    case VogSwitch::kCount: break;
  }
  return 0;
}

// The walk of SetFromSrcWalker over a whole tree, done directly: every
// parse runs it, and each slot is read once for its state and its child. It
// keeps its own stack of open nodes, one per level, whose size is the depth
// it accepts; a node without slots takes no frame.
static VogExpr* SetFromSrcBelow(VogExpr* root) {
  struct Open {
    VogExpr* node;
    int i;  // the next slot, kept while a child's slots are visited
  };
  Open open[VOG_SHALLOW_TREE_DEPTH];  // open[k]: a node of level k + 1
  Open* const last_but_one = open + VOG_SHALLOW_TREE_DEPTH - 2;
  if (root->from_src == 0) root->from_src = 1;
  if (root->arg_no <= 0) return nullptr;
  Open* top = open;
  top->node = root;
  VogExpr* node = root;
  int i = 0;
  for (;;) {
    // Here node has a slot i.
    VogExpr* down;
    do {
      VogArgSlot* s = node->ArgSlots(i++);
      if (s == nullptr) continue;
      if (s->state == 0) s->state = 1;
      down = s->arg;
      if (down == nullptr) continue;
      if (down->from_src == 0) down->from_src = 1;
      if (down->arg_no > 0) goto open_down;
    } while (i < node->arg_no);
  back_up:
    // Back up to the nearest open node with a slot left.
    do {
      if (top == open) return nullptr;
      --top;
      node = top->node;
      i = top->i;
    } while (i >= node->arg_no);
    continue;
  open_down:
    if (top == last_but_one) {
      // down is on the deepest level the stack holds: a child of it is one
      // level too deep.
      for (int j = 0; j < down->arg_no; ++j) {
        VogArgSlot* s = down->ArgSlots(j);
        if (s == nullptr) continue;
        if (s->state == 0) s->state = 1;
        if (s->arg != nullptr) return s->arg;
      }
      // Nothing below it: node goes on as after a child without slots.
      if (i < node->arg_no) continue;
      goto back_up;
    }
    top->i = i;
    ++top;
    top->node = down;
    node = down;
    i = 0;
  }
}

VogExpr* SetFromSrc(VogExpr* tree) {
  if (tree == nullptr) return nullptr;
  // The traced walk and the reports of null slots come from the walk.
  if (VogExpr::walk_trace || VogExpr::null_slots) {
    VogExpr* deep = nullptr;
    if (VogTreeDepth(tree, VOG_SHALLOW_TREE_DEPTH, &deep) > VOG_SHALLOW_TREE_DEPTH) return deep;
    VogWalkTree(tree, nullptr, {.pre = SetFromSrcWalker, .name = "SetFromSrcWalker"});
    return nullptr;
  }
  return SetFromSrcBelow(tree);
}

namespace {

// The nesting of the nodes above the one being visited, as a reader counts
// it, and the first node beyond a bound. Every statement stands in a
// statement list, the outermost in its sentence's: the statements of a list
// lie inside one statement fewer than there are lists above them.
struct Nesting {
  int levels = 0;
  int statement_lists = 0;
  int parens = 0;
  VogExpr* beyond = nullptr;
  const char* what = nullptr;  // the message, of one %d: the bound
  int bound = 0;
};

// A node that stands for a parenthesis the program wrote.
bool IsParenthesis(int oper) {
  switch (oper) {
    case OP_PARENS:  // expressions, conditions, function arguments
    case SQL_OP_PARENS:
    case SUBSCRIPT_LIST:
    case REFERENCE_MOD:
      return true;
    default:
      return false;
  }
}

unsigned char NestingEnter(VogExpr* node, void* ctx) {
  Nesting& n = *static_cast<Nesting*>(ctx);
  SetFromSrcWalker(node, nullptr);
  ++n.levels;
  if (node->oper == STMT_LIST) ++n.statement_lists;
  if (IsParenthesis(node->oper)) ++n.parens;
  if (n.statement_lists - 1 > VOG_MAX_NESTED_STATEMENTS) {
    n.what = "Statements are nested more than %d deep";
    n.bound = VOG_MAX_NESTED_STATEMENTS;
  } else if (n.parens > VOG_MAX_NESTED_PARENS) {
    n.what = "Parentheses are nested more than %d deep";
    n.bound = VOG_MAX_NESTED_PARENS;
  } else if (n.levels > VOG_MAX_TREE_DEPTH) {
    n.what = "Expressions or programs are nested too deep: more than %d levels of syntax tree";
    n.bound = VOG_MAX_TREE_DEPTH;
  } else {
    return VOG_WALK_CHILDREN;
  }
  n.beyond = node;
  return VOG_WALK_STOP;
}

unsigned char NestingLeave(VogExpr* node, void* ctx, unsigned char r) {
  Nesting& n = *static_cast<Nesting*>(ctx);
  --n.levels;
  if (node->oper == STMT_LIST) --n.statement_lists;
  if (IsParenthesis(node->oper)) --n.parens;
  return r;
}

}  // namespace

bool VogParserImpl::NestingWithinBounds(VogExpr* t) {
  Nesting n;
  VogWalkTree(t, &n, {.pre = NestingEnter, .post = NestingLeave, .name = "NestingWithinBounds"});
  if (n.beyond == nullptr) return true;
  VogTxtPosn at = VogSrcPosnBegWalker(n.beyond);
  VString text = VStringPrintf(n.what, n.bound);
  ParserError(MSG_SEVERE, at.IsNull() ? nullptr : &at, &text);
  return false;
}

unsigned char SetFromSrcWalker(VogExpr* node, void*) {
  if (node->from_src == 0) node->from_src = 1;
  int n = node->ArgNo();
  for (int i = 0; i < n; ++i) {
    VogArgSlot* s = node->ArgSlots(i);
    if (s != nullptr && s->state == 0) s->state = 1;
  }
  return VOG_WALK_CHILDREN;
}
