// The record-descriptor block's three members as transformations: the
// computation of bit lengths and offsets (first, at the root of the tree),
// the writer of file descriptors (at every file-control entry) and the
// writer of data-item descriptors (at every data-description entry). The
// work itself is done by the plain writers; these classes carry their
// options and report through the framework.
#pragma once

#include <cstdint>

#include "generator/descr_options.h"
#include "generator/fdd_writer.h"
#include "generator/record_damage.h"
#include "vog/layout/layout.h"
#include "vog/xfm/transform.h"

class VogParser;

class XfmComputeBitLengthsOffsets : public VogTransform {
 public:
  XfmComputeBitLengthsOffsets();
  XfmComputeBitLengthsOffsets(const XfmComputeBitLengthsOffsets& other) = default;
  VogTransform* Clone() const override;
  VString ClassName() const override;
  VString ClassDescr() const override;
  // At the root COBOL_FILE: computes the layout of every entry; 'A' elsewhere.
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;

  VogLayoutOptions layout;  // the layout settings of the tool's parser
  // Where the records that layout errors touch are noted, so that no
  // descriptor is written for them; null: the errors are only reported.
  VogRecordDamage* damage = nullptr;
};

// What both writers keep: the options the block hands down.
class XfmDescrWriter : public VogTransform {
 public:
  XfmDescrWriter(const VString& name, const VString& descr) : VogTransform(name, descr) {}
  XfmDescrWriter(const XfmDescrWriter& other) = default;

  DescrOptions options;  // names: "for-files" or "for-data-items"
  // Descriptor files written since the options were last handed down (in
  // the tool: since the input began).
  int written = 0;
  // Files refused since then, and of those the files refused because errors
  // of the parse touched what they are computed from.
  int refused = 0;
  int refused_for_errors = 0;

  // A new input: the options of the block and the settings of its parser.
  virtual void BeginInput(const DescrOptions& input_options) {
    options = input_options;
    written = refused = refused_for_errors = 0;
  }

  // The exit code a writer asks for although the walk went on (217 when a
  // file or record could not be described, 10 when a file could not be
  // written); 0 at the start, kept for the whole run.
  static uint8_t tool_error;

 protected:
  // The context of one application: options, messages, the message stream.
  DescrContext Context(VogTokenList* messages) const;
  // Counts what was written; a failure reaches the exit code even where the
  // walk goes on.
  unsigned char Finish(const DescrContext& ctx, int rc);
};

class XfmWriteFileDescriptors : public XfmDescrWriter {
 public:
  XfmWriteFileDescriptors();
  XfmWriteFileDescriptors(const XfmWriteFileDescriptors& other) = default;
  VogTransform* Clone() const override;
  VString ClassName() const override;
  VString ClassDescr() const override;
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
  void BeginInput(const DescrOptions& input_options) override {
    XfmDescrWriter::BeginInput(input_options);
    written_files_.clear();
  }

 private:
  // The FDD files written for this input, so that "out-file" never lets a
  // second file replace the first one's descriptor.
  FddWrittenMap written_files_;
};

class XfmWriteDataItemDescriptors : public XfmDescrWriter {
 public:
  XfmWriteDataItemDescriptors();
  XfmWriteDataItemDescriptors(const XfmWriteDataItemDescriptors& other) = default;
  VogTransform* Clone() const override;
  VString ClassName() const override;
  VString ClassDescr() const override;
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

// Hands the block's options and the settings of the tool's parser (primary
// dialect, "num-sign-ebcdic", the layout settings) down to one member: 0,
// or 1 when member is none of the three classes. For the data-item writer
// options.names holds "for-data-items", for the file writer "for-files".
int VogHandDescrOptions(VogTransform* member, const DescrOptions& options, const VogParser& parser);

// Registers the three classes with the class registry (once), in the order
// "WriteFileDescriptors", "WriteDataItemDescriptors",
// "ComputeBitLengthsOffsets"; the tool calls it after registering its block.
void VogRegisterDescrWriterClasses();
