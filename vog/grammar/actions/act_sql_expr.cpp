// Grammar actions: SQL value expressions, column references, host
// variables, search conditions, predicates and row values.
// Each action is written after its rule's production (left side: symbols).
// Operator chains are flat lists: the left operand, when it already is a list
// of the same operation, takes the right operand.
#include "vog/grammar/actions/act_util.h"

// 1797 sql_column_ref_list: sql_column_ref
VOG_ACTION(1797) { a.R() = List(SQL_COL_REF_LIST, a[1]); }

// 1798 sql_column_ref_list: sql_column_ref_list ST_COMMA sql_column_ref
VOG_ACTION(1798) { a.R() = Join(SQL_COL_REF_LIST, a[1], a[3]); }

// 1799 sql_column_ref: ST_IDENT
VOG_ACTION(1799) { a.R() = Op(SQL_COL_REF, nullptr, a[1]); }

// 1800 sql_column_ref: ST_IDENT ST_DOT ST_IDENT
VOG_ACTION(1800) { a.R() = Op(SQL_COL_REF, Op(SQL_TABLE_REF, nullptr, a[1]), a[3]); }

// 1801 sql_column_ref: ST_IDENT ST_DOT ST_IDENT ST_DOT ST_IDENT
VOG_ACTION(1801) { a.R() = Op(SQL_COL_REF, Op(SQL_TABLE_REF, a[1], a[3]), a[5]); }

// 1887 sql_simple_value: ST_STR_LITER
VOG_ACTION(1887) { a.R() = a[1]; }

// 1888 sql_simple_value: ST_EXACT_NUM_LIT
VOG_ACTION(1888) { a.R() = a[1]; }

// 1889 sql_simple_value: ST_IDENT
VOG_ACTION(1889) { a.R() = a[1]; }

// 1892 sql_value_expr: sql_term
VOG_ACTION(1892) { a.R() = a[1]; }

// 1893 sql_value_expr: sql_value_expr ST_PLUS sql_term
VOG_ACTION(1893) { a.R() = Join(SQL_OP_ADD, a[1], a[3]); }

// 1894 sql_value_expr: sql_value_expr ST_MINUS sql_term
VOG_ACTION(1894) { a.R() = Join(SQL_OP_SUB, a[1], a[3]); }

// 1895 sql_value_expr: sql_value_expr ST_VERT ST_VERT sql_term
VOG_ACTION(1895) { a.R() = Join(SQL_OP_CONCAT, a[1], a[4]); }

// 1896 sql_term: sql_factor
VOG_ACTION(1896) { a.R() = a[1]; }

// 1897 sql_term: sql_term ST_STAR sql_factor
VOG_ACTION(1897) { a.R() = Join(SQL_OP_MUL, a[1], a[3]); }

// 1898 sql_term: sql_term ST_SLASH sql_factor
VOG_ACTION(1898) { a.R() = Join(SQL_OP_DIV, a[1], a[3]); }

// 1899 sql_factor: sql_primary
VOG_ACTION(1899) { a.R() = a[1]; }

// 1900 sql_factor: ST_PLUS sql_primary
VOG_ACTION(1900) { a.R() = Op(SQL_OP_UN_PLUS, a[2]); }

// 1901 sql_factor: ST_MINUS sql_primary
VOG_ACTION(1901) { a.R() = Op(SQL_OP_UN_MINUS, a[2]); }

// 1902 sql_primary: ST_STR_LITER
VOG_ACTION(1902) { a.R() = a[1]; }

// 1903 sql_primary: ST_EXACT_NUM_LIT
VOG_ACTION(1903) { a.R() = a[1]; }

// 1904 sql_primary: ST_APPROX_NUM_LIT
VOG_ACTION(1904) { a.R() = a[1]; }

// 1905 sql_primary: STK_DEFAULT
VOG_ACTION(1905) { a.R() = Op(SQL_VALUE_DEFAULT); }

// 1906 sql_primary: STK_NULL
VOG_ACTION(1906) { a.R() = Op(SQL_VALUE_NULL); }

// 1907 sql_primary: sql_column_ref
VOG_ACTION(1907) { a.R() = a[1]; }

// 1908 sql_primary: sql_host_var_with_indicator
VOG_ACTION(1908) { a.R() = a[1]; }

// 1909 sql_primary: ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1909) { a.R() = Op(SQL_OP_PARENS, a[2]); }

// 1910 sql_primary: sql_scalar_function
VOG_ACTION(1910) { a.R() = a[1]; }

// 1911 sql_primary: sql_special_value
VOG_ACTION(1911) { a.R() = a[1]; }

