// Grammar actions: DATA DIVISION sections, FD/SD entries and data description entries.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 348 data_division_header: <empty>
VOG_ACTION(348) {
  if (!a.Dial(VOG_DIAL_MF)) a.Warn("DATA DIVISION header is missing");
  a.R() = Nn();
}

// 349 data_division_header: RW_DATA_DIVISION SEP_DOT
VOG_ACTION(349) { a.R() = Op(DIVISION_DATA_HEADER); }

// 350 empty_schema_section: <empty>
VOG_ACTION(350) { a.R() = Nn(); }

// 351 file_section: file_section_header file_description_list
VOG_ACTION(351) {
  a.R() = PartsOrFirst(a, SECTION_FILE, 2);
}

// 352 file_section_header: <empty>
VOG_ACTION(352) { a.R() = Nn(); }

// 353 file_section_header: RW_FILE_SECTION SEP_DOT
VOG_ACTION(353) { a.R() = Op(SECTION_FILE_HEADER); }

// 354 file_description_list: <empty>
VOG_ACTION(354) { a.R() = Nn(); }

// 355 file_description_list: file_description_list file_description
VOG_ACTION(355) { a.R() = Join(DECL_FD_LIST, a[1], a[2]); }

namespace {

// The records of a file or sort description are level-01 entries: a
// level-77 item among them is no record of the file, and the file's
// lengths could not be told.
void RefuseLevel77Records(VogAct& a, VogExpr* records) {
  if (OperOf(records) != DECL_DD_LIST) return;
  for (int i = 0; i < records->ArgNo(); ++i) {
    VogExpr* holder = records->Args(i);
    VogExpr* entry = OperOf(holder) == DECL_DD ? holder->Args(DDH_ENTRY) : nullptr;
    VogExpr* level = OperOf(entry) == DECL_DD_ENTRY ? entry->Args(DD_LEVEL) : nullptr;
    if (OperOf(level) != INT_NUM_CONST || level->IntValue() != 77) continue;
    VogExpr* name = entry->Args(DD_DATA_NAME);
    VString text = VStringPrintf("Level 77 item '%s' is not allowed in a file description",
                                 OperOf(name) == NAMED_OBJ_DEF ? name->Value().CStr() : "FILLER");
    VogTxtPosn at = VogSrcPosnBegWalker(entry);
    a.H().Message(MSG_ERR, text, &at);
  }
}

}  // namespace

// 356 file_description: file_description_entry data_description_entries
VOG_ACTION(356) {
  RefuseLevel77Records(a, a[2]);
  a.R() = Op(DECL_FD, a[1], a[2]);
}

// 357 file_description: SEP_INLINED_COPY
VOG_ACTION(357) { a.R() = a[1]; }

// 358 file_description: SEP_UNINLINED_COPY
VOG_ACTION(358) { a.R() = a[1]; }

// 359 fd_entry_begin: <empty>
VOG_ACTION(359) {
  a.Begin(kFd, Op(DECL_FD_ENTRY));
  a.Set(kFd, FD_LEVEL, a[-1]);
  a.Set(kFd, FD_FILE_NAME, a[0]);
}

// 360 file_description_entry: fd_or_sd_keyword fd_file_name_def fd_entry_begin fd_clause_list SEP_DOT
VOG_ACTION(360) {
  a.R() = a.End(kFd);
}

// 361 fd_or_sd_keyword: RW_FD
VOG_ACTION(361) { a.R() = Op(FDX_LEVEL); }

// 362 fd_or_sd_keyword: RW_SD
VOG_ACTION(362) { a.R() = Op(SDX_LEVEL); }

// 363 fd_file_name_def: TK_USER_DEFD_WORD
VOG_ACTION(363) { a.R() = a.Define(1, CAT_FILE); }

// 364 file_name_ref_list: file_name_ref
VOG_ACTION(364) { a.R() = List(EX_LIST, a[1]); }

// 365 file_name_ref_list: file_name_ref_list file_name_ref
VOG_ACTION(365) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 366 file_name_ref: TK_USER_DEFD_WORD
VOG_ACTION(366) { a.R() = a.Use(1, CAT_FILE); }

