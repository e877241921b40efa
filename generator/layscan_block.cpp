#include "generator/layscan_block.h"

#include <string>

#include "generator/descr_file.h"
#include "generator/tool_report.h"
#include "generator/xfm_descr_writers.h"
#include "lbase/files.h"
#include "lbase/out_file.h"
#include "vog/parser/parser.h"
#include "vog/tokens/message.h"
#include "vog/tokens/posn.h"
#include "vog/xfm/registrar.h"

namespace {

const char kName[] = "Layscan";
const char kInstDescr[] = "Generate Record Descriptors";
const char kClassDescr[] = "Generate RDD and FDD files for file or data item";

// The members in the order they run over the tree. Each is made by its class
// name through the class registry, so that the block is complete exactly
// when the classes are part of the program.
struct MemberRow {
  const char* class_name;  // also the instance name
  const char* descr;
};
const MemberRow kMembers[] = {
    {"ComputeBitLengthsOffsets", "Compute lengths and offsets for Bit (FSC) record items"},
    {"WriteFileDescriptors", "Write file descriptors to file"},
    {"WriteDataItemDescriptors", "Write data item descriptors to file"},
};
enum { kFileWriterRow = 1, kDataItemWriterRow = 2 };

XfmDescrWriter* WriterAt(XfmLayscan& block, int ref) {
  if (ref < 0 || ref >= block.ref_count || !block.refs[ref].enabled) return nullptr;
  return dynamic_cast<XfmDescrWriter*>(block.refs[ref].transformation);
}

std::string JoinNames(const VStringArray& names) {
  std::string all;
  for (int i = 0; i < names.count; ++i) all += (i > 0 ? ", " : "") + std::string(names.items[i].CStr());
  return all;
}

}  // namespace

XfmLayscan::XfmLayscan() : XfmBlock(VString(kName), VString(kInstDescr)) {
  by_trans_first = 1;
  CreateMembers();
}

XfmLayscan::XfmLayscan(const XfmLayscan& other)
    : XfmBlock(other),
      expand_tables(other.expand_tables),
      group_items(other.group_items),
      out_file(other.out_file),
      for_files(other.for_files),
      for_data_items(other.for_data_items),
      data_file_name(other.data_file_name),
      inline_rdd(other.inline_rdd),
      keep_main(other.keep_main),
      pp(other.pp),
      organization(other.organization),
      file_writer_ref(other.file_writer_ref),
      data_item_writer_ref(other.data_item_writer_ref),
      missing_(other.missing_) {
  by_trans_first = other.by_trans_first;
}

XfmLayscan::~XfmLayscan() = default;

void XfmLayscan::CreateMembers() {
  for (int row = 0; row < static_cast<int>(sizeof kMembers / sizeof kMembers[0]); ++row) {
    VogTransform* member = nullptr;
    VString err;
    if (VogTransform::NewByName(VString(kMembers[row].class_name), &member, err) != 0 || member == nullptr) {
      if (missing_.IsEmpty()) missing_ = err;
      continue;
    }
    member->inst_name = VString(kMembers[row].class_name);
    member->inst_descr = VString(kMembers[row].descr);
    int ix = AddRef(member, 1);
    if (ix < 0) {
      delete member;
      if (missing_.IsEmpty()) missing_ = VString("XfmLayscan: no room for the member ") + VString(kMembers[row].class_name);
      continue;
    }
    if (row == kFileWriterRow) file_writer_ref = ix;
    if (row == kDataItemWriterRow) data_item_writer_ref = ix;
  }
}

VogTransform* XfmLayscan::Clone() const { return new XfmLayscan(*this); }

VString XfmLayscan::ClassName() const { return VString(kName); }

VString XfmLayscan::ClassDescr() const { return VString(kClassDescr); }

void XfmLayscan::DeclareOptions() {
  inline_rdd = 1;
  pp = 1;
  const CLFlag first[] = {
      {'-', "", nullptr, nullptr, nullptr, nullptr, 0, "Layscan options", 7},
      {'s', "out-file", nullptr, nullptr, &out_file, nullptr, 0, "Output file name base", 7},
      {'b', "inline-rdd", &inline_rdd, nullptr, nullptr, nullptr, 0, "Write RDD data to FDD file as inline", 7},
      {'b', "expand-tables", &expand_tables, nullptr, nullptr, nullptr, 0,
       "Create a separate DATA line for each element of Cobol table in a record", 7},
      {'b', "group-items", &group_items, nullptr, nullptr, nullptr, 0, "Output group items to RDD file", 7},
      {'z', "for-files", nullptr, nullptr, for_files.items, &for_files.count, for_files.capacity,
       "Output descriptors for these files", 7},
      {'z', "for-data-items", nullptr, nullptr, for_data_items.items, &for_data_items.count,
       for_data_items.capacity, "Output descriptors for these data items", 7},
      {}};
  const CLFlag copybooks[] = {
      {'-', "", nullptr, nullptr, nullptr, nullptr, 0, "Reading copybooks (include files)", 7},
      {'b', "pp", &pp, nullptr, nullptr, nullptr, 0,
       "On: Input file is a Copybook. Off: Input file is a complete Cobol program", 7},
      {'s', "data-file-name", nullptr, nullptr, &data_file_name, nullptr, 0,
       "Data File Name to put into DATAFILE line of the FDD file", 7},
      {'s', "organization", nullptr, nullptr, &organization, nullptr, 0,
       "Organization to put into ORGANIZATION line of the FDD file", 7},
      {'b', "keep-main", &keep_main, nullptr, nullptr, nullptr, 0, "Do not delete MAIN stub file", 7},
  };
  VogSelectCommandLineFlags(options, first, 255);
  VString err;
  for (const CLFlag& r : copybooks) VogAddCommandLineFlags(options, r, err);
}

