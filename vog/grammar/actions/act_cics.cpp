// Grammar actions: EXEC CICS commands, their option lists, the groups of
// ASSIGN, the condition handlers and the options.
// Each action is written after its rule's production (left side: symbols).
// A command head builds the command node; the options that follow go to the
// CICS option collector, which puts each one into the slot the placement
// table gives for its command, so the grammar need not know which option
// belongs to which command.
#include <cstring>

#include "vog/grammar/actions/act_util.h"

using namespace vogact;

namespace {

constexpr VogCollector kCics = VogCollector::kCics;

// The four commands with a fixed body (ASSIGN and the condition lists): the
// node is collected at once, its slot 0 the null node after the command
// words, its slot 1 the list.
void FixedBody(VogAct& a, VogOper code, int null_node, int list, int null_slot, int list_slot) {
  a.Begin(kCics, Op(code));
  a.Set(kCics, null_slot, a[null_node]);
  a.Set(kCics, list_slot, a[list]);
  a.R() = a.End(kCics);
}

// A command head: the command node with its slot 0 := the null node in $k.
void Head(VogAct& a, VogOper code, int k) { a.R() = With(Op(code), 0, a[k]); }

// A head with a leading option: the option is pending in the collector,
// which puts it into slot 0 when the options begin. The null node after the
// command word has no place in the node.
void LeadingHead(VogAct& a, VogOper code) {
  a.R() = Op(code);
  a.Del(2);
  a[3] = nullptr;  // the collector holds the option
}

// An option: it takes its own tokens and goes to the collector, which owns
// it from then on (placed, pending, or refused with its text kept), so the
// rule's cell does not keep it.
void Option(VogAct& a, VogExpr* x) {
  a.R() = x;
  a.Pos(x);
  a.H().CollectOption(x);
  a.R() = nullptr;
}

// The word of a terminal: the last token of its position cell.
const VogToken* Word(VogAct& a, int k) {
  const VogToken* word = nullptr;
  if (VogTokenList* t = a.Tok(k))
    for (VogTokenCell* c = t->first; c; c = c->next) word = c->token;
  return word;
}

// A condition name that is a CICS keyword: the keyword's spelling, which is
// its token kind's name after the CTK_ prefix (the lexer empties the text of
// CICS keywords).
void ConditionKeyword(VogAct& a) {
  const VogToken* word = Word(a, 1);
  const char* name = word ? VogTokenKindName(word->kind) : nullptr;
  if (name != nullptr && std::strncmp(name, "CTK_", 4) == 0) name += 4;
  a.R() = new VogCharString(VString(name ? name : ""));
}

}  // namespace

// 2051 cics_assign_names_off: <empty>
VOG_ACTION(2051) {
  a.Switch(VogSwitch::kKeywordsOn, 0);
  a.Switch(VogSwitch::kNameLookup, 0);
}

// 2052 cics_command: CTK_ASSIGN empty_null_node cics_assign_names_off cics_assign_group_list
VOG_ACTION(2052) {
  a.Switch(VogSwitch::kKeywordsOn, 1);
  a.Switch(VogSwitch::kNameLookup, 1);
  FixedBody(a, CS_STMT_ASSIGN, 2, 4, ASS_NOT_USED, ASS_ASSIGNMENT_LIST);
}

// 2053 cics_command: CTK_HANDLE CTK_AID empty_null_node cics_condition_handler_list
VOG_ACTION(2053) { FixedBody(a, CS_STMT_HANDLE_AID, 3, 4, HNDAID_NOT_USED, HNDAID_AID_HANDLER_LIST); }

// 2054 cics_command: CTK_HANDLE CTK_CONDITION empty_null_node cics_condition_handler_list
VOG_ACTION(2054) { FixedBody(a, CS_STMT_HANDLE_CONDITION, 3, 4, HNDCOND_NOT_USED, HNDCOND_CONDITION_HANDLER_LIST); }

// 2055 cics_command: CTK_IGNORE CTK_CONDITION empty_null_node cics_condition_handler_list
VOG_ACTION(2055) { FixedBody(a, CS_STMT_IGNORE_CONDITION, 3, 4, IGNCOND_NOT_USED, IGNCOND_CONDITION_HANDLER_LIST); }

// 2056 cics_begin_options: <empty>
VOG_ACTION(2056) {
  a.Begin(kCics, VogCellNode(a[0]));
  // The collector owns the command until the list ends: an error recovery
  // that popped the head would otherwise free it under the collector.
  a[0] = nullptr;
}

// 2057 cics_command: cics_command_head cics_begin_options cics_option_list
VOG_ACTION(2057) {
  VogExpr* x = a.End(kCics);
  a.R() = x;
  if (x == nullptr) return;
  a.Pos(x);
  // The command words stand in front of slot 0 (in front of the leading
  // option where there is one).
  if (VogArgSlot* s = x->ArgSlots(0)) s->tokens.AppendList(x->tail);
}

// 2058 cics_command: error
VOG_ACTION(2058) { a.R() = a.ErrorNode(); }

// 2059 cics_assign_group_list: <empty>
VOG_ACTION(2059) { a.R() = Nn(); }

// 2060 cics_assign_group_list: cics_assign_group_list cics_assign_group
VOG_ACTION(2060) { a.R() = Join(CS_ASSIGNMENT_LIST, a[1], a[2]); }

// 2061 cics_assign_value_start: <empty>
VOG_ACTION(2061) {
  a.Switch(VogSwitch::kKeywordsOn, 1);
  a.Switch(VogSwitch::kNameLookup, 1);
}

// 2062 cics_assign_group: TK_CHAR_STRING cics_assign_value_start SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2062) {
  a.R() = Op(CS_GRP_ASSIGN, a[1], a[4]);
  a.Switch(VogSwitch::kKeywordsOn, 0);
  a.Switch(VogSwitch::kNameLookup, 0);
}

// 2063 cics_condition_handler_list: <empty>
VOG_ACTION(2063) { a.R() = Nn(); }

// 2064 cics_condition_handler_list: cics_condition_handler_list cics_condition_handler
VOG_ACTION(2064) { a.R() = Join(CS_COND_HANDLER_LIST, a[1], a[2]); }

