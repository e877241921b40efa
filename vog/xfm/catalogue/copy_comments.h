// COPY statements, comment lines and NOTE statements: the parts of a COBOL
// source around the statements proper.
//
//   AddSuffixAndQuotesToCopy  COPY name -> COPY "file.ext" of the file read
//   IncludeToCopy             -INC and ++INCLUDE lines printed as COPY
//   NormalizeComments         non-standard indicators -> '*' or '/'
//   NoteToComment             NOTE statements -> CONTINUE (the NOTE's text
//                             stays a comment token of its own)
#pragma once

#include "vog/xfm/catalogue/catalogued.h"

class XfmAddSuffixAndQuotesToCopy : public XfmCatalogued<XfmAddSuffixAndQuotesToCopy> {
 public:
  static constexpr const char* kClassName = "AddSuffixAndQuotesToCopy";
  static constexpr const char* kClassDescr =
      "Convert {COPY file} and {COPY \"file\"} to {COPY \"file.ext\"}.\n"
      " We need this because some compilers (FSC) cannot handle copylib file that has no explicit extension";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmIncludeToCopy : public XfmCatalogued<XfmIncludeToCopy> {
 public:
  static constexpr const char* kClassName = "IncludeToCopy";
  static constexpr const char* kClassDescr = "Convert ++INCLUDE and -INC statements to regular COPY statement";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmNormalizeComments : public XfmCatalogued<XfmNormalizeComments> {
 public:
  static constexpr const char* kClassName = "NormalizeComments";
  static constexpr const char* kClassDescr = "Convert non-standard comments to standard column 7 comments";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
  // One token list: 0 when a comment in it was (or would be) changed.
  static unsigned char NormalizeTokenList(VogTransform* t, VogExpr* node, int apply, VogTokenList* list);
};

class XfmNoteToComment : public XfmCatalogued<XfmNoteToComment> {
 public:
  static constexpr const char* kClassName = "NoteToComment";
  static constexpr const char* kClassDescr = "Turn NOTE statement into comments";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};
