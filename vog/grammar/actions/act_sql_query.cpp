// Grammar actions: SQL query expressions, joins and table references, and
// the clauses of SELECT, INSERT, UPDATE and DELETE.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

// 1777 sql_into_host_vars: STK_INTO sql_host_var_list
VOG_ACTION(1777) { a.R() = Op(SQL_INTO_VARS, a[2]); }

// 1778 sql_opt_set_quantifier: <empty>
VOG_ACTION(1778) { a.R() = Nn(); }

// 1779 sql_opt_set_quantifier: STK_ALL
VOG_ACTION(1779) { a.R() = Op(SQL_QUAL_ALL); }

// 1780 sql_opt_set_quantifier: STK_DISTINCT
VOG_ACTION(1780) { a.R() = Op(SQL_QUAL_DISTINCT); }

// 1781 sql_opt_from_clause: <empty>
VOG_ACTION(1781) { a.R() = Nn(); }

// 1782 sql_opt_from_clause: STK_FROM sql_table_ref_list
VOG_ACTION(1782) { a.R() = Op(SQL_FROM, a[2]); }

// 1783 sql_select_list: ST_STAR
VOG_ACTION(1783) { a.R() = Op(SQL_SEL_ITEM_LIST_STAR); }

// 1784 sql_select_list: sql_select_item_list
VOG_ACTION(1784) { a.R() = a[1]; }

// 1785 sql_select_item_list: sql_select_item
VOG_ACTION(1785) { a.R() = List(SQL_SEL_ITEM_LIST, a[1]); }

// 1786 sql_select_item_list: sql_select_item_list ST_COMMA sql_select_item
VOG_ACTION(1786) { a.R() = Join(SQL_SEL_ITEM_LIST, a[1], a[3]); }

// 1787 sql_select_item: sql_value_expr
VOG_ACTION(1787) { a.R() = Op(SQL_SEL_ITEM_EXPR, a[1]); }

// 1788 sql_select_item: ST_IDENT ST_DOT ST_STAR
VOG_ACTION(1788) { a.R() = Op(SQL_SEL_ITEM_TABLE_STAR, Op(SQL_TABLE_REF, nullptr, a[1])); }

// 1789 sql_select_item: ST_IDENT ST_DOT ST_IDENT ST_DOT ST_STAR
VOG_ACTION(1789) { a.R() = Op(SQL_SEL_ITEM_TABLE_STAR, Op(SQL_TABLE_REF, a[1], a[3])); }

// 1790 sql_table_ref_list: sql_table_ref_item
VOG_ACTION(1790) { a.R() = List(SQL_TABLE_REF_LIST, a[1]); }

// 1791 sql_table_ref_list: sql_table_ref_list ST_COMMA sql_table_ref_item
VOG_ACTION(1791) { a.R() = Join(SQL_TABLE_REF_LIST, a[1], a[3]); }

// 1792 sql_table_ref_item: sql_table_primary sql_opt_range_var
VOG_ACTION(1792) { a.R() = Op(SQL_TABLE_REF_ITEM, a[1], a[2]); }

// 1793 sql_opt_where_clause: <empty>
VOG_ACTION(1793) { a.R() = Nn(); }

// 1794 sql_opt_where_clause: STK_WHERE sql_search_condition
VOG_ACTION(1794) { a.R() = Op(SQL_WHERE, a[2]); }

// 1795 sql_opt_group_by_clause: <empty>
VOG_ACTION(1795) { a.R() = Nn(); }

// 1796 sql_opt_group_by_clause: STK_GROUP STK_BY sql_column_ref_list
VOG_ACTION(1796) { a.R() = Op(SQL_SEL_GROUP_BY, a[3]); }

// 1802 sql_opt_having_clause: <empty>
VOG_ACTION(1802) { a.R() = Nn(); }

// 1803 sql_opt_having_clause: STK_HAVING sql_search_condition
VOG_ACTION(1803) { a.R() = Op(SQL_SEL_HAVING, a[2]); }

// 1804 sql_insert_source: sql_opt_insert_column_list sql_query_expr
VOG_ACTION(1804) { a.R() = Op(SQL_INSERT_COLS, a[1], a[2]); }