unsigned char XfmLayscan::PrepareInput(VString& input_file, VogParserImpl* parser, VogPrettyPrinterImpl*,
                                       VogTokenList* messages) {
  // The stub of the previous input is done with, whatever became of it.
  stub_.Finish();
  VogToolShowFileAs(-1, VString());
  damage_.Clear();
  stub_errors_ = 0;
  // The parse reads the stub as the block holds it, never again by its
  // name.
  if (parser != nullptr) {
    parser->lexer.source_callback = nullptr;
    if (pp)
      parser->lexer.source_callback = [this](const VString& path, VogLexSource* src) { return stub_.Give(path, src); };
  }
  if (!pp) return 0;
  VString err;
  int rc = stub_.Create(input_file, data_file_name, organization, keep_main, parser, err);
  if (rc != 0) {
    if (messages != nullptr) messages->AddMessage(MSG_ERR, &VogNullPosn, err);
    return static_cast<unsigned char>(rc);
  }
  // The user wrote the copybook, not the stub: positions in the stub's own
  // lines are shown as the copybook.
  VogToolShowFileAs(VogRegisterSrcFile(stub_.Path()), input_file);
  input_file = stub_.Path();
  return 0;
}

void XfmLayscan::NoteParseMessages(const VogTokenList& messages) {
  damage_.SetErrors(messages);
  stub_errors_ = 0;
  if (!stub_.InUse()) return;
  const int stub_ix = VogRegisterSrcFile(stub_.Path());
  for (VogTokenCell* c = messages.first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (t != nullptr && (t->kind == MSG_ERR || t->kind == MSG_SEVERE) && !t->range.beg.IsNull() &&
        t->range.beg.file_ix == stub_ix)
      stub_errors_ = 1;
  }
}

VString XfmLayscan::CheckOptions() const {
  if (out_file.IsEmpty()) return VString();
  // The descriptors are named after the last part of the name: one that
  // names a folder ("sub/", "/", "sub/..") would give hidden files in it.
  const std::string name = VStringToStd(out_file);
  const size_t sep = name.find_last_of("/\\");
  const std::string last = sep == std::string::npos ? name : name.substr(sep + 1);
  if (last.empty() || last == "." || last == "..")
    return VString("Option -out-file=") + out_file +
           VString(" names a folder, not a file: give the descriptors' name too, without extension "
                   "(-out-file=DIR/NAME)");
  // A name written as it is (a pipe, a device, /dev/stdout) takes the FDD
  // itself; its RDD files would be a second text mixed into it, but for the
  // null device, which takes both.
  const bool fdds = for_files.count >= 1 || for_data_items.count == 0;
  if (!inline_rdd && fdds && VogOutFileKind(out_file) == VogOutKind::kAsIs && !VogOutFileDiscards(out_file))
    return VString("Option -out-file=") + out_file +
           VString(" names no regular file, into which the descriptors go as they are: the RDD files of "
                   "-no-inline-rdd cannot go there too; leave -no-inline-rdd out, or name a regular file");
  return VString();
}

VString XfmLayscan::UserInput(const VString& input_file) const {
  return stub_.InUse() && input_file.Equals(stub_.Path().CStr()) ? stub_.Copybook() : input_file;
}

unsigned char XfmLayscan::StartForFile(const VString& input_file, VogParserImpl* parser,
                                       VogPrettyPrinterImpl* printer, VogTokenList* messages) {
  input_ = UserInput(input_file);
  parser_ = parser;
  return XfmBlock::StartForFile(input_file, parser, printer, messages);
}

