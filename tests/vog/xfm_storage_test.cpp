// The transformation storage and the .vog file.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "xfm_support.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream is(path);
  std::ostringstream os;
  os << is.rdbuf();
  return os.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A fresh storage over two new directories, "<tmp>/a" and "<tmp>/b"; the
// global storage is put back afterwards.
struct StorageFixture {
  std::string root, a, b;
  VogTranStorage storage;
  VogTranStorage* saved;
  StorageFixture() : saved(VogGlobalTranStorage) {
    char tmpl[] = "/tmp/xfm_storage_XXXXXX";
    root = mkdtemp(tmpl);
    a = root + "/a";
    b = root + "/b";
    mkdir(a.c_str(), 0755);
    mkdir(b.c_str(), 0755);
    storage.dirs.Clear();
    storage.dirs.Append(VString(a.c_str()));
    storage.dirs.Append(VString(b.c_str()));
    VogGlobalTranStorage = &storage;
  }
  ~StorageFixture() {
    VogGlobalTranStorage = saved;
    for (int i = 0; i < storage.count; ++i) delete storage.loaded[i];
    std::string cmd = "rm -rf '" + root + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
  }
};

const char kCleanup[] =
    "4-2-0:Block:Cleanup:2:Applies the referenced transformations to a given subtree\n"
    "NormalizeComments:1\nNoteToComment:0\n1\n";

TEST(XfmStorage, SavesAndLoadsTheVogFile) {
  StorageFixture f;
  XfmBlock* block = new XfmBlock();
  block->inst_name = VString("Cleanup");
  block->dir_name = VString(f.a.c_str());
  VogTransformRef r;
  r.name = VString("NormalizeComments");
  r.enabled = 1;
  block->AppendRef(r);
  r.name = VString("NoteToComment");
  r.enabled = 0;
  block->AppendRef(r);
  VString err;
  ASSERT_EQ(f.storage.Save(block, err), 0) << err.CStr();
  EXPECT_EQ(ReadFile(f.a + "/Cleanup.vog"), kCleanup);
  EXPECT_FALSE(Exists(f.a + "/Cleanup.vog.new"));
  delete block;

  // Loaded once; a second load answers the same object without reading.
  VogTransform* t = nullptr;
  ASSERT_EQ(f.storage.Load(VString("Cleanup"), &t, err), 0) << err.CStr();
  EXPECT_STREQ(t->dir_name.CStr(), f.a.c_str());
  EXPECT_EQ(static_cast<XfmBlock*>(t)->by_trans_first, 1);
  unlink((f.a + "/Cleanup.vog").c_str());
  VogTransform* again = nullptr;
  EXPECT_EQ(f.storage.Load(VString("Cleanup"), &again, err), 0);
  EXPECT_EQ(again, t);

  // Found along the list: the file in the second directory.
  WriteFile(f.b + "/Other.vog", "9-9-9:Block:Other:0:any version\n0\n");
  VString dir;
  EXPECT_TRUE(f.storage.FindFile(VString("Other"), &dir));
  EXPECT_STREQ(dir.CStr(), f.b.c_str());
  ASSERT_EQ(f.storage.Load(VString("Other"), &t, err), 0) << err.CStr();
  EXPECT_EQ(static_cast<XfmBlock*>(t)->by_trans_first, 0);

  // A file whose header names another instance is kept under that name.
  WriteFile(f.a + "/Alias.vog", "4-2-0:Block:Renamed:0:d\n1\n");
  ASSERT_EQ(f.storage.Load(VString("Alias"), &t, err), 0);
  EXPECT_STREQ(t->inst_name.CStr(), "Renamed");
  EXPECT_FALSE(f.storage.FindLoaded(VString("Alias"), nullptr));
  VogTransform* second = nullptr;
  ASSERT_EQ(f.storage.Load(VString("Alias"), &second, err), 0);
  EXPECT_NE(second, t);

  struct Case {
    const char* name;
    const char* file;
    int rc;
    const char* err;
  } bad[] = {
      {"Nothing", "4-2-0:Nothing:Nothing:0:d\n", '<', "VogTransform::NewByName: transformation class 'Nothing' not found"},
      {"Absent", nullptr, 'n', "Cannot find transformation 'Absent' for load"},
      {"../a/Cleanup", nullptr, 'N', "'../a/Cleanup' is not a transformation name (a name holds no directory and no \"..\")"},
      {"x/y", nullptr, 'N', "'x/y' is not a transformation name (a name holds no directory and no \"..\")"},
      {"", nullptr, 'N', "'' is not a transformation name (a name holds no directory and no \"..\")"},
  };
  for (const Case& c : bad) {
    if (c.file) WriteFile(f.a + "/" + c.name + ".vog", c.file);
    t = nullptr;
    EXPECT_EQ(f.storage.Load(VString(c.name), &t, err), c.rc) << c.name;
    EXPECT_STREQ(err.CStr(), c.err);
    EXPECT_EQ(t, nullptr);
  }
}

