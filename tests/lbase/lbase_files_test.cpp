/*
 * Checks the file helpers against a real file system: opening for input and output, making
 * folders, removing files, running programs and naming temporary files. The fixture gives each
 * test its own folder as the working directory, so relative names stay inside it. The environment
 * variables VOG_DEBUG and VOG_NO_RM change what the helpers print and do. Tests switch them on
 * part way and compare the captured trace text exactly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "lbase/lbase.h"

namespace {

std::string S(const VString& v) { return std::string(v.CStr(), v.Len()); }

// Each test runs in a fresh temporary directory with the trace switches off.
class LbaseFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("VOG_DEBUG");
    unsetenv("VOG_NO_RM");
    char tmpl[] = "/tmp/lbase_filesXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  // The switches are process-wide and would leak into later tests. The working directory is left
  // before it is deleted.
  void TearDown() override {
    unsetenv("VOG_DEBUG");
    unsetenv("VOG_NO_RM");
    chdir("/");
    std::system(("rm -rf " + dir_).c_str());
  }
  static bool IsDir(const char* p) {
    struct stat st;
    return stat(p, &st) == 0 && S_ISDIR(st.st_mode);
  }
  std::string dir_;
};

TEST_F(LbaseFiles, OpenInFileTraces) {
  std::ifstream is;
  testing::internal::CaptureStdout();
  // The failure is reported twice, by the return code 11 and by the stream's fail state, and
  // nothing is printed while VOG_DEBUG is unset.
  EXPECT_EQ(VogOpenInFile(is, "missing.cpy", 1, 1), 11);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(is.fail());
  setenv("VOG_DEBUG", "1", 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(VogOpenInFile(is, "missing.cpy", 1, 1), 11);
  // With the last argument 0 the open stays silent even under VOG_DEBUG, so the captured text
  // holds a single line for two calls.
  EXPECT_EQ(VogOpenInFile(is, "missing.cpy", 1, 0), 11);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "@@VogOpenInFile: file='missing.cpy', bin=1, ret=11\n");
  { std::ofstream("here.cpy") << "x"; }
  testing::internal::CaptureStdout();
  EXPECT_EQ(VogOpenInFile(is, "here.cpy", 0, 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "@@VogOpenInFile: file='here.cpy', bin=0, ret=0\n");
  // The same stream failed on the opens before, so this read also shows that a good open leaves it
  // usable again.
  char c = 0;
  EXPECT_TRUE(is.get(c));
  EXPECT_EQ(c, 'x');
}

// A FIFO, a device or a directory is refused at once: opening a FIFO for
// reading would wait for a writer for ever. The open runs in a child that an
// alarm ends, so that a regression fails instead of hanging the suite.
TEST_F(LbaseFiles, OpenInFileRefusesWhatIsNoRegularFile) {
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  ASSERT_EQ(mkdir("adir", 0755), 0);
  for (const char* path : {"pipe", "adir", "/dev/null"}) {
    SCOPED_TRACE(path);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(10);
      std::ifstream is;
      // _exit ends the child without running the exit handlers and buffered output it inherited
      // from the test program.
      _exit(VogOpenInFile(is, path, 1, 0) == VOG_RC_IN_FILE && is.fail() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // When the alarm ends the child, it was ended by a signal and has no exit status, so this
    // check fails.
    EXPECT_TRUE(WIFEXITED(status)) << "the open did not return";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

TEST_F(LbaseFiles, OpenOutFileNormalisesAndTraces) {
  ASSERT_EQ(mkdir("out", 0755), 0);
  // An empty value still turns the trace on: being set is what counts.
  setenv("VOG_DEBUG", "", 1);
  std::ofstream os;
  testing::internal::CaptureStdout();
  // There is no folder out/x, so the name as given could not be opened. It works because "x/.." is
  // taken out of the text first, giving out/a.rdd.
  EXPECT_EQ(VogOpenOutFile(os, VString("out/x/../a.rdd"), 0, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "@@VogOpenOutFile: file='out/x/../a.rdd' norm='out/a.rdd', bin=0, ret=0\n");
  os << "one\n";
  os.close();
  unsetenv("VOG_DEBUG");
  // With both flags 1 the text is added after what the file holds, hence "onetwo" below.
  EXPECT_EQ(VogOpenOutFile(os, VString("out/a.rdd"), 1, 1), 0);
  os << "two\n";
  os.close();
  std::ifstream is("out/a.rdd");
  std::string a, b;
  is >> a >> b;
  EXPECT_EQ(a + b, "onetwo");
  EXPECT_EQ(VogOpenOutFile(os, VString("nodir/a.rdd"), 0, 0), 10);
}

TEST_F(LbaseFiles, MkDir) {
  int err = 0;
  setenv("VOG_DEBUG", "1", 1);
  testing::internal::CaptureStdout();
  // The part after the last separator is taken as a file name and not made: a/b/c.rdd makes a,
  // then a/b.
  EXPECT_EQ(VogMkDir("a/b/c.rdd", &err), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "@@VogMkDir: dir='a', ret=0\n@@VogMkDir: dir='a/b', ret=0\n");
  EXPECT_TRUE(IsDir("a/b"));
  EXPECT_FALSE(IsDir("a/b/c.rdd"));
  unsetenv("VOG_DEBUG");
  // Folders that are there already are no error.
  EXPECT_EQ(VogMkDir("a/b/c.rdd", &err), 0);
  EXPECT_EQ(VogMkDir("./p/f", &err), 0);
  EXPECT_TRUE(IsDir("p"));
  EXPECT_EQ(VogMkDir("q\\r\\", &err), 0);
  EXPECT_TRUE(IsDir("q/r"));
  EXPECT_EQ(VogMkDir((dir_ + "/abs/x/").c_str(), &err), 0);
  EXPECT_TRUE(IsDir("abs/x"));
  { std::ofstream("file") << "x"; }
  // A regular file stands where a folder is needed, so the call returns 1 and passes the system's
  // error out through err.
  EXPECT_EQ(VogMkDir("file/sub/f", &err), 1);
  EXPECT_EQ(err, ENOTDIR);
  std::string deep(600, 'd');
  EXPECT_EQ(VogMkDir((deep.substr(0, 200) + "/" + deep.substr(0, 200) + "/f").c_str(), &err), 0);
}

TEST_F(LbaseFiles, IsAbsPath) {
  struct { const char* p; bool abs; } cases[] = {
      {"/x", true}, {"\\x", true}, {"c:x", true}, {"x/y", false}, {"", false}, {nullptr, false}};
  for (auto& c : cases) EXPECT_EQ(VogIsAbsPath(c.p), c.abs) << (c.p ? c.p : "null");
}

TEST_F(LbaseFiles, RmFileAndNoRm) {
  { std::ofstream("gone") << "x"; }
  { std::ofstream("kept") << "x"; }
  setenv("VOG_DEBUG", "1", 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(VogRmFile(VString("gone")), 0);
  // Removing a file that is not there still returns 0; the -1 shows only in the trace.
  EXPECT_EQ(VogRmFile(VString("gone")), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "@@VogRmFile: file='gone', ret=0\n@@VogRmFile: file='gone', ret=-1\n");
  EXPECT_FALSE(VogFileExists(VString("gone")));
  // With VOG_NO_RM set the call reports success, prints no trace and leaves the file.
  setenv("VOG_NO_RM", "1", 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(VogRmFile(VString("kept")), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(VogFileExists(VString("kept")));
}

TEST_F(LbaseFiles, CallExec) {
  char code = 0;
  VString err;
  VStringList args;
  args.Append(VString("-c"));
  args.Append(VString("exit 3"));
  // The return value tells whether the program ran to its end, and the program's own exit code
  // comes back through code: here 0 and 3.
  EXPECT_EQ(VogCallExec(VString("sh"), &code, args, err), 0);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(VogCallExec(VString("/bin/sh"), &code, args, err), 0);
  VStringList none;
  EXPECT_EQ(VogCallExec(VString("./no-such-program"), &code, none, err), 13);
  EXPECT_EQ(S(err), "VogCallExec: cannot exec './no-such-program', probably because executable was not found");
  // A child killed by a signal is a failure, not a success.
  VStringList kill;
  // The shell puts its own process number for $$, so it kills itself and ends by signal 9.
  kill.Append(VString("-c"));
  kill.Append(VString("kill -9 $$"));
  EXPECT_EQ(VogCallExec(VString("sh"), &code, kill, err), 13);
  EXPECT_EQ(S(err), "VogCallExec: 'sh' was ended by signal 9");
  setenv("VOG_DEBUG", "1", 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(VogCallExec(VString("true"), &code, args, err), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "@@VogCallExec: 'true', args:\n  '-c'\n  'exit 3'\n");
}

TEST_F(LbaseFiles, TempFileName) {
  setenv("TMPDIR", dir_.c_str(), 1);
  VString a = VogTempFileName(VString("layscan"), VString("src/prog.cbl"));
  VString b = VogTempFileName(VString("layscan"), VString("src/prog.cbl"));
  ASSERT_FALSE(a.IsEmpty());
  EXPECT_NE(S(a), S(b));
  EXPECT_TRUE(VogFileExists(a));  // created, so no other process can take the name
  // The base name is the first 5 letters of the prefix and 6 more characters, 11 in all, so
  // "layscan" shows as "laysc".
  EXPECT_EQ(S(VogFileBaseName(a, 1)).substr(0, 5), "laysc");
  EXPECT_EQ(VogFileBaseName(a, 1).Len(), 11);
  setenv("VOG_DEBUG", "1", 1);
  // Under VOG_DEBUG the name starts with the source file's base name instead of the prefix, so
  // src/prog.cbl gives "prog".
  VString c = VogTempFileName(VString("layscan"), VString("src/prog.cbl"));
  EXPECT_EQ(S(VogFileBaseName(c, 1)).substr(0, 4), "prog");
  // The folder does not exist, so no file can be created and the result is an empty name.
  setenv("TMPDIR", (dir_ + "/none").c_str(), 1);
  EXPECT_TRUE(VogTempFileName(VString("x"), VString()).IsEmpty());
  unsetenv("TMPDIR");
}

}  // namespace
