// Grammar actions: Program structure, IDENTIFICATION, ENVIRONMENT and DATA DIVISION frames.
// Each action is written after its rule's production (left side: symbols).
#include "vog/grammar/actions/act_util.h"

using namespace vogact;

// 2 first_program: program_start identification_division environment_division data_division procedure_division
VOG_ACTION(2) {
  SetProgramDivisions(a);
}

// 5 further_program_or_end_program: program_start nested_identification_division environment_division data_division procedure_division
VOG_ACTION(5) {
  SetProgramDivisions(a);
}

// 6 further_program_or_end_program: RW_END_PROGRAM end_program_name SEP_DOT
VOG_ACTION(6) {
  VogExpr* x = Op(END_COBOL_PROGRAM, a[2]);
  a.Pos(x);
  a[2] = nullptr;  // X owns it now
  // The hook sees the header before EndProgram, which deletes a header that
  // ends no open program.
  a.Hook(x);
  a.H().EndProgram(x);
}

// 7 program_start: <empty>
VOG_ACTION(7) {
  a.R() = a.H().StartProgram();
}

// 8 identification_division: opt_identification_division_header opt_program_id_paragraph
VOG_ACTION(8) {
  a.R() = Op(DIVISION_IDENTIFICATION, a[1], a[2]);
  a.Hook();
}

// 9 nested_identification_division: identification_division_header program_id_paragraph
VOG_ACTION(9) {
  a.R() = Op(DIVISION_IDENTIFICATION, a[1], a[2]);
  a.Hook();
}

// 10 opt_identification_division_header: <empty>
VOG_ACTION(10) {
  if (!a.Dial(VOG_DIAL_MF)) a.Warn("IDENTIFICATION DIVISION header is missing");
  a.R() = Nn();
}

// 11 opt_identification_division_header: identification_division_header
VOG_ACTION(11) { a.R() = a[1]; }

// 12 identification_division_header: RW_ID_DIVISION SEP_DOT
VOG_ACTION(12) { a.R() = Op(DIVISION_IDENTIFICATION_HEADER); }

// 13 opt_program_id_paragraph: <empty>
VOG_ACTION(13) {
  if (!a.Dial(VOG_DIAL_MF)) a.Warn("PROGRAM-ID paragraph is missing");
  a.R() = Nn();
}

// 14 opt_program_id_paragraph: program_id_paragraph
VOG_ACTION(14) { a.R() = a[1]; }

// 15 reserved_words_off: <empty>
VOG_ACTION(15) {
  a.Switch(VogSwitch::kKeywordsOn, 0);
}

// 16 reserved_words_on: <empty>
VOG_ACTION(16) {
  a.Switch(VogSwitch::kKeywordsOn, 1);
}

// 17 program_id_paragraph: RW_PROGRAM_ID reserved_words_off opt_period program_name_def reserved_words_on opt_is opt_common_initial opt_program opt_period
VOG_ACTION(17) { a.R() = Op(PARA_PROGRAM_ID, a[4], a[7]); }

// 18 program_name_def: TK_USER_DEFD_WORD
VOG_ACTION(18) { a.R() = a.Define(1, CAT_PROGRAM); }

// 19 program_name_def: TK_NONNUM_LIT
VOG_ACTION(19) {
  VogExpr* e = a.EltOfLiteral(1);
  a.R() = a.DefineElt(e, CAT_PROGRAM);
}

// 20 end_program_name: TK_USER_DEFD_WORD
VOG_ACTION(20) { a.R() = a.Use(1, CAT_PROGRAM); }

// 21 end_program_name: TK_NONNUM_LIT
VOG_ACTION(21) {
  // Program names live in the file's table (the definition moved there), so
  // the literal finds its element there first.
  VogExpr* e = a.ProgramEltOfLiteral(1);
  a.R() = VogActUseForElt(e, CAT_PROGRAM, a.Tok(1));
}

// 22 opt_common_initial: <empty>
VOG_ACTION(22) { a.R() = Nn(); }

// 23 opt_common_initial: RW_COMMON
VOG_ACTION(23) { a.R() = Op(EX_PROG_COMMON); }

// 24 opt_common_initial: RW_INITIAL
VOG_ACTION(24) { a.R() = Op(EX_PROG_INITIAL); }

// 25 opt_common_initial: RW_COMMON RW_INITIAL
VOG_ACTION(25) { a.R() = Op(EX_PROG_COMMON_INITIAL); }

// 26 opt_common_initial: RW_INITIAL RW_COMMON
VOG_ACTION(26) { a.R() = Op(EX_PROG_COMMON_INITIAL); }

// 27 environment_division: opt_environment_division_header configuration_section input_output_section
VOG_ACTION(27) {
  a.R() = PartsOrFirst(a, DIVISION_ENVIRONMENT, 3);
  a.Hook();
}

// 28 opt_environment_division_header: <empty>
VOG_ACTION(28) { a.R() = Nn(); }

// 29 opt_environment_division_header: RW_ENVIRONMENT_DIVISION SEP_DOT
VOG_ACTION(29) { a.R() = Op(DIVISION_ENVIRONMENT_HEADER); }

// 347 data_division: data_division_header data_division_begin empty_schema_section file_section working_storage_section local_storage_section linkage_section communication_section report_section screen_section
VOG_ACTION(347) {
  bool empty = Absent(a[1]);
  for (int k = 3; k <= 10; ++k) empty = empty && Absent(a[k]);
  if (empty) {
    a.R() = a[1];
    for (int k = 2; k <= 10; ++k) a.Del(k);
  } else {
    VogExpr* d = Op(DIVISION_DATA);
    d->SetArg(0, a[1]);
    for (int k = 3; k <= 10; ++k) d->SetArg(k - 1, a[k]);
    a.R() = d;
  }
  a.Hook();
}