TEST(XfmStorage, WritesAreChecked) {
  StorageFixture f;
  XfmBlock block;
  VString err;
  // No directory: "-(no-dir)-", which does not exist here.
  ASSERT_EQ(chdir(f.root.c_str()), 0);
  EXPECT_EQ(f.storage.Save(&block, err), 10);
  EXPECT_STREQ(err.CStr(), "Cannot open file '-(no-dir)-/Block.vog' for output");
  EXPECT_EQ(block.SaveToFile(err), 10);
  // A file that cannot be written (a directory holds its name): refused
  // before anything is written, and nothing is left behind.
  mkdir((f.a + "/Block.vog").c_str(), 0755);
  WriteFile(f.a + "/Block.vog/keep", "x");
  block.dir_name = VString(f.a.c_str());
  EXPECT_EQ(f.storage.Save(&block, err), 10);
  EXPECT_EQ(std::string(err.CStr()), "Cannot open file '" + f.a + "/Block.vog' for output");
  EXPECT_FALSE(Exists(f.a + "/Block.vog.new"));
  block.dir_name = VString();
  mkdir((f.root + "/-(no-dir)-").c_str(), 0755);
  EXPECT_EQ(f.storage.Save(&block, err), 0);
  VogTransform* t = nullptr;
  ASSERT_EQ(VogTransform::LoadFromFile(VString("-(no-dir)-/Block.vog"), &t, err), 0);
  EXPECT_FALSE(f.storage.FindLoaded(VString("Block"), nullptr));  // not registered
  delete t;
  EXPECT_EQ(VogTransform::LoadFromFile(VString("nowhere.vog"), &t, err), 11);
  EXPECT_STREQ(err.CStr(), "Cannot open file 'nowhere.vog' for input");
}