// 2065 cics_condition_handler: cics_condition_name
VOG_ACTION(2065) { a.R() = Op(CS_GRP_CONDITION_HANDLER, a[1], nullptr); }

// 2066 cics_condition_handler: cics_condition_name SEP_LEFT_PAR cics_label_value SEP_RIGHT_PAR
VOG_ACTION(2066) { a.R() = Op(CS_GRP_CONDITION_HANDLER, a[1], a[3]); }

// 2067 cics_condition_name: CTK_ALLOCERR
VOG_ACTION(2067) { ConditionKeyword(a); }

// 2068 cics_condition_name: CTK_BMS
VOG_ACTION(2068) { ConditionKeyword(a); }

// 2069 cics_condition_name: CTK_CBIDERR
VOG_ACTION(2069) { ConditionKeyword(a); }

// 2070 cics_condition_name: CTK_CCERROR
VOG_ACTION(2070) { ConditionKeyword(a); }

// 2071 cics_condition_name: CTK_CHANGED
VOG_ACTION(2071) { ConditionKeyword(a); }

// 2072 cics_condition_name: CTK_DISABLED
VOG_ACTION(2072) { ConditionKeyword(a); }

// 2073 cics_condition_name: CTK_DSSTAT
VOG_ACTION(2073) { ConditionKeyword(a); }

// 2074 cics_condition_name: CTK_DUPKEY
VOG_ACTION(2074) { ConditionKeyword(a); }

// 2075 cics_condition_name: CTK_DUPREC
VOG_ACTION(2075) { ConditionKeyword(a); }

// 2076 cics_condition_name: CTK_ENDDATA
VOG_ACTION(2076) { ConditionKeyword(a); }

// 2077 cics_condition_name: CTK_ENDFILE
VOG_ACTION(2077) { ConditionKeyword(a); }

// 2078 cics_condition_name: CTK_ENDINPT
VOG_ACTION(2078) { ConditionKeyword(a); }

// 2079 cics_condition_name: CTK_ENQBUSY
VOG_ACTION(2079) { ConditionKeyword(a); }

// 2080 cics_condition_name: CTK_ENVDEFERR
VOG_ACTION(2080) { ConditionKeyword(a); }

// 2081 cics_condition_name: CTK_EOC
VOG_ACTION(2081) { ConditionKeyword(a); }

// 2082 cics_condition_name: CTK_EODS
VOG_ACTION(2082) { ConditionKeyword(a); }

// 2083 cics_condition_name: CTK_EOF
VOG_ACTION(2083) { ConditionKeyword(a); }

// 2084 cics_condition_name: CTK_ERROR
VOG_ACTION(2084) { ConditionKeyword(a); }

// 2085 cics_condition_name: CTK_EXPIRED
VOG_ACTION(2085) { ConditionKeyword(a); }

// 2086 cics_condition_name: CTK_FILENOTFOUND
VOG_ACTION(2086) { ConditionKeyword(a); }

// 2087 cics_condition_name: CTK_FUNCERR
VOG_ACTION(2087) { ConditionKeyword(a); }

// 2088 cics_condition_name: CTK_IGREQCD
VOG_ACTION(2088) { ConditionKeyword(a); }

// 2089 cics_condition_name: CTK_IGREQID
VOG_ACTION(2089) { ConditionKeyword(a); }

// 2090 cics_condition_name: CTK_ILLOGIC
VOG_ACTION(2090) { ConditionKeyword(a); }

// 2091 cics_condition_name: CTK_INBFMH
VOG_ACTION(2091) { ConditionKeyword(a); }

// 2092 cics_condition_name: CTK_INPARTN
VOG_ACTION(2092) { ConditionKeyword(a); }

// 2093 cics_condition_name: CTK_INVERRTERM
VOG_ACTION(2093) { ConditionKeyword(a); }

// 2094 cics_condition_name: CTK_INVLDC
VOG_ACTION(2094) { ConditionKeyword(a); }

// 2095 cics_condition_name: CTK_INVMPSZ
VOG_ACTION(2095) { ConditionKeyword(a); }

// 2096 cics_condition_name: CTK_INVPARTN
VOG_ACTION(2096) { ConditionKeyword(a); }

// 2097 cics_condition_name: CTK_INVPARTNSET
VOG_ACTION(2097) { ConditionKeyword(a); }

// 2098 cics_condition_name: CTK_INVREQ
VOG_ACTION(2098) { ConditionKeyword(a); }

// 2099 cics_condition_name: CTK_IOERR
VOG_ACTION(2099) { ConditionKeyword(a); }

// 2100 cics_condition_name: CTK_ISCINVREQ
VOG_ACTION(2100) { ConditionKeyword(a); }

// 2101 cics_condition_name: CTK_ITEMERR
VOG_ACTION(2101) { ConditionKeyword(a); }

// 2102 cics_condition_name: CTK_JIDERR
VOG_ACTION(2102) { ConditionKeyword(a); }

// 2103 cics_condition_name: CTK_LENGERR
VOG_ACTION(2103) { ConditionKeyword(a); }

// 2104 cics_condition_name: CTK_LOADING
VOG_ACTION(2104) { ConditionKeyword(a); }

// 2105 cics_condition_name: CTK_LOCKED
VOG_ACTION(2105) { ConditionKeyword(a); }

// 2106 cics_condition_name: CTK_MAPERROR
VOG_ACTION(2106) { ConditionKeyword(a); }

// 2107 cics_condition_name: CTK_MAPFAIL
VOG_ACTION(2107) { ConditionKeyword(a); }

// 2108 cics_condition_name: CTK_NAMEERROR
VOG_ACTION(2108) { ConditionKeyword(a); }

// 2109 cics_condition_name: CTK_NETNAMEIDERR
VOG_ACTION(2109) { ConditionKeyword(a); }

// 2110 cics_condition_name: CTK_NODEIDERR
VOG_ACTION(2110) { ConditionKeyword(a); }

// 2111 cics_condition_name: CTK_NOJBUFSP
VOG_ACTION(2111) { ConditionKeyword(a); }

