#include "generator/tool_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "generator/read_files.h"
#include "generator/tool_options.h"
#include "generator/tool_report.h"
#include "lbase/debug.h"
#include "lbase/files.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"
#include "vog/xfm/applied.h"
#include "vog/xfm/codes.h"
#include "vog/xfm/state.h"
#include "vog/xfm/transform.h"

namespace {

// The combined option table: the records point into the tool environment,
// the run, the block, the parser, the printer and the framework.
CLFlagTable VogToolOptionTable;

class ToolRun {
 public:
  ToolRun(VogToolEnv& env, int argc, char** argv, const VogToolRunSpec& spec)
      : env_(env), argc_(argc), argv_(argv), spec_(spec) {}
  ~ToolRun() { delete tree_; }

  unsigned char Run();

 private:
  // Steps before the inputs; each answers false when the run ends.
  bool ReadOptions();
  void PrintBannerAndListings();
  bool CheckInputs();
  bool PrepareParser();
  bool CheckOutput();
  // One input; false when the run ends.
  bool ProcessInput(VStringListElt* input);
  bool Prepare(VStringListElt* input);
  // shown: the input as the user named it.
  bool Parse(const VString& path, const VString& shown);
  void PrintStatistics();
  bool Transform(const VString& path);
  bool PrintCobol(const VString& path);
  void Summary();

  // A driver message (an error with an empty position).
  void Error(const VString& text) {
    VString t = text;
    VogToolReportMessage(MSG_ERR, &VogNullPosn, &t);
  }
  void Warning(const VString& text) {
    VString t = text;
    VogToolReportMessage(MSG_WARN, &VogNullPosn, &t);
  }
  void Fail(int code, const VString& text) {
    result_ = static_cast<unsigned char>(code);
    error_ = text;
  }

  VogToolEnv& env_;
  int argc_;
  char** argv_;
  const VogToolRunSpec& spec_;

