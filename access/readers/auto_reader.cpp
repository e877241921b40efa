#include "access/readers/auto_reader.h"

#include <cstdio>
#include <new>

#include "access/datafile.h"
#include "access/file_input.h"
#include "access/readers/reader_kinds.h"
#include "access/recog.h"

namespace {

class RegRdAuto : public RegRdBase {
 public:
  RegRdAuto() : RegRdBase("AUTO", "Automatic recognition of indexed files", {.Probed = false}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrAutoFileReader; }
};

}  // namespace

RegRdBase& DrAutoKind() { return DrKindRegistrar<RegRdAuto>(); }

DrAutoFileReader::~DrAutoFileReader() { delete Child; }

DrFileReader* DrAutoFileReader::ReleaseChild() {
  DrFileReader* child = Child;
  Child = nullptr;
  ChildTakesOver = false;
  return child;
}

DrStatus DrAutoFileReader::Open(int32_t mode, VString& err) { return OpenChild(mode, err); }

DrStatus DrAutoFileReader::Open(VString& err) { return OpenChild(-1, err); }

DrStatus DrAutoFileReader::OpenChild(int32_t mode, VString& err) {
  bool plain = mode < 0;
  if (Child == nullptr) {
    if (fd == nullptr) {
      err = plain ? "AutoReader: unexpected error AU0201" : "AutoReader: unexpected error AU0101";
      return DR_OTHER;
    }
    RegRdStorage* registry = RegRdStorage::Instance();
    if (registry == nullptr) {
      err = plain ? "AutoReader: AU0202: no readers registered."
                  : "AutoReader: AU0102: no readers registered.";
      return DR_OTHER;
    }
    VString kind;
    int32_t minLen = 0, maxLen = 0;
    DrStatus st = DrRecognizeFile(fd->DataFileName, 0, kind, minLen, maxLen, err);
    // A format that no reader reads is named, in place of every reader's
    // refusal and of any hint at a reading that cannot work.
    if (st == DR_UNKNOWN_FORMAT) {
      if (FILE* file = DrOpenRegularFile(fd->DataFileName.CStr())) {
        VString why;
        if (DrRefuseBerkeleyDb(file, why) != DR_OK) {
          err = why;
          st = DR_NOT_IMPLEMENTED;
        }
        std::fclose(file);
      }
    }
    // The refusals alone do not say that the file was never a candidate. A
    // file described as indexed gets the converter's word on sequential
    // descriptions instead. SEQ, RM and ACU refuse relative files, so a
    // relative one is pointed at the two formats that read its slots.
    if (st == DR_UNKNOWN_FORMAT && fd->Organization == DR_ORG_RELATIVE)
      err += "\nFILEFORMAT AUTO recognises indexed files only: a relative file needs the format of the compiler "
             "that wrote it, MF or VIS (SEQ, RM and ACU read no relative files).";
    else if (st == DR_UNKNOWN_FORMAT && fd->Organization != DR_ORG_INDEXED)
      err += "\nFILEFORMAT AUTO recognises indexed files only: a sequential file needs FILEFORMAT SEQ, or the "
             "format of the compiler that wrote it (MF, RM, ACU, ...).";
    if (st != DR_OK) return st;
    Child = registry->CreateReader(kind);
    if (Child == nullptr) {
      err = "Not enough memory";
      return DR_NO_MEMORY;
    }
  }
  Child->fd = fd;
  // Readers of most kinds make themselves the object's reader when they
  // open, destroying the one that was there. The object is shown without a
  // reader meanwhile, so that this reader stays alive through its own Open;
  // the object adopts the child afterwards (DrFileDescr::AdoptChildReader).
  DrFileReader* was = nullptr;
  if (fd != nullptr) {
    was = fd->reader;
    fd->reader = nullptr;
  }
  DrStatus st = plain ? Child->Open(err) : Child->Open(mode, err);
  if (fd != nullptr) {
    ChildTakesOver = fd->reader == Child;
    fd->reader = was;
  }
  return st;
}

DrStatus DrAutoFileReader::Close(VString& err) {
  if (Child == nullptr) {
    err = "AutoReader: AU0301: no child reader.";
    return DR_OTHER;
  }
  // A child that stayed behind this reader is closed with it; a later Open
  // recognises the file again.
  DrStatus st = Child->Close(err);
  delete Child;
  Child = nullptr;
  ChildTakesOver = false;
  return st;
}

int32_t DrAutoFileReader::GetMinRecLen() { return Child ? Child->GetMinRecLen() : DR_OTHER; }
int32_t DrAutoFileReader::GetMaxRecLen() { return Child ? Child->GetMaxRecLen() : DR_OTHER; }
uint32_t DrAutoFileReader::GetCapabilities() { return Child ? Child->GetCapabilities() : 0; }

DrStatus DrAutoFileReader::Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo,
                                VString& err) {
  if (Child == nullptr) {
    err = "AutoReader: AU0401: no child reader.";
    return DR_OTHER;
  }
  return Child->Read(mode, indexNumber, keyArg, recNo, err);
}

VString DrAutoFileReader::GetFormatName() { return Child ? Child->GetFormatName() : VString("AUTO"); }
int32_t DrAutoFileReader::Reserved1() { return Child ? Child->Reserved1() : DR_OTHER; }
int32_t DrAutoFileReader::Reserved2() { return Child ? Child->Reserved2() : DR_OTHER; }
