// XfmLayscan: the block through which the tool driver does all of Layscan's
// work on a parsed input. Its members, applied one after another over the
// whole tree, compute the bit lengths and offsets of the records, write the
// file descriptors (with the record descriptors of each file's records) and
// write the descriptors of named data items. On top of the block it holds
// the tool's options, turns a copybook input into a stub program the parser
// can read, and at the start of each input decides which writers run and
// hands the options down to them.
#pragma once

#include "generator/record_damage.h"
#include "generator/stub_program.h"
#include "lbase/strlist.h"
#include "vog/xfm/block.h"

// Capacity of the name lists "for-files" and "for-data-items" (the option
// reader keeps the last place empty, so 24 names fit).
constexpr int VOG_LAYSCAN_NAMES_CAP = 25;

class VogParser;

class XfmLayscan : public XfmBlock {
 public:
  // The instance "Layscan", "Generate Record Descriptors", with its three
  // members created by class name from the class registry.
  XfmLayscan();
  // The block and its options; the copy has no stub program of its own.
  XfmLayscan(const XfmLayscan& other);
  ~XfmLayscan() override;

  VogTransform* Clone() const override;
  int Kind() const override { return 1; }
  VString ClassName() const override;
  VString ClassDescr() const override;
  void DeclareOptions() override;
  // Switches the writers, hands the options down and finishes the stub
  // program. Answers a failure when a
  // member could not be created, and 217 when the stub program's own lines
  // drew errors (the copybook did not read as records).
  unsigned char Start(VogParserImpl* parser, VogPrettyPrinterImpl* printer, VogTokenList* messages) override;
  unsigned char StartForFile(const VString& input_file, VogParserImpl* parser, VogPrettyPrinterImpl* printer,
                             VogTokenList* messages) override;
  // With "pp": writes the stub program of the copybook and replaces the input
  // name by the stub's; 217 when it cannot be written.
  unsigned char PrepareInput(VString& input_file, VogParserImpl* parser, VogPrettyPrinterImpl* printer,
                             VogTokenList* messages) override;
  // Applies the members, with the errors of the parse put down to the
  // records they touched; an input that gets no descriptor at all is said so
  // and fails the run (217).
  unsigned char ApplyAll(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;

  // The messages of the parse of the current input (the driver hands them
  // over before it prints them).
  void NoteParseMessages(const VogTokenList& messages);
  // What is wrong with the options as a whole ("" when nothing is): an
  // "out-file" that names a folder, not a file.
  VString CheckOptions() const;

  int expand_tables = 1;
  int group_items = 0;
  VString out_file;
  VStringArray for_files{VOG_LAYSCAN_NAMES_CAP};
  VStringArray for_data_items{VOG_LAYSCAN_NAMES_CAP};
  VString data_file_name;
  int inline_rdd = 1;
  int keep_main = 0;
  int pp = 1;
  VString organization;
  int file_writer_ref = -1;       // reference index of the file-descriptor writer
  int data_item_writer_ref = -1;  // reference index of the data-item writer

  // The stub program of the current input (empty path when there is none).
  const VogStubProgram& Stub() const { return stub_; }

 private:
  void CreateMembers();
  // Gives every member the options it works with and the parser's settings.
  void HandOptionsDown(const VogParser& parser);

  // The input as the user named it (the copybook, not its stub program).
  VString UserInput(const VString& input_file) const;
  // Says that an input got no descriptor at all.
  void ReportNothingWritten(VogTokenList* messages);
  // The end of that line: whether errors of the parse may be the cause.
  const char* MaybeErrors() const;
  // After a line that blames the parse's errors: the parse's advice on the
  // line format, where it has one.
  void AdviseLineFormat(VogTokenList* messages) const;

  VogStubProgram stub_;
  // Why a member could not be created ("" when all were).
  VString missing_;
  VogRecordDamage damage_;
  int stub_errors_ = 0;  // errors of the parse stood in the stub program's own lines
  VString input_;        // the current input, as the user named it
  const VogParserImpl* parser_ = nullptr;  // the parser of the current input
};

// Registers the tool's classes with the class registry, after the
// catalogue's: "Layscan", then the classes of its members. Runs once.
void VogRegisterLayscanClasses();