// 1912 sql_primary: sql_aggregate_function
VOG_ACTION(1912) { a.R() = a[1]; }

// 1913 sql_host_var_list: sql_host_var_with_indicator
VOG_ACTION(1913) { a.R() = List(SQL_IND_HOST_VAR_LIST, a[1]); }

// 1914 sql_host_var_list: sql_host_var_list ST_COMMA sql_host_var_with_indicator
VOG_ACTION(1914) { a.R() = Join(SQL_IND_HOST_VAR_LIST, a[1], a[3]); }

// 1915 sql_host_var_with_indicator: sql_host_var
VOG_ACTION(1915) { a.R() = Op(SQL_IND_HOST_VAR, a[1], nullptr); }

// 1916 sql_host_var_with_indicator: sql_host_var sql_host_var
VOG_ACTION(1916) { a.R() = Op(SQL_IND_HOST_VAR, a[1], a[2]); }

// 1917 sql_host_var_with_indicator: sql_host_var STK_INDICATOR sql_host_var
VOG_ACTION(1917) { a.R() = Op(SQL_IND_HOST_VAR, a[1], a[3]); }

// 1918 sql_host_var: ST_COLON sql_host_var_name_list
VOG_ACTION(1918) { a.R() = Op(SQL_HOST_VAR_REF, VogActUseForQualName(a[2], CAT_DATA, 0)); }

// 1919 sql_host_var_name_list: sql_host_var_name
VOG_ACTION(1919) { a.R() = List(SQL_VAR_NAME_LIST, a[1]); }

// 1920 sql_host_var_name_list: sql_host_var_name_list ST_DOT sql_host_var_name
VOG_ACTION(1920) { a.R() = Join(SQL_VAR_NAME_LIST, a[1], a[3]); }

// 1921 sql_host_var_name: ST_IDENT
// The name's node only names the element; the use takes its place.
VOG_ACTION(1921) {
  VogExpr* e = a.EltOfLiteral(1);
  a.R() = e ? new VogNameUse(VogLink{e, -1}) : nullptr;
}

// 1973 sql_search_condition: sql_boolean_term
VOG_ACTION(1973) { a.R() = a[1]; }

// 1974 sql_search_condition: sql_search_condition STK_OR sql_boolean_term
VOG_ACTION(1974) { a.R() = Join(SQL_OP_OR, a[1], a[3]); }

// 1975 sql_boolean_term: sql_boolean_factor
VOG_ACTION(1975) { a.R() = a[1]; }

// 1976 sql_boolean_term: sql_boolean_term STK_AND sql_boolean_factor
VOG_ACTION(1976) { a.R() = Join(SQL_OP_AND, a[1], a[3]); }

// 1977 sql_boolean_factor: sql_boolean_test
VOG_ACTION(1977) { a.R() = a[1]; }

// 1978 sql_boolean_factor: STK_NOT sql_boolean_test
VOG_ACTION(1978) { a.R() = Op(SQL_OP_NOT, a[2]); }

// 1979 sql_boolean_test: sql_predicate
VOG_ACTION(1979) { a.R() = a[1]; }

// 1980 sql_predicate: ST_LEFT_PAR sql_search_condition ST_RIGHT_PAR
VOG_ACTION(1980) { a.R() = Op(SQL_OP_PARENS, a[2]); }

// 1981 sql_predicate: sql_row_value_constructor sql_comp_op sql_row_value_constructor
VOG_ACTION(1981) {
  int code = VogCellCode(a[2]);
  if (code != 0) a.R() = Op(static_cast<VogOper>(code), a[1], a[3]);
}

// 1982 sql_predicate: sql_row_value_constructor STK_BETWEEN sql_row_value_constructor STK_AND sql_row_value_constructor
VOG_ACTION(1982) { a.R() = Op(SQL_OP_BETWEEN, a[1], a[3], a[5]); }

// 1983 sql_predicate: sql_value_expr STK_NOT STK_BETWEEN sql_value_expr STK_AND sql_value_expr
VOG_ACTION(1983) { a.R() = Op(SQL_OP_NOT_BETWEEN, a[1], a[4], a[6]); }

// 1984 sql_predicate: sql_row_value_constructor STK_IN ST_LEFT_PAR sql_value_expr_list ST_RIGHT_PAR
VOG_ACTION(1984) { a.R() = Op(SQL_OP_IN, a[1], a[4]); }

// 1985 sql_predicate: sql_value_expr STK_NOT STK_IN ST_LEFT_PAR sql_value_expr_list ST_RIGHT_PAR
VOG_ACTION(1985) { a.R() = Op(SQL_OP_NOT_IN, a[1], a[5]); }

