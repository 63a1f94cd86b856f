// The built-in entries of the feature, value and capability dictionaries as
// constant data, written at build time from the table rows by the table
// writer (tables/writer): arrays of plain records whose strings are offsets
// into one block of text and whose lists are offsets into one block of
// numbers, with the look-up tables of every index. Nothing in it needs a
// relocation when the library is loaded, nothing is built at first use, and
// the pages are shared between processes.
//
// A thread's dictionary views these records; only what is added at run time
// is built and owned (featuredictionary.h, valuedictionary.h,
// capabilitydictionary.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace BuiltinTables {

// Every string of the tables, each followed by a zero; keywords are ASCII.
extern const char kStrings[];
// The enumerator lists of the tables.
extern const std::int32_t kNumbers[];

inline const char* StringAt(std::uint32_t offset)
{
    return kStrings + offset;
}
inline std::string_view StringAt(std::uint32_t offset, std::uint32_t length)
{
    return std::string_view(kStrings + offset, length);
}

// hash = hash * 31 + unit, over the string's units, as the string indexes
// hash their keys (CXStringHashTraits); ASCII text hashes as its UTF-16 form.
constexpr std::uint64_t HashOn(std::uint64_t hash, std::string_view text)
{
    for (const char c : text) {
        hash = hash * 31 + static_cast<unsigned char>(c);
    }
    return hash;
}

// The slot a hash starts its search at, in a table of `slots` (a power of
// two); later slots follow in turn.
constexpr std::uint32_t FirstSlot(std::uint64_t hash, std::uint32_t slots)
{
    return static_cast<std::uint32_t>((hash ^ (hash >> 29)) * 0x9e3779b97f4a7c15ull >> 32) & (slots - 1);
}
// A number key's hash for FirstSlot.
constexpr std::uint64_t HashNumber(std::uint32_t key)
{
    return static_cast<std::uint64_t>(key) * 0xff51afd7ed558ccdull;
}

constexpr std::uint16_t kNoPosition = 0xFFFF;

// The search of a table of slotCount slots (a power of two), from the hash's
// first slot on: the first slot for which found(slot) holds, or empty when
// an empty slot comes before.
template <class Slot, class Found>
[[gnu::visibility("hidden")]] Slot FindSlot(const Slot* slots, std::uint32_t slotCount, std::uint64_t hash, Slot empty,
                                            Found found)
{
    for (std::uint32_t at = FirstSlot(hash, slotCount);; at = (at + 1) & (slotCount - 1)) {
        const Slot slot = slots[at];
        if (slot == empty || found(slot)) {
            return slot;
        }
    }
}

// Whether the UTF-16 units are the ASCII text, unit for unit; without an
// early way out, so that the compiler compares many units at once.
inline bool SameAsAscii(const char16_t* units, const char* text, std::size_t count)
{
    unsigned difference = 0;
    for (std::size_t i = 0; i < count; ++i) {
        difference |= static_cast<unsigned>(units[i]) ^ static_cast<unsigned char>(text[i]);
    }
    return difference == 0;
}

// ---- Features ----

// One feature; the numbers are those of the feature table's row
// (featuretablerow.h).
struct FeatureRecord {
    std::int32_t feature;
    std::uint32_t keyword;  // in kStrings
    std::uint32_t keywordLength;
    std::int32_t listOfValues;  // 0 or 1
    std::int32_t syntax;
    std::int32_t mode;
    std::int32_t capabilitySource;
    std::int32_t cpssDefined;
    std::int32_t required;
    std::int32_t immutable;
    std::int32_t status;
    std::int32_t tkif;
    std::int32_t codeDriven;
    std::int32_t devmode;
    std::int32_t savedSettings;
    std::int32_t defaultSettings;
    std::int32_t driverDefaults;
    std::int32_t stockList;
    std::int32_t capabilitiesValidation;
    std::int32_t stateOnly;
    std::int32_t parentType;
    std::int32_t xxxDefault;
    std::int32_t cpssSyntax;
    std::uint32_t sameValues;  // in kNumbers
    std::uint32_t sameValuesCount;
};

// In the order the builder parts enter them; part p (1 to 16) is the
// records kFeaturePartStarts[p - 1] to kFeaturePartStarts[p] - 1.
extern const FeatureRecord kFeatureRecords[];
extern const std::uint32_t kFeatureRecordCount;
extern const std::uint32_t kFeaturePartStarts[17];
// The record of each enumerator below kFeatureEnumLimit, or kNoPosition.
extern const std::uint32_t kFeatureEnumLimit;
extern const std::uint16_t kFeaturePositionByEnum[];
// The name keys: a feature's unique name, and its unique name followed by
// "-default" when it has that companion. A slot holds the record's position,
// with kDefaultNameKey set for the companion, or kNoPosition.
constexpr std::uint16_t kDefaultNameKey = 0x8000;
extern const std::uint32_t kFeatureNameSlotCount;  // a power of two
extern const std::uint16_t kFeatureNameSlots[];
extern const std::uint32_t kFeatureNameKeyCount;

