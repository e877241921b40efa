// Grammar actions: SPECIAL-NAMES paragraph.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 62 special_names_begin: <empty>
VOG_ACTION(62) {
  a.Begin(kSpecialNames, Op(PARA_SPECIAL_NAMES));
  a.Set(kSpecialNames, SN_NOT_USED, a[0]);
  a.Switch(VogSwitch::kContextKeywordsOn, 1);
}
VOG_TRIAL_ACTION(62) { a.Switch(VogSwitch::kContextKeywordsOn, 1); }

// 63 special_names_paragraph: RW_SPECIAL_NAMES SEP_DOT empty_null_node special_names_begin special_names_clause_list opt_period
VOG_ACTION(63) {
  a.R() = a.End(kSpecialNames);
  a.Switch(VogSwitch::kContextKeywordsOn, 0);
}
VOG_TRIAL_ACTION(63) { a.Switch(VogSwitch::kContextKeywordsOn, 0); }

// 64 empty_null_node: <empty>
VOG_ACTION(64) { a.R() = Nn(); }

// 67 switch_clause_begin: <empty>
VOG_ACTION(67) {
  a.Begin(kSub, Op(SNX_FUNC_SWITCH));
  a.Set(kSub, SNX_FUNC_SWITCH__SW_IOF, a[-1]);
  a.Set(kSub, SNX_FUNC_SWITCH__MNEM, a[0]);
}

// 68 special_names_clause: switch_name opt_switch_is_mnemonic switch_clause_begin switch_status_list
VOG_ACTION(68) {
  a.ListClause(kSpecialNames, SN_FUNC_SWITCH, SNX_FUNC_SWITCH_LIST, a.End(kSub));
}

// 69 special_names_clause: function_name function_name_is_phrase
VOG_ACTION(69) {
  if (OperOf(a[1]) == IOF_CONSOLE && OperOf(a[2]) == IOF_CRT) {
    VogExpr* x = Op(SNX_CONSOLE_IS_CRT);
    VogGatherTokensWalker(a[1], &x->tail);
    VogGatherTokensWalker(a[2], &x->tail);
    a.Pos(x);
    a.Set(kSpecialNames, SN_CONSOLE, x);
    a.Del(1);
    a.Del(2);
    return;
  }
  if (OperOf(a[2]) == IOF_CRT) a.Err(VString("CRT can only appear in CONSOLE IS CRT"), a[2]);
  VogExpr* x = With(With(Op(SNX_FUNC_SWITCH), 0, a[1]), 1, a[2]);
  a.Add(kSpecialNames, SN_FUNC_SWITCH, SNX_FUNC_SWITCH_LIST, x);
}

// 70 special_names_clause: RW_ALPHABET alphabet_name_def opt_is alphabet_kind
VOG_ACTION(70) {
  a.ListClause(kSpecialNames, SN_ALPHABET, SNX_ALPHABET_LIST, Op(SNX_ALPHABET, a[2], a[4]));
}

// 71 special_names_clause: RW_SYMBOLIC opt_characters symbolic_character_def_list opt_is_or_are integer_list opt_symbolic_characters_in
VOG_ACTION(71) {
  a.ListClause(kSpecialNames, SN_SYMB_CHARS, SNX_SYMB_CHARS_LIST, Op(SNX_SYMB_CHARS, a[3], a[5], a[6]));
}

// 72 special_names_clause: RW_SYMBOLIC RW_CONSTANT symbolic_constant_def_list
VOG_ACTION(72) {
  a.ListClause(kSpecialNames, SN_SYMBOLIC_CONSTANT, SNX_SYMBOLIC_CONSTANT_LIST, Op(SNX_SYMBOLIC_CONSTANT, a[3]));
}

// 73 special_names_clause: RW_CLASS class_name_def opt_is alphabet_literal_range_list
VOG_ACTION(73) { a.ListClause(kSpecialNames, SN_CLASS, SNX_CLASS_LIST, Op(SNX_CLASS, a[2], a[4])); }

