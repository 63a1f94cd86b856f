// The built-in records of one builder part as table rows, for the table
// builders: their strings and lists point into the constant blocks, so the
// rows are made without copying any text.
#pragma once

#include <cstddef>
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

// Calls enter(row) for each row of a builder part, in order: the rows of the
// tests' source while one is installed (source), else the part's built-in
// rows (builtinRows, one of the above).
template <class Part, class Row, class Enter>
[[gnu::visibility("hidden")]] void EnterPartRows(int part, Part (*source)(int), std::vector<Row> (*builtinRows)(int),
                                                 Enter enter)
{
    std::vector<Row> builtin;
    if (source == nullptr) {
        builtin = builtinRows(part);
    }
    const Part rows = source != nullptr ? source(part) : Part{builtin.data(), builtin.size()};
    for (std::size_t i = 0; i < rows.count; ++i) {
        enter(rows.rows[i]);
    }
}
