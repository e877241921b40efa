// Tabulex: converts a described COBOL data file into a dBASE IV table.
#include <cstdio>
#include <iostream>
#include <string>

#include "access/reader.h"
#include "access/readers/line_reading.h"
#include "converter/dbf_output.h"
#include "lbase/files.h"
#include "lbase/flags.h"
#include "lbase/out_file.h"
#include "lbase/strlist.h"
#include "lbase/vstring.h"

namespace {

constexpr const char* kVersion = "4-2-0";
constexpr unsigned kAllOptions = 1;

}  // namespace

int main(int argc, char** argv) {
  int help = 0;
  int version = 0;
  int progress = 0;
  int showDescr = 0;
  int log = 0;  // accepted, no effect
  MemoFieldList memos;
  VString outFile;
  VString lineReading("auto");
  const CLFlag records[] = {
      {'-', "", nullptr, nullptr, nullptr, nullptr, 0, "Tabulex", kAllOptions},
      {'b', "help", &help, nullptr, nullptr, nullptr, 0, "Print help", kAllOptions},
      {'b', "v", &version, nullptr, nullptr, nullptr, 0, "Print version", kAllOptions},
      {'b', "progress", &progress, nullptr, nullptr, nullptr, 0, "Show conversion progress",
       kAllOptions},
      {'b', "show-descr", &showDescr, nullptr, nullptr, nullptr, 0,
       "Show the loaded FDD and RDD descriptor info", kAllOptions},
      {'b', "log", &log, nullptr, nullptr, nullptr, 0, "Enable logging", kAllOptions},
      {'z', "memos", nullptr, nullptr, memos.Names, &memos.Count, memos.Capacity,
       "List of fields to be converted to MEMOs (+ALL means all text fields)", kAllOptions},
      {'s', "out-file", nullptr, nullptr, &outFile, nullptr, 0, "Output file name", kAllOptions},
      {'s', "line-reading", nullptr, nullptr, &lineReading, nullptr, 0,
       "How line-sequential files are read: auto, plain (as GnuCOBOL's READ), nuls (a NUL before each byte "
       "below 0x20) or report (a printed report)",
       kAllOptions},
      {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0},
  };
  CLFlagTable table;
  VogSelectCommandLineFlags(table, records, kAllOptions);

  VString kinds;
  if (RegRdStorage* registry = RegRdStorage::Instance()) registry->ListKinds(kinds);

  VStringList files;
  VStringList errors;
  VStringList warnings;
  const int parsed = SetCLFlag(table, 1, argc, argv, &files, &errors, &warnings);
  DrLineMode lineMode = DrLineMode::Auto;
  if (!DrParseLineMode(lineReading.CStr(), lineMode))
    errors.Append(VStringPrintf("-line-reading takes auto, plain, nuls or report, not '%s'.", lineReading.CStr()));
  if (parsed != 0 || !errors.IsEmpty()) {
    std::printf("\nErrors in parameters found:");
    for (const VStringListElt* e = errors.First(); e != nullptr; e = e->next) {
      if (!e->text.IsEmpty()) std::printf("\n%s", e->text.CStr());
    }
    std::printf("\nStart it with -help option to see option list.\n");
    return 1;
  }
  for (const VStringListElt* e = warnings.First(); e != nullptr; e = e->next)
    std::printf("Warning: %s\n", e->text.CStr());
  DrSetLineMode(lineMode);

  if (help || version || files.IsEmpty()) {
    std::printf("\nCobol Data to DBase IV file converter v.%s\n", kVersion);
    std::printf("%s", kinds.CStr());
    std::printf("\n\nCommand line syntax:");
    std::printf("\ntabulex filename.fdd [options]");
    std::printf("\nList of options available:\n\n");
    std::fflush(stdout);
    PrintCLFlags(table, std::cout, 1, argc, argv);
    std::cout.flush();
    return 0;
  }

  VString fddName = files.First()->text;
  if (outFile.IsEmpty()) outFile = VogChangeFileExt(fddName, VString(".dbf"));
  VString ext = VogFileExt(outFile);
  if (!ext.IsEmpty() && !ext.UpperCase().Equals(".DBF")) {
    std::printf("\nError: output file extension must be '.DBF'.\n");
    return 1;
  }

  // A table sent where standard output goes (a pipe) takes it alone.
  VogKeepStdoutFor(outFile);

  // One run converts one file: further names are said, not converted.
  for (const VStringListElt* e = files.First()->next; e != nullptr; e = e->next)
    std::printf("Warning: only the first FDD file, '%s', is converted; '%s' is ignored.\n", fddName.CStr(),
                e->text.CStr());
  std::printf("*Reading* %s\n", fddName.CStr());
  std::fflush(stdout);

  // The data file and the table are named once the descriptor is read: an
  // FDD or record descriptor that cannot be used is said next, with no
  // table announced before it.
  auto announce = [&](const DrFileDescr& fd) {
    std::printf("*Data file* %s\n", fd.DataFileName.CStr());
    std::fflush(stdout);
  };
  // The table only once it will be written: a data file that is refused
  // writes none.
  auto writing = [&]() {
    // The name the table is created under (its file name in lower case).
    std::string tableName, why;
    if (DbfEngine::TableFileName(outFile.CStr(), &tableName, &why) != kDbfOk) tableName = outFile.CStr();
    std::printf("*Writing* %s\n", tableName.c_str());
    if (progress) std::printf("\n");
    std::fflush(stdout);
  };

  int32_t* memoFlags = nullptr;
  VString err;
  DrStatus st = ConvertToDbf(fddName, outFile, progress, showDescr, memos, &memoFlags, err, announce, writing);
  delete[] memoFlags;
  if (st != DR_OK) {
    if (!err.IsEmpty()) std::printf("%s", err.CStr());
    std::printf("\n");
    return 1;
  }
  return 0;
}
