// The print passes: a measuring pass, in which every node computes its width
// and where it may break, then the printing pass that writes the text; and
// the fragment print that reprints one subtree where its text stood.
#include <fstream>
#include <iostream>

#include "lbase/deep_stack.h"
#include "lbase/files.h"
#include "vog/parser/slot_posn.h"
#include "vog/printer/gen_table.h"
#include "vog/printer/out_files.h"
#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"
#include "vog/printer/replaced_text.h"
#include "vog/printer/set_aside.h"
#include "vog/printer/src_reuse.h"
#include "vog/printer/token_check.h"
#include "vog/printer/word_check.h"
#include "vog/tree/expr.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"

namespace {

unsigned char RefuseNoStack(VogTokenList* messages) {
  messages->AddMessage(MSG_SEVERE, nullptr, VString("PrettyPrint: no stack could be set up for a tree this deep"));
  return VOG_PRINT_TOO_DEEP;
}

// The reentry refusal goes to the caller's own list: the running pass keeps
// its context.
unsigned char RefuseInUse(VogExpr* node, VogTokenList* messages) {
  VogTokenList* running = VogPState.messages;
  VogPState.messages = messages;
  VogAddPError(node, MSG_SEVERE, VString("PrettyPrint is already in use"));
  VogPState.messages = running;
  return VOG_PRINT_IN_USE;
}

void SetMargins(VogPrettyPrinterImpl* p) {
  VogPrintState& s = VogPState;
  switch (p->gen_line_format) {
    case VOG_GEN_LF_FREE:
    case VOG_GEN_LF_FSC_FREE:
      s.area_a_col = 1;
      s.area_b_col = 1;
      s.right_margin = 219;
      p->gen_observe_ab_rules = 0;
      break;
    case VOG_GEN_LF_VAR:
      s.area_a_col = 7;
      s.area_b_col = 11;
      s.right_margin = 219;
      break;
    default:
      s.area_a_col = 7;
      s.area_b_col = 11;
      s.right_margin = 72;
      break;
  }
}

// The state every pass starts from; the column and level are the caller's.
void ResetState(int xpos, int level) {
  VogPrintState& s = VogPState;
  s.last_line_src_posn = VogNullPosn;
  s.eol_src = VogNullPosn;
  s.ending_file = false;
  s.gen_xstart = level;
  s.g_xpos = xpos;
  s.line_is_generated = 0;
  s.last_char = 0;
  s.period_last = false;
  s.pending = 0;
  s.point_blanks = 0;
  s.no_comments = false;
  s.drop_next_newline = 0;
  s.out_count = 0;
  s.line_no = 1;
  s.write_failed = 0;
  s.line_blank = xpos == 0;
  s.held_blanks = 0;
  s.debug_lines = 0;
  s.line_debug = false;
  s.replace_printed = nullptr;
  s.replaced_text.clear();
  s.replaced_text_off = 0;
  s.directive_depth = 0;
  s.replace_conditional = false;
  s.depth = 0;
  s.cur_src = nullptr;
  s.copies_inline.clear();
  s.copy_levels.clear();
  s.copied.clear();
  s.pending_leaves.clear();
  s.flushing = 0;
  s.inline_resume.clear();
  s.run_open = false;
  s.set_aside_end = VogNullPosn;
  s.set_aside_shift = 0;
  s.set_aside_line = 0;
  s.set_aside_xpos = -1;
  s.stray_period = nullptr;
  s.stray_period_printed = false;
  s.tree_as_parsed = false;
  s.generated_open = 0;
  s.generated_count = 0;
  s.copy_marks.clear();
}

// What the measuring pass notes about copybooks holds for the printing pass
// that follows it.
void ResetCopyNotes() {
  VogPrintState& s = VogPState;
  s.copies_measured.clear();
  s.copies_open.clear();
  s.replace_in_force = false;
  for (bool& f : s.files_outside) f = false;
  for (bool& f : s.words_outside) f = false;
}

void OpenMainLevel(std::ostream& os) {
  VogPrintState& s = VogPState;
  s.stack_level = 1;
  VogPrintFileLevel& f = s.files[1];
  f.file_name = VString();
  f.path = VString();
  f.out = &os;
  f.owned = false;
  f.kept = false;
  f.saved_xpos = 0;
  f.saved_src_posn = VogNullPosn;
  f.saved_line_no = 1;
  f.saved_eol_src = VogNullPosn;
  f.src_ix = -1;
  f.plain = true;
  f.last_eol_src = VogNullPosn;
  f.indent_shift = 0;
}

void MakeReaders(VogPrettyPrinterImpl* p) {
  VogPrintState& s = VogPState;
  if (!p->gen_src) return;
  s.src_file_count = VogSrcFileNames().count;
  s.src_files = s.src_file_count > 0 ? new VogSrcFile[s.src_file_count] : nullptr;
}

// Readers closed, copybook files left open by a failure closed, the printer
// free for the next pass.
void EndPass() {
  VogPrintState& s = VogPState;
  delete[] s.src_files;
  s.src_files = nullptr;
  for (VogSrcFile* f : s.check_files) delete f;
  s.check_files.clear();
  s.spelling_lines.clear();
  s.src_file_count = 0;
  s.cur_src = nullptr;
  s.line_ends.clear();
  for (int level = VOG_PRINT_FILE_LEVELS; level >= 1; --level) {
    VogPrintFileLevel& f = s.files[level];
    if (f.owned) delete f.out;
    f.out = nullptr;
    f.owned = false;
    f.as_read = VString();
    f.kept = false;
  }
  s.stack_level = 0;
  s.replaced.clear();  // tokens of this tree only
  s.out_files = nullptr;
  s.in_use = 0;
}

// SourcePrint gives the program's bytes back; a PrettyPrint is read again
// and compared with its program before any file of it is seen.
unsigned char CheckTokens(const VogPrettyPrinter& p, VogExpr* tree, const VString& file, const std::string& text,
                          const VogPrintFiles& files, VogTokenList* messages) {
  if (p.gen_src) return 0;
  return static_cast<unsigned char>(VogCheckPrintTokens(tree, file, text, files, p.gen_copy_dir,
                                                        VogPrintLineFormat(p.gen_line_format), messages));
}

unsigned char MeasureAndReport(VogExpr* tree) {
  return static_cast<unsigned char>(tree->PrettyPrintOper(1, 0));
}

}  // namespace

