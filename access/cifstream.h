// Descriptor-file stream: loads a whole FDD/RDD file into memory, hides
// comment and empty lines and hands out blank-separated tokens with their
// positions. The FDD and RDD parsers are operations of this class.
#pragma once

#include <cstdint>
#include <fstream>
#include <vector>

#include "access/status.h"
#include "lbase/lvstring.h"
#include "lbase/strlist.h"
#include "lbase/vstring.h"

struct DrRecordDescr;
class DrFieldNames;

class AcLexem {
 public:
  int32_t line = 1;
  int32_t column = 1;
  VString text;

  AcLexem() = default;
  AcLexem(const AcLexem&) = default;
  AcLexem& operator=(const AcLexem&) = default;
  virtual ~AcLexem();
};

class cifstream : public std::ifstream {
 public:
  // Longest line a descriptor file may hold.
  static constexpr int32_t MaxLineLength = 16382;

  int32_t line = 1;
  int32_t prevColumn = 1;
  int32_t column = 1;
  char heldBack = 0;
  AcLexem pushBack;
  int32_t atLineStart = 1;
  int32_t lineBreak = 0;
  VString fileName;
  LVString text;
  uint32_t readPos = 0;
  // Why the last load gave no text although the file opened (a line over
  // the limit); empty otherwise.
  VString loadError;
  // Where the parsers say what a descriptor holds that has no effect (a
  // second DATAFILE line, a setting after the last DATA line); none when null.
  VStringList* warnings = nullptr;
  // The RDD settings read so far that changed the reading and that no DATA
  // line has followed:
  // a setting holds for the DATA lines after it, in later RDD files of the
  // layout too (but APPLIED_TO, which holds within its file).
  struct PendingSetting {
    VString path;
    int32_t line = 0;
    VString text;
    bool ownFileOnly = false;
  };
  std::vector<PendingSetting> pendingSettings;

  cifstream();
  ~cifstream() override;

  void Load(const VString& name);
  void Reload();
  void Close();
  bool AtEnd() const;
  virtual char ReadRawChar();
  virtual char ReadChar();
  virtual char GetChar();
  DrStatus GetToken(AcLexem& token);
  void PushBack(const AcLexem& token);

  DrStatus ParseFdd(VStringList& rddFiles, VString& dataFileName, VString& formatName,
                    char& organization, char& accessMode, int32_t& kindId, VString& err);
  // Below a maxNameLength of 50, names are cut and numbered when the file
  // has been read (DrFieldNames::NameColumns); fieldNames, when given, holds
  // the names of the record's fields and takes the new ones' own names, and
  // its owner names them once every RDD file of the layout has been read.
  DrStatus ParseRdd(DrRecordDescr& record, VString& err, int32_t maxNameLength,
                    int32_t hyphenToUnderscore, int32_t prefixMode, DrFieldNames* fieldNames = nullptr);
  // Warns of the pending settings that no DATA line can follow any more:
  // those of the file just read, or at the layout's end all of them.
  void WarnOfPendingSettings(bool layoutEnd);
};

// "Error while parsing file '%s' at %d:%d\n%s"
void DrFormatParseError(const VString& path, int32_t line, int32_t column, const VString& message,
                        VString& out);