// 1986 sql_predicate: sql_value_expr STK_LIKE sql_value_expr
VOG_ACTION(1986) { a.R() = Op(SQL_OP_LIKE, a[1], a[3]); }

// 1987 sql_predicate: sql_value_expr STK_NOT STK_LIKE sql_value_expr
VOG_ACTION(1987) { a.R() = Op(SQL_OP_NOT_LIKE, a[1], a[4]); }

// 1988 sql_predicate: sql_column_ref STK_IS STK_NULL
VOG_ACTION(1988) { a.R() = Op(SQL_OP_IS_NULL, a[1]); }

// 1989 sql_predicate: sql_column_ref STK_IS STK_NOT STK_NULL
VOG_ACTION(1989) { a.R() = Op(SQL_OP_IS_NOT_NULL, a[1]); }

// 1990 sql_predicate: STK_EXISTS ST_LEFT_PAR sql_query_expr ST_RIGHT_PAR
VOG_ACTION(1990) { a.R() = Op(SQL_OP_EXISTS, a[3]); }

// 1991 sql_predicate: STK_UNIQUE ST_LEFT_PAR sql_query_expr ST_RIGHT_PAR
VOG_ACTION(1991) { a.R() = Op(SQL_OP_UNIQUE, a[3]); }

// 1992 sql_comp_op: ST_EQ
VOG_ACTION(1992) { a.R() = VogCodeCell(SQL_OP_EQ); }

// 1993 sql_comp_op: ST_LT ST_GT
VOG_ACTION(1993) { a.R() = VogCodeCell(SQL_OP_NE); }

// 1994 sql_comp_op: ST_GT
VOG_ACTION(1994) { a.R() = VogCodeCell(SQL_OP_GT); }

// 1995 sql_comp_op: ST_GT ST_EQ
VOG_ACTION(1995) { a.R() = VogCodeCell(SQL_OP_GE); }

// 1996 sql_comp_op: ST_LT
VOG_ACTION(1996) { a.R() = VogCodeCell(SQL_OP_LT); }

// 1997 sql_comp_op: ST_LT ST_EQ
VOG_ACTION(1997) { a.R() = VogCodeCell(SQL_OP_LE); }

// 1998 sql_comp_op: ST_RIGHT_ANGLE ST_EQ
VOG_ACTION(1998) { a.R() = VogCodeCell(SQL_OP_NE); }

// 1999 sql_comp_op: ST_RIGHT_ANGLE ST_LT
VOG_ACTION(1999) { a.R() = VogCodeCell(SQL_OP_GE); }

// 2000 sql_comp_op: ST_RIGHT_ANGLE ST_GT
VOG_ACTION(2000) { a.R() = VogCodeCell(SQL_OP_LE); }

// 2041 sql_row_value_list: sql_row_value
VOG_ACTION(2041) { a.R() = List(SQL_ROW_CONSTRUCTOR_LIST, a[1]); }

// 2042 sql_row_value_list: sql_row_value_list ST_COMMA sql_row_value
VOG_ACTION(2042) { a.R() = Join(SQL_ROW_CONSTRUCTOR_LIST, a[1], a[3]); }

// 2043 sql_row_value: sql_row_value_constructor
// Every row of a VALUES list is a row constructor: a bare value expression
// becomes a row of one.
VOG_ACTION(2043) {
  a.R() = OperOf(a[1]) == SQL_ROW_CONSTRUCTOR ? a[1] : Op(SQL_ROW_CONSTRUCTOR, List(SQL_EXPR_LIST, a[1]));
}

// 2044 sql_row_value_constructor: sql_value_expr
VOG_ACTION(2044) { a.R() = a[1]; }

// 2045 sql_row_value_constructor: ST_LEFT_PAR sql_value_expr_list ST_RIGHT_PAR
VOG_ACTION(2045) { a.R() = Op(SQL_ROW_CONSTRUCTOR, a[2]); }

// 2046 sql_row_value_constructor: ST_LEFT_PAR sql_query_expr ST_RIGHT_PAR
VOG_ACTION(2046) { a.R() = Op(SQL_ROW_CONSTRUCTOR, a[2]); }

// 2047 sql_value_expr_list: sql_value_expr
VOG_ACTION(2047) { a.R() = List(SQL_EXPR_LIST, a[1]); }

// 2048 sql_value_expr_list: sql_value_expr_list ST_COMMA sql_value_expr
VOG_ACTION(2048) { a.R() = Join(SQL_EXPR_LIST, a[1], a[3]); }
