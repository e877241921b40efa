// Grammar actions: control-flow statement phrases: EXEC, EXHIBIT, EXIT,
// GO TO, IF, ON, PERFORM, SEARCH and STOP.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1140 exec_statement: RW_EXEC RW_END_EXEC
VOG_ACTION(1140) {
  VogExpr* n = a.H().ExecStatement(STMT_EXEC);
  a.R() = n;
  if (n == nullptr) return;
  a.Pos(n);
  // EXEC goes in front of the subsystem word.
  if (VogArgSlot* s = n->ArgSlots(STMT_EXEC__SUBSYS)) {
    VogTokenList front;
    while (!n->tail.IsEmpty()) {
      VogToken* t = n->tail.PopFirst();
      int kind = t->kind;
      front.Append(&t);
      if (kind == RW_EXEC) break;
    }
    s->tokens.PrependList(front);
  }
}

// 1141 exec_statement: RW_EXEC TK_SQL sql_statement RW_END_EXEC
VOG_ACTION(1141) { a.R() = Op(STMT_EXEC_SQL, a[3]); }

// 1142 exec_statement: RW_EXEC TK_CICS cics_command RW_END_EXEC
VOG_ACTION(1142) { a.R() = Op(STMT_EXEC_CICS, a[3]); }

// 1143 opt_exhibit_changed: <empty>
VOG_ACTION(1143) { a.R() = Nn(); }

// 1144 opt_exhibit_changed: RW_CHANGED
VOG_ACTION(1144) { a.R() = Op(EX_EXHIBIT_CHANGED); }

// 1145 opt_exhibit_named: <empty>
VOG_ACTION(1145) { a.R() = Nn(); }

// 1146 opt_exhibit_named: RW_NAMED
VOG_ACTION(1146) { a.R() = Op(EX_EXHIBIT_NAMED); }

// 1147 opt_exit_giving: <empty>
VOG_ACTION(1147) { a.R() = Nn(); }

// 1148 opt_exit_giving: giving_or_returning_keyword exit_giving_value
VOG_ACTION(1148) { a.R() = Op(EX_EXIT_GIVING, a[2]); }

// 1151 exit_giving_value: identifier
VOG_ACTION(1151) { a.R() = Op(EX_EXIT_ARG, a[1], nullptr); }

// 1152 exit_giving_value: RW_ADDRESS RW_OF identifier
VOG_ACTION(1152) {
  VogExpr* x = Op(SR_ADDRESS_OF, a[3]);
  a.Pos(x);
  a.R() = Op(EX_EXIT_ARG, x, nullptr);
}

// 1153 exit_giving_value: literal opt_param_size
VOG_ACTION(1153) { a.R() = Op(EX_EXIT_ARG, a[1], a[2]); }

// 1154 opt_exit_cycle: <empty>
VOG_ACTION(1154) { a.R() = Nn(); }

// 1155 opt_exit_cycle: RW_CYCLE
VOG_ACTION(1155) { a.R() = Op(EX_EXIT_CYCLE); }

// 1156 opt_go_depending_on: <empty>
VOG_ACTION(1156) { a.R() = Nn(); }

// 1157 opt_go_depending_on: RW_DEPENDING opt_on identifier
VOG_ACTION(1157) { a.R() = Op(EX_DEPENDING_ON, a[3]); }

// 1160 opt_else_phrase: <empty>
VOG_ACTION(1160) { a.R() = Nn(); }

// 1161 else_phrase_begin: <empty>
VOG_ACTION(1161) { a.R() = Op(EX_ELSE); }

// 1162 opt_else_phrase: else_keyword else_phrase_begin statement_block
VOG_ACTION(1162) { a.R() = Fill(a, 2, {3}); }

// 1165 opt_end_if: <empty>
VOG_ACTION(1165) { a.R() = Nn(); }

// 1166 opt_end_if: RW_END_IF
VOG_ACTION(1166) { a.R() = Op(EX_END_IF); }

// 1235 opt_on_and_every: <empty>
VOG_ACTION(1235) { a.R() = Nn(); }

// 1236 opt_on_and_every: RW_AND RW_EVERY operand
VOG_ACTION(1236) { a.R() = Op(EX_ON_ANDEVERY, a[3]); }

// 1237 opt_on_until: <empty>
VOG_ACTION(1237) { a.R() = Nn(); }