// 1805 sql_insert_source: STK_DEFAULT STK_VALUES
VOG_ACTION(1805) { a.R() = Op(SQL_DEFAULT_VALUES); }

// 1806 sql_opt_insert_column_list: <empty>
VOG_ACTION(1806) { a.R() = Nn(); }

// 1807 sql_opt_insert_column_list: ST_LEFT_PAR sql_column_ref_list ST_RIGHT_PAR
VOG_ACTION(1807) { a.R() = Op(SQL_OP_PARENS, a[2]); }

// 1808 sql_update_assign_list: sql_update_assign
VOG_ACTION(1808) { a.R() = List(SQL_UPDATE_ASSIGN_LIST, a[1]); }

// 1809 sql_update_assign_list: sql_update_assign_list ST_COMMA sql_update_assign
VOG_ACTION(1809) { a.R() = Join(SQL_UPDATE_ASSIGN_LIST, a[1], a[3]); }

// 1810 sql_update_assign: sql_column_ref ST_EQ sql_value_expr
VOG_ACTION(1810) { a.R() = Op(SQL_UPDATE_ASSIGN, a[1], a[3]); }

// 1844 sql_opt_from_table: <empty>
VOG_ACTION(1844) { a.R() = Nn(); }

// 1845 sql_opt_from_table: STK_FROM sql_table_name
VOG_ACTION(1845) { a.R() = Op(SQL_FROM_TABLE, a[2]); }

// 1846 sql_opt_table_name: <empty>
VOG_ACTION(1846) { a.R() = Nn(); }

// 1847 sql_opt_table_name: sql_table_name
VOG_ACTION(1847) { a.R() = a[1]; }

// 2001 sql_query_expr: sql_joined_table
VOG_ACTION(2001) { a.R() = a[1]; }

// 2002 sql_query_expr: sql_non_join_query_expr
VOG_ACTION(2002) { a.R() = a[1]; }

// 2003 sql_joined_table: sql_table_primary sql_opt_natural sql_join_type STK_JOIN sql_table_primary sql_opt_join_spec
VOG_ACTION(2003) { a.R() = Op(SQL_OP_JOIN, a[1], a[2], a[3], a[5], a[6]); }

// 2004 sql_joined_table: sql_table_primary STK_CROSS STK_JOIN sql_table_primary
VOG_ACTION(2004) { a.R() = Op(SQL_OP_CROSS_JOIN, a[1], a[4]); }

// 2005 sql_joined_table: ST_LEFT_PAR sql_joined_table ST_RIGHT_PAR
VOG_ACTION(2005) { a.R() = Op(SQL_OP_PARENS, a[2]); }

// 2006 sql_opt_natural: <empty>
VOG_ACTION(2006) { a.R() = Nn(); }

// 2007 sql_opt_natural: STK_NATURAL
VOG_ACTION(2007) { a.R() = Op(SQL_JOIN_NATURAL); }

// 2008 sql_join_type: STK_INNER
VOG_ACTION(2008) { a.R() = Op(SQL_JOIN_INNER); }

// 2009 sql_join_type: STK_LEFT
VOG_ACTION(2009) { a.R() = Op(SQL_JOIN_LEFT); }

// 2010 sql_join_type: STK_LEFT STK_OUTER
VOG_ACTION(2010) { a.R() = Op(SQL_JOIN_LEFT_OUTER); }

// 2011 sql_join_type: STK_RIGHT
VOG_ACTION(2011) { a.R() = Op(SQL_JOIN_RIGHT); }

// 2012 sql_join_type: STK_RIGHT STK_OUTER
VOG_ACTION(2012) { a.R() = Op(SQL_JOIN_RIGHT_OUTER); }

// 2013 sql_join_type: STK_UNION
VOG_ACTION(2013) { a.R() = Op(SQL_JOIN_UNION); }

// 2014 sql_opt_join_spec: <empty>
VOG_ACTION(2014) { a.R() = Nn(); }

// 2015 sql_opt_join_spec: STK_ON sql_search_condition
VOG_ACTION(2015) { a.R() = Op(SQL_JOIN_ON, a[2]); }

// 2016 sql_opt_join_spec: STK_USING ST_LEFT_PAR sql_column_ref_list ST_RIGHT_PAR
VOG_ACTION(2016) { a.R() = Op(SQL_JOIN_USING, a[3]); }