// 2112 cics_condition_name: CTK_NONVAL
VOG_ACTION(2112) { ConditionKeyword(a); }

// 2113 cics_condition_name: CTK_NOPASSBKRD
VOG_ACTION(2113) { ConditionKeyword(a); }

// 2114 cics_condition_name: CTK_NOPASSBKWR
VOG_ACTION(2114) { ConditionKeyword(a); }

// 2115 cics_condition_name: CTK_NOSPACE
VOG_ACTION(2115) { ConditionKeyword(a); }

// 2116 cics_condition_name: CTK_NOSPOOL
VOG_ACTION(2116) { ConditionKeyword(a); }

// 2117 cics_condition_name: CTK_NOSTART
VOG_ACTION(2117) { ConditionKeyword(a); }

// 2118 cics_condition_name: CTK_NOSTG
VOG_ACTION(2118) { ConditionKeyword(a); }

// 2119 cics_condition_name: CTK_NOTALLOC
VOG_ACTION(2119) { ConditionKeyword(a); }

// 2120 cics_condition_name: CTK_NOTAUTH
VOG_ACTION(2120) { ConditionKeyword(a); }

// 2121 cics_condition_name: CTK_NOTFND
VOG_ACTION(2121) { ConditionKeyword(a); }

// 2122 cics_condition_name: CTK_NOTOPEN
VOG_ACTION(2122) { ConditionKeyword(a); }

// 2123 cics_condition_name: CTK_OPENERR
VOG_ACTION(2123) { ConditionKeyword(a); }

// 2124 cics_condition_name: CTK_OUTDESCERR
VOG_ACTION(2124) { ConditionKeyword(a); }

// 2125 cics_condition_name: CTK_OUTDESCRERR
VOG_ACTION(2125) { ConditionKeyword(a); }

// 2126 cics_condition_name: CTK_PARTNERIDERR
VOG_ACTION(2126) { ConditionKeyword(a); }

// 2127 cics_condition_name: CTK_PARTNFAIL
VOG_ACTION(2127) { ConditionKeyword(a); }

// 2128 cics_condition_name: CTK_PGMIDERR
VOG_ACTION(2128) { ConditionKeyword(a); }

// 2129 cics_condition_name: CTK_QBUSY
VOG_ACTION(2129) { ConditionKeyword(a); }

// 2130 cics_condition_name: CTK_QIDERR
VOG_ACTION(2130) { ConditionKeyword(a); }

// 2131 cics_condition_name: CTK_QZERO
VOG_ACTION(2131) { ConditionKeyword(a); }

// 2132 cics_condition_name: CTK_RDATT
VOG_ACTION(2132) { ConditionKeyword(a); }

// 2133 cics_condition_name: CTK_RECORDBUSY
VOG_ACTION(2133) { ConditionKeyword(a); }

// 2134 cics_condition_name: CTK_RETPAGE
VOG_ACTION(2134) { ConditionKeyword(a); }

// 2135 cics_condition_name: CTK_ROLLEDBACK
VOG_ACTION(2135) { ConditionKeyword(a); }

// 2136 cics_condition_name: CTK_RTEFAIL
VOG_ACTION(2136) { ConditionKeyword(a); }

// 2137 cics_condition_name: CTK_RTESOME
VOG_ACTION(2137) { ConditionKeyword(a); }

// 2138 cics_condition_name: CTK_SELNERR
VOG_ACTION(2138) { ConditionKeyword(a); }

// 2139 cics_condition_name: CTK_SESSBUSY
VOG_ACTION(2139) { ConditionKeyword(a); }

// 2140 cics_condition_name: CTK_SESSIONERR
VOG_ACTION(2140) { ConditionKeyword(a); }

// 2141 cics_condition_name: CTK_SIGNAL
VOG_ACTION(2141) { ConditionKeyword(a); }

// 2142 cics_condition_name: CTK_SPOLBUSY
VOG_ACTION(2142) { ConditionKeyword(a); }

// 2143 cics_condition_name: CTK_SPOLERR
VOG_ACTION(2143) { ConditionKeyword(a); }

// 2144 cics_condition_name: CTK_STRELERR
VOG_ACTION(2144) { ConditionKeyword(a); }

// 2145 cics_condition_name: CTK_SUPPRESSED
VOG_ACTION(2145) { ConditionKeyword(a); }

// 2146 cics_condition_name: CTK_SYMBOLERR
VOG_ACTION(2146) { ConditionKeyword(a); }

// 2147 cics_condition_name: CTK_SYSBUSY
VOG_ACTION(2147) { ConditionKeyword(a); }

// 2148 cics_condition_name: CTK_SYSIDERR
VOG_ACTION(2148) { ConditionKeyword(a); }

// 2149 cics_condition_name: CTK_TEMPLATERR
VOG_ACTION(2149) { ConditionKeyword(a); }

// 2150 cics_condition_name: CTK_TERMERR
VOG_ACTION(2150) { ConditionKeyword(a); }

// 2151 cics_condition_name: CTK_TERMIDERR
VOG_ACTION(2151) { ConditionKeyword(a); }

// 2152 cics_condition_name: CTK_TRANSIDERR
VOG_ACTION(2152) { ConditionKeyword(a); }

// 2153 cics_condition_name: CTK_TSIOERR
VOG_ACTION(2153) { ConditionKeyword(a); }

// 2154 cics_condition_name: CTK_UNEXPIN
VOG_ACTION(2154) { ConditionKeyword(a); }

// 2155 cics_condition_name: CTK_USERIDERR
VOG_ACTION(2155) { ConditionKeyword(a); }

// 2156 cics_condition_name: CTK_WRBRK
VOG_ACTION(2156) { ConditionKeyword(a); }

// 2157 cics_condition_name: CTK_WRONGSTAT
VOG_ACTION(2157) { ConditionKeyword(a); }

// 2158 cics_condition_name: TK_USER_DEFD_WORD
VOG_ACTION(2158) {
  const VogToken* word = Word(a, 1);
  a.R() = new VogCharString(word ? word->text : VString());
}

