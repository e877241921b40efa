// Grammar actions: data-manipulation statement phrases: INITIALIZE, INSPECT,
// MULTIPLY, SET, STRING, SUBTRACT and UNSTRING.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1167 opt_initialize_replacing: <empty>
VOG_ACTION(1167) { a.R() = Nn(); }

// 1168 opt_initialize_replacing: RW_REPLACING initialize_replacing_list
VOG_ACTION(1168) { a.R() = Op(EX_INIT_REPLACING, a[2]); }

// 1169 initialize_replacing_list: initialize_replacing_phrase
VOG_ACTION(1169) { a.R() = List(EX_LIST, a[1]); }

// 1170 initialize_replacing_list: initialize_replacing_list initialize_replacing_phrase
VOG_ACTION(1170) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1171 initialize_replacing_phrase: initialize_category opt_data_keyword RW_BY operand
VOG_ACTION(1171) { a.R() = Op(EX_STR_REPLACING_DATA_BY, a[1], a[4]); }

// 1174 initialize_category: RW_ALPHABETIC
VOG_ACTION(1174) { a.R() = Op(EX_STR_ALPHABETIC); }

// 1175 initialize_category: RW_ALPHANUMERIC
VOG_ACTION(1175) { a.R() = Op(EX_STR_ALPHANUMERIC); }

// 1176 initialize_category: RW_NUMERIC
VOG_ACTION(1176) { a.R() = Op(EX_STR_NUMERIC); }

// 1177 initialize_category: RW_ALPHANUMERIC_EDITED
VOG_ACTION(1177) { a.R() = Op(EX_STR_ALPHANUMERIC_EDITED); }

// 1178 initialize_category: RW_NUMERIC_EDITED
VOG_ACTION(1178) { a.R() = Op(EX_STR_NUMERIC_EDITED); }

// 1179 opt_inspect_tallying: <empty>
VOG_ACTION(1179) { a.R() = Nn(); }

// 1180 opt_inspect_tallying: RW_TALLYING tallying_clause_list
VOG_ACTION(1180) { a.R() = Op(EX_STR_TALLYING, a[2]); }

// 1181 tallying_clause_list: tallying_clause
VOG_ACTION(1181) { a.R() = List(EX_STR_TALLY_CLAUSE_LIST, a[1]); }

// 1182 tallying_clause_list: tallying_clause_list tallying_clause
VOG_ACTION(1182) { a.R() = Join(EX_STR_TALLY_CLAUSE_LIST, a[1], a[2]); }

// 1183 tallying_clause: identifier RW_FOR tallying_phrase_list
VOG_ACTION(1183) { a.R() = Op(EX_STR_TALLY_CLAUSE, a[1], a[3]); }

// 1184 tallying_phrase_list: tallying_phrase
VOG_ACTION(1184) { a.R() = List(EX_STR_TALLY_PHRASE_LIST, a[1]); }

// 1185 tallying_phrase_list: tallying_phrase_list tallying_phrase
VOG_ACTION(1185) { a.R() = Join(EX_STR_TALLY_PHRASE_LIST, a[1], a[2]); }

// 1186 tallying_phrase: tallying_characters opt_before_after_list
VOG_ACTION(1186) { a.R() = Op(EX_STR_TALLY_UNIT, a[1], a[2]); }

// 1187 tallying_phrase: all_or_leading tallying_operand_list
VOG_ACTION(1187) { a.R() = Op(EX_STR_TALLY_PHRASE, a[1], a[2]); }

// 1188 tallying_characters: RW_CHARACTERS
VOG_ACTION(1188) { a.R() = Op(EX_STR_TALLY_CHARACTERS); }

// 1189 all_or_leading: RW_ALL
VOG_ACTION(1189) { a.R() = Op(EX_STR_ALL); }

// 1190 all_or_leading: RW_LEADING
VOG_ACTION(1190) { a.R() = Op(EX_STR_LEADING); }

// 1191 tallying_operand_list: tallying_operand
VOG_ACTION(1191) { a.R() = List(EX_STR_TALLY_UNIT_LIST, a[1]); }

// 1192 tallying_operand_list: tallying_operand_list tallying_operand
VOG_ACTION(1192) { a.R() = Join(EX_STR_TALLY_UNIT_LIST, a[1], a[2]); }

// 1193 tallying_operand: identifier_or_literal opt_before_after_list
VOG_ACTION(1193) { a.R() = Op(EX_STR_TALLY_UNIT, a[1], a[2]); }

// 1194 opt_before_after_list: <empty>
VOG_ACTION(1194) { a.R() = Nn(); }

// 1195 opt_before_after_list: opt_before_after_list before_after_phrase
VOG_ACTION(1195) { a.R() = Join(EX_STR_BA_INITIAL_LIST, a[1], a[2]); }

// 1196 before_after_phrase: before_or_after opt_initial_keyword operand
VOG_ACTION(1196) { a.R() = Op(EX_STR_BA_INITIAL, a[1], a[3]); }

// 1199 opt_inspect_replacing: <empty>
VOG_ACTION(1199) { a.R() = Nn(); }

