// The data-layout calculator: category, length and offsets of every data item.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "vog/tree/expr.h"

struct VogLayoutOptions {
  int32_t StorageMode = 1;           // 1 byte, 2 word, 3 fsc
  int32_t SignTrailingSeparate = 0;  // signed DISPLAY items carry a separate trailing sign
  int32_t PointerSize = 4;
  int32_t ProcPointerSize = 4;
  int32_t IndexSize = 4;
  int32_t UnfoldFlexArrays = 1;  // OCCURS DEPENDING ON takes its upper bound
};

struct VogLayoutStateT {
  VogTokenList* Messages = nullptr;
  int DoLocalOffsets = 0;
  int DoGlobalOffsets = 0;
  int DoConstantValues = 0;
  VogLayoutOptions Options;
  int64_t Offset = 0;          // running offset, -2 unknown
  int64_t GlobalBase = 0;      // offset of the current record in its section
  int64_t PendingAdvance = 0;  // rounded length of the previous record
  int TraceFlags = 0;
};
extern VogLayoutStateT VogLayoutState;

// Unknown length or offset.
constexpr int64_t VOG_UNKNOWN = -2;

int VogCalcLengthsAndOffsets(VogExpr* root, VogTokenList* messages, int do_local, int do_global, int do_consts,
                             const VogLayoutOptions* options);
void VogCalcDataOffsets(VogExpr* node, const VogLayoutOptions* options);
int VogCalcRenames(VogExpr* entry);
int VogHasOnlyConstantSubordinates(VogExpr* holder);
int64_t VogGlobalBaseOfSection(VogExpr* node, int64_t value);
unsigned char VogLayoutProgramWalker(VogExpr* node, void* ctx);
unsigned char VogLayoutSectionWalker(VogExpr* node, void* ctx);
unsigned char VogGlobalOffsetWalker(VogExpr* node, void* ctx);
unsigned char VogLocalOffsetWalker(VogExpr* node, void* ctx);

int VogCalcElementaryLength(VogExpr* entry, const VogLayoutOptions* options);
int VogBinaryByteLength(int digits, int is_signed, int mode);
VogExpr* VogCalcValueExpr(VogExpr* node);
VogExpr* VogFindDefInGroup(VogExpr* entry, VogExpr* use, int mode);
VogExpr* VogRedefinesBase(VogExpr* entry);
int VogDataItemStart(VogExpr* entry, int64_t* start);
VogExpr* VogPrecedingDataEntry(VogExpr* entry);
VogExpr* VogLastDataEntry(VogExpr* node);

// Trace formatter: %% %D (line end and node dump) %c %d %s.
void VogLayoutTrace(const char* format, ...);

// Layout listing.
unsigned char VogPrintDataLayout(std::ostream& os, VogExpr* root);
unsigned char VogLayoutListingWalker(VogExpr* node, void* ctx);
void VogPrintLayoutLines(std::ostream& os, VogExpr* node, int depth);
void VogPrintLayoutHeader(std::ostream& os);
void VogPrintLayoutSeparator(std::ostream& os);
VString VogPadString(const VString& s, int width);

// Small slot helpers shared by the layout code.
VogExpr* VogSlotIfSet(VogExpr* node, int slot);  // child unless empty or NULL_NODE
bool VogSlotInt(VogExpr* node, int slot, int64_t* value);