// 2161 cics_command_head: CTK_ABEND empty_null_node
VOG_ACTION(2161) { Head(a, CS_STMT_ABEND, 2); }

// 2162 cics_command_head: CTK_ADDRESS empty_null_node
VOG_ACTION(2162) { Head(a, CS_STMT_ADDRESS, 2); }

// 2163 cics_command_head: CTK_ADDRESS empty_null_node cics_leading_set_option
VOG_ACTION(2163) { LeadingHead(a, CS_STMT_ADDRESS_SET); }

// 2164 cics_command_head: CTK_ASKTIME empty_null_node
VOG_ACTION(2164) { Head(a, CS_STMT_ASKTIME, 2); }

// 2165 cics_command_head: CTK_BIF CTK_DEEDIT empty_null_node
VOG_ACTION(2165) { Head(a, CS_STMT_BIF_DEEDIT, 3); }

// 2166 cics_command_head: CTK_DELAY empty_null_node
VOG_ACTION(2166) { Head(a, CS_STMT_DELAY, 2); }

// 2167 cics_command_head: CTK_DELETE empty_null_node
VOG_ACTION(2167) { Head(a, CS_STMT_DELETE, 2); }

// 2168 cics_command_head: CTK_DELETEQ CTK_TD empty_null_node
VOG_ACTION(2168) { Head(a, CS_STMT_DELETEQ_TD, 3); }

// 2169 cics_command_head: CTK_DELETEQ CTK_TS empty_null_node
VOG_ACTION(2169) { Head(a, CS_STMT_DELETEQ_TS, 3); }

// 2170 cics_command_head: CTK_DUMP empty_null_node
VOG_ACTION(2170) { Head(a, CS_STMT_DUMP, 2); }

// 2171 cics_command_head: CTK_ENDBR empty_null_node
VOG_ACTION(2171) { Head(a, CS_STMT_ENDBR, 2); }

// 2172 cics_command_head: CTK_FORMATTIME empty_null_node
VOG_ACTION(2172) { Head(a, CS_STMT_FORMATTIME, 2); }

// 2173 cics_command_head: CTK_FREEMAIN empty_null_node
VOG_ACTION(2173) { Head(a, CS_STMT_FREEMAIN, 2); }

// 2174 cics_command_head: CTK_GETMAIN empty_null_node
VOG_ACTION(2174) { Head(a, CS_STMT_GETMAIN, 2); }

// 2175 cics_command_head: CTK_HANDLE CTK_ABEND empty_null_node
VOG_ACTION(2175) { Head(a, CS_STMT_HANDLE_ABEND, 3); }

// 2176 cics_command_head: CTK_LINK empty_null_node
VOG_ACTION(2176) { Head(a, CS_STMT_LINK, 2); }

// 2177 cics_command_head: CTK_PUSH CTK_HANDLE empty_null_node
VOG_ACTION(2177) { Head(a, CS_STMT_PUSH_HANDLE, 3); }

// 2178 cics_command_head: CTK_READ empty_null_node
VOG_ACTION(2178) { Head(a, CS_STMT_READ, 2); }

// 2179 cics_command_head: CTK_READNEXT empty_null_node
VOG_ACTION(2179) { Head(a, CS_STMT_READNEXT, 2); }

// 2180 cics_command_head: CTK_READPREV empty_null_node
VOG_ACTION(2180) { Head(a, CS_STMT_READPREV, 2); }

// 2181 cics_command_head: CTK_READQ CTK_TS empty_null_node
VOG_ACTION(2181) { Head(a, CS_STMT_READQ_TS, 3); }

// 2182 cics_command_head: CTK_RECEIVE empty_null_node
VOG_ACTION(2182) { Head(a, CS_STMT_RECEIVE, 2); }

// 2183 cics_command_head: CTK_RECEIVE empty_null_node cics_leading_map_option
VOG_ACTION(2183) { LeadingHead(a, CS_STMT_RECEIVE_MAP); }

// 2184 cics_command_head: CTK_RETRIEVE empty_null_node
VOG_ACTION(2184) { Head(a, CS_STMT_RETRIEVE, 2); }

// 2185 cics_command_head: CTK_RETURN empty_null_node
VOG_ACTION(2185) { Head(a, CS_STMT_RETURN, 2); }

// 2186 cics_command_head: CTK_REWRITE empty_null_node
VOG_ACTION(2186) { Head(a, CS_STMT_REWRITE, 2); }

// 2187 cics_command_head: CTK_SEND empty_null_node
VOG_ACTION(2187) { Head(a, CS_STMT_SEND, 2); }

// 2188 cics_command_head: CTK_SEND empty_null_node cics_leading_map_option
VOG_ACTION(2188) { LeadingHead(a, CS_STMT_SEND_MAP); }

// 2189 cics_command_head: CTK_SEND CTK_TEXT empty_null_node
VOG_ACTION(2189) { Head(a, CS_STMT_SEND_TEXT, 3); }

// 2190 cics_command_head: CTK_START empty_null_node
VOG_ACTION(2190) { Head(a, CS_STMT_START, 2); }

// 2191 cics_command_head: CTK_STARTBR empty_null_node
VOG_ACTION(2191) { Head(a, CS_STMT_STARTBR, 2); }

// 2192 cics_command_head: CTK_SYNCPOINT empty_null_node
VOG_ACTION(2192) { Head(a, CS_STMT_SYNCPOINT, 2); }

// 2193 cics_command_head: CTK_UNLOCK empty_null_node
VOG_ACTION(2193) { Head(a, CS_STMT_UNLOCK, 2); }

// 2194 cics_command_head: CTK_WRITE empty_null_node
VOG_ACTION(2194) { Head(a, CS_STMT_WRITE, 2); }

// 2195 cics_command_head: CTK_WRITEQ CTK_TD empty_null_node
VOG_ACTION(2195) { Head(a, CS_STMT_WRITEQ_TD, 3); }

// 2196 cics_command_head: CTK_WRITEQ CTK_TS empty_null_node
VOG_ACTION(2196) { Head(a, CS_STMT_WRITEQ_TS, 3); }

