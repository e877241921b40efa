// Grammar actions: arithmetic statement phrases (ADD and DIVIDE operands,
// COMPUTE, scope terminators) and ON SIZE ERROR.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 991 add_operands: add_operand_list RW_TO rounded_identifier_list
VOG_ACTION(991) { a.R() = Op(EX_ARITH_ADD_TO, a[1], a[3]); }

// 992 add_giving_commit: <empty>


// 993 add_operands: add_giving_operand_list RW_GIVING add_giving_commit rounded_identifier_list
VOG_ACTION(993) {
  a.R() = Op(EX_ARITH_ADD_GIVING, a[1], a[4]);
  a.Drop(3);
}

// 994 add_operands: corresponding_keyword identifier RW_TO rounded_identifier
VOG_ACTION(994) { a.R() = Op(EX_ARITH_ADD_CORR_TO, a[2], a[4]); }

// 995 add_giving_operand_list: add_operand_list opt_to operand
VOG_ACTION(995) { a.R() = Join(EX_LIST, a[1], a[3]); }

// 996 add_operand_list: operand
VOG_ACTION(996) { a.R() = List(EX_LIST, a[1]); }

// 997 add_operand_list: add_operand_list opt_to operand
VOG_ACTION(997) { a.R() = Join(EX_LIST, a[1], a[3]); }

// 998 opt_on_size_error: <empty>
VOG_ACTION(998) { a.R() = Nn(); }

// 999 on_size_error_begin: <empty>
VOG_ACTION(999) { a.R() = Op(EX_ON_SIZE_ERROR); }

// 1000 opt_on_size_error: opt_on_before_keyword RW_SIZE RW_ERROR on_size_error_begin statement_block
VOG_ACTION(1000) { a.R() = Fill(a, 4, {5}); }

// 1001 opt_not_on_size_error: <empty>
VOG_ACTION(1001) { a.R() = Nn(); }

// 1002 not_on_size_error_begin: <empty>
VOG_ACTION(1002) { a.R() = Op(EX_NOT_ON_SIZE_ERROR); }

// 1003 opt_not_on_size_error: CMB_NOT_ON_AT opt_on_before_keyword RW_SIZE RW_ERROR not_on_size_error_begin statement_block
VOG_ACTION(1003) { a.R() = Fill(a, 5, {6}); }

// 1004 opt_end_add: <empty>
VOG_ACTION(1004) { a.R() = Nn(); }

// 1005 opt_end_add: RW_END_ADD
VOG_ACTION(1005) { a.R() = Op(EX_END_ADD); }

// 1058 opt_end_compute: <empty>
VOG_ACTION(1058) { a.R() = Nn(); }

// 1059 opt_end_compute: RW_END_COMPUTE
VOG_ACTION(1059) { a.R() = Op(EX_END_COMPUTE); }

// 1104 divide_operands: operand RW_INTO rounded_identifier_list
VOG_ACTION(1104) { a.R() = Op(EX_ARITH_DIV_INTO, a[1], a[3]); }

// 1105 divide_operands: operand RW_INTO operand RW_GIVING rounded_identifier_list opt_remainder
VOG_ACTION(1105) { a.R() = Op(EX_ARITH_DIV_INTO_GIVING, a[1], a[3], a[5], a[6]); }

// 1106 divide_operands: operand RW_BY operand RW_GIVING rounded_identifier_list opt_remainder
VOG_ACTION(1106) { a.R() = Op(EX_ARITH_DIV_BY_GIVING, a[1], a[3], a[5], a[6]); }

// 1107 opt_remainder: <empty>
VOG_ACTION(1107) { a.R() = Nn(); }

// 1108 opt_remainder: RW_REMAINDER identifier
VOG_ACTION(1108) { a.R() = Op(EX_ARITH_DIV_REMAINDER, a[2]); }

// 1109 opt_end_divide: <empty>
VOG_ACTION(1109) { a.R() = Nn(); }

// 1110 opt_end_divide: RW_END_DIVIDE
VOG_ACTION(1110) { a.R() = Op(EX_END_DIVIDE); }
