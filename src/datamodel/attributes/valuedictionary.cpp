#include "datamodel/attributes/valuedictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/tables/valdictionary.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kValueDictionarySource = "datamodel/attributes/valuedictionary";

// The position of the feature in the list, or -1.
int PositionOf(const FeatureIdList& features, DataModelIds::tagFeatureEnum feature)
{
    for (std::uint32_t i = 0; i < features.GetNumberOfFeatures(); ++i) {
        if (features.GetFeature(i).GetFeatureEnum() == feature) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Key k of an entry's feature list; the list is never empty.
DataModelIds::tagFeatureEnum FeatureOfKey(const ValueDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys)
{
    const FeatureIdList& features = entry.GetAssociatedFeatures();
    const std::uint32_t count = features.GetNumberOfFeatures();
    moreKeys = keyNumber + 1 < count;
    return features.GetFeature(keyNumber < count ? keyNumber : 0).GetFeatureEnum();
}

}  // namespace

// ---- ValueDictionaryEntry ----

ValueDictionaryEntry::ValueDictionaryEntry(DataModelIds::tagValueEnum value, FeatureIdList features,
                                           AttributeValue::AttributeValueEnum syntax, CXString name)
    : m_veEnum(value),
      m_associatedFeatures(std::move(features)),
      m_syntax(syntax),
      m_valueName(std::move(name)),
      m_displayString(m_valueName)
{
    if (m_associatedFeatures.GetNumberOfFeatures() == 0) {
        ThrowTavikException<ExceptionInvalidArgument>(kValueDictionarySource, __LINE__,
                                                      "ValueDictionaryEntry::ValueDictionaryEntry");
    }
}

ValueDictionaryEntry::ValueDictionaryEntry(DataModelIds::tagValueEnum value, FeatureIdList features,
                                           AttributeValue::AttributeValueEnum syntax, CXString name,
                                           CXString displayString)
    : m_veEnum(value),
      m_associatedFeatures(std::move(features)),
      m_syntax(syntax),
      m_valueName(std::move(name)),
      m_displayString(std::move(displayString))
{
    if (m_associatedFeatures.GetNumberOfFeatures() == 0) {
        ThrowTavikException<ExceptionInvalidArgument>(kValueDictionarySource, __LINE__,
                                                      "ValueDictionaryEntry::ValueDictionaryEntry");
    }
}

ValueDictionaryEntry& ValueDictionaryEntry::operator=(const ValueDictionaryEntry& other)
{
    if (this == &other) {
        return *this;
    }
    FeatureIdList features = other.m_associatedFeatures;
    CXString name = other.m_valueName;
    CXString displayString = other.m_displayString;
    m_veEnum = other.m_veEnum;
    m_associatedFeatures = std::move(features);
    m_syntax = other.m_syntax;
    m_valueName = std::move(name);
    m_displayString = std::move(displayString);
    return *this;
}

ValueDictionaryEntry::~ValueDictionaryEntry() = default;

bool ValueDictionaryEntry::operator==(const ValueDictionaryEntry& other) const
{
    return m_veEnum == other.m_veEnum && m_associatedFeatures == other.m_associatedFeatures &&
           m_syntax == other.m_syntax && m_valueName.compare(other.m_valueName) == 0 &&
           m_displayString.compare(other.m_displayString) == 0;
}

void* ValueDictionaryEntry::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_VALUEDICTIONARYENTRY, size);
}

void ValueDictionaryEntry::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_VALUEDICTIONARYENTRY, block, size);
}

// ---- Indexes ----

DataModelIds::tagValueEnum ValueEnumIndex::GetKey(const ValueDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetValueEnum();
}