// 74 special_names_clause: RW_CURRENCY opt_sign_word opt_is currency_sign_literal
VOG_ACTION(74) {
  // The literal's value is taken first: a second CURRENCY SIGN clause is
  // refused and deleted by Set, literal and all.
  VString v = VogCellNode(a[4]) ? a[4]->Value() : VString();
  VogExpr* x = Op(SNX_CURRENCY_SIGN, a[4]);
  a.Pos(x);
  VogTxtPosn at = VogSrcPosnBegWalker(x);
  a.Set(kSpecialNames, SN_CURRENCY_SIGN, x);
  if (v.Len() == 3)
    a.H().SetCurrencyChar(v.CStr()[1]);
  else
    a.H().Message(MSG_ERR, VString("Currency Sign literal must have length of one"), &at);
}

// 75 special_names_clause: RW_DECIMAL_POINT opt_is RW_COMMA
VOG_ACTION(75) {
  a.H().SetDecimalPoint(',');
  a.Set(kSpecialNames, SN_DECIMAL_POINT, Op(SNX_DECIMAL_POINT));
}

// 76 special_names_clause: RW_NUMERIC RW_SIGN opt_is RW_TRAILING RW_SEPARATE
VOG_ACTION(76) {
  a.Clause(kSpecialNames, SN_NUMERIC_SIGN, Op(SNX_NUMERIC_SIGN_IS_TS));
  a.Switch(VogSwitch::kNumSignTrailSep, 1);
}

// 77 special_names_clause: RW_CALL_CONVENTION integer_literal opt_is mnemonic_name_def
VOG_ACTION(77) {
  a.ListClause(kSpecialNames, SN_CALL_CONVENTION, SNX_CALL_CONV_LIST, Op(SNX_CALL_CONVENTION, a[2], a[4]));
}

// 78 special_names_clause: RW_CURSOR opt_is unqualified_data_name
VOG_ACTION(78) { a.Clause(kSpecialNames, SN_CURSOR, Op(SNX_CURSOR, a[3])); }

// 79 special_names_clause: RW_CRT RW_STATUS opt_is unqualified_data_name
VOG_ACTION(79) { a.Clause(kSpecialNames, SN_CRT_STATUS, Op(SNX_CRT_STATUS, a[4])); }

// 80 special_names_clause: SEP_INLINED_COPY
VOG_ACTION(80) { a.Clause(kSpecialNames, SN_UNINLINED_COPY, a[1]); }

// 81 special_names_clause: SEP_UNINLINED_COPY
VOG_ACTION(81) { a.Clause(kSpecialNames, SN_UNINLINED_COPY, a[1]); }

// 82 special_names_clause: error
VOG_ACTION(82) { a.Clause(kSpecialNames, SN_UNINLINED_COPY, a.ErrorNode()); }

// 83 switch_name: RW_SWITCH_0
VOG_ACTION(83) { a.R() = Op(SW_SWITCH_0); }

// 84 switch_name: RW_SWITCH_1
VOG_ACTION(84) { a.R() = Op(SW_SWITCH_1); }

// 85 switch_name: RW_SWITCH_2
VOG_ACTION(85) { a.R() = Op(SW_SWITCH_2); }

// 86 switch_name: RW_SWITCH_3
VOG_ACTION(86) { a.R() = Op(SW_SWITCH_3); }

// 87 switch_name: RW_SWITCH_4
VOG_ACTION(87) { a.R() = Op(SW_SWITCH_4); }

// 88 switch_name: RW_SWITCH_5
VOG_ACTION(88) { a.R() = Op(SW_SWITCH_5); }

// 89 switch_name: RW_SWITCH_6
VOG_ACTION(89) { a.R() = Op(SW_SWITCH_6); }

// 90 switch_name: RW_SWITCH_7
VOG_ACTION(90) { a.R() = Op(SW_SWITCH_7); }

// 91 switch_name: RW_SWITCH_8
VOG_ACTION(91) { a.R() = Op(SW_SWITCH_8); }

// 92 switch_name: RW_SWITCH TK_NONNUM_LIT
VOG_ACTION(92) { a.R() = Op(SW_SWITCH, a[2]); }

