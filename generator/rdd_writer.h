// The record descriptor (RDD) of one data-description entry: a comment
// header, the decimal point, currency sign and alphabet that apply to it,
// the RECORD line, its DATA lines and, for a level-01 entry, the record
// lengths, framed by ".FDDcomment" and ".ENDcomment". In separate mode the
// text goes to an RDD file of its own; in inline mode the file-descriptor
// writer puts it into the FDD file after its own lines.
//
// A record is first prepared (is it to be described at all, can it be) and
// only then written, so that a descriptor is never begun that could not be
// finished.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "generator/descr_file.h"
#include "generator/descr_options.h"
#include "generator/item_tree.h"
#include "lbase/vstring.h"
#include "vog/tree/expr.h"

struct SpecialNamesSettings {
  VString decimal_point = "PERIOD";
  VString currency = "$";
  VString alphabet;  // empty: none
  VString scope;     // "ALL", "DISPLAY_ONLY" or empty
};

// The settings of the program and FD that hold the entry (the defaults
// where there are none). lang decides whether the alphabet gets a scope.
SpecialNamesSettings GetSpecialNamesSettings(VogExpr* entry, int lang);

// The nearest ancestor with that operation code, or null.
VogExpr* FindAncestorOfOper(VogExpr* node, VogOper code);

// The largest record the file that holds entry may have: its longest
// record, or what its RECORD clause allows when that is more; 0 for an
// entry outside a file. Records that errors touched (damage, when given)
// have no length to go by.
int64_t FileMaxRecordLength(VogExpr* entry, const VogRecordDamage* damage);

// An entry ready to be described: its item tree and how its lines are written.
struct RecordDescr {
  VogExpr* entry = nullptr;
  DescrItemList items;
  DataLineFlags flags;
};

// 0 with rec filled in; 'A' for an entry that is not a named item (a FILLER
// record: nothing to describe); or DESCR_NO_LAYOUT when it cannot be
// described (an error of the parse touched something it is computed from,
// its layout is unknown, or it passes what a descriptor holds): the message
// names it, and ctx.deferred_error is set. Without "expand-tables" each
// table it holds is warned of, saying what of it is converted (nothing of a
// table of single fields, the first element of a group table).
int PrepareRecordDescriptor(VogExpr* entry, DescrContext& ctx, RecordDescr* rec);

// The descriptor text, ".FDDcomment" to ".ENDcomment", into out.
void PutRecordDescriptor(const RecordDescr& rec, const DescrOptions& options, DescrText& out);

// Separate mode: the RDD file of a prepared entry, named after the entry's
// qualified name (base_name empty) or base_name + ".rdd".
VString RecordDescriptorFileName(const RecordDescr& rec, const VString& base_name, const DescrOptions& options);

// The folder of the file an FDD name leads to when it is a link into
// another place (with '/' at its end), else empty: its RDD files go there,
// beside it, where it finds them.
VString LinkedFddFolder(const VString& fdd_name);
// The FDD of "out-file" base_name: base_name + ".fdd", or base_name
// itself when it is written as it is named (a pipe, a device, a file a
// link of the system's own leads to: VogOutKind::kAsIs).
VString OutFileFddName(const VString& base_name);
// The RDD file of "out-file" base_name: base_name + ".rdd", or, when
// base_name + ".fdd" is a link that leads elsewhere, the file it leads to
// with ".rdd" for its extension; base_name itself when it is written as it
// is named.
VString OutFileRddName(const VString& base_name);

// Whose descriptor a file holds, for the message that refuses another
// that would replace it: what (file F1, record R of file F1, data item X)
// and where (the program, or the copybook read as one) it is.
std::string DescrOwner(const std::string& what, VogExpr* node, const DescrOptions& options);
// The owner as a message names it: with its input when that is not the
// current one.
std::string DescrOwnerText(const std::string& owner, const DescrOptions& options);

// Separate mode: the progress line and the conv-info message of the RDD
// file of a prepared entry.
void AnnounceRecordDescriptor(const RecordDescr& rec, const VString& out_name, DescrContext& ctx);

// Separate mode: writes the descriptor of a prepared entry into its open
// RDD file, followed by an empty line when the file is shared by several.
void WriteRecordDescriptorText(const RecordDescr& rec, bool shared, DescrFile& file, DescrContext& ctx);

// Separate mode: writes the descriptor of a prepared entry into its RDD file
// (RecordDescriptorFileName; OutFileRddName, added to, when base_name is
// given) and puts it in place, unless the run wrote the same descriptor
// there before. out_name receives the file's name. 0; 10 when the file
// cannot be written; DESCR_NO_LAYOUT when another descriptor of the run is
// there (said so, and nothing is written).
int WriteRecordDescriptor(const RecordDescr& rec, const VString& base_name, VString& out_name, DescrContext& ctx);

// Opens a descriptor file (see DescrFile::Open), refusing a name that leads
// to a file the run reads: 0, or 10 with the message at where.
int OpenDescrFile(DescrFile& file, const VString& path, bool add_on, VogExpr* where, DescrContext& ctx);
// Refuses files that belong together of which two names are one file (a
// link from one to the other, two hard links of one file), before any of
// them is opened: each would be written over the other. 0, or 10 with the
// message at where.
int RefuseOneFileTwice(const std::vector<VString>& paths, VogExpr* where, DescrContext& ctx);
// Closes files that belong together and puts them in place together, in
// two halves: writes out and closes every file (0, or 10 with the message
// at the where of the file that failed, all of them taken back); then puts
// those that are to be written in place together and notes them as the
// run's (lead as in DescrFile::CompareWithRun): 0, or 10 with the message
// (all taken back).
int FinishDescrFiles(DescrFile* const* files, VogExpr* const* wheres, size_t n, DescrContext& ctx);
int PlaceDescrFiles(DescrFile* const* files, VogExpr* const* wheres, size_t n, size_t lead, DescrContext& ctx);
