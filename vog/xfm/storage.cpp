/*
 * Keeps transformations both as files along a list of directories and as objects in a table of
 * plain pointers, and moves them between the two. A load by name tries the table first and the
 * directories in order after that, so a loaded object hides its file. Saving writes a temporary
 * file that takes the target's place only when complete; reading makes an object of the class
 * named in the text and lets it load the rest. Names are checked before a path built from them is
 * searched, written or removed. Taking an entry out of the table deletes no object.
 */
#include "vog/xfm/storage.h"

#include <cstdio>
#include <fstream>

#include "lbase/files.h"
#include "lbase/out_file.h"
#include "vog/printer/out_files.h"
#include "vog/xfm/codes.h"

static VogTranStorage global_storage;
VogTranStorage* VogGlobalTranStorage = &global_storage;

// The lengths are compared first, so names that differ in length are settled without looking at
// their text.
static bool SameName(const VString& a, const VString& b) { return a.Len() == b.Len() && a.Compare(b) == 0; }

// The name becomes part of a file path, so separators of both kinds are refused, and so is ".." at
// any place: "a.b" passes, "a..b" does not.
int VogIsTransformName(const VString& name) {
  if (name.IsEmpty() || name.Equals("..") || name.Equals(".")) return 0;
  return name.HasChar('/') || name.HasChar('\\') || name.Find(VString("..")) >= 0 ? 0 : 1;
}

// Directory "lib" and name "X" give "lib/X.vog"; with an empty directory the result is
// "-(no-dir)-/X.vog".
VString VogTransformFilePath(const VString& dir, const VString& name) {
  return (dir.IsEmpty() ? VString("-(no-dir)-") : dir) + VString("/") + name + VString(".vog");
}

// Writes the transformation beside the path and puts it in place only when
// it was written whole, so that a failed write never leaves a damaged file
// behind.
static int WriteVogFile(VogTransform* t, const VString& path, VString& err) {
  VogOutFile out;
  // Through the temporary file's own descriptor: no name of it is looked up
  // again (none opens it where the system has no /proc).
  VogPrintStream os;
  if (out.Begin(path) != 0 || !os.Attach(out.Fd())) {
    err = VStringPrintf("Cannot open file '%s' for output", path.CStr());
    return VOG_RC_OUT_FILE;
  }
  t->Save(os);
  // Flushing before the state is read brings out errors of text still in the buffer. The state is
  // tested again after the close, and the file is put in place only when both tests pass.
  os.flush();
  bool ok = os.good();
  os.close();
  if (!ok || os.fail() || VogPutInPlace(out) != 0) {
    err = VStringPrintf("Cannot write file '%s'", path.CStr());
    return VOG_RC_OUT_FILE;
  }
  return 0;
}

static int ReadVogFile(const VString& path, VogTransform** out, VString& err) {
  std::ifstream is;
  if (VogOpenInFile(is, path.CStr(), 0, 1)) {
    err = VStringPrintf("Cannot open file '%s' for input", path.CStr());
    return VOG_RC_IN_FILE;
  }
  return VogTransform::ReadVog(is, out, err);
}

// ---- reading and writing one transformation ----

unsigned char VogTransform::ReadVog(std::istream& is, VogTransform** out, VString& err) {
  VString version, class_name;
  int rc = version.GetTic(is, ':', err);  // any version is read alike
  if (rc == 0) rc = class_name.GetTic(is, ':', err);
  if (rc) return static_cast<unsigned char>(rc);
  VogTransform* t = nullptr;
  rc = NewByName(class_name, &t, err);
  if (rc) return static_cast<unsigned char>(rc);
  rc = t->Load(is, err);
  if (rc) {
    // A half-loaded object is deleted here, and *out is set only on success, so a failing call
    // hands the caller nothing to free.
    delete t;
    return static_cast<unsigned char>(rc);
  }
  *out = t;
  return 0;
}

unsigned char VogTransform::SaveToFile(VString& err) {
  if (!VogIsTransformName(inst_name)) {
    err = VStringPrintf("'%s' is not a transformation name", inst_name.CStr());
    return VOG_XFM_RC_BAD_NAME;
  }
  return static_cast<unsigned char>(WriteVogFile(this, VogTransformFilePath(dir_name, inst_name), err));
}

unsigned char VogTransform::LoadFromFile(const VString& path, VogTransform** out, VString& err) {
  return static_cast<unsigned char>(ReadVogFile(path, out, err));
}

// ---- the storage ----

