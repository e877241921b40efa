// Grammar actions: statements. Each statement form builds one node; the
// statements with conditional phrases get their node from a marker before
// those phrases, so that it exists while the nested statements are read.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

namespace {

int IsNoteKeyword(const VogToken* t) { return t != nullptr && (t->kind == RW_NOTE || t->kind == TK_END_NOTE); }

// READ and WRITE keep either the AT END (AT END-OF-PAGE) phrase in $k or the
// INVALID KEY phrase in $j, in one slot: the AT END phrase wins when both
// are written. The phrase not kept is deleted; the one kept is returned.
VogExpr* OnePhrase(VogAct& a, int k, int j, const char* both) {
  bool at_end = !Absent(a[k]), invalid_key = !Absent(a[j]);
  if (at_end && invalid_key) a.Err(both);
  int keep = invalid_key && !at_end ? j : k;
  a.Del(keep == k ? j : k);
  return VogCellNode(a[keep]);
}

// The names a debugging declarative watches may be procedures, files or
// data: their uses accept any category when the program is resolved.
unsigned char AnyCategory(VogExpr* n, void*) {
  if (n->Oper() == NAMED_OBJ_USE) static_cast<VogNamedObjUse*>(n)->cat = CAT_UNKNOWN;
  return VOG_WALK_CHILDREN;
}

}  // namespace

// 819 accept_statement_begin: <empty>
VOG_ACTION(819) {
  a.R() = With(Op(STMT_ACCEPT), STMT_ACCEPT__ITEMS, VogCellNode(a[0]));
  a.Switch(VogSwitch::kContextKeywordsOn, 0);
}

// 820 statement: RW_ACCEPT accept_items_begin accept_item_list accept_statement_begin opt_on_accept_exception opt_not_on_accept_exception opt_end_accept
VOG_ACTION(820) {
  // STMT_ACCEPT__ONEXC, STMT_ACCEPT__NOTONEXC, STMT_ACCEPT__END
  a.R() = Fill(a, 4, {5, 6, 7}, 1);
}

// 821 statement: RW_ACCEPT accept_items_begin cd_name_ref opt_message RW_COUNT
VOG_ACTION(821) {
  a.R() = Op(STMT_ACCEPT_MSG_COUNT, a[3]);
  a.Switch(VogSwitch::kContextKeywordsOn, 0);
}

// 822 add_statement_begin: <empty>
VOG_ACTION(822) { a.R() = Op(STMT_ADD); }

// 823 statement: RW_ADD add_operands add_statement_begin opt_on_size_error opt_not_on_size_error opt_end_add
VOG_ACTION(823) {
  // ADD_FORMAT, ADD_ONSIZE, ADD_NOTONSIZE, ADD_END_ADD
  a.R() = Fill(a, 3, {2, 4, 5, 6});
}

// 824 statement: RW_ALTER alter_item_list
VOG_ACTION(824) { a.R() = Op(STMT_ALTER, a[2]); }


// 826 call_statement_begin: <empty>
VOG_ACTION(826) { a.R() = Op(STMT_CALL); }

// 827 statement: RW_CALL call_convention_or_program operand call_target_commit opt_with_linkage opt_call_using opt_giving_or_returning call_statement_begin opt_on_call_exception opt_not_on_call_exception opt_end_call
VOG_ACTION(827) {
  // CALL_MNEMONIC, CALL_PROGRAM, CALL_LINKAGE, CALL_USING, CALL_GIVING, CALL_ON_EXC, CALL_NOT_ON_EXC, CALL_END_CALL
  a.R() = Fill(a, 8, {2, 3, 5, 6, 7, 9, 10, 11});
}

// 828 statement: RW_CANCEL operand_list
VOG_ACTION(828) { a.R() = Op(STMT_CANCEL, a[2]); }

// 829 chain_statement_begin: <empty>
VOG_ACTION(829) { a.R() = Op(STMT_CHAIN); }

// 830 statement: RW_CHAIN operand opt_call_using chain_statement_begin opt_end_chain
VOG_ACTION(830) {
  // CHAIN_PROGRAM, CHAIN_USING, CHAIN_END_CHAIN
  a.R() = Fill(a, 4, {2, 3, 5});
}

