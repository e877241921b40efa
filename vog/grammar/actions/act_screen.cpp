// Grammar actions: SCREEN SECTION and screen attributes.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 691 screen_section: <empty>
VOG_ACTION(691) { a.R() = Nn(); }

// 692 screen_section: RW_SCREEN RW_SECTION SEP_DOT screen_entry_list
VOG_ACTION(692) {
  a.AddEntry(0, nullptr, 1);
  VogExpr*& dd = a.DdList();
  VogExpr* x = With(Op(SECTION_SCREEN), 0, dd);
  dd = nullptr;
  a.R() = x;
  a.Pos(x);
  if (VogArgSlot* s = x->ArgSlots(0)) s->tokens.AppendList(x->tail);
}

// 695 screen_entry_begin: <empty>
VOG_ACTION(695) {
  BeginEntry(a, kScreen, DECL_SCRD_ENTRY);
}

// 696 screen_description_entry: integer_literal opt_screen_name_or_filler screen_entry_begin screen_clause_list SEP_DOT
VOG_ACTION(696) {
  EndEntry(a, DECL_SCRD);
}

// 697 screen_description_entry: SEP_INLINED_COPY
VOG_ACTION(697) {
  CopyBetweenEntries(a, DECL_SCRD);
}

// 698 screen_description_entry: SEP_UNINLINED_COPY
VOG_ACTION(698) {
  UninlinedCopyBetweenEntries(a);
}

// 699 screen_description_entry: error
VOG_ACTION(699) {
  ErrorBetweenEntries(a);
}

// 700 opt_screen_name_or_filler: <empty>
VOG_ACTION(700) { a.R() = Nn(); }

// 701 opt_screen_name_or_filler: RW_FILLER
VOG_ACTION(701) { a.R() = Op(EX_FILLER); }

// 702 opt_screen_name_or_filler: screen_name_def
VOG_ACTION(702) { a.R() = a[1]; }

// 703 screen_name_def: TK_USER_DEFD_WORD
VOG_ACTION(703) { a.R() = a.Define(1, CAT_SCREEN, 1); }

// 710 screen_clause: error
VOG_ACTION(710) { a.Clause(kScreen, IX_ADIS_UNINLINED_COPY, a.ErrorNode()); }

// 711 display_attribute: RW_BELL
VOG_ACTION(711) { a.Clause(kScreen, IX_ADIS_BELL, Op(DSPL_BELL)); }

// 712 display_attribute: RW_BEEP
VOG_ACTION(712) { a.Clause(kScreen, IX_ADIS_BELL, Op(DSPL_BELL)); }

// 713 display_attribute: RW_BLINK
VOG_ACTION(713) { a.Clause(kScreen, IX_ADIS_BLINK, Op(DSPL_BLINK)); }

// 714 display_attribute: RW_ERASE opt_erase_eol_eos
VOG_ACTION(714) { a.Clause(kScreen, IX_ADIS_ERASE, Op(DSPL_ERASE, a[2])); }

// 715 display_attribute: RW_GRID
VOG_ACTION(715) { a.Clause(kScreen, IX_ADIS_GRID, Op(DSPL_GRID)); }

// 716 display_attribute: RW_HIGHLIGHT
VOG_ACTION(716) { a.Clause(kScreen, IX_ADIS_HIGH_LOW, Op(DSPL_HIGHLIGHT)); }

// 717 display_attribute: RW_BOLD
VOG_ACTION(717) { a.Clause(kScreen, IX_ADIS_HIGH_LOW, Op(DSPL_HIGHLIGHT)); }

// 718 display_attribute: RW_LOWLIGHT
VOG_ACTION(718) { a.Clause(kScreen, IX_ADIS_HIGH_LOW, Op(DSPL_LOWLIGHT)); }

// 719 display_attribute: RW_DIM
VOG_ACTION(719) { a.Clause(kScreen, IX_ADIS_HIGH_LOW, Op(DSPL_LOWLIGHT)); }

// 720 display_attribute: RW_LEFTLINE
VOG_ACTION(720) { a.Clause(kScreen, IX_ADIS_LEFTLINE, Op(DSPL_LEFTLINE)); }

