// Grammar actions: Identifiers, names and literals.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1445 record_name: qualified_data_name
VOG_ACTION(1445) { a.R() = a[1]; }

// 1446 rounded_identifier_list: rounded_identifier
VOG_ACTION(1446) { a.R() = List(EX_LIST, a[1]); }

// 1447 rounded_identifier_list: rounded_identifier_list rounded_identifier
VOG_ACTION(1447) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1448 rounded_identifier: identifier
VOG_ACTION(1448) { a.R() = a[1]; }

// 1449 rounded_identifier: identifier RW_ROUNDED
VOG_ACTION(1449) { a.R() = Op(IDENT_ROUNDED, a[1]); }

// 1450 operand_list: operand
VOG_ACTION(1450) { a.R() = List(EX_LIST, a[1]); }

// 1451 operand_list: operand_list operand
VOG_ACTION(1451) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1452 opt_operand: <empty>
VOG_ACTION(1452) { a.R() = Nn(); }

// 1453 opt_operand: operand
VOG_ACTION(1453) { a.R() = a[1]; }

// 1454 operand: identifier
VOG_ACTION(1454) { a.R() = a[1]; }

// 1455 operand: literal
VOG_ACTION(1455) { a.R() = a[1]; }

// 1456 operand: RW_ADDRESS RW_OF identifier
VOG_ACTION(1456) { a.R() = Op(SR_ADDRESS_OF, a[3]); }

// 1457 operand: RW_LENGTH RW_OF identifier
VOG_ACTION(1457) { a.R() = Op(SR_LENGTH_OF, a[3]); }

// 1458 identifier_or_literal: identifier
VOG_ACTION(1458) { a.R() = a[1]; }

// 1459 identifier_or_literal: literal_without_all
VOG_ACTION(1459) { a.R() = a[1]; }

// 1460 identifier_list: identifier
VOG_ACTION(1460) { a.R() = List(IDENT_LIST, a[1]); }

// 1461 identifier_list: identifier_list identifier
VOG_ACTION(1461) { a.R() = Join(IDENT_LIST, a[1], a[2]); }

// 1462 opt_identifier: <empty>
VOG_ACTION(1462) { a.R() = Nn(); }

// 1463 opt_identifier: identifier
VOG_ACTION(1463) { a.R() = a[1]; }

// 1465 identifier: base_identifier SEP_LEFT_PAR refmod_begin arithmetic_expression SEP_COLON opt_refmod_length SEP_RIGHT_PAR
VOG_ACTION(1465) {
  a.R() = Op(REFERENCE_MOD, a[1], a[4], a[6]);
}

// 1466 identifier: base_identifier
VOG_ACTION(1466) {
  a.R() = a[1];
}

// 1468 base_identifier: qualified_data_name SEP_LEFT_PAR subscript_begin subscript_list SEP_RIGHT_PAR
VOG_ACTION(1468) {
  a.R() = Op(TABLE_ELT, a[1], a[4]);
}

// 1469 base_identifier: qualified_data_name
VOG_ACTION(1469) {
  a.R() = a[1];
}

// 1470 base_identifier: function_identifier
VOG_ACTION(1470) { a.R() = a[1]; }

// 1471 subscript_list: subscript
VOG_ACTION(1471) { a.R() = List(SUBSCRIPT_LIST, a[1]); }

// 1472 subscript_list: subscript_list subscript
VOG_ACTION(1472) { a.R() = Join(SUBSCRIPT_LIST, a[1], a[2]); }

// 1473 subscript: integer_value
VOG_ACTION(1473) { a.R() = a[1]; }

// 1474 subscript: qualified_data_name
VOG_ACTION(1474) { a.R() = a[1]; }

// 1475 subscript: qualified_data_name OP_PLUS integer_value
VOG_ACTION(1475) { a.R() = Op(OP_ADD_IX, a[1], a[3]); }

// 1476 subscript: qualified_data_name OP_MINUS integer_value
VOG_ACTION(1476) { a.R() = Op(OP_SUB_IX, a[1], a[3]); }

