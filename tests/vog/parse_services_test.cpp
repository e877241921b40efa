// Parser services on hand-built nodes: clause collectors and CICS options,
// name resolution, level numbers and data entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vog/parser/clauses.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/list.h"
#include "vog/tree/named.h"

namespace {

// The end column is the start column plus three whatever the text's length, so the range is only a
// rough extent. Tests that check a position look at the start line, such as 7 for the ORGANIZATION
// token.
VogToken* Tok(int kind, const char* text, int line, int col) {
  VogTxtPosnRange r{VogTxtPosn(line, 1, col), VogTxtPosn(line, 1, col + 3)};
  return new VogToken(kind, VString(text), r);
}

// A parser that acts as the current one, with a message list, so that the
// services can be called outside a parse.
class Services : public ::testing::Test {
 protected:
  // Order matters here. The options are applied first, then the parser is made current and given
  // its message list. The file node has to be on the program stack at slot 0, with its symbol
  // table, before StartProgram puts the outer program above it.
  void SetUp() override {
    p_.lang = VOG_DIAL_ANSI85;
    ASSERT_EQ(p_.ApplyOptions(nullptr), 0);
    VogCurrentParser = &p_;
    p_.messages = &msgs_;
    file_ = new VogExprOper(COBOL_FILE);
    file_->SetArg(FILE_SYMBOL_TABLE, new VogExprOper(SYMBOL_TABLE_ELT_LIST));
    p_.file_node = file_;
    p_.prog_stack[0] = file_;
    p_.prog_count = 1;
    prog_ = p_.StartProgram();
  }
  // The parser's pointers into the fixture are cleared before the nodes go, because p_ itself is
  // destroyed later, with the fixture. The program is not owned by the file node here, so each is
  // deleted on its own.
  void TearDown() override {
    p_.messages = nullptr;
    p_.file_node = nullptr;
    p_.prog_count = 0;
    p_.cur_symtab = nullptr;
    VogCurrentParser = nullptr;
    delete prog_;
    delete file_;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> v;
    for (VogTokenCell* c = msgs_.first; c; c = c->next) v.push_back(c->token->text.CStr());
    return v;
  }
  // Also used for names that nothing has defined yet: the entry it returns is what SymTabDefine
  // fills in and what a name use links to.
  VogSymTabElt* Elt(const char* name) { return p_.FindNameInProg(VString(name)); }
  // 01 record with a data item, both defined, as a DECL_DD holder tree.
  VogExpr* Record(const char* rec, const char* item) {
    // No level numbers are set, so the nesting is given by the tree alone. Argument 0 of a DECL_DD
    // is its entry and argument 1 the list below it; the item has a null node there because
    // nothing is under it.
    VogExpr* rentry = new VogExprOper(DECL_DD_ENTRY);
    rentry->SetArg(DD_DATA_NAME, p_.SymTabDefine(Elt(rec), CAT_DATA, 0));
    VogExpr* ientry = new VogExprOper(DECL_DD_ENTRY);
    ientry->SetArg(DD_DATA_NAME, p_.SymTabDefine(Elt(item), CAT_DATA, 0));
    VogExpr* sub = VogListExpr(DECL_DD_LIST, new VogExprOper(DECL_DD, ientry, new VogNullNode()));
    return new VogExprOper(DECL_DD, rentry, sub);
  }
  // Names are given innermost first, so {"A", "R2"} stands for A OF R2. The use is left unresolved
  // until SymTabQualResolve is called on it. The tests pass category 10 where a data item is meant
  // and 19 where a paragraph or section is.
  VogExpr* Use(std::vector<const char*> names, int cat) {
    VogExpr* list = nullptr;
    for (const char* n : names) list = VogListExpr(OF_IN_LIST, list, new VogNameUse(VogLink{Elt(n), -1}));
    VogNamedObjUse* u = new VogNamedObjUse(list);
    u->cat = static_cast<VogSymCat>(cat);
    return u;
  }
  // Gives null both for a use that is still unresolved and for one whose target is not a
  // definition node. The cast is unchecked, so pass only nodes made by Use.
  VogNamedObjDef* DefOf(VogExpr* use) {
    VogExpr* d = static_cast<VogNamedObjUse*>(use)->def.target;
    return d && d->oper == NAMED_OBJ_DEF ? static_cast<VogNamedObjDef*>(d) : nullptr;
  }