// 2197 cics_command_head: CTK_XCTL empty_null_node
VOG_ACTION(2197) { Head(a, CS_STMT_XCTL, 2); }

// 2198 cics_option: CTK_ABCODE SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2198) { Option(a, Op(CS_CL_ABCODE, a[3])); }

// 2199 cics_option: CTK_ABSTIME SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2199) { Option(a, Op(CS_CL_ABSTIME, a[3])); }

// 2200 cics_option: CTK_ACEE SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR
VOG_ACTION(2200) { Option(a, Op(CS_CL_ACEE, a[3])); }

// 2201 cics_option: CTK_AFTER
VOG_ACTION(2201) { Option(a, Op(CS_CL_AFTER)); }

// 2202 cics_option: CTK_ALARM
VOG_ACTION(2202) { Option(a, Op(CS_CL_ALARM)); }

// 2203 cics_option: CTK_ALTERNATE
VOG_ACTION(2203) { Option(a, Op(CS_CL_ALTERNATE)); }

// 2204 cics_option: CTK_ASIS
VOG_ACTION(2204) { Option(a, Op(CS_CL_ASIS)); }

// 2205 cics_option: CTK_AT SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2205) { Option(a, Op(CS_CL_AT, a[3])); }

// 2206 cics_option: CTK_AT
VOG_ACTION(2206) { Option(a, Op(CS_CL_AT)); }

// 2207 cics_option: CTK_ATTACH
VOG_ACTION(2207) { Option(a, Op(CS_CL_ATTACH)); }

// 2208 cics_option: CTK_ATTACHID SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2208) { Option(a, Op(CS_CL_ATTACHID, a[3])); }

// 2209 cics_option: CTK_AUXILIARY
VOG_ACTION(2209) { Option(a, Op(CS_CL_AUXILIARY)); }

// 2210 cics_option: CTK_BELOW
VOG_ACTION(2210) { Option(a, Op(CS_CL_BELOW)); }

// 2211 cics_option: CTK_BUFFER
VOG_ACTION(2211) { Option(a, Op(CS_CL_BUFFER)); }

// 2212 cics_option: CTK_CANCEL
VOG_ACTION(2212) { Option(a, Op(CS_CL_CANCEL)); }

// 2213 cics_option: CTK_CBUFF
VOG_ACTION(2213) { Option(a, Op(CS_CL_CBUFF)); }

// 2214 cics_option: CTK_CICSDATAKEY
VOG_ACTION(2214) { Option(a, Op(CS_CL_CICSDATAKEY)); }

// 2215 cics_option: CTK_CNOTCOMPL
VOG_ACTION(2215) { Option(a, Op(CS_CL_CNOTCOMPL)); }

// 2216 cics_option: CTK_COMMAREA SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2216) { Option(a, Op(CS_CL_COMMAREA, a[3])); }

// 2217 cics_option: CTK_COMPLETE
VOG_ACTION(2217) { Option(a, Op(CS_CL_COMPLETE)); }

// 2218 cics_option: CTK_CONFIRM
VOG_ACTION(2218) { Option(a, Op(CS_CL_CONFIRM)); }

// 2219 cics_option: CTK_CONSISTENT
VOG_ACTION(2219) { Option(a, Op(CS_CL_CONSISTENT)); }

// 2220 cics_option: CTK_CONVID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2220) { Option(a, Op(CS_CL_CONVID, a[3])); }

// 2221 cics_option: CTK_CTLCHAR SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2221) { Option(a, Op(CS_CL_CTLCHAR, a[3])); }

// 2222 cics_option: CTK_CURSOR SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2222) { Option(a, Op(CS_CL_CURSOR, a[3])); }

// 2223 cics_option: CTK_CURSOR
VOG_ACTION(2223) { Option(a, Op(CS_CL_CURSOR)); }

// 2224 cics_option: CTK_CWA SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR
VOG_ACTION(2224) { Option(a, Op(CS_CL_CWA, a[3])); }

// 2225 cics_option: CTK_DATA SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2225) { Option(a, Op(CS_CL_DATA, a[3])); }

// 2226 cics_option: CTK_DATALENGTH SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2226) { Option(a, Op(CS_CL_DATALENGTH, a[3])); }

// 2227 cics_option: CTK_DATAONLY
VOG_ACTION(2227) { Option(a, Op(CS_CL_DATAONLY)); }

// 2228 cics_option: CTK_DATAPOINTER SEP_LEFT_PAR cics_pointer_area SEP_RIGHT_PAR
VOG_ACTION(2228) { Option(a, Op(CS_CL_DATAPOINTER, a[3])); }

// 2229 cics_option: CTK_DATASET SEP_LEFT_PAR cics_file_value SEP_RIGHT_PAR
VOG_ACTION(2229) { Option(a, Op(CS_CL_DATASET, a[3])); }

// 2230 cics_option: CTK_DATE SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2230) { Option(a, Op(CS_CL_DATE, a[3])); }

// 2231 cics_option: CTK_DATEFORM SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2231) { Option(a, Op(CS_CL_DATEFORM, a[3])); }

// 2232 cics_option: CTK_DATESEP SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2232) { Option(a, Op(CS_CL_DATESEP, a[3])); }

// 2233 cics_option: CTK_DATESEP
VOG_ACTION(2233) { Option(a, Op(CS_CL_DATESEP)); }

// 2234 cics_option: CTK_DAYCOUNT SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2234) { Option(a, Op(CS_CL_DAYCOUNT, a[3])); }

// 2235 cics_option: CTK_DAYOFMONTH SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2235) { Option(a, Op(CS_CL_DAYOFMONTH, a[3])); }

// 2236 cics_option: CTK_DAYOFWEEK SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2236) { Option(a, Op(CS_CL_DAYOFWEEK, a[3])); }

// 2237 cics_option: CTK_DCT
VOG_ACTION(2237) { Option(a, Op(CS_CL_DCT)); }

// 2238 cics_option: CTK_DDMMYY SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2238) { Option(a, Op(CS_CL_DDMMYY, a[3])); }

// 2239 cics_option: CTK_DDMMYYYY SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2239) { Option(a, Op(CS_CL_DDMMYYYY, a[3])); }