// 93 switch_name: RW_SWITCH integer_value
VOG_ACTION(93) {
  SwitchName(a);
}

// 94 switch_name: RW_UPSI_0
VOG_ACTION(94) { a.R() = Op(SW_UPSI_0); }

// 95 switch_name: RW_UPSI_1
VOG_ACTION(95) { a.R() = Op(SW_UPSI_1); }

// 96 switch_name: RW_UPSI_2
VOG_ACTION(96) { a.R() = Op(SW_UPSI_2); }

// 97 switch_name: RW_UPSI_3
VOG_ACTION(97) { a.R() = Op(SW_UPSI_3); }

// 98 switch_name: RW_UPSI_4
VOG_ACTION(98) { a.R() = Op(SW_UPSI_4); }

// 99 switch_name: RW_UPSI_5
VOG_ACTION(99) { a.R() = Op(SW_UPSI_5); }

// 100 switch_name: RW_UPSI_6
VOG_ACTION(100) { a.R() = Op(SW_UPSI_6); }

// 101 switch_name: RW_UPSI_7
VOG_ACTION(101) { a.R() = Op(SW_UPSI_7); }

// 102 function_name_or_mnemonic_ref: function_name
VOG_ACTION(102) { a.R() = a[1]; }

// 103 function_name_or_mnemonic_ref: mnemonic_name_ref
VOG_ACTION(103) { a.R() = a[1]; }

// 104 function_name: RW_TAB
VOG_ACTION(104) { a.R() = Op(IOF_TAB); }

// 105 function_name: RW_PRINTER
VOG_ACTION(105) { a.R() = Op(IOF_PRINTER); }

// 106 function_name: RW_FORMFEED
VOG_ACTION(106) { a.R() = Op(IOF_FORMFEED); }

// 107 function_name: RW_CRT
VOG_ACTION(107) { a.R() = Op(IOF_CRT); }

// 108 function_name: RW_CRT_UNDER
VOG_ACTION(108) { a.R() = Op(IOF_CRT_UNDER); }

// 109 function_name: RW_CONSOLE
VOG_ACTION(109) { a.R() = Op(IOF_CONSOLE); }

// 110 function_name: RW_COMMAND_LINE
VOG_ACTION(110) { a.R() = Op(IOF_COMMAND_LINE); }

// 111 function_name: RW_ARGUMENT_NUMBER
VOG_ACTION(111) { a.R() = Op(IOF_ARG_NUMBER); }

// 112 function_name: RW_ARGUMENT_VALUE
VOG_ACTION(112) { a.R() = Op(IOF_ARG_VALUE); }

// 113 function_name: RW_ENVIRONMENT_NAME
VOG_ACTION(113) { a.R() = Op(IOF_ENV_NAME); }

// 114 function_name: RW_ENVIRONMENT_VALUE
VOG_ACTION(114) { a.R() = Op(IOF_ENV_VALUE); }

// 115 function_name: RW_SYSIN
VOG_ACTION(115) { a.R() = Op(IOF_SYSIN); }

// 116 function_name: RW_SYSIPT
VOG_ACTION(116) { a.R() = Op(IOF_SYSIN); }

// 117 function_name: RW_SYSOUT
VOG_ACTION(117) { a.R() = Op(IOF_SYSOUT); }

// 118 function_name: RW_SYSLIST
VOG_ACTION(118) { a.R() = Op(IOF_SYSOUT); }

// 119 function_name: RW_SYSLST
VOG_ACTION(119) { a.R() = Op(IOF_SYSOUT); }

// 120 function_name: RW_SYSPCH
VOG_ACTION(120) { a.R() = Op(IOF_SYSPUNCH); }

// 121 function_name: RW_SYSPUNCH
VOG_ACTION(121) { a.R() = Op(IOF_SYSPUNCH); }

// 122 function_name: RW_C01
VOG_ACTION(122) { a.R() = Op(IOF_C01); }

// 123 function_name: RW_C02
VOG_ACTION(123) { a.R() = Op(IOF_C02); }

// 124 function_name: RW_C03
VOG_ACTION(124) { a.R() = Op(IOF_C03); }

