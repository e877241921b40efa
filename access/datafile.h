// The data-file object: all that is known about one COBOL data file (its
// descriptor names, organization, reader, record layout and key field sets).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "access/field.h"
#include "access/organization.h"
#include "access/reader.h"
#include "access/status.h"
#include "lbase/strlist.h"
#include "lbase/vstring.h"

// The layout fields whose bytes, one after another, make up one index key.
struct DrKeyFieldSet {
  static constexpr int32_t MaxFields = 20;

  int32_t KeyNo = 0;
  int32_t FieldCount = 0;
  int32_t Fields[MaxFields] = {};
  int32_t DupLen = 0;
  DrRecordDescr* Record = nullptr;

  // Appends a field position; a set never holds more than MaxFields fields
  // (DR_OTHER with a message for the one that does not fit).
  DrStatus AddField(int32_t fieldIndex, VString& err);

  // Names of the set's fields joined by the separator.
  static VString FieldNames(const DrKeyFieldSet& set, char separator);
  // 0 when the source has exactly one field; otherwise 1, the target being
  // the source without its last field and DupLen 1.
  static int32_t DropLastField(const DrKeyFieldSet& source, DrKeyFieldSet& target);
};

struct DrKeyFieldSetArray : DrBlockArray<DrKeyFieldSet> {
  DrKeyFieldSetArray& Add(const DrKeyFieldSet& set) {
    DrBlockArray::Add(set);
    return *this;
  }
  int32_t Append(const DrKeyFieldSetArray& other);
  // Adds every left part of every set as a set of its own; 0 for no array.
  static int32_t AddPrefixSets(DrKeyFieldSetArray* array);
};

class DrCobolFieldCoordArray;
class DrStat;

class DrFileDescr {
 public:
  VString FddName;
  VString DataFileName;
  uint8_t Organization = DR_ORG_NONE;   // a DR_ORG_ code
  uint8_t AccessMode = DR_ACCESS_NONE;  // a DR_ACCESS_ code
  DrFileReader* reader = nullptr;              // owned
  DrRecordDescr Layout;
  DrKeyFieldSetArray* KeyFieldSets = nullptr;  // owned, null when none
  // What a reader noticed without failing (a key whose field sets were
  // limited): the program shows these to the user at the end of the run.
  VStringList Warnings;
  // What the descriptors hold that has no effect (a second DATAFILE line, a
  // setting after the last DATA line), for the user before the conversion.
  VStringList DescriptorWarnings;

  DrFileDescr() = default;
  DrFileDescr(const DrFileDescr&) = delete;
  DrFileDescr& operator=(const DrFileDescr&) = delete;
  ~DrFileDescr();

  // Loads FddName, creates the reader and, with loadRdds set, the layout.
  DrStatus LoadFdd(VString& err, int32_t loadRdds);
  // Writes the FDD part and, with inlineRdd set, the RDD part after it.
  void WriteFdd(std::ostream& out, int32_t inlineRdd) const;
  // After the reader was opened: when it is an automatic reader whose child
  // made itself this object's reader during that Open, the object takes the
  // child over and destroys the automatic reader. Nothing happens otherwise.
  // Returns the object's reader.
  DrFileReader* AdoptChildReader();
  // Replaces the key field sets (owned afterwards; null drops them).
  void SetKeyFieldSets(DrKeyFieldSetArray* sets);
  // Appends the key field sets of one index (DrBuildKeyFieldSets), with a
  // warning when some of them were left out.
  void AddKeyFieldSets(const DrCobolFieldCoordArray& parts, int32_t keyNo, int32_t dupLen);
  // The current values of a key field set's fields in their COBOL form, one
  // after another (a shorter value leaves `fill` bytes); empty for a set
  // that does not exist.
  LVString KeyFieldSetBytes(int32_t keyFieldSet, unsigned char fill);
  // Samples records through the open reader into stat (see DrGatherStat).
  DrStatus GatherStat(DrStat& stat, VString& errorText);
  // Guesses a layout for a file without a record descriptor (see DrGuessLayout).
  DrStatus GuessLayout(int32_t seqAllowance, VString& errorText);
};
