#include "vog/printer/src_reuse.h"

#include <cctype>
#include <iostream>
#include <sstream>
#include <vector>

#include "vog/ops/oper.h"
#include "vog/printer/gen_table.h"
#include "vog/printer/interp.h"
#include "vog/printer/node_print.h"
#include "vog/printer/print_state.h"
#include "vog/printer/printer.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"

namespace {

VogPrintState& S() { return VogPState; }

uint32_t Trace() { return S().printer != nullptr ? S().printer->trace_flags : 0; }

bool IsSpaceKind(int kind) { return kind == SEP_SPACE || kind == PRESERVED_SPACE; }

bool Present(VogExpr* n) { return n != nullptr && n->Oper() != NULL_NODE; }

// A slot's text can be copied when its child can, or when it holds tokens
// that all have positions.
bool SlotCopyable(VogArgSlot* slot) {
  if (slot->state == 0) return false;
  if (Present(slot->arg) && VogSrcPrintable(slot->arg)) return true;
  return !slot->tokens.IsEmpty() && !slot->tokens.HasNullPosn();
}

std::string RangeText(const VogTxtPosnRange& r) {
  std::ostringstream os;
  r.Print(os);
  return os.str();
}

// Copies the excerpt's layout commands for a slot copied from the source:
// tabs and backspaces move the indentation as the template would, and the
// reference to the slot prints the child. Any other text of the excerpt
// stands for what the copied tokens already hold. `printed` tells whether
// the child was reached.
unsigned char WalkCopiedExcerpt(const VString& excerpt, const VogSlotItem& item, bool& printed) {
  VogPrintState& s = S();
  // A failure below is reported as itself, not as a level left raised.
  const int entry_level = s.gen_xstart;
  auto fail = [&](unsigned char r) {
    s.gen_xstart = entry_level;
    return r;
  };
  const char* c = excerpt.CStr();
  for (; *c; ++c) {
    if (*c == '\t') {
      ++s.gen_xstart;
      if (Trace() & VOG_PTRACE_PASS) std::cout << "[]g_xs: ++ to " << s.gen_xstart << "\n";
    } else if (*c == '\b') {
      --s.gen_xstart;
      if (Trace() & VOG_PTRACE_PASS) std::cout << "[]g_xs: -- to " << s.gen_xstart << "\n";
    } else if (*c == '$') {
      if (c[1] == 'x') {
        ++c;
      } else if (c[1] == 'p') {
        ++c;
        if (c[1] != '\0') ++c;
      } else if (c[1] != '\0') {
        int ix = -1;
        if (unsigned char r = GetArgNo(&ix, &c, item.root->ArgNo(), item.root)) return fail(r);
        if (ix != item.index) {
          VogAddPError(item.slot->arg, MSG_SEVERE, VString("SourcePrint: Wrong arg_no when accounting for tab and backtab"));
          return fail(VOG_PRINT_BAD_ARG);
        }
        if (int r = item.slot->arg->PrettyPrintOper(0, 0)) return fail(static_cast<unsigned char>(r));
        printed = true;
      }
    }
  }
  return 0;
}

void TraceOrder(const std::vector<VogSlotItem>& items) {
  for (size_t k = 0; k < items.size(); ++k) {
    const VogSlotItem& it = items[k];
    std::cout << "**SlotPrint: #" << k << " " << (Present(it.slot->arg) ? VogOperName(it.slot->arg->Oper()) : "-NULL-")
              << " from_src=" << it.slot->state << " arg_ix=" << it.index << " root=" << VogOperName(it.root->Oper())
              << "\n";
  }
  std::cout << "**\n";
}

}  // namespace

int VogHasGenEntry(VogExpr* node) {
  const VogPrettyPrinterImpl* p = S().printer;
  int code = node->Oper();
  return p != nullptr && p->gen_table != nullptr && code >= 1 && code <= 1400 && p->gen_table[code].code != 0;
}

int VogSrcPrintable(VogExpr* node) {
  const VogPrettyPrinterImpl* p = S().printer;
  if (node == nullptr || p == nullptr || !p->gen_src || node->from_src == 0) return 0;
  if (node->tail.HasNullPosn()) return 0;
  for (int k = 0; k < node->ArgNo(); ++k) {
    VogArgSlot* slot = node->ArgSlots(k);
    if (slot != nullptr && slot->tokens.HasNullPosn()) return 0;
  }
  return 1;
}

