// Grammar actions: the embedded SQL statements, the body of EXEC SQL ...
// END-EXEC. Each statement builds one node whose slots take its terms in
// order; the clauses are built in the other act_sql files.
// Each action is written after its rule's production (left side: symbols).
// No SQL action calls a parser service: the tokens of every term reach the
// new node through the hand-out that follows each reduction.
#include "vog/grammar/actions/act_util.h"

// 1676 sql_statement: STK_BEGIN STK_DECLARE STK_SECTION
VOG_ACTION(1676) { a.R() = Op(SQL_STMT_BEGIN_DECLARE_SECTION); }

// 1677 sql_statement: STK_END STK_DECLARE STK_SECTION
VOG_ACTION(1677) { a.R() = Op(SQL_STMT_END_DECLARE_SECTION); }

// 1678 sql_statement: STK_WHENEVER sql_whenever_condition sql_whenever_action
VOG_ACTION(1678) { a.R() = Op(SQL_STMT_WHENEVER, a[2], a[3]); }

// 1679 sql_statement: STK_DECLARE sql_table_name STK_TABLE ST_LEFT_PAR sql_column_def_list ST_RIGHT_PAR
VOG_ACTION(1679) { a.R() = Op(SQL_STMT_DECLARE_TABLE, a[2], a[5]); }

// 1680 sql_statement: STK_CONNECT STK_TO sql_server_spec
VOG_ACTION(1680) { a.R() = Op(SQL_STMT_CONNECT, a[3]); }

// 1681 sql_statement: STK_DISCONNECT sql_server_spec
VOG_ACTION(1681) { a.R() = Op(SQL_STMT_DISCONNECT, a[2]); }

// 1682 sql_statement: STK_SET STK_AUTOCOMMIT sql_on_off_flag
VOG_ACTION(1682) { a.R() = Op(SQL_STMT_SET_AUTOCOMMIT, a[3]); }

// 1683 sql_statement: STK_SET STK_CONNECTION sql_server_spec
VOG_ACTION(1683) { a.R() = Op(SQL_STMT_SET_CONNECTION, a[3]); }

// 1684 sql_statement: STK_SET STK_CATALOG sql_name_value
VOG_ACTION(1684) { a.R() = Op(SQL_STMT_SET_CATALOG, a[3]); }

// 1685 sql_statement: STK_SET STK_SCHEMA sql_name_value
VOG_ACTION(1685) { a.R() = Op(SQL_STMT_SET_SCHEMA, a[3]); }

// 1686 sql_statement: STK_SET STK_NAMES sql_name_value
VOG_ACTION(1686) { a.R() = Op(SQL_STMT_SET_NAMES, a[3]); }

// 1687 sql_statement: STK_SET STK_SESSION STK_AUTHORIZATION sql_name_value
VOG_ACTION(1687) { a.R() = Op(SQL_STMT_SET_SESSION_AUTH, a[4]); }

// 1688 sql_statement: STK_SET STK_CONCURRENCY sql_concurrency_type
VOG_ACTION(1688) { a.R() = Op(SQL_STMT_SET_CONCURRENCY, a[3]); }

// 1689 sql_statement: STK_SET STK_SCROLLOPTION sql_scroll_option
VOG_ACTION(1689) { a.R() = Op(SQL_STMT_SET_SCROLL_OPTION, a[3]); }

// 1690 sql_statement: STK_SET STK_TRANSACTION STK_ISOLATION sql_opt_level_keyword sql_isolation_level
VOG_ACTION(1690) { a.R() = Op(SQL_STMT_SET_TRN_ISOLATION, a[5]); }

// 1691 sql_statement: STK_COMMIT
VOG_ACTION(1691) { a.R() = Op(SQL_STMT_COMMIT); }

// 1692 sql_statement: STK_ROLLBACK
VOG_ACTION(1692) { a.R() = Op(SQL_STMT_ROLLBACK); }

// 1693 sql_statement: STK_SELECT sql_opt_set_quantifier sql_select_list sql_into_host_vars sql_opt_from_clause sql_opt_where_clause sql_opt_group_by_clause sql_opt_having_clause
VOG_ACTION(1693) { a.R() = Op(SQL_STMT_SELECT, a[2], a[3], a[4], a[5], a[6], a[7], a[8]); }

// 1694 sql_statement: STK_INSERT STK_INTO sql_table_name sql_insert_source
VOG_ACTION(1694) { a.R() = Op(SQL_STMT_INSERT, a[3], a[4]); }

// 1695 sql_statement: STK_DELETE sql_opt_from_table sql_opt_where_clause
VOG_ACTION(1695) { a.R() = Op(SQL_STMT_DELETE, a[2], a[3]); }

