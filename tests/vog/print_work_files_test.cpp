// What a print does besides writing its outputs, through printcheck: the
// check reads the print again through the descriptors the print holds, and
// a print that waits for a target that is no regular file waits in a file
// that has no name. No name in the temporary folder (TMPDIR) is made or
// used, so that another user who may write that folder changes nothing the
// print writes or reads; and the print is the same where that folder makes
// no symbolic link and no nameless file, and where /proc is not there.
// printcheck's own lines stay out of a print sent to standard output.
//
// The system's answers are injected with strace where this machine has no
// such file system; /proc is hidden in a mount namespace of the run's own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "print_support.h"

namespace {

using print_support::ReadWholeFile;

const std::string kData = std::string(ORDOMAT_TEST_DATA) + "/print/sqlca";
const std::string kPrint = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck -lang=mf ";

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Quote(const std::string& s) { return "'" + s + "'"; }

bool HaveStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

// strace stopping the run only at the calls it shows; a sanitizer's leak
// check cannot run under it.
const std::string kStrace =
    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f --seccomp-bpf -qq -s 4096 -e signal=none ";

// The lines of an strace log that name something inside `folder`.
std::vector<std::string> NamesInside(const std::string& log, const std::string& folder) {
  std::vector<std::string> out;
  std::istringstream in(ReadWholeFile(log));
  for (std::string line; std::getline(in, line);)
    if (line.find("\"" + folder + "/") != std::string::npos) out.push_back(line);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

bool IsEmptyFolder(const std::string& dir) {
  return std::system(("test -d " + Quote(dir) + " && test -z \"$(ls -A " + Quote(dir) + ")\"").c_str()) == 0;
}

class PrintWorkFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/print_work_files/" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(std::system(("rm -rf " + Quote(dir_) + " && mkdir -p " + Quote(dir_ + "/out") + " " +
                           Quote(dir_ + "/tmp") + " " + Quote(dir_ + "/ref"))
                              .c_str()),
              0);
    const std::string program =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. P.\n       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n       01 A PIC 9.\n       PROCEDURE DIVISION.\n"
        "           ADD 1 TO A.\n           GOBACK.\n";
    Write(dir_ + "/p.cbl", program);
    // The prints as they come into a folder of their own: what every other
    // way must give.
    ChildOutput run = RunChild("cd " + Quote(dir_) + " && " + kPrint + "-no-gen-src p.cbl ref/p.cbl && " + kPrint +
                               "-no-gen-src -copylib-dir=" + kData + " -copylib-sfx=.CPY -gen-copy-dir=ref " + kData +
                               "/SQLPROG.cbl ref/SQLPROG.cbl");
    ASSERT_EQ(run.exit_code, 0) << run.text;
    print_ = ReadWholeFile(dir_ + "/ref/p.cbl");
    sql_print_ = ReadWholeFile(dir_ + "/ref/SQLPROG.cbl");
    sqlca_print_ = ReadWholeFile(dir_ + "/ref/SQLCA.CPY");
    ASSERT_FALSE(print_.empty());
    ASSERT_FALSE(sqlca_print_.empty());
  }
  // In the test's folder, with TMPDIR=tmp.
  std::string In(const std::string& command) const {
    return "cd " + Quote(dir_) + " && TMPDIR=" + Quote(dir_ + "/tmp") + " " + command;
  }
  // The PrettyPrint of SQLPROG with its copybook into out/.
  std::string PrintSql() const {
    return kPrint + "-no-gen-src -copylib-dir=" + kData + " -copylib-sfx=.CPY -gen-copy-dir=out " + kData +
           "/SQLPROG.cbl out/SQLPROG.cbl";
  }
  std::string dir_, print_, sql_print_, sqlca_print_;
};

