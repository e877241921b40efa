// Grammar actions: ACCEPT and DISPLAY phrases: item lists, screen options, FROM sources,
// ON EXCEPTION phrases and scope terminators.
// Every item is a screen item collected like a screen entry, so the screen
// attribute rules set its slots too.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 928 accept_from_source: function_name_or_mnemonic_ref
VOG_ACTION(928) { a.R() = a[1]; }

// 929 accept_from_source: RW_DATE opt_yyyymmdd
VOG_ACTION(929) { a.R() = Op(ACCP_DATE, a[2]); }

// 930 accept_from_source: RW_DAY opt_yyyyddd
VOG_ACTION(930) { a.R() = Op(ACCP_DAY, a[2]); }

// 931 accept_from_source: RW_DAY_OF_WEEK
VOG_ACTION(931) { a.R() = Op(ACCP_DAY_OF_WEEK); }

// 932 accept_from_source: RW_TIME
VOG_ACTION(932) { a.R() = Op(ACCP_TIME); }

// 933 accept_from_source: RW_ENVIRONMENT
VOG_ACTION(933) { a.R() = Op(ACCP_ENVIRONMENT); }

// 934 accept_from_source: RW_ESCAPE opt_key
VOG_ACTION(934) { a.R() = Op(ACCP_ESC_KEY); }

// 935 accept_from_source: RW_EXCEPTION opt_status
VOG_ACTION(935) { a.R() = Op(ACCP_EXC_STATUS); }

// 936 accept_from_source: RW_LINE opt_number
VOG_ACTION(936) { a.R() = Op(ACCP_LINE_NUMBER); }

// 937 accept_from_source: RW_USER opt_name
VOG_ACTION(937) { a.R() = Op(ACCP_USER_NAME); }

// 938 opt_yyyymmdd: <empty>
VOG_ACTION(938) { a.R() = Nn(); }

// 939 opt_yyyymmdd: RW_YYYYMMDD
VOG_ACTION(939) { a.R() = Op(ACCP_DATE_YYYYMMDD); }

// 940 opt_yyyyddd: <empty>
VOG_ACTION(940) { a.R() = Nn(); }

// 941 opt_yyyyddd: RW_YYYYDDD
VOG_ACTION(941) { a.R() = Op(ACCP_DATE_YYYYDDD); }

// 942 accept_item_list: accept_item
VOG_ACTION(942) { a.R() = List(ACCEPT_ITEM_LIST, a[1]); }

// 943 accept_item_list: accept_item_list accept_item
VOG_ACTION(943) { a.R() = Join(ACCEPT_ITEM_LIST, a[1], a[2]); }

// 944 accept_item_begin: <empty>
VOG_ACTION(944) {
  a.Begin(kScreen, Op(ACCEPT_SCREEN_ITEM));
  a.Set(kScreen, IX_ACCP_POSN_SPEC, a[-1]);
  a.Set(kScreen, IX_ACCP_DATA_NAME, a[0]);
}

// 945 accept_item: opt_ms_screen_position identifier accept_item_begin accept_item_option_list
VOG_ACTION(945) { a.R() = a.End(kScreen); }

// 946 opt_ms_screen_position: <empty>
VOG_ACTION(946) { a.R() = Nn(); }

// 947 opt_ms_screen_position: SEP_LEFT_PAR ms_position_coordinate ms_position_coordinate SEP_RIGHT_PAR
VOG_ACTION(947) { a.R() = Op(EX_ADIS_MS_POSN, a[2], a[3]); }

// 948 ms_position_coordinate: operand
VOG_ACTION(948) { a.R() = a[1]; }

// 949 ms_position_coordinate: operand OP_PLUS integer_value
VOG_ACTION(949) { a.R() = Op(OP_ADD_IX, a[1], a[3]); }

// 950 ms_position_coordinate: operand OP_MINUS integer_value
VOG_ACTION(950) { a.R() = Op(OP_SUB_IX, a[1], a[3]); }

