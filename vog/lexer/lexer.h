// VogLexer: the COBOL lexer and COPY/REPLACE preprocessor. A stack of
// layers, each a pair of operations (get the next unit, give one back), from
// physical lines up to classified tokens:
//   1 GetLine                       physical lines, directives ($IF ...)
//   2 GetCharAB                     characters of the code area, line breaks,
//                                   continuation, comment lines, -INC lines
//   3 GetSepOrChar                  separators, literals, inline comments
//   4 GetRawTextWord                runs of characters up to a separator
//   5 GetSpaceCollapsedRawTextWord  spaces folded into the next unit
//   6 GetRpldTextWord               REPLACE / COPY REPLACING substitution
//   7 GetCopylessTextWord           COPY, REPLACE, EXEC SQL INCLUDE, copybooks
//   8 GetTextWord                   gluing word pieces, PICTURE strings
//   9 GetBrokenTextWord             splitting words at operator characters
//  10 GetToken                      token kinds, EXEC and NOTE blocks
// The unit of every layer is a VogTextWord; whoever receives one owns it.
#pragma once

#include <cstdint>
#include <fstream>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "lbase/strlist.h"
#include "lbase/vstring.h"
#include "vog/lexer/lexer_settings.h"
#include "vog/tokens/dialect.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"

class VogExpr;
class VogSymTabElt;

// Characters a source line keeps: columns 1-72 in fixed format, 256 else.
constexpr int VogLexLineCap = 256;
constexpr int VogLexFixedLineCap = 72;
// Most files open at once (main file and nested copybooks).
constexpr int VogLexMaxInputLevels = 20;
// Nesting of $IF that the directives are meant for; deeper levels are
// reported but still kept, so that every $END closes its own $IF.
constexpr int VogLexMaxIfDepth = 10;
constexpr int VogLexReplacePhrases = 6;
// Digits of a numeric literal, and characters of a user-defined word.
constexpr int VogLexMaxNumberDigits = 18;
constexpr int VogLexMaxWordLength = 30;
constexpr int VogLexReplaceTextUnits = 30;

// A file the lexer reads that its caller holds: an open descriptor (read
// from its start, through its own offset, so that the descriptor is not
// moved; the caller keeps it open), or text in memory that outlives the
// reading.
struct VogLexSource {
  int fd = -1;
  const char* text = nullptr;
  size_t size = 0;
};

// One open file of the input stack.
struct VogInputLevel {
  VString path;
  std::ifstream stream;
  // Read instead of the stream when the file was given (VogLexSource).
  VogLexSource given;
  bool is_given = false;
  size_t given_at = 0;  // bytes of it read so far
  // Bytes read from the stream and not yet taken into lines: the file is
  // read in large blocks and each line is cut from them.
  std::vector<char> block;
  size_t block_pos = 0;
  size_t block_len = 0;
  uint16_t end_kind = 1;  // 1 main file, else the operation that ends the copybook
  VogTxtPosn posn;        // line of the current line, file index
  int eof_pending = 0;    // last line had no line feed: report the end next
  int eof_seen = 0;       // the end was reported
  // One column more than a line holds: a free-format comment line is
  // shifted right by one.
  char line[VogLexLineCap + 2] = {0};
  int len = 0;  // characters in line
  int rix = 0;  // read index of layer 2
  VogTextWord* ungot_char = nullptr;

  VogInputLevel() = default;
  VogInputLevel(const VogInputLevel&) = delete;
  VogInputLevel& operator=(const VogInputLevel&) = delete;
  ~VogInputLevel();
};

// One REPLACE / COPY REPLACING phrase: units to find and units to put.
struct VogReplacePhrase {
  std::vector<VogTextWord*> from;
  std::vector<VogTextWord*> to;
  // Beside `to`: each word's text as the phrase wrote it, where that is in
  // another case (empty else, or where it was not at hand).
  std::vector<VString> to_written;
  int still_matching = 0;
  bool InUse() const { return !from.empty(); }
};

