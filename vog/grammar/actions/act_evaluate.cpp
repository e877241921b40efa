// Grammar actions: EVALUATE and EXAMINE phrases.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1111 evaluate_subject_list: evaluate_subject
VOG_ACTION(1111) { a.R() = List(EX_EVAL_SUBJ_LIST, a[1]); }

// 1112 evaluate_subject_list: evaluate_subject_list RW_ALSO evaluate_subject
VOG_ACTION(1112) { a.R() = Join(EX_EVAL_SUBJ_LIST, a[1], a[3]); }

// 1113 evaluate_subject: evaluate_value
VOG_ACTION(1113) { a.R() = a[1]; }

// 1114 evaluate_value: condition
VOG_ACTION(1114) { a.R() = a[1]; }

// 1115 evaluate_value: RW_ANY
VOG_ACTION(1115) { a.R() = Op(EX_ANY); }

// 1116 evaluate_value: RW_TRUE
VOG_ACTION(1116) { a.R() = Op(EX_TRUE); }

// 1117 evaluate_value: RW_FALSE
VOG_ACTION(1117) { a.R() = Op(EX_FALSE); }

// 1118 evaluate_when_block_list: evaluate_when_block
VOG_ACTION(1118) { a.R() = List(EX_EVAL_WHEN_BLOCK_LIST, a[1]); }

// 1119 evaluate_when_block_list: evaluate_when_block_list evaluate_when_block
VOG_ACTION(1119) { a.R() = Join(EX_EVAL_WHEN_BLOCK_LIST, a[1], a[2]); }

// 1120 evaluate_when_block: evaluate_when_phrase_list statement_block
VOG_ACTION(1120) { a.R() = Op(EX_EVAL_WHEN_BLOCK, a[1], a[2]); }

// 1121 evaluate_when_phrase_list: evaluate_when_phrase
VOG_ACTION(1121) { a.R() = List(EX_EVAL_WHEN_PHRASE_LIST, a[1]); }

// 1122 evaluate_when_phrase_list: evaluate_when_phrase_list evaluate_when_phrase
VOG_ACTION(1122) { a.R() = Join(EX_EVAL_WHEN_PHRASE_LIST, a[1], a[2]); }

// 1123 evaluate_when_phrase: RW_WHEN evaluate_object_list
VOG_ACTION(1123) { a.R() = Op(EX_EVAL_WHEN_PHRASE, a[2]); }

// 1124 evaluate_object_list: evaluate_object
VOG_ACTION(1124) { a.R() = List(EX_EVAL_OBJ_LIST, a[1]); }

// 1125 evaluate_object_list: evaluate_object_list RW_ALSO evaluate_object
VOG_ACTION(1125) { a.R() = Join(EX_EVAL_OBJ_LIST, a[1], a[3]); }

// 1126 evaluate_object: evaluate_value
VOG_ACTION(1126) { a.R() = Op(EX_EXPR_RANGE, a[1], nullptr); }

// 1127 evaluate_object: condition thru_keyword arithmetic_expression
VOG_ACTION(1127) { a.R() = Op(EX_EXPR_RANGE, a[1], a[3]); }

// 1128 opt_when_other: <empty>
VOG_ACTION(1128) { a.R() = Nn(); }

// 1129 when_other_begin: <empty>
VOG_ACTION(1129) { a.R() = Op(EX_EVAL_WHEN_OTHER); }

// 1130 opt_when_other: RW_WHEN RW_OTHER when_other_begin statement_block
VOG_ACTION(1130) { a.R() = Fill(a, 3, {4}); }

// 1131 opt_end_evaluate: <empty>
VOG_ACTION(1131) { a.R() = Nn(); }

// 1132 opt_end_evaluate: RW_END_EVALUATE
VOG_ACTION(1132) { a.R() = Op(EX_END_EVALUATE); }

// 1133 examine_phrase: examine_mode literal_without_all
VOG_ACTION(1133) { a.R() = Op(EX_STR_EXAM_PHRASE, a[1], a[2]); }

// 1134 examine_mode: RW_UNTIL RW_FIRST
VOG_ACTION(1134) { a.R() = Op(EX_STR_UNTIL_FIRST); }

// 1135 examine_mode: RW_ALL
VOG_ACTION(1135) { a.R() = Op(EX_STR_ALL); }

// 1136 examine_mode: RW_LEADING
VOG_ACTION(1136) { a.R() = Op(EX_STR_LEADING); }

// 1137 examine_mode: RW_FIRST
VOG_ACTION(1137) { a.R() = Op(EX_STR_FIRST); }

// 1138 opt_examine_replacing_by: <empty>
VOG_ACTION(1138) { a.R() = Nn(); }

// 1139 opt_examine_replacing_by: RW_REPLACING RW_BY literal
VOG_ACTION(1139) { a.R() = Op(EX_STR_REPLACING_BY, a[3]); }