// 721 display_attribute: RW_OVERLINE
VOG_ACTION(721) { a.Clause(kScreen, IX_ADIS_OVERLINE, Op(DSPL_OVERLINE)); }

// 722 display_attribute: RW_REVERSE_VIDEO
VOG_ACTION(722) { a.Clause(kScreen, IX_ADIS_REVERSE, Op(DSPL_REVERSE_VIDEO)); }

// 723 display_attribute: RW_REVERSED
VOG_ACTION(723) { a.Clause(kScreen, IX_ADIS_REVERSE, Op(DSPL_REVERSE_VIDEO)); }

// 724 display_attribute: RW_SIZE opt_is operand
VOG_ACTION(724) { a.Clause(kScreen, IX_ADIS_SIZE, Op(DSPL_SIZE, a[3])); }

// 725 display_attribute: RW_UNDERLINE
VOG_ACTION(725) { a.Clause(kScreen, IX_ADIS_UNDERLINE, Op(DSPL_UNDERLINE)); }

// 726 display_attribute: RW_UNDERLINED
VOG_ACTION(726) { a.Clause(kScreen, IX_ADIS_UNDERLINE, Op(DSPL_UNDERLINE)); }

// 727 display_attribute: RW_FOREGROUND_COLOR opt_is operand
VOG_ACTION(727) { a.Clause(kScreen, IX_ADIS_FOREGROUND_COLOR, Op(DSPL_FOREGROUND_COLOR, a[3])); }

// 728 display_attribute: RW_FOREGROUND_COLOUR opt_is operand
VOG_ACTION(728) { a.Clause(kScreen, IX_ADIS_FOREGROUND_COLOR, Op(DSPL_FOREGROUND_COLOR, a[3])); }

// 729 display_attribute: RW_BACKGROUND_COLOR opt_is operand
VOG_ACTION(729) { a.Clause(kScreen, IX_ADIS_BACKGROUND_COLOR, Op(DSPL_BACKGROUND_COLOR, a[3])); }

// 730 display_attribute: RW_BACKGROUND_COLOUR opt_is operand
VOG_ACTION(730) { a.Clause(kScreen, IX_ADIS_BACKGROUND_COLOR, Op(DSPL_BACKGROUND_COLOR, a[3])); }

// 731 display_attribute: RW_CONTROL opt_is operand
VOG_ACTION(731) { a.Clause(kScreen, IX_ADIS_CONTROL, Op(DSPL_CONTROL, a[3])); }

// 732 opt_erase_eol_eos: <empty>
VOG_ACTION(732) { a.R() = Nn(); }

// 733 opt_erase_eol_eos: RW_EOL
VOG_ACTION(733) { a.R() = Op(DSPL_EOL); }

// 734 opt_erase_eol_eos: RW_EOS
VOG_ACTION(734) { a.R() = Op(DSPL_EOS); }

// 735 accept_attribute: RW_AUTO
VOG_ACTION(735) { a.Clause(kScreen, IX_ADIS_AUTO, Op(ACCP_AUTO)); }

// 736 accept_attribute: RW_AUTO_SKIP
VOG_ACTION(736) { a.Clause(kScreen, IX_ADIS_AUTO, Op(ACCP_AUTO)); }

// 737 accept_attribute: RW_FULL
VOG_ACTION(737) { a.Clause(kScreen, IX_ADIS_FULL, Op(ACCP_FULL)); }

// 738 accept_attribute: RW_LENGTH_CHECK
VOG_ACTION(738) { a.Clause(kScreen, IX_ADIS_FULL, Op(ACCP_FULL)); }

// 739 accept_attribute: RW_REQUIRED
VOG_ACTION(739) { a.Clause(kScreen, IX_ADIS_REQUIRED, Op(ACCP_REQUIRED)); }

// 740 accept_attribute: RW_EMPTY_CHECK
VOG_ACTION(740) { a.Clause(kScreen, IX_ADIS_REQUIRED, Op(ACCP_REQUIRED)); }

// 741 accept_attribute: RW_SECURE
VOG_ACTION(741) { a.Clause(kScreen, IX_ADIS_SECURE, Op(ACCP_SECURE)); }

