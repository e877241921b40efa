// Grammar actions: PROCEDURE DIVISION frame and structure (header, USING and
// CHAINING, DECLARATIVES, sections, paragraphs, sentences, procedure names,
// statement lists).
// Each action is written after its rule's production (left side: symbols).
// Sections, paragraphs and sentences are not nested by the grammar: each
// unit is filed into the tree by the host as soon as it is reduced.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

namespace {

// A filed unit: pos -> x; the host files it; the hook sees it.
void FileUnit(VogAct& a, VogExpr* x) {
  a.Pos(x);
  a.H().ProcessNewProc(x);
  a.Hook(x);
}

// A section or paragraph header: the name's definition d in slot 0 of n.
// The name token goes to d itself and the period to the front of the last
// slot, so that the header prints as written when the slots are filled.
void FileHeader(VogAct& a, VogExpr* n, VogExpr* d, int last_slot) {
  a[1] = d;
  a.Pos(n);
  if (VogArgSlot* s = n->ArgSlots(0)) {
    VogToken* name = s->tokens.PopLast();
    if (name != nullptr && d != nullptr) d->tail.Append(&name);
    delete name;
  }
  if (VogArgSlot* s = n->ArgSlots(last_slot)) s->tokens.AppendList(n->tail);
  a.H().ProcessNewProc(n);
  a.Hook(n);
}

}  // namespace

// 766 procedure_division_node: <empty>
VOG_ACTION(766) {
  a.R() = Op(DIVISION_PROCEDURE);
  for (int k = -4; k <= -1; ++k)
    if (VogCellNode(a[k]) != nullptr) a.R()->SetArg(k + 4, a[k]);
  a.Pos(a.R());
  a.Hook();
  a.Switch(VogSwitch::kInProcBody, 1);
}

// 767 procedure_body_begin: <empty>
VOG_ACTION(767) {
  a.H().SetProcHolder(VogCellNode(a[-2]), PD_SECTIONS);
}

// 768 procedure_division: RW_PROCEDURE RW_DIVISION opt_mnemonic_name_ref opt_with_linkage opt_using_or_chaining opt_giving_or_returning SEP_DOT procedure_division_node opt_pd_copy_or_error opt_declaratives procedure_body_begin opt_pd_copy_or_error procedure_unit_list
VOG_ACTION(768) {
  a.R() = a[8];
  // After a syntax error the holder may have been let go of (a program
  // that followed ended its own division): the division node is then the
  // one this rule built.
  VogExpr* d = a.H().ProcHolder();
  if (d == nullptr && OperOf(a[8]) == DIVISION_PROCEDURE) d = a[8];
  // A syntax error there is in its slot already (rule of the error).
  auto put = [&](int slot, VogExpr* x) {
    if (VogCellNode(x) == nullptr || x->parent != nullptr) return;
    if (d != nullptr) {
      d->SetArg(slot, x);
    } else {
      a.H().Discard(x);
    }
  };
  put(PD_COPY_BEFORE_DECL, a[9]);
  put(PD_DECLARATIVES, a[10]);
  put(PD_COPY_BEFORE_SECTIONS, a[12]);
  a.Switch(VogSwitch::kInProcBody, 0);
  a.H().SetProcHolder(nullptr, 0);
  a.H().ResetCurProc();
}

// 769 opt_pd_copy_or_error: <empty>
VOG_ACTION(769) { a.R() = Nn(); }

// 770 opt_pd_copy_or_error: SEP_INLINED_COPY
VOG_ACTION(770) { a.R() = a[1]; }

// 771 opt_pd_copy_or_error: SEP_UNINLINED_COPY
VOG_ACTION(771) { a.R() = a[1]; }

