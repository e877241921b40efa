// Grammar actions: COMMUNICATION SECTION.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 555 communication_section: <empty>
VOG_ACTION(555) { a.R() = Nn(); }

// 556 communication_section_node: <empty>
VOG_ACTION(556) {
  a.R() = Op(SECTION_COMMUNICATION);
}

// 557 communication_section: RW_COMMUNICATION RW_SECTION SEP_DOT communication_section_node cd_entry_list
VOG_ACTION(557) {
  a.R() = a[4];
  if (VogCellNode(a[4]) == nullptr) {
    a.Discard(5);  // the marker was reduced in a trial that failed
    return;
  }
  a[4]->SetArg(0, a[5]);
}

// 558 cd_entry_list: communication_description_entry
VOG_ACTION(558) { a.R() = List(DECL_CD_ENTRY_LIST, a[1]); }

// 559 cd_entry_list: cd_entry_list communication_description_entry
VOG_ACTION(559) { a.R() = Join(DECL_CD_ENTRY_LIST, a[1], a[2]); }

// 560 cd_entry_node: <empty>
VOG_ACTION(560) {
  a.R() = Op(DECL_CD_ENTRY, a[-5], a[-3], a[-2], a[-1], nullptr);
}

// 561 communication_description_entry: RW_CD cd_name_def opt_for opt_cd_initial cd_input_output cd_clauses_or_names SEP_DOT cd_entry_node data_description_entries
VOG_ACTION(561) {
  a.R() = a[8];
  if (VogCellNode(a[8]) == nullptr) {
    a.Discard(9);  // the marker was reduced in a trial that failed
    return;
  }
  a[8]->SetArg(4, a[9]);
}

// 562 cd_name_def: TK_USER_DEFD_WORD
VOG_ACTION(562) { a.R() = a.Define(1, CAT_CD); }

// 563 cd_name_ref: TK_USER_DEFD_WORD
VOG_ACTION(563) { a.R() = a.Use(1, CAT_CD); }

// 564 opt_cd_initial: <empty>
VOG_ACTION(564) { a.R() = Nn(); }

// 565 opt_cd_initial: RW_INITIAL
VOG_ACTION(565) { a.R() = Op(EX_CD_INITIAL); }

// 566 cd_input_output: RW_INPUT
VOG_ACTION(566) { a.R() = Op(EX_CD_INPUT); }

// 567 cd_input_output: RW_OUTPUT
VOG_ACTION(567) { a.R() = Op(EX_CD_OUTPUT); }

// 568 cd_input_output: RW_I_O
VOG_ACTION(568) { a.R() = Op(EX_CD_I_O); }

// 569 cd_clauses_or_names: cd_clause_list
VOG_ACTION(569) { a.R() = a[1]; }

// 570 cd_clauses_or_names: cd_data_name_list
VOG_ACTION(570) { a.R() = a[1]; }

// 571 cd_clause_list: <empty>
VOG_ACTION(571) { a.R() = Nn(); }

// 572 cd_clause_list: cd_clause_list cd_clause
VOG_ACTION(572) { a.R() = Join(EX_CD_LIST, a[1], a[2]); }

// 573 cd_clause: opt_symbolic cd_symbolic_kind opt_is data_name_def
VOG_ACTION(573) {
  a.R() = Op(EX_CD_QUEUE_IS, a[2], a[4]);
}

// 574 cd_clause: RW_MESSAGE RW_DATE opt_is data_name_def
VOG_ACTION(574) { a.R() = Op(EX_CD_MSG_DATE_IS, a[4]); }

// 575 cd_clause: RW_MESSAGE RW_TIME opt_is data_name_def
VOG_ACTION(575) { a.R() = Op(EX_CD_MSG_TIME_IS, a[4]); }

// 576 cd_clause: RW_TEXT RW_LENGTH opt_is data_name_def
VOG_ACTION(576) { a.R() = Op(EX_CD_TEXT_LENGTH_IS, a[4]); }

// 577 cd_clause: RW_END RW_KEY opt_is data_name_def
VOG_ACTION(577) { a.R() = Op(EX_CD_END_KEY_IS, a[4]); }

// 578 cd_clause: RW_STATUS RW_KEY opt_is data_name_def
VOG_ACTION(578) { a.R() = Op(EX_CD_STATUS_KEY_IS, a[4]); }

// 579 cd_clause: RW_ERROR RW_KEY opt_is data_name_def
VOG_ACTION(579) { a.R() = Op(EX_CD_ERROR_KEY_IS, a[4]); }

// 580 cd_clause: opt_message RW_COUNT opt_is data_name_def
VOG_ACTION(580) { a.R() = Op(EX_CD_MSG_COUNT_IS, a[4]); }

// 582 cd_clause: RW_DESTINATION RW_COUNT destination_count_commit opt_is data_name_def
VOG_ACTION(582) { a.R() = Op(EX_CD_DEST_COUNT_IS, a[5]); }

// 584 cd_clause: RW_DESTINATION RW_TABLE destination_table_commit RW_OCCURS integer_value RW_TIMES opt_indexed_by
VOG_ACTION(584) { a.R() = Op(EX_CD_DEST_TABLE_OCCURS, a[5], a[7]); }

// 585 cd_clause: error
VOG_ACTION(585) { a.R() = a.ErrorNode(); }

// 588 cd_symbolic_kind: RW_QUEUE
VOG_ACTION(588) { a.R() = Op(EX_CD_SYMB_QUEUE); }

// 589 cd_symbolic_kind: RW_SUB_QUEUE_1
VOG_ACTION(589) { a.R() = Op(EX_CD_SYMB_SUB_QUEUE_1); }

// 590 cd_symbolic_kind: RW_SUB_QUEUE_2
VOG_ACTION(590) { a.R() = Op(EX_CD_SYMB_SUB_QUEUE_2); }

// 591 cd_symbolic_kind: RW_SUB_QUEUE_3
VOG_ACTION(591) { a.R() = Op(EX_CD_SYMB_SUB_QUEUE_3); }

// 592 cd_symbolic_kind: RW_SOURCE
VOG_ACTION(592) { a.R() = Op(EX_CD_SYMB_SOURCE); }

// 593 cd_symbolic_kind: RW_DESTINATION
VOG_ACTION(593) { a.R() = Op(EX_CD_SYMB_DEST); }

// 594 cd_symbolic_kind: RW_TERMINAL
VOG_ACTION(594) { a.R() = Op(EX_CD_SYMB_TERMINAL); }

// 597 cd_data_name_list: cd_data_name_or_filler
VOG_ACTION(597) { a.R() = List(EX_LIST, a[1]); }

// 598 cd_data_name_list: cd_data_name_list cd_data_name_or_filler
VOG_ACTION(598) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 599 cd_data_name_or_filler: data_name_def
VOG_ACTION(599) { a.R() = a[1]; }

// 600 cd_data_name_or_filler: RW_FILLER
VOG_ACTION(600) { a.R() = Op(EX_FILLER); }
