#include "datamodel/tables/builtintablerows.h"

#include <cstdint>

#include "datamodel/tables/builtintables.h"

using namespace BuiltinTables;

namespace {

// The rows of one part's records, each made by toRow(record); none for a
// part number out of range.
template <class Row, std::size_t N, class Record, class ToRow>
std::vector<Row> RowsOfPart(int part, const std::uint32_t (&starts)[N], const Record* records, ToRow toRow)
{
    std::vector<Row> rows;
    if (part < 1 || static_cast<std::size_t>(part) >= N) {
        return rows;
    }
    rows.reserve(starts[part] - starts[part - 1]);
    for (std::uint32_t i = starts[part - 1]; i < starts[part]; ++i) {
        rows.push_back(toRow(records[i]));
    }
    return rows;
}

}  // namespace

std::vector<FeatureTableRow> GetBuiltinFeatureRows(int part)
{
    return RowsOfPart<FeatureTableRow>(part, kFeaturePartStarts, kFeatureRecords, [](const FeatureRecord& f) {
        return FeatureTableRow{f.feature, StringAt(f.keyword), f.listOfValues != 0, f.syntax, f.mode,
                               f.capabilitySource, f.cpssDefined, f.required, f.immutable, f.status, f.tkif,
                               f.codeDriven, f.devmode, f.savedSettings, f.defaultSettings, f.driverDefaults,
                               f.stockList, f.capabilitiesValidation, f.stateOnly, f.parentType, f.xxxDefault,
                               f.cpssSyntax, f.sameValuesCount > 0 ? kNumbers + f.sameValues : nullptr,
                               f.sameValuesCount};
    });
}

std::vector<ValueTableRow> GetBuiltinValueRows(int part)
{
    return RowsOfPart<ValueTableRow>(part, kValuePartStarts, kValueRecords, [](const ValueRecord& v) {
        return ValueTableRow{v.value, StringAt(v.name), v.syntax, kNumbers + v.features, v.featureCount};
    });
}

std::vector<CapabilityTableRow> GetBuiltinCapabilityRows(int part)
{
    const auto toRow = [](const CapabilityRecord& c) {
        return CapabilityTableRow{StringAt(c.keyword), c.listItem != 0, c.feature, c.capabilityType,
                                  c.syntax, c.cpssSyntax, c.cpssDefinedFlag};
    };
    return RowsOfPart<CapabilityTableRow>(part, kCapabilityPartStarts, kCapabilityRecords, toRow);
}

std::vector<PageSizeTableRow> GetBuiltinPageSizeRows()
{
    std::vector<PageSizeTableRow> rows;
    rows.reserve(kPageSizeRecordCount);
    for (std::uint32_t i = 0; i < kPageSizeRecordCount; ++i) {
        const PageSizeRecord& p = kPageSizeRecords[i];
        rows.push_back({p.value, StringAt(p.valueName), p.width, p.length, p.displayUnits,
                        static_cast<DataModelIds::PageSizeTypeEnum>(p.type), StringAt(p.adobeName),
                        StringAt(p.msOptionName), p.predefinedMsOptionName != 0, p.msId});
    }
    return rows;
}
