// Grammar actions: SQL table declarations and data types; connection,
// session and WHENEVER clauses.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

namespace {

// A WHENEVER label: a procedure-name use of the element named by the
// identifier in $k, whose own node is not kept.
VogExpr* WheneverLabel(VogAct& a, int k) {
  VogExpr* e = a.EltOfLiteral(k);
  if (e == nullptr) return nullptr;
  return VogActUseForQualName(List(OF_IN_LIST, new VogNameUse(VogLink{e, -1})), CAT_PROC, 0);
}

}  // namespace

// 1714 sql_column_def_list: sql_column_def
VOG_ACTION(1714) { a.R() = List(SQL_COL_DEF_LIST, a[1]); }

// 1715 sql_column_def_list: sql_column_def_list ST_COMMA sql_column_def
VOG_ACTION(1715) { a.R() = Join(SQL_COL_DEF_LIST, a[1], a[3]); }

// 1716 sql_column_def: sql_column_name sql_data_type sql_opt_column_constraint
VOG_ACTION(1716) { a.R() = Op(SQL_COL_DEF, a[1], a[2], a[3]); }

// 1717 sql_column_name: ST_IDENT
VOG_ACTION(1717) { a.R() = a[1]; }

// 1718 sql_data_type: sql_char_keyword ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1718) { a.R() = Op(SQL_TYPE_CHAR, a[3]); }

// 1719 sql_data_type: sql_varchar_keyword ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1719) { a.R() = Op(SQL_TYPE_VARCHAR, a[3]); }

// 1720 sql_data_type: STK_BIT ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1720) { a.R() = Op(SQL_TYPE_BIT, a[3]); }

// 1721 sql_data_type: STK_BIT STK_VARYING ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1721) { a.R() = Op(SQL_TYPE_VARBIT, a[4]); }

// 1722 sql_data_type: STK_NUMERIC ST_LEFT_PAR sql_unsigned_integer ST_COMMA sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1722) { a.R() = Op(SQL_TYPE_NUMERIC, a[3], a[5]); }

// 1723 sql_data_type: STK_NUMERIC ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1723) { a.R() = Op(SQL_TYPE_NUMERIC, a[3], nullptr); }

// 1724 sql_data_type: sql_decimal_keyword ST_LEFT_PAR sql_unsigned_integer ST_COMMA sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1724) { a.R() = Op(SQL_TYPE_DECIMAL, a[3], a[5]); }

// 1725 sql_data_type: sql_decimal_keyword ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1725) { a.R() = Op(SQL_TYPE_DECIMAL, a[3], nullptr); }

// 1726 sql_data_type: sql_decimal_keyword
VOG_ACTION(1726) { a.R() = Op(SQL_TYPE_DECIMAL); }

// 1727 sql_data_type: STK_INTEGER
VOG_ACTION(1727) { a.R() = Op(SQL_TYPE_INT); }

// 1728 sql_data_type: STK_INT
VOG_ACTION(1728) { a.R() = Op(SQL_TYPE_INT); }

// 1729 sql_data_type: STK_SMALLINT
VOG_ACTION(1729) { a.R() = Op(SQL_TYPE_SMALLINT); }

// 1730 sql_data_type: STK_FLOAT ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR
VOG_ACTION(1730) { a.R() = Op(SQL_TYPE_FLOAT, a[3]); }

// 1731 sql_data_type: STK_FLOAT
VOG_ACTION(1731) { a.R() = Op(SQL_TYPE_FLOAT); }

// 1732 sql_data_type: STK_REAL
VOG_ACTION(1732) { a.R() = Op(SQL_TYPE_REAL); }

// 1733 sql_data_type: STK_DOUBLE STK_PRECISION
VOG_ACTION(1733) { a.R() = Op(SQL_TYPE_DOUBLE_PRECISION); }

// 1734 sql_data_type: STK_DATE
VOG_ACTION(1734) { a.R() = Op(SQL_TYPE_DATE); }

// 1735 sql_data_type: STK_TIME
VOG_ACTION(1735) { a.R() = Op(SQL_TYPE_TIME); }

// 1736 sql_data_type: STK_TIMESTAMP
VOG_ACTION(1736) { a.R() = Op(SQL_TYPE_TIMESTAMP); }

// 1743 sql_unsigned_integer: ST_EXACT_NUM_LIT
VOG_ACTION(1743) { a.R() = a[1]; }

// 1744 sql_opt_column_constraint: <empty>
VOG_ACTION(1744) { a.R() = Nn(); }

// 1745 sql_opt_column_constraint: STK_NOT STK_NULL
VOG_ACTION(1745) { a.R() = Op(SQL_CONSTR_NOT_NULL); }

// 1746 sql_opt_column_constraint: STK_NOT STK_NULL STK_WITH STK_DEFAULT
VOG_ACTION(1746) { a.R() = Op(SQL_CONSTR_NOT_NULL_DEFAULT); }

// 1747 sql_opt_column_constraint: STK_PRIMARY STK_KEY
VOG_ACTION(1747) { a.R() = Op(SQL_CONSTR_PRIMARY_KEY); }

// 1748 sql_opt_column_constraint: STK_UNIQUE
VOG_ACTION(1748) { a.R() = Op(SQL_CONSTR_UNIQUE); }

// 1749 sql_opt_column_constraint: STK_CHECK ST_LEFT_PAR sql_search_condition ST_RIGHT_PAR
VOG_ACTION(1749) { a.R() = Op(SQL_CONSTR_CHECK, a[3]); }

