// Grammar actions: SQL scalar functions, special values and aggregate
// functions.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

// 1890 sql_opt_value_expr: <empty>
VOG_ACTION(1890) { a.R() = nullptr; }

// 1891 sql_opt_value_expr: sql_value_expr
VOG_ACTION(1891) { a.R() = a[1]; }

// 1922 sql_scalar_function: STK_BIT_LENGTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1922) { a.R() = Op(SQL_SF_BIT_LENGTH, a[3]); }

// 1923 sql_scalar_function: STK_OCTET_LENGTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1923) { a.R() = Op(SQL_SF_OCTET_LENGTH, a[3]); }

// 1924 sql_scalar_function: STK_CHAR_LENGTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1924) { a.R() = Op(SQL_SF_CHAR_LENGTH, a[3]); }

// 1925 sql_scalar_function: STK_CHARACTER_LENGTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1925) { a.R() = Op(SQL_SF_CHAR_LENGTH, a[3]); }

// 1926 sql_scalar_function: STK_CASE sql_when_clause_list STK_ELSE sql_value_expr STK_END
VOG_ACTION(1926) { a.R() = Op(SQL_SF_CASE, a[2], a[4]); }

// 1927 sql_scalar_function: STK_CAST ST_LEFT_PAR sql_value_expr STK_AS sql_data_type ST_RIGHT_PAR
VOG_ACTION(1927) { a.R() = Op(SQL_SF_CAST, a[3], a[5]); }

// 1928 sql_scalar_function: STK_CONVERT ST_LEFT_PAR sql_data_type ST_COMMA sql_value_expr sql_opt_convert_style ST_RIGHT_PAR
VOG_ACTION(1928) { a.R() = Op(SQL_SF_CONVERT, a[3], a[5], a[6]); }

// 1929 sql_scalar_function: STK_CONVERT ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1929) { a.R() = Op(SQL_SF_CONVERT, a[3], a[5], a[7]); }

// 1930 sql_scalar_function: STK_DATEPART ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1930) { a.R() = Op(SQL_SF_DATEPART, a[3], a[5]); }

// 1931 sql_scalar_function: STK_DAY ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1931) { a.R() = Op(SQL_SF_DAY, a[3]); }

// 1932 sql_scalar_function: STK_MONTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1932) { a.R() = Op(SQL_SF_MONTH, a[3]); }

// 1933 sql_scalar_function: STK_YEAR ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1933) { a.R() = Op(SQL_SF_YEAR, a[3]); }

// 1934 sql_scalar_function: STK_DATEADD ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1934) { a.R() = Op(SQL_SF_DATEADD, a[3], a[5], a[7]); }

// 1935 sql_scalar_function: STK_DATEDIFF ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1935) { a.R() = Op(SQL_SF_DATEDIFF, a[3], a[5], a[7]); }

// 1936 sql_scalar_function: STK_LEFT ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1936) { a.R() = Op(SQL_SF_LEFT, a[3], a[5]); }

// 1937 sql_scalar_function: STK_RIGHT ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1937) { a.R() = Op(SQL_SF_RIGHT, a[3], a[5]); }

// 1938 sql_scalar_function: STK_LOWER ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1938) { a.R() = Op(SQL_SF_LOWER, a[3]); }

// 1939 sql_scalar_function: STK_UPPER ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1939) { a.R() = Op(SQL_SF_UPPER, a[3]); }

// 1940 sql_scalar_function: STK_POSITION ST_LEFT_PAR sql_value_expr STK_IN sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1940) { a.R() = Op(SQL_SF_POSITION, a[3], a[5]); }

// 1941 sql_scalar_function: STK_RAND ST_LEFT_PAR sql_opt_value_expr ST_RIGHT_PAR
VOG_ACTION(1941) { a.R() = Op(SQL_SF_RAND, a[3]); }

// 1942 sql_scalar_function: STK_REPLACE ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1942) { a.R() = Op(SQL_SF_REPLACE, a[3], a[5], a[7]); }

// 1943 sql_scalar_function: STK_STR ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1943) { a.R() = Op(SQL_SF_STR, a[3], nullptr, nullptr); }

// 1944 sql_scalar_function: STK_STR ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1944) { a.R() = Op(SQL_SF_STR, a[3], a[5], nullptr); }

// 1945 sql_scalar_function: STK_STR ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1945) { a.R() = Op(SQL_SF_STR, a[3], a[5], a[7]); }

