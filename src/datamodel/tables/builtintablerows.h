// The built-in records of one builder part as table rows, for the table
// builders: their strings and lists point into the constant blocks, so the
// rows are made without copying any text.
#pragma once

#include <vector>

#include "datamodel/attributes/pagesizetablerow.h"
#include "datamodel/tables/capabilitytablerow.h"
#include "datamodel/tables/featuretablerow.h"
#include "datamodel/tables/valuetablerow.h"

// Part 1 to 16 (features, capabilities) or 1 to 35 (values); any other
// number gives no rows.
std::vector<FeatureTableRow> GetBuiltinFeatureRows(int part);
std::vector<ValueTableRow> GetBuiltinValueRows(int part);
std::vector<CapabilityTableRow> GetBuiltinCapabilityRows(int part);
// The predefined page sizes, in the order the dictionary loads them.
std::vector<PageSizeTableRow> GetBuiltinPageSizeRows();
