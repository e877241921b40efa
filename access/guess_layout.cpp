#include <vector>

#include "access/colstat.h"
#include "access/datafile.h"
#include "access/field.h"
#include "access/guess.h"
#include "access/reader.h"
#include "access/recog.h"
#include "access/status.h"

// Closes and destroys a reader whose messages are not wanted.
static void DropReader(DrFileReader*& reader) {
  if (!reader) return;
  VString scratch;
  reader->Close(scratch);
  delete reader;
  reader = nullptr;
}

DrStatus DrGuessLayout(DrFileDescr& fd, int32_t seqAllowance, VString& errorText) {
  RegRdStorage* registry = RegRdStorage::Instance();
  if (!registry) {
    errorText = VString("Error FD1701: no readers registered.");
    return DR_OTHER;
  }
  VString kind;
  int32_t minLen = fd.Layout.RecordLength;
  int32_t maxLen = fd.Layout.MaxRecordLength;
  const bool recognised = fd.reader == nullptr;
  if (fd.reader) {
    kind = fd.reader->GetFormatName();
  } else {
    DrStatus status = DrRecognizeFile(fd.DataFileName, seqAllowance, kind, minLen, maxLen, errorText);
    if (status != DR_OK) return status;
  }

  DrFileReader* probe = registry->CreateReader(kind);
  if (!probe) {
    errorText = VString("Not enough memory");
    return DR_NO_MEMORY;
  }
  DrFileDescr temp;
  temp.DataFileName = fd.DataFileName;
  temp.Organization = DR_ORG_INDEXED;
  temp.AccessMode = DR_ACCESS_DYNAMIC;
  temp.reader = probe;
  probe->fd = &temp;
  temp.Layout.RecordLength = minLen;
  temp.Layout.MaxRecordLength = maxLen;
  temp.Layout.FieldsEnd = minLen;

  // Every way out closes the probe reader before it is destroyed.
  auto fail = [&temp](DrStatus status) {
    DropReader(temp.reader);
    return status;
  };

  DrStatus status = probe->Open(DR_OPEN_ADD_KEYS, errorText);
  if (status != DR_OK) return fail(status);
  if (!recognised) {
    // The attached reader gave no lengths: take those the opened file has.
    minLen = probe->GetMinRecLen();
    maxLen = probe->GetMaxRecLen();
  }

  DrStat stat;
  status = DrGatherStat(temp, stat, errorText);
  if (status != DR_OK) return fail(status);
  const int32_t columns = stat.ColumnCount;

  // Columns that the reader's fields (its key parts) cover.
  std::vector<char> covered(columns > 0 ? size_t(columns) : 0, 0);
  for (int32_t k = 0; k < temp.Layout.Fields.Count; ++k) {
    const DrFieldDescr& f = temp.Layout.Fields.Items[k];
    for (int32_t c = f.Offset; c < f.Offset + f.Length && c < columns; ++c)
      if (c >= 0) covered[size_t(c)] = 1;
  }

  // Key fields: cut each into the subfields the statistics show. Only the
  // sampled columns can be cut; a field the sample does not reach stays as
  // the reader described it, and the last piece of a field that runs past
  // the sample keeps the field's end.
  DrFieldDescrArray keyFields;
  for (int32_t k = 0; k < temp.Layout.Fields.Count; ++k) {
    const DrFieldDescr& f = temp.Layout.Fields.Items[k];
    if (f.Length > 0 && (f.Offset < 0 || f.Offset >= columns)) {
      keyFields.Add(f);
      continue;
    }
    const int32_t fieldEnd = f.Offset + f.Length;
    const int32_t clippedLength = (fieldEnd > columns ? columns : fieldEnd) - f.Offset;
    DrFieldDescrArray pieces;
    status = stat.GuessFields(f.Offset, clippedLength, pieces, errorText);
    if (status != DR_OK) return fail(status);
    if (pieces.Count > 1) {
      DrFieldDescr& lastPiece = pieces.Items[pieces.Count - 1];
      lastPiece.Length = fieldEnd - lastPiece.Offset;
      for (int32_t p = 0; p < pieces.Count; ++p) {
        pieces.Items[p].Name = f.Name + VStringPrintf("-%d", int(p + 1));
        keyFields.Add(pieces.Items[p]);
      }
    } else {
      keyFields.Add(f);
    }
  }
  temp.Layout.Fields = keyFields;
  temp.Layout.RecordLength = temp.Layout.MaxRecordLength = temp.Layout.FieldsEnd = 0;
  temp.Layout.DecimalPoint = '.';
  temp.Layout.Currency = '$';
  temp.Layout.Alphabet = 1;

  // Gaps: every run of columns no key field covers.
  for (int32_t c = 0; c < columns;) {
    if (covered[size_t(c)]) {
      ++c;
      continue;
    }
    int32_t runEnd = c;
    while (runEnd < columns && !covered[size_t(runEnd)]) ++runEnd;
    status = stat.GuessFields(c, runEnd - c, temp.Layout.Fields, errorText);
    if (status != DR_OK) return fail(status);
    c = runEnd;
  }

  fd.Layout.RecordLength = temp.Layout.RecordLength;
  fd.Layout.MaxRecordLength = temp.Layout.MaxRecordLength;
  fd.Layout.FieldsEnd = temp.Layout.FieldsEnd;
  fd.Layout.DecimalPoint = temp.Layout.DecimalPoint;
  fd.Layout.Currency = temp.Layout.Currency;
  fd.Layout.Alphabet = temp.Layout.Alphabet;
  fd.Layout.Fields = temp.Layout.Fields;
  if (fd.Layout.SetRecord(temp.Layout.Record, temp.Layout.RecordSize) != DR_OK) {
    errorText = VString("Not enough memory");
    return fail(DR_NO_MEMORY);
  }

  for (int32_t k = 0; k < fd.Layout.Fields.Count; ++k) {
    DrFieldDescr& f = fd.Layout.Fields.Items[k];
    if (f.Offset >= 0 && f.Offset < columns) stat.GuessFieldType(f, errorText);
  }

  status = probe->Close(errorText);
  delete probe;
  temp.reader = nullptr;
  if (status != DR_OK) return status;

  DrFileReader* fresh = registry->CreateReader(kind);
  if (!fresh) {
    errorText = VString("Not enough memory");
    return DR_NO_MEMORY;
  }
  // The reader this object had is replaced: close and release it against a
  // scratch object, so that its Close does not empty the guessed layout.
  if (fd.reader) {
    DrFileDescr scratch;
    scratch.reader = fd.reader;
    fd.reader->fd = &scratch;
    fd.reader = nullptr;
    DropReader(scratch.reader);
  }
  fresh->fd = &fd;
  fd.reader = fresh;
  fd.Organization = DR_ORG_INDEXED;
  fd.AccessMode = DR_ACCESS_DYNAMIC;
  fd.Layout.RecordLength = minLen;
  fd.Layout.FieldsEnd = minLen;
  fd.Layout.MaxRecordLength = maxLen;
  return DR_OK;
}

DrStatus DrFileDescr::GuessLayout(int32_t seqAllowance, VString& errorText) {
  return DrGuessLayout(*this, seqAllowance, errorText);
}