// Without /proc (a container without it), a .vog file there before that a
// link leads to is saved as with /proc: the link stays, its file gets the
// text. The save runs in a child whose mount namespace hides the process's
// own links to its files (/proc/PID/fd).
TEST(XfmStorage, SavesThroughALinkWithoutProc) {
  StorageFixture f;
  XfmBlock block;
  block.dir_name = VString(f.a.c_str());
  std::ostringstream expected;
  block.Save(expected);
  WriteFile(f.b + "/real.vog", "old\n");
  ASSERT_EQ(symlink("../b/real.vog", (f.a + "/" + block.inst_name.CStr() + ".vog").c_str()), 0);
  constexpr int kNoMount = 125;
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string fds = "/proc/" + std::to_string(getpid()) + "/fd";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("none", fds.c_str(), "tmpfs", 0, nullptr) != 0)
      _exit(kNoMount);
    VString err;
    _exit(block.SaveToFile(err));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoMount) GTEST_SKIP() << "no mount namespace may be made here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(f.b + "/real.vog"), expected.str());
  struct stat st;
  ASSERT_EQ(lstat((f.a + "/" + block.inst_name.CStr() + ".vog").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(XfmStorage, DeleteAndRename) {
  StorageFixture f;
  WriteFile(f.a + "/Cleanup.vog", kCleanup);
  WriteFile(f.b + "/Cleanup.vog", kCleanup);
  VString err;
  EXPECT_EQ(f.storage.DelFromFile(VString("Cleanup"), 1, err), 0);
  EXPECT_STREQ(err.CStr(), "VogTranStorage::DelFromFile: 2 transformation files named 'Cleanup.vog' deleted");
  EXPECT_FALSE(Exists(f.a + "/Cleanup.vog"));
  EXPECT_FALSE(Exists(f.b + "/Cleanup.vog"));
  EXPECT_EQ(f.storage.DelFromFile(VString("Cleanup"), 1, err), 110);
  EXPECT_STREQ(err.CStr(), "VogTranStorage::DelFromFile: transformation named 'Cleanup.vog' not found");
  EXPECT_EQ(f.storage.DelFromFile(VString("Cleanup"), 0, err), 0);
  EXPECT_EQ(f.storage.DelFromMem(VString("Cleanup"), 1, err), 110);
  EXPECT_STREQ(err.CStr(), "VogTranStorage::DelFromMem: transformation 'Cleanup' not found");

  // New refuses a name that is loaded or stored.
  WriteFile(f.a + "/A.vog", "4-2-0:Block:A:0:d\n1\n");
  WriteFile(f.a + "/B.vog", "4-2-0:Block:B:0:d\n1\n");
  XfmBlock* dup = new XfmBlock();
  dup->inst_name = VString("B");
  EXPECT_EQ(f.storage.New(dup, err), 111);
  EXPECT_STREQ(err.CStr(), "VogTranStorage::New: transformation 'B' already registered");
  delete dup;

  // Rename onto an existing name without overwrite: nothing changes.
  VString adir(f.a.c_str());
  EXPECT_EQ(f.storage.Rename(VString("A"), VString("B"), adir, 0, 0, err), 111);
  EXPECT_EQ(std::string(err.CStr()), "Cannot rename transformation 'A' to '" + f.a + "/B' because transformation '" +
                                         f.a + "/B' already exists");
  EXPECT_EQ(ReadFile(f.a + "/B.vog"), "4-2-0:Block:B:0:d\n1\n");
  EXPECT_TRUE(Exists(f.a + "/A.vog"));

  // With overwrite: A's text under the name B, A's file gone.
  EXPECT_EQ(f.storage.Rename(VString("A"), VString("B"), adir, 1, 0, err), 0) << err.CStr();
  EXPECT_EQ(ReadFile(f.a + "/B.vog"), "4-2-0:Block:B:0:d\n1\n");
  EXPECT_FALSE(Exists(f.a + "/A.vog"));
  VogTransform* t = nullptr;
  EXPECT_TRUE(f.storage.FindLoaded(VString("B"), &t));
  EXPECT_FALSE(f.storage.FindLoaded(VString("A"), nullptr));

  // Moving to another directory under the same name.
  VString bdir(f.b.c_str());
  EXPECT_EQ(f.storage.Rename(VString("B"), VString("B"), bdir, 1, 0, err), 0) << err.CStr();
  EXPECT_TRUE(Exists(f.b + "/B.vog"));
  EXPECT_FALSE(Exists(f.a + "/B.vog"));

  // A failed write leaves the transformation where it was.
  VString nowhere((f.root + "/missing").c_str());
  EXPECT_EQ(f.storage.Rename(VString("B"), VString("C"), nowhere, 0, 0, err), 10);
  EXPECT_TRUE(Exists(f.b + "/B.vog"));
  EXPECT_TRUE(f.storage.FindLoaded(VString("B"), nullptr));
  EXPECT_STREQ(t->inst_name.CStr(), "B");

  // Names that are paths are refused.
  EXPECT_EQ(f.storage.Rename(VString("B"), VString("../C"), bdir, 0, 0, err), 'N');
  EXPECT_TRUE(Exists(f.b + "/B.vog"));

  // The reference update is not done: renamed and saved, then 20.
  EXPECT_EQ(f.storage.Rename(VString("B"), VString("C"), bdir, 0, 1, err), 20);
  EXPECT_STREQ(err.CStr(), "VogTranStorage::Rename: update refs not implemented");
  EXPECT_TRUE(Exists(f.b + "/C.vog"));
  EXPECT_FALSE(Exists(f.b + "/B.vog"));

  EXPECT_EQ(f.storage.Delete(VString("C"), 1, err), 0);
  EXPECT_FALSE(Exists(f.b + "/C.vog"));
  delete t;
}

TEST(XfmStorage, TableOfLoadedTransformationsIsFull) {
  StorageFixture f;
  VString err;
  // Kept outside the live-instance table, which holds 1024 as well.
  std::vector<XfmProbe> probes;
  probes.reserve(VOG_TRAN_STORAGE_MAX);
  for (int i = 0; i < VOG_TRAN_STORAGE_MAX; ++i) {
    probes.emplace_back(("P" + std::to_string(i)).c_str());
    ASSERT_EQ(f.storage.New(&probes.back(), err), 0);
  }
  WriteFile(f.a + "/Late.vog", "4-2-0:Block:Late:0:d\n1\n");
  VogTransformRef ref;
  ref.name = VString("Late");
  ref.enabled = 1;
  HookCatcher hook;
  VogTransform* t = ref.GetTransform();
  ASSERT_NE(t, nullptr);  // the reference gets the object
  EXPECT_TRUE(HookCatcher::Texts().empty());
  VogTransform* u = nullptr;
  EXPECT_EQ(f.storage.Load(VString("Late"), &u, err), 112);
  EXPECT_STREQ(err.CStr(), "VogTranStorage::Load: too many transformations loaded");
  delete t;
  delete u;
  f.storage.count = 0;
}

}  // namespace
