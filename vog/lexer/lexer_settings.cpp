#include "vog/lexer/lexer_settings.h"

#include "vog/parser/settings.h"

VogLexerSettings::VogLexerSettings() {
  copylib_dirs.Add(".");
  copylib_sfx.Add(".cpy");
}

namespace {
void CopyList(const VString* items, int count, VStringArray& to) {
  to.count = 0;
  for (int i = 0; i < count; ++i) to.Add(items[i]);
}
}  // namespace

void VogCopyParserSettings(const VogParser& p, VogLexerSettings& s) {
  s.dials = p.dials;
  s.line_format = p.line_format;
  s.progid_comments = p.progid_comments != 0;
  s.sep_space_reqd = p.sep_space_reqd != 0;
  s.sql_on = p.sql != 0;
  s.cics_on = p.cics != 0;
  CopyList(p.exclude_keywords, p.exclude_keywords_count, s.exclude_keywords);
  CopyList(p.set_constants, p.set_constants_count, s.set_constants);
  s.inline_copy = p.inline_copy != 0;
  s.copynames_case = p.copynames_case;
  CopyList(p.copylib_dir, p.copylib_dir_count, s.copylib_dirs);
  CopyList(p.copylib_sfx, p.copylib_sfx_count, s.copylib_sfx);
  s.progress_step = p.progress_step;
  if (p.progress_callback) {
    VogProgressCallback cb = p.progress_callback;
    s.progress_callback = [cb](const VogTxtPosn& posn, const VString& text) { cb(&posn, &text); };
  } else {
    s.progress_callback = nullptr;
  }
}
