#include "datamodel/tables/builtintablerows.h"

#include <cstdint>

#include "datamodel/tables/builtintables.h"

using namespace BuiltinTables;

namespace {

template <std::size_t N>
bool PartRange(int part, const std::uint32_t (&starts)[N], std::uint32_t& first, std::uint32_t& last)
{
    if (part < 1 || static_cast<std::size_t>(part) >= N) {
        return false;
    }
    first = starts[part - 1];
    last = starts[part];
    return true;
}

}  // namespace

std::vector<FeatureTableRow> GetBuiltinFeatureRows(int part)
{
    std::vector<FeatureTableRow> rows;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    if (!PartRange(part, kFeaturePartStarts, first, last)) {
        return rows;
    }
    rows.reserve(last - first);
    for (std::uint32_t i = first; i < last; ++i) {
        const FeatureRecord& f = kFeatureRecords[i];
        rows.push_back({f.feature, StringAt(f.keyword), f.listOfValues != 0, f.syntax, f.mode, f.capabilitySource,
                        f.cpssDefined, f.required, f.immutable, f.status, f.tkif, f.codeDriven, f.devmode,
                        f.savedSettings, f.defaultSettings, f.driverDefaults, f.stockList, f.capabilitiesValidation,
                        f.stateOnly, f.parentType, f.xxxDefault, f.cpssSyntax,
                        f.sameValuesCount > 0 ? kNumbers + f.sameValues : nullptr, f.sameValuesCount});
    }
    return rows;
}

std::vector<ValueTableRow> GetBuiltinValueRows(int part)
{
    std::vector<ValueTableRow> rows;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    if (!PartRange(part, kValuePartStarts, first, last)) {
        return rows;
    }
    rows.reserve(last - first);
    for (std::uint32_t i = first; i < last; ++i) {
        const ValueRecord& v = kValueRecords[i];
        rows.push_back({v.value, StringAt(v.name), v.syntax, kNumbers + v.features, v.featureCount});
    }
    return rows;
}

std::vector<CapabilityTableRow> GetBuiltinCapabilityRows(int part)
{
    std::vector<CapabilityTableRow> rows;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    if (!PartRange(part, kCapabilityPartStarts, first, last)) {
        return rows;
    }
    rows.reserve(last - first);
    for (std::uint32_t i = first; i < last; ++i) {
        const CapabilityRecord& c = kCapabilityRecords[i];
        rows.push_back({StringAt(c.keyword), c.listItem != 0, c.feature, c.capabilityType, c.syntax, c.cpssSyntax,
                        c.cpssDefinedFlag});
    }
    return rows;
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
