// Grammar actions: INPUT-OUTPUT SECTION: FILE-CONTROL entries and I-O-CONTROL.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 193 input_output_section: opt_input_output_section_header file_control_paragraph opt_i_o_control_paragraph
VOG_ACTION(193) {
  a.R() = PartsOrFirst(a, SECTION_INPUT_OUTPUT, 3);
}

// 194 opt_input_output_section_header: <empty>
VOG_ACTION(194) { a.R() = Nn(); }

// 195 opt_input_output_section_header: RW_INPUT_OUTPUT_SECTION SEP_DOT
VOG_ACTION(195) { a.R() = Op(SECTION_INPUT_OUTPUT_HEADER); }

// 196 file_control_paragraph: opt_file_control_header file_control_entry_list
VOG_ACTION(196) {
  a.R() = PartsOrFirst(a, PARA_FILE_CONTROL, 2);
}

// 197 opt_file_control_header: <empty>
VOG_ACTION(197) { a.R() = Nn(); }

// 198 opt_file_control_header: RW_FILE_CONTROL SEP_DOT
VOG_ACTION(198) { a.R() = Op(PARA_FILE_CONTROL_HEADER); }

// 199 file_control_entry_list: <empty>
VOG_ACTION(199) { a.R() = Nn(); }

// 200 file_control_entry_list: file_control_entry_list file_control_entry
VOG_ACTION(200) { a.R() = Join(DECL_FC_ENTRY_LIST, a[1], a[2]); }

// 201 file_control_entry_begin: <empty>
VOG_ACTION(201) {
  a.Begin(kSelect, Op(DECL_FC_ENTRY));
  a.Set(kSelect, FC_OPTIONAL, a[-1]);
  a.Set(kSelect, FC_FILE_NAME, a[0]);
}

// 202 file_control_entry: RW_SELECT opt_optional_phrase file_name_ref file_control_entry_begin select_clause_list SEP_DOT
VOG_ACTION(202) {
  a.R() = a.End(kSelect);
}

// 203 file_control_entry: SEP_INLINED_COPY
VOG_ACTION(203) { a.R() = a[1]; }

// 204 file_control_entry: SEP_UNINLINED_COPY
VOG_ACTION(204) { a.R() = a[1]; }

// 205 file_control_entry: error
VOG_ACTION(205) { a.R() = a.ErrorNode(); }

// 206 opt_optional_phrase: <empty>
VOG_ACTION(206) { a.R() = Nn(); }

// 207 opt_optional_phrase: RW_OPTIONAL
VOG_ACTION(207) { a.R() = Op(FCX_OPTIONAL); }

// 208 opt_optional_phrase: RW_NOT RW_OPTIONAL
VOG_ACTION(208) { a.R() = Op(FCX_NOT_OPTIONAL); }

// 211 select_clause: RW_ASSIGN opt_to assign_target
VOG_ACTION(211) {
  a.Clause(kSelect, FC_ASSIGN, Op(FCX_ASSIGN, a[3]));
}

// 212 select_clause: opt_organization_is organization_kind
VOG_ACTION(212) { a.Clause(kSelect, FC_ORGANIZATION, Op(FCX_ORGANIZATION, a[2])); }

// 213 select_clause: RW_ORGANIZATION opt_is organization_kind_after_keyword
VOG_ACTION(213) { a.Clause(kSelect, FC_ORGANIZATION, Op(FCX_ORGANIZATION, a[3])); }

// 214 select_clause: RW_ACCESS opt_mode opt_is access_mode_kind
VOG_ACTION(214) { a.Clause(kSelect, FC_ACCESS_MODE, Op(FCX_ACCESS_MODE, a[4])); }

// 215 select_clause: RW_RELATIVE opt_key opt_is qualified_data_name
VOG_ACTION(215) { a.Clause(kSelect, FC_RELATIVE_KEY, Op(FCX_RELATIVE_KEY, a[4])); }