int VogPrintLineFormat(int gen_line_format) {
  switch (gen_line_format) {
    case VOG_GEN_LF_FREE:
      return VOG_LINE_FORMAT_FREE;
    case VOG_GEN_LF_FSC_FREE:
      return VOG_LINE_FORMAT_FSC_FREE;
    case VOG_GEN_LF_VAR:
      return VOG_LINE_FORMAT_VAR;
    default:
      return VOG_LINE_FORMAT_FIXED;
  }
}

unsigned char VogPrettyPrinterImpl::PrintPasses(std::ostream& os, VogExpr* tree, VogTokenList* messages,
                                                VogPrintFiles& files, bool plain) {
  // The passes recurse once per level of the tree: a deep tree is printed
  // on a stack of its own.
  if (VogTreeNeedsDeepStack(tree)) {
    unsigned char deep_r = 0;
    auto deep_print = [&] { deep_r = PrintPasses(os, tree, messages, files, plain); };
    return VogRunOnDeepStack(deep_print) == 0 ? deep_r : RefuseNoStack(messages);
  }
  VogPrintState& s = VogPState;
  if (s.in_use) return RefuseInUse(tree, messages);
  if (tree == nullptr) return 0;  // nothing to print
  s.messages = messages;
  s.printer = this;
  s.in_use = 1;
  if (trace_flags & VOG_PTRACE_DUMP_START) {
    std::cout << "\n\n###PrettyPrint: got tree:\n";
    tree->Dump(std::cout);
  }
  s.trace_flags = trace_flags;
  SetMargins(this);
  unsigned char r = 0;
  if (gen_table == nullptr) r = RecomputeGenTable(this);
  if (r == 0 && gen_indent_step <= 0) {
    VogAddPError(tree, MSG_SEVERE, VogPrintFmt("PrettyPrint: negative indentation step: %d", gen_indent_step));
    r = VOG_PRINT_BAD_STEP;
  }
  if (r == 0 && !VogLineIdFormatOk(gen_73to80_fmt)) {
    // The text comes from the command line: it is never used as a format.
    VogAddPError(tree, MSG_SEVERE,
                 VogPrintFmt("PrettyPrint: gen-73to80-fmt '%s' refused: it may hold one integer conversion "
                             "(such as %%06d) and %%%% for a percent sign, nothing else",
                             gen_73to80_fmt.CStr()));
    r = VOG_PRINT_BAD_FORMAT;
  }
  if (r == 0) {
    if (record_gen_posns) VogWalkTree(tree, nullptr, {.pre = VogResetGenPosn});
    ResetState(0, 0);
    if (gen_src) VogMarkReplacedText(tree);
    s.src_file_count = 0;
    s.src_files = nullptr;
    s.copy_dir = VString();
    s.stack_level = 0;
    ResetCopyNotes();
    // SourcePrint's copies find text out of order as they go.
    if (!gen_src) r = static_cast<unsigned char>(VogCheckSetAsideOrder(tree));
    if (r == 0 && !gen_src) r = static_cast<unsigned char>(VogCheckProgramWords(tree));
    if (r == 0) r = MeasureAndReport(tree);
  }
  if (r == 0) {
    if (trace_flags & VOG_PTRACE_DUMP_MEASURED) {
      std::cout << "\n\n###PrettyPrint: after computing lengths:\n";
      tree->Dump(std::cout);
    }
    if (trace_flags & VOG_PTRACE_PASS) std::cout << "\n\n###PrettyPrinting:\n";
    ResetState(0, 0);
    s.out_files = &files;
    s.copy_dir = gen_copy_dir;
    if (s.copy_dir.Len() > 0) {
      char last = s.copy_dir.CStr()[s.copy_dir.Len() - 1];
      if (last != '/' && last != '\\') s.copy_dir += "/";
    }
    OpenMainLevel(os);
    MakeReaders(this);
    s.cur_src = nullptr;
    // The program is written as its source file is: its line ends, its
    // byte-order mark.
    const VogTxtPosn first = VogSrcPosnBegWalker(tree);
    VogBeginOutputText(first.IsNull() ? -1 : first.file_ix, plain);
    if (gen_src) {
      const long parsed = VogParsedSourceNodes(tree);
      s.tree_as_parsed = parsed >= 0 && parsed == VogCountSourceNodes(tree);
    }
    s.no_comments = VogParseReadNoComments(tree);
    r = static_cast<unsigned char>(tree->PrettyPrintOper(0, 0));
    if (r == 0 && !gen_src) r = VogCheckReplacedText(nullptr);
    if (r == 0) r = static_cast<unsigned char>(VogEndReplacedText());
    if (r == 0) VogFlushDeferredLeaves();
    if (r == 0 && gen_src && s.stack_level == 1) {
      // The program's text ends as it was read: the blanks after its last
      // word, a last line of blanks.
      if (!first.IsNull()) r = VogCopyBlankRest(first.file_ix);
    }
    if (r == 0 && gen_src) r = VogCheckRestCopied();
    if (r == 0 && s.stack_level > 1) {
      // Its end marker was lost (in a syntax error, say): the text after its
      // COPY statement went into the copybook instead of the program.
      VogAddPError(tree, MSG_SEVERE,
                   VogPrintFmt("%s: copybook '%s' has no end in the tree: the text after its COPY statement would "
                               "not be in the program",
                               gen_src ? "SourcePrint" : "PrettyPrint", s.files[s.stack_level].file_name.CStr()));
      r = VOG_PRINT_COPY_UNENDED;
    }
    if (r == 0) VogEndOutputText();
    if (r == 0) {
      os.flush();
      if (!os && !s.write_failed) {
        s.write_failed = 1;
        VogAddError(MSG_SEVERE, VString("PrettyPrint: cannot write the output"));
      }
      if (s.write_failed) r = VOG_PRINT_WRITE;
    }
  }
  EndPass();
  return r;
}

