// The engine's chief header: the syntax tree and everything built on it.
#pragma once

#include "vog/ops/oper.h"
#include "vog/tokens/message.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"
#include "vog/tree/expr.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/link.h"
#include "vog/tree/list.h"
#include "vog/tree/literal.h"
#include "vog/tree/named.h"
#include "vog/tree/printer_services.h"
#include "vog/tree/tic.h"
#include "vog/tree/walk.h"
