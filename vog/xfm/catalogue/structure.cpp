/*
 * Fills in parts that the source left out: a settings line before the first program, standard
 * headers, and a program name. Each transformation first checks that the part is absent, so a
 * second run over the same tree finds it there and adds nothing. Headers are driven by a table of
 * node, slot and header type, and the other two insert a text held in the instance, which Save and
 * Load carry along after the common fields.
 */
#include "vog/xfm/catalogue/structure.h"

#include "vog/symtab/qualname.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

// ---- AddCompilerSettingsLineAtTheTop ----

void XfmAddCompilerSettingsLineAtTheTop::DeclareOptions() {
  options = CLFlagTable();
  CLFlag f = CLFlagRecord('s', "compiler-settings", 7, "Compiler settings line");
  f.strValue = &settings;
  options.flags[0] = f;
  options.count = 1;
}

unsigned char XfmAddCompilerSettingsLineAtTheTop::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node || node->oper != COBOL_FILE || node->arg_no < 1) return 'A';
  // The line belongs to the tokens attached to the file's first slot, so a file without that slot
  // cannot take one.
  VogTokenList* lead = node->ArgSlots(0) ? &node->ArgSlots(0)->tokens : nullptr;
  if (!lead) return 'A';
  // One persistent line in front of the first program is enough.
  for (VogTokenCell* c = lead->first; c; c = c->next)
    if (c->token && c->token->kind == CM_PERSISTENT) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  // The test above looks at the token kind and not its text, so an existing line with different
  // settings also prevents this one.
  VogToken* line = new VogToken(CM_PERSISTENT, settings, VogTxtPosnRange());
  lead->Append(&line);
  return 0;
}

void XfmAddCompilerSettingsLineAtTheTop::Save(std::ostream& os) {
  VogTransform::Save(os);
  settings.PutTicCounted(os);
}

unsigned char XfmAddCompilerSettingsLineAtTheTop::Load(std::istream& is, VString& err) {
  unsigned char rc = VogTransform::Load(is, err);
  if (rc) return rc;
  return static_cast<unsigned char>(settings.GetTicCounted(is, err));
}

// ---- AddStdDivisionSectionHeaders ----

namespace {

// One row reads: if a node of this type has this slot empty, put a new node of the header type
// there.
struct HeaderRule {
  VogOper node;
  int slot;
  VogOper header;
};

// Headers of divisions, sections and paragraphs that exist; missing ones
// as a whole are not created.
constexpr HeaderRule kHeaderRules[] = {
    {DIVISION_IDENTIFICATION, DI_HEADER, DIVISION_IDENTIFICATION_HEADER},
    {DIVISION_IDENTIFICATION, DI_PROGRAM_ID, PARA_PROGRAM_ID},
    {DIVISION_ENVIRONMENT, DE_HEADER, DIVISION_ENVIRONMENT_HEADER},
    {SECTION_CONFIGURATION, CS_HEADER, SECTION_CONFIGURATION_HEADER},
    {SECTION_INPUT_OUTPUT, IO_HEADER, SECTION_INPUT_OUTPUT_HEADER},
    {PARA_FILE_CONTROL, FC_HEADER, PARA_FILE_CONTROL_HEADER},
    {DIVISION_DATA, DS_HEADER, DIVISION_DATA_HEADER},
    {SECTION_FILE, SECTION_FILE__HEADER, SECTION_FILE_HEADER},
};

}  // namespace

unsigned char XfmAddStdDivisionSectionHeaders::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!node) return 'A';
  bool added = false;
  // The loop does not stop at the first match because one node can fit several rows: an
  // identification division may lack both its header and its PROGRAM-ID paragraph, and gets both
  // in one application.
  for (const HeaderRule& r : kHeaderRules) {
    if (node->oper != r.node || !XfmSlotEmpty(node, r.slot)) continue;
    WillTransform(this, 0);
    // In a trial run the first missing header settles the answer.
    if (!apply) return 0;
    node->SetArg(r.slot, new VogExprOper(r.header));
    added = true;
  }
  return added ? 0 : 'A';
}

// ---- AddProgramName ----

unsigned char XfmAddProgramName::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  // Only an existing paragraph with an empty name slot qualifies, so any missing paragraph has to
  // be added beforehand.
  if (!node || node->oper != PARA_PROGRAM_ID || !XfmSlotEmpty(node, PPID_NAME)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  VogExpr* program = VogAncestorWithOper(node, COBOL_PROGRAM);
  // The name is created as a definition belonging to the enclosing program, not as bare text.
  VogNamedObjDef* def = VogNewNamedObjDef(program_name, CAT_PROGRAM, 0, program);
  if (!def) return 'A';
  node->SetArg(PPID_NAME, def);
  return 0;
}

void XfmAddProgramName::Save(std::ostream& os) {
  VogTransform::Save(os);
  program_name.PutTicCounted(os);
}

unsigned char XfmAddProgramName::Load(std::istream& is, VString& err) {
  // The common part must be read first, as Save wrote it first; on an error there, the name keeps
  // its present value.
  unsigned char rc = VogTransform::Load(is, err);
  if (rc) return rc;
  return static_cast<unsigned char>(program_name.GetTicCounted(is, err));
}