// 831 statement: RW_CLOSE close_item_list
VOG_ACTION(831) { a.R() = Op(STMT_CLOSE, a[2]); }

// 832 statement: RW_COMMIT
VOG_ACTION(832) { a.R() = Op(STMT_COMMIT); }

// 833 compute_statement_begin: <empty>
VOG_ACTION(833) { a.R() = Op(STMT_COMPUTE); }

// 834 statement: RW_COMPUTE rounded_identifier_list equal_word_or_sign arithmetic_expression compute_statement_begin opt_on_size_error opt_not_on_size_error opt_end_compute
VOG_ACTION(834) {
  // COMPUTE_TO, COMPUTE_FROM, COMPUTE_ONSIZE, COMPUTE_NOTONSIZE, COMPUTE_END_COMPUTE
  a.R() = Fill(a, 5, {2, 4, 6, 7, 8});
}

// 835 statement: RW_CONTINUE
VOG_ACTION(835) { a.R() = Op(STMT_CONTINUE); }

// 836 delete_statement_begin: <empty>
VOG_ACTION(836) { a.R() = Op(STMT_DELETE); }

// 837 statement: RW_DELETE record_name opt_record delete_key_placeholder delete_statement_begin opt_invalid_key opt_not_invalid_key opt_end_delete
VOG_ACTION(837) {
  // DELETE_RECORD, DELETE_TYPE, DELETE_ONINVKEY, DELETE_NOTONINVKEY, DELETE_END_DELETE
  a.R() = Fill(a, 5, {2, 4, 6, 7, 8});
}

// 838 statement: RW_DELETE RW_FILE file_name_ref_list
VOG_ACTION(838) { a.R() = Op(STMT_DELETE_FILE, a[3]); }

// 839 statement: RW_DISABLE enable_disable_direction cd_name_ref opt_with RW_KEY operand
VOG_ACTION(839) { a.R() = Op(STMT_DISABLE, a[2], a[3], a[6]); }

// 840 display_items_begin: <empty>
VOG_ACTION(840) { a.Switch(VogSwitch::kContextKeywordsOn, 1); }

// 841 display_statement_begin: <empty>
VOG_ACTION(841) {
  a.R() = Op(STMT_DISPLAY);
  a.Switch(VogSwitch::kContextKeywordsOn, 0);
}

// 842 statement: RW_DISPLAY display_items_begin display_item_list display_statement_begin opt_on_display_exception opt_not_on_display_exception opt_end_display
VOG_ACTION(842) {
  // DISPLAY_ITEMS, DISPLAY_ONEXC, DISPLAY_NOTONEXC, DISPLAY_END
  a.R() = Fill(a, 4, {3, 5, 6, 7});
}

// 843 divide_statement_begin: <empty>
VOG_ACTION(843) { a.R() = Op(STMT_DIVIDE); }

// 844 statement: RW_DIVIDE divide_operands divide_statement_begin opt_on_size_error opt_not_on_size_error opt_end_divide
VOG_ACTION(844) {
  // DIVIDE_FORMAT, DIVIDE_ONSIZE, DIVIDE_NOTONSIZE, DIVIDE_END_DIVIDE
  a.R() = Fill(a, 3, {2, 4, 5, 6});
}

// 845 statement: RW_ENABLE enable_disable_direction cd_name_ref opt_with RW_KEY operand
VOG_ACTION(845) { a.R() = Op(STMT_ENABLE, a[2], a[3], a[6]); }

// 846 statement: RW_ENTER
VOG_ACTION(846) { a.Warn("ENTER statement is ignored"); }

// 847 statement: RW_ENTRY alphanumeric_literal opt_mnemonic_name_ref opt_with_linkage opt_using_or_chaining opt_giving_or_returning
VOG_ACTION(847) { a.R() = Op(STMT_ENTRY, a[2], a[3], a[4], a[5], a[6]); }

