// Writes the built-in dictionary entries as constant data (builtintables.h)
// from the feature, value and capability table rows: the records, the string
// and number blocks, and the look-up tables of every index. Run by the build;
// the source it writes is compiled into the data-model library.
//
// Usage: builtintablewriter OUTPUT.cpp
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datamodel/attributes/pagesizetablerow.h"
#include "datamodel/tables/builtintables.h"
#include "datamodel/tables/capabilitytablerow.h"
#include "datamodel/tables/featuretablerow.h"
#include "datamodel/tables/valuetablerow.h"

namespace {

using namespace BuiltinTables;

constexpr int kFeatureParts = 16;
constexpr int kValueParts = 35;
constexpr int kCapabilityParts = 16;

[[noreturn]] void Refuse(const std::string& why)
{
    throw std::runtime_error(why);
}

// Each distinct string once, each followed by a zero.
class StringBlock {
public:
    std::uint32_t Add(std::string_view text)
    {
        for (const char c : text) {
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') {
                Refuse("a keyword that is not plain ASCII: " + std::string(text));
            }
        }
        const auto found = m_offsets.find(std::string(text));
        if (found != m_offsets.end()) {
            return found->second;
        }
        const auto offset = static_cast<std::uint32_t>(m_text.size());
        m_text += text;
        m_text += '\0';
        m_offsets.emplace(std::string(text), offset);
        return offset;
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    std::unordered_map<std::string, std::uint32_t> m_offsets;
};

class NumberBlock {
public:
    std::uint32_t Add(const std::int32_t* numbers, std::size_t count)
    {
        const auto offset = static_cast<std::uint32_t>(m_numbers.size());
        m_numbers.insert(m_numbers.end(), numbers, numbers + count);
        return offset;
    }
    const std::vector<std::int32_t>& Numbers() const { return m_numbers; }

private:
    std::vector<std::int32_t> m_numbers;
};

std::uint32_t SlotsFor(std::size_t keys)
{
    std::uint32_t slots = 64;
    while (slots < keys * 2) {
        slots *= 2;
    }
    return slots;
}

// An open-addressing table: each key goes to the first free slot from its
// first slot on, as the look-ups search it.
template <class Slot>
std::vector<Slot> PlaceKeys(const std::vector<std::pair<std::uint64_t, Slot>>& keys, Slot empty)
{
    const std::uint32_t count = SlotsFor(keys.size());
    std::vector<Slot> slots(count, empty);
    for (const auto& [hash, slot] : keys) {
        std::uint32_t at = FirstSlot(hash, count);
        while (slots[at] != empty) {
            at = (at + 1) & (count - 1);
        }
        slots[at] = slot;
    }
    return slots;
}

std::string FiveDigits(std::int32_t feature)
{
    char text[24];
    std::snprintf(text, sizeof text, "%.5d", feature);
    return text;
}

template <class T>
void WriteArray(std::ostream& out, const char* type, const char* name, const std::vector<T>& values)
{
    out << "const " << type << " " << name << "[] = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << +values[i] << ",";
    }
    if (values.empty()) {
        out << "0";
    }
    out << "\n};\n";
}

void WriteCount(std::ostream& out, const char* name, std::size_t value)
{
    out << "const std::uint32_t " << name << " = " << value << ";\n";
}

// Per feature enumerator below the limit, the positions of the records that
// list it, in record order: starts (limit + 1 of them) and the positions.
void WriteByFeature(std::ostream& out, const char* startsName, const char* listName,
                    const std::vector<std::vector<std::uint16_t>>& byFeature)
{
    std::vector<std::uint32_t> starts;
    std::vector<std::uint16_t> positions;
    for (const auto& list : byFeature) {
        starts.push_back(static_cast<std::uint32_t>(positions.size()));
        positions.insert(positions.end(), list.begin(), list.end());
    }
    starts.push_back(static_cast<std::uint32_t>(positions.size()));
    WriteArray(out, "std::uint32_t", startsName, starts);
    WriteArray(out, "std::uint16_t", listName, positions);
}

