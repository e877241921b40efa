// Grammar actions: CONFIGURATION SECTION: SOURCE-COMPUTER, OBJECT-COMPUTER, REPOSITORY.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 30 configuration_section_begin: <empty>
VOG_ACTION(30) {
  a.Begin(kConfig, Op(SECTION_CONFIGURATION));
  a.Set(kConfig, CS_HEADER, a[0]);
}

// 31 configuration_section: opt_configuration_section_header configuration_section_begin configuration_paragraph_list
VOG_ACTION(31) {
  VogExpr* x = a.End(kConfig);
  if (AllSlotsAbsent(x)) {
    VogActDelete(x);
    a.R() = Nn();
  } else {
    a.R() = x;
  }
}

// 32 opt_configuration_section_header: <empty>
VOG_ACTION(32) { a.R() = Nn(); }

// 33 opt_configuration_section_header: RW_CONFIGURATION RW_SECTION SEP_DOT
VOG_ACTION(33) { a.R() = Op(SECTION_CONFIGURATION_HEADER); }

// 36 configuration_paragraph: source_computer_paragraph
VOG_ACTION(36) {
  a.Set(kConfig, CS_SOURCE_COMPUTER, a[1]);
}

// 37 configuration_paragraph: object_computer_paragraph
VOG_ACTION(37) {
  a.Set(kConfig, CS_OBJECT_COMPUTER, a[1]);
}

// 38 configuration_paragraph: special_names_paragraph
VOG_ACTION(38) {
  a.Set(kConfig, CS_SPEC_NAMES, a[1]);
}

// 39 configuration_paragraph: repository_paragraph
VOG_ACTION(39) {
  a.Set(kConfig, CS_REPOSITORY, a[1]);
}

// 40 configuration_paragraph: SEP_INLINED_COPY
VOG_ACTION(40) { a.Clause(kConfig, CS_UNINLINED_COPY, a[1]); }

// 41 configuration_paragraph: SEP_UNINLINED_COPY
VOG_ACTION(41) { a.Clause(kConfig, CS_UNINLINED_COPY, a[1]); }

// 42 configuration_paragraph: error
VOG_ACTION(42) { a.Clause(kConfig, CS_UNINLINED_COPY, a.ErrorNode()); }

// 43 source_computer_name_lookup_off: <empty>
VOG_ACTION(43) {
  a.Switch(VogSwitch::kNameLookup, 0);
}

// 44 source_computer_paragraph: RW_SOURCE_COMPUTER SEP_DOT source_computer_name_lookup_off opt_computer_name opt_debugging_mode SEP_DOT
VOG_ACTION(44) {
  a.Switch(VogSwitch::kNameLookup, 1);
  a.R() = Op(PARA_SOURCE_COMPUTER, a[4], a[5]);
}
VOG_TRIAL_ACTION(44) { a.Switch(VogSwitch::kNameLookup, 1); }

// 45 opt_computer_name: <empty>
VOG_ACTION(45) { a.R() = Nn(); }

// 46 opt_computer_name: computer_name
VOG_ACTION(46) { a.R() = a[1]; }

// 47 computer_name: TK_CHAR_STRING
VOG_ACTION(47) { a.R() = a[1]; }

// 48 opt_debugging_mode: <empty>
VOG_ACTION(48) { a.R() = Nn(); }

// 49 opt_debugging_mode: opt_with RW_DEBUGGING RW_MODE
VOG_ACTION(49) {
  a.Switch(VogSwitch::kDebuggingMode, 1);
  a.R() = Op(EX_CC_DEBUGGING_MODE);
}

// 50 object_computer_name_lookup_off: <empty>
VOG_ACTION(50) {
  a.Switch(VogSwitch::kNameLookup, 0);
}

// 51 object_computer_name_lookup_on: <empty>
VOG_ACTION(51) {
  a.Switch(VogSwitch::kNameLookup, 1);
}

// 52 object_computer_paragraph: RW_OBJECT_COMPUTER SEP_DOT object_computer_name_lookup_off computer_name object_computer_name_lookup_on object_computer_clause_list SEP_DOT
VOG_ACTION(52) { a.R() = Op(PARA_OBJECT_COMPUTER, a[4], a[6]); }

// 53 object_computer_clause_list: <empty>
VOG_ACTION(53) { a.R() = Nn(); }

// 54 object_computer_clause_list: object_computer_clause_list object_computer_clause
VOG_ACTION(54) { a.R() = Join(EX_CC_CLAUSE_LIST, a[1], a[2]); }

// 55 object_computer_clause: RW_MEMORY opt_size integer_value opt_memory_size_unit
VOG_ACTION(55) { a.R() = Op(EX_CC_MEMORY_SIZE, a[3], a[4]); }

// 56 object_computer_clause: opt_program opt_collating RW_SEQUENCE opt_is alphabet_name_ref
VOG_ACTION(56) { a.R() = Op(EX_CC_COLLATING_SEQUENCE, a[5]); }

// 57 object_computer_clause: RW_SEGMENT_LIMIT opt_is integer_value
VOG_ACTION(57) { a.R() = Op(EX_CC_SEGMENT_LIMIT, a[3]); }

// 58 opt_memory_size_unit: RW_WORDS
VOG_ACTION(58) { a.R() = Op(EX_CC_WORDS); }

// 59 opt_memory_size_unit: RW_CHARACTERS
VOG_ACTION(59) { a.R() = Op(EX_CC_CHARACTERS); }

// 60 opt_memory_size_unit: RW_MODULES
VOG_ACTION(60) { a.R() = Op(EX_CC_MODULES); }

// 61 opt_memory_size_unit: <empty>
VOG_ACTION(61) { a.R() = Nn(); }

// 184 repository_paragraph: RW_REPOSITORY SEP_DOT repository_specifier_list SEP_DOT
VOG_ACTION(184) { a.R() = Op(PARA_REPOSITORY, a[3]); }

// 185 repository_specifier_list: repository_specifier
VOG_ACTION(185) { a.R() = List(EX_LIST, a[1]); }

// 186 repository_specifier_list: repository_specifier_list repository_specifier
VOG_ACTION(186) { a.R() = Join(EX_LIST, a[1], a[2]); }

// 187 repository_specifier: RW_CLASS class_name_def opt_class_as_literal
VOG_ACTION(187) { a.R() = Op(EX_SPECIFIER_CLASS, a[2], a[3]); }

// 188 repository_specifier: RW_PROPERTY class_name_def opt_property_as_literal
VOG_ACTION(188) { a.R() = Op(EX_SPECIFIER_PROPERTY, a[2], a[3]); }

// 189 opt_class_as_literal: <empty>
VOG_ACTION(189) { a.R() = Nn(); }

// 190 opt_class_as_literal: RW_AS literal
VOG_ACTION(190) { a.R() = Op(EX_AS, a[2]); }

// 191 opt_property_as_literal: <empty>
VOG_ACTION(191) { a.R() = Nn(); }

// 192 opt_property_as_literal: RW_AS literal
VOG_ACTION(192) { a.R() = Op(EX_AS, a[2]); }
