// Mode switches during trial parses: rules with a trial action switch the
// modes while the driver parses ahead, and backing up to a choice point puts
// the modes of that point back.
#include <gtest/gtest.h>

#include <vector>

#include "vog/grammar/parse_driver.h"

extern const VogParseTables GramFixture_trial;

namespace {

enum { L = 267, X = 261, C = 259, B = 258, SEMI = 265 };

class ModesClient : public VogParseClient {
 public:
  explicit ModesClient(std::vector<int> kinds) : kinds_(std::move(kinds)) {}
  int Lex(VogExpr** value, VogTokenList** posn) override {
    *value = nullptr;
    *posn = nullptr;
    modes_at_read.push_back(modes);
    return next_ < kinds_.size() ? kinds_[next_++] : 0;
  }
  void SyntaxError(const char*, int, VogExpr*, VogTokenList*) override { ++errors; }
  void DiscardVal(VogExpr*, int) override {}
  void DiscardPosn(VogTokenList*, int) override {}
  void RdcPosn(VogTokenList**, VogTokenList**, VogExpr**, int, int, int, VogTokenList*, VogExpr*) override {}
  uint32_t Modes() override { return modes; }
  void SetModes(uint32_t m) override {
    modes = m;
    ++restores;
  }

  uint32_t modes = 0;
  int errors = 0, restores = 0;
  std::vector<uint32_t> modes_at_read;

 private:
  std::vector<int> kinds_;
  size_t next_ = 0;
};

ModesClient* g_client = nullptr;
int g_trial_calls = 0, g_real_calls = 0;

// Rule 20 (xs: X) switches a mode on, in trials and for real alike.
void SwitchOn(VogReduction&) {
  ++g_trial_calls;
  g_client->modes |= 1;
}
void RealAction(VogReduction& r) {
  if (r.Rule() == 20) ++g_real_calls;
}

TEST(ActDriverModes, TrialSwitchesAreUndoneWhenTheDriverBacksUp) {
  std::vector<VogRuleAction> actions(GramFixture_trial.rule_count, &RealAction);
  std::vector<VogRuleAction> trial(GramFixture_trial.rule_count, nullptr);
  trial[20] = &SwitchOn;
  std::vector<VogTrialEnd> ends(GramFixture_trial.rule_count, VogTrialEnd::kNone);
  VogGrammar grammar{&GramFixture_trial, actions.data(), ends.data(), trial.data()};

  // L X X C ; : the first reading (L X xs B ;) is tried and fails at C.
  ModesClient client({L, X, X, C, SEMI});
  g_client = &client;
  g_trial_calls = g_real_calls = 0;
  VogParseDriver driver;
  EXPECT_EQ(driver.Parse(grammar, client), 0);
  EXPECT_EQ(client.errors, 0);
  EXPECT_EQ(g_trial_calls, 2);  // in the trials of both readings
  EXPECT_EQ(g_real_calls, 1);   // the real parse reduced it once more
  // C was read while the trial's switch held...
  ASSERT_EQ(client.modes_at_read.size(), 6u);  // the end of input included
  EXPECT_EQ(client.modes_at_read[3], 1u);
  // ...and backing up to the choice point, and the replay from it, put the
  // modes of that point back.
  EXPECT_GE(client.restores, 1);
  EXPECT_EQ(client.modes, 0u);
  g_client = nullptr;
}

TEST(ActDriverModes, WithoutTrialActionsNothingActsInATrial) {
  std::vector<VogRuleAction> actions(GramFixture_trial.rule_count, &RealAction);
  std::vector<VogTrialEnd> ends(GramFixture_trial.rule_count, VogTrialEnd::kNone);
  VogGrammar grammar{&GramFixture_trial, actions.data(), ends.data()};
  ModesClient client({L, X, X, C, SEMI});
  g_client = &client;
  g_trial_calls = g_real_calls = 0;
  VogParseDriver driver;
  EXPECT_EQ(driver.Parse(grammar, client), 0);
  EXPECT_EQ(g_trial_calls, 0);
  EXPECT_EQ(g_real_calls, 1);
  EXPECT_EQ(client.modes, 0u);
  g_client = nullptr;
}

}  // namespace