// 953 accept_item_option: opt_at RW_LINE opt_number operand
VOG_ACTION(953) { a.Clause(kScreen, IX_ACCP_LINE_NUMBER, Op(DSPL_LINE_NUMBER, a[4])); }

// 954 accept_item_option: col_or_column opt_number operand
VOG_ACTION(954) { a.Clause(kScreen, IX_ACCP_COLUMN_NUMBER, Op(DSPL_COLUMN_NUMBER, a[3])); }

// 955 accept_item_option: RW_AT operand
VOG_ACTION(955) { a.Clause(kScreen, IX_ACCP_AT_POS, Op(DSPL_AT, a[2])); }

// 956 accept_item_option: RW_FROM accept_from_source
VOG_ACTION(956) { a.Clause(kScreen, IX_ACCP_FROM_UPON, Op(ACCP_FROM, a[2])); }

// 957 accept_item_option: RW_MODE opt_is RW_BLOCK
VOG_ACTION(957) { a.Clause(kScreen, IX_ACCP_MODE_IS_BLOCK, Op(DSPL_MODE_IS_BLOCK)); }

// 958 accept_item_option: RW_PROMPT opt_character opt_is opt_literal
VOG_ACTION(958) { a.Clause(kScreen, IX_ACCP_PROMPT, Op(ACCP_PROMPT, a[4])); }

// 959 accept_item_option: RW_UNIT operand
VOG_ACTION(959) { a.Clause(kScreen, IX_ACCP_FROM_UPON, Op(DSPL_UNIT, a[2])); }

// 960 accept_item_option: pos_or_position operand
VOG_ACTION(960) { a.Clause(kScreen, IX_ACCP_AT_POS, Op(DSPL_POSITION, a[2])); }

// 961 accept_item_option: RW_ECHO
VOG_ACTION(961) { a.Clause(kScreen, IX_ACCP_SECURE, Op(ACCP_ECHO)); }

// 962 accept_item_option: RW_CONVERT
VOG_ACTION(962) { a.Clause(kScreen, IX_ACCP_CONVERT, Op(ACCP_CONVERT)); }

// 963 accept_item_option: RW_TAB
VOG_ACTION(963) { a.Clause(kScreen, IX_ACCP_TAB, Op(ACCP_TAB)); }

// 964 accept_item_option: RW_NO RW_BEEP
VOG_ACTION(964) { a.Clause(kScreen, IX_ACCP_BELL, Op(ACCP_NO_BEEP)); }

// 965 accept_item_option: RW_OFF
VOG_ACTION(965) { a.Clause(kScreen, IX_ACCP_OFF, Op(ACCP_OFF)); }

// 966 accept_item_option: RW_HIGH
VOG_ACTION(966) { a.Clause(kScreen, IX_ACCP_HIGH_LOW, Op(DSPL_HIGH)); }

// 967 accept_item_option: RW_LOW
VOG_ACTION(967) { a.Clause(kScreen, IX_ACCP_HIGH_LOW, Op(DSPL_LOW)); }

// 968 accept_item_option: RW_REVERSE
VOG_ACTION(968) { a.Clause(kScreen, IX_ACCP_REVERSE, Op(DSPL_REVERSE)); }

// 969 accept_item_option: RW_WITH
VOG_ACTION(969) { a.Clause(kScreen, IX_ACCP_WITH, Op(DSPL_WITH)); }

// 972 accept_item_option: RW_TIME_OUT RW_AFTER operand
VOG_ACTION(972) { a.Clause(kScreen, IX_ACCP_TIMEOUT, Op(ACCP_TIMEOUT, a[3])); }

// 973 accept_item_option: RW_TIMEOUT RW_AFTER operand
VOG_ACTION(973) { a.Clause(kScreen, IX_ACCP_TIMEOUT, Op(ACCP_TIMEOUT, a[3])); }