// 2240 cics_option: CTK_DEBKEY
VOG_ACTION(2240) { Option(a, Op(CS_CL_DEBKEY)); }

// 2241 cics_option: CTK_DEBREC
VOG_ACTION(2241) { Option(a, Op(CS_CL_DEBREC)); }

// 2242 cics_option: CTK_DEFAULT
VOG_ACTION(2242) { Option(a, Op(CS_CL_DEFAULT)); }

// 2243 cics_option: CTK_DEFRESP
VOG_ACTION(2243) { Option(a, Op(CS_CL_DEFRESP)); }

// 2244 cics_option: CTK_DEST SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2244) { Option(a, Op(CS_CL_DEST, a[3])); }

// 2245 cics_option: CTK_DUMPCODE SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2245) { Option(a, Op(CS_CL_DUMPCODE, a[3])); }

// 2246 cics_option: CTK_EIB SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR
VOG_ACTION(2246) { Option(a, Op(CS_CL_EIB, a[3])); }

// 2247 cics_option: CTK_ENDACTIVITY
VOG_ACTION(2247) { Option(a, Op(CS_CL_ENDACTIVITY)); }

// 2248 cics_option: CTK_EQUAL
VOG_ACTION(2248) { Option(a, Op(CS_CL_EQUAL)); }

// 2249 cics_option: CTK_ERASE
VOG_ACTION(2249) { Option(a, Op(CS_CL_ERASE)); }

// 2250 cics_option: CTK_ERASEAUP
VOG_ACTION(2250) { Option(a, Op(CS_CL_ERASEAUP)); }

// 2251 cics_option: CTK_FCT
VOG_ACTION(2251) { Option(a, Op(CS_CL_FCT)); }

// 2252 cics_option: CTK_FIELD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2252) { Option(a, Op(CS_CL_FIELD, a[3])); }

// 2253 cics_option: CTK_FILE SEP_LEFT_PAR cics_file_value SEP_RIGHT_PAR
VOG_ACTION(2253) { Option(a, Op(CS_CL_FILE, a[3])); }

// 2254 cics_option: CTK_FLENGTH SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2254) { Option(a, Op(CS_CL_FLENGTH, a[3])); }

// 2255 cics_option: CTK_FMH
VOG_ACTION(2255) { Option(a, Op(CS_CL_FMH)); }

// 2256 cics_option: CTK_FOR
VOG_ACTION(2256) { Option(a, Op(CS_CL_FOR)); }

// 2257 cics_option: CTK_FORMFEED
VOG_ACTION(2257) { Option(a, Op(CS_CL_FORMFEED)); }

// 2258 cics_option: CTK_FREEKB
VOG_ACTION(2258) { Option(a, Op(CS_CL_FREEKB)); }

// 2259 cics_option: CTK_FROM SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2259) { Option(a, Op(CS_CL_FROM, a[3])); }

// 2260 cics_option: CTK_FRSET
VOG_ACTION(2260) { Option(a, Op(CS_CL_FRSET)); }

// 2261 cics_option: CTK_FULLDATE SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2261) { Option(a, Op(CS_CL_FULLDATE, a[3])); }

// 2262 cics_option: CTK_GENERIC
VOG_ACTION(2262) { Option(a, Op(CS_CL_GENERIC)); }

// 2263 cics_option: CTK_GTEQ
VOG_ACTION(2263) { Option(a, Op(CS_CL_GTEQ)); }

// 2264 cics_option: CTK_HONEOM
VOG_ACTION(2264) { Option(a, Op(CS_CL_HONEOM)); }

// 2265 cics_option: CTK_HOURS SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2265) { Option(a, Op(CS_CL_HOURS, a[3])); }

// 2266 cics_option: CTK_IMMEDIATE
VOG_ACTION(2266) { Option(a, Op(CS_CL_IMMEDIATE)); }

// 2267 cics_option: CTK_INITIMG SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2267) { Option(a, Op(CS_CL_INITIMG, a[3])); }

// 2268 cics_option: CTK_INPARTN SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2268) { Option(a, Op(CS_CL_INPARTN, a[3])); }

// 2269 cics_option: CTK_INPUTMSG SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2269) { Option(a, Op(CS_CL_INPUTMSG, a[3])); }

// 2270 cics_option: CTK_INPUTMSGLEN SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2270) { Option(a, Op(CS_CL_INPUTMSGLEN, a[3])); }

// 2271 cics_option: CTK_INTERVAL SEP_LEFT_PAR cics_interval_value SEP_RIGHT_PAR
VOG_ACTION(2271) { Option(a, Op(CS_CL_INTERVAL, a[3])); }

// 2272 cics_option: CTK_INTO SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2272) { Option(a, Op(CS_CL_INTO, a[3])); }

// 2273 cics_option: CTK_INVITE
VOG_ACTION(2273) { Option(a, Op(CS_CL_INVITE)); }

// 2274 cics_option: CTK_ITEM SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2274) { Option(a, Op(CS_CL_ITEM, a[3])); }

// 2275 cics_option: CTK_KEYLENGTH SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2275) { Option(a, Op(CS_CL_KEYLENGTH, a[3])); }

// 2276 cics_option: CTK_L40
VOG_ACTION(2276) { Option(a, Op(CS_CL_L40)); }

// 2277 cics_option: CTK_L64
VOG_ACTION(2277) { Option(a, Op(CS_CL_L64)); }

// 2278 cics_option: CTK_L80
VOG_ACTION(2278) { Option(a, Op(CS_CL_L80)); }

// 2279 cics_option: CTK_LABEL SEP_LEFT_PAR cics_label_value SEP_RIGHT_PAR
VOG_ACTION(2279) { Option(a, Op(CS_CL_LABEL, a[3])); }

// 2280 cics_option: CTK_LAST
VOG_ACTION(2280) { Option(a, Op(CS_CL_LAST)); }

// 2281 cics_option: CTK_LDC SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2281) { Option(a, Op(CS_CL_LDC, a[3])); }

// 2282 cics_option: CTK_LEAVEKB
VOG_ACTION(2282) { Option(a, Op(CS_CL_LEAVEKB)); }