// 1750 sql_server_spec: STK_DEFAULT
VOG_ACTION(1750) { a.R() = Op(SQL_SERVER_DEFAULT); }

// 1751 sql_server_spec: STK_CURRENT
VOG_ACTION(1751) { a.R() = Op(SQL_SERVER_CURRENT); }

// 1752 sql_server_spec: STK_ALL
VOG_ACTION(1752) { a.R() = Op(SQL_SERVER_ALL); }

// 1753 sql_server_spec: sql_simple_value sql_opt_connect_as sql_opt_connect_user
VOG_ACTION(1753) { a.R() = Op(SQL_SERVER_SPEC, a[1], a[2], a[3]); }

// 1754 sql_opt_connect_as: <empty>
VOG_ACTION(1754) { a.R() = Nn(); }

// 1755 sql_opt_connect_as: STK_AS sql_simple_value
VOG_ACTION(1755) { a.R() = Op(SQL_CONNECT_AS, a[2]); }

// 1756 sql_opt_connect_user: <empty>
VOG_ACTION(1756) { a.R() = Nn(); }

// 1757 sql_opt_connect_user: STK_USER sql_simple_value
VOG_ACTION(1757) { a.R() = Op(SQL_CONNECT_USER, a[2]); }

// 1758 sql_name_value: sql_simple_value
VOG_ACTION(1758) { a.R() = a[1]; }

// 1759 sql_name_value: sql_special_value
VOG_ACTION(1759) { a.R() = a[1]; }

// 1760 sql_on_off_flag: STK_ON
VOG_ACTION(1760) { a.R() = Op(SQL_FLAG_ON); }

// 1761 sql_on_off_flag: STK_OFF
VOG_ACTION(1761) { a.R() = Op(SQL_FLAG_OFF); }

// 1762 sql_concurrency_type: STK_LOCKCC
VOG_ACTION(1762) { a.R() = Op(SQL_CONC_LOCKCC); }

// 1763 sql_concurrency_type: STK_OPTCC
VOG_ACTION(1763) { a.R() = Op(SQL_CONC_OPTCC); }

// 1764 sql_concurrency_type: STK_OPTCCVAL
VOG_ACTION(1764) { a.R() = Op(SQL_CONC_OPTCCVAL); }

// 1765 sql_concurrency_type: STK_READONLY
VOG_ACTION(1765) { a.R() = Op(SQL_CONC_READONLY); }

// 1766 sql_concurrency_type: STK_READ STK_ONLY
VOG_ACTION(1766) { a.R() = Op(SQL_CONC_READONLY); }

// 1767 sql_scroll_option: STK_DYNAMIC
VOG_ACTION(1767) { a.R() = Op(SQL_SCROLLOPT_DYNAMIC); }

// 1768 sql_scroll_option: STK_FAST STK_FORWARD
VOG_ACTION(1768) { a.R() = Op(SQL_SCROLLOPT_FASTFORWARD); }

// 1769 sql_scroll_option: STK_FORWARD
VOG_ACTION(1769) { a.R() = Op(SQL_SCROLLOPT_FORWARD); }

// 1770 sql_scroll_option: STK_KEYSET
VOG_ACTION(1770) { a.R() = Op(SQL_SCROLLOPT_KEYSET); }

// 1771 sql_isolation_level: STK_READ STK_COMMITTED
VOG_ACTION(1771) { a.R() = Op(SQL_TIL_READ_COMMITTED); }

// 1772 sql_isolation_level: STK_READ STK_UNCOMMITTED
VOG_ACTION(1772) { a.R() = Op(SQL_TIL_READ_UNCOMMITTED); }

// 1773 sql_isolation_level: STK_REPEATABLE STK_READ
VOG_ACTION(1773) { a.R() = Op(SQL_TIL_REPEATABLE_READ); }

// 1774 sql_isolation_level: STK_SERIALIZABLE
VOG_ACTION(1774) { a.R() = Op(SQL_TIL_SERIALIZABLE); }

// 1857 sql_whenever_condition: STK_SQLERROR
VOG_ACTION(1857) { a.R() = Op(SQL_ERR_SQLERROR); }

// 1858 sql_whenever_condition: STK_SQLWARNING
VOG_ACTION(1858) { a.R() = Op(SQL_ERR_SQLWARNING); }

// 1859 sql_whenever_condition: STK_NOT STK_FOUND
VOG_ACTION(1859) { a.R() = Op(SQL_ERR_NOT_FOUND); }

// 1860 sql_whenever_action: STK_GO STK_TO sql_whenever_label
VOG_ACTION(1860) { a.R() = Op(SQL_ACT_GOTO, a[3]); }

// 1861 sql_whenever_action: STK_GOTO sql_whenever_label
VOG_ACTION(1861) { a.R() = Op(SQL_ACT_GOTO, a[2]); }

// 1862 sql_whenever_action: STK_CONTINUE
VOG_ACTION(1862) { a.R() = Op(SQL_ACT_CONTINUE); }

// 1863 sql_whenever_action: RW_PERFORM sql_whenever_label
VOG_ACTION(1863) { a.R() = Op(SQL_ACT_PERFORM, a[2]); }

// 1864 sql_whenever_label: ST_COLON ST_IDENT
VOG_ACTION(1864) { a.R() = WheneverLabel(a, 2); }

// 1865 sql_whenever_label: ST_IDENT
VOG_ACTION(1865) { a.R() = WheneverLabel(a, 1); }