  VogParserImpl p_;
  // Declared after p_, so it is destroyed before the parser. That is why TearDown has to clear
  // p_.messages first.
  VogTokenList msgs_;
  VogExpr* file_ = nullptr;
  VogExpr* prog_ = nullptr;
};

TEST_F(Services, RepeatedClauseKeepsTheFirstAndTheSecondsText) {
  VogExpr* entry = SelectClauses.Begin(new VogExprOper(DECL_FC_ENTRY));
  VogExpr* first = new VogExprOper(FCX_ORGANIZATION, new VogExprOper(FCX_ORG_SEQUENTIAL));
  VogExpr* second = new VogExprOper(FCX_ORGANIZATION, new VogExprOper(FCX_ORG_SEQUENTIAL));
  // The token hangs in the tail of the second clause only. Its line, 7, is how the test tells that
  // the message is placed at the refused clause and not at the one that was kept.
  VogToken* t = Tok(RW_ORGANIZATION, "ORGANIZATION", 7, 12);
  second->tail.Append(&t);
  EXPECT_EQ(SelectClauses.SetClause(FC_ORGANIZATION, first), FC_ORGANIZATION);
  EXPECT_EQ(SelectClauses.SetClause(FC_ORGANIZATION, second), -1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Clause Organization is set more than once. Ignoring second instance.");
  EXPECT_EQ(msgs_.first->token->range.beg.line, 7);
  EXPECT_EQ(entry->Args(FC_ORGANIZATION), first);
  // The refused clause's text goes with the next clause set.
  VogExpr* status = new VogExprOper(FCX_ORGANIZATION, new VogNullNode());
  // The slot argument decides where a clause goes, so the operation of this node does not matter.
  // It only has to be accepted, in order to receive the text left over from the refused clause.
  SelectClauses.SetClause(FC_FILE_STATUS, status);
  ASSERT_FALSE(status->tail.IsEmpty());
  EXPECT_EQ(status->tail.first->token->kind, RW_ORGANIZATION);
  // End returns the node given to Begin and lets go of it. The collector is a global shared by the
  // tests, so a node left open here would still be there for the next user.
  EXPECT_EQ(SelectClauses.End(), entry);
  EXPECT_EQ(SelectClauses.node, nullptr);
  delete entry;
}

TEST_F(Services, CicsOptionsArePlacedByTheTable) {
  VogExpr* read = new VogExprOper(CS_STMT_READ);
  CicsOptions.BeginCics(read);
  // The result is the argument slot that the table gives the option in this command: slot 5 of
  // READ for INTO.
  EXPECT_EQ(CicsOptions.AddCicsOption(new VogExprOper(CS_CL_INTO, new VogNullNode())), 5);
  // SET shares INTO's slot: a repeated clause.
  EXPECT_EQ(CicsOptions.AddCicsOption(new VogExprOper(CS_CL_SET, new VogNullNode())), 5);
  // Unlike SelectClauses.SetClause, which returns -1 for a repeat, AddCicsOption still returns the
  // shared slot. A repeated option therefore shows only in the message, which names both options
  // of the slot.
  EXPECT_EQ(Messages().back(), "Clause Into/Set is set more than once. Ignoring second instance.");
  EXPECT_EQ(CicsOptions.EndCics(), read);
  delete read;

  VogExpr* abend = new VogExprOper(CS_STMT_ABEND);
  CicsOptions.BeginCics(abend);
  VogExpr* queue = new VogExprOper(CS_CL_QUEUE, new VogNullNode());
  VogToken* t = Tok(CTK_QUEUE, "QUEUE", 9, 20);
  queue->tail.Append(&t);
  // ABEND has no slot for QUEUE, so the result is -1 and the option is dropped. Its token must
  // outlive it: EndCics is expected to leave it in the tail of the command.
  EXPECT_EQ(CicsOptions.AddCicsOption(queue), -1);
  EXPECT_EQ(Messages().back(), "Option QUEUE can not be used in CICS statement ABEND. Option ignored.");
  // The refused option's text is kept for the command.
  EXPECT_EQ(CicsOptions.EndCics(), abend);
  ASSERT_FALSE(abend->tail.IsEmpty());
  EXPECT_EQ(abend->tail.first->token->kind, CTK_QUEUE);
  delete abend;

  // An option that comes before its command waits for it.
  EXPECT_EQ(CicsOptions.AddCicsOption(new VogExprOper(CS_CL_RESP, new VogNullNode())), -1);
  VogExpr* aid = new VogExprOper(CS_STMT_HANDLE_AID);
  CicsOptions.BeginCics(aid);
  // The -1 above had another meaning than a refusal: no command was open. BeginCics places the
  // waiting RESP at once, in slot 3 of HANDLE AID, before EndCics is called.
  EXPECT_NE(aid->Args(3), nullptr);
  CicsOptions.EndCics();
  delete aid;
}

TEST_F(Services, QualifiedNamesResolve) {
  VogExpr* r1 = Record("R1", "A");
  VogExpr* r2 = Record("R2", "A");
  VogExpr* list = VogListExpr(DECL_DD_LIST, r1, r2);
  prog_->SetArg(PROG_DATA_DIV, list);

  // A OF R2: silently the second record's A.
  VogExpr* q = Use({"A", "R2"}, 10);
  // The use is hung in the program before it is resolved, since its place in the tree can decide
  // which definition is chosen.
  prog_->SetArg(PROG_PROC_DIV, q);
  p_.SymTabQualResolve(q);
  EXPECT_TRUE(Messages().empty());
  ASSERT_NE(DefOf(q), nullptr);
  // Compares node addresses, not names: both records define an A, so only the identity of the
  // definition shows that the qualifier was respected.
  EXPECT_TRUE(r2->Args(1)->Args(0)->Args(0)->Args(DD_DATA_NAME) == DefOf(q));

  // A alone: ambiguous; both definitions are listed, and the nearest one
  // before the use is taken.
  VogExpr* a = Use({"A"}, 10);
  prog_->SetArg(PROG_PROC_DIV, a);
  p_.SymTabQualResolve(a);
  std::vector<std::string> m = Messages();
  // One heading, one line for each of the two definitions, and one for the choice. Both records
  // stand in the data division, ahead of the use, so the later one, #2, is the nearest.
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0], "Object 'A' used here is defined more than once.");
  EXPECT_EQ(m[1], "-- Definition #1: A OF R1");
  EXPECT_EQ(m[2], "-- Definition #2: A OF R2");
  EXPECT_EQ(m[3], "-- Using definition #2: A OF R2");
}