class VogLexer {
 public:
  typedef std::function<void(int kind, const VogTxtPosn* posn, const VString* text)> MessageFn;
  typedef std::function<VogExpr*(VogTextWord* word)> ExecTextFn;
  typedef std::function<void(VogTextWord* word)> NoteTextFn;
  // Finds a name in the program being parsed (for $IF operands): its
  // symbol-table element, or the value node of the level-78 constant the
  // name defines (or the EX_CONST_VALUE that holds it); null when none.
  typedef std::function<VogExpr*(const VString& name)> NameLookupFn;
  // The COBOL_FILE node being built (constants are declared into it).
  typedef std::function<VogExpr*()> FileNodeFn;
  // Builds the level-78 constant entry (the DECL_DD holder) of a name and a
  // value node (taken over), or null when it cannot. Unset, the tree
  // utilities' VogNewConstEntry builds it (its name goes into the file
  // node's symbol table).
  typedef std::function<VogExpr*(const VString& name, VogExpr* value, VogExpr* file_node)> NewConstEntryFn;

  VogLexer(MessageFn message, ExecTextFn exec_text, NoteTextFn note_text, NameLookupFn name_lookup,
           FileNodeFn file_node);
  // Refused: reports a terminal error.
  VogLexer(const VogLexer& other);
  VogLexer& operator=(const VogLexer&) = delete;
  ~VogLexer();

  MessageFn message_callback;
  ExecTextFn exec_text_callback;
  NoteTextFn note_text_callback;
  NameLookupFn name_lookup_callback;
  FileNodeFn file_node_callback;
  NewConstEntryFn new_const_entry;
  // What the caller gives for a file the lexer would open by its path (the
  // main file, and a copybook at each path the search tries): kOpenByName
  // to open the path, kGiven with *src set, or kNoFile where the path is to
  // hold no file. Unset, every path is opened.
  enum SourceAnswer { kOpenByName, kGiven, kNoFile };
  typedef std::function<SourceAnswer(const VString& path, VogLexSource* src)> SourceFn;
  SourceFn source_callback;

  // Copied from the parser settings before every parse.
  VogLexerSettings settings;

  // Scanning switches (set by Reset; the grammar changes the first five).
  int keywords_on = 1;
  int context_keywords_on = 0;
  int func_names_on = 0;
  int debugging_mode = 0;
  char decimal_point = '.';
  int in_sql = 0;
  int in_cics = 0;
  int exec_state = 0;  // 0 none, 1 waiting for the subsystem word, 2 inside
  // Inside an EXEC block of a subsystem other than SQL and CICS: its text
  // is that subsystem's, kept as written, so a COPY there is one of its
  // words, not a copybook the program takes in.
  bool InForeignExec() const { return exec_state == 2 && !in_sql && !in_cics; }
  // The line of the EXEC text handed over last (its first unit's range):
  // a unit on another line is preceded by a line-break word, so that the
  // statement keeps the text's lines.
  VogTxtPosnRange exec_range;
  int in_note = 0;
  VogTxtPosnRange note_range;
  int pic_expected = 0;

  // The COPY, -INC and EXEC SQL INCLUDE statements whose copybook was not
  // read (not found, say), in source order, since Reset: where each begins
  // and the name it gives. What a reader makes of the source there lacks
  // the copybook's text.
  struct UnreadCopy {
    VogTxtPosn at;
    VString name;
  };
  std::vector<UnreadCopy> unread_copies;

  // The directive lines that named a source format since Reset, in reading
  // order, where each begins: >>SOURCE and $SET SOURCEFORMAT lines, and such
  // a line begun before the indicator column of a fixed-format reading,
  // which reads it as code. The line format stays the parse's setting, so
  // they change nothing; they tell a parse that failed in fixed format
  // that the source says it is free format.
  struct FormatLine {
    VogTxtPosn at;
    bool free;
  };
  std::vector<FormatLine> format_lines;
  // The line that named free format last before `at`, where no line named
  // another format after it; null where none did. A line of at's file
  // below it was read ahead of it, and does not count.
  VogTxtPosn FreeFormatNamedBefore(const VogTxtPosn& at) const;

