// Which file a path names, links followed: two paths name the same file
// when their devices and inodes agree. Used to refuse an output that would
// overwrite a file the run reads.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

struct VogFileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const VogFileId& o) const { return device == o.device && inode == o.inode; }
  // An order, so that files can key a map.
  bool operator<(const VogFileId& o) const { return device != o.device ? device < o.device : inode < o.inode; }
};

inline VogFileId VogFileIdOf(const struct stat& st) { return VogFileId{st.st_dev, st.st_ino}; }

// False when the path names no file that can be looked at.
inline bool VogFileIdOf(const char* path, VogFileId& id) {
  struct stat st;
  if (::stat(path, &st) != 0) return false;
  id = VogFileIdOf(st);
  return true;
}
