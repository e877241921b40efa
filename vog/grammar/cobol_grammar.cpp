#include "vog/grammar/cobol_grammar.h"

#include <array>

namespace {
// Rules whose reduction confirms the alternative being tried: a construct
// that only one reading can have produced is complete. The identifier rules
// confirm only an outermost trial, so that a choice inside a running trial
// stays open until the outer one is decided; the two that reduce a bare name
// also need the name to have been built before the trial began.
constexpr int kEndsTrial[] = {
    211,  380,  573,  581,  583,  651,  669,  819,  821,  825,  843,  878,  879,  981,  982,  986,
    987,  991,  992,  998,  999,  1001, 1002, 1031, 1032, 1036, 1037, 1063, 1064, 1096, 1097, 1099, 1100, 1180,
    1267, 1268, 1270, 1272, 1273, 1361, 1362, 1364, 1365, 1433, 1434, 1436, 1440, 1441};
constexpr int kEndsOutermostTrial[] = {1465, 1468};
constexpr int kEndsOutermostTrialWithBase[] = {1466, 1469};
// The EXEC statement closes an embedded SQL block: the trials of the SQL
// grammar decide only how the block's own text is read, so a trial begun
// inside the block is settled there, and never runs on into the program.
constexpr int kEndsOwnTrials[] = {1141};

constexpr std::array<VogTrialEnd, VogCobolRuleCount> MakeTrialEnds() {
  std::array<VogTrialEnd, VogCobolRuleCount> ends{};
  for (int r : kEndsTrial) ends[r] = VogTrialEnd::kAlways;
  for (int r : kEndsOutermostTrial) ends[r] = VogTrialEnd::kOutermost;
  for (int r : kEndsOutermostTrialWithBase) ends[r] = VogTrialEnd::kOutermostWithBase;
  for (int r : kEndsOwnTrials) ends[r] = VogTrialEnd::kOwnChoices;
  return ends;
}
}  // namespace

constinit const std::array<VogTrialEnd, VogCobolRuleCount> VogCobolTrialEnds = MakeTrialEnds();

const VogGrammar& VogCobolGrammar() {
  static constinit const VogGrammar grammar{&VogCobolTables, VogCobolActions.data(),
                                            VogCobolTrialEnds.data(), VogCobolTrialActions.data()};
  return grammar;
}

VogParseDriver& VogCobolDriver() {
  static VogParseDriver driver;
  return driver;
}

int VogCobolParse(VogParseClient& client) { return VogCobolDriver().Parse(VogCobolGrammar(), client); }

bool VogCanParseDials(VogDials dials) {
  return (dials & (VogDialMask(VOG_DIAL_WANG) | VogDialMask(VOG_DIAL_DML))) == 0;
}
