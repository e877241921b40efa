// Data-item descriptors: the record-descriptor text of a part of a record or
// of any working item, in an RDD file named after its qualified name (or
// appended to the "out-file" one).
#include "generator/data_item_writer.h"

#include <string>

#include "generator/rdd_writer.h"
#include "vog/layout/layout.h"

int MatchDataItem(VogExpr* node, const DescrOptions& options) {
  if (node == nullptr || node->oper != DECL_DD_ENTRY) return 'A';
  VogExpr* name = VogSlotIfSet(node, DD_DATA_NAME);
  if (name == nullptr || name->oper != NAMED_OBJ_DEF) return 'A';
  VString upper = name->Value().UpperCase();
  for (const VString& n : options.names)
    if (n.UpperCase().Compare(upper) == 0) return 0;
  return 'A';
}

int WriteDataItemDescriptor(VogExpr* entry, DescrContext& ctx) {
  VString out_name;
  std::string accumulated;
  int rc = WriteRecordDescriptor(entry, 0, ctx.options.out_file, out_name, accumulated, ctx);
  return rc == DESCR_NO_LAYOUT ? 0 : rc;
}