  // Set by a reader that compares program names; the parse leaves it
  // unset. Called with the word after each PROGRAM-ID and PROGRAM (END
  // PROGRAM's name; after EXIT PROGRAM or COMMON PROGRAM the next word) as
  // its lines write it (continued over a line too), where it begins, when
  // the word is read, before its token is delivered: words are read
  // upper-cased, and a compiler keeps the case of a program's name for the
  // entry point that callers link to.
  typedef std::function<void(const VogTxtPosn& at, const VString& written)> WrittenWordFn;
  WrittenWordFn program_name_callback;

  // A word that a REPLACE or COPY REPLACING phrase put in, whose text was
  // written in another case than its upper-case text: the new word's range
  // (the first word of a replacement begins where the replaced text began,
  // the last ends where it ended; a word between has neither end) and the
  // text as the phrase wrote it. The words since Reset, in the order they
  // were put in; made_word_callback (unset by the parse) is told of each,
  // with where it begins, as it is put in, before its token is delivered. A
  // program's name made so keeps the case its phrase gives.
  struct MadeWord {
    VogTxtPosnRange range;
    VString written;
  };
  std::vector<MadeWord> made_words;
  WrittenWordFn made_word_callback;

  // A comment line, a blank line, an inline comment or a NOTE paragraph was
  // read since Reset: the tokens a printer prints as comments.
  bool comments_read = false;

  // Statistics.
  long token_count = 0;
  long line_count = 0;
  long code_line_count = 0;

  void Reset();
  // Opens the main source file: 0, or 11 when it cannot be opened.
  int SetInput(const VString& path);
  void EndInput();
  // The next classified token; SEP_EOF at the end, on every further call.
  VogTextWord* GetToken();
  void UnGetToken(VogTextWord* word);

  // Defines one constant from name'value', name"value" or name(number).
  int DefineConstant(const VString& text, VogExpr* file_node);

  // Pending statement nodes for the token reader (the caller takes them).
  VogExpr* TakePendingCopy() { return Take(pending_copy_); }
  VogExpr* TakePendingInclude() { return Take(pending_include_); }
  VogExpr* TakePendingInc() { return Take(pending_inc_); }
  VogExpr* TakePendingCopyEnd() { return Take(pending_copy_end_); }
  VogExpr* TakePendingReplace() { return Take(pending_replace_); }
  // For a reader of tokens that keeps no tree: deletes the statement node
  // that a marker token of that kind stands for (COPY, -INC, EXEC SQL
  // INCLUDE, REPLACE, the end of a copybook). False for any other kind.
  bool DropPendingOf(int kind);

  // Input stack.
  int InputLevel() const { return static_cast<int>(input_stack_.size()); }
  const VogInputLevel* CurrentInput() const { return input_stack_.empty() ? nullptr : input_stack_.back(); }
  // A copybook's name as the program spells it (`written`, when it differs
  // from `name` only in case) is tried before `name` in each place. A
  // copybook that cannot be read is reported at `at`, where the statement
  // naming it begins (else where the input stands).
  int OpenInput(const VString& name, int end_kind, VString& path_out, const VString* shown_name = nullptr,
                const VString* written = nullptr, const VogTxtPosn* at = nullptr);
  int CloseInput(int close_main, VString& path_out);

  // Layer 1, public for the tests of line handling.
  int GetLine();
  int NextDirectiveWord(VString& word, int& ix);
  int GetDirectiveOperand(VString& text, VString& name, int& defined, int& numeric, int64_t& value, int& ix);

 private:
  static VogExpr* Take(VogExpr*& p) {
    VogExpr* n = p;
    p = nullptr;
    return n;
  }
  bool HasDial(int ix) const;
  void Msg(int kind, const VogTxtPosn* posn, const VString& text);
  void MsgAt(int kind, const VogTextWord* w, const VString& text);
  VogTxtPosn LinePosn() const;
  [[noreturn]] void Terminal(const VogTxtPosn* posn, const VString& text);
  void Trace(int bit, const char* label, const VogTextWord* w);