// A print reads itself back, and waits for a pipe or the null device,
// without a name in the temporary folder: strace sees no path into it.
TEST_F(PrintWorkFiles, NothingInTheTemporaryFolderIsNamed) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  struct Case {
    const char* shows;
    std::string command;
    std::string got;  // the file that holds the print
  } cases[] = {
      {"PrettyPrint with a copybook into files", PrintSql(), "out/SQLPROG.cbl"},
      {"PrettyPrint into a pipe", "sh -c '" + kPrint + "-no-gen-src p.cbl /dev/stdout | cat >out/piped'",
       "out/piped"},
      {"PrettyPrint into the null device", kPrint + "-no-gen-src p.cbl /dev/null", ""},
      {"SourcePrint into a pipe", "sh -c '" + kPrint + "-gen-src p.cbl /dev/stdout | cat >out/piped'", "out/piped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    ASSERT_EQ(std::system(("rm -rf " + Quote(dir_ + "/out") + " && mkdir " + Quote(dir_ + "/out")).c_str()), 0);
    ChildOutput run = RunChild(In(kStrace + "-e trace=%file -o trace.log " + c.command));
    EXPECT_EQ(run.exit_code, 0) << run.text;
    EXPECT_EQ(Joined(NamesInside(dir_ + "/trace.log", dir_ + "/tmp")), "");
    EXPECT_TRUE(IsEmptyFolder(dir_ + "/tmp"));
    if (c.got == "out/SQLPROG.cbl") {
      EXPECT_EQ(ReadWholeFile(dir_ + "/out/SQLPROG.cbl"), sql_print_);
      EXPECT_EQ(ReadWholeFile(dir_ + "/out/SQLCA.CPY"), sqlca_print_);
    } else if (!c.got.empty()) {
      EXPECT_EQ(ReadWholeFile(dir_ + "/" + c.got), std::string(c.shows).rfind("Source", 0) == 0
                                                       ? ReadWholeFile(dir_ + "/p.cbl")
                                                       : print_);
    }
  }
}

// A temporary folder on a file system that makes no symbolic link (FAT),
// or no nameless file: the print is the same, and still names nothing
// there.
TEST_F(PrintWorkFiles, TemporaryFolderWithoutLinksOrNamelessFiles) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  ChildOutput run =
      RunChild(In(kStrace + "-o trace.log -e trace=symlink,symlinkat -e inject=symlink,symlinkat:error=EPERM " +
                  PrintSql()));
  EXPECT_EQ(run.exit_code, 0) << run.text;
  EXPECT_EQ(ReadWholeFile(dir_ + "/out/SQLPROG.cbl"), sql_print_);
  EXPECT_EQ(ReadWholeFile(dir_ + "/out/SQLCA.CPY"), sqlca_print_);

  // The run's nameless file for the print that waits: the openat that
  // makes it is told that the file system has none.
  const std::string print = kPrint + "-no-gen-src p.cbl /dev/stdout";
  run = RunChild(In(kStrace + "-e trace=openat -o opens.log " + print + " 2>said | cat >out/piped"));
  ASSERT_EQ(run.exit_code, 0) << run.text;
  std::istringstream opens(ReadWholeFile(dir_ + "/opens.log"));
  int nth = 0;
  bool found = false;
  for (std::string line; !found && std::getline(opens, line);) {
    if (line.find(" openat(") == std::string::npos) continue;
    ++nth;
    found = line.find("O_TMPFILE") != std::string::npos;
  }
  ASSERT_TRUE(found) << ReadWholeFile(dir_ + "/opens.log");
  run = RunChild(In(kStrace + "-e trace=%file -o trace.log -e inject=openat:error=EOPNOTSUPP:when=" +
                    std::to_string(nth) + " " + print + " 2>said | cat >out/piped"));
  EXPECT_EQ(run.exit_code, 0) << run.text;
  EXPECT_EQ(ReadWholeFile(dir_ + "/out/piped"), print_) << ReadWholeFile(dir_ + "/said");
  EXPECT_NE(ReadWholeFile(dir_ + "/trace.log").find("O_TMPFILE, 0600) = -1 EOPNOTSUPP"), std::string::npos);
  EXPECT_EQ(Joined(NamesInside(dir_ + "/trace.log", dir_ + "/tmp")), "");
  EXPECT_TRUE(IsEmptyFolder(dir_ + "/tmp"));
}

