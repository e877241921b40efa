// Where a syntax error's words go among the clauses of an entry. A node
// built by a clause collector (a data description entry, an FD or SELECT
// entry, SPECIAL-NAMES) keeps one slot for a syntax error, and its template
// prints that slot in a fixed place, mostly last; the program may have
// written the error's words anywhere among the clauses. Such a node prints
// its clauses in the order the program wrote them, the error's among them:
// its words stand between the same words as in the program, so a print
// reads back as the program did (a word after VALUE "AB" is read as part of
// the VALUE clause, after PIC X(4) as an error). A node without a syntax
// error prints its clauses in the template's order. So does a node whose
// clauses a directive line stands among (>>IF, >>ELSE, $IF): no clause moves
// across it, into a branch or out of one. A node that COPYs a copybook among
// its clauses (FD F COPY FDBOOK.) prints them in the order the program wrote
// them too: the clauses the copybook holds print after the COPY statement,
// into the copybook, and none of the program's own go into it.
#pragma once

#include <string>
#include <vector>

class VogExpr;

// The template `node` is printed with: `templ` itself, or, where a slot of
// it holds a syntax error, a directive line or a COPY statement, `buf`
// holding it with the conditionals of the clauses in the run of
// conditionals around that slot's in the order the program wrote the
// clauses (a list's template is never changed).
const char* VogTemplateAroundError(VogExpr* node, const char* templ, std::string& buf);

// The template of a clause of an entry that holds a syntax error, where the
// program wrote none of the clause's own words (its keywords) and its words
// are its children's: `templ` without the keywords it begins with, so that a
// keyword the error's words hold is not printed a second time
// (`ORGANIZATION IS SECTION INDEXED`). Any other template as it is.
const char* VogClauseTemplateInError(VogExpr* node, const char* templ);

// The slots a template refers to, each once, in the order it first refers
// to them.
std::vector<int> VogTemplateSlots(const char* templ);