CXString ValueEnumIndex::GetKeyAsString(const DataModelIds::tagValueEnum& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

ValueDictionaryEntry* ValueEnumIndex::AddIndexEntry(ValueDictionaryEntry* entry, unsigned keyNumber, bool& moreKeys)
{
    // Room first, so that an entry in the table is always in the order too;
    // grown by doubling, as push_back would, so that values entered one by
    // one at run time cost no copy of the whole order each.
    if (m_order.size() == m_order.capacity()) {
        m_order.reserve(std::max<std::size_t>(64, 2 * m_order.capacity()));
    }
    DictionaryIndexWithUnique::AddIndexEntry(entry, keyNumber, moreKeys);
    m_order.push_back(entry);
    return entry;
}

void ValueEnumIndex::AddAllEntriesToIndex(DictionaryIndex<ValueDictionaryEntry>& other) const
{
    for (ValueDictionaryEntry* entry : m_order) {
        other.AddAllIndexEntries(entry);
    }
}

void ValueEnumIndex::RemoveIndexEntries(const ValueDictionaryEntry& entry)
{
    bool moreKeys = false;
    ValueDictionaryEntry* stored = FindEntry(GetKey(entry, 0, moreKeys));
    DictionaryIndexWithUnique::RemoveIndexEntries(entry);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), stored), m_order.end());
}

void ValueEnumIndex::DeleteAllEntries()
{
    m_order.clear();
    DictionaryIndexWithUnique::DeleteAllEntries();
}

CXString ValueNameIndex::GetKey(const ValueDictionaryEntry& entry, unsigned keyNumber, bool& moreKeys) const
{
    return ValueDictionary::MakeNameKey(FeatureOfKey(entry, keyNumber, moreKeys), entry.GetValueName());
}

DataModelIds::tagFeatureEnum ValueFeatureEnumIndex::GetKey(const ValueDictionaryEntry& entry, unsigned keyNumber,
                                                           bool& moreKeys) const
{
    return FeatureOfKey(entry, keyNumber, moreKeys);
}