// 369 fd_clause: RW_RECORD opt_contains integer_range empty_record_compression opt_characters
VOG_ACTION(369) { a.Clause(kFd, FD_RECORD_SIZE, Op(FDX_RECORD_CONTAINS, a[3], a[4])); }

// 370 fd_clause: RW_RECORD opt_is RW_VARYING opt_in opt_size opt_record_varying_from opt_record_varying_to empty_record_compression opt_characters opt_depending_on
VOG_ACTION(370) { a.Clause(kFd, FD_RECORD_SIZE, Op(FDX_RECORD_VARYING, a[6], a[7], a[8], a[10])); }

// 371 fd_clause: RW_BLOCK opt_contains integer_range opt_block_contains_unit
VOG_ACTION(371) { a.Clause(kFd, FD_BLOCK_SIZE, Op(FDX_BLOCK_CONTAINS, a[3], a[4])); }

// 372 recording_mode_words_on: <empty>
VOG_ACTION(372) {
  a.Switch(VogSwitch::kContextKeywordsOn, 1);
}

// 373 fd_clause: RW_RECORDING recording_mode_words_on opt_mode opt_is recording_mode_value
VOG_ACTION(373) {
  a.Switch(VogSwitch::kContextKeywordsOn, 0);
  a.Clause(kFd, FD_REC_MODE, Op(FDX_REC_MODE, a[5]));
}
VOG_TRIAL_ACTION(373) { a.Switch(VogSwitch::kContextKeywordsOn, 0); }

// 374 linage_clause_begin: <empty>
VOG_ACTION(374) {
  a.Begin(kEntry, Op(FDX_LINAGE));
  a.Set(kEntry, FDX_LINAGE__PAGE_SIZE, a[-1]);
}

// 375 fd_clause: RW_LINAGE opt_is operand opt_linage_lines linage_clause_begin linage_phrase_list
VOG_ACTION(375) {
  VogExpr* e = a.Elt(VString("LINAGE-COUNTER"));
  a.Set(kEntry, FDX_LINAGE__COUNTER, a.DefineElt(e, CAT_DATA, 1));
  a.Clause(kFd, FD_LINAGE, a.End(kEntry));
}

// 376 fd_clause: RW_CODE_SET opt_is alphabet_name_ref opt_code_set_for
VOG_ACTION(376) { a.Clause(kFd, FD_CODE_SET, Op(FDX_CODE_SET, a[3], a[4])); }

// 377 fd_clause: report_is_reports_are report_name_ref_list
VOG_ACTION(377) { a.Clause(kFd, FD_REPORT, Op(FDX_REPORT, a[2])); }

// 378 fd_clause: opt_is RW_EXTERNAL
VOG_ACTION(378) { a.Clause(kFd, FD_EXTERNAL, Op(DX_EXTERNAL)); }

// 379 fd_clause: opt_is RW_GLOBAL
VOG_ACTION(379) { a.Clause(kFd, FD_GLOBAL, Op(DX_GLOBAL)); }

// 381 fd_clause: RW_DATA record_is_records_are data_records_commit unqualified_data_name_list
VOG_ACTION(381) { a.Clause(kFd, FD_DATA_RECORDS, Op(FDX_DATA_RECORDS, a[4])); }

// 382 fd_clause: RW_LABEL record_is_records_are label_records_value
VOG_ACTION(382) { a.Clause(kFd, FD_LABEL_RECORDS, Op(FDX_LABEL_RECORDS, a[3])); }

// 383 value_of_words_on: <empty>
VOG_ACTION(383) {
  if (a.Dial(VOG_DIAL_WANG)) a.Switch(VogSwitch::kContextKeywordsOn, 1);
}

// 384 fd_clause: RW_VALUE RW_OF value_of_words_on value_of_item_list
VOG_ACTION(384) {
  a.Switch(VogSwitch::kContextKeywordsOn, 0);
  a.ListClause(kFd, FD_VALUE_OF, FDX_VALUE_OF_LIST, Op(FDX_VALUE_OF, a[4]));
}
VOG_TRIAL_ACTION(384) { a.Switch(VogSwitch::kContextKeywordsOn, 0); }

// 385 fd_clause: SEP_INLINED_COPY
VOG_ACTION(385) { a.Clause(kFd, FD_UNINLINED_COPY, a[1]); }