// Without /proc (a container or chroot without it), every print is what it
// is with /proc: a new file, a file there before, one reached through a
// link, and a print into the null device. A program whose sanitizer's
// runtime cannot start without /proc runs without the process's own links
// to its files (/proc/self/fd) alone.
TEST_F(PrintWorkFiles, SameWithoutProc) {
  auto hiding = [this](const std::string& what) {
    return "unshare --mount --map-root-user sh -c 'mount -t tmpfs none " + what + " && cd " + Quote(dir_) +
           " && TMPDIR=tmp exec \"$0\" \"$@\"' ";
  };
  std::string hide = hiding("/proc");
  ChildOutput probe = RunChild(hide + "test ! -e /proc/self");
  if (probe.exit_code != 0) GTEST_SKIP() << "/proc cannot be hidden here: " << probe.text;
  if (RunChild(hide + kPrint + "-help >/dev/null").exit_code != 0) {
    hide = hiding("/proc/$$/fd");
    ASSERT_EQ(RunChild(hide + "test ! -e /proc/self/fd/0").exit_code, 0);
  }
  SCOPED_TRACE(hide);
  ASSERT_EQ(std::system(("mkdir " + Quote(dir_ + "/away")).c_str()), 0);
  struct Case {
    const char* shows;
    std::string before;  // what the output name is: "", "file" or "link"
  } cases[] = {{"a new file", ""}, {"a file there before", "file"}, {"a file reached through a link", "link"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    for (bool proc : {true, false}) {
      SCOPED_TRACE(proc ? "with /proc" : "without /proc");
      ASSERT_EQ(std::system(("cd " + Quote(dir_) + " && rm -rf out away/p.cbl && mkdir out").c_str()), 0);
      if (c.before == "file") Write(dir_ + "/out/p.cbl", "      * printed before\n");
      if (c.before == "link") {
        Write(dir_ + "/away/p.cbl", "      * printed before\n");
        ASSERT_EQ(symlink("../away/p.cbl", (dir_ + "/out/p.cbl").c_str()), 0);
      }
      const std::string args = "-no-gen-src p.cbl out/p.cbl";
      ChildOutput run = RunChild(proc ? In(kPrint + args) : hide + kPrint + args);
      EXPECT_EQ(run.exit_code, 0) << run.text;
      EXPECT_EQ(run.text, "p.cbl 0 errors=0 warnings=0\nprinted out/p.cbl rc=0\n");
      EXPECT_EQ(ReadWholeFile(dir_ + (c.before == "link" ? "/away/p.cbl" : "/out/p.cbl")), print_);
      struct stat st;
      ASSERT_EQ(lstat((dir_ + "/out/p.cbl").c_str(), &st), 0);
      EXPECT_EQ(S_ISLNK(st.st_mode), c.before == "link");
      run = RunChild(proc ? In(kPrint + "-no-gen-src p.cbl /dev/null") : hide + kPrint + "-no-gen-src p.cbl /dev/null");
      EXPECT_EQ(run.exit_code, 0) << run.text;
      EXPECT_TRUE(IsEmptyFolder(dir_ + "/tmp"));
    }
  }
}

// A print sent to standard output into a pipe holds the print alone:
// printcheck's own lines go to standard error.
TEST_F(PrintWorkFiles, PrintIntoStandardOutputHoldsThePrintAlone) {
  struct Case {
    const char* mode;
    std::string got;
  } cases[] = {{"-no-gen-src", print_}, {"-gen-src", ReadWholeFile(dir_ + "/p.cbl")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ChildOutput run = RunChild(In(kPrint + c.mode + " p.cbl /dev/stdout 2>said | cat >out/piped"));
    EXPECT_EQ(run.exit_code, 0) << run.text;
    EXPECT_EQ(ReadWholeFile(dir_ + "/out/piped"), c.got);
    EXPECT_EQ(ReadWholeFile(dir_ + "/said"), "p.cbl 0 errors=0 warnings=0\nprinted /dev/stdout rc=0\n");
  }
  // So for xfmcheck, whose transformation changes nothing in this program.
  const std::string xfm = std::string(ORDOMAT_BINARY_DIR) +
                          "/tests/tools/xfmcheck -xfm=RemoveLabelRecordsClause -lang=mf -no-gen-src p.cbl ";
  ChildOutput run = RunChild(In(xfm + "/dev/stdout 2>said | cat >out/piped"));
  EXPECT_EQ(run.exit_code, 0) << run.text;
  EXPECT_EQ(ReadWholeFile(dir_ + "/out/piped"), print_) << ReadWholeFile(dir_ + "/said");
}

}  // namespace
