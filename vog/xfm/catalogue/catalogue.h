// Every class of the transformation catalogue (catalogue.def gives their
// registration order).
#pragma once

#include "vog/xfm/block.h"
#include "vog/xfm/catalogue/clauses.h"
#include "vog/xfm/catalogue/copy_comments.h"
#include "vog/xfm/catalogue/data_entries.h"
#include "vog/xfm/catalogue/normalize.h"
#include "vog/xfm/catalogue/removal.h"
#include "vog/xfm/catalogue/rename.h"
#include "vog/xfm/catalogue/split_keys.h"
#include "vog/xfm/catalogue/split_stmts.h"
#include "vog/xfm/catalogue/structure.h"
#include "vog/xfm/catalogue/terminators.h"
#include "vog/xfm/catalogue/usage.h"
#include "vog/xfm/program_block.h"