// 848 evaluate_statement_begin: <empty>
VOG_ACTION(848) { a.R() = Op(STMT_EVALUATE); }

// 849 statement: RW_EVALUATE evaluate_subject_list evaluate_statement_begin evaluate_when_block_list opt_when_other opt_end_evaluate
VOG_ACTION(849) {
  // EVAL_SUBJECTS, EVAL_WHEN_BLOCKS, EVAL_WHEN_OTHER, EVAL_END_EVAL
  a.R() = Fill(a, 3, {2, 4, 5, 6});
}

// 850 statement: RW_EXAMINE identifier RW_TALLYING examine_phrase opt_examine_replacing_by
VOG_ACTION(850) { a.R() = Op(STMT_EXAMINE_TALLYING, a[2], a[4], a[5]); }

// 851 statement: RW_EXAMINE identifier RW_REPLACING examine_phrase RW_BY literal
VOG_ACTION(851) { a.R() = Op(STMT_EXAMINE_REPLACING, a[2], a[4], a[6]); }

// 852 statement: exec_statement
VOG_ACTION(852) { a.R() = a[1]; }

// 853 statement: RW_EXHIBIT opt_exhibit_changed opt_exhibit_named operand_list
VOG_ACTION(853) { a.R() = Op(STMT_EXHIBIT, a[2], a[3], a[4]); }

// 854 statement: RW_EXIT
VOG_ACTION(854) { a.R() = Op(STMT_EXIT); }

// 855 statement: RW_EXIT RW_PROGRAM opt_exit_giving
VOG_ACTION(855) { a.R() = Op(STMT_EXIT_PROGRAM, a[3]); }

// 856 statement: RW_EXIT_PERFORM opt_exit_cycle
VOG_ACTION(856) { a.R() = Op(STMT_EXIT_PERFORM, a[2]); }

// 857 statement: RW_EXIT RW_PARAGRAPH
VOG_ACTION(857) { a.R() = Op(STMT_EXIT_PARAGRAPH); }

// 858 statement: RW_EXIT RW_SECTION
VOG_ACTION(858) { a.R() = Op(STMT_EXIT_SECTION); }

// 859 statement: RW_GENERATE qualified_data_name
VOG_ACTION(859) { a.R() = Op(STMT_GENERATE, a[2]); }

// 860 statement: RW_GO opt_to opt_procedure_name_list opt_go_depending_on
VOG_ACTION(860) {
  if (!Absent(a[4])) {
    a.R() = Op(STMT_GOTO_DEPENDING, a[3], a[4]);
    return;
  }
  if (OperOf(a[3]) == EX_LIST && a[3]->ArgNo() > 1) a.Err("More than one procedure name in GO TO without DEPENDING");
  a.R() = Op(STMT_GOTO, a[3]);
  a.Del(4);
}

// 861 statement: RW_GOBACK opt_exit_giving
VOG_ACTION(861) { a.R() = Op(STMT_GOBACK, a[2]); }

// 862 if_statement_begin: <empty>
VOG_ACTION(862) { a.R() = Op(STMT_IF); }

// 863 statement: RW_IF if_condition opt_then if_statement_begin statement_block opt_else_phrase opt_end_if
VOG_ACTION(863) {
  // IF_CONDITION, IF_THEN, IF_ELSE, IF_END_IF
  a.R() = Fill(a, 4, {2, 5, 6, 7});
}

// 864 statement: RW_INITIALIZE identifier_list opt_initialize_replacing
VOG_ACTION(864) { a.R() = Op(STMT_INITIALIZE, a[2], a[3]); }

// 865 statement: RW_INITIATE report_name_ref_list
VOG_ACTION(865) { a.R() = Op(STMT_INITIATE, a[2]); }

// 866 statement: RW_INSPECT identifier opt_inspect_tallying opt_inspect_replacing
VOG_ACTION(866) { a.R() = Op(STMT_INSPECT, a[2], a[3], a[4]); }

// 867 statement: RW_INSPECT identifier RW_CONVERTING operand RW_TO operand opt_before_after_list
VOG_ACTION(867) { a.R() = Op(STMT_INSPECT_CONVERTING, a[2], a[4], a[6], a[7]); }

