/*
 * COBOL grammar: 2,388 productions without actions, for byacc -B.
 *
 * Every alternative is written as a rule of its own, in rule-number order, so
 * that the generated tables number the rules exactly as the actions expect;
 * the alternatives of one nonterminal are therefore not contiguous.  The
 * %token declarations (one per token kind, with its number) are generated at
 * build time from vog/tokens/tokens.def and put in front of this file.
 *
 * Precedence: the parser keeps its genuine ambiguities as conflict points
 * and tries the alternatives at parse time; everything else is settled here.
 * Rules marked %prec PRTY_LOW lose to every token that can continue the
 * construct (optional parts are absent only when the next token cannot begin
 * them; scope terminators, ELSE and COPY or error tokens bind to the
 * innermost construct).  The operator levels make arithmetic and conditions
 * left-associative with the usual binding strength.
 */

%start cobol_source_file

%nonassoc PRTY_LOW
%right SEP_INLINED_COPY SEP_UNINLINED_COPY error RW_ALTERNATE RW_LINES RW_ON RW_ACCEPT RW_ADD
        RW_ALTER RW_CALL RW_CANCEL RW_CHAIN RW_CLOSE RW_COMMIT RW_COMPUTE RW_CONTINUE RW_DELETE
        RW_DISABLE RW_DISPLAY RW_DIVIDE RW_ENABLE RW_ENTER RW_ENTRY RW_EVALUATE RW_EXAMINE
        RW_EXEC RW_EXHIBIT RW_EXIT RW_EXIT_PERFORM RW_GENERATE RW_GO RW_GOBACK RW_IF
        RW_INITIALIZE RW_INITIATE RW_INSPECT RW_MERGE RW_MOVE RW_MULTIPLY RW_NEXT_SENTENCE
        RW_OPEN RW_PERFORM RW_PURGE RW_READ RW_READY RW_RECEIVE RW_RELEASE RW_RESET RW_RETURN
        RW_REWRITE RW_ROLLBACK RW_SEARCH RW_SEND RW_SERVICE RW_SET RW_SORT RW_START RW_STOP
        RW_STRING RW_SUBTRACT RW_SUPPRESS RW_TERMINATE RW_TRANSFORM RW_UNLOCK RW_UNSTRING
        RW_UNDELETE RW_USE RW_WRITE RW_NOTE RW_INVOKE RW_END_ACCEPT RW_END_ADD RW_END_CALL
        RW_END_COMPUTE RW_INVALID CMB_NOT_ON_AT RW_END_DELETE RW_ERASE RW_END_DISPLAY
        RW_END_DIVIDE RW_WHEN RW_END_EVALUATE RW_ELSE RW_OTHERWISE RW_END_IF RW_END_MULTIPLY
        RW_END_PERFORM RW_END_READ RW_WITH_DATA RW_END_RECEIVE RW_END_RETURN RW_END_REWRITE
        RW_END_SEARCH RW_END_START RW_END_STRING RW_END_SUBTRACT RW_END_UNSTRING RW_END_WRITE
        RW_HIGH_VALUES RW_HIGH_VALUE RW_LOW_VALUES RW_LOW_VALUE RW_NULLS RW_NULL RW_QUOTES
        RW_QUOTE RW_SPACES RW_SPACE RW_ZEROES RW_ZEROS RW_ZERO TK_INT_NUM_LIT TK_NONNUM_LIT
        TK_REAL_NUM_LIT UW_CONSTANT_NAME UW_SYMBOLIC_CHAR UW_SYMBOLIC_CONSTANT SEP_LEFT_PAR
        SEP_RIGHT_PAR CTK_SET CTK_MAP
%left RW_OR
%left RW_AND
%right RW_NOT
%left OP_PLUS OP_MINUS
%left OP_MUL OP_DIV
%left OP_EXP
%right OP_UN_PLUS OP_UN_MINUS

%%