  // Layer 1 helpers.
  // The next line of `in`, in three steps: 0 for a line of code, else a
  // CM_* code or SEP_EOF.
  int ProcessLine(VogInputLevel* in);
  // Reads one physical line into in->line / in->len (tabs expanded, NULs
  // blanked, trailing blanks, CRs and EOF marks dropped) and counts it;
  // false at the end of the input.
  bool ReadPhysicalLine(VogInputLevel* in);
  // "-inc", "#FILE" and "#LINE" lines: true, with the line's code, for one
  // of them (after it took effect).
  bool ApplyLineMarker(VogInputLevel* in, int& code);
  // Sorts a line by format and dialect: comment, blank, directive, skipped,
  // identification paragraph, listing control, or code (0).
  int ClassifyLine(VogInputLevel* in);
  int Directive(VogInputLevel* in, const VString& word, int word_start);
  // Adds the line to format_lines where, read from `k` (its ">>" or "$"),
  // it names a source format; `col` is where it began.
  void NoteFormatLine(const VogInputLevel* in, int k, int col);
  bool LineSkipped() const;
  void IfDirective(int ix);

  // Layer 2.
  VogTextWord* GetCharAB();
  void UnGetCharAB(VogTextWord* w);
  VogTextWord* CharUnit(VogInputLevel* in, int ix);
  VogTextWord* LineBreakUnit(VogInputLevel* in);
  VogTextWord* IncLineUnit(VogInputLevel* in);
  void AddCommentLine(VogInputLevel* in, int code);

  // Layer 3.
  VogTextWord* GetSepOrChar();
  void UnGetSepOrChar(VogTextWord* w);
  VogTextWord* ReadNonnumLiteral(VogTextWord* first, char q);
  VogTextWord* ReadPrefixedLiteral(VogTextWord* first, char p, char q);
  VogTextWord* ReadInlineComment(VogTextWord* first, const char* head);

  // Layers 4 and 5.
  VogTextWord* GetRawTextWord();
  bool PlainWordChar(const char* line, int i, int len) const;
  VogTextWord* GetSpaceCollapsedRawTextWord();
  void UnGetSpaceCollapsedRawTextWord(VogTextWord* w);

  // Layer 6.
  VogTextWord* GetRpldTextWord();
  void UngetRpldTextWord(VogTextWord* w);
  void QueueUnfolded(VogTextWord* w, VogTokenList& comments);
  void QueueUnit(VogTextWord* w, VogTokenList& comments);

  // Layer 7.
  VogTextWord* GetCopylessTextWord();
  void UnGetCopylessTextWord(VogTextWord* w);
  VogTextWord* NextStatementWord();
  VogTextWord* ReadReplacingText(VogTextWord* first, std::vector<VogTextWord*>& text, VogExpr** node);
  void ClearReplacePhrases();
  VogTextWord* CopyStatement(VogTextWord* copy_word);
  VogTextWord* ReplaceStatement(VogTextWord* replace_word);
  VogTextWord* ExecSqlInclude(VogTextWord* exec_word, bool* handled);
  VogTextWord* ReadPhrases(VogExpr* list, bool is_copy, VogTextWord* u, bool* dropped);
  void DropStatement(VogTextWord* at);
  void FinishStatementNode(VogExpr* node);
  void MarkInlined(VogExpr* node, int inlined_code, const VString& path);
  VogExpr* EndNode(int end_kind, const VString& path);

  // Layers 8-10.
  VogTextWord* GetTextWord();
  VogTextWord* GetBrokenTextWord();
  VogTextWord* NextPiece();
  int ClassifyWord(VogTextWord* w);
  int ClassifySqlWord(VogTextWord* w);
  int ClassifyCicsWord(VogTextWord* w);
  int NumberTest(const VString& text, char point, bool sql, bool* is_real, int* digits);
  void CheckNumberDigits(VogTextWord* w, int digits);
  void AttachLeading(VogTextWord* w, VogTokenList& leading);

  void ClearInputStack();
  void DeleteWords(std::vector<VogTextWord*>& v);

  // Input stack.
  std::vector<VogInputLevel*> input_stack_;
  VogInputLevel* cur_ = nullptr;

