/*
 * Finds the slot an option takes in a command node by scanning the rows of cics_options.def in
 * order; the first row matching both codes wins.
 */
#include "vog/parser/cics_options.h"

const VogCicsOptionRow VogCicsOptionTable[] = {
#define VOG_CICS_OPT(command, option, slot) {command, option, slot},
#include "vog/parser/cics_options.def"
#undef VOG_CICS_OPT
};

const int VogCicsOptionTableSize = sizeof(VogCicsOptionTable) / sizeof(VogCicsOptionTable[0]);

int VogCicsOptionSlot(VogOper command, VogOper option) {
  for (int i = 0; i < VogCicsOptionTableSize; ++i) {
    const VogCicsOptionRow& r = VogCicsOptionTable[i];
    if (r.command == command && r.option == option) return r.slot;
  }
  return -1;
}
