// Grammar actions: REPORT SECTION.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 601 report_section: <empty>
VOG_ACTION(601) { a.R() = Nn(); }

// 602 report_section_node: <empty>
VOG_ACTION(602) {
  a.R() = Op(SECTION_REPORT);
}

// 603 report_section: RW_REPORT RW_SECTION SEP_DOT report_section_node report_description_list
VOG_ACTION(603) {
  a.R() = a[4];
  if (VogCellNode(a[4]) == nullptr) {
    a.Discard(5);  // the marker was reduced in a trial that failed
    return;
  }
  a[4]->SetArg(0, a[5]);
}

// 604 report_description_list: <empty>
VOG_ACTION(604) { a.R() = Nn(); }

// 605 report_description_list: report_description_list report_description
VOG_ACTION(605) { a.R() = Join(DECL_RD_LIST, a[1], a[2]); }

// 606 report_description: report_description_entry report_group_entry_list
VOG_ACTION(606) {
  a.AddEntry(0, nullptr, 1);
  VogExpr*& dd = a.DdList();
  a.R() = Op(DECL_RD, a[1], dd);
  dd = nullptr;
}

// 607 rd_entry_begin: <empty>
VOG_ACTION(607) {
  a.Begin(kRd, Op(DECL_RD_ENTRY));
  a.Set(kRd, RD_REPORT_NAME, a[0]);
}

// 608 report_description_entry: RW_RD report_name_def rd_entry_begin rd_clause_list SEP_DOT
VOG_ACTION(608) {
  VogExpr* x = a.End(kRd);
  a.R() = x;
  if (VogCellNode(x)) {
    x->SetArg(6, a.DefineElt(a.Elt(VString("LINE-COUNTER")), CAT_DATA, 1));
    x->SetArg(7, a.DefineElt(a.Elt(VString("PAGE-COUNTER")), CAT_DATA, 1));
  }
}

// 609 report_name_def: TK_USER_DEFD_WORD
VOG_ACTION(609) { a.R() = a.Define(1, CAT_REPORT); }

// 610 report_name_ref_list: report_name_ref
VOG_ACTION(610) { a.R() = List(EX_LIST, a[1]); }

// 611 report_name_ref_list: report_name_ref_list report_name_ref
VOG_ACTION(611) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 612 report_name_ref: TK_USER_DEFD_WORD
VOG_ACTION(612) { a.R() = a.Use(1, CAT_REPORT); }

// 615 rd_clause: opt_is RW_GLOBAL
VOG_ACTION(615) { a.Clause(kRd, RD_GLOBAL, Op(DX_GLOBAL)); }

// 616 rd_clause: opt_with RW_CODE literal
VOG_ACTION(616) { a.Clause(kRd, RD_CODE, Op(EX_RD_CODE, a[3])); }

// 617 rd_clause: control_is_controls_are control_name_list
VOG_ACTION(617) { a.Clause(kRd, RD_CONTROLS, Op(EX_RD_CONTROLS, a[2])); }

// 618 rd_clause: RW_PAGE opt_limit_is_limits_are integer_value opt_line_or_lines page_limit_phrase_list
VOG_ACTION(618) { a.Clause(kRd, RD_PAGE_LIMITS, Op(EX_RD_PAGE_LIMITS, a[3], a[5])); }

// 619 rd_clause: SEP_INLINED_COPY
VOG_ACTION(619) { a.Clause(kRd, RD_UNINLINED_COPY, a[1]); }

// 620 rd_clause: SEP_UNINLINED_COPY
VOG_ACTION(620) { a.Clause(kRd, RD_UNINLINED_COPY, a[1]); }

// 621 rd_clause: error
VOG_ACTION(621) { a.Clause(kRd, RD_UNINLINED_COPY, a.ErrorNode()); }

// 624 control_name_list: control_name_or_final
VOG_ACTION(624) { a.R() = List(EX_LIST, a[1]); }

// 625 control_name_list: control_name_list control_name_or_final
VOG_ACTION(625) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 626 control_name_or_final: qualified_data_name
VOG_ACTION(626) { a.R() = a[1]; }

// 627 control_name_or_final: RW_FINAL
VOG_ACTION(627) { a.R() = Op(EX_RD_FINAL); }

// 631 page_limit_phrase_list: <empty>
VOG_ACTION(631) { a.R() = Nn(); }

