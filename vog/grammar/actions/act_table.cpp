// The action table of the COBOL grammar, indexed by rule number.
#include <array>

#include "vog/grammar/actions/act_util.h"
#include "vog/grammar/cobol_grammar.h"

namespace {
constexpr std::array<VogRuleAction, VogCobolRuleCount> MakeActions() {
  std::array<VogRuleAction, VogCobolRuleCount> t{};
#define VOG_ACT(n) t[n] = &VogAction##n;
#include "vog/grammar/actions/actions.def"
#undef VOG_ACT
  return t;
}
}  // namespace

constinit const std::array<VogRuleAction, VogCobolRuleCount> VogCobolActions = MakeActions();