unsigned char VogPrettyPrinterImpl::PrettyPrintToStream(std::ostream& os, VogExpr* tree, VogTokenList* messages) {
  outputs_left_.clear();
  VogPrintFiles files;
  // The text waits until the print has been read again.
  FastOstrstream held;
  unsigned char r = PrintPasses(held, tree, messages, files, false);
  const std::string text(held.Data(), held.Size());
  if (r == 0) r = CheckTokens(*this, tree, VString(), text, files, messages);
  if (r == 0) {
    os.write(text.data(), static_cast<std::streamsize>(text.size()));
    os.flush();
    if (!os) {
      messages->AddMessage(MSG_SEVERE, nullptr, VString("PrettyPrint: cannot write the output"));
      r = VOG_PRINT_WRITE;
    }
  }
  if (r != 0) return r;
  r = static_cast<unsigned char>(files.Commit(messages));
  outputs_left_ = files.Left();
  return r;
}

// The program goes to a new file beside its target, which takes the
// target's place with the copybook files once the print has succeeded: a
// failed print must not leave a part of a program behind, nor cut short a
// program printed before.
unsigned char VogPrettyPrinterImpl::PrettyPrintToFile(const VString& file, VogExpr* tree, VogTokenList* messages) {
  outputs_left_.clear();
  VogPrintFiles files;
  VogPrintStream os;
  std::string why;
  if (files.Open(file, os, &why) != 0) {
    VogTxtPosn null_posn;
    messages->AddMessage(MSG_ERR, &null_posn,
                         VogPrintFmt("Cannot open file '%s' for output: %s", file.CStr(), why.c_str()));
    return VOG_RC_OUT_FILE;
  }
  unsigned char r = PrintPasses(os, tree, messages, files, false);
  os.close();
  if (!os && r == 0) {
    messages->AddMessage(MSG_SEVERE, nullptr, VogPrintFmt("PrettyPrint: cannot write to file '%s'", file.CStr()));
    r = VOG_PRINT_WRITE;
  }
  if (r == 0) r = CheckTokens(*this, tree, file, std::string(), files, messages);
  if (r != 0) return r;
  r = static_cast<unsigned char>(files.Commit(messages));
  outputs_left_ = files.Left();
  return r;
}

