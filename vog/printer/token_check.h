// The check PrettyPrint makes before its files take their places: the
// print, read again by the lexer as the program was read (its copybooks as
// the print names them), holds the tokens of the program in their order:
// words, literals with their prefixes, picture strings, periods and the
// other separators, directive lines and debugging lines. A print may differ
// only where a reader of the program cannot tell: a word in another case
// (not a program's name after PROGRAM-ID or END PROGRAM, by whose case a
// compiler links the program), a keyword in another of the spellings a
// print writes, an optional word written or left out at a place of the
// grammar that holds it (optional_words.def), and whole clauses of an
// entry or phrases of a statement in another order, never across a
// period, a directive line, a verb or a scope terminator. A copybook the
// print keeps as a COPY statement begins and ends where the program's
// does, and holds its own words: none of them moves out of it, none of the
// program's into it; one printed inline is read as the program's text. The
// words of EXEC SQL and EXEC CICS are compared as written, in any case: no
// other spelling, no optional word; only CICS options may change places.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "lbase/vstring.h"
#include "vog/lexer/lexer.h"
#include "vog/lexer/lexer_settings.h"
#include "vog/tokens/posn.h"

class VogExpr;
class VogPrintFiles;
class VogTokenList;

// One token as the check compares it: `key` is what must be equal, `shown`
// the text a message quotes, `at` where it stands.
struct VogCheckToken {
  std::string key;
  std::string shown;
  VogTxtPosn at;
  bool debugging = false;  // a word of a debugging line ('D' in the indicator column)
  bool directive = false;  // a directive line ($SET, >>IF ...), one token
  bool operand = false;    // a name, literal or the like: of the phrase of the keyword before it
  // Where a copybook's text begins (its COPY statement: kCopyBegin, the key
  // naming the copybook) or ends (kCopyEnd); 0 for a word.
  char copy = 0;
  static constexpr char kCopyBegin = 1, kCopyEnd = 2;
  // A word of EXEC SQL (kExecSql) or EXEC CICS (kExecCics), from EXEC to
  // END-EXEC: the database's or the monitor's text, compared as written (in
  // any case); only a CICS command's options may stand in another order.
  char exec = 0;
  static constexpr char kExecSql = 1, kExecCics = 2;
};

// The names a program defines that the check needs to know: where one
// stands, an optional word may be written or left out (IS before a class
// name, LINES after a data item) or not (LINES after a mnemonic name, or a
// name the parse could not resolve, which is no count of lines).
struct VogCheckNames {
  std::set<std::string> mnemonics, classes, data;  // upper case
};

// The tokens of a source file and the copybooks it takes in, read with
// `settings` (the files that `source` gives read as it gives them); false
// (with the reason in *why) when the file cannot be read.
bool VogLexCheckTokens(const VString& path, const VogLexerSettings& settings, std::vector<VogCheckToken>* out,
                       std::string* why, const VogLexer::SourceFn& source = nullptr);

// -1 when `print` holds the tokens of `source` with only the differences
// above, `names` being the program's; else the index in `source` of the
// first difference (the size of `source` when the print holds more), with
// the print's token there in *print_at (its size when the print ends
// first).
long VogFirstTokenDifference(const std::vector<VogCheckToken>& source, const std::vector<VogCheckToken>& print,
                             size_t* print_at, const VogCheckNames& names = {});

// The check of a whole print: `tree` as its parse left it, the program
// printed to the file `printed` (or, when it is empty, the text `text`),
// its copybook files written through `files` below `copy_dir`, all of them
// in `line_format` (a VogLineFormat). 0, or
// VOG_PRINT_OTHER_WORD with a message in `messages` naming the first difference and its
// place in the program. A tree that is no parse's, or was changed since,
// is not checked.
int VogCheckPrintTokens(VogExpr* tree, const VString& printed, const std::string& text, const VogPrintFiles& files,
                        const VString& copy_dir, int line_format, VogTokenList* messages);
