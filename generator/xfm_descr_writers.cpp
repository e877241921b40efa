// The members of the record-descriptor block.
#include "generator/xfm_descr_writers.h"

#include <iostream>

#include "generator/bit_layout.h"
#include "generator/data_item_writer.h"
#include "vog/parser/settings.h"
#include "vog/xfm/registrar.h"
#include "vog/xfm/state.h"

namespace {

// Each name serves both the constructor and ClassName, so the two cannot drift apart.
const char kBitName[] = "ComputeBitLengthsOffsets";
const char kBitDescr[] = "Compute lengths and offsets for Bit (FSC) record items";
const char kFileName[] = "WriteFileDescriptors";
const char kFileDescr[] = "Write file descriptors to file";
const char kItemName[] = "WriteDataItemDescriptors";
const char kItemDescr[] = "Write data item descriptors to file";

}  // namespace

// ---- bit lengths and offsets ----

XfmComputeBitLengthsOffsets::XfmComputeBitLengthsOffsets() : VogTransform(VString(kBitName), VString(kBitDescr)) {}

// The copy is member by member: a clone has its own layout settings but notes errors in the same
// VogRecordDamage object, which this class does not delete.
VogTransform* XfmComputeBitLengthsOffsets::Clone() const { return new XfmComputeBitLengthsOffsets(*this); }
VString XfmComputeBitLengthsOffsets::ClassName() const { return VString(kBitName); }
VString XfmComputeBitLengthsOffsets::ClassDescr() const { return VogClassDescrText(kBitDescr); }

// Answers 'A' for a null node or one that is not the root. With apply 0 it only reports that the
// node matches, and computes nothing.
unsigned char XfmComputeBitLengthsOffsets::ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr**) {
  if (node == nullptr || node->oper != COBOL_FILE) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  // A layout error (an OCCURS count that cannot be computed, say) leaves a
  // made-up length behind: the user is told, and its record is not described.
  VogTokenList found;
  // Messages go to a local list first, so that the damage record sees the errors of this
  // computation alone and not what the caller's list already held.
  int rc = ComputeBitLengthsOffsets(node, layout, &found);
  if (damage != nullptr) {
    // The errors are noted before Build goes over the tree, and this happens even when the caller
    // passes no message list.
    damage->AddLayoutErrors(found);
    damage->Build(node);
  }
  if (messages != nullptr) messages->AppendList(found);
  return static_cast<unsigned char>(rc);
}

// ---- the writers ----

DescrContext XfmDescrWriter::Context(VogTokenList* messages) const {
  // A fresh context for each application, so its counts cover one node only and Finish can add
  // them up. The options are copied; conv_info comes from the global switch as it stands now, not
  // from the block.
  DescrContext ctx;
  ctx.options = options;
  ctx.options.conv_info = VogConvInfo;
  ctx.messages = messages;
  ctx.progress = &std::cout;
  return ctx;
}

// One variable for both writers and all their clones; BeginInput leaves it alone.
uint8_t XfmDescrWriter::tool_error = 0;

// Zero never overwrites an earlier code, and rc wins over a deferred error. With deferred 217 and
// rc 0, tool_error becomes 217 while 0 is returned; with deferred 217 and rc 10 it becomes 10.
unsigned char XfmDescrWriter::Finish(const DescrContext& ctx, int rc) {
  written += ctx.written;
  refused += ctx.refused;
  refused_for_errors += ctx.refused_for_errors;
  if (ctx.deferred_error != 0) tool_error = static_cast<uint8_t>(ctx.deferred_error);
  if (rc != 0) tool_error = static_cast<uint8_t>(rc);
  return static_cast<unsigned char>(rc);
}

// These settings hold only until BeginInput, which replaces the options as a whole.
XfmWriteFileDescriptors::XfmWriteFileDescriptors() : XfmDescrWriter(VString(kFileName), VString(kFileDescr)) {
  options.expand_tables = 1;
  options.group_items = 0;
  options.inline_rdd = 0;
}