// 1238 opt_on_until: RW_UNTIL operand
VOG_ACTION(1238) { a.R() = Op(EX_ON_UNTIL, a[2]); }

// 1239 opt_on_else: <empty>
VOG_ACTION(1239) { a.R() = Nn(); }

// 1240 opt_on_else: else_keyword statement_block
VOG_ACTION(1240) { a.R() = Op(EX_ON_ELSE, a[2]); }

// 1241 opt_perform_repetition: <empty>
VOG_ACTION(1241) { a.R() = Nn(); }

// 1242 opt_perform_repetition: operand RW_TIMES
VOG_ACTION(1242) { a.R() = Op(EX_PERF_TIMES, a[1]); }

// 1243 opt_perform_repetition: opt_with_test RW_UNTIL condition
VOG_ACTION(1243) { a.R() = Op(EX_PERF_UNTIL, a[1], a[3]); }

// 1244 opt_perform_repetition: opt_with_test RW_VARYING perform_varying_list
VOG_ACTION(1244) { a.R() = Op(EX_PERF_VARYING, a[1], a[3]); }

// 1245 opt_with_test: <empty>
VOG_ACTION(1245) { a.R() = Nn(); }

// 1246 opt_with_test: opt_with RW_TEST before_or_after
VOG_ACTION(1246) { a.R() = Op(EX_PERF_WITH_TEST, a[3]); }

// 1247 perform_varying_list: perform_varying_phrase
VOG_ACTION(1247) { a.R() = List(EX_PERF_VARN_LIST, a[1]); }

// 1248 perform_varying_list: perform_varying_list RW_AFTER perform_varying_phrase
VOG_ACTION(1248) { a.R() = Join(EX_PERF_VARN_LIST, a[1], a[3]); }

// 1249 perform_varying_phrase: identifier RW_FROM operand RW_BY operand RW_UNTIL condition
VOG_ACTION(1249) { a.R() = Op(EX_PERF_VARIATION, a[1], a[3], a[5], a[7]); }

// 1250 opt_end_perform: <empty>
VOG_ACTION(1250) { a.R() = Nn(); }

// 1251 opt_end_perform: RW_END_PERFORM
VOG_ACTION(1251) { a.R() = Op(EX_END_PERFORM); }

// 1293 opt_search_varying: <empty>
VOG_ACTION(1293) { a.R() = Nn(); }

// 1294 opt_search_varying: RW_VARYING identifier
VOG_ACTION(1294) { a.R() = Op(EX_SEARCH_VARYING, a[2]); }

// 1295 opt_search_at_end: <empty>
VOG_ACTION(1295) { a.R() = Nn(); }

// 1296 search_at_end_begin: <empty>
VOG_ACTION(1296) { a.R() = Op(EX_SEARCH_AT_END); }

// 1297 opt_search_at_end: opt_at RW_END search_at_end_begin statement_block
VOG_ACTION(1297) { a.R() = Fill(a, 3, {4}); }

// 1298 search_when_list: search_when_phrase
VOG_ACTION(1298) { a.R() = List(EX_SEARCH_WHEN_PHRASE_LIST, a[1]); }

// 1299 search_when_list: search_when_list search_when_phrase
VOG_ACTION(1299) { a.R() = Join(EX_SEARCH_WHEN_PHRASE_LIST, a[1], a[2]); }

// 1300 search_when_begin: <empty>
VOG_ACTION(1300) { a.R() = Op(EX_SEARCH_WHEN_PHRASE); }

// 1301 search_when_phrase: RW_WHEN condition search_when_begin opt_statement_list
VOG_ACTION(1301) { a.R() = Fill(a, 3, {2, 4}); }

// 1302 opt_end_search: <empty>
VOG_ACTION(1302) { a.R() = Nn(); }

// 1303 opt_end_search: RW_END_SEARCH
VOG_ACTION(1303) { a.R() = Op(EX_END_SEARCH); }

// 1350 opt_run: <empty>
VOG_ACTION(1350) { a.R() = Nn(); }

// 1351 opt_run: RW_RUN
VOG_ACTION(1351) { a.R() = Op(EX_RUN); }

// 1352 opt_stop_literal: <empty>
VOG_ACTION(1352) { a.R() = Nn(); }

// 1353 opt_stop_literal: literal_without_all
VOG_ACTION(1353) { a.R() = a[1]; }