// 125 function_name: RW_C04
VOG_ACTION(125) { a.R() = Op(IOF_C04); }

// 126 function_name: RW_C05
VOG_ACTION(126) { a.R() = Op(IOF_C05); }

// 127 function_name: RW_C06
VOG_ACTION(127) { a.R() = Op(IOF_C06); }

// 128 function_name: RW_C07
VOG_ACTION(128) { a.R() = Op(IOF_C07); }

// 129 function_name: RW_C08
VOG_ACTION(129) { a.R() = Op(IOF_C08); }

// 130 function_name: RW_C09
VOG_ACTION(130) { a.R() = Op(IOF_C09); }

// 131 function_name: RW_C10
VOG_ACTION(131) { a.R() = Op(IOF_C010); }

// 132 function_name: RW_C11
VOG_ACTION(132) { a.R() = Op(IOF_C011); }

// 133 function_name: RW_C12
VOG_ACTION(133) { a.R() = Op(IOF_C012); }

// 134 function_name: RW_CSP
VOG_ACTION(134) { a.R() = Op(IOF_CSP); }

// 135 function_name: RW_S01
VOG_ACTION(135) { a.R() = Op(IOF_S01); }

// 136 function_name: RW_S02
VOG_ACTION(136) { a.R() = Op(IOF_S02); }

// 137 function_name: RW_S03
VOG_ACTION(137) { a.R() = Op(IOF_S03); }

// 138 function_name: RW_S04
VOG_ACTION(138) { a.R() = Op(IOF_S04); }

// 139 function_name: RW_S05
VOG_ACTION(139) { a.R() = Op(IOF_S05); }

// 141 opt_switch_is_mnemonic: mnemonic_name_def
VOG_ACTION(141) { a.R() = Op(SNX_IS, a[1]); }

// 142 opt_switch_is_mnemonic: RW_IS mnemonic_name_def
VOG_ACTION(142) { a.R() = Op(SNX_IS, a[2]); }

// 143 function_name_is_phrase: opt_is mnemonic_name_def
VOG_ACTION(143) { a.R() = Op(SNX_IS, a[2]); }

// 144 function_name_is_phrase: opt_is RW_CRT
VOG_ACTION(144) { a.R() = Op(IOF_CRT); }

// 145 mnemonic_name_def: TK_USER_DEFD_WORD
VOG_ACTION(145) { a.R() = a.Define(1, CAT_MNEMONIC); }

// 146 opt_mnemonic_name_ref: <empty>
VOG_ACTION(146) { a.R() = Nn(); }

// 147 opt_mnemonic_name_ref: mnemonic_name_ref
VOG_ACTION(147) { a.R() = a[1]; }

// 148 mnemonic_name_ref: TK_USER_DEFD_WORD
VOG_ACTION(148) { a.R() = a.Use(1, CAT_MNEMONIC); }

// 151 switch_status_phrase: RW_ON opt_status opt_is switch_condition_name_def
VOG_ACTION(151) { a.Clause(kSub, SNX_FUNC_SWITCH__ON_STATUS, Op(SNX_ON_STATUS, a[4])); }

// 152 switch_status_phrase: RW_OFF opt_status opt_is switch_condition_name_def
VOG_ACTION(152) { a.Clause(kSub, SNX_FUNC_SWITCH__OFF_STATUS, Op(SNX_OFF_STATUS, a[4])); }

// 153 switch_condition_name_def: TK_USER_DEFD_WORD
VOG_ACTION(153) { a.R() = a.Define(1, CAT_SWITCH_COND); }

// 154 alphabet_name_def: TK_USER_DEFD_WORD
VOG_ACTION(154) { a.R() = a.Define(1, CAT_ALPHABET); }

// 155 alphabet_name_ref: TK_USER_DEFD_WORD
VOG_ACTION(155) { a.R() = a.Use(1, CAT_ALPHABET); }

// 156 alphabet_kind: RW_STANDARD_1
VOG_ACTION(156) { a.R() = Op(SNX_STANDARD_1); }

