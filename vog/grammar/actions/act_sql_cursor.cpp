// Grammar actions: SQL cursor declarations, FETCH, prepared statements,
// descriptors and the INTO and USING phrases.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

// 1811 sql_cursor_ref: ST_IDENT
VOG_ACTION(1811) { a.R() = Op(SQL_CURSOR_REF, a[1]); }

// 1812 sql_cursor_ref: sql_host_var
VOG_ACTION(1812) { a.R() = Op(SQL_CURSOR_REF, a[1]); }

// 1813 sql_opt_insensitive: <empty>
VOG_ACTION(1813) { a.R() = Nn(); }

// 1814 sql_opt_insensitive: STK_INSENSITIVE
VOG_ACTION(1814) { a.R() = Op(SQL_DECL_INSENSITIVE); }

// 1815 sql_opt_scroll: <empty>
VOG_ACTION(1815) { a.R() = Nn(); }

// 1816 sql_opt_scroll: STK_SCROLL
VOG_ACTION(1816) { a.R() = Op(SQL_DECL_SCROLL); }

// 1817 sql_opt_with_hold: <empty>
VOG_ACTION(1817) { a.R() = Nn(); }

// 1818 sql_opt_with_hold: STK_WITH_HOLD
VOG_ACTION(1818) { a.R() = Op(SQL_DECL_WHOLD); }

// 1819 sql_opt_with_return: <empty>
VOG_ACTION(1819) { a.R() = Nn(); }

// 1820 sql_opt_with_return: STK_WITH_RETURN
VOG_ACTION(1820) { a.R() = Op(SQL_DECL_WRETURN); }

// 1821 sql_cursor_spec: sql_query_expr sql_opt_order_by_clause sql_opt_cursor_for_clause sql_opt_optimize_for
VOG_ACTION(1821) { a.R() = Op(SQL_DECL_CURSOR_STATIC, a[1], a[2], a[3], a[4]); }

// 1822 sql_cursor_spec: sql_prepared_ref
VOG_ACTION(1822) { a.R() = Op(SQL_DECL_CURSOR_DYNAMIC, a[1]); }

// 1823 sql_opt_order_by_clause: <empty>
VOG_ACTION(1823) { a.R() = Nn(); }

// 1824 sql_opt_order_by_clause: STK_ORDER STK_BY sql_order_item_list
VOG_ACTION(1824) { a.R() = Op(SQL_ORDER_BY, a[3]); }

// 1825 sql_order_item_list: sql_order_item
VOG_ACTION(1825) { a.R() = List(SQL_ORDER_ITEM_LIST, a[1]); }

// 1826 sql_order_item_list: sql_order_item_list ST_COMMA sql_order_item
VOG_ACTION(1826) { a.R() = Join(SQL_ORDER_ITEM_LIST, a[1], a[3]); }

// 1827 sql_order_item: sql_order_key sql_opt_order_direction
VOG_ACTION(1827) { a.R() = Op(SQL_ORDER_ITEM, a[1], a[2]); }

// 1828 sql_order_key: sql_column_ref
VOG_ACTION(1828) { a.R() = a[1]; }

// 1829 sql_order_key: ST_EXACT_NUM_LIT
VOG_ACTION(1829) { a.R() = a[1]; }

// 1830 sql_opt_order_direction: <empty>
VOG_ACTION(1830) { a.R() = Nn(); }

// 1831 sql_opt_order_direction: STK_ASC
VOG_ACTION(1831) { a.R() = Op(SQL_ORDER_ASC); }

// 1832 sql_opt_order_direction: STK_DESC
VOG_ACTION(1832) { a.R() = Op(SQL_ORDER_DESC); }

// 1833 sql_opt_cursor_for_clause: <empty>
VOG_ACTION(1833) { a.R() = Nn(); }

// 1834 sql_opt_cursor_for_clause: STK_FOR sql_cursor_access
VOG_ACTION(1834) { a.R() = Op(SQL_DECL_FOR, a[2]); }

// 1835 sql_cursor_access: STK_READ STK_ONLY
VOG_ACTION(1835) { a.R() = Op(SQL_DECL_ACC_READONLY); }

// 1836 sql_cursor_access: STK_FETCH STK_ONLY
VOG_ACTION(1836) { a.R() = Op(SQL_DECL_ACC_READONLY); }

// 1837 sql_cursor_access: STK_UPDATE sql_opt_update_of_columns
VOG_ACTION(1837) { a.R() = Op(SQL_DECL_ACC_UPDATE, a[2]); }

// 1838 sql_opt_update_of_columns: <empty>
VOG_ACTION(1838) { a.R() = Nn(); }

// 1839 sql_opt_update_of_columns: STK_OF sql_column_ref_list
VOG_ACTION(1839) { a.R() = Op(SQL_DECL_ACC_UPDATE_OF, a[2]); }

// 1840 sql_opt_optimize_for: <empty>
VOG_ACTION(1840) { a.R() = Nn(); }