// 868 statement: RW_INVOKE operand literal opt_call_using opt_giving_or_returning opt_end_invoke
VOG_ACTION(868) {
  a.R() = Op(STMT_INVOKE, a[2], a[3], a[4], a[5]);
  a.Del(6);  // END-INVOKE has no slot; its tokens stay with the statement
}

// 869 statement: RW_MERGE file_name_ref opt_sort_key_list opt_collating_sequence merge_using_phrase opt_sort_output
VOG_ACTION(869) { a.R() = Op(STMT_MERGE, a[2], a[3], a[4], a[5], a[6]); }

// 870 statement: RW_MOVE operand RW_TO identifier_list
VOG_ACTION(870) { a.R() = Op(STMT_MOVE, a[2], a[4]); }

// 871 statement: RW_MOVE corresponding_keyword identifier RW_TO identifier_list
VOG_ACTION(871) { a.R() = Op(STMT_MOVE_CORR, a[3], a[5]); }

// 872 multiply_statement_begin: <empty>
VOG_ACTION(872) { a.R() = Op(STMT_MULTIPLY); }

// 873 statement: RW_MULTIPLY multiply_operands multiply_statement_begin opt_on_size_error opt_not_on_size_error opt_end_multiply
VOG_ACTION(873) {
  // MULTIPLY_FORMAT, MULTIPLY_ONSIZE, MULTIPLY_NOTONSIZE, MULTIPLY_END_MULTIPLY
  a.R() = Fill(a, 3, {2, 4, 5, 6});
}

// 874 statement: RW_NEXT_SENTENCE
VOG_ACTION(874) { a.R() = Op(STMT_NEXT_SENTENCE); }

// 875 statement: RW_NOTE TK_END_NOTE
VOG_ACTION(875) {
  VogExpr* n = Op(STMT_NOTE);
  a.Pos(n);
  // The keywords are not comment text; the text lines take their place.
  n->tail.DelIf(IsNoteKeyword);
  a.H().TakeNoteText(n->tail);
  a.R() = n;
}

// 876 statement: RW_ON operand opt_on_and_every opt_on_until statement_block opt_on_else
VOG_ACTION(876) { a.R() = Op(STMT_ON, a[2], a[3], a[4], a[5], a[6]); }

// 877 statement: RW_OPEN open_clause_list
VOG_ACTION(877) { a.R() = Op(STMT_OPEN, a[2]); }

// 878 statement: RW_PERFORM procedure_range opt_perform_repetition
VOG_ACTION(878) { a.R() = Op(STMT_PERFORM_PROC, a[2], a[3]); }

// 879 perform_block_begin: <empty>
VOG_ACTION(879) { a.R() = Op(STMT_PERFORM_BLOCK); }

// 880 statement: RW_PERFORM opt_perform_repetition perform_block_begin opt_statement_list opt_end_perform
VOG_ACTION(880) {
  // PRFB_REPEATERS, PRFB_STATEMENTS, PRFB_END_PERFORM
  a.R() = Fill(a, 3, {2, 4, 5});
}

// 881 statement: RW_PURGE cd_name_ref
VOG_ACTION(881) { a.R() = Op(STMT_PURGE, a[2]); }

// 882 read_statement_begin: <empty>
VOG_ACTION(882) { a.R() = Op(STMT_READ); }

// 883 statement: RW_READ file_name_ref opt_read_direction opt_record read_empty_slot opt_into_identifier opt_read_lock_phrase opt_read_key read_statement_begin io_empty_slot opt_at_end_phrase opt_invalid_key opt_not_at_end_phrase opt_not_invalid_key opt_end_read
VOG_ACTION(883) {
  VogExpr* e = OnePhrase(a, 11, 12, "Both AT AND and INVALID KEY used");
  VogExpr* f = OnePhrase(a, 13, 14, "Both AT AND and INVALID KEY used");
  VogExpr* n = Fill(a, 9, {2, 3, 5, 6, 7, 8, 10});
  if (n != nullptr) {
    if (e != nullptr) n->SetArg(READ_ON_EXCEPTION, e);
    if (f != nullptr) n->SetArg(READ_NOT_ON_EXCEPTION, f);
    if (VogCellNode(a[15]) != nullptr) n->SetArg(READ_END_READ, a[15]);
  } else {
    for (int k : {11, 12, 13, 14, 15}) a.Discard(k);  // the phrases kept, END-READ
  }
  a.R() = n;
}

