// Grammar actions: file input-output statement phrases: OPEN, READ, RETURN,
// RELEASE, REWRITE, START and WRITE.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1217 open_clause_list: open_clause
VOG_ACTION(1217) { a.R() = List(EX_LIST, a[1]); }

// 1218 open_clause_list: open_clause_list open_clause
VOG_ACTION(1218) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1219 open_clause: opt_open_locking open_mode open_file_list
VOG_ACTION(1219) { a.R() = Op(EX_OPEN_CLAUSE, a[1], a[2], a[3]); }

// 1220 opt_open_locking: <empty>
VOG_ACTION(1220) { a.R() = Nn(); }

// 1221 opt_open_locking: opt_locking_keyword lock_mode_kind
VOG_ACTION(1221) { a.R() = Op(EX_OPEN_LOCKING, a[2]); }

// 1224 open_mode: RW_INPUT
VOG_ACTION(1224) { a.R() = Op(IOCX_INPUT); }

// 1225 open_mode: RW_OUTPUT
VOG_ACTION(1225) { a.R() = Op(IOCX_OUTPUT); }

// 1226 open_mode: RW_I_O
VOG_ACTION(1226) { a.R() = Op(IOCX_I_O); }

// 1227 open_mode: RW_EXTEND
VOG_ACTION(1227) { a.R() = Op(IOCX_EXTEND); }

// 1228 open_file_list: open_file
VOG_ACTION(1228) { a.R() = List(EX_LIST, a[1]); }

// 1229 open_file_list: open_file_list open_file
VOG_ACTION(1229) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1230 open_file: file_name_ref opt_open_file_option
VOG_ACTION(1230) { a.R() = Op(EX_OPEN_FILE_NAME, a[1], a[2]); }

// 1231 opt_open_file_option: <empty>
VOG_ACTION(1231) { a.R() = Nn(); }

// 1232 opt_open_file_option: RW_REVERSED
VOG_ACTION(1232) { a.R() = Op(IOCX_REVERSED); }

// 1233 opt_open_file_option: opt_with RW_LOCK
VOG_ACTION(1233) { a.R() = Op(IOCX_WITH_LOCK); }

// 1234 opt_open_file_option: opt_with RW_NO RW_REWIND
VOG_ACTION(1234) { a.R() = Op(IOCX_WITH_NO_REWIND); }

// 1252 opt_read_direction: <empty>
VOG_ACTION(1252) { a.R() = Nn(); }

// 1253 opt_read_direction: RW_NEXT
VOG_ACTION(1253) { a.R() = Op(EX_READ_NEXT); }

// 1254 opt_read_direction: RW_PREVIOUS
VOG_ACTION(1254) { a.R() = Op(EX_READ_PREVIOUS); }

// 1255 read_empty_slot: <empty>
VOG_ACTION(1255) { a.R() = Nn(); }

// 1256 opt_into_identifier: <empty>
VOG_ACTION(1256) { a.R() = Nn(); }

// 1257 opt_into_identifier: RW_INTO identifier
VOG_ACTION(1257) { a.R() = Op(EX_READ_INTO, a[2]); }

// 1258 opt_read_lock_phrase: <empty>
VOG_ACTION(1258) { a.R() = Nn(); }

// 1259 opt_read_lock_phrase: opt_with RW_LOCK
VOG_ACTION(1259) { a.R() = Op(EX_READ_LOCK); }

// 1260 opt_read_lock_phrase: opt_with RW_KEPT RW_LOCK
VOG_ACTION(1260) { a.R() = Op(EX_READ_KEPT_LOCK); }

// 1261 opt_read_lock_phrase: opt_with RW_NO RW_LOCK
VOG_ACTION(1261) { a.R() = Op(EX_READ_NO_LOCK); }

// 1262 opt_read_lock_phrase: opt_with RW_IGNORE RW_LOCK
VOG_ACTION(1262) { a.R() = Op(EX_READ_IGNORE_LOCK); }

// 1263 opt_read_lock_phrase: opt_with RW_WAIT
VOG_ACTION(1263) { a.R() = Op(EX_READ_WAIT); }

// 1264 opt_read_key: <empty>
VOG_ACTION(1264) { a.R() = Nn(); }

// 1265 opt_read_key: RW_KEY opt_is record_key_use
VOG_ACTION(1265) { a.R() = Op(EX_READ_KEY_IS, a[3]); }

// 1266 record_key_use: record_key_component_list
VOG_ACTION(1266) { a.R() = Op(REC_KEY_USE, a[1]); }

// 1267 opt_at_end_phrase: <empty>
VOG_ACTION(1267) { a.R() = Nn(); }

// 1268 at_end_without_at_begin: <empty>
VOG_ACTION(1268) { a.R() = Op(EX_ON_AT_END); }

// 1269 opt_at_end_phrase: RW_END at_end_without_at_begin statement_block
VOG_ACTION(1269) { a.R() = Fill(a, 2, {3}); }

// 1270 at_end_with_at_begin: <empty>
VOG_ACTION(1270) { a.R() = Op(EX_ON_AT_END); }

// 1271 opt_at_end_phrase: RW_AT RW_END at_end_with_at_begin statement_block
VOG_ACTION(1271) { a.R() = Fill(a, 3, {4}); }

// 1272 opt_not_at_end_phrase: <empty>
VOG_ACTION(1272) { a.R() = Nn(); }

// 1273 not_at_end_phrase_begin: <empty>
VOG_ACTION(1273) { a.R() = Op(EX_NOT_ON_AT_END); }