// A clone also takes over the counters and the record of written files as they are at that moment.
VogTransform* XfmWriteFileDescriptors::Clone() const { return new XfmWriteFileDescriptors(*this); }
VString XfmWriteFileDescriptors::ClassName() const { return VString(kFileName); }
VString XfmWriteFileDescriptors::ClassDescr() const { return VogClassDescrText(kFileDescr); }

unsigned char XfmWriteFileDescriptors::ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr**) {
  VString select_name;
  // The options take part in the match, so an entry they exclude is answered with 'A' just like a
  // node of another kind.
  if (MatchFileControlEntry(node, options, select_name) != 0) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  DescrContext ctx = Context(messages);
  // The map belongs to the transformation and not to the context, so it carries what was written
  // from one file-control entry to the next.
  int rc = WriteFileDescriptor(node, ctx, &written_files_);
  return Finish(ctx, rc);
}

XfmWriteDataItemDescriptors::XfmWriteDataItemDescriptors()
    : XfmDescrWriter(VString(kItemName), VString(kItemDescr)) {
  options.expand_tables = 1;
  options.group_items = 0;
  options.inline_rdd = 0;
}

VogTransform* XfmWriteDataItemDescriptors::Clone() const { return new XfmWriteDataItemDescriptors(*this); }
VString XfmWriteDataItemDescriptors::ClassName() const { return VString(kItemName); }
VString XfmWriteDataItemDescriptors::ClassDescr() const { return VogClassDescrText(kItemDescr); }

unsigned char XfmWriteDataItemDescriptors::ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr**) {
  if (MatchDataItem(node, options) != 0) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  // Data-item descriptors always go to RDD files of their own.
  options.inline_rdd = 0;
  // Context copies the options, so inline_rdd has to be reset before this call; the options handed
  // down by BeginInput may have set it.
  DescrContext ctx = Context(messages);
  int rc = WriteDataItemDescriptor(node, ctx);
  return Finish(ctx, rc);
}

// The layout class does not derive from XfmDescrWriter, hence two separate casts. A null member
// fails both and gives 1.
int VogHandDescrOptions(VogTransform* member, const DescrOptions& options, const VogParser& parser) {
  if (auto* bits = dynamic_cast<XfmComputeBitLengthsOffsets*>(member)) {
    // The layout member takes its settings from the parser alone; the block's options are ignored,
    // and its damage pointer is left as it was.
    bits->layout.StorageMode = parser.lo_stor_mode;
    bits->layout.SignTrailingSeparate = parser.source_num_sign_trail_sep;
    bits->layout.PointerSize = parser.lo_pointer_size;
    bits->layout.ProcPointerSize = parser.lo_proc_pointer_size;
    bits->layout.IndexSize = parser.lo_index_size;
    bits->layout.UnfoldFlexArrays = parser.lo_unfold_flex_arrays;
    return 0;
  }
  auto* writer = dynamic_cast<XfmDescrWriter*>(member);
  if (writer == nullptr) return 1;
  // Works on a copy, since the caller's options are const; the parser's sign settings and dialect
  // replace whatever the block had in these fields.
  DescrOptions o = options;
  o.num_sign_ebcdic = parser.num_sign_ebcdic;
  o.num_sign_trail_sep = parser.source_num_sign_trail_sep;
  o.lang = parser.lang;
  // Must come after the parser's values are filled in, because BeginInput stores a copy. The call
  // is virtual: for the file writer it also forgets the files written for the previous input.
  writer->BeginInput(o);
  return 0;
}

void VogRegisterDescrWriterClasses() {
  VogTransformRegistrar<XfmWriteFileDescriptors>::Run();
  VogTransformRegistrar<XfmWriteDataItemDescriptors>::Run();
  VogTransformRegistrar<XfmComputeBitLengthsOffsets>::Run();
}