// 216 select_clause: RW_RECORD opt_key opt_is record_key_spec
VOG_ACTION(216) { a.Clause(kSelect, FC_RECORD_KEY, Op(FCX_RECORD_KEY, a[4])); }

// 217 alternate_record_key_begin: <empty>
VOG_ACTION(217) {
  a.Begin(kSub, Op(FCX_ALTERNATE_RECORD_KEY));
  a.Set(kSub, ALTRECKEY_KEY, a[0]);
}

// 218 select_clause: RW_ALTERNATE opt_record opt_key opt_is record_key_spec alternate_record_key_begin alternate_key_phrase_list
VOG_ACTION(218) {
  a.ListClause(kSelect, FC_ALT_RECORD_KEYS, FCX_ALTERNATE_RECORD_KEY_LIST, a.End(kSub));
}

// 219 select_clause: opt_file_word RW_STATUS opt_is qualified_data_name opt_data_name
VOG_ACTION(219) { a.Clause(kSelect, FC_FILE_STATUS, Op(FCX_FILE_STATUS, a[4], a[5])); }

// 220 select_clause: RW_SORT RW_STATUS opt_is qualified_data_name
VOG_ACTION(220) {
  a.Clause(kSelect, FC_FILE_STATUS, With(Op(FCX_FILE_STATUS), 0, a[4]));
}

// 221 select_clause: RW_LOCK opt_mode opt_is lock_mode_spec
VOG_ACTION(221) { a.Clause(kSelect, FC_LOCK_MODE, Op(FCX_LOCK_MODE_IS, a[4])); }

// 222 select_clause: RW_LOCKING opt_is lock_mode_kind
VOG_ACTION(222) {
  VogExpr* y = With(Op(FCX_LOCK_MODE_WITH), 0, a[3]);
  a.Clause(kSelect, FC_LOCK_MODE, Op(FCX_LOCK_MODE_IS, y));
}

// 223 select_clause: RW_PASSWORD opt_is qualified_data_name
VOG_ACTION(223) { a.Clause(kSelect, FC_PASSWORD, Op(FCX_PASSWORD, a[3])); }

// 224 select_clause: RW_PADDING opt_character opt_is operand
VOG_ACTION(224) { a.Clause(kSelect, FC_PADDING_CHAR, Op(FCX_PADDING_CHAR, a[4])); }

// 225 select_clause: RW_RECORD RW_DELIMITER opt_is record_delimiter_kind
VOG_ACTION(225) { a.Clause(kSelect, FC_REC_DELIMITER, Op(FCX_REC_DELIMITER, a[4])); }

// 226 select_clause: RW_RESERVE reserve_count opt_areas_word
VOG_ACTION(226) { a.Clause(kSelect, FC_RESERVE, Op(FCX_RESERVE, a[2])); }

// 227 select_clause: SEP_INLINED_COPY
VOG_ACTION(227) { a.Clause(kSelect, FC_UNINLINED_COPY, a[1]); }

// 228 select_clause: SEP_UNINLINED_COPY
VOG_ACTION(228) { a.Clause(kSelect, FC_UNINLINED_COPY, a[1]); }

// 229 select_clause: error
VOG_ACTION(229) { a.Clause(kSelect, FC_UNINLINED_COPY, a.ErrorNode()); }

// 230 assign_target: opt_external_or_dynamic assign_file_device assign_name_list
VOG_ACTION(230) { a.R() = Op(FCX_DEVICE, a[1], a[2], a[3]); }

// 231 assign_target: opt_external_or_dynamic assign_unit_device opt_assign_name_list
VOG_ACTION(231) { a.R() = Op(FCX_DEVICE, a[1], a[2], a[3]); }

// 232 opt_external_or_dynamic: <empty>
VOG_ACTION(232) { a.R() = Nn(); }

// 233 opt_external_or_dynamic: RW_EXTERNAL
VOG_ACTION(233) { a.R() = Op(FCX_EXTERNAL); }