// 386 fd_clause: SEP_UNINLINED_COPY
VOG_ACTION(386) { a.Clause(kFd, FD_UNINLINED_COPY, a[1]); }

// 387 fd_clause: error
VOG_ACTION(387) {
  a.Clause(kFd, FD_UNINLINED_COPY, a.ErrorNode());
  // A clause that turned the context words on (RECORDING MODE, VALUE OF)
  // and was cut short by the error never reaches the rule that turns them
  // off: the words after the FD would be read as keywords.
  a.Switch(VogSwitch::kContextKeywordsOn, 0);
}

// 388 opt_record_varying_from: <empty>
VOG_ACTION(388) { a.R() = Nn(); }

// 389 opt_record_varying_from: integer_value
VOG_ACTION(389) { a.R() = Op(FDX_FROM, a[1]); }

// 390 opt_record_varying_from: RW_FROM integer_value
VOG_ACTION(390) { a.R() = Op(FDX_FROM, a[2]); }

// 391 opt_record_varying_to: <empty>
VOG_ACTION(391) { a.R() = Nn(); }

// 392 opt_record_varying_to: RW_TO integer_value
VOG_ACTION(392) { a.R() = Op(FDX_TO, a[2]); }

// 393 empty_record_compression: <empty>
VOG_ACTION(393) { a.R() = Nn(); }

// 394 opt_depending_on: <empty>
VOG_ACTION(394) { a.R() = Nn(); }

// 395 opt_depending_on: RW_DEPENDING opt_on qualified_data_name
VOG_ACTION(395) { a.R() = Op(EX_DEPENDING_ON, a[3]); }

// 396 recording_mode_value: RW_F
VOG_ACTION(396) { a.R() = Op(FDX_MODE_FIXED); }

// 397 recording_mode_value: RW_FIXED
VOG_ACTION(397) { a.R() = Op(FDX_MODE_FIXED); }

// 398 recording_mode_value: RW_V
VOG_ACTION(398) { a.R() = Op(FDX_MODE_VARIABLE); }

// 399 recording_mode_value: RW_VARIABLE
VOG_ACTION(399) { a.R() = Op(FDX_MODE_VARIABLE); }

// 400 recording_mode_value: RW_U
VOG_ACTION(400) { a.R() = Op(FDX_MODE_U); }

// 401 recording_mode_value: RW_S
VOG_ACTION(401) { a.R() = Op(FDX_MODE_S); }

// 404 linage_phrase: opt_with RW_FOOTING opt_at operand
VOG_ACTION(404) { a.Clause(kEntry, FDX_LINAGE__FOOTING, Op(FDX_LIN_FOOTING, a[4])); }

// 405 linage_phrase: opt_lines_at RW_TOP operand
VOG_ACTION(405) { a.Clause(kEntry, FDX_LINAGE__TOP, Op(FDX_LIN_TOP, a[3])); }

// 406 linage_phrase: opt_lines_at RW_BOTTOM operand
VOG_ACTION(406) { a.Clause(kEntry, FDX_LINAGE__BOTTOM, Op(FDX_LIN_BOTTOM, a[3])); }

// 413 opt_code_set_for: <empty>
VOG_ACTION(413) { a.R() = Nn(); }

// 414 opt_code_set_for: RW_FOR identifier_list
VOG_ACTION(414) { a.R() = Op(FDX_CODE_SET_FOR, a[2]); }

// 417 opt_block_contains_unit: <empty>
VOG_ACTION(417) { a.R() = Nn(); }

// 418 opt_block_contains_unit: RW_RECORDS
VOG_ACTION(418) { a.R() = Op(FDX_RECORDS); }

// 419 opt_block_contains_unit: RW_CHARACTERS
VOG_ACTION(419) { a.R() = Op(FDX_CHARACTERS); }

// 422 label_records_value: RW_STANDARD
VOG_ACTION(422) { a.R() = Op(FDX_STANDARD); }

// 423 label_records_value: RW_OMITTED
VOG_ACTION(423) { a.R() = Op(FDX_OMITTED); }

// 424 label_records_value: unqualified_data_name_list
VOG_ACTION(424) { a.R() = a[1]; }

// 425 value_of_item_list: value_of_item
VOG_ACTION(425) { a.R() = List(FDX_VALUE_OF_ITEM_LIST, a[1]); }