// 2017 sql_table_primary: sql_table_name
VOG_ACTION(2017) { a.R() = a[1]; }

// 2018 sql_table_primary: ST_LEFT_PAR sql_query_expr ST_RIGHT_PAR
VOG_ACTION(2018) { a.R() = Op(SQL_TABLE_EXPR, a[2]); }

// 2019 sql_opt_range_var: <empty>
VOG_ACTION(2019) { a.R() = Nn(); }

// 2020 sql_opt_range_var: sql_opt_as_keyword ST_IDENT
VOG_ACTION(2020) { a.R() = Op(SQL_RANGE_VAR_DEF, a[2]); }

// 2023 sql_non_join_query_expr: sql_non_join_query_term
VOG_ACTION(2023) { a.R() = a[1]; }

// 2024 sql_non_join_query_expr: sql_query_expr STK_UNION sql_opt_all sql_opt_corresponding sql_query_term
VOG_ACTION(2024) { a.R() = Op(SQL_OP_UNION, a[1], a[3], a[4], a[5]); }

// 2025 sql_non_join_query_expr: sql_query_expr STK_EXCEPT sql_opt_all sql_opt_corresponding sql_query_term
VOG_ACTION(2025) { a.R() = Op(SQL_OP_EXCEPT, a[1], a[3], a[4], a[5]); }

// 2026 sql_opt_all: <empty>
VOG_ACTION(2026) { a.R() = Nn(); }

// 2027 sql_opt_all: STK_ALL
VOG_ACTION(2027) { a.R() = Op(SQL_ALL); }

// 2028 sql_opt_corresponding: <empty>
VOG_ACTION(2028) { a.R() = Nn(); }

// 2029 sql_opt_corresponding: STK_CORRESPONDING sql_opt_corresponding_by
VOG_ACTION(2029) { a.R() = Op(SQL_CORRESPONDING, a[2]); }

// 2030 sql_opt_corresponding_by: <empty>
VOG_ACTION(2030) { a.R() = Nn(); }

// 2031 sql_opt_corresponding_by: STK_BY ST_LEFT_PAR sql_column_ref_list ST_RIGHT_PAR
VOG_ACTION(2031) { a.R() = Op(SQL_CORRESP_BY, a[3]); }

// 2032 sql_non_join_query_term: sql_simple_table
VOG_ACTION(2032) { a.R() = a[1]; }

// 2033 sql_non_join_query_term: sql_query_term STK_INTERSECT sql_opt_all sql_opt_corresponding sql_query_primary
VOG_ACTION(2033) { a.R() = Op(SQL_OP_INTERSECT, a[1], a[3], a[4], a[5]); }

// 2034 sql_query_term: sql_non_join_query_term
VOG_ACTION(2034) { a.R() = a[1]; }

// 2035 sql_query_term: sql_joined_table
VOG_ACTION(2035) { a.R() = a[1]; }

// 2036 sql_query_primary: sql_simple_table
VOG_ACTION(2036) { a.R() = a[1]; }

// 2037 sql_query_primary: sql_joined_table
VOG_ACTION(2037) { a.R() = a[1]; }

// 2038 sql_simple_table: STK_TABLE sql_table_name
VOG_ACTION(2038) { a.R() = Op(SQL_OP_TABLE, a[2]); }

// 2039 sql_simple_table: STK_VALUES sql_row_value_list
VOG_ACTION(2039) { a.R() = Op(SQL_OP_VALUES, a[2]); }

// 2040 sql_simple_table: STK_SELECT sql_opt_set_quantifier sql_select_list STK_FROM sql_table_ref_list sql_opt_where_clause sql_opt_group_by_clause sql_opt_having_clause
VOG_ACTION(2040) { a.R() = Op(SQL_EXPR_SELECT, a[2], a[3], a[5], a[6], a[7], a[8]); }

// 2049 sql_table_name: ST_IDENT
VOG_ACTION(2049) { a.R() = Op(SQL_TABLE_REF, nullptr, a[1]); }

// 2050 sql_table_name: ST_IDENT ST_DOT ST_IDENT
VOG_ACTION(2050) { a.R() = Op(SQL_TABLE_REF, a[1], a[3]); }