// 1841 sql_opt_optimize_for: STK_OPTIMIZE STK_FOR sql_unsigned_integer sql_row_keyword
VOG_ACTION(1841) { a.R() = Op(SQL_OPTIMIZE_FOR, a[3]); }

// 1848 sql_opt_fetch_orientation: <empty>
VOG_ACTION(1848) { a.R() = Nn(); }

// 1849 sql_opt_fetch_orientation: STK_NEXT
VOG_ACTION(1849) { a.R() = Op(SQL_ROWSEL_NEXT); }

// 1850 sql_opt_fetch_orientation: STK_PRIOR
VOG_ACTION(1850) { a.R() = Op(SQL_ROWSEL_PRIOR); }

// 1851 sql_opt_fetch_orientation: STK_FIRST
VOG_ACTION(1851) { a.R() = Op(SQL_ROWSEL_FIRST); }

// 1852 sql_opt_fetch_orientation: STK_LAST
VOG_ACTION(1852) { a.R() = Op(SQL_ROWSEL_LAST); }

// 1853 sql_opt_fetch_orientation: STK_ABSOLUTE sql_unsigned_integer
VOG_ACTION(1853) { a.R() = Op(SQL_ROWSEL_ABSOLUTE, a[2]); }

// 1854 sql_opt_fetch_orientation: STK_RELATIVE sql_unsigned_integer
VOG_ACTION(1854) { a.R() = Op(SQL_ROWSEL_RELATIVE, a[2]); }

// 1866 sql_prepared_ref: ST_IDENT
VOG_ACTION(1866) { a.R() = Op(SQL_PREPPED_REF, a[1]); }

// 1867 sql_prepared_ref: sql_host_var
VOG_ACTION(1867) { a.R() = Op(SQL_PREPPED_REF, a[1]); }

// 1868 sql_opt_into_target: <empty>
VOG_ACTION(1868) { a.R() = Nn(); }

// 1869 sql_opt_into_target: STK_INTO sql_host_var_list
VOG_ACTION(1869) { a.R() = Op(SQL_INTO_VARS, a[2]); }

// 1870 sql_opt_into_target: STK_INTO STK_SQL STK_DESCRIPTOR sql_descriptor_ref
VOG_ACTION(1870) { a.R() = Op(SQL_INTO_DESCR, a[4]); }

// 1871 sql_opt_using_source: <empty>
VOG_ACTION(1871) { a.R() = Nn(); }

// 1872 sql_opt_using_source: STK_USING sql_host_var_list
VOG_ACTION(1872) { a.R() = Op(SQL_USING_VARS, a[2]); }

// 1873 sql_opt_using_source: STK_USING STK_SQL STK_DESCRIPTOR sql_descriptor_ref
VOG_ACTION(1873) { a.R() = Op(SQL_USING_DESCR, a[4]); }

// 1874 sql_descriptor_ref: sql_simple_value
VOG_ACTION(1874) { a.R() = Op(SQL_DESCR_REF, a[1]); }

// 1877 sql_get_descriptor_items: sql_host_var_with_indicator ST_EQ STK_COUNT
VOG_ACTION(1877) { a.R() = Op(SQL_GET_COUNT, a[1]); }

// 1878 sql_get_descriptor_items: STK_VALUE sql_simple_value sql_get_assign_list
VOG_ACTION(1878) { a.R() = Op(SQL_GET_VALUES, a[2], a[3]); }

// 1879 sql_get_assign_list: sql_get_assign
VOG_ACTION(1879) { a.R() = List(SQL_GET_ASSIGN_LIST, a[1]); }

// 1880 sql_get_assign_list: sql_get_assign_list ST_COMMA sql_get_assign
VOG_ACTION(1880) { a.R() = Join(SQL_GET_ASSIGN_LIST, a[1], a[3]); }

// 1881 sql_get_assign: sql_host_var_with_indicator ST_EQ ST_IDENT
VOG_ACTION(1881) { a.R() = Op(SQL_GET_ASSIGN, a[1], a[3]); }

// 1882 sql_set_descriptor_items: sql_host_var_with_indicator ST_EQ STK_COUNT
VOG_ACTION(1882) { a.R() = Op(SQL_SET_COUNT, a[1]); }

// 1883 sql_set_descriptor_items: STK_VALUE sql_simple_value sql_set_assign_list
VOG_ACTION(1883) { a.R() = Op(SQL_SET_VALUES, a[2], a[3]); }

// 1884 sql_set_assign_list: sql_set_assign
VOG_ACTION(1884) { a.R() = List(SQL_SET_ASSIGN_LIST, a[1]); }

// 1885 sql_set_assign_list: sql_set_assign_list ST_COMMA sql_set_assign
VOG_ACTION(1885) { a.R() = Join(SQL_SET_ASSIGN_LIST, a[1], a[3]); }

// 1886 sql_set_assign: ST_IDENT ST_EQ sql_simple_value
VOG_ACTION(1886) { a.R() = Op(SQL_SET_ASSIGN, a[1], a[3]); }