// ---- Values ----

struct ValueRecord {
    std::int32_t value;
    std::uint32_t name;  // in kStrings
    std::uint32_t nameLength;
    std::int32_t syntax;
    std::uint32_t features;  // in kNumbers, never empty
    std::uint32_t featureCount;
};

// In the order of the builder parts (1 to 35), as kFeaturePartStarts.
extern const ValueRecord kValueRecords[];
extern const std::uint32_t kValueRecordCount;
extern const std::uint32_t kValuePartStarts[36];
// The record of each enumerator from kValueEnumBase on, below
// kValueEnumBase + kValueEnumSpan, or kNoPosition.
extern const std::int32_t kValueEnumBase;
extern const std::uint32_t kValueEnumSpan;
extern const std::uint16_t kValuePositionByEnum[];
// The name keys, one for each feature of each value: the feature's
// enumerator in at least five digits followed by the name. A slot holds the
// record's position in its low 16 bits and the feature's place in the
// record's list in its high 16 bits, or kNoValueKey.
constexpr std::uint32_t kNoValueKey = 0xFFFFFFFF;
extern const std::uint32_t kValueNameSlotCount;
extern const std::uint32_t kValueNameSlots[];
extern const std::uint32_t kValueNameKeyCount;
// The values of each feature below kFeatureEnumLimit, in table order: the
// positions kValuesOfFeature[kValuesOfFeatureStarts[f]] up to
// kValuesOfFeatureStarts[f + 1].
extern const std::uint32_t kValuesOfFeatureStarts[];
extern const std::uint16_t kValuesOfFeature[];

// ---- Page sizes ----

// One predefined page size; the numbers are those of the page-size table's
// row (datamodel/attributes/pagesizetablerow.h).
struct PageSizeRecord {
    std::int32_t value;
    std::uint32_t valueName;  // in kStrings
    std::int32_t width;
    std::int32_t length;
    std::int32_t displayUnits;
    std::int32_t type;
    std::uint32_t adobeName;     // in kStrings
    std::uint32_t msOptionName;  // in kStrings
    std::int32_t predefinedMsOptionName;  // 0 or 1
    std::int32_t msId;
};

// In the order the page-size dictionary loads them.
extern const PageSizeRecord kPageSizeRecords[];
extern const std::uint32_t kPageSizeRecordCount;

// ---- Capabilities ----

struct CapabilityRecord {
    std::int32_t feature;
    std::int32_t capabilityType;
    std::uint32_t keyword;  // in kStrings
    std::uint32_t keywordLength;
    std::int32_t listItem;  // 0 or 1
    std::int32_t syntax;
    std::int32_t cpssSyntax;
    std::int32_t cpssDefinedFlag;
};

// In the order of the builder parts (1 to 16), as kFeaturePartStarts.
extern const CapabilityRecord kCapabilityRecords[];
extern const std::uint32_t kCapabilityRecordCount;
extern const std::uint32_t kCapabilityPartStarts[17];
// By key, feature + (type << 16): slots of positions, or kNoPosition.
extern const std::uint32_t kCapabilityKeySlotCount;
extern const std::uint16_t kCapabilityKeySlots[];
// By keyword.
extern const std::uint32_t kCapabilityNameSlotCount;
extern const std::uint16_t kCapabilityNameSlots[];
// The capabilities of each feature below kFeatureEnumLimit, in table order,
// as kValuesOfFeatureStarts.
extern const std::uint32_t kCapabilitiesOfFeatureStarts[];
extern const std::uint16_t kCapabilitiesOfFeature[];
// The three fixed sets of the capability table (capabilitytablerow.h), as
// keys feature + (type << 16), each sorted.
struct CapabilityKeySet {
    const std::uint32_t* keys;
    std::uint32_t count;
};
CapabilityKeySet GetCpssFlagInvertedCapabilityKeys();
CapabilityKeySet GetRangeNamedCapabilityKeys();
CapabilityKeySet GetPossibleNamedCapabilityKeys();
inline bool Contains(const CapabilityKeySet& set, std::uint32_t key)
{
    return std::binary_search(set.keys, set.keys + set.count, key);
}

}  // namespace BuiltinTables