// 157 alphabet_kind: RW_ASCII
VOG_ACTION(157) { a.R() = Op(SNX_STANDARD_1); }

// 158 alphabet_kind: RW_STANDARD_2
VOG_ACTION(158) { a.R() = Op(SNX_STANDARD_2); }

// 159 alphabet_kind: RW_NATIVE
VOG_ACTION(159) { a.R() = Op(SNX_NATIVE); }

// 160 alphabet_kind: RW_EBCDIC
VOG_ACTION(160) { a.R() = Op(SNX_EBCDIC); }

// 161 alphabet_kind: alphabet_literal_range_list
VOG_ACTION(161) { a.R() = a[1]; }

// 162 alphabet_literal_range_list: alphabet_literal_range
VOG_ACTION(162) { a.R() = List(SNX_ALPHA_RANGE_LIST, a[1]); }

// 163 alphabet_literal_range_list: alphabet_literal_range_list alphabet_literal_range
VOG_ACTION(163) { a.R() = Join(SNX_ALPHA_RANGE_LIST, a[1], a[2]); }

// 164 alphabet_literal_range: alphabet_also_list
VOG_ACTION(164) { a.R() = Op(EX_ALPH_LITER_RANGE, a[1], nullptr); }

// 165 alphabet_literal_range: literal thru_keyword literal
VOG_ACTION(165) { a.R() = Op(EX_ALPH_LITER_RANGE, a[1], a[3]); }

// 166 alphabet_also_list: literal
VOG_ACTION(166) { a.R() = List(EX_ALPH_ALSO_LIST, a[1]); }

// 167 alphabet_also_list: alphabet_also_list RW_ALSO literal
VOG_ACTION(167) { a.R() = Join(EX_ALPH_ALSO_LIST, a[1], a[3]); }

// 168 symbolic_character_def_list: symbolic_character_def
VOG_ACTION(168) { a.R() = List(EX_LIST, a[1]); }

// 169 symbolic_character_def_list: symbolic_character_def_list symbolic_character_def
VOG_ACTION(169) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 170 symbolic_character_def: TK_USER_DEFD_WORD
VOG_ACTION(170) { a.R() = a.Define(1, CAT_SYMBOLIC_CHAR); }

// 171 symbolic_character_ref: UW_SYMBOLIC_CHAR
VOG_ACTION(171) { a.R() = a.Use(1, CAT_SYMBOLIC_CHAR); }

// 172 opt_symbolic_characters_in: <empty>
VOG_ACTION(172) { a.R() = Nn(); }

// 173 opt_symbolic_characters_in: RW_IN alphabet_name_ref
VOG_ACTION(173) { a.R() = Op(SNX_SYMB_CHARS_IN, a[2]); }

// 174 symbolic_constant_def_list: symbolic_constant_def
VOG_ACTION(174) { a.R() = List(SNX_SYMB_CONST_LIST, a[1]); }

// 175 symbolic_constant_def_list: symbolic_constant_def_list symbolic_constant_def
VOG_ACTION(175) { a.R() = Join(SNX_SYMB_CONST_LIST, a[1], a[2]); }

// 176 symbolic_constant_def: symbolic_constant_name_def RW_IS literal_without_all
VOG_ACTION(176) { a.R() = Op(SNX_SYMB_CONST, a[1], a[3]); }

// 177 symbolic_constant_name_def: TK_USER_DEFD_WORD
VOG_ACTION(177) { a.R() = a.Define(1, CAT_SYMBOLIC_CONSTANT); }

// 178 symbolic_constant_ref: UW_SYMBOLIC_CONSTANT
VOG_ACTION(178) { a.R() = a.Use(1, CAT_SYMBOLIC_CONSTANT); }

// 179 class_name_def: TK_USER_DEFD_WORD
VOG_ACTION(179) { a.R() = a.Define(1, CAT_CLASS); }

// 180 class_name_ref: TK_USER_DEFD_WORD
VOG_ACTION(180) { a.R() = a.Use(1, CAT_CLASS); }

// 183 currency_sign_literal: literal_without_all
VOG_ACTION(183) { a.R() = a[1]; }
