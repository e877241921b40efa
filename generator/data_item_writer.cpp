// Data-item descriptors: the record-descriptor text of a part of a record or
// of any working item, in an RDD file named after its qualified name (or
// added to the "out-file" one).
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
  RecordDescr rec;
  int rc = PrepareRecordDescriptor(entry, ctx, &rec);
  // Not a named item, or one that cannot be described (said so): the walk goes on.
  if (rc != 0) return 0;
  VString out_name;
  rc = WriteRecordDescriptor(rec, ctx.options.out_file, out_name, ctx);
  if (rc == 0) ++ctx.written;
  // Refused, as another descriptor of the run is there (said so): the walk
  // goes on.
  return rc == DESCR_NO_LAYOUT ? 0 : rc;
}