unsigned char SlotPrint(VogExpr* node) {
  std::vector<VogSlotItem> items;
  VString err;
  if (node->SourceOrder(items, err) != 0) VogAddPError(node, MSG_WARN, err);
  if (Trace() & VOG_PTRACE_PASS) TraceOrder(items);
  for (size_t k = 0; k < items.size(); ++k) {
    const VogSlotItem& it = items[k];
    VogArgSlot* slot = it.slot;
    int copy = SlotCopyable(slot) ? 1 : 0;
    if (Trace() & VOG_PTRACE_PASS) {
      std::cout << "==SlotPrint: #" << k << " slot_src_p=" << copy << " precs=";
      slot->tokens.Dump(std::cout);
      std::cout << "\n";
    }
    if (unsigned char r = SrcPrintText(&slot->tokens, copy)) return r;
    if (!Present(slot->arg)) continue;
    if (copy) {
      // The template only tells how the indentation moves around the child;
      // a code without a template, or a template that does not name the
      // slot, still prints the child, which must never be lost.
      bool printed = false;
      if (VogHasGenEntry(it.root)) {
        VString excerpt;
        if (unsigned char r = ComputeCGexcerpt(excerpt, it)) return r;
        if (unsigned char r = WalkCopiedExcerpt(excerpt, it, printed)) return r;
      }
      if (!printed) {
        if (int r = slot->arg->PrettyPrintOper(0, 0)) return static_cast<unsigned char>(r);
      }
    } else {
      VString excerpt;
      if (unsigned char r = ComputeCGexcerpt(excerpt, it)) return r;
      if (unsigned char r = PrettyPrint(it.root, excerpt.CStr(), 0, 0, 0)) return r;
    }
  }
  if (Trace() & VOG_PTRACE_PASS) std::cout << "==SlotPrint: TAIL\n";
  return SrcPrintText(&node->tail, 1);
}

unsigned char ComputeCGexcerpt(VString& excerpt, const VogSlotItem& item) {
  excerpt = VString();
  CGentry* e = nullptr;
  if (unsigned char r = FindCGentry(&e, item.root)) return r;
  const char* t = e->templ != nullptr ? e->templ : "";
  VogExpr* root = item.root;
  std::string out;
  bool found = false;
  if (VogOperIsList(root->Oper())) {
    if (item.index != 0) {
      for (const char* c = t; *c; ++c)
        if (*c != '@') out += *c;
    }
    out += "$" + std::to_string(item.index + 1);
    found = true;
  } else {
    for (const char* c = t; *c; ++c) {
      if (c[0] != '$' || !std::isdigit(static_cast<unsigned char>(c[1]))) continue;
      const char* start = c;
      bool in_brace = start > t && start[-1] == '{';
      int ix = -1;
      if (unsigned char r = GetArgNo(&ix, &c, root->ArgNo(), root)) return r;
      if (ix == item.index) {
        found = true;
        if (in_brace && (c[1] == '?' || c[1] == '=')) {
          for (const char* d = c + 2; *d && *d != ':' && *d != '}'; ++d) out += *d;
        } else {
          out = "$" + std::to_string(ix + 1);
        }
        break;
      }
      if (in_brace) {
        // Another slot's conditional: its text cannot hold this slot.
        int depth = 1;
        while (c[1] != '\0' && depth > 0) {
          ++c;
          if (*c == '{') ++depth;
          if (*c == '}') --depth;
        }
      }
      if (*c == '\0') break;
    }
  }
  if (!found) {
    VogExpr* child = item.slot->arg;
    if (child != nullptr && child->Oper() != SYMBOL_TABLE_ELT_LIST && root->Oper() != DECL_DD_HIDDEN) {
      VogAddPError(child, MSG_WARN,
                   VogPrintFmt("ComputeCGexcerpt: oper %s: printing arg #%d that is not in the table",
                               VogOperName(root->Oper()), item.index + 1));
    }
  }
  excerpt = VString(out.c_str());
  if (Trace() & VOG_PTRACE_TEMPLATES) std::cout << "CGexcerpt: '" << excerpt << "'\n";
  return 0;
}