// 234 opt_external_or_dynamic: RW_DYNAMIC
VOG_ACTION(234) { a.R() = Op(FCX_DYNAMIC); }

// 235 assign_file_device: <empty>
VOG_ACTION(235) { a.R() = Op(DEV_DISK_FILE); }

// 236 assign_file_device: RW_DISK RW_FILE
VOG_ACTION(236) { a.R() = Op(DEV_DISK_FILE); }

// 237 assign_file_device: RW_FILE
VOG_ACTION(237) { a.R() = Op(DEV_DISK_FILE); }

// 238 assign_file_device: RW_DISK RW_FROM
VOG_ACTION(238) { a.R() = Op(DEV_DISK_FROM_FILE); }

// 239 assign_file_device: RW_LINE RW_ADVANCING opt_file_word
VOG_ACTION(239) { a.R() = Op(DEV_LINE_ADVANCING); }

// 240 assign_file_device: opt_multiple RW_REEL opt_file_word
VOG_ACTION(240) { a.R() = Op(DEV_MULTIPLE_REEL); }

// 241 assign_file_device: opt_multiple RW_UNIT opt_file_word
VOG_ACTION(241) { a.R() = Op(DEV_MULTIPLE_UNIT); }

// 242 assign_file_device: RW_INPUT
VOG_ACTION(242) { a.R() = Op(DEV_INPUT); }

// 243 assign_file_device: RW_INPUT_OUTPUT
VOG_ACTION(243) { a.R() = Op(DEV_INPUT_OUTPUT); }

// 244 assign_file_device: RW_OUTPUT
VOG_ACTION(244) { a.R() = Op(DEV_OUTPUT); }

// 245 assign_file_device: RW_PRINT
VOG_ACTION(245) { a.R() = Op(DEV_PRINT); }

// 246 assign_file_device: RW_RANDOM
VOG_ACTION(246) { a.R() = Op(DEV_RANDOM); }

// 247 assign_unit_device: disk_word
VOG_ACTION(247) { a.R() = Op(DEV_DISK); }

// 248 assign_unit_device: RW_KEYBOARD
VOG_ACTION(248) { a.R() = Op(DEV_KEYBOARD); }

// 249 assign_unit_device: RW_DISPLAY
VOG_ACTION(249) { a.R() = Op(DEV_DISPLAY); }

// 250 assign_unit_device: RW_PRINTER
VOG_ACTION(250) { a.R() = Op(DEV_PRINTER); }

// 251 assign_unit_device: RW_PRINTER_1
VOG_ACTION(251) { a.R() = Op(DEV_PRINTER_1); }

// 252 opt_assign_name_list: <empty>
VOG_ACTION(252) { a.R() = Nn(); }

// 253 opt_assign_name_list: opt_assign_name_list assign_name
VOG_ACTION(253) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 254 assign_name_list: assign_name
VOG_ACTION(254) { a.R() = List(EX_LIST, a[1]); }

// 255 assign_name_list: assign_name_list assign_name
VOG_ACTION(255) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 256 assign_name: qualified_data_name
VOG_ACTION(256) { a.R() = a[1]; }

// 257 assign_name: TK_NONNUM_LIT
VOG_ACTION(257) { a.R() = a[1]; }

// 262 reserve_count: integer_value
VOG_ACTION(262) { a.R() = a[1]; }

// 263 reserve_count: RW_NO
VOG_ACTION(263) { a.R() = Op(EX_NO); }

// 266 organization_kind_after_keyword: RW_RELATIVE
VOG_ACTION(266) { a.R() = Op(FCX_ORG_RELATIVE); }

// 267 organization_kind_after_keyword: RW_RECORD RW_SEQUENTIAL
VOG_ACTION(267) { a.R() = Op(FCX_ORG_RECORD_SEQUENTIAL); }

