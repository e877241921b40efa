/*
 * Assembles two fixed sequences of tree transformations, one for code of any dialect and one for
 * Micro Focus code. The constructors only create the members and hand them to AddRef in running
 * order; the tree is changed later, when XfmBlock::ApplyOnce runs them. The Micro Focus sequence
 * contains a complete general one as its first member, so its own steps work on a tree that is
 * already normalized.
 */
#include "vog/xfm/catalogue/normalize.h"

#include "vog/tokens/dialect.h"
#include "vog/xfm/catalogue/clauses.h"
#include "vog/xfm/catalogue/copy_comments.h"
#include "vog/xfm/catalogue/data_entries.h"
#include "vog/xfm/catalogue/removal.h"
#include "vog/xfm/catalogue/rename.h"
#include "vog/xfm/catalogue/structure.h"
#include "vog/xfm/catalogue/terminators.h"
#include "vog/xfm/registrar.h"

// ---- NormalizeCode ----

static const char kCodeName[] = "NormalizeCode";
static const char kCodeDescr[] = "Normalize code by bringing it closer to ANSI-85 syntax Applicable to all dialects";

XfmNormalizeCode::XfmNormalizeCode()
    : XfmBlock(VString(kCodeName), VString("Normalize code: make it closer to ANSI-85 without changing semantics")) {
  AddRef(new XfmAddStdDivisionSectionHeaders(), 1);
  AddRef(new XfmNormalizeClauses(), 1);
  AddRef(new XfmAddSuffixAndQuotesToCopy(), 1);
  AddRef(new XfmIncludeToCopy(), 1);
  AddRef(new XfmNormalizeComments(), 1);
  AddRef(new XfmNoteToComment(), 1);
  AddRef(new XfmShortenLongNames(), 1);
  AddRef(new XfmRemoveLabelRecordsClause(), 1);
  AddRef(new XfmRemoveExtraParensInEvaluateStmt(), 1);
  AddRef(new XfmNormalizeDataItemLevelNumbers(), 1);
}

VString XfmNormalizeCode::ClassName() const { return VString(kCodeName); }

VString XfmNormalizeCode::ClassDescr() const { return VogClassDescrText(kCodeDescr); }

// ---- NormalizeMicroFocus ----

static const char kMfName[] = "NormalizeMicroFocus";
static const char kMfDescr[] = "Normalize Micro Focus code by bringing it closer to ANSI-85 syntax";

XfmNormalizeMicroFocus::XfmNormalizeMicroFocus()
    : XfmBlock(VString(kMfName), VString("Bring MicroFocus code to ANSI-85 standard")) {
  // Goes first so that names over 30 characters are already cut when the renaming steps below add
  // a suffix or prefix.
  AddRef(new XfmNormalizeCode(), 1);
  AddRef(new XfmAddSpacesAroundOperators(), 1);
  // Only the terminators that ANSI-85 requires.
  XfmAddEndBracketStatements* ends =
      new XfmAddEndBracketStatements(VString("AddEndStmtBrackets"), VString("Add end-statement brackets"));
  // The constructor takes only a name and a description, so the field is set here, before the
  // block takes the object over.
  ends->all_brackets = 0;
  AddRef(ends, 1);
  AddRef(new XfmNormalizeNonnumLiterals(), 1);
  // A data name N that is reserved in the target dialect becomes N-RV, or a numbered variant if
  // N-RV is taken or too long.
  AddRef(new XfmRenameKeyword(VString("RenameNamesThatAreFujitsuKeywords"),
                              VString("Rename data names that are Fujitsu Cobol keywords"), VOG_DIAL_FSC,
                              VString("-RV")),
         1);
  // Turns a name such as 100-20 into Q-100-20.
  AddRef(new XfmRenameNamesWithDigitsOnly(), 1);
}

VString XfmNormalizeMicroFocus::ClassName() const { return VString(kMfName); }

VString XfmNormalizeMicroFocus::ClassDescr() const { return VogClassDescrText(kMfDescr); }