// 884 statement: RW_READY RW_TRACE
VOG_ACTION(884) { a.R() = Op(STMT_READY_TRACE); }

// 885 receive_statement_begin: <empty>
VOG_ACTION(885) { a.R() = Op(STMT_RECEIVE); }

// 886 statement: RW_RECEIVE cd_name_ref message_or_segment RW_INTO identifier receive_statement_begin opt_no_data_phrase opt_with_data_phrase opt_end_receive
VOG_ACTION(886) {
  // RECEIVE_CD, RECEIVE_MSGSEG, RECEIVE_INTO, RECEIVE_ONNODATA, RECEIVE_NOTONNODATA, RECEIVE_END_RECEIVE
  a.R() = Fill(a, 6, {2, 3, 5, 7, 8, 9});
}

// 887 statement: RW_RELEASE record_name opt_release_from
VOG_ACTION(887) { a.R() = Op(STMT_RELEASE, a[2], a[3]); }

// 888 statement: RW_RESET RW_TRACE
VOG_ACTION(888) { a.R() = Op(STMT_RESET_TRACE); }

// 889 return_statement_begin: <empty>
VOG_ACTION(889) { a.R() = Op(STMT_RETURN); }

// 890 statement: RW_RETURN file_name_ref opt_record opt_into_identifier return_statement_begin opt_at_end_phrase opt_not_at_end_phrase opt_end_return
VOG_ACTION(890) {
  // RETURN_FILE, RETURN_INTO, RETURN_ON_EXCEPTION, RETURN_NOT_ON_EXCEPTION, RETURN_END_RETURN
  a.R() = Fill(a, 5, {2, 4, 6, 7, 8});
}

// 891 rewrite_statement_begin: <empty>
VOG_ACTION(891) { a.R() = Op(STMT_REWRITE); }

// 892 statement: RW_REWRITE record_name opt_from_source opt_after_keyword rewrite_empty_slot rewrite_statement_begin opt_invalid_key opt_not_invalid_key opt_end_rewrite
VOG_ACTION(892) {
  // REWRITE_RECORD_NAME, REWRITE_FROM, REWRITE_WANG_AFTER, REWRITE_ON_EXCEPTION, REWRITE_NOT_ON_EXCEPTION, REWRITE_END_RWWRITE
  a.R() = Fill(a, 6, {2, 3, 5, 7, 8, 9});
}

// 893 statement: RW_ROLLBACK
VOG_ACTION(893) { a.R() = Op(STMT_ROLLBACK); }

// 894 search_statement_begin: <empty>
VOG_ACTION(894) { a.R() = Op(STMT_SEARCH); }

// 895 statement: RW_SEARCH identifier opt_search_varying search_statement_begin opt_search_at_end search_when_list opt_end_search
VOG_ACTION(895) {
  // SEARCH_TABLE, SEARCH_VARYING, SEARCH_AT_END, SEARCH_WHEN, SEARCH_END_SEARCH
  a.R() = Fill(a, 4, {2, 3, 5, 6, 7});
}

// 896 search_all_statement_begin: <empty>
VOG_ACTION(896) { a.R() = Op(STMT_SEARCH_ALL); }

// 897 statement: RW_SEARCH RW_ALL identifier search_all_statement_begin opt_search_at_end search_when_phrase opt_end_search
VOG_ACTION(897) {
  // SEARCH_ALL_TABLE, SEARCH_ALL_AT_END, SEARCH_ALL_WHEN, SEARCH_ALL_END_SEARCH
  a.R() = Fill(a, 4, {3, 5, 6, 7});
}