// 974 accept_item_option: RW_LEFT_JUSTIFY
VOG_ACTION(974) { a.Clause(kScreen, IX_ACCP_JUST, Op(ACCP_LEFT_JUSTIFY)); }

// 975 accept_item_option: RW_RIGHT_JUSTIFY
VOG_ACTION(975) { a.Clause(kScreen, IX_ACCP_JUST, Op(ACCP_RIGHT_JUSTIFY)); }

// 976 accept_item_option: RW_SPACE_FILL
VOG_ACTION(976) { a.Clause(kScreen, IX_ACCP_SPACE_FILL, Op(ACCP_SPACE_FILL)); }

// 977 accept_item_option: RW_TRAILING_SIGN
VOG_ACTION(977) { a.Clause(kScreen, IX_ACCP_SIGN, Op(ACCP_TRAILING_SIGN)); }

// 978 accept_item_option: RW_UPDATE
VOG_ACTION(978) { a.Clause(kScreen, IX_ACCP_UPDATE, Op(ACCP_UPDATE)); }

// 979 accept_item_option: RW_UPPER
VOG_ACTION(979) { a.Clause(kScreen, IX_ACCP_UPPER, Op(ACCP_UPPER)); }

// 980 accept_item_option: RW_LOWER
VOG_ACTION(980) { a.Clause(kScreen, IX_ACCP_LOWER, Op(ACCP_LOWER)); }

// 981 opt_on_accept_exception: <empty>
VOG_ACTION(981) { a.R() = Nn(); }

// 982 on_accept_exception_begin: <empty>
VOG_ACTION(982) { a.R() = Op(ON_ACCEPT_EXCEPTION); }

// 983 opt_on_accept_exception: opt_on_before_keyword exception_or_escape opt_identifier on_accept_exception_begin statement_block
VOG_ACTION(983) {
  // ONACCPEXC_IDENT, ONACCPEXC_STMTS
  a.R() = Fill(a, 4, {3, 5});
}

// 986 opt_not_on_accept_exception: <empty>
VOG_ACTION(986) { a.R() = Nn(); }

// 987 not_on_accept_exception_begin: <empty>
VOG_ACTION(987) { a.R() = Op(NOT_ON_ACCEPT_EXCEPTION); }

// 988 opt_not_on_accept_exception: CMB_NOT_ON_AT opt_on_before_keyword exception_or_escape opt_identifier not_on_accept_exception_begin statement_block
VOG_ACTION(988) {
  // NOTONACCPEXC_IDENT, NOTONACCPEXC_STMTS
  a.R() = Fill(a, 5, {4, 6});
}

// 989 opt_end_accept: <empty>
VOG_ACTION(989) { a.R() = Nn(); }

// 990 opt_end_accept: RW_END_ACCEPT
VOG_ACTION(990) { a.R() = Op(EX_END_ACCEPT); }

// 1073 display_item_list: display_item
VOG_ACTION(1073) { a.R() = List(DISPLAY_ITEM_LIST, a[1]); }

// 1074 display_item_list: display_item_list display_item
VOG_ACTION(1074) { a.R() = Join(DISPLAY_ITEM_LIST, a[1], a[2]); }

// 1075 display_item_begin: <empty>
VOG_ACTION(1075) {
  a.Begin(kScreen, Op(DISPLAY_SCREEN_ITEM));
  a.Set(kScreen, IX_DSPL_POSN_SPEC, a[-1]);
  a.Set(kScreen, IX_DSPL_DATA_NAME, a[0]);
}

// 1076 display_item: opt_ms_screen_position display_operand display_item_begin display_item_option_list
VOG_ACTION(1076) { a.R() = a.End(kScreen); }

// 1077 display_operand: operand
VOG_ACTION(1077) { a.R() = a[1]; }

// 1078 display_operand: RW_ERASE
VOG_ACTION(1078) { a.R() = Op(DSPL_MS_ERASE); }