TEST_F(Services, UndefinedNamesAndWrongCategories) {
  for (int multi = 0; multi <= 1; ++multi) {
    msgs_.Clear();
    p_.multi_undefd_errs = multi;
    // Each pass has its own name. With the setting off an undefined name is reported once, so a
    // name already reported in the first pass would blur the count of the second.
    VogSymTabElt* e = Elt(multi ? "NOWHERE2" : "NOWHERE");
    for (int i = 0; i < 3; ++i) {
      VogExpr* u = Use({multi ? "NOWHERE2" : "NOWHERE"}, 10);
      prog_->SetArg(PROG_PROC_DIV, u);
      p_.SymTabQualResolve(u);
    }
    // Three uses of the same name give three messages when multi_undefd_errs is on, and one when
    // it is off. The single message says in its text that it will not be repeated.
    EXPECT_EQ(Messages().size(), multi ? 3u : 1u);
    EXPECT_EQ(Messages()[0], multi ? "Object named 'NOWHERE2' is not defined"
                                   : "Object named 'NOWHERE' is not defined (1 error per name)");
    (void)e;
  }
  // GO TO a data item.
  msgs_.Clear();
  p_.same_para_data_name = 0;
  prog_->SetArg(PROG_DATA_DIV, Record("REC", "FLD"));
  VogExpr* go = Use({"FLD"}, 19);
  prog_->SetArg(PROG_PROC_DIV, go);
  p_.SymTabQualResolve(go);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Paragraph or Section name is expected here, but you use data-name 'FLD' instead");
}