// 268 organization_kind: RW_SEQUENTIAL
VOG_ACTION(268) { a.R() = Op(FCX_ORG_SEQUENTIAL); }

// 269 organization_kind: RW_LINE RW_SEQUENTIAL
VOG_ACTION(269) { a.R() = Op(FCX_ORG_LINE_SEQUENTIAL); }

// 270 organization_kind: RW_INDEXED
VOG_ACTION(270) { a.R() = Op(FCX_ORG_INDEXED); }

// 271 organization_kind: RW_BINARY RW_SEQUENTIAL
VOG_ACTION(271) { a.R() = Op(FCX_ORG_BINARY_SEQUENTIAL); }

// 272 access_mode_kind: RW_SEQUENTIAL
VOG_ACTION(272) { a.R() = Op(FCX_AM_SEQUENTIAL); }

// 273 access_mode_kind: RW_RANDOM
VOG_ACTION(273) { a.R() = Op(FCX_AM_RANDOM); }

// 274 access_mode_kind: RW_DYNAMIC
VOG_ACTION(274) { a.R() = Op(FCX_AM_DYNAMIC); }

// 275 record_key_spec: record_key_component_list
VOG_ACTION(275) { a.R() = Op(FCX_COMP_REC_KEY, a[1]); }

// 276 record_key_spec: split_key_name_def OP_EQ split_key_component_list opt_split_key_occurs
VOG_ACTION(276) { a.R() = Op(FCX_SPLIT_REC_KEY, a[1], a[3], a[4]); }

// 277 record_key_spec: split_key_name_def OP_EQ split_key_component RW_ALSO split_key_name_list
VOG_ACTION(277) {
  // As $3 + $5 made an ALSO list, built so that ALSO keeps its place among
  // the tokens.
  VogExpr* l = Op(SPLIT_KEY_COMP_ALSO_LIST, a[3], a[5]);
  VogExpr* x = Op(FCX_SPLIT_REC_KEY, a[1], l, nullptr);
  a.Pos(x);
  VogActMergeItem(l, 1, SPLIT_KEY_COMP_LIST);
  a.R() = x;
}

// 278 record_key_component_list: record_key_component
VOG_ACTION(278) { a.R() = List(FCX_REC_KEY_COMP_LIST, a[1]); }

// 279 record_key_component_list: record_key_component_list record_key_component
VOG_ACTION(279) { a.R() = Join(FCX_REC_KEY_COMP_LIST, a[1], a[2]); }

// 280 record_key_component: qualified_data_name
VOG_ACTION(280) { a.R() = a[1]; }

// 281 split_key_name_def: TK_USER_DEFD_WORD
VOG_ACTION(281) { a.R() = a.Define(1, CAT_SPLIT_KEY, 1); }

// 282 split_key_component_list: split_key_name_list
VOG_ACTION(282) { a.R() = a[1]; }

// 283 split_key_component_list: split_key_component RW_PLUS split_key_name_list
VOG_ACTION(283) {
  // A two-item list first, so that the tokens (PLUS among them) are handed
  // out in order; the items of the name list then take its place.
  VogExpr* x = Op(SPLIT_KEY_COMP_LIST, a[1], a[3]);
  a.Pos(x);
  VogActMergeItem(x, 1, SPLIT_KEY_COMP_LIST);
  a.R() = x;
}

// 284 split_key_name_list: split_key_component
VOG_ACTION(284) { a.R() = List(SPLIT_KEY_COMP_LIST, a[1]); }

// 285 split_key_name_list: split_key_name_list split_key_component
VOG_ACTION(285) { a.R() = Join(SPLIT_KEY_COMP_LIST, a[1], a[2]); }

// 286 split_key_component: qualified_data_name
VOG_ACTION(286) { a.R() = a[1]; }

// 287 opt_split_key_occurs: <empty>
VOG_ACTION(287) { a.R() = Nn(); }

