// Shared helpers of the tree tests: a message catcher for the node reports.
#pragma once

#include <string>
#include <vector>

#include "vog/engine.h"

// Constructing a catcher empties the shared list and installs Cb as VogExpr::error_callback;
// destroying it puts the saved callback back. Msgs() is one static list for all catchers, so a
// second catcher made inside the first would wipe what the first had gathered.
struct TreeMsgCatcher {
  struct Msg {
    int kind;
    std::string text;
  };
  static std::vector<Msg>& Msgs() {
    static std::vector<Msg> m;
    return m;
  }
  static void Cb(int kind, const VogTxtPosn*, const VString* text) {
    Msgs().push_back({kind, text ? std::string(text->CStr()) : std::string()});
  }
  VogMessageCallback saved;
  TreeMsgCatcher() : saved(VogExpr::error_callback) {
    Msgs().clear();
    VogExpr::error_callback = Cb;
  }
  ~TreeMsgCatcher() { VogExpr::error_callback = saved; }
  size_t Count() const { return Msgs().size(); }
  bool Has(const std::string& part) const {
    for (auto& m : Msgs())
      if (m.text.find(part) != std::string::npos) return true;
    return false;
  }
  void Clear() { Msgs().clear(); }
};