CXString ValueFeatureEnumIndex::GetKeyAsString(const DataModelIds::tagFeatureEnum& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

// ---- ValueDictionary ----

ValueDictionary::ValueDictionary()
{
    m_pEnumIndex = m_dictionary.AddIndex(std::make_unique<ValueEnumIndex>());
    // The entries are keyed by enumerator only while the table goes in; if a
    // part throws, m_dictionary frees what was entered.
    const auto builder = std::make_unique<ValDictionary>(&m_dictionary);
    builder->AddEntriesPart01();
    builder->AddEntriesPart02();
    builder->AddEntriesPart03();
    builder->AddEntriesPart04();
    builder->AddEntriesPart05();
    builder->AddEntriesPart06();
    builder->AddEntriesPart07();
    builder->AddEntriesPart08();
    builder->AddEntriesPart09();
    builder->AddEntriesPart10();
    builder->AddEntriesPart11();
    builder->AddEntriesPart12();
    builder->AddEntriesPart13();
    builder->AddEntriesPart14();
    builder->AddEntriesPart15();
    builder->AddEntriesPart16();
    builder->AddEntriesPart17();
    builder->AddEntriesPart18();
    builder->AddEntriesPart19();
    builder->AddEntriesPart20();
    builder->AddEntriesPart21();
    builder->AddEntriesPart22();
    builder->AddEntriesPart23();
    builder->AddEntriesPart24();
    builder->AddEntriesPart25();
    builder->AddEntriesPart26();
    builder->AddEntriesPart27();
    builder->AddEntriesPart28();
    builder->AddEntriesPart29();
    builder->AddEntriesPart30();
    builder->AddEntriesPart31();
    builder->AddEntriesPart32();
    builder->AddEntriesPart33();
    builder->AddEntriesPart34();
    builder->AddEntriesPart35();
}

ValueDictionary::~ValueDictionary() = default;

ValueNameIndex* ValueDictionary::GetNameIndex()
{
    if (m_pNameIndex == nullptr) {
        m_pNameIndex = m_dictionary.AddIndex(std::make_unique<ValueNameIndex>());
    }
    return m_pNameIndex;
}

ValueFeatureEnumIndex* ValueDictionary::GetFeatureIndex()
{
    if (m_pFeatureIndex == nullptr) {
        m_pFeatureIndex = m_dictionary.AddIndex(std::make_unique<ValueFeatureEnumIndex>());
    }
    return m_pFeatureIndex;
}

const ValueDictionaryEntry& ValueDictionary::UpdateEntry(const ValueDictionaryEntry& stored,
                                                         const ValueDictionaryEntry& replacement)
{
    return *UpdateStoredEntry(stored, replacement);
}

ValueDictionaryEntry* ValueDictionary::UpdateStoredEntry(const ValueDictionaryEntry& stored,
                                                         const ValueDictionaryEntry& replacement)
{
    OwnedCriticalResource lock(m_dictionary.GetLock());
    ValueDictionaryEntry* found = m_pEnumIndex->GetStoredEntryRef(stored);
    if (found != &replacement) {
        *found = replacement;
    }
    return found;
}

const ValueDictionaryEntry& ValueDictionary::UpdateEntryAndIndexFeature(const ValueDictionaryEntry& stored,
                                                                        const ValueDictionaryEntry& replacement,
                                                                        const FeatureId& addedFeature)
{
    const ValueDictionaryEntry* found = m_pEnumIndex->GetStoredEntryRef(stored);
    // Keys the entry holds already must not be entered twice.
    const bool wasListed = PositionOf(found->GetAssociatedFeatures(), addedFeature.GetFeatureEnum()) >= 0;
    // Refused before the entry changes: an entry listing a feature under
    // which it cannot be found would leave the indexes out of step.
    m_dictionary.CheckKeysAreFree(replacement, found);

    ValueDictionaryEntry* entry = UpdateStoredEntry(stored, replacement);
    // The new keys are those of the feature's place in the list, so that they
    // are exactly the keys the indexes compute for the entry.
    const int position = PositionOf(entry->GetAssociatedFeatures(), addedFeature.GetFeatureEnum());
    if (wasListed || position < 0) {
        return *entry;
    }
    bool moreKeys = false;
    if (m_pNameIndex != nullptr) {
        m_pNameIndex->AddIndexEntry(entry, static_cast<unsigned>(position), moreKeys);
    }
    if (m_pFeatureIndex != nullptr) {
        m_pFeatureIndex->AddIndexEntry(entry, static_cast<unsigned>(position), moreKeys);
    }
    return *entry;
}

CXString ValueDictionary::MakeNameKey(DataModelIds::tagFeatureEnum feature, const CXString& name)
{
    const ValueNameKeyView view(feature, name);
    const std::u16string_view number = view.GetFeaturePart();
    std::u16string key;
    key.reserve(number.size() + name.Str().size());
    key.append(number);
    key += name.Str();
    return CXString(std::move(key));
}

// ---- ValueNameKeyView ----

ValueNameKeyView::ValueNameKeyView(DataModelIds::tagFeatureEnum feature, const CXString& name) : m_name(name.Str())
{
    // The text of "%.5d", built by hand: every look-up of a value by name
    // spells one, and the formatter cost more than the look-up itself.
    const auto number = static_cast<std::int64_t>(feature);
    std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    char16_t digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count < 5) {
        digits[count++] = u'0';
    }
    m_featureLength = 0;
    if (number < 0) {
        m_feature[m_featureLength++] = u'-';
    }
    while (count > 0) {
        m_feature[m_featureLength++] = digits[--count];
    }
}

// ---- ValueNameKeyTraits ----

std::size_t ValueNameKeyTraits::operator()(const ValueNameKeyView& key) const
{
    // The feature part never holds a zero unit, so the name carries the
    // hash on exactly as the spelt key's units would.
    return static_cast<std::size_t>(HashOn(HashOn(0, key.GetFeaturePart()), key.GetName()));
}

bool ValueNameKeyTraits::operator()(const CXString& a, const ValueNameKeyView& b) const
{
    // As CXStringHashTraits compares: the same count of units, the same units.
    const std::u16string& key = a.Str();
    const std::u16string_view number = b.GetFeaturePart();
    const std::u16string_view name = b.GetName();
    return key.size() == number.size() + name.size() &&
           std::memcmp(key.data(), number.data(), number.size() * sizeof(char16_t)) == 0 &&
           std::memcmp(key.data() + number.size(), name.data(), name.size() * sizeof(char16_t)) == 0;
}