  // Directives.
  std::vector<int> if_stack_;
  int in_id_para_ = 0;
  int at_source_start_ = 1;

  // Layers 2-5.
  int line_started_ = 0;
  char bad_indicator_ = 0;
  char open_quote_ = 0;
  VogTokenList pending_comments_;
  VogTokenCell* pending_comments_tail_ = nullptr;  // last cell while the list is not empty
  VogTextWord* ungot_sep_ = nullptr;
  std::vector<VogTextWord*> ungot_words_;
  int commas_significant_ = 0;
  int semicolons_significant_ = 0;

  // Layers 6-7.
  VogReplacePhrase phrases_[VogLexReplacePhrases];
  int replacing_on_ = 0;
  std::vector<VogTextWord*> candidates_;
  std::deque<VogTextWord*> replaced_out_;
  VogTokenList carried_comments_;
  VogTextWord* comma_slot_ = nullptr;
  bool comma_slot_active_ = false;
  VogTextWord* ungot_copyless_ = nullptr;
  VogExpr* pending_copy_ = nullptr;
  VogExpr* pending_include_ = nullptr;
  VogExpr* pending_inc_ = nullptr;
  VogExpr* pending_copy_end_ = nullptr;
  VogExpr* pending_replace_ = nullptr;
  // The word after a word COPY as its lines write it (words are read
  // upper-cased), taken as it is read: the COPY statement is read later.
  // written_next_ says which of the next word's spellings to take: the
  // copybook's name, a program's (program_name_callback), each word's while
  // the text of REPLACE and REPLACING phrases is read (into spelled_, with
  // where it begins), or none.
  enum : uint8_t { kWriteCopyName = 1, kWriteProgramName = 2, kWritePhraseWords = 4 };
  uint8_t written_next_ = 0;
  VString copy_name_written_;
  struct SpelledWord {
    VogTxtPosn at;
    VString written;
  };
  std::vector<SpelledWord> spelled_;
  // The spelling of the word being read, and the letter that layer 3 looked
  // past last (B, G, H, N, X or Z, which may begin a literal), as written:
  // its line may be gone when the word takes it.
  std::string written_;
  char last_letter_ = 0;
  // The rest of a word that `first` begins, its spelling gathered where
  // kSpell says so (SpelledRawWord, out of the word loop's way).
  template <bool kSpell>
  [[gnu::always_inline]] inline VogTextWord* RawWord(VogTextWord* first);
  VogTextWord* SpelledRawWord(VogTextWord* first);
  char WrittenChar(const VogTextWord* w) const;
  void TakeWrittenWord(const VogTxtPosn& b);
  VString SpelledText(const VogToken* t) const;
  void SpellPhraseText(VogReplacePhrase& p);
  void NoteMadeWord(const VogTxtPosnRange& range, const VString& written);

  // Layers 8-10.
  // Tokens given back, the next to deliver last: a token pair's second
  // word may be given back while the end of an EXEC block at the end of
  // the input holds its end-of-file token there already.
  std::vector<VogTextWord*> ungot_tokens_;
  VString split_text_;
  int split_ix_ = 0;
  VogTxtPosnRange split_range_;
  bool split_active_ = false;
  VogTokenList split_before_;
};

// The value of a nonnumeric literal used as a name: prefix skipped, quotes
// removed, doubled quotes undoubled. Problems are reported through message.
VString VogNonnumLiteralValue(const VogLexer::MessageFn& message, const VString& text, const VogTxtPosn* posn);

// A TK_NONNUM_LIT unit becomes a STR_CONST node made from its image, any
// other unit a CHAR_STRING node of its text; the unit's before-list and
// token go to the node's tail list and the unit is consumed.
VogExpr* VogTextWordMakeNode(VogTextWord* word);

// The value node of the level-78 constant that a symbol-table element's
// first reference defines (the node in its DDCONST_VALUE), or null.
VogExpr* VogConstantValueNode(VogSymTabElt* elt);

// Checks one constant setting as DefineConstant reads it, defining nothing:
// 0, or 2 with DefineConstant's message in `err`.
int VogCheckConstantSetting(const VString& text, VString* err);