// 1696 sql_statement: STK_UPDATE sql_opt_table_name STK_SET sql_update_assign_list sql_opt_where_clause
VOG_ACTION(1696) { a.R() = Op(SQL_STMT_UPDATE, a[2], a[4], a[5]); }

// 1697 sql_statement: STK_DECLARE sql_cursor_ref sql_opt_insensitive sql_opt_scroll STK_CURSOR sql_opt_with_hold sql_opt_with_return STK_FOR sql_cursor_spec
VOG_ACTION(1697) { a.R() = Op(SQL_STMT_DECLARE_CURSOR, a[2], a[3], a[4], a[6], a[7], a[9]); }

// 1698 sql_statement: STK_OPEN sql_cursor_ref sql_opt_using_source
VOG_ACTION(1698) { a.R() = Op(SQL_STMT_OPEN_CURSOR, a[2], a[3]); }

// 1699 sql_statement: STK_CLOSE sql_cursor_ref
VOG_ACTION(1699) { a.R() = Op(SQL_STMT_CLOSE_CURSOR, a[2]); }

// 1700 sql_statement: STK_FETCH sql_opt_fetch_orientation sql_opt_from_keyword sql_cursor_ref sql_opt_into_target
VOG_ACTION(1700) { a.R() = Op(SQL_STMT_FETCH_CURSOR, a[2], a[4], a[5]); }

// 1701 sql_statement: STK_DELETE sql_opt_from_table STK_WHERE STK_CURRENT STK_OF sql_cursor_ref
VOG_ACTION(1701) { a.R() = Op(SQL_STMT_DELETE_CURSOR, a[2], a[6]); }

// 1702 sql_statement: STK_UPDATE sql_opt_table_name STK_SET sql_update_assign_list STK_WHERE STK_CURRENT STK_OF sql_cursor_ref
VOG_ACTION(1702) { a.R() = Op(SQL_STMT_UPDATE_CURSOR, a[2], a[4], a[8]); }

// 1703 sql_statement: STK_ALLOCATE STK_DESCRIPTOR sql_descriptor_ref
VOG_ACTION(1703) { a.R() = Op(SQL_STMT_ALLOCATE_DESCRIPTOR, a[3]); }

// 1704 sql_statement: STK_ALLOCATE sql_cursor_ref STK_CURSOR STK_FOR sql_prepared_ref
VOG_ACTION(1704) { a.R() = Op(SQL_STMT_ALLOCATE_CURSOR, a[2], a[5]); }

// 1705 sql_statement: STK_DEALLOCATE STK_DESCRIPTOR sql_descriptor_ref
VOG_ACTION(1705) { a.R() = Op(SQL_STMT_DEALLOCATE_DESCRIPTOR, a[3]); }

// 1706 sql_statement: STK_DEALLOCATE STK_PREPARE sql_prepared_ref
VOG_ACTION(1706) { a.R() = Op(SQL_STMT_DEALLOCATE_PREPARE, a[3]); }

// 1707 sql_statement: STK_DESCRIBE STK_INPUT sql_prepared_ref STK_USING STK_SQL STK_DESCRIPTOR sql_descriptor_ref
VOG_ACTION(1707) { a.R() = Op(SQL_STMT_DESCRIBE_INPUT, a[3], a[7]); }

// 1708 sql_statement: STK_DESCRIBE sql_opt_output_keyword sql_prepared_ref STK_USING STK_SQL STK_DESCRIPTOR sql_descriptor_ref
VOG_ACTION(1708) { a.R() = Op(SQL_STMT_DESCRIBE_OUTPUT, a[3], a[7]); }

// 1709 sql_statement: STK_EXECUTE STK_IMMEDIATE sql_host_var
VOG_ACTION(1709) { a.R() = Op(SQL_STMT_EXECUTE_IMMEDIATE, a[3]); }

// 1710 sql_statement: STK_EXECUTE sql_prepared_ref sql_opt_into_target sql_opt_using_source
VOG_ACTION(1710) { a.R() = Op(SQL_STMT_EXECUTE_PREPARED, a[2], a[3], a[4]); }

// 1711 sql_statement: STK_PREPARE sql_prepared_ref STK_FROM sql_host_var
VOG_ACTION(1711) { a.R() = Op(SQL_STMT_PREPARE, a[2], a[4]); }

// 1712 sql_statement: STK_GET STK_DESCRIPTOR sql_descriptor_ref sql_get_descriptor_items
VOG_ACTION(1712) { a.R() = Op(SQL_STMT_GET_DESCRIPTOR, a[3], a[4]); }

// 1713 sql_statement: STK_SET STK_DESCRIPTOR sql_descriptor_ref sql_set_descriptor_items
VOG_ACTION(1713) { a.R() = Op(SQL_STMT_SET_DESCRIPTOR, a[3], a[4]); }
