// A shell command run with single files mounted over others, as a
// container's volume of one file is mounted over a file of its image.
#ifndef TESTS_CONVERTER_MOUNTED_RUN_H
#define TESTS_CONVERTER_MOUNTED_RUN_H

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tabulex_test {

struct MountedRun {
  bool mounted = false;  // false: mounting is not allowed here, `out` says why
  int exit_code = -1;
  std::string out;  // standard output and error
};

// Runs cmd with sh in a mount namespace of its own, after `setup` (called
// in the child, in that namespace, with mounts made private) has made its
// mounts: setup answers nullptr, or what it could not do. Standard output
// and error come back in `out`, less the lines `keep` refuses.
template <typename Setup>
MountedRun RunInMountNamespace(const std::string& cmd, Setup setup, bool (*keep)(const std::string&) = nullptr) {
  constexpr int kNoMount = 125;
  MountedRun r;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::dup2(fds[1], 2);
    auto refuse = [](const char* what) {
      const std::string why = std::string("cannot ") + what + ": " + std::strerror(errno) + "\n";
      if (::write(1, why.data(), why.size()) < 0) ::_exit(kNoMount);
      ::_exit(kNoMount);
    };
    if (::unshare(CLONE_NEWNS) != 0) refuse("make a mount namespace");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) refuse("make the mounts private");
    if (const char* failed = setup()) refuse(failed);
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string all;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) all.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find('\n', at);
    end = end == std::string::npos ? all.size() : end + 1;
    const std::string line = all.substr(at, end - at);
    if (keep == nullptr || keep(line)) r.out += line;
    at = end;
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.mounted = r.exit_code != kNoMount || r.out.rfind("cannot ", 0) != 0;
  return r;
}

// Runs cmd with sh in a mount namespace of its own, in which each file
// `first` is mounted over the file `second` (read-only when asked, as a
// read-only file system is); the mounts end with the command and are seen
// by no other process.
inline MountedRun RunWithMounts(const std::vector<std::pair<std::string, std::string>>& mounts,
                                const std::string& cmd, bool read_only = false) {
  return RunInMountNamespace(cmd, [&]() -> const char* {
    for (const auto& m : mounts) {
      if (::mount(m.first.c_str(), m.second.c_str(), nullptr, MS_BIND, nullptr) != 0) return "mount a file";
      if (read_only && ::mount(nullptr, m.second.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return "mount read-only";
    }
    return nullptr;
  });
}

// Runs cmd with sh in a mount namespace of its own in which /proc is an
// empty folder, as in a container or chroot without /proc; the mount ends
// with the command and is seen by no other process. A sanitizer's warning
// that it cannot read /proc is left out of `out`, and its leak check, which
// needs /proc, is not made: the one file there is the environment a
// sanitizer reads its options from before the program runs. Each folder
// `first` of `folders` is mounted over the folder `second` there (a /dev
// of the test's own).
inline MountedRun RunWithoutProc(const std::string& cmd,
                                 const std::vector<std::pair<std::string, std::string>>& folders = {}) {
  auto hide = [&folders]() -> const char* {
    if (::mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=16k,mode=0555") != 0)
      return "hide /proc";
    static const char kOptions[] = "ASAN_OPTIONS=detect_leaks=0";
    const int env = ::mkdir("/proc/self", 0555) == 0
                        ? ::open("/proc/self/environ", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444)
                        : -1;
    if (env < 0 || ::write(env, kOptions, sizeof kOptions) != static_cast<ssize_t>(sizeof kOptions))
      return "write the sanitizer's options";
    ::close(env);
    for (const auto& f : folders)
      if (::mount(f.first.c_str(), f.second.c_str(), nullptr, MS_BIND, nullptr) != 0) return "mount a folder";
    return nullptr;
  };
  auto keep = [](const std::string& line) {
    return !(line.rfind("==", 0) == 0 && line.find("WARNING: reading executable name failed") != std::string::npos);
  };
  return RunInMountNamespace(cmd, hide, +keep);
}

}  // namespace tabulex_test

#endif
