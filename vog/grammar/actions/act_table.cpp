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

// During a trial only the mode switches act: the pure markers with their
// own action, the rules that also build nodes with their switch alone.
constexpr std::array<VogRuleAction, VogCobolRuleCount> MakeTrialActions() {
  std::array<VogRuleAction, VogCobolRuleCount> t{};
  for (int rule : {15, 16, 43, 50, 51, 372, 383, 1481, 1482}) t[rule] = MakeActions()[rule];
  t[44] = &VogTrialAction44;
  t[62] = &VogTrialAction62;
  t[63] = &VogTrialAction63;
  t[373] = &VogTrialAction373;
  t[384] = &VogTrialAction384;
  return t;
}
}  // namespace

constinit const std::array<VogRuleAction, VogCobolRuleCount> VogCobolActions = MakeActions();
constinit const std::array<VogRuleAction, VogCobolRuleCount> VogCobolTrialActions = MakeTrialActions();