// The same paragraph name in two sections: a use inside one section means
// that section's paragraph, without a message; a program-name defined in a
// nested program is found from any program of the file.
TEST_F(Services, ParagraphOfTheUsersSectionAndGlobalProgramNames) {
  p_.same_para_data_name = 0;
  // Builds a section with one paragraph, named P2 in both calls, so the two definitions share one
  // symbol-table entry. When a use is passed it becomes the paragraph's content, which puts it
  // inside that section.
  auto section = [&](const char* sname, VogExpr* use) {
    VogExpr* para = new VogExprOper(PARA_PROC);
    para->SetArg(PARA_NAME, p_.SymTabDefine(Elt("P2"), CAT_PARA, 0));
    if (use != nullptr) para->SetArg(PARA_SENTENCES, use);
    VogExpr* sec = new VogExprOper(SECTION_PROC);
    sec->SetArg(SECTION_NAME, p_.SymTabDefine(Elt(sname), CAT_SECTION, 0));
    sec->SetArg(SECTION_PARAS, VogListExpr(PARA_PROC_LIST, nullptr, para));
    return sec;
  };
  VogExpr* use1 = Use({"P2"}, 19);
  VogExpr* use2 = Use({"P2"}, 19);
  VogExpr* s1 = section("S1", nullptr);
  VogExpr* s2 = section("S2", use2);
  s1->Args(SECTION_PARAS)->Args(0)->SetArg(PARA_SENTENCES, use1);
  VogExpr* proc = new VogExprOper(DIVISION_PROCEDURE);
  proc->SetArg(0, VogListExpr(SECTION_PROC_LIST, s1, s2));
  // The whole division must hang together before either use is resolved, because the choice
  // between the two P2 paragraphs depends on the section around the use. Taken without that
  // context, P2 would simply have two definitions.
  prog_->SetArg(PROG_PROC_DIV, proc);
  p_.SymTabQualResolve(use1);
  p_.SymTabQualResolve(use2);
  EXPECT_TRUE(Messages().empty());
  ASSERT_NE(DefOf(use1), nullptr);
  ASSERT_NE(DefOf(use2), nullptr);
  EXPECT_EQ(DefOf(use1), s1->Args(SECTION_PARAS)->Args(0)->Args(PARA_NAME));
  EXPECT_EQ(DefOf(use2), s2->Args(SECTION_PARAS)->Args(0)->Args(PARA_NAME));

  // A nested program's name goes to the file's table.
  VogExpr* inner = p_.StartProgram();
  // The definition node belongs to the caller, and only its effect on the symbol table is wanted,
  // so it is deleted at once. The entry stays behind and is looked up in the file's table next.
  delete p_.SymTabDefine(Elt("INNER-PROG"), CAT_PROGRAM, 0);
  EXPECT_NE(file_->Args(FILE_SYMBOL_TABLE)->SymTabFind(VString("INNER-PROG"), nullptr), nullptr);
  p_.prog_count = 2;  // back in the outer program
  // Restored by hand together with the count: slot 0 of the stack is the file and slot 1 the outer
  // program. The lookup that follows must reach the file's entry instead of making a new one in
  // the outer program.
  p_.cur_symtab = prog_->Args(PROG_SYMBOL_TABLE);
  VogSymTabElt* e = Elt("INNER-PROG");
  EXPECT_EQ(e->cat, CAT_PROGRAM);
  EXPECT_EQ(e->parent, file_->Args(FILE_SYMBOL_TABLE));
  delete inner;
}

