/*
 * Gives the extern exit-code variable its one definition for the program.
 */
#include "generator/tool_env.h"

uint8_t VogToolErrorCode = 0;
