// The interface of every data-file reader and the registry of reader kinds.
//
// Each kind has a registrar: its name, its description, its traits and a
// factory for its readers. The reader source file defines it:
//
//   class RegRdSeq : public RegRdBase {
//    public:
//     RegRdSeq() : RegRdBase("SEQ", "Sequential Cobol data files", {.PlainSequential = true}) {}
//     DrFileReader* CreateReader() override { return new DrSeqFileReader; }
//   };
//   RegRdBase& DrSeqKind() { return DrKindRegistrar<RegRdSeq>(); }
//
// and access/readers/reader_kinds.cpp lists the kinds, in the order
// recognition tries them. The process-wide registry holds that list.
//
// Readers that override Open(int32_t, VString&) should add
// "using DrFileReader::Open;" so that Open(VString&) stays visible.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/status.h"
#include "lbase/vstring.h"

class DrFileDescr;

// Open modes.
enum : int32_t { DR_OPEN_PROBE = 0, DR_OPEN_ADD_KEYS = 1, DR_OPEN_NORMAL = 2 };
// Read modes.
enum : int32_t { DR_READ_PREV = -1, DR_READ_KEY = 0, DR_READ_NEXT = 1 };

// The capability mask that GetCapabilities() answers, 32 bits:
//   bits 24-31  first byte value of the first run of ten consecutive byte
//               values that the format writes as sign-overpunched digits;
//   bits 16-23  first byte value of the second such run, 0x30 when the
//               format has only one;
//   bits 0-15   reader flags that nothing in this system interprets.
// The column statistics read the two upper bytes (DrCapsSignStart1/2).
// The base reader's mask: one overpunch run, from 0x40.
constexpr uint32_t DR_DEFAULT_CAPABILITIES = 0x403000FFu;

class DrFileReader {
 public:
  DrFileDescr* fd = nullptr;

  DrFileReader() = default;
  DrFileReader(const DrFileReader&) = delete;
  DrFileReader& operator=(const DrFileReader&) = delete;
  virtual ~DrFileReader();
  virtual DrStatus Open(int32_t mode, VString& err);
  virtual DrStatus Open(VString& err);
  virtual DrStatus Close(VString& err);
  virtual int32_t GetMinRecLen();
  virtual int32_t GetMaxRecLen();
  virtual uint32_t GetCapabilities();  // the mask above
  virtual DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo,
                        VString& err);
  virtual bool IsAsciiTransferred(const VString& fileName);
  virtual VString GetFormatName();
  virtual int32_t Reserved1();
  virtual int32_t Reserved2();
  virtual void SetClientName(const VString& clientName);

 protected:
  // Makes this reader the data-file object's reader: a different reader
  // that is there is closed (with err) and destroyed first. DR_INTERNAL without fd.
  DrStatus BecomeFileReader(VString& err);
};

// What recognition and the column statistics need to know of a kind, so
// that neither has to ask for its name.
struct DrKindTraits {
  // Recognition asks the kind to open the file (the automatic kind is
  // recognition itself and is not asked).
  bool Probed = true;
  // A plain sequential kind: it takes nearly any file, so recognition asks
  // it only when the caller allows a sequential file, and passes it the
  // record length the caller knows.
  bool PlainSequential = false;
  // Column statistics: keep the RM/COBOL unpacked and sign byte rules;
  // use the ACUCOBOL rules (explicit packed signs and the ACU flag); the
  // kind adjustment the statistics record.
  bool RmStatRules = false;
  bool AcuStatRules = false;
  int32_t StatKindAdjustment = 0;
};

class RegRdBase {
 public:
  RegRdBase() = default;
  RegRdBase(const char* kindName, const char* description, const DrKindTraits& traits)
      : KindName(kindName), Description(description), Traits(traits) {}
  virtual ~RegRdBase();

  const char* KindName = "";
  const char* Description = "";
  DrKindTraits Traits;

  virtual void Reserved();
  virtual DrFileReader* CreateReader();
  virtual int32_t GetKindId();
};

// The one registrar of a kind, made on first use (so that the registry can
// be built whenever it is first needed, in any order of static construction).
template <class Registrar>
RegRdBase& DrKindRegistrar() {
  static Registrar registrar;
  return registrar;
}

class RegRdStorage {
 public:
  static constexpr int32_t MaxKinds = 100;

  int32_t Count = 0;
  VString KindNames[MaxKinds];
  VString Descriptions[MaxKinds];
  RegRdBase* Registrars[MaxKinds] = {};

  RegRdStorage() = default;
  RegRdStorage(const RegRdStorage&) = delete;
  RegRdStorage& operator=(const RegRdStorage&) = delete;

  int32_t Register(const VString& kindName, const VString& description, RegRdBase* registrar);
  int32_t IndexOf(const VString& kindName) const;
  DrFileReader* CreateReader(const VString& kindName) const;
  int32_t FindKind(const VString& kindName) const;
  // The traits of a kind; the defaults for a name no kind has.
  DrKindTraits TraitsOf(const VString& kindName) const;
  DrFileReader* CreateReaderAt(int32_t index) const;
  int32_t GetKindIdAt(int32_t index) const;
  void ListKinds(VString& text) const;

  // The process-wide registry: the built-in kinds in recognition order,
  // then any kinds registered later.
  static RegRdStorage* Instance();
  // Adds a kind after the built-in ones (a test's own kinds).
  static int32_t RegisterKind(const char* kindName, const char* description,
                              RegRdBase* registrar);
};

// Reads n bytes; on a short read the error text tells where and why.
size_t DrReadBytes(void* buffer, size_t n, FILE* f, VString& err);
size_t DrReadBytesAt(void* buffer, size_t n, FILE* f, VString& err);
