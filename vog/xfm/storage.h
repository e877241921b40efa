// The transformation storage: transformations kept as text files, one per
// file, named after the instance name with ".vog", found along a list of
// directories. The storage loads each name once (making the object by its
// class name through the class registry), keeps every transformation it
// loaded for the whole run, saves them back, deletes and renames them.
// References that do not own their transformation are resolved here.
//
// The .vog file: a header line "4-2-0:<class>:<instance>:<reference count>:
// <description>" (escaped TIC fields), one line "<name>:<enabled>" per
// reference, then the class's own part, if any.
//
// Names are names, not paths: a name with a directory separator, "..", or
// an empty name is refused, so that no name read from a file or a command
// line reaches outside the storage's directories.
#pragma once

#include <cstdint>

#include "lbase/strlist.h"
#include "lbase/vstring.h"
#include "vog/xfm/transform.h"

constexpr int VOG_TRAN_STORAGE_MAX = 1024;

// Code of a name that is refused as a path.
enum { VOG_XFM_RC_BAD_NAME = 'N' };

// 1 when the text can name a stored transformation.
int VogIsTransformName(const VString& name);
// The file of (directory, name): the directory ("-(no-dir)-" when empty),
// "/", the name and ".vog".
VString VogTransformFilePath(const VString& dir, const VString& name);

class VogTranStorage {
 public:
  VStringList dirs;  // searched in order
  int32_t count = 0;
  VogTransform* loaded[VOG_TRAN_STORAGE_MAX] = {};

  VogTranStorage();

  bool FindLoaded(const VString& name, VogTransform** out);
  bool FindFile(const VString& name, VString* out_dir);
  bool Exists(const VString& name, VogTransform** out, VString* out_dir);
  // Registers a transformation made by the caller: 0, 111 or 112.
  int New(VogTransform* t, VString& err);
  int AddLoaded(VogTransform* t, VString& err);
  // The loaded transformation of that name, else the one read from the first
  // directory that holds its file: 0, 110 (no file), 'N', 11 or a reader's
  // code; 112 with *out set when the table of loaded ones is full.
  int Load(const VString& name, VogTransform** out, VString& err);
  // Writes the transformation to its own file: 0 or 10.
  int Save(VogTransform* t, VString& err);
  int DelFromMem(const VString& name, int report, VString& err);
  int DelFromFile(const VString& name, int report, VString& err);
  int Delete(const VString& name, int report, VString& err);
  int Rename(const VString& old_name, const VString& new_name, const VString& new_dir, int overwrite,
             int update_refs, VString& err);

 private:
  int RefuseName(const VString& name, VString& err);
  int RemoveFiles(const VString& name, const VString& keep_path, int* removed);
};

extern VogTranStorage* VogGlobalTranStorage;