// 1477 subscript: RW_ALL
VOG_ACTION(1477) { a.R() = Op(EX_INDEX_ALL); }

// 1478 function_identifier: RW_FUNCTION function_name_lookup_off TK_FUNC_NAME_WITH_ARGS function_name_lookup_on function_args
VOG_ACTION(1478) { a.R() = Op(INTR_FUNCTION, a[3], a[5]); }

// 1479 function_identifier: RW_FUNCTION function_name_lookup_off TK_FUNC_NAME_NO_ARGS function_name_lookup_on
VOG_ACTION(1479) { a.R() = Op(INTR_FUNCTION, a[3], nullptr); }

// 1480 function_identifier: RW_FUNCTION function_name_lookup_off TK_CHAR_STRING function_name_lookup_on opt_function_args
VOG_ACTION(1480) { a.R() = Op(INTR_FUNCTION, a[3], a[5]); }

// 1481 function_name_lookup_off: <empty>
VOG_ACTION(1481) {
  a.Switch(VogSwitch::kKeywordsOn, 0);
  a.Switch(VogSwitch::kFuncNamesOn, 1);
  a.Switch(VogSwitch::kNameLookup, 0);
}

// 1482 function_name_lookup_on: <empty>
VOG_ACTION(1482) {
  a.Switch(VogSwitch::kKeywordsOn, 1);
  a.Switch(VogSwitch::kFuncNamesOn, 0);
  a.Switch(VogSwitch::kNameLookup, 1);
}

// 1483 opt_function_args: <empty>
VOG_ACTION(1483) { a.R() = Nn(); }

// 1484 opt_function_args: function_args
VOG_ACTION(1484) { a.R() = a[1]; }

// 1485 function_args: SEP_LEFT_PAR function_arg_list SEP_RIGHT_PAR
VOG_ACTION(1485) { a.R() = Op(OP_PARENS, a[2]); }

// 1486 function_arg_list: function_arg
VOG_ACTION(1486) { a.R() = List(FUNC_ARG_LIST, a[1]); }

// 1487 function_arg_list: function_arg_list function_arg
VOG_ACTION(1487) { a.R() = Join(FUNC_ARG_LIST, a[1], a[2]); }

// 1488 function_arg: arithmetic_expression
VOG_ACTION(1488) { a.R() = a[1]; }

// 1489 opt_data_name_list: <empty>
VOG_ACTION(1489) { a.R() = Nn(); }

// 1490 opt_data_name_list: opt_data_name_list qualified_data_name
VOG_ACTION(1490) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1491 data_name_list: qualified_data_name
VOG_ACTION(1491) { a.R() = List(EX_LIST, a[1]); }

// 1492 data_name_list: data_name_list qualified_data_name
VOG_ACTION(1492) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1493 opt_data_name: <empty>
VOG_ACTION(1493) { a.R() = Nn(); }

// 1494 opt_data_name: qualified_data_name
VOG_ACTION(1494) { a.R() = a[1]; }

// 1495 qualified_data_name: qualified_name
VOG_ACTION(1495) {
  a.R() = VogActUseForQualName(a[1], CAT_DATA, 0);
}

// 1496 preceding_data_name: qualified_name
VOG_ACTION(1496) {
  a.R() = VogActUseForQualName(a[1], CAT_DATA, 1);
}

// 1497 qualified_name: name_use
VOG_ACTION(1497) { a.R() = List(OF_IN_LIST, a[1]); }

// 1498 qualified_name: qualified_name of_or_in name_use
VOG_ACTION(1498) { a.R() = Join(OF_IN_LIST, a[1], a[3]); }

// 1499 name_use: TK_USER_DEFD_WORD
VOG_ACTION(1499) {
  a.R() = new VogNameUse(VogLink{a[1], -1});
}

// 1500 unqualified_data_name_list: unqualified_data_name
VOG_ACTION(1500) { a.R() = List(EX_LIST, a[1]); }