// 772 opt_pd_copy_or_error: error
VOG_ACTION(772) {
  // The error node goes into its slot at once: while it stands unattached
  // the next syntax error would be given the same node.
  VogExpr* e = a.ErrorNode();
  a.R() = e;
  if (e == nullptr) return;
  VogExpr* d = a.H().ProcHolder();
  if (OperOf(a[0]) == DIVISION_PROCEDURE) {
    a[0]->SetArg(PD_COPY_BEFORE_DECL, e);
  } else if (OperOf(d) == DIVISION_PROCEDURE) {
    d->SetArg(PD_COPY_BEFORE_SECTIONS, e);
  } else {
    // No division to put it in: it stays this rule's value, and only its.
    a.H().KeepErrorNode();
  }
}

// 773 opt_with_linkage: <empty>
VOG_ACTION(773) { a.R() = Nn(); }

// 774 with_linkage_begin: <empty>
VOG_ACTION(774) {
  // The linkage type word after WITH comes as a plain character string.
  a.Switch(VogSwitch::kNameLookup, 0);
}

// 775 opt_with_linkage: RW_WITH with_linkage_begin TK_CHAR_STRING opt_linkage_keyword
VOG_ACTION(775) {
  a.Switch(VogSwitch::kNameLookup, 1);
  a.R() = Op(EX_CALL_WITH_LINKAGE, a[3]);
}

// 778 opt_using_or_chaining: <empty>
VOG_ACTION(778) { a.R() = Nn(); }

// 779 using_params_begin: <empty>
VOG_ACTION(779) { a.Switch(VogSwitch::kPassingMode, EX_PT_BY_REFERENCE); }

// 780 opt_using_or_chaining: RW_USING using_params_begin procedure_param_list
VOG_ACTION(780) { a.R() = Op(EX_PROC_USING, a[3]); }

// 781 chaining_params_begin: <empty>
VOG_ACTION(781) { a.Switch(VogSwitch::kPassingMode, EX_PT_BY_REFERENCE); }

// 782 opt_using_or_chaining: RW_CHAINING chaining_params_begin procedure_param_list
VOG_ACTION(782) { a.R() = Op(EX_PROC_CHAINING, a[3]); }

// 783 procedure_param_list: procedure_param
VOG_ACTION(783) { a.R() = List(EX_PROC_PARAM_LIST, a[1]); }

// 784 procedure_param_list: procedure_param_list procedure_param
VOG_ACTION(784) { a.R() = Join(EX_PROC_PARAM_LIST, a[1], a[2]); }

// 785 procedure_param: opt_passing_mode unqualified_data_name
VOG_ACTION(785) {
  // A BY phrase holds for the parameters after it too.
  a.R() = Op(EX_PROC_PARAM, a[1], a[2], PassingModeNode(a));
}

// 786 opt_declaratives: <empty>
VOG_ACTION(786) { a.R() = Nn(); }

// 787 declaratives_begin: <empty>
VOG_ACTION(787) {
  a.R() = Op(DECLARATIVE_SECTIONS);
  a.Switch(VogSwitch::kInDeclaratives, 1);
  a.H().SetProcHolder(a.R(), DECLS_SECTIONS);
}

// 788 opt_declaratives: RW_DECLARATIVES SEP_DOT declaratives_begin procedure_unit_list end_declaratives_header
VOG_ACTION(788) {
  VogExpr* n = VogCellNode(a[3]);
  a.R() = n;
  if (n != nullptr) {
    // The tokens of the sections go in front of the section list.
    a[3] = n->Args(DECLS_SECTIONS);
    if (VogCellNode(a[5]) != nullptr) n->SetArg(DECLS_END, a[5]);
    a.Hook();
  } else {
    a.Discard(5);  // the marker was reduced in a trial that failed
  }
  a.Switch(VogSwitch::kInDeclaratives, 0);
  a.H().SetProcHolder(nullptr, 0);
  a.H().ResetCurProc();
}

// 789 end_declaratives_header: RW_END_DECLARATIVES SEP_DOT
VOG_ACTION(789) { a.R() = Op(END_DECLARATIVES); }

