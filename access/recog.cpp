#include "access/recog.h"

#include <cstring>

#include "access/datafile.h"
#include "access/reader.h"

namespace {

// How the indexed readers begin the message of an index file they cannot
// open, before its name.
constexpr const char* kNoIndex = "Cannot open index file";

}  // namespace

DrStatus DrRecognizeFile(const VString& dataFileName, int32_t seqAllowance, VString& kindName,
                         int32_t& minRecLen, int32_t& maxRecLen, VString& errorText) {
  RegRdStorage* registry = RegRdStorage::Instance();
  if (!registry) {
    errorText = VString("No low-level readers registered.");
    return DR_OTHER;
  }
  // A scratch data-file object: no descriptor, a layout without fields.
  DrFileDescr probe;
  probe.DataFileName = dataFileName;
  probe.Organization = DR_ORG_INDEXED;
  probe.AccessMode = DR_ACCESS_DYNAMIC;
  VString history;
  // A reader that knew the data file but could not open its index file
  // names the index: the file is no candidate for another format.
  VString indexKind, indexName;
  int32_t seqRecordLength = 0;
  for (int32_t k = 0; k < registry->Count; ++k) {
    kindName = registry->KindNames[k];
    // Every kind probes the same object: a reader that refused the file may
    // have changed its organization or lengths.
    probe.Organization = DR_ORG_INDEXED;
    probe.AccessMode = DR_ACCESS_DYNAMIC;
    probe.Layout.RecordLength = seqRecordLength;
    probe.Layout.MaxRecordLength = 0;
    const DrKindTraits& traits = registry->Registrars[k] ? registry->Registrars[k]->Traits : DrKindTraits{};
    if (seqAllowance == 0 && traits.PlainSequential) continue;
    if (seqAllowance > 1 && traits.PlainSequential) seqRecordLength = seqAllowance;
    probe.Layout.RecordLength = seqRecordLength;
    if (!traits.Probed) continue;
    DrFileReader* reader = registry->CreateReaderAt(k);
    if (!reader) {
      errorText = VString("Not enough memory");
      return DR_NO_MEMORY;
    }
    reader->fd = &probe;
    probe.reader = reader;
    DrStatus status = reader->Open(DR_OPEN_PROBE, errorText);
    if (status == DR_OK) {
      minRecLen = reader->GetMinRecLen();
      maxRecLen = reader->GetMaxRecLen();
      reader->Close(errorText);
      delete reader;
      probe.reader = nullptr;
      return DR_OK;
    }
    history += VStringPrintf("\n%s: %s", kindName.CStr(), errorText.CStr());
    if (status == DR_NO_FILE && indexKind.IsEmpty()) {
      const char* said = std::strstr(errorText.CStr(), kNoIndex);
      const char* name = said != nullptr ? said + std::strlen(kNoIndex) : nullptr;
      if (name != nullptr && *name == ':') ++name;
      while (name != nullptr && *name == ' ') ++name;
      if (name != nullptr && *name != 0) {
        indexKind = kindName;
        indexName = VString(name);
      }
    }
    // A reader that failed half-way may still hold files: close it (its
    // message is not wanted) before it goes.
    VString scratch;
    if (probe.reader == reader) reader->Close(scratch);
    delete reader;
    probe.reader = nullptr;
  }
  errorText = VString("File cannot be recognized. History of errors are:") + history;
  if (!indexKind.IsEmpty()) {
    errorText += VStringPrintf(
        "\n'%s' is an indexed file of format %s whose index file '%s' cannot be opened: it is read with its index "
        "file, which must lie beside it under that name.",
        dataFileName.CStr(), indexKind.CStr(), indexName.CStr());
    return DR_NO_FILE;
  }
  return DR_UNKNOWN_FORMAT;
}