// 426 value_of_item_list: value_of_item_list value_of_item
VOG_ACTION(426) { a.R() = Join(FDX_VALUE_OF_ITEM_LIST, a[1], a[2]); }

// 427 value_of_item: value_of_item_name opt_is operand
VOG_ACTION(427) { a.R() = Op(FDX_VALUE_OF_ITEM, a[1], a[3]); }

// 428 value_of_item_name: qualified_data_name
VOG_ACTION(428) { a.R() = a[1]; }

// 429 value_of_item_name: RW_FILE_ID
VOG_ACTION(429) { a.R() = Op(FDX_VO_FILE_ID); }

// 430 data_description_entries: data_entry_list
VOG_ACTION(430) {
  a.AddEntry(0, nullptr, 1);
  a.R() = a.TakeDdList();
}

// 433 data_entry_begin: <empty>
VOG_ACTION(433) {
  a.H().CheckLevelNumber(a[-2]);
  a.Begin(kEntry, Op(a.Dial(VOG_DIAL_WANG) ? DECL_DD_ENTRY_WANG_DISPLAY : DECL_DD_ENTRY));
  a.Set(kEntry, DD_LEVEL, a[-2]);
  a.Set(kEntry, DD_COPY_BEF_NAME, a[-1]);
  a.Set(kEntry, DD_DATA_NAME, a[0]);
}

// 434 data_description_entry: integer_literal opt_copy_before_data_name opt_data_name_or_filler data_entry_begin data_clause_list SEP_DOT
VOG_ACTION(434) {
  EndEntry(a, DECL_DD);
}

// 435 data_description_entry: exec_statement opt_period
VOG_ACTION(435) {
  a.AddEntry(0, nullptr, 1);
  VogExpr* x = a[1];
  if (OperOf(x) == STMT_EXEC)
    x->SetOper(STMT_EXEC_IN_DCL, 0, 0);
  else if (OperOf(x) == STMT_EXEC_SQL)
    x->SetOper(STMT_EXEC_SQL_IN_DCL, 0, 0);
  if (VogCellNode(x)) x->from_src = 0;
  a.Pos(x);
  a.DdAppend(x);
}

// 436 data_description_entry: SEP_INLINED_COPY
VOG_ACTION(436) {
  CopyBetweenEntries(a, DECL_DD);
}

// 437 data_description_entry: SEP_UNINLINED_COPY
VOG_ACTION(437) {
  UninlinedCopyBetweenEntries(a);
}

// 438 data_description_entry: error
VOG_ACTION(438) {
  ErrorBetweenEntries(a);
}

// 440 opt_copy_before_data_name: SEP_INLINED_COPY
VOG_ACTION(440) { a.R() = a[1]; }

// 441 opt_copy_before_data_name: SEP_UNINLINED_COPY
VOG_ACTION(441) { a.R() = a[1]; }

// 442 opt_data_name_or_filler: <empty>
VOG_ACTION(442) { a.R() = Nn(); }

// 443 opt_data_name_or_filler: RW_FILLER
VOG_ACTION(443) { a.R() = Op(EX_FILLER); }

// 444 opt_data_name_or_filler: data_name_def
VOG_ACTION(444) { a.R() = a[1]; }

// 445 data_name_def: TK_USER_DEFD_WORD
VOG_ACTION(445) { a.R() = a.Define(1, CAT_DATA, 1); }

// 446 data_name_def: UW_CONSTANT_NAME
VOG_ACTION(446) {
  a.Warn("Double definition of 78-level constant. Second definition is ignored.");
  a.R() = a.Define(1, CAT_CONSTANT, 1);
}

// 449 data_clause: RW_REDEFINES preceding_data_name
VOG_ACTION(449) { a.Clause(kEntry, DD_REDEFINES, Op(DX_REDEFINES, a[2])); }

// 450 data_clause: RW_RENAMES renames_thru_phrase
VOG_ACTION(450) { a.Clause(kEntry, DD_RENAMES, Op(DX_RENAMES, a[2])); }

// 451 data_clause: opt_is RW_EXTERNAL
VOG_ACTION(451) { a.Clause(kEntry, DD_EXTERNAL, Op(DX_EXTERNAL)); }