unsigned char VogPrettyPrinterImpl::PrettyPrintToString(VString& text, VogExpr* tree, VogTokenList* messages) {
  outputs_left_.clear();
  VogPrintFiles files;
  FastOstrstream os;
  unsigned char r = PrintPasses(os, tree, messages, files, true);
  // A string holds at most VSTRING_MAX_LEN bytes: a longer text is refused
  // whole rather than handed back cut.
  if (os.Size() > static_cast<size_t>(VSTRING_MAX_LEN)) {
    text = VString();
    messages->AddMessage(MSG_SEVERE, nullptr,
                         VogPrintFmt("PrettyPrint: the printed text has %zu bytes, more than the %d a string holds",
                                     static_cast<size_t>(os.Size()), VSTRING_MAX_LEN));
    return r != 0 ? r : static_cast<unsigned char>(VOG_PRINT_TOO_LONG);
  }
  // A print that does not read back as its program is no text to hand over.
  const unsigned char checked = r == 0 ? CheckTokens(*this, tree, VString(), std::string(os.Data(), os.Size()), files,
                                                     messages)
                                       : 0;
  text = checked == 0 ? VString(os.Data(), static_cast<int>(os.Size())) : VString();
  if (r == 0) r = checked;
  if (r != 0) return r;
  r = static_cast<unsigned char>(files.Commit(messages));
  outputs_left_ = files.Left();
  return r;
}