// 1501 unqualified_data_name_list: unqualified_data_name_list unqualified_data_name
VOG_ACTION(1501) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1502 unqualified_data_name: TK_USER_DEFD_WORD
VOG_ACTION(1502) { a.R() = a.Use(1, CAT_DATA); }

// 1503 opt_literal: <empty>
VOG_ACTION(1503) { a.R() = Nn(); }

// 1504 opt_literal: literal
VOG_ACTION(1504) { a.R() = a[1]; }

// 1505 literal: literal_without_all
VOG_ACTION(1505) { a.R() = a[1]; }

// 1506 literal: RW_ALL literal_without_all
VOG_ACTION(1506) { a.R() = Op(FIG_ALL, a[2]); }

// 1507 literal_without_all: integer_literal
VOG_ACTION(1507) { a.R() = a[1]; }

// 1508 literal_without_all: TK_REAL_NUM_LIT
VOG_ACTION(1508) { a.R() = a[1]; }

// 1509 literal_without_all: RW_ZERO
VOG_ACTION(1509) { a.R() = Op(FIG_ZERO); }

// 1510 literal_without_all: RW_ZEROS
VOG_ACTION(1510) { a.R() = Op(FIG_ZERO); }

// 1511 literal_without_all: RW_ZEROES
VOG_ACTION(1511) { a.R() = Op(FIG_ZERO); }

// 1512 literal_without_all: concatenated_literal
VOG_ACTION(1512) { a.R() = a[1]; }

// 1513 opt_integer_range: <empty>
VOG_ACTION(1513) { a.R() = Nn(); }

// 1514 opt_integer_range: integer_range
VOG_ACTION(1514) { a.R() = a[1]; }

// 1515 integer_range: integer_value
VOG_ACTION(1515) { a.R() = Op(EX_INT_CONST_RANGE, a[1], nullptr); }

// 1516 integer_range: integer_value RW_TO integer_value
VOG_ACTION(1516) { a.R() = Op(EX_INT_CONST_RANGE, a[1], a[3]); }

// 1517 integer_list: integer_value
VOG_ACTION(1517) { a.R() = List(EX_LIST, a[1]); }

// 1518 integer_list: integer_list integer_value
VOG_ACTION(1518) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1519 integer_value: integer_literal
VOG_ACTION(1519) { a.R() = a[1]; }

// 1520 integer_value: constant_name
VOG_ACTION(1520) { a.R() = a[1]; }

// 1521 integer_value: RW_ZERO
VOG_ACTION(1521) { a.R() = Op(FIG_ZERO); }

// 1522 integer_value: RW_ZEROS
VOG_ACTION(1522) { a.R() = Op(FIG_ZERO); }

// 1523 integer_value: RW_ZEROES
VOG_ACTION(1523) { a.R() = Op(FIG_ZERO); }

// 1524 integer_literal: TK_INT_NUM_LIT
VOG_ACTION(1524) { a.R() = a[1]; }

// 1525 concatenated_literal: alphanumeric_literal
VOG_ACTION(1525) { a.R() = a[1]; }

// 1526 concatenated_literal: concatenated_literal SEP_AMPER alphanumeric_literal
VOG_ACTION(1526) { a.R() = Join(STR_CONCATENATE, a[1], a[3]); }

// 1527 alphanumeric_literal: TK_NONNUM_LIT
VOG_ACTION(1527) { a.R() = a[1]; }

// 1528 alphanumeric_literal: RW_SPACE
VOG_ACTION(1528) { a.R() = Op(FIG_SPACE); }

// 1529 alphanumeric_literal: RW_SPACES
VOG_ACTION(1529) { a.R() = Op(FIG_SPACE); }

// 1530 alphanumeric_literal: RW_HIGH_VALUE
VOG_ACTION(1530) { a.R() = Op(FIG_HIGH_VALUE); }

// 1531 alphanumeric_literal: RW_HIGH_VALUES
VOG_ACTION(1531) { a.R() = Op(FIG_HIGH_VALUE); }

// 1532 alphanumeric_literal: RW_LOW_VALUE
VOG_ACTION(1532) { a.R() = Op(FIG_LOW_VALUE); }

