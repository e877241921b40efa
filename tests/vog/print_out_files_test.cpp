// The files a print writes, through the drivers that print (printcheck,
// xfmcheck): a print that fails leaves no new file and no new folder, and a
// file that was there before keeps its text and its mode; a print that
// succeeds puts the program and its copybooks in place, each copybook as it
// was read (SourcePrint), also over the very files it reads and into a
// folder that takes no new file.
//
// SQLSPLIT COPYs an SQLCA, then a copybook that ends inside an entry:
// SourcePrint cannot give that tree back and fails after it has printed part
// of the program and the SQLCA. SQLPROG, the same program without the split
// entry, prints.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "child_run.h"
#include "print_support.h"

namespace {

using print_support::ReadWholeFile;

const std::string kData = std::string(ORDOMAT_TEST_DATA) + "/print/sqlca";
const std::string kTools = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/";

// Every entry under `dir` (hidden ones too), with its mode: "NAME 644", and
// "NAME/" for a folder, whose entries follow as "NAME/ENTRY ...".
void List(const std::string& dir, const std::string& prefix, std::set<std::string>& out) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (lstat((dir + "/" + name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      out.insert(prefix + name + "/");
      List(dir + "/" + name, prefix + name + "/", out);
    } else {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(st.st_mode & 0777));
      out.insert(prefix + name + " " + mode);
    }
  }
  closedir(d);
}

std::set<std::string> Listing(const std::string& dir) {
  std::set<std::string> out;
  List(dir, "", out);
  return out;
}

void Write(const std::string& path, const std::string& text, mode_t mode) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

// Whether the user 'nobody' can run the printer on the test data: a tree
// made under a umask such as 077 is closed to other users.
bool NobodyCanPrint() {
  return std::system(("runuser -u nobody -- test -x '" + kTools + "printcheck' -a -r '" + kData + "/SQLPROG.cbl'")
                         .c_str()) == 0;
}

class PrintOutFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder for each test: ctest runs them side by side. It and the
    // folders above it are open to other users whatever the umask: some
    // tests print as another user.
    const std::string root = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch";
    dir_ = root + "/print_out_files/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(std::system(("chmod -R u+w '" + dir_ + "' 2>/dev/null; rm -rf '" + dir_ + "' && mkdir -p '" + dir_ +
                           "/out' && chmod 755 '" + root + "' '" + root + "/print_out_files' '" + dir_ + "'")
                              .c_str()),
              0);
  }
  std::string dir_;
};