// 898 statement: RW_SEND cd_name_ref opt_from_source opt_with opt_send_with_indicator opt_advancing_phrase opt_send_replacing
VOG_ACTION(898) { a.R() = Op(STMT_SEND, a[2], a[3], a[5], a[6], a[7]); }

// 899 statement: RW_SERVICE RW_RELOAD identifier
VOG_ACTION(899) { a.R() = Op(STMT_SERVICE_RELOAD, a[3]); }

// 900 statement: RW_SET set_to_clause_list
VOG_ACTION(900) { a.R() = Op(STMT_SET_TO, a[2]); }

// 901 statement: RW_SET identifier_list up_or_down RW_BY operand
VOG_ACTION(901) { a.R() = Op(STMT_SET_UP_DOWN_BY, a[2], a[3], a[5]); }

// 902 statement: RW_SET RW_ADDRESS RW_OF identifier RW_TO operand
VOG_ACTION(902) { a.R() = Op(STMT_SET_ADDRESS, a[4], a[6]); }

// 903 statement: RW_SORT qualified_data_name opt_sort_key_list opt_with_duplicates opt_collating_sequence opt_sort_input opt_sort_output
VOG_ACTION(903) { a.R() = Op(STMT_SORT, a[2], a[3], a[4], a[5], a[6], a[7]); }

// 904 start_statement_begin: <empty>
VOG_ACTION(904) { a.R() = Op(STMT_START); }

// 905 statement: RW_START file_name_ref opt_start_key opt_start_with_phrase start_statement_begin opt_invalid_key opt_not_invalid_key opt_end_start
VOG_ACTION(905) {
  // STMT_START__FILE, STMT_START__KEY, STMT_START__WITH, STMT_START__INV_KEY, STMT_START__NOT_INV_KEY, STMT_START__END_START
  a.R() = Fill(a, 5, {2, 3, 4, 6, 7, 8});
}

// 906 statement: RW_STOP opt_run opt_stop_literal opt_exit_giving
VOG_ACTION(906) { a.R() = Op(STMT_STOP, a[2], a[3], a[4]); }

// 907 string_statement_begin: <empty>
VOG_ACTION(907) { a.R() = Op(STMT_STRING); }

// 908 statement: RW_STRING string_source_list RW_INTO identifier opt_with_pointer string_statement_begin opt_on_overflow opt_not_on_overflow opt_end_string
VOG_ACTION(908) {
  // STRING_PHRASES, STRING_INTO, STRING_POINTER, STRING_ONOVER, STRING_NOTONOVER, STRING_END_STRING
  a.R() = Fill(a, 6, {2, 4, 5, 7, 8, 9});
}

// 909 subtract_statement_begin: <empty>
VOG_ACTION(909) { a.R() = Op(STMT_SUBTRACT); }

// 910 statement: RW_SUBTRACT subtract_operands subtract_statement_begin opt_on_size_error opt_not_on_size_error opt_end_subtract
VOG_ACTION(910) {
  // SUBTRACT_FORMAT, SUBTRACT_ONSIZE, SUBTRACT_NOTONSIZE, SUBTRACT_END_SUBTRACT
  a.R() = Fill(a, 3, {2, 4, 5, 6});
}

// 911 statement: RW_SUPPRESS opt_printing_keyword
VOG_ACTION(911) { a.R() = Op(STMT_SUPPRESS_PRINTING); }

// 912 statement: RW_TERMINATE report_name_ref_list
VOG_ACTION(912) { a.R() = Op(STMT_TERMINATE, a[2]); }

// 913 statement: RW_TRANSFORM identifier opt_characters RW_FROM operand RW_TO operand
VOG_ACTION(913) { a.R() = Op(STMT_TRANSFORM, a[2], a[5], a[7]); }

// 914 statement: RW_UNLOCK file_name_ref opt_record_or_records
VOG_ACTION(914) { a.R() = Op(STMT_UNLOCK, a[2]); }

// 915 statement: RW_UNDELETE file_name_ref opt_record_or_records
VOG_ACTION(915) { a.R() = Op(STMT_UNDELETE, a[2]); }