// VALUE OF LABEL-ID IS ... in an FD: the implementor's label field is no
// data item, so it draws no undefined-name message; a data item named there
// still resolves, and an undefined value operand is still reported.
TEST_F(Services, ValueOfLabelFieldNames) {
  prog_->SetArg(PROG_DATA_DIV, Record("REC", "FLD"));
  VogExpr* label = Use({"OCLABELID"}, 10);
  VogExpr* value = Use({"NOVALUE"}, 10);
  // Argument 0 is the label field and argument 1 its value. Both names are undefined and have the
  // same category, so only the position in the item makes the first silent and the second
  // reported.
  VogExpr* item1 = new VogExprOper(FDX_VALUE_OF_ITEM, label, value);
  VogExpr* known = Use({"FLD"}, 10);
  VogExpr* item2 = new VogExprOper(FDX_VALUE_OF_ITEM, known, new VogStrConst(VString("'X'")));
  prog_->SetArg(PROG_PROC_DIV, VogListExpr(FDX_VALUE_OF_ITEM_LIST, item1, item2));
  p_.SymTabQualResolve(label);
  p_.SymTabQualResolve(value);
  p_.SymTabQualResolve(known);
  std::vector<std::string> m = Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0], "Object named 'NOVALUE' is not defined (1 error per name)");
  EXPECT_NE(DefOf(known), nullptr);
  EXPECT_EQ(DefOf(label), nullptr);
}

TEST_F(Services, DuplicateDefinitionWarningsByDialect) {
  VogSymTabElt* e = Elt("TWICE");
  delete p_.SymTabDefine(e, CAT_DATA, 0);
  delete p_.SymTabDefine(e, CAT_DATA, 0);
  EXPECT_TRUE(Messages().empty());  // ANSI 85
  // The set is emptied first so that ANSI 85 is no longer in it. The third definition then draws
  // one message, although the first two nodes are already deleted: the entry keeps count, not the
  // nodes.
  p_.dials = 0;
  VogAddDial(p_.dials, VOG_DIAL_ANSI74);
  delete p_.SymTabDefine(e, CAT_DATA, 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Duplicate definition of data-name 'TWICE'");
}

TEST_F(Services, LevelNumbers) {
  struct {
    int level;
    bool ok;
  } cases[] = {{1, true}, {49, true}, {50, false}, {66, true}, {77, true}, {78, true}, {88, true}, {0, false}, {99, false}};
  for (auto& c : cases) {
    msgs_.Clear();
    VogIntNumConst n(VStringPrintf("%02d", c.level), c.level);
    // The level comes back unchanged even when it is refused, so a caller learns of a bad level
    // only from the message.
    EXPECT_EQ(p_.CheckLevelNumber(&n), c.level);
    EXPECT_EQ(Messages().empty(), c.ok) << c.level;
  }
  // The list is cleared for every case, so this sees only the messages of the last one. Level 99
  // has to stay at the end of the table.
  EXPECT_EQ(Messages().back(), "Level number should be between 01 and 49, or 66, 77, 78, 88, not 99");
}

TEST_F(Services, DataEntriesNestByLevel) {
  // The level is stored in the entry and also passed to AddDataEntry, and the two must agree.
  auto entry = [&](int level, const char* name) {
    VogExpr* e = new VogExprOper(DECL_DD_ENTRY);
    e->SetArg(DD_LEVEL, new VogIntNumConst(VStringPrintf("%02d", level), level));
    e->SetArg(DD_DATA_NAME, p_.SymTabDefine(Elt(name), CAT_DATA, 0));
    return e;
  };
  p_.AddDataEntry(1, entry(1, "G1"), DECL_DD);
  p_.AddDataEntry(5, entry(5, "F5A"), DECL_DD);
  p_.AddDataEntry(10, entry(10, "F10"), DECL_DD);
  p_.AddDataEntry(5, entry(5, "F5B"), DECL_DD);
  EXPECT_EQ(p_.AddDataEntry(1, entry(1, "G2"), DECL_DD), 1);
  // Level 0 with no entry closes all open levels and leaves the finished list in dd_list. Before
  // that, F5B at level 5 closed F10 and F5A and became the second child of G1, and G2 at level 1
  // closed G1.
  p_.AddDataEntry(0, nullptr, DECL_DD);
  VogExpr* list = p_.dd_list;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->ArgNo(), 2);
  VogExpr* g1 = list->Args(0);
  ASSERT_EQ(g1->Args(1)->ArgNo(), 2);  // F5A and F5B under G1
  EXPECT_EQ(g1->Args(1)->Args(0)->Args(1)->ArgNo(), 1);  // F10 under F5A
  EXPECT_TRUE(Messages().empty());
  delete list;
  // The test deletes the list itself, so the pointer must be cleared before more entries are
  // added, or they would be joined to freed nodes.
  p_.dd_list = nullptr;

  // A record headed by level 05.
  p_.AddDataEntry(5, entry(5, "HEAD"), DECL_DD);
  EXPECT_EQ(Messages().back(), "Non-01(77,78) Data Description Entry heads Record Description");
  p_.AddDataEntry(0, nullptr, DECL_DD);
  delete p_.dd_list;
  p_.dd_list = nullptr;
}