TEST_F(PrintOutFiles, FailedPrintLeavesNothingBehind) {
  const std::string out = dir_ + "/out";
  const std::string input = " -copylib-dir=" + kData + " -copylib-sfx=.CPY " + kData + "/SQLSPLIT.cbl " + out +
                            "/SQLSPLIT.cbl";
  struct Case {
    const char* shows;
    std::string command;
    bool files_before;  // out/ holds a program and a copybook of that name before
  } cases[] = {
      {"printcheck, nothing there before", kTools + "printcheck -lang=mf -gen-src -gen-copy-dir=" + out + input,
       false},
      {"printcheck, files there before", kTools + "printcheck -lang=mf -gen-src -gen-copy-dir=" + out + input, true},
      {"printcheck, copybook folders not there before",
       kTools + "printcheck -lang=mf -gen-src -gen-copy-dir=" + out + "/new/books" + input, true},
      {"printcheck, syntax errors in the SQLCA too",
       kTools + "printcheck -lang=vsii -gen-src -gen-copy-dir=" + out + input, true},
      {"xfmcheck", kTools + "xfmcheck -xfm=RemoveLabelRecordsClause -lang=mf -gen-src -gen-copy-dir=" + out + input,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    ASSERT_EQ(std::system(("rm -rf '" + out + "' && mkdir '" + out + "'").c_str()), 0);
    if (c.files_before) {
      Write(out + "/SQLSPLIT.cbl", "      * printed before\n", 0640);
      Write(out + "/SQLCA.CPY", "       01  SQLCA PIC X.\n", 0600);
    }
    const std::set<std::string> before = Listing(out);
    ChildOutput run = RunChild(c.command);
    EXPECT_EQ(run.exit_code, 1) << run.text;
    EXPECT_NE(run.text.find("SEVERE ERROR: SourcePrint: the text at "), std::string::npos) << run.text;
    EXPECT_EQ(Listing(out), before);
    if (c.files_before) {
      EXPECT_EQ(ReadWholeFile(out + "/SQLSPLIT.cbl"), "      * printed before\n");
      EXPECT_EQ(ReadWholeFile(out + "/SQLCA.CPY"), "       01  SQLCA PIC X.\n");
    }
  }
}

// The copybook comes back as it was read, in place of what was there; the
// files there before keep their modes. Printed over the program and the
// copybook it reads, both stay as they were.
TEST_F(PrintOutFiles, PrintPutsItsFilesInPlace) {
  const std::string out = dir_ + "/out";
  const std::string program = ReadWholeFile(kData + "/SQLPROG.cbl"), copybook = ReadWholeFile(kData + "/SQLCA.CPY");
  Write(out + "/SQLPROG.cbl", "      * printed before\n", 0640);
  ChildOutput run = RunChild(kTools + "printcheck -lang=mf -gen-src -copylib-dir=" + kData +
                             " -copylib-sfx=.CPY -gen-copy-dir=" + out + " " + kData + "/SQLPROG.cbl " + out +
                             "/SQLPROG.cbl");
  EXPECT_EQ(run.exit_code, 0) << run.text;
  EXPECT_EQ(ReadWholeFile(out + "/SQLPROG.cbl"), program);
  EXPECT_EQ(ReadWholeFile(out + "/SQLCA.CPY"), copybook);
  const mode_t mask = umask(0);
  umask(mask);
  char fresh[8];  // the mode of a new file
  std::snprintf(fresh, sizeof fresh, "%o", static_cast<unsigned>(0666 & ~mask));
  EXPECT_EQ(Listing(out), (std::set<std::string>{std::string("SQLCA.CPY ") + fresh, "SQLPROG.cbl 640"}));

  const std::string own = dir_ + "/own";
  ASSERT_EQ(std::system(("mkdir -p '" + own + "' && cp '" + kData + "/SQLPROG.cbl' '" + kData + "/SQLCA.CPY' '" +
                         own + "'")
                            .c_str()),
            0);
  run = RunChild(kTools + "printcheck -lang=mf -gen-src -copylib-dir=" + own + " -copylib-sfx=.CPY -gen-copy-dir=" +
                 own + " " + own + "/SQLPROG.cbl " + own + "/SQLPROG.cbl");
  EXPECT_EQ(run.exit_code, 0) << run.text;
  EXPECT_EQ(ReadWholeFile(own + "/SQLPROG.cbl"), program);
  EXPECT_EQ(ReadWholeFile(own + "/SQLCA.CPY"), copybook);
  EXPECT_EQ(Listing(own).size(), 2u);
}

// Files that may be written in a folder that takes no new file: a failed
// print leaves them as they were, a print that succeeds writes them.
TEST_F(PrintOutFiles, FilesInAFolderThatTakesNoNewFile) {
  // The folder must refuse the printer: root writes anywhere.
  std::string as_user;
  if (geteuid() == 0) {
    if (std::system("command -v runuser >/dev/null 2>&1 && id nobody >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "running as root, and no runuser or user nobody to print as";
    if (!NobodyCanPrint()) GTEST_SKIP() << "running as root, and the user nobody cannot reach the printer or its data";
    as_user = "runuser -u nobody -- ";
  }
  const std::string out = dir_ + "/out";
  Write(out + "/SQLSPLIT.cbl", "      * printed before\n", 0666);
  Write(out + "/SQLPROG.cbl", "      * printed before\n", 0666);
  Write(out + "/SQLCA.CPY", "       01  SQLCA PIC X.\n", 0666);
  ASSERT_EQ(chmod(out.c_str(), 0555), 0);
  for (const char* program : {"SQLSPLIT", "SQLPROG"}) {
    SCOPED_TRACE(program);
    const bool fails = std::string(program) == "SQLSPLIT";
    const std::string target = out + "/" + program + ".cbl";
    ChildOutput run = RunChild(as_user + kTools + "printcheck -lang=mf -gen-src -copylib-dir=" + kData +
                               " -copylib-sfx=.CPY -gen-copy-dir=" + out + " " + kData + "/" + program + ".cbl " +
                               target);
    EXPECT_EQ(run.exit_code, fails ? 1 : 0) << run.text;
    EXPECT_EQ(ReadWholeFile(target), fails ? "      * printed before\n" : ReadWholeFile(kData + "/SQLPROG.cbl"));
    EXPECT_EQ(ReadWholeFile(out + "/SQLCA.CPY"),
              fails ? "       01  SQLCA PIC X.\n" : ReadWholeFile(kData + "/SQLCA.CPY"));
    EXPECT_EQ(Listing(out), (std::set<std::string>{"SQLCA.CPY 666", "SQLPROG.cbl 666", "SQLSPLIT.cbl 666"}));
  }
  chmod(out.c_str(), 0755);
}

// A file replaced keeps its inode and mode, and its other links see the new
// text; a link whose target does not exist yet stays a link, and its target
// is made.
TEST_F(PrintOutFiles, ReplacedFilesKeepWhatTheyAre) {
  const std::string out = dir_ + "/out";
  const std::string program = ReadWholeFile(kData + "/SQLPROG.cbl");
  const std::string print = kTools + "printcheck -lang=mf -gen-src -copylib-dir=" + kData +
                            " -copylib-sfx=.CPY -gen-copy-dir=" + out + " " + kData + "/SQLPROG.cbl ";
  Write(out + "/SQLPROG.cbl", std::string(2000, 'x'), 0640);
  ASSERT_EQ(link((out + "/SQLPROG.cbl").c_str(), (dir_ + "/hard.cbl").c_str()), 0);
  struct stat was;
  ASSERT_EQ(stat((out + "/SQLPROG.cbl").c_str(), &was), 0);
  ChildOutput run = RunChild(print + out + "/SQLPROG.cbl");
  EXPECT_EQ(run.exit_code, 0) << run.text;
  EXPECT_EQ(ReadWholeFile(out + "/SQLPROG.cbl"), program);
  EXPECT_EQ(ReadWholeFile(dir_ + "/hard.cbl"), program);
  struct stat now;
  ASSERT_EQ(stat((out + "/SQLPROG.cbl").c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, was.st_ino);
  EXPECT_EQ(now.st_mode & 0777, 0640u);

  ASSERT_EQ(mkdir((dir_ + "/made").c_str(), 0755), 0);
  ASSERT_EQ(symlink("../made/PROG.cbl", (out + "/link.cbl").c_str()), 0);
  run = RunChild(print + out + "/link.cbl");
  EXPECT_EQ(run.exit_code, 0) << run.text;
  struct stat st;
  ASSERT_EQ(lstat((out + "/link.cbl").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadWholeFile(dir_ + "/made/PROG.cbl"), program);
  EXPECT_EQ(Listing(dir_ + "/made").size(), 1u);
}

// A file of another user that the user may not write is never replaced,
// even in a folder where the user may make files: the print is refused and
// the file stays as it was.
TEST_F(PrintOutFiles, FileOfAnotherUserIsNeverReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to print as the user 'nobody'";
  if (std::system("command -v runuser >/dev/null 2>&1 && id nobody >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no runuser or user nobody to print as";
  if (!NobodyCanPrint()) GTEST_SKIP() << "the user nobody cannot reach the printer or its data";
  const std::string out = dir_ + "/out";
  Write(out + "/SQLPROG.cbl", "      * root's program\n", 0644);
  ASSERT_EQ(chmod(out.c_str(), 0777), 0);
  const std::set<std::string> before = Listing(out);
  ChildOutput run = RunChild("runuser -u nobody -- " + kTools + "printcheck -lang=mf -gen-src -copylib-dir=" + kData +
                             " -copylib-sfx=.CPY -gen-copy-dir=" + out + " " + kData + "/SQLPROG.cbl " + out +
                             "/SQLPROG.cbl");
  EXPECT_NE(run.exit_code, 0) << run.text;
  EXPECT_NE(run.text.find("Cannot open file '" + out + "/SQLPROG.cbl' for output"), std::string::npos) << run.text;
  EXPECT_EQ(ReadWholeFile(out + "/SQLPROG.cbl"), "      * root's program\n");
  struct stat st;
  ASSERT_EQ(stat((out + "/SQLPROG.cbl").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(Listing(out), before);
}

// A print past a file-size limit (its signal at the default) fails as a
// write onto a full disk does: it names the file, leaves the files that were
// there as they were and no temporary file.
TEST_F(PrintOutFiles, PrintPastAFileSizeLimitKeepsWhatWasThere) {
  const std::string out = dir_ + "/out";
  Write(out + "/SQLPROG.cbl", "      * printed before\n", 0644);
  Write(out + "/SQLCA.CPY", "       01  SQLCA PIC X.\n", 0644);
  ChildOutput run = RunChild("sh -c \"ulimit -f 1; exec " + kTools + "printcheck -lang=mf -gen-src -copylib-dir=" +
                             kData + " -copylib-sfx=.CPY -gen-copy-dir=" + out + " " + kData + "/SQLPROG.cbl " + out +
                             "/SQLPROG.cbl\"");
  EXPECT_EQ(run.exit_code, 1) << run.text;
  EXPECT_NE(run.text.find("PrettyPrint: cannot write to file '" + out + "/SQLCA.CPY'"), std::string::npos) << run.text;
  EXPECT_EQ(ReadWholeFile(out + "/SQLPROG.cbl"), "      * printed before\n");
  EXPECT_EQ(ReadWholeFile(out + "/SQLCA.CPY"), "       01  SQLCA PIC X.\n");
  EXPECT_EQ(Listing(out), (std::set<std::string>{"SQLPROG.cbl 644", "SQLCA.CPY 644"}));
}

// PrettyPrint into a target that is no regular file (a pipe, a named pipe,
// the null device) checks the print before any of it goes there: a print
// that passes goes there whole, as into a file, and the run succeeds; one
// the check refuses sends nothing, and the run fails.
TEST_F(PrintOutFiles, PrettyPrintIntoAPipeIsCheckedFirst) {
  const std::string program =
      "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. P.\n       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n       01 A PIC 9.\n       PROCEDURE DIVISION.\n";
  Write(dir_ + "/good.cbl", program + "           ADD 1 TO A.\n           GOBACK.\n", 0644);
  // The parse keeps the error words inside the ELSE branch: no print holds
  // them where the program does.
  Write(dir_ + "/bad.cbl", program + "           IF A = 1 ADD 1 TO A ELSE ADD TO A END-IF 1 TO A.\n", 0644);
  const std::string print = kTools + "printcheck -lang=mf -no-gen-src ";
  ChildOutput run = RunChild("cd '" + dir_ + "' && " + print + "good.cbl good.reg");
  ASSERT_EQ(run.exit_code, 0) << run.text;
  const std::string whole = ReadWholeFile(dir_ + "/good.reg");
  ASSERT_FALSE(whole.empty());
  ASSERT_EQ(mkfifo((dir_ + "/p.fifo").c_str(), 0600), 0);
  enum Into { kPipe, kFifo, kNull };
  struct Case {
    const char* program;
    Into into;
    std::string said, got;
  } cases[] = {
      {"good", kPipe, "printed /dev/fd/3 rc=0\nexit 0\n", whole},
      {"good", kFifo, "printed p.fifo rc=0\nexit 0\n", whole},
      {"good", kNull, "printed /dev/null rc=0\nexit 0\n", ""},
      {"bad", kPipe, "nothing printed to /dev/fd/3 rc=67: it keeps what it held\nexit 1\n", ""},
      {"bad", kFifo, "nothing printed to p.fifo rc=67: it keeps what it held\nexit 1\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + (c.into == kFifo ? " into a named pipe" : c.into == kNull ? " into /dev/null"
                                                                                                     : " into a pipe"));
    const std::string run_print = print + c.program + ".cbl ";
    // A reader still waiting on the named pipe when the print ends is let go.
    const std::string command =
        c.into == kFifo ? "{ cat p.fifo >got & " + run_print + "p.fifo >said 2>&1; echo \"exit $?\" >>said; "
                          "exec 3<>p.fifo; exec 3>&-; wait; }"
        : c.into == kNull ? "{ : >got; " + run_print + "/dev/null >said 2>&1; echo \"exit $?\" >>said; }"
                          : "( " + run_print + "/dev/fd/3 3>&1 >said 2>&1; echo \"exit $?\" >>said ) | cat >got";
    run = RunChild("cd '" + dir_ + "' && " + command);
    const std::string said = ReadWholeFile(dir_ + "/said");
    // The run's last lines.
    EXPECT_TRUE(said.size() >= c.said.size() && said.compare(said.size() - c.said.size(), c.said.size(), c.said) == 0)
        << said << run.text;
    EXPECT_EQ(ReadWholeFile(dir_ + "/got"), c.got);
  }
}

}  // namespace

// A program or copybook whose file cannot be made is named with the reason
// (a folder in the way); an output name as long as a folder takes is
// printed.
TEST_F(PrintOutFiles, OutputNames) {
  const std::string out = dir_ + "/out";
  const std::string print = kTools + "printcheck -lang=mf -gen-src -copylib-dir=" + kData +
                            " -copylib-sfx=.CPY -gen-copy-dir=" + out + " " + kData + "/SQLPROG.cbl " + out + "/";
  ASSERT_EQ(mkdir((out + "/folder.cbl").c_str(), 0755), 0);
  ChildOutput run = RunChild(print + "folder.cbl");
  EXPECT_EQ(run.exit_code, 1) << run.text;
  EXPECT_NE(run.text.find("Cannot open file '" + out + "/folder.cbl' for output: Is a directory\n"), std::string::npos)
      << run.text;
  ASSERT_EQ(mkdir((out + "/SQLCA.CPY").c_str(), 0755), 0);
  run = RunChild(print + "SQLPROG.cbl");
  EXPECT_EQ(run.exit_code, 1) << run.text;
  EXPECT_NE(run.text.find("Starting Copybook: cannot open file '" + kData + "/SQLCA.CPY' for write: Is a directory\n"),
            std::string::npos)
      << run.text;
  EXPECT_EQ(Listing(out), (std::set<std::string>{"folder.cbl/", "SQLCA.CPY/"}));
  ASSERT_EQ(rmdir((out + "/SQLCA.CPY").c_str()), 0);

  const std::string name = std::string(251, 'p') + ".cbl";
  run = RunChild(print + name);
  EXPECT_EQ(run.exit_code, 0) << run.text;
  EXPECT_EQ(ReadWholeFile(out + "/" + name), ReadWholeFile(kData + "/SQLPROG.cbl"));
}