// 1274 opt_not_at_end_phrase: CMB_NOT_ON_AT opt_at RW_END not_at_end_phrase_begin statement_block
VOG_ACTION(1274) { a.R() = Fill(a, 4, {5}); }

// 1275 opt_end_read: <empty>
VOG_ACTION(1275) { a.R() = Nn(); }

// 1276 opt_end_read: RW_END_READ
VOG_ACTION(1276) { a.R() = Op(EX_END_READ); }

// 1287 opt_release_from: <empty>
VOG_ACTION(1287) { a.R() = Nn(); }

// 1288 opt_release_from: RW_FROM identifier
VOG_ACTION(1288) { a.R() = Op(EX_RELEASE_FROM, a[2]); }

// 1289 opt_end_return: <empty>
VOG_ACTION(1289) { a.R() = Nn(); }

// 1290 opt_end_return: RW_END_RETURN
VOG_ACTION(1290) { a.R() = Op(EX_END_RETURN); }

// 1291 opt_end_rewrite: <empty>
VOG_ACTION(1291) { a.R() = Nn(); }

// 1292 opt_end_rewrite: RW_END_REWRITE
VOG_ACTION(1292) { a.R() = Op(EX_END_REWRITE); }

// 1339 opt_start_key: <empty>
VOG_ACTION(1339) { a.R() = Nn(); }

// 1340 opt_start_key: start_key_keyword opt_is relational_operator record_key_use
VOG_ACTION(1340) { a.R() = Op(VogCellCode(a[3]), a[1], a[4]); }

// 1341 opt_start_key: first_or_last RW_KEY opt_is record_key_use
VOG_ACTION(1341) { a.R() = Op(START_KEY_FIRST_LAST, a[1], a[4]); }

// 1342 start_key_keyword: RW_KEY
VOG_ACTION(1342) { a.R() = Op(START_KEY); }

// 1343 first_or_last: RW_FIRST
VOG_ACTION(1343) { a.R() = Op(START_KEY_FIRST); }

// 1344 first_or_last: RW_LAST
VOG_ACTION(1344) { a.R() = Op(START_KEY_LAST); }

// 1345 opt_start_with_phrase: <empty>
VOG_ACTION(1345) { a.R() = Nn(); }

// 1346 opt_start_with_phrase: opt_with RW_SIZE operand
VOG_ACTION(1346) { a.R() = Op(EX_START_WITH_SIZE, a[3]); }

// 1347 opt_start_with_phrase: opt_with RW_REVERSED opt_order_keyword
VOG_ACTION(1347) { a.R() = Op(EX_START_WITH_REV_ORDER); }

// 1348 opt_end_start: <empty>
VOG_ACTION(1348) { a.R() = Nn(); }

// 1349 opt_end_start: RW_END_START
VOG_ACTION(1349) { a.R() = Op(EX_END_START); }

// 1425 opt_from_source: <empty>
VOG_ACTION(1425) { a.R() = Nn(); }

// 1426 opt_from_source: RW_FROM operand
VOG_ACTION(1426) { a.R() = Op(EX_WRITE_FROM, a[2]); }

// 1427 opt_advancing_phrase: <empty>
VOG_ACTION(1427) { a.R() = Nn(); }

// 1428 opt_advancing_phrase: before_or_after advancing_amount
VOG_ACTION(1428) { a.R() = Op(IOCX_ADVANCING, a[1], a[2]); }

// 1429 opt_advancing_phrase: before_or_after RW_ADVANCING advancing_amount
VOG_ACTION(1429) { a.R() = Op(IOCX_ADVANCING, a[1], a[3]); }

// 1430 opt_advancing_phrase: before_or_after RW_POSITIONING advancing_amount
VOG_ACTION(1430) { a.R() = Op(IOCX_POSITIONING, a[1], a[3]); }

// 1431 advancing_amount: operand opt_line_or_lines
VOG_ACTION(1431) { a.R() = Op(EX_LINES, a[1]); }

// 1432 advancing_amount: RW_PAGE
VOG_ACTION(1432) { a.R() = Op(EX_PAGE); }

// 1433 opt_at_end_of_page: <empty>
VOG_ACTION(1433) { a.R() = Nn(); }

// 1434 end_of_page_begin: <empty>
VOG_ACTION(1434) { a.R() = Op(EX_ON_AT_EOP); }

// 1435 opt_at_end_of_page: end_of_page_keyword end_of_page_begin statement_block
VOG_ACTION(1435) { a.R() = Fill(a, 2, {3}); }

// 1436 at_end_of_page_begin: <empty>
VOG_ACTION(1436) { a.R() = Op(EX_ON_AT_EOP); }

// 1437 opt_at_end_of_page: RW_AT end_of_page_keyword at_end_of_page_begin statement_block
VOG_ACTION(1437) { a.R() = Fill(a, 3, {4}); }

// 1440 opt_not_at_end_of_page: <empty>
VOG_ACTION(1440) { a.R() = Nn(); }

// 1441 not_at_end_of_page_begin: <empty>
VOG_ACTION(1441) { a.R() = Op(EX_NOT_ON_AT_EOP); }

// 1442 opt_not_at_end_of_page: CMB_NOT_ON_AT opt_at end_of_page_keyword not_at_end_of_page_begin statement_block
VOG_ACTION(1442) { a.R() = Fill(a, 4, {5}); }

// 1443 opt_end_write: <empty>
VOG_ACTION(1443) { a.R() = Nn(); }

// 1444 opt_end_write: RW_END_WRITE
VOG_ACTION(1444) { a.R() = Op(EX_END_WRITE); }