// 2283 cics_option: CTK_LENGTH SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2283) { Option(a, Op(CS_CL_LENGTH, a[3])); }

// 2284 cics_option: CTK_LINEADDR SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2284) { Option(a, Op(CS_CL_LINEADDR, a[3])); }

// 2285 cics_option: CTK_MAIN
VOG_ACTION(2285) { Option(a, Op(CS_CL_MAIN)); }

// 2286 cics_option: CTK_MAP SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2286) { Option(a, Op(CS_CL_MAP, a[3])); }

// 2287 cics_option: CTK_MAPONLY
VOG_ACTION(2287) { Option(a, Op(CS_CL_MAPONLY)); }

// 2288 cics_option: CTK_MAPPED
VOG_ACTION(2288) { Option(a, Op(CS_CL_MAPPED)); }

// 2289 cics_option: CTK_MAPPINGDEV SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2289) { Option(a, Op(CS_CL_MAPPINGDEV, a[3])); }

// 2290 cics_option: CTK_MAPSET SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2290) { Option(a, Op(CS_CL_MAPSET, a[3])); }

// 2291 cics_option: CTK_MASSINSERT
VOG_ACTION(2291) { Option(a, Op(CS_CL_MASSINSERT)); }

// 2292 cics_option: CTK_MAXFLENGTH SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2292) { Option(a, Op(CS_CL_MAXFLENGTH, a[3])); }

// 2293 cics_option: CTK_MAXLENGTH SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2293) { Option(a, Op(CS_CL_MAXLENGTH, a[3])); }

// 2294 cics_option: CTK_MINUTES SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2294) { Option(a, Op(CS_CL_MINUTES, a[3])); }

// 2295 cics_option: CTK_MMDDYY SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2295) { Option(a, Op(CS_CL_MMDDYY, a[3])); }

// 2296 cics_option: CTK_MMDDYYYY SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2296) { Option(a, Op(CS_CL_MMDDYYYY, a[3])); }

// 2297 cics_option: CTK_MONTHOFYEAR SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2297) { Option(a, Op(CS_CL_MONTHOFYEAR, a[3])); }

// 2298 cics_option: CTK_NEXT
VOG_ACTION(2298) { Option(a, Op(CS_CL_NEXT)); }

// 2299 cics_option: CTK_NOCHECK
VOG_ACTION(2299) { Option(a, Op(CS_CL_NOCHECK)); }

// 2300 cics_option: CTK_NODUMP
VOG_ACTION(2300) { Option(a, Op(CS_CL_NODUMP)); }

// 2301 cics_option: CTK_NOEDIT
VOG_ACTION(2301) { Option(a, Op(CS_CL_NOEDIT)); }

// 2302 cics_option: CTK_NOHANDLE
VOG_ACTION(2302) { Option(a, Op(CS_CL_NOHANDLE)); }

// 2303 cics_option: CTK_NOSUSPEND
VOG_ACTION(2303) { Option(a, Op(CS_CL_NOSUSPEND)); }

// 2304 cics_option: CTK_NOTRUNCATE
VOG_ACTION(2304) { Option(a, Op(CS_CL_NOTRUNCATE)); }

// 2305 cics_option: CTK_NUMITEMS SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2305) { Option(a, Op(CS_CL_NUMITEMS, a[3])); }

// 2306 cics_option: CTK_NUMREC SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2306) { Option(a, Op(CS_CL_NUMREC, a[3])); }

// 2307 cics_option: CTK_OUTPARTN SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2307) { Option(a, Op(CS_CL_OUTPARTN, a[3])); }

// 2308 cics_option: CTK_PAGING
VOG_ACTION(2308) { Option(a, Op(CS_CL_PAGING)); }

// 2309 cics_option: CTK_PASSBK
VOG_ACTION(2309) { Option(a, Op(CS_CL_PASSBK)); }

// 2310 cics_option: CTK_PCT
VOG_ACTION(2310) { Option(a, Op(CS_CL_PCT)); }

// 2311 cics_option: CTK_PPT
VOG_ACTION(2311) { Option(a, Op(CS_CL_PPT)); }

// 2312 cics_option: CTK_PRINT
VOG_ACTION(2312) { Option(a, Op(CS_CL_PRINT)); }

// 2313 cics_option: CTK_PROGRAM SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2313) { Option(a, Op(CS_CL_PROGRAM, a[3])); }

// 2314 cics_option: CTK_PROGRAM
VOG_ACTION(2314) { Option(a, Op(CS_CL_PROGRAM)); }

// 2315 cics_option: CTK_PROTECT
VOG_ACTION(2315) { Option(a, Op(CS_CL_PROTECT)); }

// 2316 cics_option: CTK_PSEUDOBIN
VOG_ACTION(2316) { Option(a, Op(CS_CL_PSEUDOBIN)); }

// 2317 cics_option: CTK_QNAME SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2317) { Option(a, Op(CS_CL_QNAME, a[3])); }

// 2318 cics_option: CTK_QUEUE SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2318) { Option(a, Op(CS_CL_QUEUE, a[3])); }

// 2319 cics_option: CTK_RBA
VOG_ACTION(2319) { Option(a, Op(CS_CL_RBA)); }

// 2320 cics_option: CTK_REPEATABLE
VOG_ACTION(2320) { Option(a, Op(CS_CL_REPEATABLE)); }

// 2321 cics_option: CTK_REQID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2321) { Option(a, Op(CS_CL_REQID, a[3])); }

// 2322 cics_option: CTK_RESET
VOG_ACTION(2322) { Option(a, Op(CS_CL_RESET)); }

// 2323 cics_option: CTK_RESP SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2323) { Option(a, Op(CS_CL_RESP, a[3])); }

// 2324 cics_option: CTK_RESP2 SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2324) { Option(a, Op(CS_CL_RESP2, a[3])); }

// 2325 cics_option: CTK_REWRITE
VOG_ACTION(2325) { Option(a, Op(CS_CL_REWRITE)); }

// 2326 cics_option: CTK_RIDFLD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2326) { Option(a, Op(CS_CL_RIDFLD, a[3])); }