void Write(const std::string& path)
{
    StringBlock strings;
    NumberBlock numbers;
    std::ostringstream out;
    out << "// Written by builtintablewriter from the table rows; do not edit.\n"
        << "#include \"datamodel/tables/builtintables.h\"\n\n"
        << "namespace BuiltinTables {\n\n";

    // ---- Features ----
    std::vector<FeatureRecord> features;
    std::vector<std::uint32_t> featureParts;
    for (int part = 1; part <= kFeatureParts; ++part) {
        featureParts.push_back(static_cast<std::uint32_t>(features.size()));
        const FeatureTablePart rows = GetFeatureTablePart(part);
        for (std::size_t i = 0; i < rows.count; ++i) {
            const FeatureTableRow& r = rows.rows[i];
            FeatureRecord f{};
            f.feature = r.feature;
            f.keyword = strings.Add(r.keyword);
            f.keywordLength = static_cast<std::uint32_t>(std::string_view(r.keyword).size());
            f.listOfValues = r.listOfValues ? 1 : 0;
            f.syntax = r.syntax;
            f.mode = r.mode;
            f.capabilitySource = r.capabilitySource;
            f.cpssDefined = r.cpssDefined;
            f.required = r.required;
            f.immutable = r.immutable;
            f.status = r.status;
            f.tkif = r.tkif;
            f.codeDriven = r.codeDriven;
            f.devmode = r.devmode;
            f.savedSettings = r.savedSettings;
            f.defaultSettings = r.defaultSettings;
            f.driverDefaults = r.driverDefaults;
            f.stockList = r.stockList;
            f.capabilitiesValidation = r.capabilitiesValidation;
            f.stateOnly = r.stateOnly;
            f.parentType = r.parentType;
            f.xxxDefault = r.xxxDefault;
            f.cpssSyntax = r.cpssSyntax;
            f.sameValues = numbers.Add(r.sameValues, r.sameValuesCount);
            f.sameValuesCount = static_cast<std::uint32_t>(r.sameValuesCount);
            features.push_back(f);
        }
    }
    featureParts.push_back(static_cast<std::uint32_t>(features.size()));
    if (features.size() >= kDefaultNameKey) {
        Refuse("too many feature records for the name slots");
    }
    std::int32_t featureLimit = 0;
    for (const FeatureRecord& f : features) {
        if (f.feature < 0) {
            Refuse("a negative feature enumerator");
        }
        featureLimit = std::max(featureLimit, f.feature + 1);
    }
    std::vector<std::uint16_t> featureByEnum(static_cast<std::size_t>(featureLimit), kNoPosition);
    std::vector<std::pair<std::uint64_t, std::uint16_t>> featureNameKeys;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const FeatureRecord& f = features[i];
        if (featureByEnum[static_cast<std::size_t>(f.feature)] != kNoPosition) {
            Refuse("a feature enumerator twice: " + std::to_string(f.feature));
        }
        featureByEnum[static_cast<std::size_t>(f.feature)] = static_cast<std::uint16_t>(i);
        const std::string_view name(strings.Text().data() + f.keyword, f.keywordLength);
        featureNameKeys.emplace_back(HashOn(0, name), static_cast<std::uint16_t>(i));
        if (f.xxxDefault != 221) {  // E_DOES_NOT_HAVE_XXX_DEFAULT
            featureNameKeys.emplace_back(HashOn(HashOn(0, name), "-default"),
                                         static_cast<std::uint16_t>(i | kDefaultNameKey));
        }
    }

    // ---- Values ----
    std::vector<ValueRecord> values;
    std::vector<std::uint32_t> valueParts;
    for (int part = 1; part <= kValueParts; ++part) {
        valueParts.push_back(static_cast<std::uint32_t>(values.size()));
        const ValueTablePart rows = GetValueTablePart(part);
        for (std::size_t i = 0; i < rows.count; ++i) {
            const ValueTableRow& r = rows.rows[i];
            if (r.featureCount == 0) {
                Refuse("a value without features: " + std::string(r.keyword));
            }
            ValueRecord v{};
            v.value = r.value;
            v.name = strings.Add(r.keyword);
            v.nameLength = static_cast<std::uint32_t>(std::string_view(r.keyword).size());
            v.syntax = r.syntax;
            v.features = numbers.Add(r.features, r.featureCount);
            v.featureCount = static_cast<std::uint32_t>(r.featureCount);
            values.push_back(v);
        }
    }
    valueParts.push_back(static_cast<std::uint32_t>(values.size()));
    if (values.size() >= kNoPosition) {
        Refuse("too many value records");
    }
    std::int32_t valueBase = values.front().value;
    std::int32_t valueLast = values.front().value;
    for (const ValueRecord& v : values) {
        valueBase = std::min(valueBase, v.value);
        valueLast = std::max(valueLast, v.value);
    }
    std::vector<std::uint16_t> valueByEnum(static_cast<std::size_t>(valueLast - valueBase + 1), kNoPosition);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> valueNameKeys;
    std::vector<std::vector<std::uint16_t>> valuesOfFeature(static_cast<std::size_t>(featureLimit));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const ValueRecord& v = values[i];
        std::uint16_t& slot = valueByEnum[static_cast<std::size_t>(v.value - valueBase)];
        if (slot != kNoPosition) {
            Refuse("a value enumerator twice: " + std::to_string(v.value));
        }
        slot = static_cast<std::uint16_t>(i);
        const std::string_view name(strings.Text().data() + v.name, v.nameLength);
        for (std::uint32_t k = 0; k < v.featureCount; ++k) {
            const std::int32_t feature = numbers.Numbers()[v.features + k];
            if (feature < 0 || feature >= featureLimit) {
                Refuse("a value of a feature outside the feature table: " + std::to_string(feature));
            }
            valueNameKeys.emplace_back(HashOn(HashOn(0, FiveDigits(feature)), name),
                                       static_cast<std::uint32_t>(i) | k << 16);
            valuesOfFeature[static_cast<std::size_t>(feature)].push_back(static_cast<std::uint16_t>(i));
        }
    }

    // ---- Capabilities ----
    std::vector<CapabilityRecord> capabilities;
    std::vector<std::uint32_t> capabilityParts;
    for (int part = 1; part <= kCapabilityParts; ++part) {
        capabilityParts.push_back(static_cast<std::uint32_t>(capabilities.size()));
        const CapabilityTablePart rows = GetCapabilityTablePart(part);
        for (std::size_t i = 0; i < rows.count; ++i) {
            const CapabilityTableRow& r = rows.rows[i];
            CapabilityRecord c{};
            c.feature = r.feature;
            c.capabilityType = r.capabilityType;
            c.keyword = strings.Add(r.keyword);
            c.keywordLength = static_cast<std::uint32_t>(std::string_view(r.keyword).size());
            c.listItem = r.listItem ? 1 : 0;
            c.syntax = r.syntax;
            c.cpssSyntax = r.cpssSyntax;
            c.cpssDefinedFlag = r.cpssDefinedFlag;
            capabilities.push_back(c);
        }
    }
    capabilityParts.push_back(static_cast<std::uint32_t>(capabilities.size()));
    std::vector<std::pair<std::uint64_t, std::uint16_t>> capabilityKeys;
    std::vector<std::pair<std::uint64_t, std::uint16_t>> capabilityNameKeys;
    std::vector<std::vector<std::uint16_t>> capabilitiesOfFeature(static_cast<std::size_t>(featureLimit));
    for (std::size_t i = 0; i < capabilities.size(); ++i) {
        const CapabilityRecord& c = capabilities[i];
        const std::uint32_t key = static_cast<std::uint32_t>(c.feature) + (static_cast<std::uint32_t>(c.capabilityType) << 16);
        capabilityKeys.emplace_back(HashNumber(key), static_cast<std::uint16_t>(i));
        capabilityNameKeys.emplace_back(
            HashOn(0, std::string_view(strings.Text().data() + c.keyword, c.keywordLength)),
            static_cast<std::uint16_t>(i));
        if (c.feature < 0 || c.feature >= featureLimit) {
            Refuse("a capability of a feature outside the feature table: " + std::to_string(c.feature));
        }
        capabilitiesOfFeature[static_cast<std::size_t>(c.feature)].push_back(static_cast<std::uint16_t>(i));
    }
    const auto setKeys = [](const CapabilityTableSet& set) {
        std::vector<std::uint32_t> keys;
        for (std::size_t i = 0; i < set.count; ++i) {
            keys.push_back(static_cast<std::uint32_t>(set.members[i].feature) +
                           (static_cast<std::uint32_t>(set.members[i].capabilityType) << 16));
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    };

    // ---- Page sizes ----
    std::vector<PageSizeRecord> pageSizes;
    const PageSizeTable pageSizeTable = GetPageSizeTable();
    for (std::size_t i = 0; i < pageSizeTable.count; ++i) {
        const PageSizeTableRow& r = pageSizeTable.rows[i];
        PageSizeRecord p{};
        p.value = r.value;
        p.valueName = strings.Add(r.valueName);
        p.width = r.width;
        p.length = r.length;
        p.displayUnits = r.displayUnits;
        p.type = r.type;
        p.adobeName = strings.Add(r.adobeName);
        p.msOptionName = strings.Add(r.msOptionName);
        p.predefinedMsOptionName = r.predefinedMsOptionName ? 1 : 0;
        p.msId = r.msId;
        pageSizes.push_back(p);
    }

    // ---- Out ----
    out << "const char kStrings[] = {";
    const std::string& text = strings.Text();
    for (std::size_t i = 0; i < text.size(); ++i) {
        out << (i % 24 == 0 ? "\n    " : " ") << static_cast<int>(static_cast<unsigned char>(text[i])) << ",";
    }
    out << "\n};\n";
    WriteArray(out, "std::int32_t", "kNumbers", numbers.Numbers());

    out << "\nconst FeatureRecord kFeatureRecords[] = {\n";
    for (const FeatureRecord& f : features) {
        out << "    {" << f.feature << ", " << f.keyword << ", " << f.keywordLength << ", " << f.listOfValues << ", "
            << f.syntax << ", " << f.mode << ", " << f.capabilitySource << ", " << f.cpssDefined << ", " << f.required
            << ", " << f.immutable << ", " << f.status << ", " << f.tkif << ", " << f.codeDriven << ", " << f.devmode
            << ", " << f.savedSettings << ", " << f.defaultSettings << ", " << f.driverDefaults << ", " << f.stockList
            << ", " << f.capabilitiesValidation << ", " << f.stateOnly << ", " << f.parentType << ", " << f.xxxDefault
            << ", " << f.cpssSyntax << ", " << f.sameValues << ", " << f.sameValuesCount << "},\n";
    }
    out << "};\n";
    WriteCount(out, "kFeatureRecordCount", features.size());
    WriteArray(out, "std::uint32_t", "kFeaturePartStarts", featureParts);
    WriteCount(out, "kFeatureEnumLimit", static_cast<std::size_t>(featureLimit));
    WriteArray(out, "std::uint16_t", "kFeaturePositionByEnum", featureByEnum);
    const std::vector<std::uint16_t> featureNameSlots = PlaceKeys(featureNameKeys, kNoPosition);
    WriteCount(out, "kFeatureNameSlotCount", featureNameSlots.size());
    WriteArray(out, "std::uint16_t", "kFeatureNameSlots", featureNameSlots);
    WriteCount(out, "kFeatureNameKeyCount", featureNameKeys.size());

    out << "\nconst ValueRecord kValueRecords[] = {\n";
    for (const ValueRecord& v : values) {
        out << "    {" << v.value << ", " << v.name << ", " << v.nameLength << ", " << v.syntax << ", " << v.features
            << ", " << v.featureCount << "},\n";
    }
    out << "};\n";
    WriteCount(out, "kValueRecordCount", values.size());
    WriteArray(out, "std::uint32_t", "kValuePartStarts", valueParts);
    out << "const std::int32_t kValueEnumBase = " << valueBase << ";\n";
    WriteCount(out, "kValueEnumSpan", valueByEnum.size());
    WriteArray(out, "std::uint16_t", "kValuePositionByEnum", valueByEnum);
    const std::vector<std::uint32_t> valueNameSlots = PlaceKeys(valueNameKeys, kNoValueKey);
    WriteCount(out, "kValueNameSlotCount", valueNameSlots.size());
    WriteArray(out, "std::uint32_t", "kValueNameSlots", valueNameSlots);
    WriteCount(out, "kValueNameKeyCount", valueNameKeys.size());
    WriteByFeature(out, "kValuesOfFeatureStarts", "kValuesOfFeature", valuesOfFeature);

    out << "\nconst CapabilityRecord kCapabilityRecords[] = {\n";
    for (const CapabilityRecord& c : capabilities) {
        out << "    {" << c.feature << ", " << c.capabilityType << ", " << c.keyword << ", " << c.keywordLength << ", "
            << c.listItem << ", " << c.syntax << ", " << c.cpssSyntax << ", " << c.cpssDefinedFlag << "},\n";
    }
    out << "};\n";
    WriteCount(out, "kCapabilityRecordCount", capabilities.size());
    WriteArray(out, "std::uint32_t", "kCapabilityPartStarts", capabilityParts);
    const std::vector<std::uint16_t> capabilityKeySlots = PlaceKeys(capabilityKeys, kNoPosition);
    WriteCount(out, "kCapabilityKeySlotCount", capabilityKeySlots.size());
    WriteArray(out, "std::uint16_t", "kCapabilityKeySlots", capabilityKeySlots);
    const std::vector<std::uint16_t> capabilityNameSlots = PlaceKeys(capabilityNameKeys, kNoPosition);
    WriteCount(out, "kCapabilityNameSlotCount", capabilityNameSlots.size());
    WriteArray(out, "std::uint16_t", "kCapabilityNameSlots", capabilityNameSlots);
    WriteByFeature(out, "kCapabilitiesOfFeatureStarts", "kCapabilitiesOfFeature", capabilitiesOfFeature);

    out << "\nconst PageSizeRecord kPageSizeRecords[] = {\n";
    for (const PageSizeRecord& p : pageSizes) {
        out << "    {" << p.value << ", " << p.valueName << ", " << p.width << ", " << p.length << ", " << p.displayUnits
            << ", " << p.type << ", " << p.adobeName << ", " << p.msOptionName << ", " << p.predefinedMsOptionName
            << ", " << p.msId << "},\n";
    }
    out << "};\n";
    WriteCount(out, "kPageSizeRecordCount", pageSizes.size());

    out << "\nnamespace {\n\n";
    WriteArray(out, "std::uint32_t", "kCpssFlagInverted", setKeys(GetCpssFlagInvertedCapabilities()));
    WriteArray(out, "std::uint32_t", "kRangeNamed", setKeys(GetRangeNamedCapabilities()));
    WriteArray(out, "std::uint32_t", "kPossibleNamed", setKeys(GetPossibleNamedCapabilities()));
    out << "\n}  // namespace\n\n"
        << "CapabilityKeySet GetCpssFlagInvertedCapabilityKeys()\n{\n    return {kCpssFlagInverted, "
        << GetCpssFlagInvertedCapabilities().count << "};\n}\n"
        << "CapabilityKeySet GetRangeNamedCapabilityKeys()\n{\n    return {kRangeNamed, "
        << GetRangeNamedCapabilities().count << "};\n}\n"
        << "CapabilityKeySet GetPossibleNamedCapabilityKeys()\n{\n    return {kPossibleNamed, "
        << GetPossibleNamedCapabilities().count << "};\n}\n"
        << "\n}  // namespace BuiltinTables\n";

    // Written whole beside its place and renamed, so that an interrupted run
    // leaves no half file for the build to take.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.str();
        file.close();
        if (!file) {
            Refuse("cannot write " + temporary);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Refuse("cannot rename " + temporary + " to " + path);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: builtintablewriter OUTPUT.cpp\n", stderr);
        return 2;
    }
    try {
        Write(argv[1]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "builtintablewriter: %s\n", failure.what());
        return 1;
    }
    return 0;
}
