#include "vog/tree/printer_services.h"

#include <cstdio>
#include <iostream>

#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/glue.h"
#include "vog/tree/walk.h"

VogExpr* VogCurrentExpr = nullptr;
VogTokenList* VogCurrentMessages = nullptr;
int32_t VogWarningsOn = 1;

static void VogDefaultErrorReporter(VString* message) {
  std::cout << "ERROR: ";
  if (message) std::cout << *message;
  std::cout << std::endl;
}
VogErrorReporterFn VogErrorReporter = VogDefaultErrorReporter;