// 288 opt_split_key_occurs: RW_OCCURS integer_value RW_TIMES
VOG_ACTION(288) { a.R() = Op(SPLIT_KEY_OCCURS, a[2]); }

// 291 alternate_key_phrase: RW_ORDER opt_by RW_ALPHABETIC_UPPER
VOG_ACTION(291) { a.Clause(kSub, ALTRECKEY_ORDERBY, Op(FCX_ALTKEY_ORDERBY_ALPHAUPPER)); }

// 292 alternate_key_phrase: RW_SUPPRESS RW_WHEN alphanumeric_literal
VOG_ACTION(292) { a.Clause(kSub, ALTRECKEY_SUPPRESS, Op(FCX_ALTKEY_SUPPRESS_WHEN, a[3])); }

// 293 alternate_key_phrase: opt_values opt_are ascending_or_descending
VOG_ACTION(293) { a.Clause(kSub, ALTRECKEY_VALUES, Op(FCX_ALTKEY_VALUES_ARE, a[3])); }

// 294 alternate_key_phrase: opt_with RW_DUPLICATES
VOG_ACTION(294) { a.Clause(kSub, ALTRECKEY_DUPLS, Op(FCX_ALTKEY_WITH_DUPLICATES)); }

// 295 lock_mode_spec: lock_mode_kind
VOG_ACTION(295) { a.R() = Op(FCX_LOCK_MODE_WITH, a[1], nullptr); }

// 296 lock_mode_spec: lock_mode_kind RW_WITH lock_mode_with_phrase
VOG_ACTION(296) { a.R() = Op(FCX_LOCK_MODE_WITH, a[1], a[3]); }

// 297 lock_mode_kind: RW_MANUAL
VOG_ACTION(297) { a.R() = Op(FCX_MANUAL); }

// 298 lock_mode_kind: RW_AUTOMATIC
VOG_ACTION(298) { a.R() = Op(FCX_AUTOMATIC); }

// 299 lock_mode_kind: RW_EXCLUSIVE
VOG_ACTION(299) { a.R() = Op(FCX_EXCLUSIVE); }

// 300 lock_mode_with_phrase: RW_LOCK RW_ON record_or_records
VOG_ACTION(300) { a.R() = Op(FCX_LOCK_ON_RECORD); }

// 301 lock_mode_with_phrase: RW_LOCK RW_ON RW_MULTIPLE record_or_records
VOG_ACTION(301) { a.R() = Op(FCX_LOCK_ON_MULT_RECS); }

// 302 lock_mode_with_phrase: RW_ROLLBACK
VOG_ACTION(302) { a.R() = Op(FCX_ROLLBACK); }

// 305 record_delimiter_kind: RW_STANDARD_1
VOG_ACTION(305) { a.R() = Op(FCX_STANDARD_1); }

// 306 record_delimiter_kind: concatenated_literal
VOG_ACTION(306) { a.R() = a[1]; }

// 312 opt_i_o_control_paragraph: <empty>
VOG_ACTION(312) { a.R() = Nn(); }

// 313 i_o_control_begin: <empty>
VOG_ACTION(313) {
  a.R() = Op(PARA_I_O_CONTROL);
}

// 314 opt_i_o_control_paragraph: RW_I_O_CONTROL SEP_DOT i_o_control_begin i_o_control_entry_list
VOG_ACTION(314) {
  a.R() = a[3];
  if (VogCellNode(a[3]) == nullptr) {
    a.Discard(4);  // the marker was reduced in a trial that failed
    return;
  }
  a[3]->SetArg(0, a[4]);
}

// 315 i_o_control_entry_list: <empty>
VOG_ACTION(315) { a.R() = Nn(); }

// 316 i_o_control_entry_list: i_o_control_entry_list i_o_control_entry
VOG_ACTION(316) { a.R() = Join(STMT_LIST, a[1], a[2]); }