VogTranStorage::VogTranStorage() { dirs.Append(VString(".")); }

int VogTranStorage::RefuseName(const VString& name, VString& err) {
  err = VStringPrintf("'%s' is not a transformation name (a name holds no directory and no \"..\")", name.CStr());
  return VOG_XFM_RC_BAD_NAME;
}

// Linear search by instance name; the first match wins, and *out is left as it was when there is
// none.
bool VogTranStorage::FindLoaded(const VString& name, VogTransform** out) {
  for (int i = 0; i < count; ++i) {
    if (SameName(loaded[i]->inst_name, name)) {
      if (out) *out = loaded[i];
      return true;
    }
  }
  return false;
}

bool VogTranStorage::FindFile(const VString& name, VString* out_dir) {
  // A refused name counts as not found, so callers that need to tell the two apart check the name
  // themselves, as Load does.
  if (!VogIsTransformName(name)) return false;
  for (const VStringListElt* d = dirs.First(); d; d = d->next) {
    if (VogFileExists(VogTransformFilePath(d->text, name))) {
      if (out_dir) *out_dir = d->text;
      return true;
    }
  }
  return false;
}

bool VogTranStorage::Exists(const VString& name, VogTransform** out, VString* out_dir) {
  // The directories are not searched when the name is loaded, so *out_dir is then left unchanged;
  // likewise *out is unchanged when only a file is found.
  return FindLoaded(name, out) || FindFile(name, out_dir);
}

int VogTranStorage::AddLoaded(VogTransform* t, VString& err) {
  if (count > VOG_TRAN_STORAGE_MAX - 1) {
    err = VString("VogTranStorage::Load: too many transformations loaded");
    return VOG_XFM_RC_FULL;
  }
  loaded[count++] = t;
  return 0;
}

int VogTranStorage::New(VogTransform* t, VString& err) {
  // A file along the directories blocks the name as much as a loaded object does; otherwise the
  // new object would hide that file from Load.
  if (FindLoaded(t->inst_name, nullptr) || FindFile(t->inst_name, nullptr)) {
    err = VStringPrintf("VogTranStorage::New: transformation '%s' already registered", t->inst_name.CStr());
    return VOG_XFM_RC_EXISTS;
  }
  return AddLoaded(t, err);
}

int VogTranStorage::Load(const VString& name, VogTransform** out, VString& err) {
  // This comes before any file access, so a second load of the same name answers the same object
  // without reading again.
  if (FindLoaded(name, out)) return 0;
  if (!VogIsTransformName(name)) return RefuseName(name, err);
  VString dir;
  if (!FindFile(name, &dir)) {
    err = VStringPrintf("Cannot find transformation '%s' for load", name.CStr());
    return VOG_XFM_RC_NOT_FOUND;
  }
  int rc = ReadVogFile(VogTransformFilePath(dir, name), out, err);
  if (rc) return rc;
  rc = AddLoaded(*out, err);
  if (rc) return rc;  // the object is answered all the same
  (*out)->dir_name = dir;
  return 0;
}

int VogTranStorage::Save(VogTransform* t, VString& err) {
  if (!VogIsTransformName(t->inst_name)) return RefuseName(t->inst_name, err);
  return WriteVogFile(t, VogTransformFilePath(t->dir_name, t->inst_name), err);
}

int VogTranStorage::DelFromMem(const VString& name, int report, VString& err) {
  for (int i = 0; i < count; ++i) {
    if (!SameName(loaded[i]->inst_name, name)) continue;
    // Closes the gap and keeps the order: from a, b, c the removal of a leaves b, c and a null
    // last place, with count 2. The object itself is not deleted, so pointers to it held elsewhere
    // stay valid.
    for (int k = i + 1; k < count; ++k) loaded[k - 1] = loaded[k];
    loaded[--count] = nullptr;
    return 0;
  }
  if (!report) return 0;
  err = VStringPrintf("VogTranStorage::DelFromMem: transformation '%s' not found", name.CStr());
  return VOG_XFM_RC_NOT_FOUND;
}

// Removes the files of the name along the directory list, except the file
// keep_path (empty: none kept).
int VogTranStorage::RemoveFiles(const VString& name, const VString& keep_path, int* removed) {
  *removed = 0;
  if (!VogIsTransformName(name)) return 0;
  for (const VStringListElt* d = dirs.First(); d; d = d->next) {
    VString path = VogTransformFilePath(d->text, name);
    if (!VogFileExists(path)) continue;
    if (d->text.IsEmpty()) break;
    // Both paths are normalised first, so the kept file is recognised when the directory list
    // spells its path differently but to the same normal form.
    if (!keep_path.IsEmpty() && SameName(VogNormalizePath(path), VogNormalizePath(keep_path))) continue;
    VString rm_err;
    int rc = VogRmFile(path, rm_err);
    if (rc) return rc;
    ++*removed;
  }
  return 0;
}

