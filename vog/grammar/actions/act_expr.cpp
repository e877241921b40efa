// Grammar actions: Arithmetic expressions and conditions.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1544 arithmetic_expression: operand
VOG_ACTION(1544) { a.R() = a[1]; }

// 1545 arithmetic_expression: arithmetic_expression OP_PLUS arithmetic_expression
VOG_ACTION(1545) { a.R() = Join(AR_ADD, a[1], a[3]); }

// 1546 arithmetic_expression: arithmetic_expression OP_MINUS arithmetic_expression
VOG_ACTION(1546) { a.R() = Join(AR_SUB, a[1], a[3]); }

// 1547 arithmetic_expression: arithmetic_expression OP_MUL arithmetic_expression
VOG_ACTION(1547) { a.R() = Join(AR_MUL, a[1], a[3]); }

// 1548 arithmetic_expression: arithmetic_expression OP_DIV arithmetic_expression
VOG_ACTION(1548) { a.R() = Join(AR_DIV, a[1], a[3]); }

// 1549 arithmetic_expression: arithmetic_expression OP_EXP arithmetic_expression
VOG_ACTION(1549) { a.R() = Join(AR_EXP, a[1], a[3]); }

// 1550 arithmetic_expression: OP_PLUS arithmetic_expression
VOG_ACTION(1550) { a.R() = Op(AR_UN_PLUS, a[2]); }

// 1551 arithmetic_expression: OP_MINUS arithmetic_expression
VOG_ACTION(1551) { a.R() = Op(AR_UN_MINUS, a[2]); }

// 1552 arithmetic_expression: SEP_LEFT_PAR arithmetic_expression SEP_RIGHT_PAR
VOG_ACTION(1552) { a.R() = Op(OP_PARENS, a[2]); }

// 1553 if_condition: condition
VOG_ACTION(1553) { a.R() = a[1]; }

// 1554 condition: arithmetic_expression opt_is relational_operator arithmetic_expression
VOG_ACTION(1554) { a.R() = Op(VogCellCode(a[3]), a[1], a[4]); }

// 1555 condition: arithmetic_expression extra_relational_operator arithmetic_expression
VOG_ACTION(1555) { a.R() = Op(VogCellCode(a[2]), a[1], a[3]); }

// 1556 condition: arithmetic_expression opt_is relational_operator parenthesized_condition
VOG_ACTION(1556) { a.R() = Op(VogCellCode(a[3]), a[1], a[4]); }

// 1557 condition: simple_relational_operator arithmetic_expression
VOG_ACTION(1557) { a.R() = Op(VogCellCode(a[1]), Nn(), a[2]); }

// 1558 condition: RW_IS relational_operator arithmetic_expression
VOG_ACTION(1558) { a.R() = Op(VogCellCode(a[2]), Nn(), a[3]); }

// 1559 condition: arithmetic_expression
VOG_ACTION(1559) { a.R() = a[1]; }

// 1560 condition: arithmetic_expression opt_is class_test
VOG_ACTION(1560) { a.R() = Op(VogCellCode(a[3]), a[1]); }

// 1561 condition: arithmetic_expression opt_is class_name_ref
VOG_ACTION(1561) { a.R() = Op(CMP_IS_CLASS, a[1], a[3]); }

// 1562 condition: arithmetic_expression opt_is RW_NOT class_name_ref
VOG_ACTION(1562) { a.R() = Op(CMP_IS_NOT_CLASS, a[1], a[4]); }

// 1563 condition: arithmetic_expression opt_is sign_test
VOG_ACTION(1563) { a.R() = Op(VogCellCode(a[3]), a[1]); }

// 1564 condition: RW_NOT condition
VOG_ACTION(1564) { a.R() = Op(LOG_NOT, a[2]); }

// 1565 condition: condition RW_AND condition
VOG_ACTION(1565) { a.R() = Join(LOG_AND, a[1], a[3]); }

// 1566 condition: condition RW_OR condition
VOG_ACTION(1566) { a.R() = Join(LOG_OR, a[1], a[3]); }

// 1567 condition: parenthesized_condition
VOG_ACTION(1567) { a.R() = a[1]; }

// 1568 parenthesized_condition: SEP_LEFT_PAR condition SEP_RIGHT_PAR
VOG_ACTION(1568) { a.R() = Op(OP_PARENS, a[2]); }

// 1569 relational_operator: simple_relational_operator
VOG_ACTION(1569) { a.R() = a[1]; }