// 632 page_limit_phrase_list: page_limit_phrase_list page_limit_phrase
VOG_ACTION(632) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 633 page_limit_phrase: RW_HEADING integer_value
VOG_ACTION(633) { a.R() = Op(EX_RD_HEADING, a[2]); }

// 634 page_limit_phrase: RW_FOOTING integer_value
VOG_ACTION(634) { a.R() = Op(EX_RD_FOOTING, a[2]); }

// 635 page_limit_phrase: RW_FIRST RW_DETAIL integer_value
VOG_ACTION(635) { a.R() = Op(EX_RD_FIRST_DETAIL, a[3]); }

// 636 page_limit_phrase: RW_LAST RW_DETAIL integer_value
VOG_ACTION(636) { a.R() = Op(EX_RD_LAST_DETAIL, a[3]); }

// 639 report_group_entry_begin: <empty>
VOG_ACTION(639) {
  BeginEntry(a, kEntry, DECL_RGD_ENTRY);
}

// 640 report_group_entry: integer_literal opt_report_group_name report_group_entry_begin report_group_clause_list SEP_DOT
VOG_ACTION(640) {
  EndEntry(a, DECL_RGD);
}

// 641 report_group_entry: SEP_INLINED_COPY
VOG_ACTION(641) {
  CopyBetweenEntries(a, DECL_RGD);
}

// 642 report_group_entry: SEP_UNINLINED_COPY
VOG_ACTION(642) {
  UninlinedCopyBetweenEntries(a);
}

// 643 report_group_entry: error
VOG_ACTION(643) {
  ErrorBetweenEntries(a);
}

// 644 opt_report_group_name: <empty>
VOG_ACTION(644) { a.R() = Nn(); }

// 645 opt_report_group_name: report_group_name_def
VOG_ACTION(645) { a.R() = a[1]; }

// 646 report_group_name_def: TK_USER_DEFD_WORD
VOG_ACTION(646) { a.R() = a.Define(1, CAT_REPORT_GROUP, 1); }

// 649 report_group_clause: RW_LINE opt_number opt_is report_line_position
VOG_ACTION(649) { a.Clause(kEntry, RGD_LINE_NUMBER, Op(EX_RGD_LINE_NUMBER, a[4])); }

// 650 report_group_clause: RW_COLUMN opt_number opt_is integer_value
VOG_ACTION(650) { a.Clause(kEntry, RGD_COLUMN_NUMBER, Op(EX_RGD_COLUMN_NUMBER, a[4])); }

// 652 report_group_clause: RW_NEXT RW_GROUP next_group_commit opt_is report_line_position
VOG_ACTION(652) { a.Clause(kEntry, RGD_NEXT_GROUP, Op(EX_RGD_NEXT_GROUP, a[5])); }

// 653 report_group_clause: RW_TYPE opt_is report_group_type
VOG_ACTION(653) { a.Clause(kEntry, RGD_TYPE, Op(EX_RGD_TYPE, a[3])); }

// 654 report_group_clause: RW_SOURCE opt_is operand
VOG_ACTION(654) { a.Clause(kEntry, RGD_SOURCE, Op(EX_RGD_SOURCE, a[3])); }

// 655 report_group_clause: RW_VALUE opt_is literal
VOG_ACTION(655) { a.Clause(kEntry, RGD_VALUE, Op(EX_RGD_VALUE, a[3])); }

// 656 report_group_clause: RW_SUM identifier_list opt_sum_upon opt_sum_reset_on
VOG_ACTION(656) { a.Clause(kEntry, RGD_SUM, Op(EX_RGD_SUM, a[2], a[3], a[4])); }

// 657 report_group_clause: RW_GROUP opt_indicate
VOG_ACTION(657) { a.Clause(kEntry, RGD_GROUP, Op(EX_RGD_GROUP_INDICATE)); }

// 658 report_group_clause: opt_usage_is RW_DISPLAY
VOG_ACTION(658) { a.Clause(kEntry, RGD_USAGE, Op(DX_USAGE, Op(DU_DISPLAY))); }

// 659 report_group_clause: picture_keyword picture_string
VOG_ACTION(659) { a.Clause(kEntry, RGD_PICTURE, Op(DX_PICTURE, a[2])); }

// 660 report_group_clause: opt_sign_is sign_leading_or_trailing opt_sign_separate
VOG_ACTION(660) { a.Clause(kEntry, RGD_SIGN, Op(DX_SIGN, a[2], a[3])); }