TEST_F(Services, ExecTextIsCutIntoLines) {
  // EXEC SQL on one line, then two more lines, a comment on the last.
  const char* texts[] = {" ", "SQL", " ", "SELECT", "\n", "A", " ", "B", "\n", "INTO", "X"};
  int line = 1;
  for (const char* t : texts) {
    VogTextWord* w = new VogTextWord(Tok(t[0] == ' ' ? SEP_SPACE : TK_CHAR_STRING, t, line, 12));
    if (std::string(t) == "INTO") {
      VogToken* c = Tok(CM_COMMENT, "* note", line, 1);
      w->before.Append(&c);
    }
    if (t[0] == '\n') ++line;
    p_.CollectExecToken(w);
  }
  VogExpr* stmt = p_.GenExecStmt(STMT_EXEC);
  ASSERT_EQ(stmt->oper, STMT_EXEC);
  ASSERT_NE(stmt->Args(0), nullptr);
  EXPECT_STREQ(stmt->Args(0)->Image()->CStr(), "SQL");
  VogExpr* lines = stmt->Args(1);
  ASSERT_EQ(lines->oper, EX_EXEC_LINE_LIST);
  ASSERT_EQ(lines->ArgNo(), 3);
  EXPECT_EQ(lines->Args(0)->ArgNo(), 2);  // " " SELECT
  EXPECT_EQ(lines->Args(1)->ArgNo(), 3);  // A " " B
  EXPECT_EQ(lines->Args(2)->ArgNo(), 2);  // INTO X
  // The comment of a later line stands in front of that line.
  VogArgSlot* last = lines->ArgSlots(2);
  ASSERT_FALSE(last->tokens.IsEmpty());
  EXPECT_EQ(last->tokens.first->token->kind, CM_COMMENT);
  // Generating the statement also ends the collection; the next EXEC starts with a new collector.
  EXPECT_EQ(p_.exec_coll, nullptr);
  delete stmt;
}

TEST_F(Services, NoteLinesAreCollected) {
  const char* texts[] = {"NOTE", " ", "THIS", "\n", "AND", " ", "THAT"};
  // The caller keeps its words, as the lexer does.
  for (const char* t : texts) {
    // Every word has the same line number, so it is the newline token, not the position, that
    // splits the note in two.
    VogTextWord w(Tok(t[0] == ' ' ? SEP_SPACE : TK_CHAR_STRING, t, 3, 12));
    p_.CollectNoteText(&w);
  }
  // A null word ends the note. Without it the last line, which has no newline after it, would not
  // be completed.
  p_.CollectNoteText(nullptr);
  VogTokenList& notes = p_.NoteTokens();
  ASSERT_EQ(notes.Count(), 2);
  EXPECT_EQ(notes.first->token->kind, CM_PERSISTENT);
  EXPECT_STREQ(notes.first->token->text.CStr(), "* NOTE THIS");
  EXPECT_STREQ(notes.first->next->token->text.CStr(), "* AND THAT");
  notes.Clear();
}

