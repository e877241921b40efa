// Grammar actions: CLOSE, DELETE, INVALID KEY and ENABLE/DISABLE phrases.
// Each action is written after its rule's production (left side: symbols).
// A phrase that holds statements gets its node from a marker before them,
// so the node exists while the nested statements are read.
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 1045 close_item_list: close_item
VOG_ACTION(1045) { a.R() = List(EX_LIST, a[1]); }

// 1046 close_item_list: close_item_list close_item
VOG_ACTION(1046) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 1047 close_item: file_name_ref opt_reel_or_unit opt_close_disposition
VOG_ACTION(1047) { a.R() = Op(EX_CLOSE_ITEM, a[1], a[2], a[3]); }

// 1048 opt_reel_or_unit: <empty>
VOG_ACTION(1048) { a.R() = Nn(); }

// 1049 opt_reel_or_unit: RW_REEL
VOG_ACTION(1049) { a.R() = Op(IOCX_REEL); }

// 1050 opt_reel_or_unit: RW_UNIT
VOG_ACTION(1050) { a.R() = Op(IOCX_UNIT); }

// 1051 opt_close_disposition: <empty>
VOG_ACTION(1051) { a.R() = Nn(); }

// 1052 opt_close_disposition: opt_with RW_LOCK
VOG_ACTION(1052) { a.R() = Op(IOCX_WITH_LOCK); }

// 1053 opt_close_disposition: opt_with RW_NO RW_REWIND
VOG_ACTION(1053) { a.R() = Op(IOCX_WITH_NO_REWIND); }

// 1054 opt_close_disposition: opt_for RW_REMOVAL
VOG_ACTION(1054) { a.R() = Op(IOCX_FOR_REMOVAL); }

// 1055 opt_close_disposition: opt_with RW_DISP
VOG_ACTION(1055) { a.R() = Op(IOCX_WITH_DISP); }

// 1060 opt_invalid_key: <empty>
VOG_ACTION(1060) { a.R() = Nn(); }

// 1061 invalid_key_begin: <empty>
VOG_ACTION(1061) { a.R() = Op(EX_ON_INVALID_KEY); }

// 1062 opt_invalid_key: RW_INVALID opt_key invalid_key_begin opt_statement_list
VOG_ACTION(1062) { a.R() = Fill(a, 3, {4}); }

// 1063 opt_not_invalid_key: <empty>
VOG_ACTION(1063) { a.R() = Nn(); }

// 1064 not_invalid_key_begin: <empty>
VOG_ACTION(1064) { a.R() = Op(EX_NOT_ON_INVALID_KEY); }

// 1065 opt_not_invalid_key: CMB_NOT_ON_AT RW_INVALID opt_key not_invalid_key_begin statement_block
VOG_ACTION(1065) { a.R() = Fill(a, 4, {5}); }

// 1066 opt_end_delete: <empty>
VOG_ACTION(1066) { a.R() = Nn(); }

// 1067 opt_end_delete: RW_END_DELETE
VOG_ACTION(1067) { a.R() = Op(EX_END_DELETE); }

// 1068 delete_key_placeholder: <empty>
VOG_ACTION(1068) { a.R() = Nn(); }

// 1069 enable_disable_direction: RW_INPUT
VOG_ACTION(1069) { a.R() = Op(EX_ABLE_INPUT); }

// 1070 enable_disable_direction: RW_INPUT RW_TERMINAL
VOG_ACTION(1070) { a.R() = Op(EX_ABLE_INPUT_TERMINAL); }

// 1071 enable_disable_direction: RW_I_O RW_TERMINAL
VOG_ACTION(1071) { a.R() = Op(EX_ABLE_I_O_TERMINAL); }

// 1072 enable_disable_direction: RW_OUTPUT
VOG_ACTION(1072) { a.R() = Op(EX_ABLE_OUTPUT); }