// 452 data_clause: opt_is RW_GLOBAL
VOG_ACTION(452) { a.Clause(kEntry, DD_GLOBAL, Op(DX_GLOBAL)); }

// 453 data_clause: picture_keyword opt_is picture_string
VOG_ACTION(453) { a.Clause(kEntry, DD_PICTURE, Op(DX_PICTURE, a[3])); }

// 454 data_clause: opt_usage_is usage_value
VOG_ACTION(454) { a.Clause(kEntry, DD_USAGE, Op(DX_USAGE, a[2])); }

// 455 data_clause: RW_OCCURS opt_integer_range opt_times opt_depending_on occurs_key_list opt_indexed_by
VOG_ACTION(455) { a.Clause(kEntry, DD_OCCURS, Op(DX_OCCURS, a[2], a[4], a[5], a[6], nullptr)); }

// 456 data_clause: opt_sign_is sign_leading_or_trailing opt_sign_separate
VOG_ACTION(456) { a.Clause(kEntry, DD_SIGN, Op(DX_SIGN, a[2], a[3])); }

// 457 data_clause: sync_keyword opt_sync_left_right
VOG_ACTION(457) { a.Clause(kEntry, DD_SYNCHRONIZED, Op(DX_SYNCHRONIZED, a[2])); }

// 458 data_clause: justified_keyword opt_justified_right
VOG_ACTION(458) { a.Clause(kEntry, DD_JUSTIFIED, Op(DX_JUSTIFIED)); }

// 459 data_clause: RW_BLANK opt_when zero_keyword
VOG_ACTION(459) { a.Clause(kEntry, DD_BWZ, Op(DX_BWZ)); }

// 460 data_clause: value_is_values_are value_range_list opt_when_set_to_false
VOG_ACTION(460) { a.Clause(kEntry, DD_VALUE, Op(EX_COND_VALUE, a[2], a[3])); }

// 461 data_clause: SEP_INLINED_COPY
VOG_ACTION(461) { a.Clause(kEntry, DD_UNINLINED_COPY, a[1]); }

// 462 data_clause: SEP_UNINLINED_COPY
VOG_ACTION(462) { a.Clause(kEntry, DD_UNINLINED_COPY, a[1]); }

// 463 data_clause: error
VOG_ACTION(463) { a.Clause(kEntry, DD_UNINLINED_COPY, a.ErrorNode()); }

// 464 renames_thru_phrase: preceding_data_name
VOG_ACTION(464) { a.R() = Op(EX_RENAMES_THRU, a[1], nullptr); }

// 465 renames_thru_phrase: preceding_data_name thru_keyword preceding_data_name
VOG_ACTION(465) { a.R() = Op(EX_RENAMES_THRU, a[1], a[3]); }

// 468 picture_string: TK_PIC_CHAR_STRING
VOG_ACTION(468) { a.R() = a[1]; }

// 471 usage_value: RW_DISPLAY
VOG_ACTION(471) { a.R() = Op(DU_DISPLAY); }

// 472 usage_value: RW_COMPUTATIONAL
VOG_ACTION(472) {
  a.R() = Op(RmDialect(a) ? DU_COMP_RM : DU_COMP);
}

// 473 usage_value: RW_COMP
VOG_ACTION(473) {
  a.R() = Op(RmDialect(a) ? DU_COMP_RM : DU_COMP);
}

// 474 usage_value: RW_BINARY
VOG_ACTION(474) { a.R() = Op(DU_BINARY); }

// 475 usage_value: RW_COMPUTATIONAL_4
VOG_ACTION(475) { a.R() = Op(DU_COMP_4); }

// 476 usage_value: RW_COMP_4
VOG_ACTION(476) { a.R() = Op(DU_COMP_4); }

// 477 usage_value: RW_COMPUTATIONAL_1
VOG_ACTION(477) {
  a.R() = Op(RmDialect(a) ? DU_COMP_1_RM : a.Dial(VOG_DIAL_ACU) ? DU_COMP_1_ACU : DU_COMP_1);
}

// 478 usage_value: RW_COMP_1
VOG_ACTION(478) {
  a.R() = Op(RmDialect(a) ? DU_COMP_1_RM : a.Dial(VOG_DIAL_ACU) ? DU_COMP_1_ACU : DU_COMP_1);
}