unsigned char XfmLayscan::Start(VogParserImpl* parser, VogPrettyPrinterImpl*, VogTokenList* messages) {
  // The parse is over: the stub program has served its purpose.
  if (pp && stub_.InUse()) {
    stub_.Finish();
    if (keep_main && messages != nullptr) {
      messages->AddMessage(MSG_INFO, &VogNullPosn, VString("Stub program kept: ") + stub_.Path());
    }
  }
  if (stub_errors_) {
    // The copybook ended or broke the program read around it: what was
    // parsed is not the copybook's records.
    if (messages != nullptr)
      messages->AddMessage(MSG_ERR, &VogNullPosn,
                           input_ + VString(": the program read around the copybook drew errors: no descriptor is "
                                            "written."));
    AdviseLineFormat(messages);
    return DESCR_NO_LAYOUT;
  }
  if (!missing_.IsEmpty()) {
    // A member class is not part of this program: no descriptor could be
    // written, and the run must not look successful.
    if (messages != nullptr) messages->AddMessage(MSG_ERR, &VogNullPosn, missing_);
    return VOG_XFM_RC_NO_CLASS;
  }
  // What recovery threw away outside the tree counts as set aside too.
  if (parser != nullptr) {
    damage_.AddSetAside(parser->DroppedTokens());
    for (const VogLexer::UnreadCopy& copy : parser->lexer.unread_copies)
      damage_.AddUnread(copy.at, VStringToStd(copy.name));
  }
  if (data_item_writer_ref >= 0) refs[data_item_writer_ref].enabled = for_data_items.count >= 1;
  if (file_writer_ref >= 0) refs[file_writer_ref].enabled = for_files.count >= 1 || for_data_items.count == 0;
  // With out-file, the RDD file collects the descriptors of every input of
  // the run; the FDD holds the first file's, which no later one replaces.
  if (parser != nullptr) HandOptionsDown(*parser);
  return 0;
}

unsigned char XfmLayscan::ApplyAll(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) {
  damage_.Build(node);
  unsigned char rc = XfmBlock::ApplyAll(node, apply, messages, result);
  if (rc == 0 && apply) ReportNothingWritten(messages);
  return rc;
}

// Recovery may have set aside the very entry the tree lacks (a SELECT
// entry after a paragraph the grammar does not take): the line says so.
const char* XfmLayscan::MaybeErrors() const {
  return damage_.ErrorsInDeclarations() ? "; the errors of its parse may be why." : ".";
}

void XfmLayscan::AdviseLineFormat(VogTokenList* messages) const {
  VogTxtPosn at;
  VString advice;
  if (messages != nullptr && parser_ != nullptr && parser_->LineFormatAdvice(&at, &advice))
    messages->AddMessage(MSG_INFO, &at, advice);
}

void XfmLayscan::ReportNothingWritten(VogTokenList* messages) {
  VString text;
  XfmDescrWriter* files = WriterAt(*this, file_writer_ref);
  XfmDescrWriter* items = WriterAt(*this, data_item_writer_ref);
  bool blames_errors = damage_.ErrorsInDeclarations();
  if (files != nullptr && files->written == 0) {
    const std::string named = for_files.count == 0 ? std::string() : " named " + JoinNames(for_files);
    if (files->refused == 0) {
      text = VString("No file is described: '") + input_ + VString("' declares no file") + VString(named.c_str()) +
             VString(" that can be described") + VString(MaybeErrors());
    } else {
      // Each refused file is named above with its cause; this line says
      // what became of them all.
      blames_errors = files->refused == files->refused_for_errors;
      const char* why = blames_errors ? ", as errors of the parse touched what they are computed from."
                                      : ", for the causes given above.";
      text = VString("No file is described: the descriptors of the files") + VString(named.c_str()) +
             VString(" of '") + input_ + VString("' are refused") + VString(why);
    }
  } else if (items != nullptr && items->written == 0) {
    text = VString("No data item is described: '") + input_ + VString("' declares no item named ") +
           VString(JoinNames(for_data_items).c_str()) + VString(" that can be described") + VString(MaybeErrors());
  }
  if (text.IsEmpty()) return;
  if (messages != nullptr) messages->AddMessage(MSG_ERR, &VogNullPosn, text);
  if (blames_errors) AdviseLineFormat(messages);
  XfmDescrWriter::tool_error = DESCR_NO_LAYOUT;
}

void XfmLayscan::HandOptionsDown(const VogParser& parser) {
  DescrOptions o;
  o.expand_tables = expand_tables;
  o.group_items = group_items;
  o.inline_rdd = inline_rdd;
  o.out_file = out_file;
  o.input = input_;
  o.damage = &damage_;
  if (pp && !stub_.Path().IsEmpty()) {
    o.stub_file = VString(VOG_STUB_FILE_NAME);
    o.copybook = VogFileBaseName(stub_.Copybook(), 0);
  }
  if (!pp) o.organization_set_aside = organization;
  DescrOptions files = o, items = o;
  for (int i = 0; i < for_files.count; ++i) files.names.push_back(for_files.items[i]);
  for (int i = 0; i < for_data_items.count; ++i) items.names.push_back(for_data_items.items[i]);
  // The first member takes the parser's layout settings; each writer its
  // own list of names.
  for (int i = 0; i < ref_count; ++i) {
    if (refs[i].transformation == nullptr) continue;
    VogHandDescrOptions(refs[i].transformation, i == data_item_writer_ref ? items : files, parser);
    if (auto* bits = dynamic_cast<XfmComputeBitLengthsOffsets*>(refs[i].transformation)) bits->damage = &damage_;
  }
}

void VogRegisterLayscanClasses() {
  VogRegisterTransformCatalogue();
  VogTransformRegistrar<XfmLayscan>::Run();
  VogRegisterDescrWriterClasses();
}

namespace {
// The tool's classes register before main, after the catalogue's.
const int kLayscanClassesRegistered = (VogRegisterLayscanClasses(), 1);
}  // namespace
