// Tree walks and tree queries.
#pragma once

#include "vog/tree/expr.h"

unsigned char WalkTheTree(VogExpr* node, void* ctx, VogWalkFn callback);
unsigned char VogWalkTree(VogExpr* node, void* ctx, const char* name, VogWalkPreFn pre, VogWalkPostFn post,
                          VogWalkTokFn tokens);

VogExpr* ResetFromSrcWalker(VogExpr* node);
void VogRaiseCommentsWalker(VogExpr* node);
VogTxtPosn VogSrcPosnBegWalker(VogExpr* node);
unsigned char ProcessToken(VogExpr* node);
unsigned char VogGatherTokensWalker(VogExpr* node, VogTokenList* list);
void VogGatherCommentsWalker(VogExpr* node, VogTokenList* list);
void VogAddComment(VogExpr* node, const VString& text);

int VogIsInSubtree(VogExpr* root, VogExpr* node);
int VogIsInsideOper(VogExpr* node, VogOper code, VogExpr** out);
VogExpr* VogFindOperInSubtree(VogExpr* root, VogOper code);
VogExpr* VogAncestorWithOper(VogExpr* node, VogOper code);
VogExpr* VogTreeRoot(VogExpr* node);
VogExpr* VogEnclosingList(VogExpr* node);
VogExpr* VogEnclosingStatement(VogExpr* node);
VogExpr* VogEnclosingSection(VogExpr* node);
int VogEndsSentence(VogExpr* stmt);