TEST_F(Services, ConsoleDisplayAndAcceptItems) {
  prog_->SetArg(PROG_DATA_DIV, Record("REC", "X"));
  // The operand goes into argument 1 and is resolved before the item is in the program. That works
  // because X has a single definition, so its place in the tree cannot matter.
  auto item = [&](VogOper code) {
    VogExpr* it = new VogExprOper(code);
    it->SetArg(1, Use({"X"}, 10));
    p_.SymTabQualResolve(it->Args(1));
    return it;
  };
  auto upon = [](VogOper dev) { return new VogExprOper(DSPL_UPON, new VogExprOper(dev)); };
  struct {
    const char* what;
    VogExpr* it;
    VogOper result;
  } cases[] = {
      {"DISPLAY X", item(DISPLAY_SCREEN_ITEM), DISPLAY_ANSI_ITEM},
      {"UPON CONSOLE", item(DISPLAY_SCREEN_ITEM), DISPLAY_ANSI_ITEM},
      {"UPON SYSOUT", item(DISPLAY_SCREEN_ITEM), DISPLAY_FUNC_ITEM},
      {"UPON CRT", item(DISPLAY_SCREEN_ITEM), DISPLAY_SCREEN_ITEM},
      {"WITH BLINK", item(DISPLAY_SCREEN_ITEM), DISPLAY_SCREEN_ITEM},
      {"ACCEPT X WITH", item(ACCEPT_SCREEN_ITEM), ACCEPT_ANSI_ITEM},
  };
  cases[1].it->SetArg(5, upon(IOF_CONSOLE));
  cases[2].it->SetArg(5, upon(IOF_SYSOUT));
  cases[3].it->SetArg(5, upon(IOF_CRT));
  cases[4].it->SetArg(9, new VogExprOper(EX_PROG_COMMON));
  // Slot 7 of the ACCEPT item has no counterpart in the console form. The number in the expected
  // message, clause #7, is this slot.
  cases[5].it->SetArg(7, new VogExprOper(EX_PROG_COMMON));
  VogExpr* holder = nullptr;
  for (auto& c : cases) holder = VogListExpr(EX_LIST, holder, c.it);
  prog_->SetArg(PROG_PROC_DIV, holder);
  VogProcessScreenItems(&p_, prog_);
  // Items are read back through the list, not through the pointers in the table, since the pass
  // may have put another node in their place.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(holder->Args(i)->oper, cases[i].result) << cases[i].what;
  // The console items keep the name; only the ACCEPT lost a clause.
  EXPECT_EQ(holder->Args(0)->Args(0)->oper, NAMED_OBJ_USE);
  EXPECT_EQ(holder->Args(2)->Args(1)->oper, DSPL_UPON);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "ProcessAcceptItem: clause #7 was lost");

  // UPON SYSOUT WITH NO ADVANCING: the item is wrapped without a message,
  // and the NO ADVANCING text stays in the tree.
  msgs_.Clear();
  VogExpr* it = item(DISPLAY_SCREEN_ITEM);
  it->SetArg(5, upon(IOF_SYSOUT));
  VogExpr* noadv = new VogExprOper(EX_PROG_COMMON);
  VogToken* t = Tok(RW_ADVANCING, "ADVANCING", 12, 30);
  noadv->tail.Append(&t);
  it->SetArg(31, noadv);
  VogToken* w = Tok(RW_WITH, "WITH", 12, 20);
  // WITH is kept in the slot, in front of the node, while ADVANCING is in the node's tail. When
  // the clause is dropped, both must reach the new item's tail in source order, WITH first.
  it->ArgSlots(31)->tokens.Append(&w);
  prog_->SetArg(PROG_PROC_DIV, VogListExpr(EX_LIST, nullptr, it));
  VogProcessScreenItems(&p_, prog_);
  VogExpr* func = prog_->Args(PROG_PROC_DIV)->Args(0);
  ASSERT_EQ(func->oper, DISPLAY_FUNC_ITEM);
  EXPECT_TRUE(Messages().empty());
  ASSERT_NE(func->tail.first, nullptr);
  EXPECT_EQ(func->tail.first->token->kind, RW_WITH);
  ASSERT_NE(func->tail.first->next, nullptr);
  EXPECT_EQ(func->tail.first->next->token->kind, RW_ADVANCING);
}

}  // namespace