unsigned char SrcPrintText(VogTokenList* tokens, int copy, int* ended_line) {
  VogPrintState& s = S();
  const VogPrettyPrinter& p = *s.printer;
  int nl = 0;
  unsigned char rc = 0;
  const bool trace = (Trace() & VOG_PTRACE_SRC_TEXT) != 0;
  if (trace) {
    std::cout << "#+++SrcPrintText: src_p=" << copy << " gen_xpos=" << s.g_xpos << " ";
    tokens->Dump(std::cout);
    std::cout << "\n";
  }
  for (VogTokenCell* cell = tokens->first; cell != nullptr && rc == 0; cell = cell->next) {
    VogToken* t = cell->token;
    if (t == nullptr) continue;
    const int kind = t->kind;
    const VogTxtPosn b = t->range.beg, e = t->range.end;
    bool copy_this = copy != 0;
    if (kind == CM_COMMENT) {
      bool positioned = !b.IsNull() || !e.IsNull();
      if (!positioned || !p.gen_src) {
        if (p.gen_print_comments) {
          PrintComment(t->text);
          nl = 1;
        }
        continue;
      }
      if (b.IsNull() || e.IsNull()) {
        VogAddError(MSG_WARN, VString("SrcPrintText: token bad beg or end position. Ignored."));
        continue;
      }
      copy_this = true;  // a comment of the source is copied as it stands
    } else if (kind == CM_PERSISTENT) {
      PrintComment(t->text);
      nl = 1;
      continue;
    } else if (!copy_this && kind != PRESERVED_SPACE && kind != PRESERVED_STRING) {
      continue;
    }

    VogTxtPosnRange sr{b, e};
    if (b.file_ix == e.file_ix) {
      if (IsSpaceKind(kind) && s.g_xpos > b.col && b.line == e.line && e.Compare(b) > 0) {
        // The output is already past the blank's start: one blank will do,
        // none after a blank.
        sr.beg = e;
        if (s.last_char != ' ') sr.beg.col = static_cast<uint8_t>(e.col - 1);
      } else if (IsSpaceKind(kind) && s.g_xpos > sr.beg.col && sr.beg.line != e.line && e.Compare(sr.beg) > 0) {
        PutcEol('\n');
        sr.beg = VogTxtPosn(sr.beg.line + 1, sr.beg.file_ix, 0);
      }
    } else if (!IsSpaceKind(kind)) {
      VogAddError(MSG_WARN, VogPrintFmt("SrcPrintText: at %s switch files: %s", VogTxtPosnStr(b).CStr(),
                                        RangeText(t->range).c_str()));
      PutcIndent(' ', 1, 0);
      break;
    } else {
      if (!s.last_line_src_posn.IsNull() && s.last_line_src_posn.file_ix == e.file_ix) {
        sr.beg = s.last_line_src_posn;
      } else {
        sr.beg = VogTxtPosn(e.line, e.file_ix, 0);
      }
      if (sr.beg == e) continue;
    }
    if (trace && !(sr == t->range)) std::cout << "#+++SrcPrintText: RECOMPUTE sr=" << RangeText(sr) << "\n";
    if (kind == PRESERVED_SPACE) continue;

    if (s.g_xpos > sr.beg.col || (!s.last_line_src_posn.IsNull() && s.last_line_src_posn.line != sr.beg.line))
      PutcEol('\n');
    if (!copy_this) {
      while (s.g_xpos < sr.beg.col) PutcEol(' ');
      continue;
    }

    if (sr.beg.file_ix >= s.src_file_count) {
      VogAddError(MSG_SEVERE, VogPrintFmt("SrcPrintText: bad file_ix %d", sr.beg.file_ix));
      rc = VOG_PRINT_SRC_FILE;
      break;
    }
    VogSrcFile& f = s.src_files[sr.beg.file_ix];
    s.cur_src = &f;
    VString err;
    if (p.gen_line_id_comments && s.g_xpos == 0 && sr.beg.col > 5) {
      // Columns 1-6 of the source line come along as they are.
      if (unsigned char r = f.SetPosn(VogTxtPosn(sr.beg.line, sr.beg.file_ix, 0), err)) {
        VogAddError(MSG_SEVERE, err);
        rc = r;
        break;
      }
      while (f.line == sr.beg.line && f.column <= 5) {
        int c = f.Getc();
        if (c == -1 || c == '\n') {
          VogAddError(MSG_SEVERE, VString("SrcPrintText: NewLine or EOF at line number area"));
          rc = VOG_PRINT_SRC_TEXT;
          break;
        }
        PutcEol(c);
      }
      if (rc != 0) break;
    }
    while (s.g_xpos < sr.beg.col) PutcEol(' ');
    if (unsigned char r = f.SetPosn(sr.beg, err)) {
      VogAddError(MSG_SEVERE, err);
      rc = r;
      break;
    }
    if (!sr.end.IsNull()) {
      while (f.Posn().Compare(sr.end) < 0) {
        int c = f.Getc();
        if (c == -1) {
          VogAddError(MSG_SEVERE, VString("SrcPrintText: EOF where text is expected"));
          rc = VOG_PRINT_SRC_TEXT;
          break;
        }
        // The indicator column is never copied from a blank.
        if (kind == SEP_SPACE && s.g_xpos == 6) c = ' ';
        nl = c == '\n' ? 1 : 0;
        PutcEol(c);
      }
      if (rc != 0) break;
    }
    if (kind != SEP_EOF) s.last_line_src_posn = sr.end;
  }
  if (ended_line != nullptr) *ended_line = nl;
  if (trace) std::cout << "#---SrcPrintText: rc=" << static_cast<int>(rc) << "\n";
  return rc;
}