// 479 usage_value: RW_COMPUTATIONAL_2
VOG_ACTION(479) {
  a.R() = Op(a.Dial(VOG_DIAL_ACU) ? DU_COMP_2_ACU : DU_COMP_2);
}

// 480 usage_value: RW_COMP_2
VOG_ACTION(480) {
  a.R() = Op(a.Dial(VOG_DIAL_ACU) ? DU_COMP_2_ACU : DU_COMP_2);
}

// 481 usage_value: RW_COMPUTATIONAL_0
VOG_ACTION(481) { a.R() = Op(DU_COMP_0); }

// 482 usage_value: RW_COMP_0
VOG_ACTION(482) { a.R() = Op(DU_COMP_0); }

// 483 usage_value: RW_COMPUTATIONAL_3
VOG_ACTION(483) { a.R() = Op(DU_COMP_3); }

// 484 usage_value: RW_COMP_3
VOG_ACTION(484) { a.R() = Op(DU_COMP_3); }

// 485 usage_value: RW_PACKED_DECIMAL
VOG_ACTION(485) { a.R() = Op(DU_PACKED_DECIMAL); }

// 486 usage_value: RW_COMPUTATIONAL_5
VOG_ACTION(486) { a.R() = Op(DU_COMP_5); }

// 487 usage_value: RW_COMP_5
VOG_ACTION(487) { a.R() = Op(DU_COMP_5); }

// 488 usage_value: RW_COMPUTATIONAL_X
VOG_ACTION(488) { a.R() = Op(DU_COMP_X); }

// 489 usage_value: RW_COMP_X
VOG_ACTION(489) { a.R() = Op(DU_COMP_X); }

// 490 usage_value: RW_COMPUTATIONAL_6
VOG_ACTION(490) { a.R() = Op(DU_COMP_6); }

// 491 usage_value: RW_COMP_6
VOG_ACTION(491) { a.R() = Op(DU_COMP_6); }

// 492 usage_value: RW_BIT
VOG_ACTION(492) { a.R() = Op(DU_BIT); }

// 493 usage_value: RW_INDEX
VOG_ACTION(493) { a.R() = Op(DU_INDEX); }

// 494 usage_value: RW_DISPLAY_1
VOG_ACTION(494) { a.R() = Op(DU_DISPLAY_1); }

// 495 usage_value: RW_POINTER
VOG_ACTION(495) { a.R() = Op(DU_POINTER); }

// 496 usage_value: RW_PROCEDURE_POINTER
VOG_ACTION(496) { a.R() = Op(DU_PROC_POINTER); }

// 499 occurs_key_list: <empty>
VOG_ACTION(499) { a.R() = Nn(); }

// 500 occurs_key_list: occurs_key_list occurs_key_phrase
VOG_ACTION(500) { a.R() = Join(DX_OCCURS_KEY_LIST, a[1], a[2]); }

// 501 occurs_key_phrase: ascending_or_descending opt_key opt_is data_name_list
VOG_ACTION(501) { a.R() = Op(DX_OCCURS_KEY, a[1], a[4]); }

// 502 opt_indexed_by: <empty>
VOG_ACTION(502) { a.R() = Nn(); }

// 503 opt_indexed_by: RW_INDEXED opt_by index_name_def_list
VOG_ACTION(503) { a.R() = Op(DX_INDEXED_BY, a[3]); }

// 504 index_name_def_list: index_name_def
VOG_ACTION(504) { a.R() = List(DX_INDEX_DEFS_LIST, a[1]); }

// 505 index_name_def_list: index_name_def_list index_name_def
VOG_ACTION(505) { a.R() = Join(DX_INDEX_DEFS_LIST, a[1], a[2]); }

// 506 index_name_def: TK_USER_DEFD_WORD
VOG_ACTION(506) { a.R() = a.Define(1, CAT_INDEX, 1); }

// 509 sign_leading_or_trailing: RW_LEADING
VOG_ACTION(509) { a.R() = Op(DX_SIGN_LEADING); }

// 510 sign_leading_or_trailing: RW_TRAILING
VOG_ACTION(510) { a.R() = Op(DX_SIGN_TRAILING); }

// 511 opt_sign_separate: <empty>
VOG_ACTION(511) { a.R() = Nn(); }