cobol_source_file : first_program further_program_list ; /* 1 */
first_program : program_start identification_division environment_division data_division procedure_division ; /* 2 */
further_program_list : /* empty */ ; /* 3 */
further_program_list : further_program_list further_program_or_end_program ; /* 4 */
further_program_or_end_program : program_start nested_identification_division environment_division data_division procedure_division ; /* 5 */
further_program_or_end_program : RW_END_PROGRAM end_program_name SEP_DOT ; /* 6 */
program_start : /* empty */ ; /* 7 */
identification_division : opt_identification_division_header opt_program_id_paragraph ; /* 8 */
nested_identification_division : identification_division_header program_id_paragraph ; /* 9 */
opt_identification_division_header : /* empty */ ; /* 10 */
opt_identification_division_header : identification_division_header ; /* 11 */
identification_division_header : RW_ID_DIVISION SEP_DOT ; /* 12 */
opt_program_id_paragraph : /* empty */ ; /* 13 */
opt_program_id_paragraph : program_id_paragraph ; /* 14 */
reserved_words_off : /* empty */ ; /* 15 */
reserved_words_on : /* empty */ ; /* 16 */
program_id_paragraph : RW_PROGRAM_ID reserved_words_off opt_period program_name_def reserved_words_on opt_is opt_common_initial opt_program opt_period ; /* 17 */
program_name_def : TK_USER_DEFD_WORD ; /* 18 */
program_name_def : TK_NONNUM_LIT ; /* 19 */
end_program_name : TK_USER_DEFD_WORD ; /* 20 */
end_program_name : TK_NONNUM_LIT ; /* 21 */
opt_common_initial : /* empty */ ; /* 22 */
opt_common_initial : RW_COMMON ; /* 23 */
opt_common_initial : RW_INITIAL ; /* 24 */
opt_common_initial : RW_COMMON RW_INITIAL ; /* 25 */
opt_common_initial : RW_INITIAL RW_COMMON ; /* 26 */
environment_division : opt_environment_division_header configuration_section input_output_section ; /* 27 */
opt_environment_division_header : /* empty */ ; /* 28 */
opt_environment_division_header : RW_ENVIRONMENT_DIVISION SEP_DOT ; /* 29 */
configuration_section_begin : /* empty */ ; /* 30 */
configuration_section : opt_configuration_section_header configuration_section_begin configuration_paragraph_list %prec PRTY_LOW ; /* 31 */
opt_configuration_section_header : /* empty */ ; /* 32 */
opt_configuration_section_header : RW_CONFIGURATION RW_SECTION SEP_DOT ; /* 33 */
configuration_paragraph_list : /* empty */ ; /* 34 */
configuration_paragraph_list : configuration_paragraph_list configuration_paragraph ; /* 35 */
configuration_paragraph : source_computer_paragraph ; /* 36 */
configuration_paragraph : object_computer_paragraph ; /* 37 */
configuration_paragraph : special_names_paragraph ; /* 38 */
configuration_paragraph : repository_paragraph ; /* 39 */
configuration_paragraph : SEP_INLINED_COPY ; /* 40 */
configuration_paragraph : SEP_UNINLINED_COPY ; /* 41 */
configuration_paragraph : error ; /* 42 */
source_computer_name_lookup_off : /* empty */ ; /* 43 */
source_computer_paragraph : RW_SOURCE_COMPUTER SEP_DOT source_computer_name_lookup_off opt_computer_name opt_debugging_mode SEP_DOT ; /* 44 */
opt_computer_name : /* empty */ ; /* 45 */
opt_computer_name : computer_name ; /* 46 */
computer_name : TK_CHAR_STRING ; /* 47 */
opt_debugging_mode : /* empty */ ; /* 48 */
opt_debugging_mode : opt_with RW_DEBUGGING RW_MODE ; /* 49 */
object_computer_name_lookup_off : /* empty */ ; /* 50 */
object_computer_name_lookup_on : /* empty */ ; /* 51 */
object_computer_paragraph : RW_OBJECT_COMPUTER SEP_DOT object_computer_name_lookup_off computer_name object_computer_name_lookup_on object_computer_clause_list SEP_DOT ; /* 52 */
object_computer_clause_list : /* empty */ ; /* 53 */
object_computer_clause_list : object_computer_clause_list object_computer_clause ; /* 54 */
object_computer_clause : RW_MEMORY opt_size integer_value opt_memory_size_unit ; /* 55 */
object_computer_clause : opt_program opt_collating RW_SEQUENCE opt_is alphabet_name_ref ; /* 56 */
object_computer_clause : RW_SEGMENT_LIMIT opt_is integer_value ; /* 57 */
opt_memory_size_unit : RW_WORDS ; /* 58 */
opt_memory_size_unit : RW_CHARACTERS ; /* 59 */
opt_memory_size_unit : RW_MODULES ; /* 60 */
opt_memory_size_unit : /* empty */ ; /* 61 */
special_names_begin : /* empty */ ; /* 62 */
special_names_paragraph : RW_SPECIAL_NAMES SEP_DOT empty_null_node special_names_begin special_names_clause_list opt_period ; /* 63 */
empty_null_node : /* empty */ ; /* 64 */
special_names_clause_list : /* empty */ ; /* 65 */
special_names_clause_list : special_names_clause_list special_names_clause ; /* 66 */
switch_clause_begin : /* empty */ ; /* 67 */
special_names_clause : switch_name opt_switch_is_mnemonic switch_clause_begin switch_status_list ; /* 68 */
special_names_clause : function_name function_name_is_phrase ; /* 69 */
special_names_clause : RW_ALPHABET alphabet_name_def opt_is alphabet_kind ; /* 70 */
special_names_clause : RW_SYMBOLIC opt_characters symbolic_character_def_list opt_is_or_are integer_list opt_symbolic_characters_in ; /* 71 */
special_names_clause : RW_SYMBOLIC RW_CONSTANT symbolic_constant_def_list ; /* 72 */
special_names_clause : RW_CLASS class_name_def opt_is alphabet_literal_range_list ; /* 73 */
special_names_clause : RW_CURRENCY opt_sign_word opt_is currency_sign_literal ; /* 74 */
special_names_clause : RW_DECIMAL_POINT opt_is RW_COMMA ; /* 75 */
special_names_clause : RW_NUMERIC RW_SIGN opt_is RW_TRAILING RW_SEPARATE ; /* 76 */
special_names_clause : RW_CALL_CONVENTION integer_literal opt_is mnemonic_name_def ; /* 77 */
special_names_clause : RW_CURSOR opt_is unqualified_data_name ; /* 78 */
special_names_clause : RW_CRT RW_STATUS opt_is unqualified_data_name ; /* 79 */
special_names_clause : SEP_INLINED_COPY ; /* 80 */
special_names_clause : SEP_UNINLINED_COPY ; /* 81 */
special_names_clause : error ; /* 82 */
switch_name : RW_SWITCH_0 ; /* 83 */
switch_name : RW_SWITCH_1 ; /* 84 */
switch_name : RW_SWITCH_2 ; /* 85 */
switch_name : RW_SWITCH_3 ; /* 86 */
switch_name : RW_SWITCH_4 ; /* 87 */
switch_name : RW_SWITCH_5 ; /* 88 */
switch_name : RW_SWITCH_6 ; /* 89 */
switch_name : RW_SWITCH_7 ; /* 90 */
switch_name : RW_SWITCH_8 ; /* 91 */
switch_name : RW_SWITCH TK_NONNUM_LIT ; /* 92 */
switch_name : RW_SWITCH integer_value ; /* 93 */
switch_name : RW_UPSI_0 ; /* 94 */
switch_name : RW_UPSI_1 ; /* 95 */
switch_name : RW_UPSI_2 ; /* 96 */
switch_name : RW_UPSI_3 ; /* 97 */
switch_name : RW_UPSI_4 ; /* 98 */
switch_name : RW_UPSI_5 ; /* 99 */
switch_name : RW_UPSI_6 ; /* 100 */
switch_name : RW_UPSI_7 ; /* 101 */
function_name_or_mnemonic_ref : function_name ; /* 102 */
function_name_or_mnemonic_ref : mnemonic_name_ref ; /* 103 */
function_name : RW_TAB ; /* 104 */
function_name : RW_PRINTER ; /* 105 */
function_name : RW_FORMFEED ; /* 106 */
function_name : RW_CRT ; /* 107 */
function_name : RW_CRT_UNDER ; /* 108 */
function_name : RW_CONSOLE ; /* 109 */
function_name : RW_COMMAND_LINE ; /* 110 */
function_name : RW_ARGUMENT_NUMBER ; /* 111 */
function_name : RW_ARGUMENT_VALUE ; /* 112 */
function_name : RW_ENVIRONMENT_NAME ; /* 113 */
function_name : RW_ENVIRONMENT_VALUE ; /* 114 */
function_name : RW_SYSIN ; /* 115 */
function_name : RW_SYSIPT ; /* 116 */
function_name : RW_SYSOUT ; /* 117 */
function_name : RW_SYSLIST ; /* 118 */
function_name : RW_SYSLST ; /* 119 */
function_name : RW_SYSPCH ; /* 120 */
function_name : RW_SYSPUNCH ; /* 121 */
function_name : RW_C01 ; /* 122 */
function_name : RW_C02 ; /* 123 */
function_name : RW_C03 ; /* 124 */
function_name : RW_C04 ; /* 125 */
function_name : RW_C05 ; /* 126 */
function_name : RW_C06 ; /* 127 */
function_name : RW_C07 ; /* 128 */
function_name : RW_C08 ; /* 129 */
function_name : RW_C09 ; /* 130 */
function_name : RW_C10 ; /* 131 */
function_name : RW_C11 ; /* 132 */
function_name : RW_C12 ; /* 133 */
function_name : RW_CSP ; /* 134 */
function_name : RW_S01 ; /* 135 */
function_name : RW_S02 ; /* 136 */
function_name : RW_S03 ; /* 137 */
function_name : RW_S04 ; /* 138 */
function_name : RW_S05 ; /* 139 */
opt_switch_is_mnemonic : /* empty */ ; /* 140 */
opt_switch_is_mnemonic : mnemonic_name_def ; /* 141 */
opt_switch_is_mnemonic : RW_IS mnemonic_name_def ; /* 142 */
function_name_is_phrase : opt_is mnemonic_name_def ; /* 143 */
function_name_is_phrase : opt_is RW_CRT ; /* 144 */
mnemonic_name_def : TK_USER_DEFD_WORD ; /* 145 */
opt_mnemonic_name_ref : /* empty */ ; /* 146 */
opt_mnemonic_name_ref : mnemonic_name_ref ; /* 147 */
mnemonic_name_ref : TK_USER_DEFD_WORD ; /* 148 */
switch_status_list : /* empty */ ; /* 149 */
switch_status_list : switch_status_list switch_status_phrase ; /* 150 */
switch_status_phrase : RW_ON opt_status opt_is switch_condition_name_def ; /* 151 */
switch_status_phrase : RW_OFF opt_status opt_is switch_condition_name_def ; /* 152 */
switch_condition_name_def : TK_USER_DEFD_WORD ; /* 153 */
alphabet_name_def : TK_USER_DEFD_WORD ; /* 154 */
alphabet_name_ref : TK_USER_DEFD_WORD ; /* 155 */
alphabet_kind : RW_STANDARD_1 ; /* 156 */
alphabet_kind : RW_ASCII ; /* 157 */
alphabet_kind : RW_STANDARD_2 ; /* 158 */
alphabet_kind : RW_NATIVE ; /* 159 */
alphabet_kind : RW_EBCDIC ; /* 160 */
alphabet_kind : alphabet_literal_range_list ; /* 161 */
alphabet_literal_range_list : alphabet_literal_range ; /* 162 */
alphabet_literal_range_list : alphabet_literal_range_list alphabet_literal_range ; /* 163 */
alphabet_literal_range : alphabet_also_list ; /* 164 */
alphabet_literal_range : literal thru_keyword literal ; /* 165 */
alphabet_also_list : literal ; /* 166 */
alphabet_also_list : alphabet_also_list RW_ALSO literal ; /* 167 */
symbolic_character_def_list : symbolic_character_def ; /* 168 */
symbolic_character_def_list : symbolic_character_def_list symbolic_character_def ; /* 169 */
symbolic_character_def : TK_USER_DEFD_WORD ; /* 170 */
symbolic_character_ref : UW_SYMBOLIC_CHAR ; /* 171 */
opt_symbolic_characters_in : /* empty */ ; /* 172 */
opt_symbolic_characters_in : RW_IN alphabet_name_ref ; /* 173 */
symbolic_constant_def_list : symbolic_constant_def ; /* 174 */
symbolic_constant_def_list : symbolic_constant_def_list symbolic_constant_def ; /* 175 */
symbolic_constant_def : symbolic_constant_name_def RW_IS literal_without_all ; /* 176 */
symbolic_constant_name_def : TK_USER_DEFD_WORD ; /* 177 */
symbolic_constant_ref : UW_SYMBOLIC_CONSTANT ; /* 178 */
class_name_def : TK_USER_DEFD_WORD ; /* 179 */
class_name_ref : TK_USER_DEFD_WORD ; /* 180 */
opt_sign_word : /* empty */ ; /* 181 */
opt_sign_word : RW_SIGN ; /* 182 */
currency_sign_literal : literal_without_all ; /* 183 */
repository_paragraph : RW_REPOSITORY SEP_DOT repository_specifier_list SEP_DOT ; /* 184 */
repository_specifier_list : repository_specifier ; /* 185 */
repository_specifier_list : repository_specifier_list repository_specifier ; /* 186 */
repository_specifier : RW_CLASS class_name_def opt_class_as_literal ; /* 187 */
repository_specifier : RW_PROPERTY class_name_def opt_property_as_literal ; /* 188 */
opt_class_as_literal : /* empty */ ; /* 189 */
opt_class_as_literal : RW_AS literal ; /* 190 */
opt_property_as_literal : /* empty */ ; /* 191 */
opt_property_as_literal : RW_AS literal ; /* 192 */
input_output_section : opt_input_output_section_header file_control_paragraph opt_i_o_control_paragraph ; /* 193 */
opt_input_output_section_header : /* empty */ ; /* 194 */
opt_input_output_section_header : RW_INPUT_OUTPUT_SECTION SEP_DOT ; /* 195 */
file_control_paragraph : opt_file_control_header file_control_entry_list %prec PRTY_LOW ; /* 196 */
opt_file_control_header : /* empty */ ; /* 197 */
opt_file_control_header : RW_FILE_CONTROL SEP_DOT ; /* 198 */
file_control_entry_list : /* empty */ ; /* 199 */
file_control_entry_list : file_control_entry_list file_control_entry ; /* 200 */
file_control_entry_begin : /* empty */ ; /* 201 */
file_control_entry : RW_SELECT opt_optional_phrase file_name_ref file_control_entry_begin select_clause_list SEP_DOT ; /* 202 */
file_control_entry : SEP_INLINED_COPY ; /* 203 */
file_control_entry : SEP_UNINLINED_COPY ; /* 204 */
file_control_entry : error ; /* 205 */
opt_optional_phrase : /* empty */ ; /* 206 */
opt_optional_phrase : RW_OPTIONAL ; /* 207 */
opt_optional_phrase : RW_NOT RW_OPTIONAL ; /* 208 */
select_clause_list : select_clause ; /* 209 */
select_clause_list : select_clause_list select_clause ; /* 210 */
select_clause : RW_ASSIGN opt_to assign_target ; /* 211 */
select_clause : opt_organization_is organization_kind ; /* 212 */
select_clause : RW_ORGANIZATION opt_is organization_kind_after_keyword ; /* 213 */
select_clause : RW_ACCESS opt_mode opt_is access_mode_kind ; /* 214 */
select_clause : RW_RELATIVE opt_key opt_is qualified_data_name ; /* 215 */
select_clause : RW_RECORD opt_key opt_is record_key_spec ; /* 216 */
alternate_record_key_begin : /* empty */ ; /* 217 */
select_clause : RW_ALTERNATE opt_record opt_key opt_is record_key_spec alternate_record_key_begin alternate_key_phrase_list ; /* 218 */
select_clause : opt_file_word RW_STATUS opt_is qualified_data_name opt_data_name ; /* 219 */
select_clause : RW_SORT RW_STATUS opt_is qualified_data_name ; /* 220 */
select_clause : RW_LOCK opt_mode opt_is lock_mode_spec ; /* 221 */
select_clause : RW_LOCKING opt_is lock_mode_kind ; /* 222 */
select_clause : RW_PASSWORD opt_is qualified_data_name ; /* 223 */
select_clause : RW_PADDING opt_character opt_is operand ; /* 224 */
select_clause : RW_RECORD RW_DELIMITER opt_is record_delimiter_kind ; /* 225 */
select_clause : RW_RESERVE reserve_count opt_areas_word ; /* 226 */
select_clause : SEP_INLINED_COPY ; /* 227 */
select_clause : SEP_UNINLINED_COPY ; /* 228 */
select_clause : error ; /* 229 */
assign_target : opt_external_or_dynamic assign_file_device assign_name_list ; /* 230 */
assign_target : opt_external_or_dynamic assign_unit_device opt_assign_name_list ; /* 231 */
opt_external_or_dynamic : /* empty */ ; /* 232 */
opt_external_or_dynamic : RW_EXTERNAL ; /* 233 */
opt_external_or_dynamic : RW_DYNAMIC ; /* 234 */
assign_file_device : /* empty */ ; /* 235 */
assign_file_device : RW_DISK RW_FILE ; /* 236 */
assign_file_device : RW_FILE ; /* 237 */
assign_file_device : RW_DISK RW_FROM ; /* 238 */
assign_file_device : RW_LINE RW_ADVANCING opt_file_word ; /* 239 */
assign_file_device : opt_multiple RW_REEL opt_file_word ; /* 240 */
assign_file_device : opt_multiple RW_UNIT opt_file_word ; /* 241 */
assign_file_device : RW_INPUT ; /* 242 */
assign_file_device : RW_INPUT_OUTPUT ; /* 243 */
assign_file_device : RW_OUTPUT ; /* 244 */
assign_file_device : RW_PRINT ; /* 245 */
assign_file_device : RW_RANDOM ; /* 246 */
assign_unit_device : disk_word ; /* 247 */
assign_unit_device : RW_KEYBOARD ; /* 248 */
assign_unit_device : RW_DISPLAY ; /* 249 */
assign_unit_device : RW_PRINTER ; /* 250 */
assign_unit_device : RW_PRINTER_1 ; /* 251 */
opt_assign_name_list : /* empty */ ; /* 252 */
opt_assign_name_list : opt_assign_name_list assign_name ; /* 253 */
assign_name_list : assign_name ; /* 254 */
assign_name_list : assign_name_list assign_name ; /* 255 */
assign_name : qualified_data_name ; /* 256 */
assign_name : TK_NONNUM_LIT ; /* 257 */
disk_word : RW_DISK ; /* 258 */
disk_word : RW_DISC ; /* 259 */
opt_file_word : /* empty */ ; /* 260 */
opt_file_word : RW_FILE ; /* 261 */
reserve_count : integer_value ; /* 262 */
reserve_count : RW_NO ; /* 263 */
opt_organization_is : /* empty */ ; /* 264 */
opt_organization_is : RW_ORGANIZATION opt_is ; /* 265 */
organization_kind_after_keyword : RW_RELATIVE ; /* 266 */
organization_kind_after_keyword : RW_RECORD RW_SEQUENTIAL ; /* 267 */
organization_kind : RW_SEQUENTIAL ; /* 268 */
organization_kind : RW_LINE RW_SEQUENTIAL ; /* 269 */
organization_kind : RW_INDEXED ; /* 270 */
organization_kind : RW_BINARY RW_SEQUENTIAL ; /* 271 */
access_mode_kind : RW_SEQUENTIAL ; /* 272 */
access_mode_kind : RW_RANDOM ; /* 273 */
access_mode_kind : RW_DYNAMIC ; /* 274 */
record_key_spec : record_key_component_list ; /* 275 */
record_key_spec : split_key_name_def OP_EQ split_key_component_list opt_split_key_occurs ; /* 276 */
record_key_spec : split_key_name_def OP_EQ split_key_component RW_ALSO split_key_name_list ; /* 277 */
record_key_component_list : record_key_component ; /* 278 */
record_key_component_list : record_key_component_list record_key_component ; /* 279 */
record_key_component : qualified_data_name ; /* 280 */
split_key_name_def : TK_USER_DEFD_WORD ; /* 281 */
split_key_component_list : split_key_name_list ; /* 282 */
split_key_component_list : split_key_component RW_PLUS split_key_name_list ; /* 283 */
split_key_name_list : split_key_component ; /* 284 */
split_key_name_list : split_key_name_list split_key_component ; /* 285 */
split_key_component : qualified_data_name ; /* 286 */
opt_split_key_occurs : /* empty */ ; /* 287 */
opt_split_key_occurs : RW_OCCURS integer_value RW_TIMES ; /* 288 */
alternate_key_phrase_list : /* empty */ ; /* 289 */
alternate_key_phrase_list : alternate_key_phrase_list alternate_key_phrase ; /* 290 */
alternate_key_phrase : RW_ORDER opt_by RW_ALPHABETIC_UPPER ; /* 291 */
alternate_key_phrase : RW_SUPPRESS RW_WHEN alphanumeric_literal ; /* 292 */
alternate_key_phrase : opt_values opt_are ascending_or_descending ; /* 293 */
alternate_key_phrase : opt_with RW_DUPLICATES ; /* 294 */
lock_mode_spec : lock_mode_kind ; /* 295 */
lock_mode_spec : lock_mode_kind RW_WITH lock_mode_with_phrase ; /* 296 */
lock_mode_kind : RW_MANUAL ; /* 297 */
lock_mode_kind : RW_AUTOMATIC ; /* 298 */
lock_mode_kind : RW_EXCLUSIVE ; /* 299 */
lock_mode_with_phrase : RW_LOCK RW_ON record_or_records ; /* 300 */
lock_mode_with_phrase : RW_LOCK RW_ON RW_MULTIPLE record_or_records ; /* 301 */
lock_mode_with_phrase : RW_ROLLBACK ; /* 302 */
record_or_records : RW_RECORD ; /* 303 */
record_or_records : RW_RECORDS ; /* 304 */
record_delimiter_kind : RW_STANDARD_1 ; /* 305 */
record_delimiter_kind : concatenated_literal ; /* 306 */
opt_areas_word : /* empty */ %prec PRTY_LOW ; /* 307 */
opt_areas_word : RW_AREA ; /* 308 */
opt_areas_word : RW_AREAS ; /* 309 */
opt_areas_word : RW_ALTERNATE RW_AREA ; /* 310 */
opt_areas_word : RW_ALTERNATE RW_AREAS ; /* 311 */
opt_i_o_control_paragraph : /* empty */ ; /* 312 */
i_o_control_begin : /* empty */ ; /* 313 */
opt_i_o_control_paragraph : RW_I_O_CONTROL SEP_DOT i_o_control_begin i_o_control_entry_list ; /* 314 */
i_o_control_entry_list : /* empty */ ; /* 315 */
i_o_control_entry_list : i_o_control_entry_list i_o_control_entry ; /* 316 */
i_o_control_entry : RW_RERUN opt_rerun_on_file opt_every_word rerun_condition opt_period ; /* 317 */
i_o_control_entry : RW_SAME same_area_kind opt_area opt_for file_name_ref_list opt_period ; /* 318 */
i_o_control_entry : RW_MULTIPLE RW_FILE opt_tape_word opt_contains multiple_file_position_list opt_period ; /* 319 */
i_o_control_entry : RW_APPLY apply_kind opt_on file_name_ref_list opt_period ; /* 320 */
opt_every_word : /* empty */ ; /* 321 */
opt_every_word : RW_EVERY ; /* 322 */
same_area_kind : /* empty */ ; /* 323 */
same_area_kind : RW_RECORD ; /* 324 */
same_area_kind : RW_SORT ; /* 325 */
same_area_kind : RW_SORT_MERGE ; /* 326 */
opt_tape_word : /* empty */ ; /* 327 */
opt_tape_word : RW_TAPE ; /* 328 */
opt_rerun_on_file : /* empty */ ; /* 329 */
opt_rerun_on_file : RW_ON file_name_ref ; /* 330 */
rerun_condition : RW_END opt_of reel_or_unit opt_of file_name_ref ; /* 331 */
rerun_condition : integer_value RW_RECORDS opt_of file_name_ref ; /* 332 */
rerun_condition : integer_value RW_CLOCK_UNITS ; /* 333 */
rerun_condition : unqualified_data_name ; /* 334 */
reel_or_unit : RW_REEL ; /* 335 */
reel_or_unit : RW_UNIT ; /* 336 */
multiple_file_position_list : multiple_file_position ; /* 337 */
multiple_file_position_list : multiple_file_position_list multiple_file_position ; /* 338 */
multiple_file_position : file_name_ref opt_position_phrase ; /* 339 */
opt_position_phrase : /* empty */ ; /* 340 */
opt_position_phrase : RW_POSITION integer_value ; /* 341 */
apply_kind : RW_WRITE_ONLY ; /* 342 */
apply_kind : RW_CORE_INDEX ; /* 343 */
apply_kind : RW_RECORD_OVERFLOW ; /* 344 */
apply_kind : RW_REORG_CRITERIA ; /* 345 */
data_division_begin : /* empty */ ; /* 346 */
data_division : data_division_header data_division_begin empty_schema_section file_section working_storage_section local_storage_section linkage_section communication_section report_section screen_section ; /* 347 */
data_division_header : /* empty */ ; /* 348 */
data_division_header : RW_DATA_DIVISION SEP_DOT ; /* 349 */
empty_schema_section : /* empty */ ; /* 350 */
file_section : file_section_header file_description_list ; /* 351 */
file_section_header : /* empty */ ; /* 352 */
file_section_header : RW_FILE_SECTION SEP_DOT ; /* 353 */
file_description_list : /* empty */ ; /* 354 */
file_description_list : file_description_list file_description ; /* 355 */
file_description : file_description_entry data_description_entries ; /* 356 */
file_description : SEP_INLINED_COPY ; /* 357 */
file_description : SEP_UNINLINED_COPY ; /* 358 */
fd_entry_begin : /* empty */ ; /* 359 */
file_description_entry : fd_or_sd_keyword fd_file_name_def fd_entry_begin fd_clause_list SEP_DOT ; /* 360 */
fd_or_sd_keyword : RW_FD ; /* 361 */
fd_or_sd_keyword : RW_SD ; /* 362 */
fd_file_name_def : TK_USER_DEFD_WORD ; /* 363 */
file_name_ref_list : file_name_ref ; /* 364 */
file_name_ref_list : file_name_ref_list file_name_ref ; /* 365 */
file_name_ref : TK_USER_DEFD_WORD ; /* 366 */
fd_clause_list : /* empty */ ; /* 367 */
fd_clause_list : fd_clause_list fd_clause ; /* 368 */
fd_clause : RW_RECORD opt_contains integer_range empty_record_compression opt_characters ; /* 369 */
fd_clause : RW_RECORD opt_is RW_VARYING opt_in opt_size opt_record_varying_from opt_record_varying_to empty_record_compression opt_characters opt_depending_on ; /* 370 */
fd_clause : RW_BLOCK opt_contains integer_range opt_block_contains_unit ; /* 371 */
recording_mode_words_on : /* empty */ ; /* 372 */
fd_clause : RW_RECORDING recording_mode_words_on opt_mode opt_is recording_mode_value ; /* 373 */
linage_clause_begin : /* empty */ ; /* 374 */
fd_clause : RW_LINAGE opt_is operand opt_linage_lines linage_clause_begin linage_phrase_list ; /* 375 */
fd_clause : RW_CODE_SET opt_is alphabet_name_ref opt_code_set_for ; /* 376 */
fd_clause : report_is_reports_are report_name_ref_list ; /* 377 */
fd_clause : opt_is RW_EXTERNAL ; /* 378 */
fd_clause : opt_is RW_GLOBAL ; /* 379 */
data_records_commit : /* empty */ ; /* 380 */
fd_clause : RW_DATA record_is_records_are data_records_commit unqualified_data_name_list ; /* 381 */
fd_clause : RW_LABEL record_is_records_are label_records_value ; /* 382 */
value_of_words_on : /* empty */ ; /* 383 */
fd_clause : RW_VALUE RW_OF value_of_words_on value_of_item_list ; /* 384 */
fd_clause : SEP_INLINED_COPY ; /* 385 */
fd_clause : SEP_UNINLINED_COPY ; /* 386 */
fd_clause : error ; /* 387 */
opt_record_varying_from : /* empty */ ; /* 388 */
opt_record_varying_from : integer_value ; /* 389 */
opt_record_varying_from : RW_FROM integer_value ; /* 390 */
opt_record_varying_to : /* empty */ ; /* 391 */
opt_record_varying_to : RW_TO integer_value ; /* 392 */
empty_record_compression : /* empty */ ; /* 393 */
opt_depending_on : /* empty */ ; /* 394 */
opt_depending_on : RW_DEPENDING opt_on qualified_data_name ; /* 395 */
recording_mode_value : RW_F ; /* 396 */
recording_mode_value : RW_FIXED ; /* 397 */
recording_mode_value : RW_V ; /* 398 */
recording_mode_value : RW_VARIABLE ; /* 399 */
recording_mode_value : RW_U ; /* 400 */
recording_mode_value : RW_S ; /* 401 */
linage_phrase_list : /* empty */ ; /* 402 */
linage_phrase_list : linage_phrase_list linage_phrase ; /* 403 */
linage_phrase : opt_with RW_FOOTING opt_at operand ; /* 404 */
linage_phrase : opt_lines_at RW_TOP operand ; /* 405 */
linage_phrase : opt_lines_at RW_BOTTOM operand ; /* 406 */
opt_linage_lines : /* empty */ %prec PRTY_LOW ; /* 407 */
opt_linage_lines : RW_LINES ; /* 408 */
opt_lines_at : /* empty */ ; /* 409 */
opt_lines_at : RW_LINES ; /* 410 */
opt_lines_at : RW_AT ; /* 411 */
opt_lines_at : RW_LINES RW_AT ; /* 412 */
opt_code_set_for : /* empty */ ; /* 413 */
opt_code_set_for : RW_FOR identifier_list ; /* 414 */
report_is_reports_are : RW_REPORT opt_is ; /* 415 */
report_is_reports_are : RW_REPORTS opt_are ; /* 416 */
opt_block_contains_unit : /* empty */ ; /* 417 */
opt_block_contains_unit : RW_RECORDS ; /* 418 */
opt_block_contains_unit : RW_CHARACTERS ; /* 419 */
record_is_records_are : RW_RECORD opt_is_or_are ; /* 420 */
record_is_records_are : RW_RECORDS opt_is_or_are ; /* 421 */
label_records_value : RW_STANDARD ; /* 422 */
label_records_value : RW_OMITTED ; /* 423 */
label_records_value : unqualified_data_name_list ; /* 424 */
value_of_item_list : value_of_item ; /* 425 */
value_of_item_list : value_of_item_list value_of_item ; /* 426 */
value_of_item : value_of_item_name opt_is operand ; /* 427 */
value_of_item_name : qualified_data_name ; /* 428 */
value_of_item_name : RW_FILE_ID ; /* 429 */
data_description_entries : data_entry_list %prec PRTY_LOW ; /* 430 */
data_entry_list : /* empty */ ; /* 431 */
data_entry_list : data_entry_list data_description_entry ; /* 432 */
data_entry_begin : /* empty */ ; /* 433 */
data_description_entry : integer_literal opt_copy_before_data_name opt_data_name_or_filler data_entry_begin data_clause_list SEP_DOT ; /* 434 */
data_description_entry : exec_statement opt_period ; /* 435 */
data_description_entry : SEP_INLINED_COPY ; /* 436 */
data_description_entry : SEP_UNINLINED_COPY ; /* 437 */
data_description_entry : error ; /* 438 */
opt_copy_before_data_name : /* empty */ %prec PRTY_LOW ; /* 439 */
opt_copy_before_data_name : SEP_INLINED_COPY ; /* 440 */
opt_copy_before_data_name : SEP_UNINLINED_COPY ; /* 441 */
opt_data_name_or_filler : /* empty */ ; /* 442 */
opt_data_name_or_filler : RW_FILLER ; /* 443 */
opt_data_name_or_filler : data_name_def ; /* 444 */
data_name_def : TK_USER_DEFD_WORD ; /* 445 */
data_name_def : UW_CONSTANT_NAME ; /* 446 */
data_clause_list : /* empty */ ; /* 447 */
data_clause_list : data_clause_list data_clause ; /* 448 */
data_clause : RW_REDEFINES preceding_data_name ; /* 449 */
data_clause : RW_RENAMES renames_thru_phrase ; /* 450 */
data_clause : opt_is RW_EXTERNAL ; /* 451 */
data_clause : opt_is RW_GLOBAL ; /* 452 */
data_clause : picture_keyword opt_is picture_string ; /* 453 */
data_clause : opt_usage_is usage_value ; /* 454 */
data_clause : RW_OCCURS opt_integer_range opt_times opt_depending_on occurs_key_list opt_indexed_by ; /* 455 */
data_clause : opt_sign_is sign_leading_or_trailing opt_sign_separate ; /* 456 */
data_clause : sync_keyword opt_sync_left_right ; /* 457 */
data_clause : justified_keyword opt_justified_right ; /* 458 */
data_clause : RW_BLANK opt_when zero_keyword ; /* 459 */
data_clause : value_is_values_are value_range_list opt_when_set_to_false ; /* 460 */
data_clause : SEP_INLINED_COPY ; /* 461 */
data_clause : SEP_UNINLINED_COPY ; /* 462 */
data_clause : error ; /* 463 */
renames_thru_phrase : preceding_data_name ; /* 464 */
renames_thru_phrase : preceding_data_name thru_keyword preceding_data_name ; /* 465 */
picture_keyword : RW_PIC ; /* 466 */
picture_keyword : RW_PICTURE ; /* 467 */
picture_string : TK_PIC_CHAR_STRING ; /* 468 */
opt_usage_is : /* empty */ ; /* 469 */
opt_usage_is : RW_USAGE opt_is ; /* 470 */
usage_value : RW_DISPLAY ; /* 471 */
usage_value : RW_COMPUTATIONAL ; /* 472 */
usage_value : RW_COMP ; /* 473 */
usage_value : RW_BINARY ; /* 474 */
usage_value : RW_COMPUTATIONAL_4 ; /* 475 */
usage_value : RW_COMP_4 ; /* 476 */
usage_value : RW_COMPUTATIONAL_1 ; /* 477 */
usage_value : RW_COMP_1 ; /* 478 */
usage_value : RW_COMPUTATIONAL_2 ; /* 479 */
usage_value : RW_COMP_2 ; /* 480 */
usage_value : RW_COMPUTATIONAL_0 ; /* 481 */
usage_value : RW_COMP_0 ; /* 482 */
usage_value : RW_COMPUTATIONAL_3 ; /* 483 */
usage_value : RW_COMP_3 ; /* 484 */
usage_value : RW_PACKED_DECIMAL ; /* 485 */
usage_value : RW_COMPUTATIONAL_5 ; /* 486 */
usage_value : RW_COMP_5 ; /* 487 */
usage_value : RW_COMPUTATIONAL_X ; /* 488 */
usage_value : RW_COMP_X ; /* 489 */
usage_value : RW_COMPUTATIONAL_6 ; /* 490 */
usage_value : RW_COMP_6 ; /* 491 */
usage_value : RW_BIT ; /* 492 */
usage_value : RW_INDEX ; /* 493 */
usage_value : RW_DISPLAY_1 ; /* 494 */
usage_value : RW_POINTER ; /* 495 */
usage_value : RW_PROCEDURE_POINTER ; /* 496 */
opt_times : /* empty */ ; /* 497 */
opt_times : RW_TIMES ; /* 498 */
occurs_key_list : /* empty */ ; /* 499 */
occurs_key_list : occurs_key_list occurs_key_phrase ; /* 500 */
occurs_key_phrase : ascending_or_descending opt_key opt_is data_name_list ; /* 501 */
opt_indexed_by : /* empty */ ; /* 502 */
opt_indexed_by : RW_INDEXED opt_by index_name_def_list ; /* 503 */
index_name_def_list : index_name_def ; /* 504 */
index_name_def_list : index_name_def_list index_name_def ; /* 505 */
index_name_def : TK_USER_DEFD_WORD ; /* 506 */
opt_sign_is : /* empty */ ; /* 507 */
opt_sign_is : RW_SIGN opt_is ; /* 508 */
sign_leading_or_trailing : RW_LEADING ; /* 509 */
sign_leading_or_trailing : RW_TRAILING ; /* 510 */
opt_sign_separate : /* empty */ ; /* 511 */
opt_sign_separate : RW_SEPARATE opt_character ; /* 512 */
sync_keyword : RW_SYNC ; /* 513 */
sync_keyword : RW_SYNCHRONIZED ; /* 514 */
opt_sync_left_right : /* empty */ ; /* 515 */
opt_sync_left_right : RW_LEFT ; /* 516 */
opt_sync_left_right : RW_RIGHT ; /* 517 */
justified_keyword : RW_JUST ; /* 518 */
justified_keyword : RW_JUSTIFIED ; /* 519 */
opt_justified_right : /* empty */ ; /* 520 */
opt_justified_right : RW_RIGHT ; /* 521 */
value_is_values_are : RW_VALUE opt_is ; /* 522 */
value_is_values_are : RW_VALUES opt_are ; /* 523 */
value_range_list : value_range ; /* 524 */
value_range_list : value_range_list value_range ; /* 525 */
value_range : value_expression ; /* 526 */
value_range : value_expression thru_keyword literal ; /* 527 */
value_expression : value_term ; /* 528 */
value_expression : value_expression OP_PLUS value_term ; /* 529 */
value_expression : value_expression OP_MINUS value_term ; /* 530 */
value_expression : value_expression OP_MUL value_term ; /* 531 */
value_expression : value_expression OP_DIV value_term ; /* 532 */
value_expression : value_expression RW_AND value_term ; /* 533 */
value_expression : value_expression RW_OR value_term ; /* 534 */
value_term : literal ; /* 535 */
value_term : unqualified_data_name ; /* 536 */
value_term : RW_NEXT ; /* 537 */
value_term : RW_START opt_of identifier ; /* 538 */
value_term : RW_LENGTH opt_of identifier ; /* 539 */
opt_when_set_to_false : /* empty */ ; /* 540 */
opt_when_set_to_false : opt_when opt_set opt_to RW_FALSE literal ; /* 541 */
opt_set : /* empty */ ; /* 542 */
opt_set : RW_SET ; /* 543 */
opt_when : /* empty */ ; /* 544 */
opt_when : RW_WHEN ; /* 545 */
zero_keyword : RW_ZERO ; /* 546 */
zero_keyword : RW_ZEROS ; /* 547 */
zero_keyword : RW_ZEROES ; /* 548 */
working_storage_section : /* empty */ ; /* 549 */
working_storage_section : RW_WORKING_STORAGE RW_SECTION SEP_DOT data_description_entries ; /* 550 */
local_storage_section : /* empty */ ; /* 551 */
local_storage_section : RW_LOCAL_STORAGE RW_SECTION SEP_DOT data_description_entries ; /* 552 */
linkage_section : /* empty */ ; /* 553 */
linkage_section : RW_LINKAGE RW_SECTION SEP_DOT data_description_entries ; /* 554 */
communication_section : /* empty */ ; /* 555 */
communication_section_node : /* empty */ ; /* 556 */
communication_section : RW_COMMUNICATION RW_SECTION SEP_DOT communication_section_node cd_entry_list ; /* 557 */
cd_entry_list : communication_description_entry ; /* 558 */
cd_entry_list : cd_entry_list communication_description_entry ; /* 559 */
cd_entry_node : /* empty */ ; /* 560 */
communication_description_entry : RW_CD cd_name_def opt_for opt_cd_initial cd_input_output cd_clauses_or_names SEP_DOT cd_entry_node data_description_entries ; /* 561 */
cd_name_def : TK_USER_DEFD_WORD ; /* 562 */
cd_name_ref : TK_USER_DEFD_WORD ; /* 563 */
opt_cd_initial : /* empty */ ; /* 564 */
opt_cd_initial : RW_INITIAL ; /* 565 */
cd_input_output : RW_INPUT ; /* 566 */
cd_input_output : RW_OUTPUT ; /* 567 */
cd_input_output : RW_I_O ; /* 568 */
cd_clauses_or_names : cd_clause_list ; /* 569 */
cd_clauses_or_names : cd_data_name_list ; /* 570 */
cd_clause_list : /* empty */ ; /* 571 */
cd_clause_list : cd_clause_list cd_clause ; /* 572 */
cd_clause : opt_symbolic cd_symbolic_kind opt_is data_name_def ; /* 573 */
cd_clause : RW_MESSAGE RW_DATE opt_is data_name_def ; /* 574 */
cd_clause : RW_MESSAGE RW_TIME opt_is data_name_def ; /* 575 */
cd_clause : RW_TEXT RW_LENGTH opt_is data_name_def ; /* 576 */
cd_clause : RW_END RW_KEY opt_is data_name_def ; /* 577 */
cd_clause : RW_STATUS RW_KEY opt_is data_name_def ; /* 578 */
cd_clause : RW_ERROR RW_KEY opt_is data_name_def ; /* 579 */
cd_clause : opt_message RW_COUNT opt_is data_name_def ; /* 580 */
destination_count_commit : /* empty */ ; /* 581 */
cd_clause : RW_DESTINATION RW_COUNT destination_count_commit opt_is data_name_def ; /* 582 */
destination_table_commit : /* empty */ ; /* 583 */
cd_clause : RW_DESTINATION RW_TABLE destination_table_commit RW_OCCURS integer_value RW_TIMES opt_indexed_by ; /* 584 */
cd_clause : error ; /* 585 */
opt_symbolic : /* empty */ ; /* 586 */
opt_symbolic : RW_SYMBOLIC ; /* 587 */
cd_symbolic_kind : RW_QUEUE ; /* 588 */
cd_symbolic_kind : RW_SUB_QUEUE_1 ; /* 589 */
cd_symbolic_kind : RW_SUB_QUEUE_2 ; /* 590 */
cd_symbolic_kind : RW_SUB_QUEUE_3 ; /* 591 */
cd_symbolic_kind : RW_SOURCE ; /* 592 */
cd_symbolic_kind : RW_DESTINATION ; /* 593 */
cd_symbolic_kind : RW_TERMINAL ; /* 594 */
opt_message : /* empty */ ; /* 595 */
opt_message : RW_MESSAGE ; /* 596 */
cd_data_name_list : cd_data_name_or_filler ; /* 597 */
cd_data_name_list : cd_data_name_list cd_data_name_or_filler ; /* 598 */
cd_data_name_or_filler : data_name_def ; /* 599 */
cd_data_name_or_filler : RW_FILLER ; /* 600 */
report_section : /* empty */ ; /* 601 */
report_section_node : /* empty */ ; /* 602 */
report_section : RW_REPORT RW_SECTION SEP_DOT report_section_node report_description_list ; /* 603 */
report_description_list : /* empty */ ; /* 604 */
report_description_list : report_description_list report_description ; /* 605 */
report_description : report_description_entry report_group_entry_list ; /* 606 */
rd_entry_begin : /* empty */ ; /* 607 */
report_description_entry : RW_RD report_name_def rd_entry_begin rd_clause_list SEP_DOT ; /* 608 */
report_name_def : TK_USER_DEFD_WORD ; /* 609 */
report_name_ref_list : report_name_ref ; /* 610 */
report_name_ref_list : report_name_ref_list report_name_ref ; /* 611 */
report_name_ref : TK_USER_DEFD_WORD ; /* 612 */
rd_clause_list : /* empty */ ; /* 613 */
rd_clause_list : rd_clause_list rd_clause ; /* 614 */
rd_clause : opt_is RW_GLOBAL ; /* 615 */
rd_clause : opt_with RW_CODE literal ; /* 616 */
rd_clause : control_is_controls_are control_name_list ; /* 617 */
rd_clause : RW_PAGE opt_limit_is_limits_are integer_value opt_line_or_lines page_limit_phrase_list ; /* 618 */
rd_clause : SEP_INLINED_COPY ; /* 619 */
rd_clause : SEP_UNINLINED_COPY ; /* 620 */
rd_clause : error ; /* 621 */
control_is_controls_are : RW_CONTROL opt_is ; /* 622 */
control_is_controls_are : RW_CONTROLS opt_are ; /* 623 */
control_name_list : control_name_or_final ; /* 624 */
control_name_list : control_name_list control_name_or_final ; /* 625 */
control_name_or_final : qualified_data_name ; /* 626 */
control_name_or_final : RW_FINAL ; /* 627 */
opt_limit_is_limits_are : /* empty */ ; /* 628 */
opt_limit_is_limits_are : RW_LIMIT opt_is ; /* 629 */
opt_limit_is_limits_are : RW_LIMITS opt_are ; /* 630 */
page_limit_phrase_list : /* empty */ ; /* 631 */
page_limit_phrase_list : page_limit_phrase_list page_limit_phrase ; /* 632 */
page_limit_phrase : RW_HEADING integer_value ; /* 633 */
page_limit_phrase : RW_FOOTING integer_value ; /* 634 */
page_limit_phrase : RW_FIRST RW_DETAIL integer_value ; /* 635 */
page_limit_phrase : RW_LAST RW_DETAIL integer_value ; /* 636 */
report_group_entry_list : report_group_entry ; /* 637 */
report_group_entry_list : report_group_entry_list report_group_entry ; /* 638 */
report_group_entry_begin : /* empty */ ; /* 639 */
report_group_entry : integer_literal opt_report_group_name report_group_entry_begin report_group_clause_list SEP_DOT ; /* 640 */
report_group_entry : SEP_INLINED_COPY ; /* 641 */
report_group_entry : SEP_UNINLINED_COPY ; /* 642 */
report_group_entry : error ; /* 643 */
opt_report_group_name : /* empty */ ; /* 644 */
opt_report_group_name : report_group_name_def ; /* 645 */
report_group_name_def : TK_USER_DEFD_WORD ; /* 646 */
report_group_clause_list : /* empty */ ; /* 647 */
report_group_clause_list : report_group_clause_list report_group_clause ; /* 648 */
report_group_clause : RW_LINE opt_number opt_is report_line_position ; /* 649 */
report_group_clause : RW_COLUMN opt_number opt_is integer_value ; /* 650 */
next_group_commit : /* empty */ ; /* 651 */
report_group_clause : RW_NEXT RW_GROUP next_group_commit opt_is report_line_position ; /* 652 */
report_group_clause : RW_TYPE opt_is report_group_type ; /* 653 */
report_group_clause : RW_SOURCE opt_is operand ; /* 654 */
report_group_clause : RW_VALUE opt_is literal ; /* 655 */
report_group_clause : RW_SUM identifier_list opt_sum_upon opt_sum_reset_on ; /* 656 */
report_group_clause : RW_GROUP opt_indicate ; /* 657 */
report_group_clause : opt_usage_is RW_DISPLAY ; /* 658 */
report_group_clause : picture_keyword picture_string ; /* 659 */
report_group_clause : opt_sign_is sign_leading_or_trailing opt_sign_separate ; /* 660 */
report_group_clause : RW_BLANK opt_when zero_keyword ; /* 661 */
report_group_clause : SEP_INLINED_COPY ; /* 662 */
report_group_clause : SEP_UNINLINED_COPY ; /* 663 */
report_group_clause : error ; /* 664 */
report_line_position : integer_value opt_on_next_page ; /* 665 */
report_line_position : RW_PLUS integer_value ; /* 666 */
report_line_position : RW_NEXT RW_PAGE ; /* 667 */
opt_on_next_page : /* empty */ ; /* 668 */
opt_on_next_page : RW_NEXT RW_PAGE ; /* 669 */
opt_on_next_page : RW_ON RW_NEXT RW_PAGE ; /* 670 */
report_group_type : RW_REPORT RW_HEADING ; /* 671 */
report_group_type : RW_RH ; /* 672 */
report_group_type : RW_PAGE RW_HEADING ; /* 673 */
report_group_type : RW_PH ; /* 674 */
report_group_type : RW_CONTROL RW_HEADING control_name_or_final ; /* 675 */
report_group_type : RW_CH control_name_or_final ; /* 676 */
report_group_type : RW_DETAIL ; /* 677 */
report_group_type : RW_DE ; /* 678 */
report_group_type : RW_CONTROL RW_FOOTING control_name_or_final ; /* 679 */
report_group_type : RW_CF control_name_or_final ; /* 680 */
report_group_type : RW_PAGE RW_FOOTING ; /* 681 */
report_group_type : RW_PF ; /* 682 */
report_group_type : RW_REPORT RW_FOOTING ; /* 683 */
report_group_type : RW_RF ; /* 684 */
opt_sum_upon : /* empty */ ; /* 685 */
opt_sum_upon : RW_UPON data_name_list ; /* 686 */
opt_sum_reset_on : /* empty */ ; /* 687 */
opt_sum_reset_on : RW_RESET opt_on control_name_or_final ; /* 688 */
opt_indicate : /* empty */ ; /* 689 */
opt_indicate : RW_INDICATE ; /* 690 */
screen_section : /* empty */ ; /* 691 */
screen_section : RW_SCREEN RW_SECTION SEP_DOT screen_entry_list ; /* 692 */
screen_entry_list : screen_description_entry ; /* 693 */
screen_entry_list : screen_entry_list screen_description_entry ; /* 694 */
screen_entry_begin : /* empty */ ; /* 695 */
screen_description_entry : integer_literal opt_screen_name_or_filler screen_entry_begin screen_clause_list SEP_DOT ; /* 696 */
screen_description_entry : SEP_INLINED_COPY ; /* 697 */
screen_description_entry : SEP_UNINLINED_COPY ; /* 698 */
screen_description_entry : error ; /* 699 */
opt_screen_name_or_filler : /* empty */ ; /* 700 */
opt_screen_name_or_filler : RW_FILLER ; /* 701 */
opt_screen_name_or_filler : screen_name_def ; /* 702 */
screen_name_def : TK_USER_DEFD_WORD ; /* 703 */
screen_clause_list : /* empty */ ; /* 704 */
screen_clause_list : screen_clause_list screen_clause ; /* 705 */
screen_clause : display_attribute ; /* 706 */
screen_clause : accept_attribute ; /* 707 */
screen_clause : blank_line_or_screen ; /* 708 */
screen_clause : screen_item_clause ; /* 709 */
screen_clause : error ; /* 710 */
display_attribute : RW_BELL ; /* 711 */
display_attribute : RW_BEEP ; /* 712 */
display_attribute : RW_BLINK ; /* 713 */
display_attribute : RW_ERASE opt_erase_eol_eos ; /* 714 */
display_attribute : RW_GRID ; /* 715 */
display_attribute : RW_HIGHLIGHT ; /* 716 */
display_attribute : RW_BOLD ; /* 717 */
display_attribute : RW_LOWLIGHT ; /* 718 */
display_attribute : RW_DIM ; /* 719 */
display_attribute : RW_LEFTLINE ; /* 720 */
display_attribute : RW_OVERLINE ; /* 721 */
display_attribute : RW_REVERSE_VIDEO ; /* 722 */
display_attribute : RW_REVERSED ; /* 723 */
display_attribute : RW_SIZE opt_is operand ; /* 724 */
display_attribute : RW_UNDERLINE ; /* 725 */
display_attribute : RW_UNDERLINED ; /* 726 */
display_attribute : RW_FOREGROUND_COLOR opt_is operand ; /* 727 */
display_attribute : RW_FOREGROUND_COLOUR opt_is operand ; /* 728 */
display_attribute : RW_BACKGROUND_COLOR opt_is operand ; /* 729 */
display_attribute : RW_BACKGROUND_COLOUR opt_is operand ; /* 730 */
display_attribute : RW_CONTROL opt_is operand ; /* 731 */
opt_erase_eol_eos : /* empty */ ; /* 732 */
opt_erase_eol_eos : RW_EOL ; /* 733 */
opt_erase_eol_eos : RW_EOS ; /* 734 */
accept_attribute : RW_AUTO ; /* 735 */
accept_attribute : RW_AUTO_SKIP ; /* 736 */
accept_attribute : RW_FULL ; /* 737 */
accept_attribute : RW_LENGTH_CHECK ; /* 738 */
accept_attribute : RW_REQUIRED ; /* 739 */
accept_attribute : RW_EMPTY_CHECK ; /* 740 */
accept_attribute : RW_SECURE ; /* 741 */
accept_attribute : RW_NO_ECHO ; /* 742 */
accept_attribute : RW_ZERO_FILL ; /* 743 */
blank_line_or_screen : RW_BLANK blank_extent ; /* 744 */
blank_extent : RW_SCREEN ; /* 745 */
blank_extent : RW_LINE ; /* 746 */
screen_item_clause : RW_PROMPT opt_character opt_is operand ; /* 747 */
screen_item_clause : RW_LINE opt_number opt_is opt_screen_plus_minus opt_operand ; /* 748 */
screen_item_clause : col_or_column opt_number opt_is opt_screen_plus_minus opt_operand ; /* 749 */
screen_item_clause : opt_value_is literal_without_all ; /* 750 */
screen_item_clause : picture_keyword picture_string ; /* 751 */
screen_item_clause : RW_FROM operand ; /* 752 */
screen_item_clause : RW_TO identifier ; /* 753 */
screen_item_clause : RW_USING identifier ; /* 754 */
screen_item_clause : opt_usage_is RW_DISPLAY ; /* 755 */
screen_item_clause : RW_BLANK opt_when RW_ZERO ; /* 756 */
screen_item_clause : justified_keyword opt_justified_right ; /* 757 */
screen_item_clause : opt_sign_is sign_leading_or_trailing opt_sign_separate ; /* 758 */
screen_item_clause : RW_OCCURS integer_value opt_times ; /* 759 */
opt_screen_plus_minus : /* empty */ ; /* 760 */
opt_screen_plus_minus : RW_PLUS ; /* 761 */
opt_screen_plus_minus : OP_PLUS ; /* 762 */
opt_screen_plus_minus : OP_MINUS ; /* 763 */
opt_value_is : /* empty */ ; /* 764 */
opt_value_is : RW_VALUE opt_is ; /* 765 */
procedure_division_node : /* empty */ ; /* 766 */
procedure_body_begin : /* empty */ ; /* 767 */
procedure_division : RW_PROCEDURE RW_DIVISION opt_mnemonic_name_ref opt_with_linkage opt_using_or_chaining opt_giving_or_returning SEP_DOT procedure_division_node opt_pd_copy_or_error opt_declaratives procedure_body_begin opt_pd_copy_or_error procedure_unit_list ; /* 768 */
opt_pd_copy_or_error : /* empty */ %prec PRTY_LOW ; /* 769 */
opt_pd_copy_or_error : SEP_INLINED_COPY ; /* 770 */
opt_pd_copy_or_error : SEP_UNINLINED_COPY ; /* 771 */
opt_pd_copy_or_error : error ; /* 772 */
opt_with_linkage : /* empty */ ; /* 773 */
with_linkage_begin : /* empty */ ; /* 774 */
opt_with_linkage : RW_WITH with_linkage_begin TK_CHAR_STRING opt_linkage_keyword ; /* 775 */
opt_linkage_keyword : /* empty */ ; /* 776 */
opt_linkage_keyword : RW_LINKAGE ; /* 777 */
opt_using_or_chaining : /* empty */ ; /* 778 */
using_params_begin : /* empty */ ; /* 779 */
opt_using_or_chaining : RW_USING using_params_begin procedure_param_list ; /* 780 */
chaining_params_begin : /* empty */ ; /* 781 */
opt_using_or_chaining : RW_CHAINING chaining_params_begin procedure_param_list ; /* 782 */
procedure_param_list : procedure_param ; /* 783 */
procedure_param_list : procedure_param_list procedure_param ; /* 784 */
procedure_param : opt_passing_mode unqualified_data_name ; /* 785 */
opt_declaratives : /* empty */ ; /* 786 */
declaratives_begin : /* empty */ ; /* 787 */
opt_declaratives : RW_DECLARATIVES SEP_DOT declaratives_begin procedure_unit_list end_declaratives_header ; /* 788 */
end_declaratives_header : RW_END_DECLARATIVES SEP_DOT ; /* 789 */
procedure_unit_list : /* empty */ ; /* 790 */
procedure_unit_list : procedure_unit_list procedure_unit ; /* 791 */
procedure_unit : procedure_name_def_word RW_SECTION opt_segment_number SEP_DOT ; /* 792 */
procedure_unit : procedure_name_def_word SEP_DOT ; /* 793 */
procedure_unit : SEP_DOT ; /* 794 */
procedure_unit : sentence_begin statement_list SEP_DOT ; /* 795 */
procedure_unit : SEP_INLINED_COPY ; /* 796 */
procedure_unit : SEP_UNINLINED_COPY ; /* 797 */
procedure_unit : error ; /* 798 */
sentence_begin : /* empty */ %prec PRTY_LOW ; /* 799 */
procedure_name_def_word : TK_AREA_A_NAME ; /* 800 */
procedure_name_def_word : TK_USER_DEFD_WORD ; /* 801 */
procedure_name_def_word : TK_INT_NUM_LIT ; /* 802 */
opt_segment_number : /* empty */ ; /* 803 */
opt_segment_number : integer_value ; /* 804 */
procedure_range : procedure_name_ref ; /* 805 */
procedure_range : procedure_name_ref thru_keyword procedure_name_ref ; /* 806 */
opt_procedure_name_list : /* empty */ ; /* 807 */
opt_procedure_name_list : opt_procedure_name_list procedure_name_ref ; /* 808 */
procedure_name_ref : procedure_qual_name ; /* 809 */
procedure_qual_name : procedure_name_word ; /* 810 */
procedure_qual_name : procedure_name_word of_or_in procedure_name_word ; /* 811 */
procedure_name_word : name_use ; /* 812 */
procedure_name_word : TK_INT_NUM_LIT ; /* 813 */
opt_statement_list : /* empty */ %prec PRTY_LOW ; /* 814 */
opt_statement_list : statement_block ; /* 815 */
statement_block : statement_list %prec PRTY_LOW ; /* 816 */
statement_list : statement ; /* 817 */
statement_list : statement_list statement ; /* 818 */
accept_statement_begin : /* empty */ ; /* 819 */
statement : RW_ACCEPT accept_items_begin accept_item_list accept_statement_begin opt_on_accept_exception opt_not_on_accept_exception opt_end_accept ; /* 820 */
statement : RW_ACCEPT accept_items_begin cd_name_ref opt_message RW_COUNT ; /* 821 */
add_statement_begin : /* empty */ ; /* 822 */
statement : RW_ADD add_operands add_statement_begin opt_on_size_error opt_not_on_size_error opt_end_add ; /* 823 */
statement : RW_ALTER alter_item_list ; /* 824 */
call_target_commit : /* empty */ ; /* 825 */
call_statement_begin : /* empty */ ; /* 826 */
statement : RW_CALL call_convention_or_program operand call_target_commit opt_with_linkage opt_call_using opt_giving_or_returning call_statement_begin opt_on_call_exception opt_not_on_call_exception opt_end_call ; /* 827 */
statement : RW_CANCEL operand_list ; /* 828 */
chain_statement_begin : /* empty */ ; /* 829 */
statement : RW_CHAIN operand opt_call_using chain_statement_begin opt_end_chain ; /* 830 */
statement : RW_CLOSE close_item_list ; /* 831 */
statement : RW_COMMIT ; /* 832 */
compute_statement_begin : /* empty */ ; /* 833 */
statement : RW_COMPUTE rounded_identifier_list equal_word_or_sign arithmetic_expression compute_statement_begin opt_on_size_error opt_not_on_size_error opt_end_compute ; /* 834 */
statement : RW_CONTINUE ; /* 835 */
delete_statement_begin : /* empty */ ; /* 836 */
statement : RW_DELETE record_name opt_record delete_key_placeholder delete_statement_begin opt_invalid_key opt_not_invalid_key opt_end_delete ; /* 837 */
statement : RW_DELETE RW_FILE file_name_ref_list ; /* 838 */
statement : RW_DISABLE enable_disable_direction cd_name_ref opt_with RW_KEY operand ; /* 839 */
display_items_begin : /* empty */ ; /* 840 */
display_statement_begin : /* empty */ ; /* 841 */
statement : RW_DISPLAY display_items_begin display_item_list display_statement_begin opt_on_display_exception opt_not_on_display_exception opt_end_display ; /* 842 */
divide_statement_begin : /* empty */ ; /* 843 */
statement : RW_DIVIDE divide_operands divide_statement_begin opt_on_size_error opt_not_on_size_error opt_end_divide ; /* 844 */
statement : RW_ENABLE enable_disable_direction cd_name_ref opt_with RW_KEY operand ; /* 845 */
statement : RW_ENTER ; /* 846 */
statement : RW_ENTRY alphanumeric_literal opt_mnemonic_name_ref opt_with_linkage opt_using_or_chaining opt_giving_or_returning ; /* 847 */
evaluate_statement_begin : /* empty */ ; /* 848 */
statement : RW_EVALUATE evaluate_subject_list evaluate_statement_begin evaluate_when_block_list opt_when_other opt_end_evaluate ; /* 849 */
statement : RW_EXAMINE identifier RW_TALLYING examine_phrase opt_examine_replacing_by ; /* 850 */
statement : RW_EXAMINE identifier RW_REPLACING examine_phrase RW_BY literal ; /* 851 */
statement : exec_statement ; /* 852 */
statement : RW_EXHIBIT opt_exhibit_changed opt_exhibit_named operand_list ; /* 853 */
statement : RW_EXIT ; /* 854 */
statement : RW_EXIT RW_PROGRAM opt_exit_giving ; /* 855 */
statement : RW_EXIT_PERFORM opt_exit_cycle ; /* 856 */
statement : RW_EXIT RW_PARAGRAPH ; /* 857 */
statement : RW_EXIT RW_SECTION ; /* 858 */
statement : RW_GENERATE qualified_data_name ; /* 859 */
statement : RW_GO opt_to opt_procedure_name_list opt_go_depending_on ; /* 860 */
statement : RW_GOBACK opt_exit_giving ; /* 861 */
if_statement_begin : /* empty */ ; /* 862 */
statement : RW_IF if_condition opt_then if_statement_begin statement_block opt_else_phrase opt_end_if ; /* 863 */
statement : RW_INITIALIZE identifier_list opt_initialize_replacing ; /* 864 */
statement : RW_INITIATE report_name_ref_list ; /* 865 */
statement : RW_INSPECT identifier opt_inspect_tallying opt_inspect_replacing ; /* 866 */
statement : RW_INSPECT identifier RW_CONVERTING operand RW_TO operand opt_before_after_list ; /* 867 */
statement : RW_INVOKE operand literal opt_call_using opt_giving_or_returning opt_end_invoke ; /* 868 */
statement : RW_MERGE file_name_ref opt_sort_key_list opt_collating_sequence merge_using_phrase opt_sort_output ; /* 869 */
statement : RW_MOVE operand RW_TO identifier_list ; /* 870 */
statement : RW_MOVE corresponding_keyword identifier RW_TO identifier_list ; /* 871 */
multiply_statement_begin : /* empty */ ; /* 872 */
statement : RW_MULTIPLY multiply_operands multiply_statement_begin opt_on_size_error opt_not_on_size_error opt_end_multiply ; /* 873 */
statement : RW_NEXT_SENTENCE ; /* 874 */
statement : RW_NOTE TK_END_NOTE ; /* 875 */
statement : RW_ON operand opt_on_and_every opt_on_until statement_block opt_on_else ; /* 876 */
statement : RW_OPEN open_clause_list ; /* 877 */
statement : RW_PERFORM procedure_range opt_perform_repetition ; /* 878 */
perform_block_begin : /* empty */ ; /* 879 */
statement : RW_PERFORM opt_perform_repetition perform_block_begin opt_statement_list opt_end_perform ; /* 880 */
statement : RW_PURGE cd_name_ref ; /* 881 */
read_statement_begin : /* empty */ ; /* 882 */
statement : RW_READ file_name_ref opt_read_direction opt_record read_empty_slot opt_into_identifier opt_read_lock_phrase opt_read_key read_statement_begin io_empty_slot opt_at_end_phrase opt_invalid_key opt_not_at_end_phrase opt_not_invalid_key opt_end_read ; /* 883 */
statement : RW_READY RW_TRACE ; /* 884 */
receive_statement_begin : /* empty */ ; /* 885 */
statement : RW_RECEIVE cd_name_ref message_or_segment RW_INTO identifier receive_statement_begin opt_no_data_phrase opt_with_data_phrase opt_end_receive ; /* 886 */
statement : RW_RELEASE record_name opt_release_from ; /* 887 */
statement : RW_RESET RW_TRACE ; /* 888 */
return_statement_begin : /* empty */ ; /* 889 */
statement : RW_RETURN file_name_ref opt_record opt_into_identifier return_statement_begin opt_at_end_phrase opt_not_at_end_phrase opt_end_return ; /* 890 */
rewrite_statement_begin : /* empty */ ; /* 891 */
statement : RW_REWRITE record_name opt_from_source opt_after_keyword rewrite_empty_slot rewrite_statement_begin opt_invalid_key opt_not_invalid_key opt_end_rewrite ; /* 892 */
statement : RW_ROLLBACK ; /* 893 */
search_statement_begin : /* empty */ ; /* 894 */
statement : RW_SEARCH identifier opt_search_varying search_statement_begin opt_search_at_end search_when_list opt_end_search ; /* 895 */
search_all_statement_begin : /* empty */ ; /* 896 */
statement : RW_SEARCH RW_ALL identifier search_all_statement_begin opt_search_at_end search_when_phrase opt_end_search ; /* 897 */
statement : RW_SEND cd_name_ref opt_from_source opt_with opt_send_with_indicator opt_advancing_phrase opt_send_replacing ; /* 898 */
statement : RW_SERVICE RW_RELOAD identifier ; /* 899 */
statement : RW_SET set_to_clause_list ; /* 900 */
statement : RW_SET identifier_list up_or_down RW_BY operand ; /* 901 */
statement : RW_SET RW_ADDRESS RW_OF identifier RW_TO operand ; /* 902 */
statement : RW_SORT qualified_data_name opt_sort_key_list opt_with_duplicates opt_collating_sequence opt_sort_input opt_sort_output ; /* 903 */
start_statement_begin : /* empty */ ; /* 904 */
statement : RW_START file_name_ref opt_start_key opt_start_with_phrase start_statement_begin opt_invalid_key opt_not_invalid_key opt_end_start ; /* 905 */
statement : RW_STOP opt_run opt_stop_literal opt_exit_giving ; /* 906 */
string_statement_begin : /* empty */ ; /* 907 */
statement : RW_STRING string_source_list RW_INTO identifier opt_with_pointer string_statement_begin opt_on_overflow opt_not_on_overflow opt_end_string ; /* 908 */
subtract_statement_begin : /* empty */ ; /* 909 */
statement : RW_SUBTRACT subtract_operands subtract_statement_begin opt_on_size_error opt_not_on_size_error opt_end_subtract ; /* 910 */
statement : RW_SUPPRESS opt_printing_keyword ; /* 911 */
statement : RW_TERMINATE report_name_ref_list ; /* 912 */
statement : RW_TRANSFORM identifier opt_characters RW_FROM operand RW_TO operand ; /* 913 */
statement : RW_UNLOCK file_name_ref opt_record_or_records ; /* 914 */
statement : RW_UNDELETE file_name_ref opt_record_or_records ; /* 915 */
unstring_statement_begin : /* empty */ ; /* 916 */
statement : RW_UNSTRING identifier opt_unstring_delimited RW_INTO unstring_into_list opt_with_pointer opt_tallying_in unstring_statement_begin opt_on_overflow opt_not_on_overflow opt_end_unstring ; /* 917 */
statement : RW_USE opt_global RW_AFTER opt_standard_keyword use_after_condition RW_PROCEDURE opt_on use_procedure_on opt_use_giving ; /* 918 */
statement : RW_USE opt_global RW_BEFORE RW_REPORTING identifier ; /* 919 */
use_for_debugging_begin : /* empty */ ; /* 920 */
statement : RW_USE opt_for RW_DEBUGGING use_for_debugging_begin opt_on debugging_target_list ; /* 921 */
write_statement_begin : /* empty */ ; /* 922 */
statement : RW_WRITE record_name opt_from_source opt_advancing_phrase write_statement_begin io_empty_slot opt_at_end_of_page opt_invalid_key opt_not_at_end_of_page opt_not_invalid_key opt_end_write ; /* 923 */
statement : SEP_INLINED_COPY ; /* 924 */
statement : SEP_UNINLINED_COPY ; /* 925 */
statement : error ; /* 926 */
accept_items_begin : /* empty */ ; /* 927 */
accept_from_source : function_name_or_mnemonic_ref ; /* 928 */
accept_from_source : RW_DATE opt_yyyymmdd ; /* 929 */
accept_from_source : RW_DAY opt_yyyyddd ; /* 930 */
accept_from_source : RW_DAY_OF_WEEK ; /* 931 */
accept_from_source : RW_TIME ; /* 932 */
accept_from_source : RW_ENVIRONMENT ; /* 933 */
accept_from_source : RW_ESCAPE opt_key ; /* 934 */
accept_from_source : RW_EXCEPTION opt_status ; /* 935 */
accept_from_source : RW_LINE opt_number ; /* 936 */
accept_from_source : RW_USER opt_name ; /* 937 */
opt_yyyymmdd : /* empty */ ; /* 938 */
opt_yyyymmdd : RW_YYYYMMDD ; /* 939 */
opt_yyyyddd : /* empty */ ; /* 940 */
opt_yyyyddd : RW_YYYYDDD ; /* 941 */
accept_item_list : accept_item ; /* 942 */
accept_item_list : accept_item_list accept_item ; /* 943 */
accept_item_begin : /* empty */ ; /* 944 */
accept_item : opt_ms_screen_position identifier accept_item_begin accept_item_option_list ; /* 945 */
opt_ms_screen_position : /* empty */ ; /* 946 */
opt_ms_screen_position : SEP_LEFT_PAR ms_position_coordinate ms_position_coordinate SEP_RIGHT_PAR ; /* 947 */
ms_position_coordinate : operand ; /* 948 */
ms_position_coordinate : operand OP_PLUS integer_value ; /* 949 */
ms_position_coordinate : operand OP_MINUS integer_value ; /* 950 */
accept_item_option_list : /* empty */ ; /* 951 */
accept_item_option_list : accept_item_option_list accept_item_option ; /* 952 */
accept_item_option : opt_at RW_LINE opt_number operand ; /* 953 */
accept_item_option : col_or_column opt_number operand ; /* 954 */
accept_item_option : RW_AT operand ; /* 955 */
accept_item_option : RW_FROM accept_from_source ; /* 956 */
accept_item_option : RW_MODE opt_is RW_BLOCK ; /* 957 */
accept_item_option : RW_PROMPT opt_character opt_is opt_literal ; /* 958 */
accept_item_option : RW_UNIT operand ; /* 959 */
accept_item_option : pos_or_position operand ; /* 960 */
accept_item_option : RW_ECHO ; /* 961 */
accept_item_option : RW_CONVERT ; /* 962 */
accept_item_option : RW_TAB ; /* 963 */
accept_item_option : RW_NO RW_BEEP ; /* 964 */
accept_item_option : RW_OFF ; /* 965 */
accept_item_option : RW_HIGH ; /* 966 */
accept_item_option : RW_LOW ; /* 967 */
accept_item_option : RW_REVERSE ; /* 968 */
accept_item_option : RW_WITH ; /* 969 */
accept_item_option : display_attribute ; /* 970 */
accept_item_option : accept_attribute ; /* 971 */
accept_item_option : RW_TIME_OUT RW_AFTER operand ; /* 972 */
accept_item_option : RW_TIMEOUT RW_AFTER operand ; /* 973 */
accept_item_option : RW_LEFT_JUSTIFY ; /* 974 */
accept_item_option : RW_RIGHT_JUSTIFY ; /* 975 */
accept_item_option : RW_SPACE_FILL ; /* 976 */
accept_item_option : RW_TRAILING_SIGN ; /* 977 */
accept_item_option : RW_UPDATE ; /* 978 */
accept_item_option : RW_UPPER ; /* 979 */
accept_item_option : RW_LOWER ; /* 980 */
opt_on_accept_exception : /* empty */ ; /* 981 */
on_accept_exception_begin : /* empty */ ; /* 982 */
opt_on_accept_exception : opt_on_before_keyword exception_or_escape opt_identifier on_accept_exception_begin statement_block ; /* 983 */
exception_or_escape : RW_EXCEPTION ; /* 984 */
exception_or_escape : RW_ESCAPE ; /* 985 */
opt_not_on_accept_exception : /* empty */ ; /* 986 */
not_on_accept_exception_begin : /* empty */ ; /* 987 */
opt_not_on_accept_exception : CMB_NOT_ON_AT opt_on_before_keyword exception_or_escape opt_identifier not_on_accept_exception_begin statement_block ; /* 988 */
opt_end_accept : /* empty */ %prec PRTY_LOW ; /* 989 */
opt_end_accept : RW_END_ACCEPT ; /* 990 */
add_operands : add_operand_list RW_TO rounded_identifier_list ; /* 991 */
add_giving_commit : /* empty */ ; /* 992 */
add_operands : add_giving_operand_list RW_GIVING add_giving_commit rounded_identifier_list ; /* 993 */
add_operands : corresponding_keyword identifier RW_TO rounded_identifier ; /* 994 */
add_giving_operand_list : add_operand_list opt_to operand ; /* 995 */
add_operand_list : operand ; /* 996 */
add_operand_list : add_operand_list opt_to operand ; /* 997 */
opt_on_size_error : /* empty */ ; /* 998 */
on_size_error_begin : /* empty */ ; /* 999 */
opt_on_size_error : opt_on_before_keyword RW_SIZE RW_ERROR on_size_error_begin statement_block ; /* 1000 */
opt_not_on_size_error : /* empty */ ; /* 1001 */
not_on_size_error_begin : /* empty */ ; /* 1002 */
opt_not_on_size_error : CMB_NOT_ON_AT opt_on_before_keyword RW_SIZE RW_ERROR not_on_size_error_begin statement_block ; /* 1003 */
opt_end_add : /* empty */ %prec PRTY_LOW ; /* 1004 */
opt_end_add : RW_END_ADD ; /* 1005 */
alter_item_list : alter_item ; /* 1006 */
alter_item_list : alter_item_list alter_item ; /* 1007 */
alter_item : procedure_name_ref RW_TO opt_proceed_to procedure_name_ref ; /* 1008 */
opt_proceed_to : /* empty */ ; /* 1009 */
opt_proceed_to : RW_PROCEED RW_TO ; /* 1010 */
call_convention_or_program : opt_mnemonic_name_ref ; /* 1011 */
call_convention_or_program : RW_PROGRAM ; /* 1012 */
opt_call_using : /* empty */ ; /* 1013 */
call_using_begin : /* empty */ ; /* 1014 */
opt_call_using : RW_USING call_using_begin call_param_list ; /* 1015 */
call_param_list : call_param ; /* 1016 */
call_param_list : call_param_list call_param ; /* 1017 */
call_param : opt_passing_mode operand opt_param_size ; /* 1018 */
opt_passing_mode : /* empty */ ; /* 1019 */
opt_passing_mode : opt_by RW_REFERENCE ; /* 1020 */
opt_passing_mode : opt_by RW_CONTENT ; /* 1021 */
opt_passing_mode : opt_by RW_VALUE ; /* 1022 */
opt_param_size : /* empty */ ; /* 1023 */
opt_param_size : RW_SIZE opt_is literal ; /* 1024 */
opt_giving_or_returning : /* empty */ ; /* 1025 */
opt_giving_or_returning : giving_or_returning_keyword giving_target ; /* 1026 */
giving_target : opt_into_keyword identifier ; /* 1027 */
giving_target : RW_ADDRESS RW_OF identifier ; /* 1028 */
opt_into_keyword : /* empty */ ; /* 1029 */
opt_into_keyword : RW_INTO ; /* 1030 */
opt_on_call_exception : /* empty */ ; /* 1031 */
on_call_exception_begin : /* empty */ ; /* 1032 */
opt_on_call_exception : opt_on_before_keyword overflow_or_exception on_call_exception_begin statement_block ; /* 1033 */
overflow_or_exception : RW_OVERFLOW ; /* 1034 */
overflow_or_exception : RW_EXCEPTION ; /* 1035 */
opt_not_on_call_exception : /* empty */ ; /* 1036 */
not_on_call_exception_begin : /* empty */ ; /* 1037 */
opt_not_on_call_exception : CMB_NOT_ON_AT opt_on_before_keyword RW_EXCEPTION not_on_call_exception_begin statement_block ; /* 1038 */
opt_end_call : /* empty */ %prec PRTY_LOW ; /* 1039 */
opt_end_call : RW_END_CALL ; /* 1040 */
opt_end_invoke : /* empty */ ; /* 1041 */
opt_end_invoke : RW_END_INVOKE ; /* 1042 */
opt_end_chain : /* empty */ ; /* 1043 */
opt_end_chain : RW_END_CHAIN ; /* 1044 */
close_item_list : close_item ; /* 1045 */
close_item_list : close_item_list close_item ; /* 1046 */
close_item : file_name_ref opt_reel_or_unit opt_close_disposition ; /* 1047 */
opt_reel_or_unit : /* empty */ ; /* 1048 */
opt_reel_or_unit : RW_REEL ; /* 1049 */
opt_reel_or_unit : RW_UNIT ; /* 1050 */
opt_close_disposition : /* empty */ ; /* 1051 */
opt_close_disposition : opt_with RW_LOCK ; /* 1052 */
opt_close_disposition : opt_with RW_NO RW_REWIND ; /* 1053 */
opt_close_disposition : opt_for RW_REMOVAL ; /* 1054 */
opt_close_disposition : opt_with RW_DISP ; /* 1055 */
equal_word_or_sign : RW_EQUAL ; /* 1056 */
equal_word_or_sign : OP_EQ ; /* 1057 */
opt_end_compute : /* empty */ %prec PRTY_LOW ; /* 1058 */
opt_end_compute : RW_END_COMPUTE ; /* 1059 */
opt_invalid_key : /* empty */ %prec PRTY_LOW ; /* 1060 */
invalid_key_begin : /* empty */ ; /* 1061 */
opt_invalid_key : RW_INVALID opt_key invalid_key_begin opt_statement_list ; /* 1062 */
opt_not_invalid_key : /* empty */ ; /* 1063 */
not_invalid_key_begin : /* empty */ ; /* 1064 */
opt_not_invalid_key : CMB_NOT_ON_AT RW_INVALID opt_key not_invalid_key_begin statement_block ; /* 1065 */
opt_end_delete : /* empty */ %prec PRTY_LOW ; /* 1066 */
opt_end_delete : RW_END_DELETE ; /* 1067 */
delete_key_placeholder : /* empty */ ; /* 1068 */
enable_disable_direction : RW_INPUT ; /* 1069 */
enable_disable_direction : RW_INPUT RW_TERMINAL ; /* 1070 */
enable_disable_direction : RW_I_O RW_TERMINAL ; /* 1071 */
enable_disable_direction : RW_OUTPUT ; /* 1072 */
display_item_list : display_item ; /* 1073 */
display_item_list : display_item_list display_item ; /* 1074 */
display_item_begin : /* empty */ ; /* 1075 */
display_item : opt_ms_screen_position display_operand display_item_begin display_item_option_list %prec PRTY_LOW ; /* 1076 */
display_operand : operand ; /* 1077 */
display_operand : RW_ERASE ; /* 1078 */
display_item_option_list : /* empty */ ; /* 1079 */
display_item_option_list : display_item_option_list display_item_option ; /* 1080 */
display_item_option : opt_at RW_LINE opt_number operand ; /* 1081 */
display_item_option : col_or_column opt_number operand ; /* 1082 */
display_item_option : RW_AT operand ; /* 1083 */
display_item_option : RW_UPON function_name_or_mnemonic_ref ; /* 1084 */
display_item_option : RW_MODE opt_is RW_BLOCK ; /* 1085 */
display_item_option : RW_UNIT operand ; /* 1086 */
display_item_option : pos_or_position operand ; /* 1087 */
display_item_option : RW_HIGH ; /* 1088 */
display_item_option : RW_LOW ; /* 1089 */
display_item_option : RW_REVERSE ; /* 1090 */
display_item_option : RW_WITH ; /* 1091 */
display_item_option : RW_NO RW_ADVANCING ; /* 1092 */
display_item_option : display_attribute ; /* 1093 */
display_item_option : blank_line_or_screen ; /* 1094 */
display_item_option : error ; /* 1095 */
opt_on_display_exception : /* empty */ ; /* 1096 */
on_display_exception_begin : /* empty */ ; /* 1097 */
opt_on_display_exception : opt_on_before_keyword RW_EXCEPTION on_display_exception_begin statement_block ; /* 1098 */
opt_not_on_display_exception : /* empty */ ; /* 1099 */
not_on_display_exception_begin : /* empty */ ; /* 1100 */
opt_not_on_display_exception : CMB_NOT_ON_AT opt_on_before_keyword RW_EXCEPTION not_on_display_exception_begin statement_block ; /* 1101 */
opt_end_display : /* empty */ %prec PRTY_LOW ; /* 1102 */
opt_end_display : RW_END_DISPLAY ; /* 1103 */
divide_operands : operand RW_INTO rounded_identifier_list ; /* 1104 */
divide_operands : operand RW_INTO operand RW_GIVING rounded_identifier_list opt_remainder ; /* 1105 */
divide_operands : operand RW_BY operand RW_GIVING rounded_identifier_list opt_remainder ; /* 1106 */
opt_remainder : /* empty */ ; /* 1107 */
opt_remainder : RW_REMAINDER identifier ; /* 1108 */
opt_end_divide : /* empty */ %prec PRTY_LOW ; /* 1109 */
opt_end_divide : RW_END_DIVIDE ; /* 1110 */
evaluate_subject_list : evaluate_subject ; /* 1111 */
evaluate_subject_list : evaluate_subject_list RW_ALSO evaluate_subject ; /* 1112 */
evaluate_subject : evaluate_value ; /* 1113 */
evaluate_value : condition ; /* 1114 */
evaluate_value : RW_ANY ; /* 1115 */
evaluate_value : RW_TRUE ; /* 1116 */
evaluate_value : RW_FALSE ; /* 1117 */
evaluate_when_block_list : evaluate_when_block ; /* 1118 */
evaluate_when_block_list : evaluate_when_block_list evaluate_when_block ; /* 1119 */
evaluate_when_block : evaluate_when_phrase_list statement_block ; /* 1120 */
evaluate_when_phrase_list : evaluate_when_phrase ; /* 1121 */
evaluate_when_phrase_list : evaluate_when_phrase_list evaluate_when_phrase ; /* 1122 */
evaluate_when_phrase : RW_WHEN evaluate_object_list ; /* 1123 */
evaluate_object_list : evaluate_object ; /* 1124 */
evaluate_object_list : evaluate_object_list RW_ALSO evaluate_object ; /* 1125 */
evaluate_object : evaluate_value ; /* 1126 */
evaluate_object : condition thru_keyword arithmetic_expression ; /* 1127 */
opt_when_other : /* empty */ %prec PRTY_LOW ; /* 1128 */
when_other_begin : /* empty */ ; /* 1129 */
opt_when_other : RW_WHEN RW_OTHER when_other_begin statement_block ; /* 1130 */
opt_end_evaluate : /* empty */ %prec PRTY_LOW ; /* 1131 */
opt_end_evaluate : RW_END_EVALUATE ; /* 1132 */
examine_phrase : examine_mode literal_without_all ; /* 1133 */
examine_mode : RW_UNTIL RW_FIRST ; /* 1134 */
examine_mode : RW_ALL ; /* 1135 */
examine_mode : RW_LEADING ; /* 1136 */
examine_mode : RW_FIRST ; /* 1137 */
opt_examine_replacing_by : /* empty */ ; /* 1138 */
opt_examine_replacing_by : RW_REPLACING RW_BY literal ; /* 1139 */
exec_statement : RW_EXEC RW_END_EXEC ; /* 1140 */
exec_statement : RW_EXEC TK_SQL sql_statement RW_END_EXEC ; /* 1141 */
exec_statement : RW_EXEC TK_CICS cics_command RW_END_EXEC ; /* 1142 */
opt_exhibit_changed : /* empty */ ; /* 1143 */
opt_exhibit_changed : RW_CHANGED ; /* 1144 */
opt_exhibit_named : /* empty */ ; /* 1145 */
opt_exhibit_named : RW_NAMED ; /* 1146 */
opt_exit_giving : /* empty */ ; /* 1147 */
opt_exit_giving : giving_or_returning_keyword exit_giving_value ; /* 1148 */
giving_or_returning_keyword : RW_GIVING ; /* 1149 */
giving_or_returning_keyword : RW_RETURNING ; /* 1150 */
exit_giving_value : identifier ; /* 1151 */
exit_giving_value : RW_ADDRESS RW_OF identifier ; /* 1152 */
exit_giving_value : literal opt_param_size ; /* 1153 */
opt_exit_cycle : /* empty */ ; /* 1154 */
opt_exit_cycle : RW_CYCLE ; /* 1155 */
opt_go_depending_on : /* empty */ ; /* 1156 */
opt_go_depending_on : RW_DEPENDING opt_on identifier ; /* 1157 */
opt_then : /* empty */ ; /* 1158 */
opt_then : RW_THEN ; /* 1159 */
opt_else_phrase : /* empty */ %prec PRTY_LOW ; /* 1160 */
else_phrase_begin : /* empty */ ; /* 1161 */
opt_else_phrase : else_keyword else_phrase_begin statement_block ; /* 1162 */
else_keyword : RW_ELSE ; /* 1163 */
else_keyword : RW_OTHERWISE ; /* 1164 */
opt_end_if : /* empty */ %prec PRTY_LOW ; /* 1165 */
opt_end_if : RW_END_IF ; /* 1166 */
opt_initialize_replacing : /* empty */ ; /* 1167 */
opt_initialize_replacing : RW_REPLACING initialize_replacing_list ; /* 1168 */
initialize_replacing_list : initialize_replacing_phrase ; /* 1169 */
initialize_replacing_list : initialize_replacing_list initialize_replacing_phrase ; /* 1170 */
initialize_replacing_phrase : initialize_category opt_data_keyword RW_BY operand ; /* 1171 */
opt_data_keyword : /* empty */ ; /* 1172 */
opt_data_keyword : RW_DATA ; /* 1173 */
initialize_category : RW_ALPHABETIC ; /* 1174 */
initialize_category : RW_ALPHANUMERIC ; /* 1175 */
initialize_category : RW_NUMERIC ; /* 1176 */
initialize_category : RW_ALPHANUMERIC_EDITED ; /* 1177 */
initialize_category : RW_NUMERIC_EDITED ; /* 1178 */
opt_inspect_tallying : /* empty */ ; /* 1179 */
opt_inspect_tallying : RW_TALLYING tallying_clause_list ; /* 1180 */
tallying_clause_list : tallying_clause ; /* 1181 */
tallying_clause_list : tallying_clause_list tallying_clause ; /* 1182 */
tallying_clause : identifier RW_FOR tallying_phrase_list ; /* 1183 */
tallying_phrase_list : tallying_phrase ; /* 1184 */
tallying_phrase_list : tallying_phrase_list tallying_phrase ; /* 1185 */
tallying_phrase : tallying_characters opt_before_after_list ; /* 1186 */
tallying_phrase : all_or_leading tallying_operand_list ; /* 1187 */
tallying_characters : RW_CHARACTERS ; /* 1188 */
all_or_leading : RW_ALL ; /* 1189 */
all_or_leading : RW_LEADING ; /* 1190 */
tallying_operand_list : tallying_operand ; /* 1191 */
tallying_operand_list : tallying_operand_list tallying_operand ; /* 1192 */
tallying_operand : identifier_or_literal opt_before_after_list ; /* 1193 */
opt_before_after_list : /* empty */ ; /* 1194 */
opt_before_after_list : opt_before_after_list before_after_phrase ; /* 1195 */
before_after_phrase : before_or_after opt_initial_keyword operand ; /* 1196 */
opt_initial_keyword : /* empty */ ; /* 1197 */
opt_initial_keyword : RW_INITIAL ; /* 1198 */
opt_inspect_replacing : /* empty */ ; /* 1199 */
opt_inspect_replacing : RW_REPLACING replacing_phrase_list ; /* 1200 */
replacing_phrase_list : replacing_phrase ; /* 1201 */
replacing_phrase_list : replacing_phrase_list replacing_phrase ; /* 1202 */
replacing_phrase : replacing_characters RW_BY operand opt_before_after_list ; /* 1203 */
replacing_phrase : all_leading_or_first replacing_operand_list ; /* 1204 */
replacing_characters : RW_CHARACTERS ; /* 1205 */
all_leading_or_first : RW_ALL ; /* 1206 */
all_leading_or_first : RW_LEADING ; /* 1207 */
all_leading_or_first : RW_FIRST ; /* 1208 */
replacing_operand_list : replacing_operand ; /* 1209 */
replacing_operand_list : replacing_operand_list replacing_operand ; /* 1210 */
replacing_operand : identifier_or_literal RW_BY operand opt_before_after_list ; /* 1211 */
merge_using_phrase : RW_USING file_name_ref_list ; /* 1212 */
multiply_operands : operand RW_BY rounded_identifier_list ; /* 1213 */
multiply_operands : operand RW_BY operand RW_GIVING rounded_identifier_list ; /* 1214 */
opt_end_multiply : /* empty */ %prec PRTY_LOW ; /* 1215 */
opt_end_multiply : RW_END_MULTIPLY ; /* 1216 */
open_clause_list : open_clause ; /* 1217 */
open_clause_list : open_clause_list open_clause ; /* 1218 */
open_clause : opt_open_locking open_mode open_file_list ; /* 1219 */
opt_open_locking : /* empty */ ; /* 1220 */
opt_open_locking : opt_locking_keyword lock_mode_kind ; /* 1221 */
opt_locking_keyword : /* empty */ ; /* 1222 */
opt_locking_keyword : RW_LOCKING opt_is ; /* 1223 */
open_mode : RW_INPUT ; /* 1224 */
open_mode : RW_OUTPUT ; /* 1225 */
open_mode : RW_I_O ; /* 1226 */
open_mode : RW_EXTEND ; /* 1227 */
open_file_list : open_file ; /* 1228 */
open_file_list : open_file_list open_file ; /* 1229 */
open_file : file_name_ref opt_open_file_option ; /* 1230 */
opt_open_file_option : /* empty */ ; /* 1231 */
opt_open_file_option : RW_REVERSED ; /* 1232 */
opt_open_file_option : opt_with RW_LOCK ; /* 1233 */
opt_open_file_option : opt_with RW_NO RW_REWIND ; /* 1234 */
opt_on_and_every : /* empty */ ; /* 1235 */
opt_on_and_every : RW_AND RW_EVERY operand ; /* 1236 */
opt_on_until : /* empty */ ; /* 1237 */
opt_on_until : RW_UNTIL operand ; /* 1238 */
opt_on_else : /* empty */ %prec PRTY_LOW ; /* 1239 */
opt_on_else : else_keyword statement_block ; /* 1240 */
opt_perform_repetition : /* empty */ ; /* 1241 */
opt_perform_repetition : operand RW_TIMES ; /* 1242 */
opt_perform_repetition : opt_with_test RW_UNTIL condition ; /* 1243 */
opt_perform_repetition : opt_with_test RW_VARYING perform_varying_list ; /* 1244 */
opt_with_test : /* empty */ ; /* 1245 */
opt_with_test : opt_with RW_TEST before_or_after ; /* 1246 */
perform_varying_list : perform_varying_phrase ; /* 1247 */
perform_varying_list : perform_varying_list RW_AFTER perform_varying_phrase ; /* 1248 */
perform_varying_phrase : identifier RW_FROM operand RW_BY operand RW_UNTIL condition ; /* 1249 */
opt_end_perform : /* empty */ %prec PRTY_LOW ; /* 1250 */
opt_end_perform : RW_END_PERFORM ; /* 1251 */
opt_read_direction : /* empty */ ; /* 1252 */
opt_read_direction : RW_NEXT ; /* 1253 */
opt_read_direction : RW_PREVIOUS ; /* 1254 */
read_empty_slot : /* empty */ ; /* 1255 */
opt_into_identifier : /* empty */ ; /* 1256 */
opt_into_identifier : RW_INTO identifier ; /* 1257 */
opt_read_lock_phrase : /* empty */ ; /* 1258 */
opt_read_lock_phrase : opt_with RW_LOCK ; /* 1259 */
opt_read_lock_phrase : opt_with RW_KEPT RW_LOCK ; /* 1260 */
opt_read_lock_phrase : opt_with RW_NO RW_LOCK ; /* 1261 */
opt_read_lock_phrase : opt_with RW_IGNORE RW_LOCK ; /* 1262 */
opt_read_lock_phrase : opt_with RW_WAIT ; /* 1263 */
opt_read_key : /* empty */ ; /* 1264 */
opt_read_key : RW_KEY opt_is record_key_use ; /* 1265 */
record_key_use : record_key_component_list ; /* 1266 */
opt_at_end_phrase : /* empty */ ; /* 1267 */
at_end_without_at_begin : /* empty */ ; /* 1268 */
opt_at_end_phrase : RW_END at_end_without_at_begin statement_block ; /* 1269 */
at_end_with_at_begin : /* empty */ ; /* 1270 */
opt_at_end_phrase : RW_AT RW_END at_end_with_at_begin statement_block ; /* 1271 */
opt_not_at_end_phrase : /* empty */ ; /* 1272 */
not_at_end_phrase_begin : /* empty */ ; /* 1273 */
opt_not_at_end_phrase : CMB_NOT_ON_AT opt_at RW_END not_at_end_phrase_begin statement_block ; /* 1274 */
opt_end_read : /* empty */ %prec PRTY_LOW ; /* 1275 */
opt_end_read : RW_END_READ ; /* 1276 */
message_or_segment : RW_MESSAGE ; /* 1277 */
message_or_segment : RW_SEGMENT ; /* 1278 */
opt_no_data_phrase : /* empty */ ; /* 1279 */
no_data_phrase_begin : /* empty */ ; /* 1280 */
opt_no_data_phrase : RW_NO RW_DATA no_data_phrase_begin statement_block ; /* 1281 */
opt_with_data_phrase : /* empty */ %prec PRTY_LOW ; /* 1282 */
with_data_phrase_begin : /* empty */ ; /* 1283 */
opt_with_data_phrase : RW_WITH_DATA with_data_phrase_begin statement_block ; /* 1284 */
opt_end_receive : /* empty */ %prec PRTY_LOW ; /* 1285 */
opt_end_receive : RW_END_RECEIVE ; /* 1286 */
opt_release_from : /* empty */ ; /* 1287 */
opt_release_from : RW_FROM identifier ; /* 1288 */
opt_end_return : /* empty */ %prec PRTY_LOW ; /* 1289 */
opt_end_return : RW_END_RETURN ; /* 1290 */
opt_end_rewrite : /* empty */ %prec PRTY_LOW ; /* 1291 */
opt_end_rewrite : RW_END_REWRITE ; /* 1292 */
opt_search_varying : /* empty */ ; /* 1293 */
opt_search_varying : RW_VARYING identifier ; /* 1294 */
opt_search_at_end : /* empty */ ; /* 1295 */
search_at_end_begin : /* empty */ ; /* 1296 */
opt_search_at_end : opt_at RW_END search_at_end_begin statement_block ; /* 1297 */
search_when_list : search_when_phrase ; /* 1298 */
search_when_list : search_when_list search_when_phrase ; /* 1299 */
search_when_begin : /* empty */ ; /* 1300 */
search_when_phrase : RW_WHEN condition search_when_begin opt_statement_list ; /* 1301 */
opt_end_search : /* empty */ %prec PRTY_LOW ; /* 1302 */
opt_end_search : RW_END_SEARCH ; /* 1303 */
opt_send_with_indicator : /* empty */ ; /* 1304 */
opt_send_with_indicator : identifier ; /* 1305 */
opt_send_with_indicator : RW_ESI ; /* 1306 */
opt_send_with_indicator : RW_EMI ; /* 1307 */
opt_send_with_indicator : RW_EGI ; /* 1308 */
opt_send_replacing : /* empty */ ; /* 1309 */
opt_send_replacing : RW_REPLACING opt_line_keyword ; /* 1310 */
opt_line_keyword : /* empty */ ; /* 1311 */
opt_line_keyword : RW_LINE ; /* 1312 */
set_to_clause_list : set_to_clause ; /* 1313 */
set_to_clause_list : set_to_clause_list set_to_clause ; /* 1314 */
set_to_clause : identifier_list RW_TO set_to_value ; /* 1315 */
up_or_down : RW_UP ; /* 1316 */
up_or_down : RW_DOWN ; /* 1317 */
set_to_value : operand ; /* 1318 */
set_to_value : RW_ON ; /* 1319 */
set_to_value : RW_OFF ; /* 1320 */
set_to_value : RW_TRUE ; /* 1321 */
set_to_value : RW_FALSE ; /* 1322 */
set_to_value : RW_ENTRY operand ; /* 1323 */
opt_sort_key_list : /* empty */ ; /* 1324 */
opt_sort_key_list : opt_sort_key_list sort_key_phrase ; /* 1325 */
sort_key_phrase : opt_on_before_keyword ascending_or_descending opt_key opt_data_name_list ; /* 1326 */
opt_with_duplicates : /* empty */ ; /* 1327 */
opt_with_duplicates : opt_with RW_DUPLICATES opt_in opt_order_keyword ; /* 1328 */
opt_collating_sequence : /* empty */ ; /* 1329 */
opt_collating_sequence : opt_collating RW_SEQUENCE opt_is alphabet_name_ref ; /* 1330 */
opt_order_keyword : /* empty */ ; /* 1331 */
opt_order_keyword : RW_ORDER ; /* 1332 */
opt_sort_input : /* empty */ ; /* 1333 */
opt_sort_input : RW_INPUT RW_PROCEDURE opt_is procedure_range ; /* 1334 */
opt_sort_input : RW_USING file_name_ref_list ; /* 1335 */
opt_sort_output : /* empty */ ; /* 1336 */
opt_sort_output : RW_OUTPUT RW_PROCEDURE opt_is procedure_range ; /* 1337 */
opt_sort_output : RW_GIVING file_name_ref_list ; /* 1338 */
opt_start_key : /* empty */ ; /* 1339 */
opt_start_key : start_key_keyword opt_is relational_operator record_key_use ; /* 1340 */
opt_start_key : first_or_last RW_KEY opt_is record_key_use ; /* 1341 */
start_key_keyword : RW_KEY ; /* 1342 */
first_or_last : RW_FIRST ; /* 1343 */
first_or_last : RW_LAST ; /* 1344 */
opt_start_with_phrase : /* empty */ ; /* 1345 */
opt_start_with_phrase : opt_with RW_SIZE operand ; /* 1346 */
opt_start_with_phrase : opt_with RW_REVERSED opt_order_keyword ; /* 1347 */
opt_end_start : /* empty */ %prec PRTY_LOW ; /* 1348 */
opt_end_start : RW_END_START ; /* 1349 */
opt_run : /* empty */ ; /* 1350 */
opt_run : RW_RUN ; /* 1351 */
opt_stop_literal : /* empty */ ; /* 1352 */
opt_stop_literal : literal_without_all ; /* 1353 */
string_source_list : string_source_phrase ; /* 1354 */
string_source_list : string_source_list string_source_phrase ; /* 1355 */
string_source_phrase : operand_list RW_DELIMITED opt_by string_delimiter ; /* 1356 */
string_delimiter : RW_SIZE ; /* 1357 */
string_delimiter : operand ; /* 1358 */
opt_with_pointer : /* empty */ ; /* 1359 */
opt_with_pointer : opt_with RW_POINTER identifier ; /* 1360 */
opt_on_overflow : /* empty */ ; /* 1361 */
on_overflow_begin : /* empty */ ; /* 1362 */
opt_on_overflow : opt_on_before_keyword RW_OVERFLOW on_overflow_begin statement_block ; /* 1363 */
opt_not_on_overflow : /* empty */ ; /* 1364 */
not_on_overflow_begin : /* empty */ ; /* 1365 */
opt_not_on_overflow : CMB_NOT_ON_AT opt_on_before_keyword RW_OVERFLOW not_on_overflow_begin statement_block ; /* 1366 */
opt_end_string : /* empty */ %prec PRTY_LOW ; /* 1367 */
opt_end_string : RW_END_STRING ; /* 1368 */
subtract_operands : operand_list RW_FROM rounded_identifier_list ; /* 1369 */
subtract_operands : operand_list RW_FROM operand RW_GIVING rounded_identifier_list ; /* 1370 */
subtract_operands : corresponding_keyword identifier RW_FROM rounded_identifier ; /* 1371 */
opt_end_subtract : /* empty */ %prec PRTY_LOW ; /* 1372 */
opt_end_subtract : RW_END_SUBTRACT ; /* 1373 */
opt_printing_keyword : /* empty */ ; /* 1374 */
opt_printing_keyword : RW_PRINTING ; /* 1375 */
opt_record_or_records : /* empty */ ; /* 1376 */
opt_record_or_records : RW_RECORD ; /* 1377 */
opt_record_or_records : RW_RECORDS ; /* 1378 */
opt_unstring_delimited : /* empty */ ; /* 1379 */
opt_unstring_delimited : RW_DELIMITED opt_by unstring_delimiter_list ; /* 1380 */
unstring_delimiter_list : unstring_delimiter ; /* 1381 */
unstring_delimiter_list : unstring_delimiter_list RW_OR unstring_delimiter ; /* 1382 */
unstring_delimiter : identifier_or_literal ; /* 1383 */
unstring_delimiter : RW_ALL identifier_or_literal ; /* 1384 */
unstring_into_list : unstring_into_phrase ; /* 1385 */
unstring_into_list : unstring_into_list unstring_into_phrase ; /* 1386 */
unstring_into_phrase : identifier opt_delimiter_in opt_count_in ; /* 1387 */
opt_delimiter_in : /* empty */ ; /* 1388 */
opt_delimiter_in : RW_DELIMITER opt_in identifier ; /* 1389 */
opt_count_in : /* empty */ ; /* 1390 */
opt_count_in : RW_COUNT opt_in identifier ; /* 1391 */
opt_tallying_in : /* empty */ ; /* 1392 */
opt_tallying_in : RW_TALLYING opt_in identifier ; /* 1393 */
opt_end_unstring : /* empty */ %prec PRTY_LOW ; /* 1394 */
opt_end_unstring : RW_END_UNSTRING ; /* 1395 */
opt_standard_keyword : /* empty */ ; /* 1396 */
opt_standard_keyword : RW_STANDARD ; /* 1397 */
opt_global : /* empty */ ; /* 1398 */
opt_global : RW_GLOBAL ; /* 1399 */
use_after_condition : exception_or_error ; /* 1400 */
use_after_condition : beginning_or_ending file_reel_or_unit RW_LABEL ; /* 1401 */
exception_or_error : RW_EXCEPTION ; /* 1402 */
exception_or_error : RW_ERROR ; /* 1403 */
opt_use_giving : /* empty */ ; /* 1404 */
opt_use_giving : RW_GIVING use_giving_args ; /* 1405 */
use_giving_args : identifier ; /* 1406 */
use_giving_args : identifier identifier ; /* 1407 */
beginning_or_ending : RW_BEGINNING ; /* 1408 */
beginning_or_ending : RW_ENDING ; /* 1409 */
file_reel_or_unit : RW_FILE ; /* 1410 */
file_reel_or_unit : RW_REEL ; /* 1411 */
file_reel_or_unit : RW_UNIT ; /* 1412 */
use_procedure_on : file_name_ref_list ; /* 1413 */
use_procedure_on : RW_INPUT ; /* 1414 */
use_procedure_on : RW_OUTPUT ; /* 1415 */
use_procedure_on : RW_I_O ; /* 1416 */
use_procedure_on : RW_EXTEND ; /* 1417 */
debugging_target_list : debugging_target ; /* 1418 */
debugging_target_list : debugging_target_list debugging_target ; /* 1419 */
debugging_target : identifier ; /* 1420 */
debugging_target : RW_ALL opt_references_keyword opt_of identifier ; /* 1421 */
debugging_target : RW_ALL RW_PROCEDURES ; /* 1422 */
opt_references_keyword : /* empty */ ; /* 1423 */
opt_references_keyword : RW_REFERENCES ; /* 1424 */
opt_from_source : /* empty */ ; /* 1425 */
opt_from_source : RW_FROM operand ; /* 1426 */
opt_advancing_phrase : /* empty */ ; /* 1427 */
opt_advancing_phrase : before_or_after advancing_amount ; /* 1428 */
opt_advancing_phrase : before_or_after RW_ADVANCING advancing_amount ; /* 1429 */
opt_advancing_phrase : before_or_after RW_POSITIONING advancing_amount ; /* 1430 */
advancing_amount : operand opt_line_or_lines ; /* 1431 */
advancing_amount : RW_PAGE ; /* 1432 */
opt_at_end_of_page : /* empty */ ; /* 1433 */
end_of_page_begin : /* empty */ ; /* 1434 */
opt_at_end_of_page : end_of_page_keyword end_of_page_begin statement_block ; /* 1435 */
at_end_of_page_begin : /* empty */ ; /* 1436 */
opt_at_end_of_page : RW_AT end_of_page_keyword at_end_of_page_begin statement_block ; /* 1437 */
end_of_page_keyword : RW_END_OF_PAGE ; /* 1438 */
end_of_page_keyword : RW_EOP ; /* 1439 */
opt_not_at_end_of_page : /* empty */ ; /* 1440 */
not_at_end_of_page_begin : /* empty */ ; /* 1441 */
opt_not_at_end_of_page : CMB_NOT_ON_AT opt_at end_of_page_keyword not_at_end_of_page_begin statement_block ; /* 1442 */
opt_end_write : /* empty */ %prec PRTY_LOW ; /* 1443 */
opt_end_write : RW_END_WRITE ; /* 1444 */
record_name : qualified_data_name ; /* 1445 */
rounded_identifier_list : rounded_identifier ; /* 1446 */
rounded_identifier_list : rounded_identifier_list rounded_identifier ; /* 1447 */
rounded_identifier : identifier ; /* 1448 */
rounded_identifier : identifier RW_ROUNDED ; /* 1449 */
operand_list : operand ; /* 1450 */
operand_list : operand_list operand ; /* 1451 */
opt_operand : /* empty */ %prec PRTY_LOW ; /* 1452 */
opt_operand : operand ; /* 1453 */
operand : identifier ; /* 1454 */
operand : literal ; /* 1455 */
operand : RW_ADDRESS RW_OF identifier ; /* 1456 */
operand : RW_LENGTH RW_OF identifier ; /* 1457 */
identifier_or_literal : identifier ; /* 1458 */
identifier_or_literal : literal_without_all ; /* 1459 */
identifier_list : identifier ; /* 1460 */
identifier_list : identifier_list identifier ; /* 1461 */
opt_identifier : /* empty */ ; /* 1462 */
opt_identifier : identifier ; /* 1463 */
refmod_begin : /* empty */ ; /* 1464 */
identifier : base_identifier SEP_LEFT_PAR refmod_begin arithmetic_expression SEP_COLON opt_refmod_length SEP_RIGHT_PAR ; /* 1465 */
identifier : base_identifier ; /* 1466 */
subscript_begin : /* empty */ ; /* 1467 */
base_identifier : qualified_data_name SEP_LEFT_PAR subscript_begin subscript_list SEP_RIGHT_PAR ; /* 1468 */
base_identifier : qualified_data_name ; /* 1469 */
base_identifier : function_identifier ; /* 1470 */
subscript_list : subscript ; /* 1471 */
subscript_list : subscript_list subscript ; /* 1472 */
subscript : integer_value ; /* 1473 */
subscript : qualified_data_name ; /* 1474 */
subscript : qualified_data_name OP_PLUS integer_value ; /* 1475 */
subscript : qualified_data_name OP_MINUS integer_value ; /* 1476 */
subscript : RW_ALL ; /* 1477 */
function_identifier : RW_FUNCTION function_name_lookup_off TK_FUNC_NAME_WITH_ARGS function_name_lookup_on function_args ; /* 1478 */
function_identifier : RW_FUNCTION function_name_lookup_off TK_FUNC_NAME_NO_ARGS function_name_lookup_on ; /* 1479 */
function_identifier : RW_FUNCTION function_name_lookup_off TK_CHAR_STRING function_name_lookup_on opt_function_args ; /* 1480 */
function_name_lookup_off : /* empty */ ; /* 1481 */
function_name_lookup_on : /* empty */ ; /* 1482 */
opt_function_args : /* empty */ %prec PRTY_LOW ; /* 1483 */
opt_function_args : function_args ; /* 1484 */
function_args : SEP_LEFT_PAR function_arg_list SEP_RIGHT_PAR ; /* 1485 */
function_arg_list : function_arg ; /* 1486 */
function_arg_list : function_arg_list function_arg ; /* 1487 */
function_arg : arithmetic_expression %prec PRTY_LOW ; /* 1488 */
opt_data_name_list : /* empty */ ; /* 1489 */
opt_data_name_list : opt_data_name_list qualified_data_name ; /* 1490 */
data_name_list : qualified_data_name ; /* 1491 */
data_name_list : data_name_list qualified_data_name ; /* 1492 */
opt_data_name : /* empty */ ; /* 1493 */
opt_data_name : qualified_data_name ; /* 1494 */
qualified_data_name : qualified_name ; /* 1495 */
preceding_data_name : qualified_name ; /* 1496 */
qualified_name : name_use ; /* 1497 */
qualified_name : qualified_name of_or_in name_use ; /* 1498 */
name_use : TK_USER_DEFD_WORD ; /* 1499 */
unqualified_data_name_list : unqualified_data_name ; /* 1500 */
unqualified_data_name_list : unqualified_data_name_list unqualified_data_name ; /* 1501 */
unqualified_data_name : TK_USER_DEFD_WORD ; /* 1502 */
opt_literal : /* empty */ ; /* 1503 */
opt_literal : literal ; /* 1504 */
literal : literal_without_all ; /* 1505 */
literal : RW_ALL literal_without_all ; /* 1506 */
literal_without_all : integer_literal ; /* 1507 */
literal_without_all : TK_REAL_NUM_LIT ; /* 1508 */
literal_without_all : RW_ZERO ; /* 1509 */
literal_without_all : RW_ZEROS ; /* 1510 */
literal_without_all : RW_ZEROES ; /* 1511 */
literal_without_all : concatenated_literal ; /* 1512 */
opt_integer_range : /* empty */ ; /* 1513 */
opt_integer_range : integer_range ; /* 1514 */
integer_range : integer_value ; /* 1515 */
integer_range : integer_value RW_TO integer_value ; /* 1516 */
integer_list : integer_value ; /* 1517 */
integer_list : integer_list integer_value ; /* 1518 */
integer_value : integer_literal ; /* 1519 */
integer_value : constant_name ; /* 1520 */
integer_value : RW_ZERO ; /* 1521 */
integer_value : RW_ZEROS ; /* 1522 */
integer_value : RW_ZEROES ; /* 1523 */
integer_literal : TK_INT_NUM_LIT ; /* 1524 */
concatenated_literal : alphanumeric_literal ; /* 1525 */
concatenated_literal : concatenated_literal SEP_AMPER alphanumeric_literal ; /* 1526 */
alphanumeric_literal : TK_NONNUM_LIT ; /* 1527 */
alphanumeric_literal : RW_SPACE ; /* 1528 */
alphanumeric_literal : RW_SPACES ; /* 1529 */
alphanumeric_literal : RW_HIGH_VALUE ; /* 1530 */
alphanumeric_literal : RW_HIGH_VALUES ; /* 1531 */
alphanumeric_literal : RW_LOW_VALUE ; /* 1532 */
alphanumeric_literal : RW_LOW_VALUES ; /* 1533 */
alphanumeric_literal : RW_QUOTE ; /* 1534 */
alphanumeric_literal : RW_QUOTES ; /* 1535 */
alphanumeric_literal : RW_NULL ; /* 1536 */
alphanumeric_literal : RW_NULLS ; /* 1537 */
alphanumeric_literal : constant_name ; /* 1538 */
alphanumeric_literal : symbolic_character_ref ; /* 1539 */
alphanumeric_literal : symbolic_constant_ref ; /* 1540 */
constant_name : UW_CONSTANT_NAME ; /* 1541 */
opt_refmod_length : /* empty */ ; /* 1542 */
opt_refmod_length : arithmetic_expression ; /* 1543 */
arithmetic_expression : operand ; /* 1544 */
arithmetic_expression : arithmetic_expression OP_PLUS arithmetic_expression ; /* 1545 */
arithmetic_expression : arithmetic_expression OP_MINUS arithmetic_expression ; /* 1546 */
arithmetic_expression : arithmetic_expression OP_MUL arithmetic_expression ; /* 1547 */
arithmetic_expression : arithmetic_expression OP_DIV arithmetic_expression ; /* 1548 */
arithmetic_expression : arithmetic_expression OP_EXP arithmetic_expression ; /* 1549 */
arithmetic_expression : OP_PLUS arithmetic_expression %prec OP_UN_PLUS ; /* 1550 */
arithmetic_expression : OP_MINUS arithmetic_expression %prec OP_UN_MINUS ; /* 1551 */
arithmetic_expression : SEP_LEFT_PAR arithmetic_expression SEP_RIGHT_PAR ; /* 1552 */
if_condition : condition ; /* 1553 */
condition : arithmetic_expression opt_is relational_operator arithmetic_expression ; /* 1554 */
condition : arithmetic_expression extra_relational_operator arithmetic_expression ; /* 1555 */
condition : arithmetic_expression opt_is relational_operator parenthesized_condition ; /* 1556 */
condition : simple_relational_operator arithmetic_expression ; /* 1557 */
condition : RW_IS relational_operator arithmetic_expression ; /* 1558 */
condition : arithmetic_expression %prec PRTY_LOW ; /* 1559 */
condition : arithmetic_expression opt_is class_test ; /* 1560 */
condition : arithmetic_expression opt_is class_name_ref ; /* 1561 */
condition : arithmetic_expression opt_is RW_NOT class_name_ref ; /* 1562 */
condition : arithmetic_expression opt_is sign_test ; /* 1563 */
condition : RW_NOT condition ; /* 1564 */
condition : condition RW_AND condition ; /* 1565 */
condition : condition RW_OR condition ; /* 1566 */
condition : parenthesized_condition ; /* 1567 */
parenthesized_condition : SEP_LEFT_PAR condition SEP_RIGHT_PAR ; /* 1568 */
relational_operator : simple_relational_operator ; /* 1569 */
relational_operator : RW_NOT simple_relational_operator ; /* 1570 */
simple_relational_operator : RW_GREATER opt_than ; /* 1571 */
simple_relational_operator : OP_GT opt_than ; /* 1572 */
simple_relational_operator : RW_GREATER opt_than RW_OR RW_EQUAL opt_to ; /* 1573 */
simple_relational_operator : OP_GE opt_than ; /* 1574 */
simple_relational_operator : OP_GT RW_OR OP_EQ ; /* 1575 */
simple_relational_operator : RW_LESS opt_than ; /* 1576 */
simple_relational_operator : OP_LT opt_than ; /* 1577 */
simple_relational_operator : RW_LESS opt_than RW_OR RW_EQUAL opt_to ; /* 1578 */
simple_relational_operator : OP_LE opt_than ; /* 1579 */
simple_relational_operator : OP_LT RW_OR OP_EQ ; /* 1580 */
simple_relational_operator : RW_EQUAL opt_to ; /* 1581 */
simple_relational_operator : OP_EQ opt_to ; /* 1582 */
extra_relational_operator : RW_EXCEEDS ; /* 1583 */
extra_relational_operator : RW_EQUALS ; /* 1584 */
extra_relational_operator : opt_is RW_UNEQUAL opt_to ; /* 1585 */
extra_relational_operator : opt_is OP_NE ; /* 1586 */
class_test : class_test_keyword ; /* 1587 */
class_test : RW_NOT class_test_keyword ; /* 1588 */
class_test_keyword : RW_NUMERIC ; /* 1589 */
class_test_keyword : RW_ALPHABETIC ; /* 1590 */
class_test_keyword : RW_ALPHABETIC_LOWER ; /* 1591 */
class_test_keyword : RW_ALPHABETIC_UPPER ; /* 1592 */
sign_test : sign_test_keyword ; /* 1593 */
sign_test : RW_NOT sign_test_keyword ; /* 1594 */
sign_test_keyword : RW_POSITIVE ; /* 1595 */
sign_test_keyword : RW_NEGATIVE ; /* 1596 */
sign_test_keyword : RW_ZERO ; /* 1597 */
opt_after_keyword : /* empty */ ; /* 1598 */
opt_after_keyword : RW_AFTER ; /* 1599 */
opt_are : /* empty */ ; /* 1600 */
opt_are : RW_ARE ; /* 1601 */
opt_area : /* empty */ ; /* 1602 */
opt_area : RW_AREA ; /* 1603 */
ascending_or_descending : RW_ASCENDING ; /* 1604 */
ascending_or_descending : RW_DESCENDING ; /* 1605 */
opt_at : /* empty */ ; /* 1606 */
opt_at : RW_AT ; /* 1607 */
before_or_after : RW_BEFORE ; /* 1608 */
before_or_after : RW_AFTER ; /* 1609 */
opt_by : /* empty */ ; /* 1610 */
opt_by : RW_BY ; /* 1611 */
opt_character : /* empty */ ; /* 1612 */
opt_character : RW_CHARACTER ; /* 1613 */
opt_characters : /* empty */ ; /* 1614 */
opt_characters : RW_CHARACTERS ; /* 1615 */
opt_collating : /* empty */ ; /* 1616 */
opt_collating : RW_COLLATING ; /* 1617 */
col_or_column : RW_COL ; /* 1618 */
col_or_column : RW_COLUMN ; /* 1619 */
opt_contains : /* empty */ ; /* 1620 */
opt_contains : RW_CONTAINS ; /* 1621 */
corresponding_keyword : RW_CORR ; /* 1622 */
corresponding_keyword : RW_CORRESPONDING ; /* 1623 */
opt_for : /* empty */ ; /* 1624 */
opt_for : RW_FOR ; /* 1625 */
opt_in : /* empty */ ; /* 1626 */
opt_in : RW_IN ; /* 1627 */
opt_is : /* empty */ ; /* 1628 */
opt_is : RW_IS ; /* 1629 */
opt_is_or_are : /* empty */ ; /* 1630 */
opt_is_or_are : RW_IS ; /* 1631 */
opt_is_or_are : RW_ARE ; /* 1632 */
opt_key : /* empty */ ; /* 1633 */
opt_key : RW_KEY ; /* 1634 */
opt_line_or_lines : /* empty */ ; /* 1635 */
opt_line_or_lines : RW_LINE ; /* 1636 */
opt_line_or_lines : RW_LINES ; /* 1637 */
opt_multiple : /* empty */ ; /* 1638 */
opt_multiple : RW_MULTIPLE ; /* 1639 */
opt_mode : /* empty */ ; /* 1640 */
opt_mode : RW_MODE ; /* 1641 */
opt_name : /* empty */ ; /* 1642 */
opt_name : RW_NAME ; /* 1643 */
opt_number : /* empty */ ; /* 1644 */
opt_number : RW_NUMBER ; /* 1645 */
opt_of : /* empty */ ; /* 1646 */
opt_of : RW_OF ; /* 1647 */
of_or_in : RW_OF ; /* 1648 */
of_or_in : RW_IN ; /* 1649 */
opt_on : /* empty */ ; /* 1650 */
opt_on : RW_ON ; /* 1651 */
opt_on_before_keyword : /* empty */ ; /* 1652 */
opt_on_before_keyword : CMB_ON_BEF_KWD ; /* 1653 */
pos_or_position : RW_POS ; /* 1654 */
pos_or_position : RW_POSITION ; /* 1655 */
opt_program : /* empty */ ; /* 1656 */
opt_program : RW_PROGRAM ; /* 1657 */
opt_record : /* empty */ ; /* 1658 */
opt_record : RW_RECORD ; /* 1659 */
opt_size : /* empty */ ; /* 1660 */
opt_size : RW_SIZE ; /* 1661 */
opt_status : /* empty */ ; /* 1662 */
opt_status : RW_STATUS ; /* 1663 */
opt_than : /* empty */ ; /* 1664 */
opt_than : RW_THAN ; /* 1665 */
thru_keyword : RW_THROUGH ; /* 1666 */
thru_keyword : RW_THRU ; /* 1667 */
opt_to : /* empty */ ; /* 1668 */
opt_to : RW_TO ; /* 1669 */
opt_values : /* empty */ ; /* 1670 */
opt_values : RW_VALUES ; /* 1671 */
opt_with : /* empty */ ; /* 1672 */
opt_with : RW_WITH ; /* 1673 */
opt_period : /* empty */ %prec PRTY_LOW ; /* 1674 */
opt_period : SEP_DOT ; /* 1675 */
sql_statement : STK_BEGIN STK_DECLARE STK_SECTION ; /* 1676 */
sql_statement : STK_END STK_DECLARE STK_SECTION ; /* 1677 */
sql_statement : STK_WHENEVER sql_whenever_condition sql_whenever_action ; /* 1678 */
sql_statement : STK_DECLARE sql_table_name STK_TABLE ST_LEFT_PAR sql_column_def_list ST_RIGHT_PAR ; /* 1679 */
sql_statement : STK_CONNECT STK_TO sql_server_spec ; /* 1680 */
sql_statement : STK_DISCONNECT sql_server_spec ; /* 1681 */
sql_statement : STK_SET STK_AUTOCOMMIT sql_on_off_flag ; /* 1682 */
sql_statement : STK_SET STK_CONNECTION sql_server_spec ; /* 1683 */
sql_statement : STK_SET STK_CATALOG sql_name_value ; /* 1684 */
sql_statement : STK_SET STK_SCHEMA sql_name_value ; /* 1685 */
sql_statement : STK_SET STK_NAMES sql_name_value ; /* 1686 */
sql_statement : STK_SET STK_SESSION STK_AUTHORIZATION sql_name_value ; /* 1687 */
sql_statement : STK_SET STK_CONCURRENCY sql_concurrency_type ; /* 1688 */
sql_statement : STK_SET STK_SCROLLOPTION sql_scroll_option ; /* 1689 */
sql_statement : STK_SET STK_TRANSACTION STK_ISOLATION sql_opt_level_keyword sql_isolation_level ; /* 1690 */
sql_statement : STK_COMMIT ; /* 1691 */
sql_statement : STK_ROLLBACK ; /* 1692 */
sql_statement : STK_SELECT sql_opt_set_quantifier sql_select_list sql_into_host_vars sql_opt_from_clause sql_opt_where_clause sql_opt_group_by_clause sql_opt_having_clause ; /* 1693 */
sql_statement : STK_INSERT STK_INTO sql_table_name sql_insert_source ; /* 1694 */
sql_statement : STK_DELETE sql_opt_from_table sql_opt_where_clause ; /* 1695 */
sql_statement : STK_UPDATE sql_opt_table_name STK_SET sql_update_assign_list sql_opt_where_clause ; /* 1696 */
sql_statement : STK_DECLARE sql_cursor_ref sql_opt_insensitive sql_opt_scroll STK_CURSOR sql_opt_with_hold sql_opt_with_return STK_FOR sql_cursor_spec ; /* 1697 */
sql_statement : STK_OPEN sql_cursor_ref sql_opt_using_source ; /* 1698 */
sql_statement : STK_CLOSE sql_cursor_ref ; /* 1699 */
sql_statement : STK_FETCH sql_opt_fetch_orientation sql_opt_from_keyword sql_cursor_ref sql_opt_into_target ; /* 1700 */
sql_statement : STK_DELETE sql_opt_from_table STK_WHERE STK_CURRENT STK_OF sql_cursor_ref ; /* 1701 */
sql_statement : STK_UPDATE sql_opt_table_name STK_SET sql_update_assign_list STK_WHERE STK_CURRENT STK_OF sql_cursor_ref ; /* 1702 */
sql_statement : STK_ALLOCATE STK_DESCRIPTOR sql_descriptor_ref ; /* 1703 */
sql_statement : STK_ALLOCATE sql_cursor_ref STK_CURSOR STK_FOR sql_prepared_ref ; /* 1704 */
sql_statement : STK_DEALLOCATE STK_DESCRIPTOR sql_descriptor_ref ; /* 1705 */
sql_statement : STK_DEALLOCATE STK_PREPARE sql_prepared_ref ; /* 1706 */
sql_statement : STK_DESCRIBE STK_INPUT sql_prepared_ref STK_USING STK_SQL STK_DESCRIPTOR sql_descriptor_ref ; /* 1707 */
sql_statement : STK_DESCRIBE sql_opt_output_keyword sql_prepared_ref STK_USING STK_SQL STK_DESCRIPTOR sql_descriptor_ref ; /* 1708 */
sql_statement : STK_EXECUTE STK_IMMEDIATE sql_host_var ; /* 1709 */
sql_statement : STK_EXECUTE sql_prepared_ref sql_opt_into_target sql_opt_using_source ; /* 1710 */
sql_statement : STK_PREPARE sql_prepared_ref STK_FROM sql_host_var ; /* 1711 */
sql_statement : STK_GET STK_DESCRIPTOR sql_descriptor_ref sql_get_descriptor_items ; /* 1712 */
sql_statement : STK_SET STK_DESCRIPTOR sql_descriptor_ref sql_set_descriptor_items ; /* 1713 */
sql_column_def_list : sql_column_def ; /* 1714 */
sql_column_def_list : sql_column_def_list ST_COMMA sql_column_def ; /* 1715 */
sql_column_def : sql_column_name sql_data_type sql_opt_column_constraint ; /* 1716 */
sql_column_name : ST_IDENT ; /* 1717 */
sql_data_type : sql_char_keyword ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR ; /* 1718 */
sql_data_type : sql_varchar_keyword ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR ; /* 1719 */
sql_data_type : STK_BIT ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR ; /* 1720 */
sql_data_type : STK_BIT STK_VARYING ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR ; /* 1721 */
sql_data_type : STK_NUMERIC ST_LEFT_PAR sql_unsigned_integer ST_COMMA sql_unsigned_integer ST_RIGHT_PAR ; /* 1722 */
sql_data_type : STK_NUMERIC ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR ; /* 1723 */
sql_data_type : sql_decimal_keyword ST_LEFT_PAR sql_unsigned_integer ST_COMMA sql_unsigned_integer ST_RIGHT_PAR ; /* 1724 */
sql_data_type : sql_decimal_keyword ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR ; /* 1725 */
sql_data_type : sql_decimal_keyword ; /* 1726 */
sql_data_type : STK_INTEGER ; /* 1727 */
sql_data_type : STK_INT ; /* 1728 */
sql_data_type : STK_SMALLINT ; /* 1729 */
sql_data_type : STK_FLOAT ST_LEFT_PAR sql_unsigned_integer ST_RIGHT_PAR ; /* 1730 */
sql_data_type : STK_FLOAT ; /* 1731 */
sql_data_type : STK_REAL ; /* 1732 */
sql_data_type : STK_DOUBLE STK_PRECISION ; /* 1733 */
sql_data_type : STK_DATE ; /* 1734 */
sql_data_type : STK_TIME ; /* 1735 */
sql_data_type : STK_TIMESTAMP ; /* 1736 */
sql_char_keyword : STK_CHARACTER ; /* 1737 */
sql_char_keyword : STK_CHAR ; /* 1738 */
sql_varchar_keyword : sql_char_keyword STK_VARYING ; /* 1739 */
sql_varchar_keyword : STK_VARCHAR ; /* 1740 */
sql_decimal_keyword : STK_DECIMAL ; /* 1741 */
sql_decimal_keyword : STK_DEC ; /* 1742 */
sql_unsigned_integer : ST_EXACT_NUM_LIT ; /* 1743 */
sql_opt_column_constraint : /* empty */ ; /* 1744 */
sql_opt_column_constraint : STK_NOT STK_NULL ; /* 1745 */
sql_opt_column_constraint : STK_NOT STK_NULL STK_WITH STK_DEFAULT ; /* 1746 */
sql_opt_column_constraint : STK_PRIMARY STK_KEY ; /* 1747 */
sql_opt_column_constraint : STK_UNIQUE ; /* 1748 */
sql_opt_column_constraint : STK_CHECK ST_LEFT_PAR sql_search_condition ST_RIGHT_PAR ; /* 1749 */
sql_server_spec : STK_DEFAULT ; /* 1750 */
sql_server_spec : STK_CURRENT ; /* 1751 */
sql_server_spec : STK_ALL ; /* 1752 */
sql_server_spec : sql_simple_value sql_opt_connect_as sql_opt_connect_user ; /* 1753 */
sql_opt_connect_as : /* empty */ ; /* 1754 */
sql_opt_connect_as : STK_AS sql_simple_value ; /* 1755 */
sql_opt_connect_user : /* empty */ ; /* 1756 */
sql_opt_connect_user : STK_USER sql_simple_value ; /* 1757 */
sql_name_value : sql_simple_value ; /* 1758 */
sql_name_value : sql_special_value ; /* 1759 */
sql_on_off_flag : STK_ON ; /* 1760 */
sql_on_off_flag : STK_OFF ; /* 1761 */
sql_concurrency_type : STK_LOCKCC ; /* 1762 */
sql_concurrency_type : STK_OPTCC ; /* 1763 */
sql_concurrency_type : STK_OPTCCVAL ; /* 1764 */
sql_concurrency_type : STK_READONLY ; /* 1765 */
sql_concurrency_type : STK_READ STK_ONLY ; /* 1766 */
sql_scroll_option : STK_DYNAMIC ; /* 1767 */
sql_scroll_option : STK_FAST STK_FORWARD ; /* 1768 */
sql_scroll_option : STK_FORWARD ; /* 1769 */
sql_scroll_option : STK_KEYSET ; /* 1770 */
sql_isolation_level : STK_READ STK_COMMITTED ; /* 1771 */
sql_isolation_level : STK_READ STK_UNCOMMITTED ; /* 1772 */
sql_isolation_level : STK_REPEATABLE STK_READ ; /* 1773 */
sql_isolation_level : STK_SERIALIZABLE ; /* 1774 */
sql_opt_level_keyword : /* empty */ ; /* 1775 */
sql_opt_level_keyword : STK_LEVEL ; /* 1776 */
sql_into_host_vars : STK_INTO sql_host_var_list ; /* 1777 */
sql_opt_set_quantifier : /* empty */ ; /* 1778 */
sql_opt_set_quantifier : STK_ALL ; /* 1779 */
sql_opt_set_quantifier : STK_DISTINCT ; /* 1780 */
sql_opt_from_clause : /* empty */ ; /* 1781 */
sql_opt_from_clause : STK_FROM sql_table_ref_list ; /* 1782 */
sql_select_list : ST_STAR ; /* 1783 */
sql_select_list : sql_select_item_list ; /* 1784 */
sql_select_item_list : sql_select_item ; /* 1785 */
sql_select_item_list : sql_select_item_list ST_COMMA sql_select_item ; /* 1786 */
sql_select_item : sql_value_expr ; /* 1787 */
sql_select_item : ST_IDENT ST_DOT ST_STAR ; /* 1788 */
sql_select_item : ST_IDENT ST_DOT ST_IDENT ST_DOT ST_STAR ; /* 1789 */
sql_table_ref_list : sql_table_ref_item ; /* 1790 */
sql_table_ref_list : sql_table_ref_list ST_COMMA sql_table_ref_item ; /* 1791 */
sql_table_ref_item : sql_table_primary sql_opt_range_var ; /* 1792 */
sql_opt_where_clause : /* empty */ ; /* 1793 */
sql_opt_where_clause : STK_WHERE sql_search_condition ; /* 1794 */
sql_opt_group_by_clause : /* empty */ ; /* 1795 */
sql_opt_group_by_clause : STK_GROUP STK_BY sql_column_ref_list ; /* 1796 */
sql_column_ref_list : sql_column_ref ; /* 1797 */
sql_column_ref_list : sql_column_ref_list ST_COMMA sql_column_ref ; /* 1798 */
sql_column_ref : ST_IDENT ; /* 1799 */
sql_column_ref : ST_IDENT ST_DOT ST_IDENT ; /* 1800 */
sql_column_ref : ST_IDENT ST_DOT ST_IDENT ST_DOT ST_IDENT ; /* 1801 */
sql_opt_having_clause : /* empty */ ; /* 1802 */
sql_opt_having_clause : STK_HAVING sql_search_condition ; /* 1803 */
sql_insert_source : sql_opt_insert_column_list sql_query_expr ; /* 1804 */
sql_insert_source : STK_DEFAULT STK_VALUES ; /* 1805 */
sql_opt_insert_column_list : /* empty */ ; /* 1806 */
sql_opt_insert_column_list : ST_LEFT_PAR sql_column_ref_list ST_RIGHT_PAR ; /* 1807 */
sql_update_assign_list : sql_update_assign ; /* 1808 */
sql_update_assign_list : sql_update_assign_list ST_COMMA sql_update_assign ; /* 1809 */
sql_update_assign : sql_column_ref ST_EQ sql_value_expr ; /* 1810 */
sql_cursor_ref : ST_IDENT ; /* 1811 */
sql_cursor_ref : sql_host_var ; /* 1812 */
sql_opt_insensitive : /* empty */ ; /* 1813 */
sql_opt_insensitive : STK_INSENSITIVE ; /* 1814 */
sql_opt_scroll : /* empty */ ; /* 1815 */
sql_opt_scroll : STK_SCROLL ; /* 1816 */
sql_opt_with_hold : /* empty */ ; /* 1817 */
sql_opt_with_hold : STK_WITH_HOLD ; /* 1818 */
sql_opt_with_return : /* empty */ ; /* 1819 */
sql_opt_with_return : STK_WITH_RETURN ; /* 1820 */
sql_cursor_spec : sql_query_expr sql_opt_order_by_clause sql_opt_cursor_for_clause sql_opt_optimize_for ; /* 1821 */
sql_cursor_spec : sql_prepared_ref ; /* 1822 */
sql_opt_order_by_clause : /* empty */ ; /* 1823 */
sql_opt_order_by_clause : STK_ORDER STK_BY sql_order_item_list ; /* 1824 */
sql_order_item_list : sql_order_item ; /* 1825 */
sql_order_item_list : sql_order_item_list ST_COMMA sql_order_item ; /* 1826 */
sql_order_item : sql_order_key sql_opt_order_direction ; /* 1827 */
sql_order_key : sql_column_ref ; /* 1828 */
sql_order_key : ST_EXACT_NUM_LIT ; /* 1829 */
sql_opt_order_direction : /* empty */ ; /* 1830 */
sql_opt_order_direction : STK_ASC ; /* 1831 */
sql_opt_order_direction : STK_DESC ; /* 1832 */
sql_opt_cursor_for_clause : /* empty */ ; /* 1833 */
sql_opt_cursor_for_clause : STK_FOR sql_cursor_access ; /* 1834 */
sql_cursor_access : STK_READ STK_ONLY ; /* 1835 */
sql_cursor_access : STK_FETCH STK_ONLY ; /* 1836 */
sql_cursor_access : STK_UPDATE sql_opt_update_of_columns ; /* 1837 */
sql_opt_update_of_columns : /* empty */ ; /* 1838 */
sql_opt_update_of_columns : STK_OF sql_column_ref_list ; /* 1839 */
sql_opt_optimize_for : /* empty */ ; /* 1840 */
sql_opt_optimize_for : STK_OPTIMIZE STK_FOR sql_unsigned_integer sql_row_keyword ; /* 1841 */
sql_row_keyword : STK_ROW ; /* 1842 */
sql_row_keyword : STK_ROWS ; /* 1843 */
sql_opt_from_table : /* empty */ ; /* 1844 */
sql_opt_from_table : STK_FROM sql_table_name ; /* 1845 */
sql_opt_table_name : /* empty */ ; /* 1846 */
sql_opt_table_name : sql_table_name ; /* 1847 */
sql_opt_fetch_orientation : /* empty */ ; /* 1848 */
sql_opt_fetch_orientation : STK_NEXT ; /* 1849 */
sql_opt_fetch_orientation : STK_PRIOR ; /* 1850 */
sql_opt_fetch_orientation : STK_FIRST ; /* 1851 */
sql_opt_fetch_orientation : STK_LAST ; /* 1852 */
sql_opt_fetch_orientation : STK_ABSOLUTE sql_unsigned_integer ; /* 1853 */
sql_opt_fetch_orientation : STK_RELATIVE sql_unsigned_integer ; /* 1854 */
sql_opt_from_keyword : /* empty */ ; /* 1855 */
sql_opt_from_keyword : STK_FROM ; /* 1856 */
sql_whenever_condition : STK_SQLERROR ; /* 1857 */
sql_whenever_condition : STK_SQLWARNING ; /* 1858 */
sql_whenever_condition : STK_NOT STK_FOUND ; /* 1859 */
sql_whenever_action : STK_GO STK_TO sql_whenever_label ; /* 1860 */
sql_whenever_action : STK_GOTO sql_whenever_label ; /* 1861 */
sql_whenever_action : STK_CONTINUE ; /* 1862 */
sql_whenever_action : RW_PERFORM sql_whenever_label ; /* 1863 */
sql_whenever_label : ST_COLON ST_IDENT ; /* 1864 */
sql_whenever_label : ST_IDENT ; /* 1865 */
sql_prepared_ref : ST_IDENT ; /* 1866 */
sql_prepared_ref : sql_host_var ; /* 1867 */
sql_opt_into_target : /* empty */ ; /* 1868 */
sql_opt_into_target : STK_INTO sql_host_var_list ; /* 1869 */
sql_opt_into_target : STK_INTO STK_SQL STK_DESCRIPTOR sql_descriptor_ref ; /* 1870 */
sql_opt_using_source : /* empty */ ; /* 1871 */
sql_opt_using_source : STK_USING sql_host_var_list ; /* 1872 */
sql_opt_using_source : STK_USING STK_SQL STK_DESCRIPTOR sql_descriptor_ref ; /* 1873 */
sql_descriptor_ref : sql_simple_value ; /* 1874 */
sql_opt_output_keyword : /* empty */ ; /* 1875 */
sql_opt_output_keyword : STK_OUTPUT ; /* 1876 */
sql_get_descriptor_items : sql_host_var_with_indicator ST_EQ STK_COUNT ; /* 1877 */
sql_get_descriptor_items : STK_VALUE sql_simple_value sql_get_assign_list ; /* 1878 */
sql_get_assign_list : sql_get_assign ; /* 1879 */
sql_get_assign_list : sql_get_assign_list ST_COMMA sql_get_assign ; /* 1880 */
sql_get_assign : sql_host_var_with_indicator ST_EQ ST_IDENT ; /* 1881 */
sql_set_descriptor_items : sql_host_var_with_indicator ST_EQ STK_COUNT ; /* 1882 */
sql_set_descriptor_items : STK_VALUE sql_simple_value sql_set_assign_list ; /* 1883 */
sql_set_assign_list : sql_set_assign ; /* 1884 */
sql_set_assign_list : sql_set_assign_list ST_COMMA sql_set_assign ; /* 1885 */
sql_set_assign : ST_IDENT ST_EQ sql_simple_value ; /* 1886 */
sql_simple_value : ST_STR_LITER ; /* 1887 */
sql_simple_value : ST_EXACT_NUM_LIT ; /* 1888 */
sql_simple_value : ST_IDENT ; /* 1889 */
sql_opt_value_expr : /* empty */ ; /* 1890 */
sql_opt_value_expr : sql_value_expr ; /* 1891 */
sql_value_expr : sql_term ; /* 1892 */
sql_value_expr : sql_value_expr ST_PLUS sql_term ; /* 1893 */
sql_value_expr : sql_value_expr ST_MINUS sql_term ; /* 1894 */
sql_value_expr : sql_value_expr ST_VERT ST_VERT sql_term ; /* 1895 */
sql_term : sql_factor ; /* 1896 */
sql_term : sql_term ST_STAR sql_factor ; /* 1897 */
sql_term : sql_term ST_SLASH sql_factor ; /* 1898 */
sql_factor : sql_primary ; /* 1899 */
sql_factor : ST_PLUS sql_primary ; /* 1900 */
sql_factor : ST_MINUS sql_primary ; /* 1901 */
sql_primary : ST_STR_LITER ; /* 1902 */
sql_primary : ST_EXACT_NUM_LIT ; /* 1903 */
sql_primary : ST_APPROX_NUM_LIT ; /* 1904 */
sql_primary : STK_DEFAULT ; /* 1905 */
sql_primary : STK_NULL ; /* 1906 */
sql_primary : sql_column_ref ; /* 1907 */
sql_primary : sql_host_var_with_indicator ; /* 1908 */
sql_primary : ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1909 */
sql_primary : sql_scalar_function ; /* 1910 */
sql_primary : sql_special_value ; /* 1911 */
sql_primary : sql_aggregate_function ; /* 1912 */
sql_host_var_list : sql_host_var_with_indicator ; /* 1913 */
sql_host_var_list : sql_host_var_list ST_COMMA sql_host_var_with_indicator ; /* 1914 */
sql_host_var_with_indicator : sql_host_var ; /* 1915 */
sql_host_var_with_indicator : sql_host_var sql_host_var ; /* 1916 */
sql_host_var_with_indicator : sql_host_var STK_INDICATOR sql_host_var ; /* 1917 */
sql_host_var : ST_COLON sql_host_var_name_list ; /* 1918 */
sql_host_var_name_list : sql_host_var_name ; /* 1919 */
sql_host_var_name_list : sql_host_var_name_list ST_DOT sql_host_var_name ; /* 1920 */
sql_host_var_name : ST_IDENT ; /* 1921 */
sql_scalar_function : STK_BIT_LENGTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1922 */
sql_scalar_function : STK_OCTET_LENGTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1923 */
sql_scalar_function : STK_CHAR_LENGTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1924 */
sql_scalar_function : STK_CHARACTER_LENGTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1925 */
sql_scalar_function : STK_CASE sql_when_clause_list STK_ELSE sql_value_expr STK_END ; /* 1926 */
sql_scalar_function : STK_CAST ST_LEFT_PAR sql_value_expr STK_AS sql_data_type ST_RIGHT_PAR ; /* 1927 */
sql_scalar_function : STK_CONVERT ST_LEFT_PAR sql_data_type ST_COMMA sql_value_expr sql_opt_convert_style ST_RIGHT_PAR ; /* 1928 */
sql_scalar_function : STK_CONVERT ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1929 */
sql_scalar_function : STK_DATEPART ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1930 */
sql_scalar_function : STK_DAY ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1931 */
sql_scalar_function : STK_MONTH ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1932 */
sql_scalar_function : STK_YEAR ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1933 */
sql_scalar_function : STK_DATEADD ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1934 */
sql_scalar_function : STK_DATEDIFF ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1935 */
sql_scalar_function : STK_LEFT ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1936 */
sql_scalar_function : STK_RIGHT ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1937 */
sql_scalar_function : STK_LOWER ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1938 */
sql_scalar_function : STK_UPPER ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1939 */
sql_scalar_function : STK_POSITION ST_LEFT_PAR sql_value_expr STK_IN sql_value_expr ST_RIGHT_PAR ; /* 1940 */
sql_scalar_function : STK_RAND ST_LEFT_PAR sql_opt_value_expr ST_RIGHT_PAR ; /* 1941 */
sql_scalar_function : STK_REPLACE ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1942 */
sql_scalar_function : STK_STR ST_LEFT_PAR sql_value_expr ST_RIGHT_PAR ; /* 1943 */
sql_scalar_function : STK_STR ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1944 */
sql_scalar_function : STK_STR ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1945 */
sql_scalar_function : STK_SUBSTRING ST_LEFT_PAR sql_value_expr STK_FROM sql_value_expr STK_FOR sql_value_expr ST_RIGHT_PAR ; /* 1946 */
sql_scalar_function : STK_SUBSTRING ST_LEFT_PAR sql_value_expr ST_COMMA sql_value_expr ST_COMMA sql_value_expr ST_RIGHT_PAR ; /* 1947 */
sql_scalar_function : STK_TRIM ST_LEFT_PAR sql_trim_spec sql_value_expr STK_FROM sql_value_expr ST_RIGHT_PAR ; /* 1948 */
sql_trim_spec : STK_LEADING ; /* 1949 */
sql_trim_spec : STK_TRAILING ; /* 1950 */
sql_trim_spec : STK_BOTH ; /* 1951 */
sql_when_clause_list : sql_when_clause ; /* 1952 */
sql_when_clause_list : sql_when_clause_list sql_when_clause ; /* 1953 */
sql_when_clause : STK_WHEN sql_value_expr STK_THEN sql_value_expr ; /* 1954 */
sql_opt_convert_style : /* empty */ ; /* 1955 */
sql_opt_convert_style : ST_COMMA sql_unsigned_integer ; /* 1956 */
sql_special_value : STK_USER ; /* 1957 */
sql_special_value : STK_CURRENT_USER ; /* 1958 */
sql_special_value : STK_SESSION_USER ; /* 1959 */
sql_special_value : STK_SYSTEM_USER ; /* 1960 */
sql_special_value : STK_CURRENT_DATE ; /* 1961 */
sql_special_value : STK_CURRENT STK_DATE ; /* 1962 */
sql_special_value : STK_CURRENT_TIME ; /* 1963 */
sql_special_value : STK_CURRENT STK_TIME ; /* 1964 */
sql_special_value : STK_CURRENT_TIMESTAMP ; /* 1965 */
sql_special_value : STK_CURRENT STK_TIMESTAMP ; /* 1966 */
sql_aggregate_function : STK_COUNT ST_LEFT_PAR ST_STAR ST_RIGHT_PAR ; /* 1967 */
sql_aggregate_function : STK_COUNT ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR ; /* 1968 */
sql_aggregate_function : STK_AVG ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR ; /* 1969 */
sql_aggregate_function : STK_MAX ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR ; /* 1970 */
sql_aggregate_function : STK_MIN ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR ; /* 1971 */
sql_aggregate_function : STK_SUM ST_LEFT_PAR sql_opt_set_quantifier sql_value_expr ST_RIGHT_PAR ; /* 1972 */
sql_search_condition : sql_boolean_term ; /* 1973 */
sql_search_condition : sql_search_condition STK_OR sql_boolean_term ; /* 1974 */
sql_boolean_term : sql_boolean_factor ; /* 1975 */
sql_boolean_term : sql_boolean_term STK_AND sql_boolean_factor ; /* 1976 */
sql_boolean_factor : sql_boolean_test ; /* 1977 */
sql_boolean_factor : STK_NOT sql_boolean_test ; /* 1978 */
sql_boolean_test : sql_predicate ; /* 1979 */
sql_predicate : ST_LEFT_PAR sql_search_condition ST_RIGHT_PAR ; /* 1980 */
sql_predicate : sql_row_value_constructor sql_comp_op sql_row_value_constructor ; /* 1981 */
sql_predicate : sql_row_value_constructor STK_BETWEEN sql_row_value_constructor STK_AND sql_row_value_constructor ; /* 1982 */
sql_predicate : sql_value_expr STK_NOT STK_BETWEEN sql_value_expr STK_AND sql_value_expr ; /* 1983 */
sql_predicate : sql_row_value_constructor STK_IN ST_LEFT_PAR sql_value_expr_list ST_RIGHT_PAR ; /* 1984 */
sql_predicate : sql_value_expr STK_NOT STK_IN ST_LEFT_PAR sql_value_expr_list ST_RIGHT_PAR ; /* 1985 */
sql_predicate : sql_value_expr STK_LIKE sql_value_expr ; /* 1986 */
sql_predicate : sql_value_expr STK_NOT STK_LIKE sql_value_expr ; /* 1987 */
sql_predicate : sql_column_ref STK_IS STK_NULL ; /* 1988 */
sql_predicate : sql_column_ref STK_IS STK_NOT STK_NULL ; /* 1989 */
sql_predicate : STK_EXISTS ST_LEFT_PAR sql_query_expr ST_RIGHT_PAR ; /* 1990 */
sql_predicate : STK_UNIQUE ST_LEFT_PAR sql_query_expr ST_RIGHT_PAR ; /* 1991 */
sql_comp_op : ST_EQ ; /* 1992 */
sql_comp_op : ST_LT ST_GT ; /* 1993 */
sql_comp_op : ST_GT ; /* 1994 */
sql_comp_op : ST_GT ST_EQ ; /* 1995 */
sql_comp_op : ST_LT ; /* 1996 */
sql_comp_op : ST_LT ST_EQ ; /* 1997 */
sql_comp_op : ST_RIGHT_ANGLE ST_EQ ; /* 1998 */
sql_comp_op : ST_RIGHT_ANGLE ST_LT ; /* 1999 */
sql_comp_op : ST_RIGHT_ANGLE ST_GT ; /* 2000 */
sql_query_expr : sql_joined_table ; /* 2001 */
sql_query_expr : sql_non_join_query_expr ; /* 2002 */
sql_joined_table : sql_table_primary sql_opt_natural sql_join_type STK_JOIN sql_table_primary sql_opt_join_spec ; /* 2003 */
sql_joined_table : sql_table_primary STK_CROSS STK_JOIN sql_table_primary ; /* 2004 */
sql_joined_table : ST_LEFT_PAR sql_joined_table ST_RIGHT_PAR ; /* 2005 */
sql_opt_natural : /* empty */ ; /* 2006 */
sql_opt_natural : STK_NATURAL ; /* 2007 */
sql_join_type : STK_INNER ; /* 2008 */
sql_join_type : STK_LEFT ; /* 2009 */
sql_join_type : STK_LEFT STK_OUTER ; /* 2010 */
sql_join_type : STK_RIGHT ; /* 2011 */
sql_join_type : STK_RIGHT STK_OUTER ; /* 2012 */
sql_join_type : STK_UNION ; /* 2013 */
sql_opt_join_spec : /* empty */ ; /* 2014 */
sql_opt_join_spec : STK_ON sql_search_condition ; /* 2015 */
sql_opt_join_spec : STK_USING ST_LEFT_PAR sql_column_ref_list ST_RIGHT_PAR ; /* 2016 */
sql_table_primary : sql_table_name ; /* 2017 */
sql_table_primary : ST_LEFT_PAR sql_query_expr ST_RIGHT_PAR ; /* 2018 */
sql_opt_range_var : /* empty */ ; /* 2019 */
sql_opt_range_var : sql_opt_as_keyword ST_IDENT ; /* 2020 */
sql_opt_as_keyword : /* empty */ ; /* 2021 */
sql_opt_as_keyword : STK_AS ; /* 2022 */
sql_non_join_query_expr : sql_non_join_query_term ; /* 2023 */
sql_non_join_query_expr : sql_query_expr STK_UNION sql_opt_all sql_opt_corresponding sql_query_term ; /* 2024 */
sql_non_join_query_expr : sql_query_expr STK_EXCEPT sql_opt_all sql_opt_corresponding sql_query_term ; /* 2025 */
sql_opt_all : /* empty */ ; /* 2026 */
sql_opt_all : STK_ALL ; /* 2027 */
sql_opt_corresponding : /* empty */ ; /* 2028 */
sql_opt_corresponding : STK_CORRESPONDING sql_opt_corresponding_by ; /* 2029 */
sql_opt_corresponding_by : /* empty */ ; /* 2030 */
sql_opt_corresponding_by : STK_BY ST_LEFT_PAR sql_column_ref_list ST_RIGHT_PAR ; /* 2031 */
sql_non_join_query_term : sql_simple_table ; /* 2032 */
sql_non_join_query_term : sql_query_term STK_INTERSECT sql_opt_all sql_opt_corresponding sql_query_primary ; /* 2033 */
sql_query_term : sql_non_join_query_term ; /* 2034 */
sql_query_term : sql_joined_table ; /* 2035 */
sql_query_primary : sql_simple_table ; /* 2036 */
sql_query_primary : sql_joined_table ; /* 2037 */
sql_simple_table : STK_TABLE sql_table_name ; /* 2038 */
sql_simple_table : STK_VALUES sql_row_value_list ; /* 2039 */
sql_simple_table : STK_SELECT sql_opt_set_quantifier sql_select_list STK_FROM sql_table_ref_list sql_opt_where_clause sql_opt_group_by_clause sql_opt_having_clause ; /* 2040 */
sql_row_value_list : sql_row_value ; /* 2041 */
sql_row_value_list : sql_row_value_list ST_COMMA sql_row_value ; /* 2042 */
sql_row_value : sql_row_value_constructor ; /* 2043 */
sql_row_value_constructor : sql_value_expr ; /* 2044 */
sql_row_value_constructor : ST_LEFT_PAR sql_value_expr_list ST_RIGHT_PAR ; /* 2045 */
sql_row_value_constructor : ST_LEFT_PAR sql_query_expr ST_RIGHT_PAR ; /* 2046 */
sql_value_expr_list : sql_value_expr ; /* 2047 */
sql_value_expr_list : sql_value_expr_list ST_COMMA sql_value_expr ; /* 2048 */
sql_table_name : ST_IDENT ; /* 2049 */
sql_table_name : ST_IDENT ST_DOT ST_IDENT ; /* 2050 */
cics_assign_names_off : /* empty */ ; /* 2051 */
cics_command : CTK_ASSIGN empty_null_node cics_assign_names_off cics_assign_group_list ; /* 2052 */
cics_command : CTK_HANDLE CTK_AID empty_null_node cics_condition_handler_list ; /* 2053 */
cics_command : CTK_HANDLE CTK_CONDITION empty_null_node cics_condition_handler_list ; /* 2054 */
cics_command : CTK_IGNORE CTK_CONDITION empty_null_node cics_condition_handler_list ; /* 2055 */
cics_begin_options : /* empty */ ; /* 2056 */
cics_command : cics_command_head cics_begin_options cics_option_list ; /* 2057 */
cics_command : error ; /* 2058 */
cics_assign_group_list : /* empty */ ; /* 2059 */
cics_assign_group_list : cics_assign_group_list cics_assign_group ; /* 2060 */
cics_assign_value_start : /* empty */ ; /* 2061 */
cics_assign_group : TK_CHAR_STRING cics_assign_value_start SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2062 */
cics_condition_handler_list : /* empty */ ; /* 2063 */
cics_condition_handler_list : cics_condition_handler_list cics_condition_handler ; /* 2064 */
cics_condition_handler : cics_condition_name ; /* 2065 */
cics_condition_handler : cics_condition_name SEP_LEFT_PAR cics_label_value SEP_RIGHT_PAR ; /* 2066 */
cics_condition_name : CTK_ALLOCERR ; /* 2067 */
cics_condition_name : CTK_BMS ; /* 2068 */
cics_condition_name : CTK_CBIDERR ; /* 2069 */
cics_condition_name : CTK_CCERROR ; /* 2070 */
cics_condition_name : CTK_CHANGED ; /* 2071 */
cics_condition_name : CTK_DISABLED ; /* 2072 */
cics_condition_name : CTK_DSSTAT ; /* 2073 */
cics_condition_name : CTK_DUPKEY ; /* 2074 */
cics_condition_name : CTK_DUPREC ; /* 2075 */
cics_condition_name : CTK_ENDDATA ; /* 2076 */
cics_condition_name : CTK_ENDFILE ; /* 2077 */
cics_condition_name : CTK_ENDINPT ; /* 2078 */
cics_condition_name : CTK_ENQBUSY ; /* 2079 */
cics_condition_name : CTK_ENVDEFERR ; /* 2080 */
cics_condition_name : CTK_EOC ; /* 2081 */
cics_condition_name : CTK_EODS ; /* 2082 */
cics_condition_name : CTK_EOF ; /* 2083 */
cics_condition_name : CTK_ERROR ; /* 2084 */
cics_condition_name : CTK_EXPIRED ; /* 2085 */
cics_condition_name : CTK_FILENOTFOUND ; /* 2086 */
cics_condition_name : CTK_FUNCERR ; /* 2087 */
cics_condition_name : CTK_IGREQCD ; /* 2088 */
cics_condition_name : CTK_IGREQID ; /* 2089 */
cics_condition_name : CTK_ILLOGIC ; /* 2090 */
cics_condition_name : CTK_INBFMH ; /* 2091 */
cics_condition_name : CTK_INPARTN ; /* 2092 */
cics_condition_name : CTK_INVERRTERM ; /* 2093 */
cics_condition_name : CTK_INVLDC ; /* 2094 */
cics_condition_name : CTK_INVMPSZ ; /* 2095 */
cics_condition_name : CTK_INVPARTN ; /* 2096 */
cics_condition_name : CTK_INVPARTNSET ; /* 2097 */
cics_condition_name : CTK_INVREQ ; /* 2098 */
cics_condition_name : CTK_IOERR ; /* 2099 */
cics_condition_name : CTK_ISCINVREQ ; /* 2100 */
cics_condition_name : CTK_ITEMERR ; /* 2101 */
cics_condition_name : CTK_JIDERR ; /* 2102 */
cics_condition_name : CTK_LENGERR ; /* 2103 */
cics_condition_name : CTK_LOADING ; /* 2104 */
cics_condition_name : CTK_LOCKED ; /* 2105 */
cics_condition_name : CTK_MAPERROR ; /* 2106 */
cics_condition_name : CTK_MAPFAIL ; /* 2107 */
cics_condition_name : CTK_NAMEERROR ; /* 2108 */
cics_condition_name : CTK_NETNAMEIDERR ; /* 2109 */
cics_condition_name : CTK_NODEIDERR ; /* 2110 */
cics_condition_name : CTK_NOJBUFSP ; /* 2111 */
cics_condition_name : CTK_NONVAL ; /* 2112 */
cics_condition_name : CTK_NOPASSBKRD ; /* 2113 */
cics_condition_name : CTK_NOPASSBKWR ; /* 2114 */
cics_condition_name : CTK_NOSPACE ; /* 2115 */
cics_condition_name : CTK_NOSPOOL ; /* 2116 */
cics_condition_name : CTK_NOSTART ; /* 2117 */
cics_condition_name : CTK_NOSTG ; /* 2118 */
cics_condition_name : CTK_NOTALLOC ; /* 2119 */
cics_condition_name : CTK_NOTAUTH ; /* 2120 */
cics_condition_name : CTK_NOTFND ; /* 2121 */
cics_condition_name : CTK_NOTOPEN ; /* 2122 */
cics_condition_name : CTK_OPENERR ; /* 2123 */
cics_condition_name : CTK_OUTDESCERR ; /* 2124 */
cics_condition_name : CTK_OUTDESCRERR ; /* 2125 */
cics_condition_name : CTK_PARTNERIDERR ; /* 2126 */
cics_condition_name : CTK_PARTNFAIL ; /* 2127 */
cics_condition_name : CTK_PGMIDERR ; /* 2128 */
cics_condition_name : CTK_QBUSY ; /* 2129 */
cics_condition_name : CTK_QIDERR ; /* 2130 */
cics_condition_name : CTK_QZERO ; /* 2131 */
cics_condition_name : CTK_RDATT ; /* 2132 */
cics_condition_name : CTK_RECORDBUSY ; /* 2133 */
cics_condition_name : CTK_RETPAGE ; /* 2134 */
cics_condition_name : CTK_ROLLEDBACK ; /* 2135 */
cics_condition_name : CTK_RTEFAIL ; /* 2136 */
cics_condition_name : CTK_RTESOME ; /* 2137 */
cics_condition_name : CTK_SELNERR ; /* 2138 */
cics_condition_name : CTK_SESSBUSY ; /* 2139 */
cics_condition_name : CTK_SESSIONERR ; /* 2140 */
cics_condition_name : CTK_SIGNAL ; /* 2141 */
cics_condition_name : CTK_SPOLBUSY ; /* 2142 */
cics_condition_name : CTK_SPOLERR ; /* 2143 */
cics_condition_name : CTK_STRELERR ; /* 2144 */
cics_condition_name : CTK_SUPPRESSED ; /* 2145 */
cics_condition_name : CTK_SYMBOLERR ; /* 2146 */
cics_condition_name : CTK_SYSBUSY ; /* 2147 */
cics_condition_name : CTK_SYSIDERR ; /* 2148 */
cics_condition_name : CTK_TEMPLATERR ; /* 2149 */
cics_condition_name : CTK_TERMERR ; /* 2150 */
cics_condition_name : CTK_TERMIDERR ; /* 2151 */
cics_condition_name : CTK_TRANSIDERR ; /* 2152 */
cics_condition_name : CTK_TSIOERR ; /* 2153 */
cics_condition_name : CTK_UNEXPIN ; /* 2154 */
cics_condition_name : CTK_USERIDERR ; /* 2155 */
cics_condition_name : CTK_WRBRK ; /* 2156 */
cics_condition_name : CTK_WRONGSTAT ; /* 2157 */
cics_condition_name : TK_USER_DEFD_WORD ; /* 2158 */
cics_option_list : /* empty */ ; /* 2159 */
cics_option_list : cics_option_list cics_option ; /* 2160 */
cics_command_head : CTK_ABEND empty_null_node ; /* 2161 */
cics_command_head : CTK_ADDRESS empty_null_node %prec PRTY_LOW ; /* 2162 */
cics_command_head : CTK_ADDRESS empty_null_node cics_leading_set_option ; /* 2163 */
cics_command_head : CTK_ASKTIME empty_null_node ; /* 2164 */
cics_command_head : CTK_BIF CTK_DEEDIT empty_null_node ; /* 2165 */
cics_command_head : CTK_DELAY empty_null_node ; /* 2166 */
cics_command_head : CTK_DELETE empty_null_node ; /* 2167 */
cics_command_head : CTK_DELETEQ CTK_TD empty_null_node ; /* 2168 */
cics_command_head : CTK_DELETEQ CTK_TS empty_null_node ; /* 2169 */
cics_command_head : CTK_DUMP empty_null_node ; /* 2170 */
cics_command_head : CTK_ENDBR empty_null_node ; /* 2171 */
cics_command_head : CTK_FORMATTIME empty_null_node ; /* 2172 */
cics_command_head : CTK_FREEMAIN empty_null_node ; /* 2173 */
cics_command_head : CTK_GETMAIN empty_null_node ; /* 2174 */
cics_command_head : CTK_HANDLE CTK_ABEND empty_null_node ; /* 2175 */
cics_command_head : CTK_LINK empty_null_node ; /* 2176 */
cics_command_head : CTK_PUSH CTK_HANDLE empty_null_node ; /* 2177 */
cics_command_head : CTK_READ empty_null_node ; /* 2178 */
cics_command_head : CTK_READNEXT empty_null_node ; /* 2179 */
cics_command_head : CTK_READPREV empty_null_node ; /* 2180 */
cics_command_head : CTK_READQ CTK_TS empty_null_node ; /* 2181 */
cics_command_head : CTK_RECEIVE empty_null_node %prec PRTY_LOW ; /* 2182 */
cics_command_head : CTK_RECEIVE empty_null_node cics_leading_map_option ; /* 2183 */
cics_command_head : CTK_RETRIEVE empty_null_node ; /* 2184 */
cics_command_head : CTK_RETURN empty_null_node ; /* 2185 */
cics_command_head : CTK_REWRITE empty_null_node ; /* 2186 */
cics_command_head : CTK_SEND empty_null_node %prec PRTY_LOW ; /* 2187 */
cics_command_head : CTK_SEND empty_null_node cics_leading_map_option ; /* 2188 */
cics_command_head : CTK_SEND CTK_TEXT empty_null_node ; /* 2189 */
cics_command_head : CTK_START empty_null_node ; /* 2190 */
cics_command_head : CTK_STARTBR empty_null_node ; /* 2191 */
cics_command_head : CTK_SYNCPOINT empty_null_node ; /* 2192 */
cics_command_head : CTK_UNLOCK empty_null_node ; /* 2193 */
cics_command_head : CTK_WRITE empty_null_node ; /* 2194 */
cics_command_head : CTK_WRITEQ CTK_TD empty_null_node ; /* 2195 */
cics_command_head : CTK_WRITEQ CTK_TS empty_null_node ; /* 2196 */
cics_command_head : CTK_XCTL empty_null_node ; /* 2197 */
cics_option : CTK_ABCODE SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2198 */
cics_option : CTK_ABSTIME SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2199 */
cics_option : CTK_ACEE SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR ; /* 2200 */
cics_option : CTK_AFTER ; /* 2201 */
cics_option : CTK_ALARM ; /* 2202 */
cics_option : CTK_ALTERNATE ; /* 2203 */
cics_option : CTK_ASIS ; /* 2204 */
cics_option : CTK_AT SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2205 */
cics_option : CTK_AT ; /* 2206 */
cics_option : CTK_ATTACH ; /* 2207 */
cics_option : CTK_ATTACHID SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2208 */
cics_option : CTK_AUXILIARY ; /* 2209 */
cics_option : CTK_BELOW ; /* 2210 */
cics_option : CTK_BUFFER ; /* 2211 */
cics_option : CTK_CANCEL ; /* 2212 */
cics_option : CTK_CBUFF ; /* 2213 */
cics_option : CTK_CICSDATAKEY ; /* 2214 */
cics_option : CTK_CNOTCOMPL ; /* 2215 */
cics_option : CTK_COMMAREA SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2216 */
cics_option : CTK_COMPLETE ; /* 2217 */
cics_option : CTK_CONFIRM ; /* 2218 */
cics_option : CTK_CONSISTENT ; /* 2219 */
cics_option : CTK_CONVID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2220 */
cics_option : CTK_CTLCHAR SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2221 */
cics_option : CTK_CURSOR SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2222 */
cics_option : CTK_CURSOR ; /* 2223 */
cics_option : CTK_CWA SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR ; /* 2224 */
cics_option : CTK_DATA SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2225 */
cics_option : CTK_DATALENGTH SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2226 */
cics_option : CTK_DATAONLY ; /* 2227 */
cics_option : CTK_DATAPOINTER SEP_LEFT_PAR cics_pointer_area SEP_RIGHT_PAR ; /* 2228 */
cics_option : CTK_DATASET SEP_LEFT_PAR cics_file_value SEP_RIGHT_PAR ; /* 2229 */
cics_option : CTK_DATE SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2230 */
cics_option : CTK_DATEFORM SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2231 */
cics_option : CTK_DATESEP SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2232 */
cics_option : CTK_DATESEP ; /* 2233 */
cics_option : CTK_DAYCOUNT SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2234 */
cics_option : CTK_DAYOFMONTH SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2235 */
cics_option : CTK_DAYOFWEEK SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2236 */
cics_option : CTK_DCT ; /* 2237 */
cics_option : CTK_DDMMYY SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2238 */
cics_option : CTK_DDMMYYYY SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2239 */
cics_option : CTK_DEBKEY ; /* 2240 */
cics_option : CTK_DEBREC ; /* 2241 */
cics_option : CTK_DEFAULT ; /* 2242 */
cics_option : CTK_DEFRESP ; /* 2243 */
cics_option : CTK_DEST SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2244 */
cics_option : CTK_DUMPCODE SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2245 */
cics_option : CTK_EIB SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR ; /* 2246 */
cics_option : CTK_ENDACTIVITY ; /* 2247 */
cics_option : CTK_EQUAL ; /* 2248 */
cics_option : CTK_ERASE ; /* 2249 */
cics_option : CTK_ERASEAUP ; /* 2250 */
cics_option : CTK_FCT ; /* 2251 */
cics_option : CTK_FIELD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2252 */
cics_option : CTK_FILE SEP_LEFT_PAR cics_file_value SEP_RIGHT_PAR ; /* 2253 */
cics_option : CTK_FLENGTH SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2254 */
cics_option : CTK_FMH ; /* 2255 */
cics_option : CTK_FOR ; /* 2256 */
cics_option : CTK_FORMFEED ; /* 2257 */
cics_option : CTK_FREEKB ; /* 2258 */
cics_option : CTK_FROM SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2259 */
cics_option : CTK_FRSET ; /* 2260 */
cics_option : CTK_FULLDATE SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2261 */
cics_option : CTK_GENERIC ; /* 2262 */
cics_option : CTK_GTEQ ; /* 2263 */
cics_option : CTK_HONEOM ; /* 2264 */
cics_option : CTK_HOURS SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2265 */
cics_option : CTK_IMMEDIATE ; /* 2266 */
cics_option : CTK_INITIMG SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2267 */
cics_option : CTK_INPARTN SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2268 */
cics_option : CTK_INPUTMSG SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2269 */
cics_option : CTK_INPUTMSGLEN SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2270 */
cics_option : CTK_INTERVAL SEP_LEFT_PAR cics_interval_value SEP_RIGHT_PAR ; /* 2271 */
cics_option : CTK_INTO SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2272 */
cics_option : CTK_INVITE ; /* 2273 */
cics_option : CTK_ITEM SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2274 */
cics_option : CTK_KEYLENGTH SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2275 */
cics_option : CTK_L40 ; /* 2276 */
cics_option : CTK_L64 ; /* 2277 */
cics_option : CTK_L80 ; /* 2278 */
cics_option : CTK_LABEL SEP_LEFT_PAR cics_label_value SEP_RIGHT_PAR ; /* 2279 */
cics_option : CTK_LAST ; /* 2280 */
cics_option : CTK_LDC SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2281 */
cics_option : CTK_LEAVEKB ; /* 2282 */
cics_option : CTK_LENGTH SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2283 */
cics_option : CTK_LINEADDR SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2284 */
cics_option : CTK_MAIN ; /* 2285 */
cics_option : CTK_MAP SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2286 */
cics_option : CTK_MAPONLY ; /* 2287 */
cics_option : CTK_MAPPED ; /* 2288 */
cics_option : CTK_MAPPINGDEV SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2289 */
cics_option : CTK_MAPSET SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2290 */
cics_option : CTK_MASSINSERT ; /* 2291 */
cics_option : CTK_MAXFLENGTH SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2292 */
cics_option : CTK_MAXLENGTH SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2293 */
cics_option : CTK_MINUTES SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2294 */
cics_option : CTK_MMDDYY SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2295 */
cics_option : CTK_MMDDYYYY SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2296 */
cics_option : CTK_MONTHOFYEAR SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2297 */
cics_option : CTK_NEXT ; /* 2298 */
cics_option : CTK_NOCHECK ; /* 2299 */
cics_option : CTK_NODUMP ; /* 2300 */
cics_option : CTK_NOEDIT ; /* 2301 */
cics_option : CTK_NOHANDLE ; /* 2302 */
cics_option : CTK_NOSUSPEND ; /* 2303 */
cics_option : CTK_NOTRUNCATE ; /* 2304 */
cics_option : CTK_NUMITEMS SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2305 */
cics_option : CTK_NUMREC SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2306 */
cics_option : CTK_OUTPARTN SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2307 */
cics_option : CTK_PAGING ; /* 2308 */
cics_option : CTK_PASSBK ; /* 2309 */
cics_option : CTK_PCT ; /* 2310 */
cics_option : CTK_PPT ; /* 2311 */
cics_option : CTK_PRINT ; /* 2312 */
cics_option : CTK_PROGRAM SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2313 */
cics_option : CTK_PROGRAM ; /* 2314 */
cics_option : CTK_PROTECT ; /* 2315 */
cics_option : CTK_PSEUDOBIN ; /* 2316 */
cics_option : CTK_QNAME SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2317 */
cics_option : CTK_QUEUE SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2318 */
cics_option : CTK_RBA ; /* 2319 */
cics_option : CTK_REPEATABLE ; /* 2320 */
cics_option : CTK_REQID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2321 */
cics_option : CTK_RESET ; /* 2322 */
cics_option : CTK_RESP SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2323 */
cics_option : CTK_RESP2 SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2324 */
cics_option : CTK_REWRITE ; /* 2325 */
cics_option : CTK_RIDFLD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2326 */
cics_option : CTK_RRN ; /* 2327 */
cics_option : CTK_RTERMID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2328 */
cics_option : CTK_RTRANSID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2329 */
cics_option : CTK_SECONDS SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2330 */
cics_option : CTK_SESSION SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2331 */
cics_option : CTK_SET SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2332 */
cics_option : CTK_SHARED ; /* 2333 */
cics_option : CTK_SIT ; /* 2334 */
cics_option : CTK_STATE SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2335 */
cics_option : CTK_STORAGE ; /* 2336 */
cics_option : CTK_STRFIELD ; /* 2337 */
cics_option : CTK_SYNCONRETURN ; /* 2338 */
cics_option : CTK_SYSID SEP_LEFT_PAR cics_sysid_value SEP_RIGHT_PAR ; /* 2339 */
cics_option : CTK_TABLES ; /* 2340 */
cics_option : CTK_TASK ; /* 2341 */
cics_option : CTK_TCT ; /* 2342 */
cics_option : CTK_TCTUA SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR ; /* 2343 */
cics_option : CTK_TERMID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2344 */
cics_option : CTK_TERMINAL ; /* 2345 */
cics_option : CTK_TIME SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2346 */
cics_option : CTK_TIMESEP SEP_LEFT_PAR cics_data_or_length_value SEP_RIGHT_PAR ; /* 2347 */
cics_option : CTK_TIMESEP ; /* 2348 */
cics_option : CTK_TOKEN SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2349 */
cics_option : CTK_TRANSID SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2350 */
cics_option : CTK_TWA SEP_LEFT_PAR cics_pointer_value SEP_RIGHT_PAR ; /* 2351 */
cics_option : CTK_UNCOMMITTED ; /* 2352 */
cics_option : CTK_UNTIL ; /* 2353 */
cics_option : CTK_UPDATE SEP_LEFT_PAR cics_update_area SEP_RIGHT_PAR ; /* 2354 */
cics_option : CTK_UPDATE ; /* 2355 */
cics_option : CTK_USERDATAKEY ; /* 2356 */
cics_option : CTK_USERID SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2357 */
cics_option : CTK_USING SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2358 */
cics_option : CTK_WAIT ; /* 2359 */
cics_option : CTK_YEAR SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2360 */
cics_option : CTK_YYDDD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2361 */
cics_option : CTK_YYDDMM SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2362 */
cics_option : CTK_YYMMDD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2363 */
cics_option : CTK_YYYYDDD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2364 */
cics_option : CTK_YYYYDDMM SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2365 */
cics_option : CTK_YYYYMMDD SEP_LEFT_PAR cics_data_area SEP_RIGHT_PAR ; /* 2366 */
cics_option : error ; /* 2367 */
cics_leading_map_option : CTK_MAP SEP_LEFT_PAR cics_name_value SEP_RIGHT_PAR ; /* 2368 */
cics_leading_set_option : CTK_SET SEP_LEFT_PAR cics_data_value SEP_RIGHT_PAR ; /* 2369 */
cics_data_value : CTK_ADDRESS RW_OF identifier ; /* 2370 */
cics_data_value : CTK_LENGTH RW_OF identifier ; /* 2371 */
cics_data_value : operand ; /* 2372 */
cics_label_value : procedure_name_ref ; /* 2373 */
cics_data_or_length_value : operand ; /* 2374 */
cics_data_or_length_value : CTK_LENGTH RW_OF identifier ; /* 2375 */
cics_data_area : identifier ; /* 2376 */
cics_update_area : identifier ; /* 2377 */
cics_pointer_area : identifier ; /* 2378 */
cics_pointer_value : identifier ; /* 2379 */
cics_pointer_value : CTK_ADDRESS RW_OF identifier ; /* 2380 */
cics_name_value : TK_NONNUM_LIT ; /* 2381 */
cics_name_value : identifier ; /* 2382 */
cics_interval_value : operand ; /* 2383 */
cics_file_value : operand ; /* 2384 */
cics_sysid_value : operand ; /* 2385 */
io_empty_slot : /* empty */ ; /* 2386 */
rewrite_empty_slot : /* empty */ ; /* 2387 */

%%