// 661 report_group_clause: RW_BLANK opt_when zero_keyword
VOG_ACTION(661) { a.Clause(kEntry, RGD_BWZ, Op(DX_BWZ)); }

// 662 report_group_clause: SEP_INLINED_COPY
VOG_ACTION(662) { a.Clause(kEntry, RGD_UNINLINED_COPY, a[1]); }

// 663 report_group_clause: SEP_UNINLINED_COPY
VOG_ACTION(663) { a.Clause(kEntry, RGD_UNINLINED_COPY, a[1]); }

// 664 report_group_clause: error
VOG_ACTION(664) { a.Clause(kEntry, RGD_UNINLINED_COPY, a.ErrorNode()); }

// 665 report_line_position: integer_value opt_on_next_page
VOG_ACTION(665) { a.R() = Op(EX_RGD_POS_INT, a[1], a[2]); }

// 666 report_line_position: RW_PLUS integer_value
VOG_ACTION(666) { a.R() = Op(EX_RGD_POS_PLUS, a[2]); }

// 667 report_line_position: RW_NEXT RW_PAGE
VOG_ACTION(667) { a.R() = Op(EX_RGD_POS_NEXT_PAGE); }

// 668 opt_on_next_page: <empty>
VOG_ACTION(668) { a.R() = Nn(); }

// 669 opt_on_next_page: RW_NEXT RW_PAGE
VOG_ACTION(669) {
  a.R() = Op(EX_RGD_POS_ON_NEXT_PAGE);
}

// 670 opt_on_next_page: RW_ON RW_NEXT RW_PAGE
VOG_ACTION(670) { a.R() = Op(EX_RGD_POS_ON_NEXT_PAGE); }

// 671 report_group_type: RW_REPORT RW_HEADING
VOG_ACTION(671) { a.R() = Op(EX_RGD_REPORT_HEADING); }

// 672 report_group_type: RW_RH
VOG_ACTION(672) { a.R() = Op(EX_RGD_REPORT_HEADING); }

// 673 report_group_type: RW_PAGE RW_HEADING
VOG_ACTION(673) { a.R() = Op(EX_RGD_PAGE_HEADING); }

// 674 report_group_type: RW_PH
VOG_ACTION(674) { a.R() = Op(EX_RGD_PAGE_HEADING); }

// 675 report_group_type: RW_CONTROL RW_HEADING control_name_or_final
VOG_ACTION(675) { a.R() = Op(EX_RGD_CONTROL_HEADING, a[3]); }

// 676 report_group_type: RW_CH control_name_or_final
VOG_ACTION(676) { a.R() = Op(EX_RGD_CONTROL_HEADING, a[2]); }

// 677 report_group_type: RW_DETAIL
VOG_ACTION(677) { a.R() = Op(EX_RGD_DETAIL); }

// 678 report_group_type: RW_DE
VOG_ACTION(678) { a.R() = Op(EX_RGD_DETAIL); }

// 679 report_group_type: RW_CONTROL RW_FOOTING control_name_or_final
VOG_ACTION(679) { a.R() = Op(EX_RGD_CONTROL_FOOTING, a[3]); }

// 680 report_group_type: RW_CF control_name_or_final
VOG_ACTION(680) { a.R() = Op(EX_RGD_CONTROL_FOOTING, a[2]); }

// 681 report_group_type: RW_PAGE RW_FOOTING
VOG_ACTION(681) { a.R() = Op(EX_RGD_PAGE_FOOTING); }

// 682 report_group_type: RW_PF
VOG_ACTION(682) { a.R() = Op(EX_RGD_PAGE_FOOTING); }

// 683 report_group_type: RW_REPORT RW_FOOTING
VOG_ACTION(683) { a.R() = Op(EX_RGD_REPORT_FOOTING); }

// 684 report_group_type: RW_RF
VOG_ACTION(684) { a.R() = Op(EX_RGD_REPORT_FOOTING); }

// 685 opt_sum_upon: <empty>
VOG_ACTION(685) { a.R() = Nn(); }

// 686 opt_sum_upon: RW_UPON data_name_list
VOG_ACTION(686) { a.R() = Op(EX_RGD_SUM_UPON, a[2]); }

// 687 opt_sum_reset_on: <empty>
VOG_ACTION(687) { a.R() = Nn(); }

// 688 opt_sum_reset_on: RW_RESET opt_on control_name_or_final
VOG_ACTION(688) { a.R() = Op(EX_RGD_SUM_RESET_ON, a[3]); }