// 742 accept_attribute: RW_NO_ECHO
VOG_ACTION(742) { a.Clause(kScreen, IX_ADIS_SECURE, Op(ACCP_SECURE)); }

// 743 accept_attribute: RW_ZERO_FILL
VOG_ACTION(743) { a.Clause(kScreen, IX_ADIS_ZERO_FILL, Op(ACCP_ZERO_FILL)); }

// 744 blank_line_or_screen: RW_BLANK blank_extent
VOG_ACTION(744) { a.Clause(kScreen, IX_ADIS_BLANK, Op(DSPL_BLANK, a[2])); }

// 745 blank_extent: RW_SCREEN
VOG_ACTION(745) { a.R() = Op(DSPL_SCREEN); }

// 746 blank_extent: RW_LINE
VOG_ACTION(746) { a.R() = Op(DSPL_LINE); }

// 747 screen_item_clause: RW_PROMPT opt_character opt_is operand
VOG_ACTION(747) { a.Clause(kScreen, IX_ADIS_PROMPT, Op(SCRD_PROMPT, a[4])); }

// 748 screen_item_clause: RW_LINE opt_number opt_is opt_screen_plus_minus opt_operand
VOG_ACTION(748) { a.Clause(kScreen, IX_ADIS_LINE_NUMBER, Op(SCRD_LINE_NUMBER, a[4], a[5])); }

// 749 screen_item_clause: col_or_column opt_number opt_is opt_screen_plus_minus opt_operand
VOG_ACTION(749) { a.Clause(kScreen, IX_ADIS_COLUMN_NUMBER, Op(SCRD_COLUMN_NUMBER, a[4], a[5])); }

// 750 screen_item_clause: opt_value_is literal_without_all
VOG_ACTION(750) { a.Clause(kScreen, IX_SCRD_VALUE, Op(SCRD_VALUE, a[2])); }

// 751 screen_item_clause: picture_keyword picture_string
VOG_ACTION(751) { a.Clause(kScreen, IX_SCRD_PICTURE, Op(SCRD_PICTURE, a[2])); }

// 752 screen_item_clause: RW_FROM operand
VOG_ACTION(752) { a.Clause(kScreen, IX_SCRD_FROM, Op(SCRD_FROM, a[2])); }

// 753 screen_item_clause: RW_TO identifier
VOG_ACTION(753) { a.Clause(kScreen, IX_SCRD_TO, Op(SCRD_TO, a[2])); }

// 754 screen_item_clause: RW_USING identifier
VOG_ACTION(754) { a.Clause(kScreen, IX_SCRD_USING, Op(SCRD_USING, a[2])); }

// 755 screen_item_clause: opt_usage_is RW_DISPLAY
VOG_ACTION(755) { a.Clause(kScreen, IX_SCRD_USAGE, Op(SCRD_USAGE, Op(DU_DISPLAY))); }

// 756 screen_item_clause: RW_BLANK opt_when RW_ZERO
VOG_ACTION(756) { a.Clause(kScreen, IX_SCRD_BWZ, Op(SCRD_BWZ)); }

// 757 screen_item_clause: justified_keyword opt_justified_right
VOG_ACTION(757) { a.Clause(kScreen, IX_ADIS_JUST, Op(SCRD_JUSTIFIED)); }

// 758 screen_item_clause: opt_sign_is sign_leading_or_trailing opt_sign_separate
VOG_ACTION(758) { a.Clause(kScreen, IX_ADIS_SIGN, Op(SCRD_SIGN, a[2], a[3])); }

// 759 screen_item_clause: RW_OCCURS integer_value opt_times
VOG_ACTION(759) { a.Clause(kScreen, IX_SCRD_OCCURS, Op(SCRD_OCCURS, a[2])); }

// 760 opt_screen_plus_minus: <empty>
VOG_ACTION(760) { a.R() = Nn(); }

// 761 opt_screen_plus_minus: RW_PLUS
VOG_ACTION(761) { a.R() = Op(SCRD_PLUS); }

// 762 opt_screen_plus_minus: OP_PLUS
VOG_ACTION(762) { a.R() = Op(SCRD_PLUS); }

// 763 opt_screen_plus_minus: OP_MINUS
VOG_ACTION(763) { a.R() = Op(SCRD_MINUS); }
