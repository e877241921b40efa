// Structure completion: what a dialect let the source leave out and the
// ANSI-85 standard requires (division, section and paragraph headers, a
// program name), or what a target compiler needs at the top of a file (a
// compiler-settings line). New nodes carry no source text, so the printer
// writes them through their templates.
#pragma once

#include "lbase/vstring.h"
#include "vog/xfm/catalogue/catalogued.h"

class XfmAddCompilerSettingsLineAtTheTop : public XfmCatalogued<XfmAddCompilerSettingsLineAtTheTop> {
 public:
  static constexpr const char* kClassName = "AddCompilerSettingsLineAtTheTop";
  static constexpr const char* kClassDescr =
      "Add specified compiler {settings} comment-like line at the beginning of file";

  VString settings;

  void DeclareOptions() override;
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
  // The common part, then the counted settings text, no line end.
  void Save(std::ostream& os) override;
  unsigned char Load(std::istream& is, VString& err) override;
};

class XfmAddStdDivisionSectionHeaders : public XfmCatalogued<XfmAddStdDivisionSectionHeaders> {
 public:
  static constexpr const char* kClassName = "AddStdDivisionSectionHeaders";
  static constexpr const char* kClassDescr =
      "Add standard division and section headers where needed.\n"
      " In Micro Focus and some other dialects you may skip certain division and section headers required by "
      "standard. This transformation restores them";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmAddProgramName : public XfmCatalogued<XfmAddProgramName> {
 public:
  static constexpr const char* kClassName = "AddProgramName";
  static constexpr const char* kClassDescr = "Set Program Name to specified parameter if it is empty";

  VString program_name = VString("NO-NAME");

  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
  // The common part, then the counted program name, no line end.
  void Save(std::ostream& os) override;
  unsigned char Load(std::istream& is, VString& err) override;
};