// 916 unstring_statement_begin: <empty>
VOG_ACTION(916) { a.R() = Op(STMT_UNSTRING); }

// 917 statement: RW_UNSTRING identifier opt_unstring_delimited RW_INTO unstring_into_list opt_with_pointer opt_tallying_in unstring_statement_begin opt_on_overflow opt_not_on_overflow opt_end_unstring
VOG_ACTION(917) {
  // UNSTRING_WHAT, UNSTRING_DELIMITED, UNSTRING_INTO, UNSTRING_POINTER, UNSTRING_TALLYING, UNSTRING_ONOVER, UNSTRING_NOTONOVER, UNSTRING_END_UNSTRING
  a.R() = Fill(a, 8, {2, 3, 5, 6, 7, 9, 10, 11});
}

// 918 statement: RW_USE opt_global RW_AFTER opt_standard_keyword use_after_condition RW_PROCEDURE opt_on use_procedure_on opt_use_giving
VOG_ACTION(918) {
  if (!a.H().GetSwitch(VogSwitch::kInDeclaratives))
    a.Warn("USE AFTER PROCEDURE statement can appear in DECLARATIVES only");
  a.R() = Op(STMT_USE_AFTER, a[2], a[5], a[8], a[9]);
}

// 919 statement: RW_USE opt_global RW_BEFORE RW_REPORTING identifier
VOG_ACTION(919) {
  if (!a.H().GetSwitch(VogSwitch::kInDeclaratives))
    a.Warn("USE BEFORE REPORTING statement should appear in DECLARATIVES only");
  a.R() = Op(STMT_USE_BEFORE_REPORTING, a[2], a[5]);
}

// 920 use_for_debugging_begin: <empty>
VOG_ACTION(920) { a.Switch(VogSwitch::kInUseDebugging, 1); }

// 921 statement: RW_USE opt_for RW_DEBUGGING use_for_debugging_begin opt_on debugging_target_list
VOG_ACTION(921) {
  a.Switch(VogSwitch::kInUseDebugging, 0);
  if (!a.H().GetSwitch(VogSwitch::kInDeclaratives))
    a.Warn("USE FOR DEBUGGING statement should appear in DECLARATIVES only");
  if (VogCellNode(a[6]) != nullptr) VogWalkTree(a[6], nullptr, {.pre = AnyCategory});
  a.R() = Op(STMT_USE_FOR_DEBUGGING, a[6]);
}

// 922 write_statement_begin: <empty>
VOG_ACTION(922) { a.R() = Op(STMT_WRITE); }

// 923 statement: RW_WRITE record_name opt_from_source opt_advancing_phrase write_statement_begin io_empty_slot opt_at_end_of_page opt_invalid_key opt_not_at_end_of_page opt_not_invalid_key opt_end_write
VOG_ACTION(923) {
  VogExpr* e = OnePhrase(a, 7, 8, "Both AT END-OF-PAGE and INVALID KEY used");
  VogExpr* f = OnePhrase(a, 9, 10, "Both AT END-OF-PAGE and INVALID KEY used");
  VogExpr* n = Fill(a, 5, {2, 3, 4, 6});
  if (n != nullptr) {
    if (e != nullptr) n->SetArg(WRITE_ON_EXCEPTION, e);
    if (f != nullptr) n->SetArg(WRITE_NOT_ON_EXCEPTION, f);
    if (VogCellNode(a[11]) != nullptr) n->SetArg(WRITE_END_WRITE, a[11]);
  } else {
    for (int k : {7, 8, 9, 10, 11}) a.Discard(k);  // the phrases kept, END-WRITE
  }
  a.R() = n;
}

// 924 statement: SEP_INLINED_COPY
VOG_ACTION(924) { a.R() = a[1]; }

// 925 statement: SEP_UNINLINED_COPY
VOG_ACTION(925) { a.R() = a[1]; }

// 926 statement: error
VOG_ACTION(926) { a.R() = a.ErrorNode(); }

// 927 accept_items_begin: <empty>
VOG_ACTION(927) { a.Switch(VogSwitch::kContextKeywordsOn, 1); }