// 1533 alphanumeric_literal: RW_LOW_VALUES
VOG_ACTION(1533) { a.R() = Op(FIG_LOW_VALUE); }

// 1534 alphanumeric_literal: RW_QUOTE
VOG_ACTION(1534) { a.R() = Op(FIG_QUOTE); }

// 1535 alphanumeric_literal: RW_QUOTES
VOG_ACTION(1535) { a.R() = Op(FIG_QUOTE); }

// 1536 alphanumeric_literal: RW_NULL
VOG_ACTION(1536) { a.R() = Op(FIG_NULL); }

// 1537 alphanumeric_literal: RW_NULLS
VOG_ACTION(1537) { a.R() = Op(FIG_NULL); }

// 1538 alphanumeric_literal: constant_name
VOG_ACTION(1538) { a.R() = a[1]; }

// 1539 alphanumeric_literal: symbolic_character_ref
VOG_ACTION(1539) { a.R() = a[1]; }

// 1540 alphanumeric_literal: symbolic_constant_ref
VOG_ACTION(1540) { a.R() = a[1]; }

// 1541 constant_name: UW_CONSTANT_NAME
VOG_ACTION(1541) { a.R() = a.Use(1, CAT_CONSTANT); }

// 1542 opt_refmod_length: <empty>
VOG_ACTION(1542) { a.R() = Nn(); }

// 1543 opt_refmod_length: arithmetic_expression
VOG_ACTION(1543) { a.R() = a[1]; }

// 1604 ascending_or_descending: RW_ASCENDING
VOG_ACTION(1604) { a.R() = Op(EX_ASCENDING); }

// 1605 ascending_or_descending: RW_DESCENDING
VOG_ACTION(1605) { a.R() = Op(EX_DESCENDING); }

// 1608 before_or_after: RW_BEFORE
VOG_ACTION(1608) { a.R() = Op(EX_BEFORE); }

// 1609 before_or_after: RW_AFTER
VOG_ACTION(1609) { a.R() = Op(EX_AFTER); }

// 2370 cics_data_value: CTK_ADDRESS RW_OF identifier
VOG_ACTION(2370) { a.R() = Op(SR_ADDRESS_OF, a[3]); }

// 2371 cics_data_value: CTK_LENGTH RW_OF identifier
VOG_ACTION(2371) { a.R() = Op(SR_LENGTH_OF, a[3]); }

// 2372 cics_data_value: operand
VOG_ACTION(2372) { a.R() = a[1]; }

// 2373 cics_label_value: procedure_name_ref
VOG_ACTION(2373) { a.R() = a[1]; }

// 2374 cics_data_or_length_value: operand
VOG_ACTION(2374) { a.R() = a[1]; }

// 2375 cics_data_or_length_value: CTK_LENGTH RW_OF identifier
VOG_ACTION(2375) { a.R() = Op(SR_LENGTH_OF, a[3]); }

// 2376 cics_data_area: identifier
VOG_ACTION(2376) { a.R() = a[1]; }

// 2377 cics_update_area: identifier
VOG_ACTION(2377) { a.R() = a[1]; }

// 2378 cics_pointer_area: identifier
VOG_ACTION(2378) { a.R() = a[1]; }

// 2379 cics_pointer_value: identifier
VOG_ACTION(2379) { a.R() = a[1]; }

// 2380 cics_pointer_value: CTK_ADDRESS RW_OF identifier
VOG_ACTION(2380) { a.R() = Op(SR_ADDRESS_OF, a[3]); }

// 2381 cics_name_value: TK_NONNUM_LIT
VOG_ACTION(2381) { a.R() = a[1]; }

// 2382 cics_name_value: identifier
VOG_ACTION(2382) { a.R() = a[1]; }

// 2383 cics_interval_value: operand
VOG_ACTION(2383) { a.R() = a[1]; }

// 2384 cics_file_value: operand
VOG_ACTION(2384) { a.R() = a[1]; }

// 2385 cics_sysid_value: operand
VOG_ACTION(2385) { a.R() = a[1]; }