// 1570 relational_operator: RW_NOT simple_relational_operator
VOG_ACTION(1570) { a.R() = VogCodeCell(VogCellCode(a[2]) + 13); }

// 1571 simple_relational_operator: RW_GREATER opt_than
VOG_ACTION(1571) { a.R() = VogCodeCell(CMP_GT); }

// 1572 simple_relational_operator: OP_GT opt_than
VOG_ACTION(1572) { a.R() = VogCodeCell(CMP_GT); }

// 1573 simple_relational_operator: RW_GREATER opt_than RW_OR RW_EQUAL opt_to
VOG_ACTION(1573) { a.R() = VogCodeCell(CMP_GE); }

// 1574 simple_relational_operator: OP_GE opt_than
VOG_ACTION(1574) { a.R() = VogCodeCell(CMP_GE); }

// 1575 simple_relational_operator: OP_GT RW_OR OP_EQ
VOG_ACTION(1575) { a.R() = VogCodeCell(CMP_GE); }

// 1576 simple_relational_operator: RW_LESS opt_than
VOG_ACTION(1576) { a.R() = VogCodeCell(CMP_LT); }

// 1577 simple_relational_operator: OP_LT opt_than
VOG_ACTION(1577) { a.R() = VogCodeCell(CMP_LT); }

// 1578 simple_relational_operator: RW_LESS opt_than RW_OR RW_EQUAL opt_to
VOG_ACTION(1578) { a.R() = VogCodeCell(CMP_LE); }

// 1579 simple_relational_operator: OP_LE opt_than
VOG_ACTION(1579) { a.R() = VogCodeCell(CMP_LE); }

// 1580 simple_relational_operator: OP_LT RW_OR OP_EQ
VOG_ACTION(1580) { a.R() = VogCodeCell(CMP_LE); }

// 1581 simple_relational_operator: RW_EQUAL opt_to
VOG_ACTION(1581) { a.R() = VogCodeCell(CMP_EQ); }

// 1582 simple_relational_operator: OP_EQ opt_to
VOG_ACTION(1582) { a.R() = VogCodeCell(CMP_EQ); }

// 1583 extra_relational_operator: RW_EXCEEDS
VOG_ACTION(1583) { a.R() = VogCodeCell(CMP_GT); }

// 1584 extra_relational_operator: RW_EQUALS
VOG_ACTION(1584) { a.R() = VogCodeCell(CMP_EQ); }

// 1585 extra_relational_operator: opt_is RW_UNEQUAL opt_to
VOG_ACTION(1585) { a.R() = VogCodeCell(CMP_NOT_EQ); }

// 1586 extra_relational_operator: opt_is OP_NE
VOG_ACTION(1586) { a.R() = VogCodeCell(CMP_NOT_EQ); }

// 1587 class_test: class_test_keyword
VOG_ACTION(1587) { a.R() = a[1]; }

// 1588 class_test: RW_NOT class_test_keyword
VOG_ACTION(1588) { a.R() = VogCodeCell(VogCellCode(a[2]) + 13); }

// 1589 class_test_keyword: RW_NUMERIC
VOG_ACTION(1589) { a.R() = VogCodeCell(CMP_NUM); }

// 1590 class_test_keyword: RW_ALPHABETIC
VOG_ACTION(1590) { a.R() = VogCodeCell(CMP_ALPH); }

// 1591 class_test_keyword: RW_ALPHABETIC_LOWER
VOG_ACTION(1591) { a.R() = VogCodeCell(CMP_ALPH_LOWER); }

// 1592 class_test_keyword: RW_ALPHABETIC_UPPER
VOG_ACTION(1592) { a.R() = VogCodeCell(CMP_ALPH_UPPER); }

// 1593 sign_test: sign_test_keyword
VOG_ACTION(1593) { a.R() = a[1]; }

// 1594 sign_test: RW_NOT sign_test_keyword
VOG_ACTION(1594) { a.R() = VogCodeCell(VogCellCode(a[2]) + 13); }

// 1595 sign_test_keyword: RW_POSITIVE
VOG_ACTION(1595) { a.R() = VogCodeCell(CMP_POS); }

// 1596 sign_test_keyword: RW_NEGATIVE
VOG_ACTION(1596) { a.R() = VogCodeCell(CMP_NEG); }

// 1597 sign_test_keyword: RW_ZERO
VOG_ACTION(1597) { a.R() = VogCodeCell(CMP_ZER); }