// 792 procedure_unit: procedure_name_def_word RW_SECTION opt_segment_number SEP_DOT
VOG_ACTION(792) {
  VogExpr* d = a.Define(1, CAT_SECTION);
  FileHeader(a, Op(SECTION_PROC, d, a[3], nullptr), d, SECTION_PARAS);
}

// 793 procedure_unit: procedure_name_def_word SEP_DOT
VOG_ACTION(793) {
  VogExpr* d = a.Define(1, CAT_PARA, 1);
  FileHeader(a, Op(PARA_PROC, d, nullptr), d, PARA_SENTENCES);
}

// 794 procedure_unit: SEP_DOT
VOG_ACTION(794) { FileUnit(a, Op(SENTENCE_EMPTY)); }

// 795 procedure_unit: sentence_begin statement_list SEP_DOT
VOG_ACTION(795) { FileUnit(a, Op(SENTENCE, a[2])); }

// 796 procedure_unit: SEP_INLINED_COPY
VOG_ACTION(796) { FileUnit(a, VogCellNode(a[1])); }

// 797 procedure_unit: SEP_UNINLINED_COPY
VOG_ACTION(797) { FileUnit(a, VogCellNode(a[1])); }

// 798 procedure_unit: error
VOG_ACTION(798) { FileUnit(a, a.ErrorNode()); }

// 800 procedure_name_def_word: TK_AREA_A_NAME
VOG_ACTION(800) {
  a.R() = a[1];
  a.PassTokens(1);
}

// 801 procedure_name_def_word: TK_USER_DEFD_WORD
VOG_ACTION(801) {
  a.R() = a[1];
  a.PassTokens(1);
}

// 802 procedure_name_def_word: TK_INT_NUM_LIT
VOG_ACTION(802) {
  a.R() = a.EltOfLiteral(1);  // a numeric paragraph name
  a.PassTokens(1);
}

// 803 opt_segment_number: <empty>
VOG_ACTION(803) { a.R() = Nn(); }

// 804 opt_segment_number: integer_value
VOG_ACTION(804) { a.R() = a[1]; }

// 805 procedure_range: procedure_name_ref
VOG_ACTION(805) { a.R() = Op(EX_PROC_RANGE, a[1], nullptr); }

// 806 procedure_range: procedure_name_ref thru_keyword procedure_name_ref
VOG_ACTION(806) { a.R() = Op(EX_PROC_RANGE, a[1], a[3]); }

// 807 opt_procedure_name_list: <empty>
VOG_ACTION(807) { a.R() = Nn(); }

// 808 opt_procedure_name_list: opt_procedure_name_list procedure_name_ref
VOG_ACTION(808) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 809 procedure_name_ref: procedure_qual_name
VOG_ACTION(809) { a.R() = VogActUseForQualName(a[1], CAT_PROC, 0); }

// 810 procedure_qual_name: procedure_name_word
VOG_ACTION(810) { a.R() = List(OF_IN_LIST, a[1]); }

// 811 procedure_qual_name: procedure_name_word of_or_in procedure_name_word
VOG_ACTION(811) { a.R() = Join(OF_IN_LIST, a[1], a[3]); }

// 812 procedure_name_word: name_use
VOG_ACTION(812) { a.R() = a[1]; }

// 813 procedure_name_word: TK_INT_NUM_LIT
VOG_ACTION(813) {
  VogExpr* e = a.EltOfLiteral(1);
  a.R() = e ? new VogNameUse(VogLink{e, -1}) : nullptr;
}

// 814 opt_statement_list: <empty>
VOG_ACTION(814) { a.R() = Nn(); }

// 815 opt_statement_list: statement_block
VOG_ACTION(815) { a.R() = a[1]; }

// 816 statement_block: statement_list
VOG_ACTION(816) { a.R() = a[1]; }

// 817 statement_list: statement
VOG_ACTION(817) { a.R() = List(STMT_LIST, a[1]); }

// 818 statement_list: statement_list statement
VOG_ACTION(818) { a.R() = Join(STMT_LIST, a[1], a[2]); }
