// The CICS option placement table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "vog/parser/cics_options.h"

TEST(ParseCicsTable, RowsAndCommands) {
  // The listing holds 473 distinct (command, option) rows over 41 commands.
  EXPECT_EQ(VogCicsOptionTableSize, 473);
  std::set<VogOper> commands;
  std::map<std::pair<VogOper, VogOper>, int> slots;
  for (int i = 0; i < VogCicsOptionTableSize; ++i) {
    const VogCicsOptionRow& r = VogCicsOptionTable[i];
    commands.insert(r.command);
    auto key = std::make_pair(r.command, r.option);
    auto it = slots.find(key);
    // A pair that occurs twice must name the same slot.
    if (it != slots.end()) {
      EXPECT_EQ(it->second, r.slot);
    }
    slots[key] = r.slot;
    // Every slot lies inside the command node.
    EXPECT_GE(r.slot, 0);
    EXPECT_LT(r.slot, VogOperArgNo(r.command)) << VogOperName(r.command) << " " << VogOperName(r.option);
  }
  EXPECT_EQ(commands.size(), 41u);
}

TEST(ParseCicsTable, Lookups) {
  struct {
    VogOper cmd, opt;
    int slot;
  } cases[] = {
      {CS_STMT_READ, CS_CL_INTO, 5},        {CS_STMT_READ, CS_CL_SET, 5},
      {CS_STMT_ABEND, CS_CL_QUEUE, -1},     {CS_STMT_HANDLE_AID, CS_CL_RESP2, 4},
      {CS_STMT_HANDLE_AID, CS_CL_PROGRAM, -1}, {CS_STMT_READPREV, CS_CL_RRN, 11},
      {CS_STMT_XCTL, CS_CL_RESP2, 8},       {CS_STMT_SEND_MAP, CS_CL_MAP, 0},
  };
  for (auto& c : cases)
    EXPECT_EQ(VogCicsOptionSlot(c.cmd, c.opt), c.slot) << VogOperName(c.cmd) << " " << VogOperName(c.opt);
}
