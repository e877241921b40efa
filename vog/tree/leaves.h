// Leaf node classes: nodes without argument slots.
#pragma once

#include "vog/tree/expr.h"

// Declares the tree nodes that have no argument slots: a null node that fills an empty place, and
// leaves that carry an image. The image leaves take storage, reading and writing of the text from
// a common base, and add their own operator code, SetImage and Dump. Callers work through the
// VogExpr virtuals, and Clone copies through the copy constructors, so a new field must be added
// there too.
class VogNullNode : public VogExpr {
 public:
  VogNullNode();
  VogNullNode(const VogNullNode& o) : VogExpr(o) {}
  VogExpr* Clone() const override;
  int IsNull() const override { return 1; }
  void PutTic(std::ostream& os) override;
  int GetTic(std::istream& is, VString& err) override;
  void Dump(std::ostream& os) override;
};

// Common part of the leaves that carry an image.
class VogImageLeaf : public VogExpr {
 public:
  // Image() hands out the address of this member, so such a pointer is good only while the node
  // lives, and it shows later changes.
  VString image;
  VogImageLeaf(VogOper code, const VString& img) : VogExpr(code), image(img) {}
  VogImageLeaf(const VogImageLeaf& o) : VogExpr(o), image(o.image) {}
  int HasImage() const override { return 1; }
  const VString* Image() override { return &image; }
  void PutTic(std::ostream& os) override;
  int GetTic(std::istream& is, VString& err) override;
 protected:
  void DumpLabel(std::ostream& os, const char* label);
};

// Image and value are one text here, so Value returns the image unchanged.
class VogCharString : public VogImageLeaf {
 public:
  explicit VogCharString(const VString& text);
  VogCharString(const VogCharString& o) : VogImageLeaf(o) {}
  VogExpr* Clone() const override;
  VString Value() override { return image; }
  int SetImage(const VString& image, VString& err) override;
  void SetValue(const VString& text) override;
  using VogExpr::SetValue;
  void Dump(std::ostream& os) override;
};

class VogTokenString : public VogImageLeaf {
 public:
  explicit VogTokenString(const VString& text);
  VogTokenString(const VogTokenString& o) : VogImageLeaf(o) {}
  VogExpr* Clone() const override;
  VString Value() override { return image; }
  int SetImage(const VString& image, VString& err) override;
  void SetValue(const VString& text) override;
  using VogExpr::SetValue;
  void Dump(std::ostream& os) override;
};

// Keeps the spelling beside the number: an image 007 stays as written while value is 7.
class VogIntNumConst : public VogImageLeaf {
 public:
  // SetValue renews the image along with this field; a direct write leaves the image as it was.
  int64_t value = 0;
  VogIntNumConst(const VString& text, int64_t v);
  explicit VogIntNumConst(int64_t v);
  VogIntNumConst(const VogIntNumConst& o) : VogImageLeaf(o), value(o.value) {}
  VogExpr* Clone() const override;
  VString Value() override;
  int64_t IntValue() override { return value; }
  int SetImage(const VString& image, VString& err) override;
  void SetValue(int64_t v) override;
  using VogExpr::SetValue;
  void PutTic(std::ostream& os) override;
  int GetTic(std::istream& is, VString& err) override;
  void Dump(std::ostream& os) override;
};

// No converted number is held: the text itself serves as the value, which keeps its exact digits.
class VogRealNumConst : public VogImageLeaf {
 public:
  explicit VogRealNumConst(const VString& text);
  VogRealNumConst(const VogRealNumConst& o) : VogImageLeaf(o) {}
  VogExpr* Clone() const override;
  VString Value() override { return image; }
  int SetImage(const VString& image, VString& err) override;
  void Dump(std::ostream& os) override;
};

// The image includes prefix and delimiters, the value is the decoded content: X'4142' has the
// value AB.
class VogStrConst : public VogImageLeaf {
 public:
  // May contain zero bytes, so it must be read by its length and not up to a terminator.
  VString value;
  explicit VogStrConst(const VString& img);
  // Image and value as given, without conversion (the tree reader's form).
  VogStrConst(const VString& img, const VString& val, int raw);
  VogStrConst(const VogStrConst& o) : VogImageLeaf(o), value(o.value) {}
  VogExpr* Clone() const override;
  VString Value() override;
  int SetImage(const VString& image, VString& err) override;
  void SetValue(const VString& text) override;
  using VogExpr::SetValue;
  void Dump(std::ostream& os) override;
  int PrettyPrintOper(int measure, int break_request = 0) override;
};