namespace {

struct Shift {
  uint32_t old_end;
  uint32_t delta;
  VogExpr* fragment;
};

uint32_t Count(uint32_t word) { return word & 0xFFFFFFu; }
uint32_t WithCount(uint32_t word, uint32_t count) { return (word & 0xFF000000u) | (count & 0xFFFFFFu); }

unsigned char PlaceFragment(VogExpr* node, void* ctx) {
  uint32_t base = *static_cast<uint32_t*>(ctx);
  node->genp[0] = WithCount(node->genp[0], Count(node->genp[0]) + base);
  node->genp[1] = WithCount(node->genp[1], Count(node->genp[1]) + base);
  return VOG_WALK_CHILDREN;
}

unsigned char ShiftAfter(VogExpr* node, void* ctx) {
  Shift* sh = static_cast<Shift*>(ctx);
  if (node == sh->fragment) return VOG_WALK_SKIP;
  for (uint32_t& w : node->genp) {
    if (Count(w) >= sh->old_end) w = WithCount(w, Count(w) + sh->delta);
  }
  return VOG_WALK_CHILDREN;
}

}  // namespace

unsigned char VogPrettyPrinterImpl::PrettyPrintFragment(std::ostream& os, VogExpr* fragment, VogTokenList* messages) {
  // The passes recurse once per level of the tree: a deep tree is printed
  // on a stack of its own.
  if (VogTreeNeedsDeepStack(fragment)) {
    unsigned char deep_r = 0;
    auto deep_print = [&] { deep_r = PrettyPrintFragment(os, fragment, messages); };
    return VogRunOnDeepStack(deep_print) == 0 ? deep_r : RefuseNoStack(messages);
  }
  VogPrintState& s = VogPState;
  if (s.in_use) return RefuseInUse(fragment, messages);
  s.printer = this;
  s.messages = messages;
  uint32_t old_beg = Count(fragment->genp[0]);
  uint32_t old_end = Count(fragment->genp[1]);
  int start_col = static_cast<int>(fragment->genp[0] >> 24);
  int start_level = static_cast<int>(fragment->genp[1] >> 24);
  s.in_use = 1;
  if (gen_table == nullptr) {
    VogAddPError(fragment, MSG_SEVERE, VString("Must have gen_table set before using fragment print"));
    EndPass();
    return 0;
  }
  if (record_gen_posns) VogWalkTree(fragment, nullptr, {.pre = VogResetGenPosn});
  ResetState(start_col, start_level);
  if (gen_src) VogMarkReplacedText(fragment);
  s.src_file_count = 0;
  s.src_files = nullptr;
  s.copy_dir = VString();
  s.stack_level = 0;
  ResetCopyNotes();
  unsigned char r = MeasureAndReport(fragment);
  if (r == 0) {
    if (trace_flags & VOG_PTRACE_DUMP_MEASURED) {
      std::cout << "\n\n###PrettyPrint: after computing lengths:\n";
      fragment->Dump(std::cout);
    }
    if (trace_flags & VOG_PTRACE_PASS) std::cout << "\n\n###PrettyPrinting:\n";
    ResetState(start_col, start_level);
    // A fragment is spliced into text printed before: it writes no copybooks.
    if (gen_copy_dir.Len() > 0) {
      VogAddPError(fragment, MSG_SEVERE, VString("Do NOT print copy files in fragment print"));
    }
    OpenMainLevel(os);
    MakeReaders(this);
    s.cur_src = nullptr;
    r = static_cast<unsigned char>(fragment->PrettyPrintOper(0, 0));
    if (r == 0) VogFlushDeferredLeaves();
    if (r == 0 && fragment->parent != nullptr) {
      uint32_t delta = (Count(fragment->genp[1]) - (old_end - old_beg)) & 0xFFFFFFu;
      VogWalkTree(fragment, &old_beg, {.pre = PlaceFragment, .name = "VogUpdateGenPosnPrinted"});
      Shift sh{old_end, delta, fragment};
      VogWalkTree(VogTreeRoot(fragment), &sh, {.pre = ShiftAfter, .name = "VogUpdateGenPosnMain"});
    }
  }
  EndPass();
  return 0;
}
