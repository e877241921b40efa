// Leaf node classes.
#include "vog/tree/leaves.h"

#include <charconv>
#include <iostream>

#include "lbase/tic.h"
#include "vog/tree/glue.h"
#include "vog/tree/literal.h"
#include "vog/tree/print_hook.h"
#include "vog/tree/tic.h"
#include "vog/tree/walk.h"

// Implements the tree nodes without argument slots, which carry an image and, for integer and
// string constants, a separate value. Each setter passes the new text to the change hook first,
// while the node still holds its old content, and then stores it. PutTic and GetTic go through the
// same fields in the same order, base part first, so a change to one needs the matching change in
// the other.
static inline void Hook5(VogExpr* node, const VString& text) {
  if (VogExpr::change_hook) VogExpr::change_hook(5, node, nullptr, 0, text);
}

// ---- VogNullNode ----

VogNullNode::VogNullNode() : VogExpr(NULL_NODE) {}
VogExpr* VogNullNode::Clone() const { return new VogNullNode(*this); }
void VogNullNode::PutTic(std::ostream& os) { VogExpr::PutTic(os); }
int VogNullNode::GetTic(std::istream& is, VString& err) { return VogExpr::GetTic(is, err); }
void VogNullNode::Dump(std::ostream& os) {
  VogDumpIndent(os);
  os << "NULL_NODE";
  VogExpr::Dump(os);
}

// ---- image leaves ----

void VogImageLeaf::PutTic(std::ostream& os) {
  VogExpr::PutTic(os);
  image.PutTicCounted(os);
}

// A nonzero result from the base part ends the read at once, and image then keeps its former text.
int VogImageLeaf::GetTic(std::istream& is, VString& err) {
  int r = VogExpr::GetTic(is, err);
  if (r) return r;
  return image.GetTicCounted(is, err);
}

void VogImageLeaf::DumpLabel(std::ostream& os, const char* label) {
  VogDumpIndent(os);
  os << label << image;
  VogExpr::Dump(os);
}

VogCharString::VogCharString(const VString& text) : VogImageLeaf(CHAR_STRING, text) {}
VogExpr* VogCharString::Clone() const { return new VogCharString(*this); }
int VogCharString::SetImage(const VString& img, VString&) {
  Hook5(this, img);
  image = img;
  ResetFromSrcWalker(this);
  return 0;
}
// The text is both image and value here, so no conversion is needed.
void VogCharString::SetValue(const VString& text) {
  Hook5(this, text);
  image = text;
}
void VogCharString::Dump(std::ostream& os) { DumpLabel(os, "CHAR_STRING "); }

VogTokenString::VogTokenString(const VString& text) : VogImageLeaf(TOKEN_STRING, text) {}
VogExpr* VogTokenString::Clone() const { return new VogTokenString(*this); }
int VogTokenString::SetImage(const VString& img, VString&) {
  Hook5(this, img);
  image = img;
  ResetFromSrcWalker(this);
  return 0;
}
void VogTokenString::SetValue(const VString& text) {
  Hook5(this, text);
  image = text;
}
void VogTokenString::Dump(std::ostream& os) { DumpLabel(os, "TOKEN_STRING "); }

// ---- VogIntNumConst ----

// The decimal image of a value. The layout sets thousands of lengths and
// offsets per program, so this avoids the general formatter.
static VString DecimalImage(int64_t v) {
  // The longest 64-bit image, -9223372036854775808, has 20 characters, so the conversion cannot
  // run out of room. No terminator is written, hence the explicit length.
  char buf[24];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  return VString(buf, static_cast<int>(r.ptr - buf));
}

// Text and number are stored as given; the caller must see that they agree.
VogIntNumConst::VogIntNumConst(const VString& text, int64_t v) : VogImageLeaf(INT_NUM_CONST, text), value(v) {}
VogIntNumConst::VogIntNumConst(int64_t v) : VogImageLeaf(INT_NUM_CONST, DecimalImage(v)), value(v) {}
VogExpr* VogIntNumConst::Clone() const { return new VogIntNumConst(*this); }
// Built from the number, not from the image: an image 007 gives 7 here.
VString VogIntNumConst::Value() { return DecimalImage(value); }

// The image is replaced before it is converted. For 12A the call returns '!' with err set, image
// is 12A and value keeps its former number.
int VogIntNumConst::SetImage(const VString& img, VString& err) {
  Hook5(this, img);
  image = img;
  from_src = 0;
  return VogIntImageToValue(image, value, err);
}

void VogIntNumConst::SetValue(int64_t v) {
  VString img = DecimalImage(v);
  Hook5(this, img);
  value = v;
  image = img;
}

void VogIntNumConst::PutTic(std::ostream& os) {
  VogImageLeaf::PutTic(os);
  os << static_cast<long long>(value) << '|';
}

// The number is read into a local first, so value changes only after a complete read up to '|'.
int VogIntNumConst::GetTic(std::istream& is, VString& err) {
  int r = VogImageLeaf::GetTic(is, err);
  if (r) return r;
  int64_t v = 0;
  r = GetTicIntNo(is, &v, 1, '|', err);
  if (r) return r;
  value = v;
  return 0;
}

void VogIntNumConst::Dump(std::ostream& os) {
  VogDumpIndent(os);
  os << "INT_NUM_CONST image=" << image << " value=" << static_cast<long long>(value);
  VogExpr::Dump(os);
}

// ---- VogRealNumConst ----

VogRealNumConst::VogRealNumConst(const VString& text) : VogImageLeaf(REAL_NUM_CONST, text) {}
VogExpr* VogRealNumConst::Clone() const { return new VogRealNumConst(*this); }
int VogRealNumConst::SetImage(const VString& img, VString&) {
  Hook5(this, img);
  image = img;
  ResetFromSrcWalker(this);
  return 0;
}
void VogRealNumConst::Dump(std::ostream& os) { DumpLabel(os, "REAL_NUM_CONST "); }

// ---- VogStrConst ----

VogStrConst::VogStrConst(const VString& img) : VogImageLeaf(STR_CONST, img) {
  // A constructor has no result to return, so a bad image leaves the error text as both image and
  // value.
  VString err;
  value = VogStrImageToValue(img, err);
  if (err.Len() > 0) {
    image = err;
    value = err;
  }
}

VogStrConst::VogStrConst(const VString& img, const VString& val, int) : VogImageLeaf(STR_CONST, img), value(val) {}

VogExpr* VogStrConst::Clone() const { return new VogStrConst(*this); }

// Returns a quoted image rebuilt from the value, so AB comes back as 'AB'; the bare text is in the
// field.
VString VogStrConst::Value() { return VogStrValueToImage(value); }

// On a bad image the new image stays, value becomes empty and '!' is returned. The caller's err is
// written in that case alone.
int VogStrConst::SetImage(const VString& img, VString& err) {
  Hook5(this, img);
  image = img;
  VString e;
  value = VogStrImageToValue(image, e);
  if (e.Len() > 0) {
    err = e;
    return '!';
  }
  ResetFromSrcWalker(this);
  return 0;
}

void VogStrConst::SetValue(const VString& text) {
  VString img = VogStrValueToImage(text);
  Hook5(this, img);
  value = text;
  image = img;
}

void VogStrConst::Dump(std::ostream& os) { DumpLabel(os, "STR_CONST "); }

int VogStrConst::PrettyPrintOper(int measure, int) { return VogTreePrintHooks.str_const(this, measure); }
