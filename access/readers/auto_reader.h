// The reader of the kind "AUTO": it has the data file's kind recognised,
// creates a reader of that kind (its child) and lets the child do the work.
#pragma once

#include <cstdint>

#include "access/reader.h"
#include "access/status.h"
#include "lbase/vstring.h"

class DrAutoFileReader : public DrFileReader {
 public:
  DrFileReader* Child = nullptr;  // owned while attached
  // Set when the child made itself the data-file object's reader during its
  // Open: the object is then to take the child over
  // (DrFileDescr::AdoptChildReader).
  bool ChildTakesOver = false;

  DrAutoFileReader() = default;
  ~DrAutoFileReader() override;

  DrStatus Open(int32_t mode, VString& err) override;
  DrStatus Open(VString& err) override;
  DrStatus Close(VString& err) override;
  int32_t GetMinRecLen() override;
  int32_t GetMaxRecLen() override;
  uint32_t GetCapabilities() override;
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo,
                VString& err) override;
  VString GetFormatName() override;
  int32_t Reserved1() override;
  int32_t Reserved2() override;

  // Gives up the child (null when there is none); the caller owns it.
  DrFileReader* ReleaseChild();

 private:
  // mode < 0: the Open(error text) slot.
  DrStatus OpenChild(int32_t mode, VString& err);
};