// 512 opt_sign_separate: RW_SEPARATE opt_character
VOG_ACTION(512) { a.R() = Op(DX_SIGN_SEPARATE); }

// 515 opt_sync_left_right: <empty>
VOG_ACTION(515) { a.R() = Nn(); }

// 516 opt_sync_left_right: RW_LEFT
VOG_ACTION(516) { a.R() = Op(DX_SYNC_LEFT); }

// 517 opt_sync_left_right: RW_RIGHT
VOG_ACTION(517) { a.R() = Op(DX_SYNC_RIGHT); }

// 524 value_range_list: value_range
VOG_ACTION(524) { a.R() = List(EX_VALUE_RANGE_LIST, a[1]); }

// 525 value_range_list: value_range_list value_range
VOG_ACTION(525) { a.R() = Join(EX_VALUE_RANGE_LIST, a[1], a[2]); }

// 526 value_range: value_expression
VOG_ACTION(526) { a.R() = Op(EX_VALUE_RANGE, a[1], nullptr); }

// 527 value_range: value_expression thru_keyword literal
VOG_ACTION(527) { a.R() = Op(EX_VALUE_RANGE, a[1], a[3]); }

// 528 value_expression: value_term
VOG_ACTION(528) { a.R() = a[1]; }

// 529 value_expression: value_expression OP_PLUS value_term
VOG_ACTION(529) {
  a.R() = ValueJoin(AR_ADD, a[1], a[3]);
}

// 530 value_expression: value_expression OP_MINUS value_term
VOG_ACTION(530) {
  a.R() = ValueJoin(AR_SUB, a[1], a[3]);
}

// 531 value_expression: value_expression OP_MUL value_term
VOG_ACTION(531) {
  a.R() = ValueJoin(AR_MUL, a[1], a[3]);
}

// 532 value_expression: value_expression OP_DIV value_term
VOG_ACTION(532) {
  a.R() = ValueJoin(AR_DIV, a[1], a[3]);
}

// 533 value_expression: value_expression RW_AND value_term
VOG_ACTION(533) {
  a.R() = ValueJoin(BIT_AND, a[1], a[3]);
}

// 534 value_expression: value_expression RW_OR value_term
VOG_ACTION(534) {
  a.R() = ValueJoin(BIT_OR, a[1], a[3]);
}

// 535 value_term: literal
VOG_ACTION(535) { a.R() = a[1]; }

// 536 value_term: unqualified_data_name
VOG_ACTION(536) {
  a.Warn("Undefined 78-level constant");
  a.R() = a[1];
}

// 537 value_term: RW_NEXT
VOG_ACTION(537) { a.R() = Op(EX_VAL_NEXT); }

// 538 value_term: RW_START opt_of identifier
VOG_ACTION(538) { a.R() = Op(EX_VAL_START_OF, a[3]); }

// 539 value_term: RW_LENGTH opt_of identifier
VOG_ACTION(539) { a.R() = Op(EX_VAL_LENGTH_OF, a[3]); }

// 540 opt_when_set_to_false: <empty>
VOG_ACTION(540) { a.R() = Nn(); }

// 541 opt_when_set_to_false: opt_when opt_set opt_to RW_FALSE literal
VOG_ACTION(541) { a.R() = Op(EX_VALUE_WHEN_FALSE, a[5]); }

// 549 working_storage_section: <empty>
VOG_ACTION(549) { a.R() = Nn(); }

// 550 working_storage_section: RW_WORKING_STORAGE RW_SECTION SEP_DOT data_description_entries
VOG_ACTION(550) { a.R() = With(Op(SECTION_WORKING_STORAGE), 0, a[4]); }

// 551 local_storage_section: <empty>
VOG_ACTION(551) { a.R() = Nn(); }

// 552 local_storage_section: RW_LOCAL_STORAGE RW_SECTION SEP_DOT data_description_entries
VOG_ACTION(552) { a.R() = With(Op(SECTION_LOCAL_STORAGE), 0, a[4]); }

// 553 linkage_section: <empty>
VOG_ACTION(553) { a.R() = Nn(); }

// 554 linkage_section: RW_LINKAGE RW_SECTION SEP_DOT data_description_entries
VOG_ACTION(554) { a.R() = With(Op(SECTION_LINKAGE), 0, a[4]); }