// 1946 sql_scalar_function: STK_SUBSTRING ST_LEFT_PAR sql_value_expr STK_FROM sql_value_expr STK_FOR sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1946) { a.R() = Op(SQL_SF_SUBSTRING, a[3], a[5], a[7]); }

// 1947 sql_scalar_function: STK_SUBSTRING ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1947) { a.R() = Op(SQL_SF_SUBSTRING, a[3], a[5], a[7]); }

// 1948 sql_scalar_function: STK_TRIM ST_LEFT_PAR sql_trim_spec sql_value_expr STK_FROM sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1948) { a.R() = Op(SQL_SF_TRIM, a[3], a[4], a[6]); }

// 1949 sql_trim_spec: STK_LEADING
VOG_ACTION(1949) { a.R() = Op(SQL_TRIM_LEADING); }

// 1950 sql_trim_spec: STK_TRAILING
VOG_ACTION(1950) { a.R() = Op(SQL_TRIM_TRAILING); }

// 1951 sql_trim_spec: STK_BOTH
VOG_ACTION(1951) { a.R() = Op(SQL_TRIM_BOTH); }

// 1952 sql_when_clause_list: sql_when_clause
VOG_ACTION(1952) { a.R() = List(SQL_WHEN_EXPR_LIST, a[1]); }

// 1953 sql_when_clause_list: sql_when_clause_list sql_when_clause
VOG_ACTION(1953) { a.R() = Join(SQL_WHEN_EXPR_LIST, a[1], a[2]); }

// 1954 sql_when_clause: STK_WHEN sql_value_expr STK_THEN sql_value_expr
VOG_ACTION(1954) { a.R() = Op(SQL_WHEN_EXPR, a[2], a[4]); }

// 1955 sql_opt_convert_style: <empty>
VOG_ACTION(1955) { a.R() = Nn(); }

// 1956 sql_opt_convert_style: ST_COMMA sql_unsigned_integer
VOG_ACTION(1956) { a.R() = a[2]; }

// 1957 sql_special_value: STK_USER
VOG_ACTION(1957) { a.R() = Op(SQL_SF_CURRENT_USER); }

// 1958 sql_special_value: STK_CURRENT_USER
VOG_ACTION(1958) { a.R() = Op(SQL_SF_CURRENT_USER); }

// 1959 sql_special_value: STK_SESSION_USER
VOG_ACTION(1959) { a.R() = Op(SQL_SF_SESSION_USER); }

// 1960 sql_special_value: STK_SYSTEM_USER
VOG_ACTION(1960) { a.R() = Op(SQL_SF_SYSTEM_USER); }

// 1961 sql_special_value: STK_CURRENT_DATE
VOG_ACTION(1961) { a.R() = Op(SQL_SF_CURRENT_DATE); }

// 1962 sql_special_value: STK_CURRENT STK_DATE
VOG_ACTION(1962) { a.R() = Op(SQL_SF_CURRENT_DATE); }

// 1963 sql_special_value: STK_CURRENT_TIME
VOG_ACTION(1963) { a.R() = Op(SQL_SF_CURRENT_TIME); }

// 1964 sql_special_value: STK_CURRENT STK_TIME
VOG_ACTION(1964) { a.R() = Op(SQL_SF_CURRENT_TIME); }

// 1965 sql_special_value: STK_CURRENT_TIMESTAMP
VOG_ACTION(1965) { a.R() = Op(SQL_SF_CURRENT_TIMESTAMP); }

// 1966 sql_special_value: STK_CURRENT STK_TIMESTAMP
VOG_ACTION(1966) { a.R() = Op(SQL_SF_CURRENT_TIMESTAMP); }

// 1967 sql_aggregate_function: STK_COUNT ST_LEFT_PAR ST_STAR ST_RIGHT_PAR
VOG_ACTION(1967) { a.R() = Op(SQL_AF_COUNT_STAR); }

// 1968 sql_aggregate_function: STK_COUNT ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1968) { a.R() = Op(SQL_AF_COUNT, a[3], a[4]); }

// 1969 sql_aggregate_function: STK_AVG ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1969) { a.R() = Op(SQL_AF_AVG, a[3], a[4]); }

// 1970 sql_aggregate_function: STK_MAX ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1970) { a.R() = Op(SQL_AF_MAX, a[3], a[4]); }

// 1971 sql_aggregate_function: STK_MIN ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1971) { a.R() = Op(SQL_AF_MIN, a[3], a[4]); }

// 1972 sql_aggregate_function: STK_SUM ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR
VOG_ACTION(1972) { a.R() = Op(SQL_AF_SUM, a[3], a[4]); }