// 2327 cics_option: CTK_RRN
VOG_ACTION(2327) { Option(a, Op(CS_CL_RRN)); }

// 2328 cics_option: CTK_RTERMID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2328) { Option(a, Op(CS_CL_RTERMID, a[3])); }

// 2329 cics_option: CTK_RTRANSID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2329) { Option(a, Op(CS_CL_RTRANSID, a[3])); }

// 2330 cics_option: CTK_SECONDS SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2330) { Option(a, Op(CS_CL_SECONDS, a[3])); }

// 2331 cics_option: CTK_SESSION SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2331) { Option(a, Op(CS_CL_SESSION, a[3])); }

// 2332 cics_option: CTK_SET SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2332) { Option(a, Op(CS_CL_SET, a[3])); }

// 2333 cics_option: CTK_SHARED
VOG_ACTION(2333) { Option(a, Op(CS_CL_SHARED)); }

// 2334 cics_option: CTK_SIT
VOG_ACTION(2334) { Option(a, Op(CS_CL_SIT)); }

// 2335 cics_option: CTK_STATE SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2335) { Option(a, Op(CS_CL_STATE, a[3])); }

// 2336 cics_option: CTK_STORAGE
VOG_ACTION(2336) { Option(a, Op(CS_CL_STORAGE)); }

// 2337 cics_option: CTK_STRFIELD
VOG_ACTION(2337) { Option(a, Op(CS_CL_STRFIELD)); }

// 2338 cics_option: CTK_SYNCONRETURN
VOG_ACTION(2338) { Option(a, Op(CS_CL_SYNCONRETURN)); }

// 2339 cics_option: CTK_SYSID SEP_LEFT_PAR cics_sysid_value SEP_RIGHT_PAR
VOG_ACTION(2339) { Option(a, Op(CS_CL_SYSID, a[3])); }

// 2340 cics_option: CTK_TABLES
VOG_ACTION(2340) { Option(a, Op(CS_CL_TABLES)); }

// 2341 cics_option: CTK_TASK
VOG_ACTION(2341) { Option(a, Op(CS_CL_TASK)); }

// 2342 cics_option: CTK_TCT
VOG_ACTION(2342) { Option(a, Op(CS_CL_TCT)); }

// 2343 cics_option: CTK_TCTUA SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR
VOG_ACTION(2343) { Option(a, Op(CS_CL_TCTUA, a[3])); }

// 2344 cics_option: CTK_TERMID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2344) { Option(a, Op(CS_CL_TERMID, a[3])); }

// 2345 cics_option: CTK_TERMINAL
VOG_ACTION(2345) { Option(a, Op(CS_CL_TERMINAL)); }

// 2346 cics_option: CTK_TIME SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2346) { Option(a, Op(CS_CL_TIME, a[3])); }

// 2347 cics_option: CTK_TIMESEP SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR
VOG_ACTION(2347) { Option(a, Op(CS_CL_TIMESEP, a[3])); }

// 2348 cics_option: CTK_TIMESEP
VOG_ACTION(2348) { Option(a, Op(CS_CL_TIMESEP)); }

// 2349 cics_option: CTK_TOKEN SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2349) { Option(a, Op(CS_CL_TOKEN, a[3])); }

// 2350 cics_option: CTK_TRANSID SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2350) { Option(a, Op(CS_CL_TRANSID, a[3])); }

// 2351 cics_option: CTK_TWA SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR
VOG_ACTION(2351) { Option(a, Op(CS_CL_TWA, a[3])); }

// 2352 cics_option: CTK_UNCOMMITTED
VOG_ACTION(2352) { Option(a, Op(CS_CL_UNCOMMITTED)); }

// 2353 cics_option: CTK_UNTIL
VOG_ACTION(2353) { Option(a, Op(CS_CL_UNTIL)); }

// 2354 cics_option: CTK_UPDATE SEP_LEFT_PAR cics_update_area SEP_RIGHT_PAR
VOG_ACTION(2354) { Option(a, Op(CS_CL_UPDATE, a[3])); }

// 2355 cics_option: CTK_UPDATE
VOG_ACTION(2355) { Option(a, Op(CS_CL_UPDATE)); }

// 2356 cics_option: CTK_USERDATAKEY
VOG_ACTION(2356) { Option(a, Op(CS_CL_USERDATAKEY)); }

// 2357 cics_option: CTK_USERID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2357) { Option(a, Op(CS_CL_USERID, a[3])); }

// 2358 cics_option: CTK_USING SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2358) { Option(a, Op(CS_CL_USING, a[3])); }

// 2359 cics_option: CTK_WAIT
VOG_ACTION(2359) { Option(a, Op(CS_CL_WAIT)); }

// 2360 cics_option: CTK_YEAR SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2360) { Option(a, Op(CS_CL_YEAR, a[3])); }

// 2361 cics_option: CTK_YYDDD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2361) { Option(a, Op(CS_CL_YYDDD, a[3])); }

// 2362 cics_option: CTK_YYDDMM SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2362) { Option(a, Op(CS_CL_YYDDMM, a[3])); }

// 2363 cics_option: CTK_YYMMDD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2363) { Option(a, Op(CS_CL_YYMMDD, a[3])); }

// 2364 cics_option: CTK_YYYYDDD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2364) { Option(a, Op(CS_CL_YYYYDDD, a[3])); }

// 2365 cics_option: CTK_YYYYDDMM SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2365) { Option(a, Op(CS_CL_YYYYDDMM, a[3])); }

// 2366 cics_option: CTK_YYYYMMDD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR
VOG_ACTION(2366) { Option(a, Op(CS_CL_YYYYMMDD, a[3])); }

// 2367 cics_option: error
VOG_ACTION(2367) { Option(a, a.ErrorNode()); }

// 2368 cics_leading_map_option: CTK_MAP SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR
VOG_ACTION(2368) { Option(a, Op(CS_CL_MAP, a[3])); }

// 2369 cics_leading_set_option: CTK_SET SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR
VOG_ACTION(2369) { Option(a, Op(CS_CL_SET, a[3])); }
