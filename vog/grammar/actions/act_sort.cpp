// Grammar actions: SORT and MERGE phrases, USE, and the communication
// statements RECEIVE and SEND.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1212 merge_using_phrase: RW_USING file_name_ref_list
VOG_ACTION(1212) { a.R() = Op(EX_SORT_USING, a[2]); }

// 1277 message_or_segment: RW_MESSAGE
VOG_ACTION(1277) { a.R() = Op(EX_RECV_MESSAGE); }

// 1278 message_or_segment: RW_SEGMENT
VOG_ACTION(1278) { a.R() = Op(EX_RECV_SEGMENT); }

// 1279 opt_no_data_phrase: <empty>
VOG_ACTION(1279) { a.R() = Nn(); }

// 1280 no_data_phrase_begin: <empty>
VOG_ACTION(1280) { a.R() = Op(EX_ON_NO_DATA); }

// 1281 opt_no_data_phrase: RW_NO RW_DATA no_data_phrase_begin statement_block
VOG_ACTION(1281) { a.R() = Fill(a, 3, {4}); }

// 1282 opt_with_data_phrase: <empty>
VOG_ACTION(1282) { a.R() = Nn(); }

// 1283 with_data_phrase_begin: <empty>
VOG_ACTION(1283) { a.R() = Op(EX_NOT_ON_NO_DATA); }

// 1284 opt_with_data_phrase: RW_WITH_DATA with_data_phrase_begin statement_block
VOG_ACTION(1284) { a.R() = Fill(a, 2, {3}); }

// 1285 opt_end_receive: <empty>
VOG_ACTION(1285) { a.R() = Nn(); }

// 1286 opt_end_receive: RW_END_RECEIVE
VOG_ACTION(1286) { a.R() = Op(EX_END_RECEIVE); }

// 1304 opt_send_with_indicator: <empty>
VOG_ACTION(1304) { a.R() = Nn(); }

// 1305 opt_send_with_indicator: identifier
VOG_ACTION(1305) { a.R() = a[1]; }

// 1306 opt_send_with_indicator: RW_ESI
VOG_ACTION(1306) { a.R() = Op(EX_SEND_ESI); }

// 1307 opt_send_with_indicator: RW_EMI
VOG_ACTION(1307) { a.R() = Op(EX_SEND_EMI); }

// 1308 opt_send_with_indicator: RW_EGI
VOG_ACTION(1308) { a.R() = Op(EX_SEND_EGI); }

// 1309 opt_send_replacing: <empty>
VOG_ACTION(1309) { a.R() = Nn(); }

// 1310 opt_send_replacing: RW_REPLACING opt_line_keyword
VOG_ACTION(1310) { a.R() = Op(EX_SEND_REPLACING_LINE); }

// 1324 opt_sort_key_list: <empty>
VOG_ACTION(1324) { a.R() = Nn(); }

// 1325 opt_sort_key_list: opt_sort_key_list sort_key_phrase
VOG_ACTION(1325) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1326 sort_key_phrase: opt_on_before_keyword ascending_or_descending opt_key opt_data_name_list
VOG_ACTION(1326) { a.R() = Op(EX_SORT_KEY, a[2], a[4]); }

// 1327 opt_with_duplicates: <empty>
VOG_ACTION(1327) { a.R() = Nn(); }

// 1328 opt_with_duplicates: opt_with RW_DUPLICATES opt_in opt_order_keyword
VOG_ACTION(1328) { a.R() = Op(EX_WITH_DUPS_IN_ORDER); }

// 1329 opt_collating_sequence: <empty>
VOG_ACTION(1329) { a.R() = Nn(); }

// 1330 opt_collating_sequence: opt_collating RW_SEQUENCE opt_is alphabet_name_ref
VOG_ACTION(1330) { a.R() = Op(EX_SORT_COLL_SEQCE, a[4]); }

// 1333 opt_sort_input: <empty>
VOG_ACTION(1333) { a.R() = Nn(); }