// 1200 opt_inspect_replacing: RW_REPLACING replacing_phrase_list
VOG_ACTION(1200) { a.R() = Op(EX_INSPECT_REPLACING, a[2]); }

// 1201 replacing_phrase_list: replacing_phrase
VOG_ACTION(1201) { a.R() = List(EX_STR_REPLACE_PHRASE_LIST, a[1]); }

// 1202 replacing_phrase_list: replacing_phrase_list replacing_phrase
VOG_ACTION(1202) { a.R() = Join(EX_STR_REPLACE_PHRASE_LIST, a[1], a[2]); }

// 1203 replacing_phrase: replacing_characters RW_BY operand opt_before_after_list
VOG_ACTION(1203) { a.R() = Op(EX_STR_REPLACE_UNIT, a[1], a[3], a[4]); }

// 1204 replacing_phrase: all_leading_or_first replacing_operand_list
VOG_ACTION(1204) { a.R() = Op(EX_STR_REPLACE_PHRASE, a[1], a[2]); }

// 1205 replacing_characters: RW_CHARACTERS
VOG_ACTION(1205) { a.R() = Op(EX_STR_REPL_CHARACTERS); }

// 1206 all_leading_or_first: RW_ALL
VOG_ACTION(1206) { a.R() = Op(EX_STR_ALL); }

// 1207 all_leading_or_first: RW_LEADING
VOG_ACTION(1207) { a.R() = Op(EX_STR_LEADING); }

// 1208 all_leading_or_first: RW_FIRST
VOG_ACTION(1208) { a.R() = Op(EX_STR_FIRST); }

// 1209 replacing_operand_list: replacing_operand
VOG_ACTION(1209) { a.R() = List(EX_STR_REPLACE_UNIT_LIST, a[1]); }

// 1210 replacing_operand_list: replacing_operand_list replacing_operand
VOG_ACTION(1210) { a.R() = Join(EX_STR_REPLACE_UNIT_LIST, a[1], a[2]); }

// 1211 replacing_operand: identifier_or_literal RW_BY operand opt_before_after_list
VOG_ACTION(1211) { a.R() = Op(EX_STR_REPLACE_UNIT, a[1], a[3], a[4]); }

// 1213 multiply_operands: operand RW_BY rounded_identifier_list
VOG_ACTION(1213) { a.R() = Op(EX_ARITH_MUL_BY, a[1], a[3]); }

// 1214 multiply_operands: operand RW_BY operand RW_GIVING rounded_identifier_list
VOG_ACTION(1214) { a.R() = Op(EX_ARITH_MUL_BY_GIVING, a[1], a[3], a[5]); }

// 1215 opt_end_multiply: <empty>
VOG_ACTION(1215) { a.R() = Nn(); }

// 1216 opt_end_multiply: RW_END_MULTIPLY
VOG_ACTION(1216) { a.R() = Op(EX_END_MULTIPLY); }

// 1313 set_to_clause_list: set_to_clause
VOG_ACTION(1313) { a.R() = List(EX_LIST, a[1]); }

// 1314 set_to_clause_list: set_to_clause_list set_to_clause
VOG_ACTION(1314) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1315 set_to_clause: identifier_list RW_TO set_to_value
VOG_ACTION(1315) { a.R() = Op(EX_SET_TO_CLAUSE, a[1], a[3]); }

// 1316 up_or_down: RW_UP
VOG_ACTION(1316) { a.R() = Op(EX_SET_UP_BY); }

// 1317 up_or_down: RW_DOWN
VOG_ACTION(1317) { a.R() = Op(EX_SET_DOWN_BY); }

// 1318 set_to_value: operand
VOG_ACTION(1318) { a.R() = a[1]; }

// 1319 set_to_value: RW_ON
VOG_ACTION(1319) { a.R() = Op(EX_ON); }

// 1320 set_to_value: RW_OFF
VOG_ACTION(1320) { a.R() = Op(EX_OFF); }

// 1321 set_to_value: RW_TRUE
VOG_ACTION(1321) { a.R() = Op(EX_TRUE); }

// 1322 set_to_value: RW_FALSE
VOG_ACTION(1322) { a.R() = Op(EX_FALSE); }

// 1323 set_to_value: RW_ENTRY operand
VOG_ACTION(1323) { a.R() = Op(EX_PTR_ENTRY, a[2]); }

// 1354 string_source_list: string_source_phrase
VOG_ACTION(1354) { a.R() = List(EX_LIST, a[1]); }

// 1355 string_source_list: string_source_list string_source_phrase
VOG_ACTION(1355) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1356 string_source_phrase: operand_list RW_DELIMITED opt_by string_delimiter
VOG_ACTION(1356) { a.R() = Op(EX_STR_DELIMITED_BY, a[1], a[4]); }

// 1357 string_delimiter: RW_SIZE
VOG_ACTION(1357) { a.R() = Op(EX_STR_SIZE); }

// 1358 string_delimiter: operand
VOG_ACTION(1358) { a.R() = a[1]; }

