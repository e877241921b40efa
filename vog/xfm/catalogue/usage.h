// USAGE and PICTURE conversions: the storage form of data items.
//
//   UsageComp0toBinary, UsageComp4toBinary, UsageCompXtoBinary
//                           the usage word becomes BINARY
//   BinaryPicXsToPic9s      a binary item's PIC X(n) becomes PIC 9(d), d the
//                           decimal digits that n bytes hold
//   UsageBinaryToDisplayXs  a binary item becomes USAGE DISPLAY PIC X of its
//                           byte length (needs the tree's data layout)
#pragma once

#include "vog/xfm/catalogue/catalogued.h"

// The three usage-word replacements share one rule.
template <class T, VogOper From>
class XfmUsageToBinary : public XfmCatalogued<T> {
 public:
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmUsageComp0toBinary : public XfmUsageToBinary<XfmUsageComp0toBinary, DU_COMP_0> {
 public:
  static constexpr const char* kClassName = "UsageComp0toBinary";
  static constexpr const char* kClassDescr = "USAGE COMP-0 to USAGE BINARY";
};

class XfmUsageComp4toBinary : public XfmUsageToBinary<XfmUsageComp4toBinary, DU_COMP_4> {
 public:
  static constexpr const char* kClassName = "UsageComp4toBinary";
  static constexpr const char* kClassDescr = "USAGE COMP-4 to USAGE BINARY";
};

class XfmUsageCompXtoBinary : public XfmUsageToBinary<XfmUsageCompXtoBinary, DU_COMP_X> {
 public:
  static constexpr const char* kClassName = "UsageCompXtoBinary";
  static constexpr const char* kClassDescr = "USAGE COMP-X to USAGE BINARY";
};

class XfmBinaryPicXsToPic9s : public XfmCatalogued<XfmBinaryPicXsToPic9s> {
 public:
  static constexpr const char* kClassName = "BinaryPicXsToPic9s";
  static constexpr const char* kClassDescr = "Binary data items with PIC X(n) to PIC 9(approx n*2)";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmUsageBinaryToDisplayXs : public XfmCatalogued<XfmUsageBinaryToDisplayXs> {
 public:
  static constexpr const char* kClassName = "UsageBinaryToDisplayXs";
  static constexpr const char* kClassDescr = "Convert USAGE BINARY PIC 9(n) to USAGE DISPLAY PIC X(byte-length)";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};