// 1334 opt_sort_input: RW_INPUT RW_PROCEDURE opt_is procedure_range
VOG_ACTION(1334) { a.R() = Op(EX_INPUT_PROC_IS, a[4]); }

// 1335 opt_sort_input: RW_USING file_name_ref_list
VOG_ACTION(1335) { a.R() = Op(EX_SORT_USING, a[2]); }

// 1336 opt_sort_output: <empty>
VOG_ACTION(1336) { a.R() = Nn(); }

// 1337 opt_sort_output: RW_OUTPUT RW_PROCEDURE opt_is procedure_range
VOG_ACTION(1337) { a.R() = Op(EX_OUTPUT_PROC_IS, a[4]); }

// 1338 opt_sort_output: RW_GIVING file_name_ref_list
VOG_ACTION(1338) { a.R() = Op(EX_GIVING, a[2]); }

// 1398 opt_global: <empty>
VOG_ACTION(1398) { a.R() = Nn(); }

// 1399 opt_global: RW_GLOBAL
VOG_ACTION(1399) { a.R() = Op(EX_USE_GLOBAL); }

// 1400 use_after_condition: exception_or_error
VOG_ACTION(1400) { a.R() = Op(IOCX_ERROR); }

// 1401 use_after_condition: beginning_or_ending file_reel_or_unit RW_LABEL
VOG_ACTION(1401) { a.R() = Fill(a, 1, {2}); }

// 1404 opt_use_giving: <empty>
VOG_ACTION(1404) { a.R() = Nn(); }

// 1405 opt_use_giving: RW_GIVING use_giving_args
VOG_ACTION(1405) { a.R() = Op(EX_USE_GIVING, a[2]); }

// 1406 use_giving_args: identifier
VOG_ACTION(1406) { a.R() = Op(EX_USE_ARG, a[1], nullptr); }

// 1407 use_giving_args: identifier identifier
VOG_ACTION(1407) { a.R() = Op(EX_USE_ARG, a[1], a[2]); }

// 1408 beginning_or_ending: RW_BEGINNING
VOG_ACTION(1408) { a.R() = Op(IOCX_BEGINNING); }

// 1409 beginning_or_ending: RW_ENDING
VOG_ACTION(1409) { a.R() = Op(IOCX_ENDING); }

// 1410 file_reel_or_unit: RW_FILE
VOG_ACTION(1410) { a.R() = Op(IOCX_FILE); }

// 1411 file_reel_or_unit: RW_REEL
VOG_ACTION(1411) { a.R() = Op(IOCX_REEL); }

// 1412 file_reel_or_unit: RW_UNIT
VOG_ACTION(1412) { a.R() = Op(IOCX_UNIT); }

// 1413 use_procedure_on: file_name_ref_list
VOG_ACTION(1413) { a.R() = a[1]; }

// 1414 use_procedure_on: RW_INPUT
VOG_ACTION(1414) { a.R() = Op(IOCX_INPUT); }

// 1415 use_procedure_on: RW_OUTPUT
VOG_ACTION(1415) { a.R() = Op(IOCX_OUTPUT); }

// 1416 use_procedure_on: RW_I_O
VOG_ACTION(1416) { a.R() = Op(IOCX_I_O); }

// 1417 use_procedure_on: RW_EXTEND
VOG_ACTION(1417) { a.R() = Op(IOCX_EXTEND); }

// 1418 debugging_target_list: debugging_target
VOG_ACTION(1418) { a.R() = List(EX_LIST, a[1]); }

// 1419 debugging_target_list: debugging_target_list debugging_target
VOG_ACTION(1419) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1420 debugging_target: identifier
VOG_ACTION(1420) { a.R() = a[1]; }

// 1421 debugging_target: RW_ALL opt_references_keyword opt_of identifier
VOG_ACTION(1421) { a.R() = Op(EX_DEBUG_ALL_REFERENCES_OF, a[4]); }

// 1422 debugging_target: RW_ALL RW_PROCEDURES
VOG_ACTION(1422) { a.R() = Op(EX_DEBUG_ALL_PROCEDURES); }
