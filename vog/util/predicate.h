// Predicates over one node, and action objects for the editing iterators.
#pragma once

#include "vog/tree/expr.h"

// Defines the objects through which searches and iterators are told what to look for and what to
// do. A search calls Test on one node after another and takes any nonzero result as a match, so a
// predicate can carry its own data, such as a code or a definition. Predicates can be wrapped in
// one another.
class Predicate {
 public:
  Predicate() = default;
  virtual int Test(VogExpr* node) = 0;
  virtual ~Predicate() = default;
};

class IsExprWithID : public Predicate {
 public:
  uint16_t code;
  explicit IsExprWithID(uint16_t c) : code(c) {}
  int Test(VogExpr* node) override { return node && node->oper == code; }
};

// Adapts a plain function such as IsFileIoStatement to the searches; the node is passed on
// unchecked, so the function has to cope with null where null can arrive.
class FunctionInstance : public Predicate {
 public:
  int (*fn)(VogExpr*);
  explicit FunctionInstance(int (*f)(VogExpr*)) : fn(f) {}
  int Test(VogExpr* node) override { return fn(node); }
};

// The inner predicate is borrowed and must outlive this one. For a root node it is given a null
// parent.
class IsSonOfExprThatIs : public Predicate {
 public:
  Predicate* inner;
  explicit IsSonOfExprThatIs(Predicate* p) : inner(p) {}
  int Test(VogExpr* node) override { return node && inner->Test(node->parent); }
};

class IsDefOfDeclarativeSectionFor : public Predicate {
 public:
  VogExpr* def;
  explicit IsDefOfDeclarativeSectionFor(VogExpr* d) : def(d) {}
  int Test(VogExpr* node) override;
};

class IsUseAfterFor : public Predicate {
 public:
  VogExpr* def;
  explicit IsUseAfterFor(VogExpr* d) : def(d) {}
  int Test(VogExpr* node) override;
};

class IsUseOf : public Predicate {
 public:
  VogExpr* def;
  explicit IsUseOf(VogExpr* d) : def(d) {}
  int Test(VogExpr* node) override;
};

// An action applied by the editing iterators; its result is not used.
class ExprAction {
 public:
  // Can be called with null when a list being iterated has an empty slot.
  virtual void ApplyTo(VogExpr* node) = 0;
  virtual ~ExprAction() = default;
};

int IsFileIoStatement(VogExpr* node);
int IsConditionalPhrase(VogExpr* node);
int IsExprWithUsingPhrase(VogExpr* node);
int IsConstantValue(VogExpr* node);
int IsIdentifier(VogExpr* node);
int IsComparison(VogExpr* node);
int IsValueTermExpr(VogExpr* node);
int IsLastArg(VogExpr* node);
int IsUseOfFileName(VogExpr* node);
int IsAlphanumericValue(VogExpr* node);
int IsAlphanumericConstant(VogExpr* node);