int VogTranStorage::DelFromFile(const VString& name, int report, VString& err) {
  int removed = 0;
  // The empty keep path means that no file is spared, so copies in several directories go in one
  // call.
  int rc = RemoveFiles(name, VString(), &removed);
  if (rc) return rc;
  if (removed == 0) {
    if (!report) return 0;
    err = VStringPrintf("VogTranStorage::DelFromFile: transformation named '%s.vog' not found", name.CStr());
    return VOG_XFM_RC_NOT_FOUND;
  }
  // With more than one file gone, err carries a note although the answer is 0; callers must judge
  // by the code, not by the text.
  if (removed > 1)
    err = VStringPrintf("VogTranStorage::DelFromFile: %d transformation files named '%s.vog' deleted", removed,
                        name.CStr());
  return 0;
}

int VogTranStorage::Delete(const VString& name, int report, VString& err) {
  // With report set, a name that is not loaded ends the call here and its files stay. With report
  // 0 this step answers 0 in either case and the files are always tried.
  int rc = DelFromMem(name, report, err);
  return rc ? rc : DelFromFile(name, report, err);
}

int VogTranStorage::Rename(const VString& old_name, const VString& new_name, const VString& new_dir, int overwrite,
                           int update_refs, VString& err) {
  VogTransform* t = nullptr;
  int rc = Load(old_name, &t, err);
  if (rc) return rc;
  // Nothing changes place, so the object is just written again and overwrite is not consulted.
  if (SameName(new_name, old_name) && SameName(new_dir, t->dir_name)) return Save(t, err);
  if (!VogIsTransformName(new_name)) return RefuseName(new_name, err);
  VogTransform* other = nullptr;
  VString found_dir;
  // A move to another directory under the same name also counts as existing, since the search
  // finds t itself; it therefore needs overwrite.
  bool exists = FindLoaded(new_name, &other) || FindFile(new_name, &found_dir);
  if (exists && !overwrite) {
    err = VStringPrintf("Cannot rename transformation '%s' to '%s/%s' because transformation '%s/%s' already exists",
                        old_name.CStr(), new_dir.CStr(), new_name.CStr(), found_dir.CStr(), new_name.CStr());
    return VOG_XFM_RC_EXISTS;
  }
  // The new file is written first; only then do the old files go, so that a
  // failed write leaves the transformation where it was.
  VString saved_name = t->inst_name, saved_dir = t->dir_name;
  // Save builds its path from these two fields, so they must change before the call and be put
  // back if it fails.
  t->inst_name = new_name;
  t->dir_name = new_dir;
  rc = Save(t, err);
  if (rc) {
    t->inst_name = saved_name;
    t->dir_name = saved_dir;
    return rc;
  }
  VString new_path = VogTransformFilePath(new_dir, new_name);
  int removed = 0;
  if (exists) {
    for (int i = 0; i < count; ++i) {
      // By now t carries the new name too, so the pointer test keeps it from being taken for the
      // object it displaces.
      if (loaded[i] != t && SameName(loaded[i]->inst_name, new_name)) {
        for (int k = i + 1; k < count; ++k) loaded[k - 1] = loaded[k];
        loaded[--count] = nullptr;
        break;
      }
    }
    // The file just written has this name as well; passing its path spares it while other copies
    // are removed.
    rc = RemoveFiles(new_name, new_path, &removed);
    if (rc) return rc;
  }
  // The same path is passed here because the old and new names may be equal, and then the new file
  // would match.
  rc = RemoveFiles(old_name, new_path, &removed);
  if (rc) return rc;
  // The object stays loaded under its new name.
  bool held = false;
  // Looks for the pointer rather than the name, so that t is not entered in the table twice.
  for (int i = 0; i < count; ++i) held = held || loaded[i] == t;
  if (!held) {
    rc = AddLoaded(t, err);
    if (rc) return rc;
  }
  if (update_refs) {
    err = VString("VogTranStorage::Rename: update refs not implemented");
    return VOG_XFM_RC_NOT_IMPLEMENTED;
  }
  return 0;
}