// 317 i_o_control_entry: RW_RERUN opt_rerun_on_file opt_every_word rerun_condition opt_period
VOG_ACTION(317) { a.R() = Op(IOCX_RERUN, a[2], a[4]); }

// 318 i_o_control_entry: RW_SAME same_area_kind opt_area opt_for file_name_ref_list opt_period
VOG_ACTION(318) { a.R() = Op(IOCX_SAME_AREA, a[2], a[5]); }

// 319 i_o_control_entry: RW_MULTIPLE RW_FILE opt_tape_word opt_contains multiple_file_position_list opt_period
VOG_ACTION(319) { a.R() = Op(IOCX_MULTIPLE_FILE, a[5]); }

// 320 i_o_control_entry: RW_APPLY apply_kind opt_on file_name_ref_list opt_period
VOG_ACTION(320) { a.R() = Op(IOCX_APPLY, a[2], a[4]); }

// 323 same_area_kind: <empty>
VOG_ACTION(323) { a.R() = Nn(); }

// 324 same_area_kind: RW_RECORD
VOG_ACTION(324) { a.R() = Op(IOCX_RECORD); }

// 325 same_area_kind: RW_SORT
VOG_ACTION(325) { a.R() = Op(IOCX_SORT); }

// 326 same_area_kind: RW_SORT_MERGE
VOG_ACTION(326) { a.R() = Op(IOCX_SORT_MERGE); }

// 329 opt_rerun_on_file: <empty>
VOG_ACTION(329) { a.R() = Nn(); }

// 330 opt_rerun_on_file: RW_ON file_name_ref
VOG_ACTION(330) { a.R() = Op(IOCX_RERUN_ON, a[2]); }

// 331 rerun_condition: RW_END opt_of reel_or_unit opt_of file_name_ref
VOG_ACTION(331) { a.R() = Op(IOCX_END_OF, a[3], a[5]); }

// 332 rerun_condition: integer_value RW_RECORDS opt_of file_name_ref
VOG_ACTION(332) { a.R() = Op(IOCX_RECORDS_OF, a[1], a[4]); }

// 333 rerun_condition: integer_value RW_CLOCK_UNITS
VOG_ACTION(333) { a.R() = Op(IOCX_CLOCK_UNITS, a[1]); }

// 334 rerun_condition: unqualified_data_name
VOG_ACTION(334) { a.R() = a[1]; }

// 335 reel_or_unit: RW_REEL
VOG_ACTION(335) { a.R() = Op(IOCX_REEL); }

// 336 reel_or_unit: RW_UNIT
VOG_ACTION(336) { a.R() = Op(IOCX_UNIT); }

// 337 multiple_file_position_list: multiple_file_position
VOG_ACTION(337) { a.R() = List(EX_LIST, a[1]); }

// 338 multiple_file_position_list: multiple_file_position_list multiple_file_position
VOG_ACTION(338) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 339 multiple_file_position: file_name_ref opt_position_phrase
VOG_ACTION(339) { a.R() = Op(IOCX_FILE_POSN, a[1], a[2]); }

// 340 opt_position_phrase: <empty>
VOG_ACTION(340) { a.R() = Nn(); }

// 341 opt_position_phrase: RW_POSITION integer_value
VOG_ACTION(341) { a.R() = Op(IOCX_POSITION, a[2]); }

// 342 apply_kind: RW_WRITE_ONLY
VOG_ACTION(342) { a.R() = Op(IOCX_WRITE_ONLY); }

// 343 apply_kind: RW_CORE_INDEX
VOG_ACTION(343) { a.R() = Op(IOCX_CORE_INDEX); }

// 344 apply_kind: RW_RECORD_OVERFLOW
VOG_ACTION(344) { a.R() = Op(IOCX_RECORD_OVERFLOW); }

// 345 apply_kind: RW_REORG_CRITERIA
VOG_ACTION(345) { a.R() = Op(IOCX_REORG_CRITERIA); }