  unsigned char result_ = 0;  // code stored by the last step
  unsigned char worst_ = 0;   // largest code of the inputs done
  VString error_;             // why the run ended early
  VogExpr* tree_ = nullptr;
  VogTokenList messages_;
  int several_ = 0;
  int find_only_ = 0;
  int silent_ = 0;
  int stat_ = 0;
};

bool ToolRun::ReadOptions() {
  VogToolOptionTargets t;
  t.env = &env_;
  t.conv_warn = &VogConvWarn;
  t.conv_info = &VogConvInfo;
  t.conv_list = &VogConvList;
  t.find_only = &find_only_;
  t.silent = &silent_;
  t.stat = &stat_;
  VogToolOptionSources from;
  from.extra = spec_.extra_options;
  if (spec_.block != nullptr) {
    spec_.block->DeclareOptions();
    from.block = &spec_.block->options;
  }
  if (spec_.parser_switch) from.parser = &env_.parser;
  if (spec_.printer_switch) from.printer = &env_.printer;
  VString err;
  int rc = VogBuildToolOptions(VogToolOptionTable, t, from, spec_.visibility_mask, err);
  if (rc != 0) {
    Fail(rc, err);
    return false;
  }

  // The environment first, so that the command line overrides it (a list
  // the command line gives replaces the environment's whole).
  if (const char* text = std::getenv("VOG_TOOL_OPTIONS")) {
    VStringList errors, warnings;
    rc = SetCLFlagFromEnv(VogToolOptionTable, VString(text), &errors, &warnings);
    for (const VStringListElt* e = errors.First(); e != nullptr; e = e->next) Error(e->text);
    for (const VStringListElt* e = warnings.First(); e != nullptr; e = e->next) Warning(e->text);
    if (rc != 0) {
      result_ = static_cast<unsigned char>(rc);
      return false;
    }
  }
  VStringList errors, warnings;
  rc = SetCLFlag(VogToolOptionTable, 1, argc_, argv_, &env_.input_files, &errors, &warnings);
  for (const VStringListElt* e = errors.First(); e != nullptr; e = e->next) Error(e->text);
  for (const VStringListElt* e = warnings.First(); e != nullptr; e = e->next) Warning(e->text);
  if (rc != 0) {
    result_ = static_cast<unsigned char>(rc);
    return false;
  }
  return true;
}

void ToolRun::PrintBannerAndListings() {
  if (argc_ <= 1 || env_.v || env_.help || env_.pf) VogPrintToolBanner(std::cout, env_);
  if (env_.help) PrintCLFlags(VogToolOptionTable, std::cout, 1, argc_, argv_);
  if (env_.pf) PrintCLFlagsShort(VogToolOptionTable, std::cout, 255);
  std::cout.flush();
}

bool ToolRun::CheckInputs() {
  if (env_.input_files.IsEmpty()) {
    // Asked for the options alone, the user has them: no error.
    if (!env_.help) Fail(VOG_TOOL_BAD_OPTIONS, VString("No input files specified"));
    return false;
  }
  if (spec_.check_options != nullptr) {
    const VString err = spec_.check_options();
    if (!err.IsEmpty()) {
      Fail(VOG_TOOL_BAD_OPTIONS, err);
      return false;
    }
  }
  // Every input is tried before any is processed: a misspelt name at the end
  // of a long list must not come to light after the rest has been written.
  for (const VStringListElt* e = env_.input_files.First(); e != nullptr; e = e->next) {
    std::ifstream is;
    int rc = VogOpenInFile(is, e->text.CStr(), 0, 1);
    if (rc != 0) {
      Fail(rc, VString("Cannot open file '") + e->text + VString("' for input"));
      return false;
    }
    // No output of the run may be written over it.
    VogNoteReadFile(e->text);
  }
  return true;
}

bool ToolRun::PrepareParser() {
  if (spec_.parser_switch) {
    env_.parser.allowed_dials = spec_.allowed_dials;
    VString err;
    int rc = env_.parser.ApplyOptions(&err);
    if (rc != 0) {
      Fail(rc, err);
      return false;
    }
    if (env_.progress) env_.parser.progress_callback = VogToolProgress;
    VogExpr::symtab_trace = env_.parser.structure_trace;
  }
  if (find_only_) {
    VogConvList = 1;
    VogFindOnly = 1;
  } else {
    VogFindOnly = 0;
  }
  return true;
}

bool ToolRun::CheckOutput() {
  if (!spec_.printer_switch) return true;
  if (env_.parser.line_format != VOG_LINE_FORMAT_FIXED) env_.printer.gen_line_id_comments = 0;
  if (!env_.output_file.IsEmpty() && env_.input_files.Count() > 1) {
    Fail(VOG_TOOL_BAD_OPTIONS,
         VString("Cannot specify one output file '") + env_.output_file + VString("' for several input files"));
    return false;
  }
  return true;
}

// The block's preparation may replace the input by a file of its own (the
// stub program of a copybook); false when the input is not to be processed.
bool ToolRun::Prepare(VStringListElt* input) {
  if (spec_.block == nullptr) return true;
  result_ = spec_.block->PrepareInput(input->text, &env_.parser, &env_.printer, &messages_);
  if (result_ == 0 && messages_.IsEmpty()) return true;
  Error(input->text + VString(": Failed to pre-process. This file will not be processed."));
  VogToolReportList(messages_);
  return false;
}

bool ToolRun::Parse(const VString& path, const VString& shown) {
  VogExpr::node_ctr = 0;
  result_ = static_cast<unsigned char>(env_.parser.Parse(path, &tree_, &messages_));
  if (env_.progress) VogToolProgress(nullptr, nullptr);
  if (spec_.parsed != nullptr) spec_.parsed(messages_);
  VogToolReportList(messages_);
  // Level 0 stops at warnings (1), level 1 at errors (2), level 2 at a
  // failed parse (3); the level is taken as given, without a range check.
  if (static_cast<long>(result_) >= static_cast<long>(env_.bailout_level) + 1) {
    // The file the user named: a stub program read in its place is gone by now.
    Error(shown + VString(": Parsing errors have caused bailout. This file will not be processed."));
    VogTxtPosn at;
    VString advice;
    if (env_.parser.LineFormatAdvice(&at, &advice)) VogToolReportMessage(MSG_INFO, &at, &advice);
    return false;
  }
  return true;
}

void ToolRun::PrintStatistics() {
  if (!stat_ || tree_ == nullptr) return;
  std::printf("Lines:        %5d\nLinesOfCode:  %5d\n", env_.parser.line_count, env_.parser.code_line_count);
  std::fflush(stdout);
}

// False when the transformation failed.
bool ToolRun::Transform(const VString& path) {
  if (spec_.process == nullptr && (spec_.block == nullptr || tree_ == nullptr)) return true;
  if (env_.progress) std::cout << (find_only_ ? "*Searching*" : "*Transforming*") << '\n';
  std::cout.flush();
  if (spec_.process != nullptr) {
    result_ = spec_.process(&tree_, path, &env_.parser, &env_.printer, &messages_);
  } else {
    VogTransform* block = spec_.block;
    auto transform = [&] {
      result_ = block->StartForFile(path, &env_.parser, &env_.printer, &messages_);
      if (result_ == 0) result_ = block->InitAll(&messages_);
      if (result_ == 0) result_ = block->ApplyAll(tree_, find_only_ ? 0 : 1, &messages_, nullptr);
    };
    // The block's walks and its members' own may recurse once per level: a
    // deep tree is transformed on a stack of its own.
    if (!VogRunOverTree(tree_, transform)) {
      messages_.AddMessage(MSG_SEVERE, &VogNullPosn,
                           VString("No stack could be set up for the transformation of a tree this deep"));
      result_ = VOG_XFM_LIMIT;
    }
  }
  VogToolReportList(messages_);
  if (result_ != 0) return false;
  if (VogConvList && VogAppliedTransformCount > 0) {
    std::cout << "List of applied transformations:\n";
    for (int i = 0; i < VogAppliedTransformCount; ++i) {
      char count[16];
      std::snprintf(count, sizeof count, "%-3d ", static_cast<int>(VogAppliedTransforms[i].count));
      std::cout << count << VogAppliedTransforms[i].name << '\n';
    }
    std::cout.flush();
  }
  return true;
}

bool ToolRun::PrintCobol(const VString& path) {
  if (!spec_.printer_switch || find_only_ || tree_ == nullptr) return true;
  VogRaiseCommentsWalker(tree_);
  VString out = env_.output_file;
  if (out.IsEmpty()) {
    if (env_.main_output_dir.IsEmpty()) {
      out = VogChangeFileExt(path, env_.output_suffix);
    } else {
      out = env_.main_output_dir + VString("/") + path;
      if (!env_.output_suffix.Equals(spec_.default_suffix)) out = VogChangeFileExt(out, env_.output_suffix);
    }
  }
  if (!silent_) std::cout << " Writing  " << out << '\n';
  int err = 0;
  if (VogMkDir(out.CStr(), &err) != 0) {
    Fail(VOG_RC_OUT_FILE, VString("Cannot create directory for '") + out + VString("': ") + VString(std::strerror(err)));
    return false;
  }
  if (env_.progress) std::cout << "*PrettyPrinting* " << out << '\n';
  std::cout.flush();
  env_.printer.record_gen_posns = 0;
  result_ = env_.printer.PrettyPrintToFile(out, tree_, &messages_);
  VogToolReportList(messages_);
  return result_ == 0;
}

void ToolRun::Summary() {
  if (VogErrorCount != 0 || VogWarningCount != 0 || !silent_) {
    std::printf("Errors: %d, Warnings: %d\n", static_cast<int>(static_cast<int16_t>(VogErrorCount)),
                static_cast<int>(static_cast<int16_t>(VogWarningCount)));
  }
  if ((env_.progress || several_) && !silent_) std::printf("\n");
  std::fflush(stdout);
}

bool ToolRun::ProcessInput(VStringListElt* input) {
  // The name as the command line gave it: preparation may replace the
  // element's text.
  const VString given = input->text;
  // A fatal signal's dump names the input in work.
  VogDebugContextScope context(new VogStringDebugContext(given.CStr()));
  if (!silent_) std::cout << "*Reading* " << given << '\n';
  std::cout.flush();
  delete tree_;
  tree_ = nullptr;
  VogErrorCount = 0;
  VogWarningCount = 0;
  result_ = 0;
  bool go_on = true;
  if (Prepare(input)) {
    const VString path = input->text;
    if (!spec_.parser_switch || Parse(path, given)) {
      PrintStatistics();
      if (Transform(path)) go_on = PrintCobol(path);
    }
  }
  messages_.Clear();
  if (!go_on) return false;
  Summary();
  env_.output_file = VString();
  delete tree_;
  tree_ = nullptr;
  return true;
}

unsigned char ToolRun::Run() {
  bool go_on = ReadOptions();
  if (go_on) {
    PrintBannerAndListings();
    go_on = CheckInputs() && PrepareParser() && CheckOutput();
  }
  if (go_on) {
    several_ = env_.input_files.Count() > 1;
    for (VStringListElt* e = env_.input_files.First(); e != nullptr; e = e->next) {
      bool next = ProcessInput(e);
      // One input's failure must not hide behind a later input's success.
      worst_ = std::max(worst_, result_);
      if (!next) break;
    }
  }
  delete tree_;
  tree_ = nullptr;
  if (!error_.IsEmpty()) Error(error_);
  std::cout.flush();
  return std::max(worst_, result_);
}

}  // namespace

unsigned char VogToolMain(VogToolEnv& env, int argc, char** argv, const VogToolRunSpec& spec) {
  VogSetSignalHandlers();
  env.parser.message_callback = VogToolReportMessage;
  VogExpr::error_callback = VogToolReportMessage;
  env.parser.lang = spec.primary_dialect;
  env.parser.lang2 = spec.secondary_dialect;
  env.output_suffix = VString(spec.default_suffix);
  ToolRun run(env, argc, argv, spec);
  return run.Run();
}
