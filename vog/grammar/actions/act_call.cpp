// Grammar actions: ALTER, CALL, CHAIN and INVOKE phrases: the USING list with
// its BY modes, GIVING or RETURNING, ON OVERFLOW or EXCEPTION.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1006 alter_item_list: alter_item
VOG_ACTION(1006) { a.R() = a[1]; }

// 1007 alter_item_list: alter_item_list alter_item
VOG_ACTION(1007) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1008 alter_item: procedure_name_ref RW_TO opt_proceed_to procedure_name_ref
VOG_ACTION(1008) { a.R() = Op(EX_ALTER_ITEM, a[1], a[4]); }

// 1011 call_convention_or_program: opt_mnemonic_name_ref
VOG_ACTION(1011) { a.R() = a[1]; }

// 1012 call_convention_or_program: RW_PROGRAM
VOG_ACTION(1012) { a.R() = Op(EX_CALL_PROGRAM); }

// 1013 opt_call_using: <empty>
VOG_ACTION(1013) { a.R() = Nn(); }

// 1014 call_using_begin: <empty>
VOG_ACTION(1014) { a.Switch(VogSwitch::kPassingMode, EX_PT_BY_REFERENCE); }

// 1015 opt_call_using: RW_USING call_using_begin call_param_list
VOG_ACTION(1015) { a.R() = Op(EX_CALL_USING, List(EX_CALL_PARAM_LIST, a[3])); }

// 1016 call_param_list: call_param
VOG_ACTION(1016) { a.R() = List(EX_CALL_PARAM_LIST, a[1]); }

// 1017 call_param_list: call_param_list call_param
VOG_ACTION(1017) { a.R() = Join(EX_CALL_PARAM_LIST, a[1], a[2]); }

// 1018 call_param: opt_passing_mode operand opt_param_size
VOG_ACTION(1018) {
  // A BY phrase holds for the parameters after it too.
  a.R() = Op(EX_CALL_PARAM, a[1], a[2], a[3], PassingModeNode(a));
}

// 1019 opt_passing_mode: <empty>
VOG_ACTION(1019) { a.R() = Nn(); }

// 1020 opt_passing_mode: opt_by RW_REFERENCE
VOG_ACTION(1020) {
  a.R() = Op(EX_PT_BY_REFERENCE);
  a.Switch(VogSwitch::kPassingMode, EX_PT_BY_REFERENCE);
}

// 1021 opt_passing_mode: opt_by RW_CONTENT
VOG_ACTION(1021) {
  a.R() = Op(EX_PT_BY_CONTENT);
  a.Switch(VogSwitch::kPassingMode, EX_PT_BY_CONTENT);
}

// 1022 opt_passing_mode: opt_by RW_VALUE
VOG_ACTION(1022) {
  a.R() = Op(EX_PT_BY_VALUE);
  a.Switch(VogSwitch::kPassingMode, EX_PT_BY_VALUE);
}

// 1023 opt_param_size: <empty>
VOG_ACTION(1023) { a.R() = Nn(); }

// 1024 opt_param_size: RW_SIZE opt_is literal
VOG_ACTION(1024) { a.R() = Op(EX_CALL_PARAM_SIZE, a[3]); }

// 1025 opt_giving_or_returning: <empty>
VOG_ACTION(1025) { a.R() = Nn(); }

// 1026 opt_giving_or_returning: giving_or_returning_keyword giving_target
VOG_ACTION(1026) { a.R() = Op(EX_CALL_GIVING, a[2]); }

// 1027 giving_target: opt_into_keyword identifier
VOG_ACTION(1027) { a.R() = Op(EX_CALL_GIVING_INTO, a[2]); }

// 1028 giving_target: RW_ADDRESS RW_OF identifier
VOG_ACTION(1028) { a.R() = Op(EX_CALL_GIVING_ADDRESS_OF, a[3]); }

// 1031 opt_on_call_exception: <empty>
VOG_ACTION(1031) { a.R() = Nn(); }

// 1032 on_call_exception_begin: <empty>
VOG_ACTION(1032) { a.R() = Op(EX_ON_CALL_EXCEPTION); }

// 1033 opt_on_call_exception: opt_on_before_keyword overflow_or_exception on_call_exception_begin statement_block
VOG_ACTION(1033) { a.R() = Fill(a, 3, {4}); }

// 1036 opt_not_on_call_exception: <empty>
VOG_ACTION(1036) { a.R() = Nn(); }

// 1037 not_on_call_exception_begin: <empty>
VOG_ACTION(1037) { a.R() = Op(EX_NOT_ON_CALL_EXCEPTION); }

// 1038 opt_not_on_call_exception: CMB_NOT_ON_AT opt_on_before_keyword RW_EXCEPTION not_on_call_exception_begin statement_block
VOG_ACTION(1038) { a.R() = Fill(a, 4, {5}); }

// 1039 opt_end_call: <empty>
VOG_ACTION(1039) { a.R() = Nn(); }

// 1040 opt_end_call: RW_END_CALL
VOG_ACTION(1040) { a.R() = Op(EX_END_CALL); }

// 1043 opt_end_chain: <empty>
VOG_ACTION(1043) { a.R() = Nn(); }

// 1044 opt_end_chain: RW_END_CHAIN
VOG_ACTION(1044) { a.R() = Op(EX_END_CHAIN); }
