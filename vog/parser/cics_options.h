// Where each option of an EXEC CICS command goes: the argument slot of the
// command node that takes an option node, by command and option operation.
#pragma once

#include "vog/ops/oper.h"

struct VogCicsOptionRow {
  VogOper command;
  VogOper option;
  int slot;
};

extern const VogCicsOptionRow VogCicsOptionTable[];
extern const int VogCicsOptionTableSize;

// The slot of `option` in a `command` node, or -1 when the command takes no
// such option.
int VogCicsOptionSlot(VogOper command, VogOper option);