// 1359 opt_with_pointer: <empty>
VOG_ACTION(1359) { a.R() = Nn(); }

// 1360 opt_with_pointer: opt_with RW_POINTER identifier
VOG_ACTION(1360) { a.R() = Op(EX_STR_WITH_POINTER, a[3]); }

// 1361 opt_on_overflow: <empty>
VOG_ACTION(1361) { a.R() = Nn(); }

// 1362 on_overflow_begin: <empty>
VOG_ACTION(1362) { a.R() = Op(EX_ON_STRING_OVERFLOW); }

// 1363 opt_on_overflow: opt_on_before_keyword RW_OVERFLOW on_overflow_begin statement_block
VOG_ACTION(1363) { a.R() = Fill(a, 3, {4}); }

// 1364 opt_not_on_overflow: <empty>
VOG_ACTION(1364) { a.R() = Nn(); }

// 1365 not_on_overflow_begin: <empty>
VOG_ACTION(1365) { a.R() = Op(EX_NOT_ON_STRING_OVERFLOW); }

// 1366 opt_not_on_overflow: CMB_NOT_ON_AT opt_on_before_keyword RW_OVERFLOW not_on_overflow_begin statement_block
VOG_ACTION(1366) { a.R() = Fill(a, 4, {5}); }

// 1367 opt_end_string: <empty>
VOG_ACTION(1367) { a.R() = Nn(); }

// 1368 opt_end_string: RW_END_STRING
VOG_ACTION(1368) { a.R() = Op(EX_END_STRING); }

// 1369 subtract_operands: operand_list RW_FROM rounded_identifier_list
VOG_ACTION(1369) { a.R() = Op(EX_ARITH_SUB_FROM, a[1], a[3]); }

// 1370 subtract_operands: operand_list RW_FROM operand RW_GIVING rounded_identifier_list
VOG_ACTION(1370) { a.R() = Op(EX_ARITH_SUB_FROM_GIVING, a[1], a[3], a[5]); }

// 1371 subtract_operands: corresponding_keyword identifier RW_FROM rounded_identifier
VOG_ACTION(1371) { a.R() = Op(EX_ARITH_SUB_CORR_FROM, a[2], a[4]); }

// 1372 opt_end_subtract: <empty>
VOG_ACTION(1372) { a.R() = Nn(); }

// 1373 opt_end_subtract: RW_END_SUBTRACT
VOG_ACTION(1373) { a.R() = Op(EX_END_SUBTRACT); }

// 1379 opt_unstring_delimited: <empty>
VOG_ACTION(1379) { a.R() = Nn(); }

// 1380 opt_unstring_delimited: RW_DELIMITED opt_by unstring_delimiter_list
VOG_ACTION(1380) { a.R() = Op(EX_UNSTR_DELIMITED_BY, a[3]); }

// 1381 unstring_delimiter_list: unstring_delimiter
VOG_ACTION(1381) { a.R() = List(EX_UNSTR_OR_LIST, a[1]); }

// 1382 unstring_delimiter_list: unstring_delimiter_list RW_OR unstring_delimiter
VOG_ACTION(1382) { a.R() = Join(EX_UNSTR_OR_LIST, a[1], a[3]); }

// 1383 unstring_delimiter: identifier_or_literal
VOG_ACTION(1383) { a.R() = a[1]; }

// 1384 unstring_delimiter: RW_ALL identifier_or_literal
VOG_ACTION(1384) { a.R() = Op(EX_UNSTR_ALL, a[2]); }

// 1385 unstring_into_list: unstring_into_phrase
VOG_ACTION(1385) { a.R() = List(EX_LIST, a[1]); }

// 1386 unstring_into_list: unstring_into_list unstring_into_phrase
VOG_ACTION(1386) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1387 unstring_into_phrase: identifier opt_delimiter_in opt_count_in
VOG_ACTION(1387) { a.R() = Op(EX_UNSTR_INTO_PHRASE, a[1], a[2], a[3]); }

// 1388 opt_delimiter_in: <empty>
VOG_ACTION(1388) { a.R() = Nn(); }

// 1389 opt_delimiter_in: RW_DELIMITER opt_in identifier
VOG_ACTION(1389) { a.R() = Op(EX_UNSTR_DELIMITER_IN, a[3]); }

// 1390 opt_count_in: <empty>
VOG_ACTION(1390) { a.R() = Nn(); }

// 1391 opt_count_in: RW_COUNT opt_in identifier
VOG_ACTION(1391) { a.R() = Op(EX_UNSTR_COUNT_IN, a[3]); }

// 1392 opt_tallying_in: <empty>
VOG_ACTION(1392) { a.R() = Nn(); }

// 1393 opt_tallying_in: RW_TALLYING opt_in identifier
VOG_ACTION(1393) { a.R() = Op(EX_UNSTR_TALLYING_IN, a[3]); }

// 1394 opt_end_unstring: <empty>
VOG_ACTION(1394) { a.R() = Nn(); }

// 1395 opt_end_unstring: RW_END_UNSTRING
VOG_ACTION(1395) { a.R() = Op(EX_END_UNSTRING); }
