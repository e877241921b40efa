// The words error recovery set aside: a syntax-error node holds them, each
// as a leaf with its token, and PrettyPrint prints them as the leaves' images
// where the node stands; words no node holds are printed from their tokens
// where those stand.
#pragma once

class VogExpr;

// Before a tree is printed in PrettyPrint mode: 0, or VOG_PRINT_ORDER with a
// message when the words of a syntax-error node, or those set aside in one
// token list, do not stand in the order the program wrote them (they would
// be printed in another order).
int VogCheckSetAsideOrder(VogExpr* tree);