// 1081 display_item_option: opt_at RW_LINE opt_number operand
VOG_ACTION(1081) { a.Clause(kScreen, IX_DSPL_LINE_NUMBER, Op(DSPL_LINE_NUMBER, a[4])); }

// 1082 display_item_option: col_or_column opt_number operand
VOG_ACTION(1082) { a.Clause(kScreen, IX_DSPL_COLUMN_NUMBER, Op(DSPL_COLUMN_NUMBER, a[3])); }

// 1083 display_item_option: RW_AT operand
VOG_ACTION(1083) { a.Clause(kScreen, IX_DSPL_AT_POS, Op(DSPL_AT, a[2])); }

// 1084 display_item_option: RW_UPON function_name_or_mnemonic_ref
VOG_ACTION(1084) { a.Clause(kScreen, IX_DSPL_FROM_UPON, Op(DSPL_UPON, a[2])); }

// 1085 display_item_option: RW_MODE opt_is RW_BLOCK
VOG_ACTION(1085) { a.Clause(kScreen, IX_DSPL_MODE_IS_BLOCK, Op(DSPL_MODE_IS_BLOCK)); }

// 1086 display_item_option: RW_UNIT operand
VOG_ACTION(1086) { a.Clause(kScreen, IX_DSPL_FROM_UPON, Op(DSPL_UNIT, a[2])); }

// 1087 display_item_option: pos_or_position operand
VOG_ACTION(1087) { a.Clause(kScreen, IX_DSPL_AT_POS, Op(DSPL_POSITION, a[2])); }

// 1088 display_item_option: RW_HIGH
VOG_ACTION(1088) { a.Clause(kScreen, IX_DSPL_HIGH_LOW, Op(DSPL_HIGH)); }

// 1089 display_item_option: RW_LOW
VOG_ACTION(1089) { a.Clause(kScreen, IX_DSPL_HIGH_LOW, Op(DSPL_LOW)); }

// 1090 display_item_option: RW_REVERSE
VOG_ACTION(1090) { a.Clause(kScreen, IX_DSPL_REVERSE, Op(DSPL_REVERSE)); }

// 1091 display_item_option: RW_WITH
VOG_ACTION(1091) { a.Clause(kScreen, IX_DSPL_WITH, Op(DSPL_WITH)); }

// 1092 display_item_option: RW_NO RW_ADVANCING
VOG_ACTION(1092) { a.Clause(kScreen, IX_DSPL_NO_ADVANCING, Op(DSPL_NO_ADVANCING)); }

// 1095 display_item_option: error
VOG_ACTION(1095) { a.Clause(kScreen, IX_DSPL_UNINLINED_COPY, a.ErrorNode()); }

// 1096 opt_on_display_exception: <empty>
VOG_ACTION(1096) { a.R() = Nn(); }

// 1097 on_display_exception_begin: <empty>
VOG_ACTION(1097) { a.R() = Op(ON_DISPLAY_EXCEPTION); }

// 1098 opt_on_display_exception: opt_on_before_keyword RW_EXCEPTION on_display_exception_begin statement_block
VOG_ACTION(1098) { a.R() = Fill(a, 3, {4}); }

// 1099 opt_not_on_display_exception: <empty>
VOG_ACTION(1099) { a.R() = Nn(); }

// 1100 not_on_display_exception_begin: <empty>
VOG_ACTION(1100) { a.R() = Op(NOT_ON_DISPLAY_EXCEPTION); }

// 1101 opt_not_on_display_exception: CMB_NOT_ON_AT opt_on_before_keyword RW_EXCEPTION not_on_display_exception_begin statement_block
VOG_ACTION(1101) { a.R() = Fill(a, 4, {5}); }

// 1102 opt_end_display: <empty>
VOG_ACTION(1102) { a.R() = Nn(); }

// 1103 opt_end_display: RW_END_DISPLAY
VOG_ACTION(1103) { a.R() = Op(EX_END_DISPLAY); }
