// What the grammar actions need of the parser around them.
//
// The actions build nodes themselves; everything that involves the parse's
// state (programs, the symbol table, messages, the clause collectors, the
// record stack, the lexer's switches) goes through one host object that the
// parser installs for the duration of a parse. Keeping the boundary narrow
// lets the actions be tested with a small host of their own.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/tokens/dialect.h"
#include "vog/tokens/posn.h"

class VogExpr;
class VogTokenList;

// The clause collectors, one per kind of construct.
enum class VogCollector : uint8_t {
  kConfig,        // CONFIGURATION SECTION
  kSpecialNames,  // SPECIAL-NAMES paragraph
  kSub,           // switch clause; ALTERNATE RECORD KEY phrase
  kSelect,        // SELECT entry
  kFd,            // FD / SD entry
  kEntry,         // data, report-group entry; LINAGE clause
  kRd,            // RD entry
  kScreen,        // screen entry
  kCics,          // EXEC CICS command
  kCount
};

// The lexer and parser switches that actions turn on and off.
enum class VogSwitch : uint8_t {
  kKeywordsOn,         // lexer: reserved words recognised
  kContextKeywordsOn,  // lexer: context-only words recognised
  kFuncNamesOn,        // lexer: intrinsic function names recognised
  kDebuggingMode,      // lexer: debugging lines are source lines
  kNameLookup,         // parser: user words are looked up in the symbol table
  kNumSignTrailSep,    // parser: NUMERIC SIGN IS TRAILING SEPARATE in force
  kInProcBody,         // parser: inside the body of the PROCEDURE DIVISION
  kInDeclaratives,     // parser: between DECLARATIVES and END DECLARATIVES
  kInUseDebugging,     // parser: reading the items of USE FOR DEBUGGING
  kPassingMode,        // parser: the BY mode (an operation code) of a USING list
  kCount
};

class VogActionHost {
 public:
  virtual ~VogActionHost() = default;

  // Programs.
  virtual VogExpr* StartProgram() = 0;
  virtual void EndProgram(VogExpr* end_header) = 0;
  // The symbol table of the innermost open program.
  virtual VogExpr* CurSymTab() = 0;
  // The file's symbol table, where program names live (null when none).
  virtual VogExpr* FileSymTab() { return nullptr; }
  // A definition node for a symbol-table element (flag 1: may be defined again).
  virtual VogExpr* SymTabDefine(VogExpr* elt, int category, int flag) = 0;

  // A message of a severity (MSG_WARN, MSG_ERR, ...); a null position means
  // the position of the latest token read.
  virtual void Message(int severity, const VString& text, const VogTxtPosn* at) = 0;
  // The pending syntax-error node for an error rule.
  virtual VogExpr* ErrorNode() = 0;
  // The error node just taken stays the taking rule's value alone: no
  // later error rule is given it (the text from here on goes to a new one).
  virtual void KeepErrorNode() = 0;
  // Gives up a value that an action has no place for, as error recovery
  // gives up what it pops: its tokens go to the error node, and the node,
  // unless a parent holds it, is deleted.
  virtual void Discard(VogExpr* value) = 0;
  // The next token hand-out distributes no tokens (after an error reduction).
  virtual void SkipRdcPosn() = 0;
  // The client hook on division, section and paragraph nodes.
  virtual void NodeHook(VogExpr** cell) = 0;
  // Dialects of the source.
  virtual VogDials Dials() = 0;

  // Clause collectors.
  virtual VogExpr* CollectBegin(VogCollector c, VogExpr* node) = 0;
  virtual void CollectSet(VogCollector c, int slot, VogExpr* clause) = 0;
  virtual void CollectAdd(VogCollector c, int slot, int list_oper, VogExpr* clause) = 0;
  virtual VogExpr* CollectEnd(VogCollector c) = 0;
  // An option of an EXEC CICS command: put into the slot of the command
  // being collected that takes it, kept pending until a command begins, or
  // refused with a message. The collector owns it from then on.
  virtual void CollectOption(VogExpr* option) = 0;

  // Record structures of the data, report and screen sections.
  virtual int AddDataEntry(int level, VogExpr* entry, int holder_oper) = 0;
  virtual VogExpr*& DdList() = 0;
  virtual int CheckLevelNumber(VogExpr* level) = 0;

  // The PROCEDURE DIVISION body: sections, paragraphs and sentences are
  // filed, in source order, into slot `slot` of `holder` (a null holder
  // ends the body); ResetCurProc forgets the current section and paragraph.
  virtual void SetProcHolder(VogExpr* holder, int slot) = 0;
  virtual VogExpr* ProcHolder() = 0;
  virtual void ProcessNewProc(VogExpr* unit) = 0;
  virtual void ResetCurProc() = 0;
  // The statements whose text the token reader collects: the NOTE comment
  // lines gathered since NOTE (moved to `into`), and the pending EXEC
  // statement as a node of operation `code`.
  virtual void TakeNoteText(VogTokenList& into) = 0;
  virtual VogExpr* ExecStatement(int code) = 0;

  // Switches.
  virtual void SetSwitch(VogSwitch s, int value) = 0;
  virtual int GetSwitch(VogSwitch s) = 0;
  virtual void SetDecimalPoint(char c) = 0;
  virtual void SetCurrencyChar(char c) = 0;
};

// The host of the running parse (null outside a parse: actions do nothing).
VogActionHost* VogActHost();
// Installs a host; returns the previous one.
VogActionHost* VogSetActHost(VogActionHost* host);

// The modes that marker rules switch for a stretch of tokens (reserved
// words, context words, function names, name look-up), as one word, and back.
uint32_t VogActModes(VogActionHost& h);
void VogActSetModes(VogActionHost& h, uint32_t modes);
// After a syntax error: the modes that markers turn off for a stretch
// (reserved words, name look-up) are on again and function names off, so the
// rest of the source is not read in a mode whose closing marker was skipped.
void VogActModesAfterError(VogActionHost& h);

// A value cell that holds a small integer (an operation code) in place of a
// node: tagged in the low bit, so it can never be taken for a node pointer.
inline VogExpr* VogCodeCell(int code) {
  return reinterpret_cast<VogExpr*>((static_cast<uintptr_t>(code) << 1) | 1u);
}
inline bool VogIsCodeCell(const VogExpr* v) { return (reinterpret_cast<uintptr_t>(v) & 1u) != 0; }
inline int VogCellCode(const VogExpr* v) {
  return VogIsCodeCell(v) ? static_cast<int>(reinterpret_cast<uintptr_t>(v) >> 1) : 0;
}
// A cell's node, or null when the cell holds a code or nothing.
inline VogExpr* VogCellNode(VogExpr* v) { return VogIsCodeCell(v) ? nullptr : v; }
