/*
 * Keeps a dictionary of value entries that can be found by value enumerator, by feature and name
 * together, or by feature alone. Built-in entries are views of the records in BuiltinTables, and
 * their keys come from fixed layers set on the indexes, so no table rows are entered for them;
 * entries added later go into the indexes' own tables. When a row source for testing is installed,
 * the rows are entered by ValDictionary instead. The enumerator index exists from construction and
 * keeps the entry order; the name and feature indexes are made on first use.
 * UpdateEntryAndIndexFeature keeps those already made in step when a stored entry gains a feature.
 */
#include "datamodel/attributes/valuedictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/tables/valdictionary.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kValueDictionarySource = "datamodel/attributes/valuedictionary";

// The position of the feature in the list, or -1.
int PositionOf(const FeatureIdList& features, DataModelIds::tagFeatureEnum feature)
{
    // A linear scan that stops at the first match, so a feature listed twice gives its lower
    // position. Callers use the result as a key number, since key k of an entry belongs to feature
    // k of its list.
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
    // An entry has one key per feature, and moreKeys tells the caller whether to ask for another.
    // With three features, key numbers 0 and 1 set it to true and 2 sets it to false. A number
    // past the end falls back to feature 0 with moreKeys false, so the walk still ends.
    const FeatureIdList& features = entry.GetAssociatedFeatures();
    const std::uint32_t count = features.GetNumberOfFeatures();
    moreKeys = keyNumber + 1 < count;
    return features.GetFeature(keyNumber < count ? keyNumber : 0).GetFeatureEnum();
}

}  // namespace

// ---- ValueDictionaryEntry ----

ValueDictionaryEntry::ValueDictionaryEntry(const BuiltinTables::ValueRecord& record) : m_pRecord(&record) {}

ValueDictionaryEntry::ValueDictionaryEntry(DataModelIds::tagValueEnum value, FeatureIdList features,
                                           AttributeValue::AttributeValueEnum syntax, CXString name)
    : m_pRecord(nullptr)
{
    // MakeOwn checks the feature list before it moves anything into the parts, so a refused entry
    // throws out of the constructor and no object comes to exist.
    MakeOwn(value, std::move(features), syntax, std::move(name));
}

ValueDictionaryEntry::ValueDictionaryEntry(DataModelIds::tagValueEnum value, FeatureIdList features,
                                           AttributeValue::AttributeValueEnum syntax, CXString name,
                                           CXString displayString)
    : m_pRecord(nullptr)
{
    MakeOwn(value, std::move(features), syntax, std::move(name));
    // FindParts can be dereferenced here because MakeOwn has just handed the parts to m_pRecord.
    Parts& parts = *m_pRecord.FindParts();
    parts.displayString = std::move(displayString);
    parts.hasDisplayString = true;
}

void ValueDictionaryEntry::MakeOwn(DataModelIds::tagValueEnum value, FeatureIdList features,
                                   AttributeValue::AttributeValueEnum syntax, CXString name)
{
    // An empty list is refused because FeatureOfKey reads at least feature 0: an entry without
    // features would have no key in the name and feature indexes.
    if (features.GetNumberOfFeatures() == 0) {
        ThrowTavikException<ExceptionInvalidArgument>(kValueDictionarySource, __LINE__,
                                                      "ValueDictionaryEntry::ValueDictionaryEntry");
    }
    // The parts are completed in a local owner and handed over last, so a throw on the way frees
    // them and m_pRecord stays as it was.
    auto parts = std::make_unique<Parts>();
    parts->features = std::move(features);
    parts->name = std::move(name);
    parts->ownRecord.value = value;
    parts->ownRecord.syntax = syntax;
    m_pRecord.Own(std::move(parts));
}

ValueDictionaryEntry::ValueDictionaryEntry(const ValueDictionaryEntry& other) = default;

ValueDictionaryEntry& ValueDictionaryEntry::operator=(const ValueDictionaryEntry& other)
{
    // The first callable yields the source's parts when they are wanted, through GetParts, which
    // also serves a source that is still a view of a table record. The second copies them into
    // parts this entry has already.
    m_pRecord.Assign(
        other.m_pRecord, [&other]() -> const Parts& { return other.GetParts(); },
        [](Parts& parts, const Parts& source) {
            // What can fail is copied first.
            FeatureIdList features = source.features;
            // If one of these copies throws, the target's parts are still untouched; the moves
            // that follow put the finished copies in place, so the entry doesn't end up with new
            // features and an old name.
            CXString name = source.name;
            CXString displayString = source.displayString;
            parts.features = std::move(features);
            parts.name = std::move(name);
            parts.displayString = std::move(displayString);
            parts.hasDisplayString = source.hasDisplayString;
            parts.ownRecord = source.ownRecord;
        });
    return *this;
}

ValueDictionaryEntry::~ValueDictionaryEntry() = default;

const ValueDictionaryEntry::Parts& ValueDictionaryEntry::MakeParts() const
{
    // Only a view is without parts: they are made from its record, as the
    // table builder makes a whole entry.
    const BuiltinTables::ValueRecord& r = *m_pRecord;
    // The record holds offsets rather than pointers: with features = 100 and featureCount = 3, the
    // loop reads kNumbers[100] to kNumbers[102]. The parts are kept only once complete, so a
    // failed allocation leaves the entry a plain view and a later call can start over.
    auto parts = std::make_unique<Parts>();
    parts->features.Reserve(r.featureCount);
    for (std::uint32_t k = 0; k < r.featureCount; ++k) {
        // From the enumerator alone: nothing is looked up.
        parts->features.AddFeature(static_cast<DataModelIds::tagFeatureEnum>(BuiltinTables::kNumbers[r.features + k]));
    }
    parts->name = CXString(BuiltinTables::StringAt(r.name));
    return m_pRecord.KeepParts(std::move(parts));
}

void ValueDictionaryEntry::SetDisplayString(const CXString& displayString)
{
    // GetOwnParts rather than GetParts, because the entry is about to differ from its table
    // record. The flag is set for an empty string too, so a display string set to empty still
    // counts as set.
    Parts& parts = GetOwnParts();
    parts.displayString = displayString;
    parts.hasDisplayString = true;
}

void ValueDictionaryEntry::AddAssociatedFeature(const FeatureId& feature)
{
    // This changes the entry alone and tells no index. For an entry already stored in a
    // dictionary, the keys of a new feature are entered by UpdateEntryAndIndexFeature.
    GetOwnParts().features.AddFeature(feature);
}

bool ValueDictionaryEntry::operator==(const ValueDictionaryEntry& other) const
{
    // Compared through the getters, so how an entry holds its data, as a view of a record or in
    // parts of its own, plays no part in the result. The enumerator comes first as the cheapest
    // test, and a difference there ends the comparison.
    return GetValueEnum() == other.GetValueEnum() && GetAssociatedFeatures() == other.GetAssociatedFeatures() &&
           GetSyntax() == other.GetSyntax() && GetValueName().compare(other.GetValueName()) == 0 &&
           GetDisplayString().compare(other.GetDisplayString()) == 0;
}

void* ValueDictionaryEntry::operator new(std::size_t size)
{
    // Paired with operator delete below: both must name the same pool, and the block goes back
    // with the size that the sized delete receives.
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_VALUEDICTIONARYENTRY, size);
}

void ValueDictionaryEntry::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_VALUEDICTIONARYENTRY, block, size);
}

// ---- Indexes ----

DataModelIds::tagValueEnum ValueEnumIndex::GetKey(const ValueDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    // An entry has a single enumerator, so the key number is ignored and the walk over its keys
    // ends after the first.
    moreKeys = false;
    return entry.GetValueEnum();
}

CXString ValueEnumIndex::GetKeyAsString(const DataModelIds::tagValueEnum& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

ValueDictionaryEntry* ValueEnumIndex::AddIndexEntry(ValueDictionaryEntry* entry, unsigned keyNumber, bool& moreKeys)
{
    // A built-in entry's key stays with the layer; it is no entry added.
    if (GetFixedKeys() != nullptr && GetFixedKeys()->HoldsKey(*entry, keyNumber)) {
        // Such an entry must stay out of m_order: GetEntriesInOrder and AddAllEntriesToIndex take
        // the built-ins from m_pBuiltins, and would otherwise meet it twice.
        return DictionaryIndexWithUnique::AddIndexEntry(entry, keyNumber, moreKeys);
    }
    // Room first, so that an entry in the table is always in the order too;
    // grown by doubling, as push_back would, so that values entered one by
    // one at run time cost no copy of the whole order each.
    if (m_order.size() == m_order.capacity()) {
        // Capacity goes 0, 64, 128, 256 and so on. With the room made here, the push_back below
        // doesn't reallocate and so cannot throw once the base class has taken the entry.
        m_order.reserve(std::max<std::size_t>(64, 2 * m_order.capacity()));
    }
    // If this throws, m_order has gained nothing, so the order doesn't name an entry that the
    // table lacks.
    DictionaryIndexWithUnique::AddIndexEntry(entry, keyNumber, moreKeys);
    m_order.push_back(entry);
    return entry;
}

void ValueEnumIndex::AddAllEntriesToIndex(DictionaryIndex<ValueDictionaryEntry>& other) const
{
    // The built-in entries' own keys are the other index's layer; only the
    // features they gained since bring keys.
    // An index without a layer of its own takes every entry.
    if (m_pBuiltins != nullptr) {
        // An index with a layer already answers for the keys of the table records, so it is given
        // just the built-ins that gained features; one without a layer needs the built-ins in
        // full.
        const bool all = !other.HasFixedKeys();
        for (ValueDictionaryEntry* entry : m_pBuiltins->GetEntries()) {
            if (all || entry->HasGainedFeatures()) {
                other.AddAllIndexEntries(entry);
            }
        }
    }
    // Added entries follow the built-ins, in the order they were entered, which is the same
    // sequence that GetEntriesInOrder gives.
    for (ValueDictionaryEntry* entry : m_order) {
        other.AddAllIndexEntries(entry);
    }
}

const std::vector<ValueDictionaryEntry*>& ValueEnumIndex::GetEntriesInOrder() const
{
    // Without built-ins m_order is already the complete order, and it is returned without a copy.
    // Otherwise a joined list is needed, with the built-ins first in table order and the added
    // entries after them.
    if (m_pBuiltins == nullptr) {
        return m_order;
    }
    const std::vector<ValueDictionaryEntry*>& builtins = m_pBuiltins->GetEntries();
    if (m_allInOrder.size() != builtins.size() + m_order.size()) {
        m_allInOrder.clear();
        m_allInOrder.reserve(builtins.size() + m_order.size());
        m_allInOrder.insert(m_allInOrder.end(), builtins.begin(), builtins.end());
        m_allInOrder.insert(m_allInOrder.end(), m_order.begin(), m_order.end());
    }
    return m_allInOrder;
}

void ValueEnumIndex::RemoveIndexEntries(const ValueDictionaryEntry& entry)
{
    bool moreKeys = false;
    // The caller's entry may be an equal copy, so the stored pointer is looked up by key, and this
    // must happen before the base class drops that key. Afterwards the pointer is merely compared,
    // not followed, to take it out of the order; the other entries keep their sequence.
    ValueDictionaryEntry* stored = FindOwnEntry(GetKey(entry, 0, moreKeys));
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
    // The same name gives a separate key under each feature of the entry: features 12 and 340 with
    // the name "Red" give "00012Red" and "00340Red".
    return ValueDictionary::MakeNameKey(FeatureOfKey(entry, keyNumber, moreKeys), entry.GetValueName());
}

DataModelIds::tagFeatureEnum ValueFeatureEnumIndex::GetKey(const ValueDictionaryEntry& entry, unsigned keyNumber,
                                                           bool& moreKeys) const
{
    // The feature alone is the key, so entries that share a feature share a key here, unlike in
    // the enumerator index.
    return FeatureOfKey(entry, keyNumber, moreKeys);
}

CXString ValueFeatureEnumIndex::GetKeyAsString(const DataModelIds::tagFeatureEnum& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

// ---- ValueDictionary ----

ValueDictionary::ValueDictionary()
{
    if (!ValDictionary::IsRowSourceForTestingInstalled()) {
        m_pBuiltins = std::make_unique<ValueDictionaryBuiltins>();
        // The pointer stays good because the entry vector is filled once, in the constructor of
        // ValueDictionaryBuiltins, and no method here grows it later.
        m_pBuiltinEntries = m_pBuiltins->GetEntries().data();
        auto values = std::make_unique<ValueEnumIndex>();
        // The layer and the built-ins are set before AddIndex takes the index over, so it never
        // serves the dictionary without them.
        values->SetFixedKeys(&m_pBuiltins->GetEnumKeys());
        values->SetBuiltins(m_pBuiltins.get());
        m_pEnumIndex = m_dictionary.AddIndex(std::move(values));
        return;
    }
    m_pEnumIndex = m_dictionary.AddIndex(std::make_unique<ValueEnumIndex>());
    // The entries are keyed by enumerator only while the table goes in; if a
    // part throws, m_dictionary frees what was entered.
    const auto builder = std::make_unique<ValDictionary>(&m_dictionary);
    // The parts run in the order listed, and that order matters: ValueEnumIndex records entries as
    // they arrive, and an index made later is filled in the same sequence. The builder is freed at
    // the end of the constructor, while the entries stay with m_dictionary.
    for (void (ValDictionary::*part)() :
         {&ValDictionary::AddEntriesPart01, &ValDictionary::AddEntriesPart02, &ValDictionary::AddEntriesPart03,
          &ValDictionary::AddEntriesPart04, &ValDictionary::AddEntriesPart05, &ValDictionary::AddEntriesPart06,
          &ValDictionary::AddEntriesPart07, &ValDictionary::AddEntriesPart08, &ValDictionary::AddEntriesPart09,
          &ValDictionary::AddEntriesPart10, &ValDictionary::AddEntriesPart11, &ValDictionary::AddEntriesPart12,
          &ValDictionary::AddEntriesPart13, &ValDictionary::AddEntriesPart14, &ValDictionary::AddEntriesPart15,
          &ValDictionary::AddEntriesPart16, &ValDictionary::AddEntriesPart17, &ValDictionary::AddEntriesPart18,
          &ValDictionary::AddEntriesPart19, &ValDictionary::AddEntriesPart20, &ValDictionary::AddEntriesPart21,
          &ValDictionary::AddEntriesPart22, &ValDictionary::AddEntriesPart23, &ValDictionary::AddEntriesPart24,
          &ValDictionary::AddEntriesPart25, &ValDictionary::AddEntriesPart26, &ValDictionary::AddEntriesPart27,
          &ValDictionary::AddEntriesPart28, &ValDictionary::AddEntriesPart29, &ValDictionary::AddEntriesPart30,
          &ValDictionary::AddEntriesPart31, &ValDictionary::AddEntriesPart32, &ValDictionary::AddEntriesPart33,
          &ValDictionary::AddEntriesPart34, &ValDictionary::AddEntriesPart35}) {
        (builder.get()->*part)();
    }
}

ValueDictionary::~ValueDictionary() = default;

ValueNameIndex* ValueDictionary::GetNameIndex()
{
    // Made on first request, so a dictionary that is never searched by name doesn't pay for the
    // index. The member is assigned after AddIndex returns; if that throws, it stays null and the
    // next call tries again. Until then UpdateEntryAndIndexFeature skips this index.
    if (m_pNameIndex == nullptr) {
        auto names = std::make_unique<ValueNameIndex>();
        if (m_pBuiltins != nullptr) {
            names->SetFixedKeys(&m_pBuiltins->GetNameKeys());
            names->SetBuiltins(m_pBuiltins.get());
        }
        m_pNameIndex = m_dictionary.AddIndex(std::move(names));
    }
    return m_pNameIndex;
}

ValueFeatureEnumIndex* ValueDictionary::GetFeatureIndex()
{
    if (m_pFeatureIndex == nullptr) {
        auto features = std::make_unique<ValueFeatureEnumIndex>();
        // Without built-ins there is no layer to prepare, and the index takes its keys from the
        // entries themselves.
        if (m_pBuiltins == nullptr) {
            m_pFeatureIndex = m_dictionary.AddIndex(std::move(features));
            return m_pFeatureIndex;
        }
        ValueDictionaryBuiltins::FeatureKeys& layer = m_pBuiltins->GetFeatureKeys();
        features->SetFixedKeys(&layer);
        // The features built-in entries gained so far go to the layer, among
        // the table's values of each.
        layer.SetMaking(true);
        // TakeKey accepts newly gained features only while the making flag is set, so the flag has
        // to be cleared on both ways out. Left set after a throw, it would let later keys slip
        // into the layer outside the making of an index.
        try {
            m_pFeatureIndex = m_dictionary.AddIndex(std::move(features));
        } catch (...) {
            layer.SetMaking(false);
            throw;
        }
        layer.SetMaking(false);
    }
    return m_pFeatureIndex;
}

const ValueDictionaryEntry& ValueDictionary::UpdateEntry(const ValueDictionaryEntry& stored,
                                                         const ValueDictionaryEntry& replacement)
{
    // Overwrites the stored entry in place and enters no keys. A replacement that brings a new
    // feature belongs in UpdateEntryAndIndexFeature instead. The result refers to the stored
    // entry, not to the replacement.
    return *UpdateStoredEntry(stored, replacement);
}

ValueDictionaryEntry* ValueDictionary::UpdateStoredEntry(const ValueDictionaryEntry& stored,
                                                         const ValueDictionaryEntry& replacement)
{
    // The lock is held across both the look-up and the assignment, and released on return or on a
    // throw.
    OwnedCriticalResource lock(m_dictionary.GetLock());
    ValueDictionaryEntry* found = m_pEnumIndex->GetStoredEntryRef(stored);
    // The replacement may be the stored entry itself, and then there is nothing to copy. Otherwise
    // the contents are assigned into the existing object, whose address stays the same, so the
    // pointers held by the indexes and the entry order remain valid.
    if (found != &replacement) {
        *found = replacement;
    }
    return found;
}

const ValueDictionaryEntry& ValueDictionary::UpdateEntryAndIndexFeature(const ValueDictionaryEntry& stored,
                                                                        const ValueDictionaryEntry& replacement,
                                                                        const FeatureId& addedFeature)
{
    // The old feature list has to be examined before UpdateStoredEntry overwrites it. Example: the
    // stored entry lists 10 and 20, the replacement lists 10, 20 and 30, and 30 is the added
    // feature. wasListed is false, the position afterwards is 2, and key number 2 is entered in
    // the indexes that exist.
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
    // Nothing to enter when the feature was there before, or when the replacement doesn't list it
    // at all (position -1). Other features that the replacement may bring are not looked at: this
    // call enters the keys of addedFeature alone.
    if (wasListed || position < 0) {
        return *entry;
    }
    bool moreKeys = false;
    // The enumerator index needs no new key, as its key doesn't depend on features. A null index
    // has not been made yet, and there is nothing to bring up to date.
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
    // The number part comes from the same view that the look-ups use, so a spelt key and a view of
    // the same feature and name agree unit for unit: feature 12 and "Red" give "00012Red".
    const ValueNameKeyView view(feature, name);
    const std::u16string_view number = view.GetFeaturePart();
    std::u16string key;
    key.reserve(number.size() + name.Str().size());
    key.append(number);
    key += name.Str();
    return CXString(std::move(key));
}

// ---- ValueNameIndex ----

ValueDictionaryEntry* ValueNameIndex::FindEntry(DataModelIds::tagFeatureEnum feature, const CXString& name) const
{
    // The built-in table is probed first, and a miss there falls through to the index's own table,
    // which holds the entries added later and the names under features that built-ins gained.
    // Neither step builds the joined key string.
    if (m_pBuiltins != nullptr) {
        if (ValueDictionaryEntry* entry = m_pBuiltins->FindByFeatureAndName(feature, name)) {
            return entry;
        }
    }
    return FindEntryByView(ValueNameKeyView(feature, name));
}

const ValueDictionaryEntry& ValueNameIndex::GetEntryRef(DataModelIds::tagFeatureEnum feature, const CXString& name) const
{
    // The same two steps as FindEntry; here a miss in the built-in table is left to
    // GetEntryRefByView to settle.
    if (m_pBuiltins != nullptr) {
        if (ValueDictionaryEntry* entry = m_pBuiltins->FindByFeatureAndName(feature, name)) {
            return *entry;
        }
    }
    return GetEntryRefByView(ValueNameKeyView(feature, name));
}

// ---- ValueDictionaryBuiltins ----

namespace {

// Whether the key's units are the ASCII text.
bool SameUnits(std::u16string_view units, std::string_view text)
{
    // The lengths must be compared first, because SameAsAscii is told to read text.size() units
    // from both sides.
    return units.size() == text.size() && BuiltinTables::SameAsAscii(units.data(), text.data(), text.size());
}

}  // namespace

ValueDictionaryBuiltins::ValueDictionaryBuiltins()
{
    // With the room reserved, push_back doesn't reallocate, so an entry just created cannot be
    // lost to a failed growth. Entry i is made from record i, and Holds, PositionOf and the slot
    // look-ups rely on that match.
    m_entries.reserve(BuiltinTables::kValueRecordCount);
    try {
        for (std::uint32_t i = 0; i < BuiltinTables::kValueRecordCount; ++i) {
            // Each in a block of the thread's entry pool, as the entries
            // added later are.
            m_entries.push_back(new ValueDictionaryEntry(BuiltinTables::kValueRecords[i]));
        }
    } catch (...) {
        // The destructor doesn't run for an object whose constructor throws, so the entries made
        // so far are deleted here.
        for (ValueDictionaryEntry* entry : m_entries) {
            delete entry;
        }
        throw;
    }
}

ValueDictionaryBuiltins::~ValueDictionaryBuiltins()
{
    for (ValueDictionaryEntry* entry : m_entries) {
        delete entry;
    }
}

bool ValueDictionaryBuiltins::Holds(const ValueDictionaryEntry& entry) const
{
    // Entries with parts of their own have no table record and cannot be built-ins.
    const BuiltinTables::ValueRecord* record = entry.GetBuiltinRecord();
    if (record == nullptr) {
        return false;
    }
    const std::size_t position = static_cast<std::size_t>(record - BuiltinTables::kValueRecords);
    // Having a record is not enough: another entry object may view the same one. Only the object
    // stored at that position counts, hence the comparison of addresses.
    return position < m_entries.size() && m_entries[position] == &entry;
}

std::uint16_t ValueDictionaryBuiltins::PositionOf(const ValueDictionaryEntry& entry) const
{
    // Meant for entries that Holds accepts, since the subtraction needs a record from the table.
    // The callers here check that first. Positions are kept in 16 bits, as in the low half of a
    // name slot.
    return static_cast<std::uint16_t>(entry.GetBuiltinRecord() - BuiltinTables::kValueRecords);
}

ValueDictionaryEntry* ValueDictionaryBuiltins::FindByKey(const CXString& key) const
{
    const std::u16string& units = key.Str();
    const std::uint32_t found = BuiltinTables::FindSlot(
        BuiltinTables::kValueNameSlots, BuiltinTables::kValueNameSlotCount, CXStringHashTraits::Hash(key),
        BuiltinTables::kNoValueKey, [&](std::uint32_t slot) {
            // A slot packs two numbers: the low 16 bits are the record's position and the high 16
            // bits the feature's place in its list. Slot 0x00020005 means record 5 and the feature
            // at kNumbers[record.features + 2].
            const BuiltinTables::ValueRecord& record = BuiltinTables::kValueRecords[slot & 0xFFFF];
            const auto feature =
                static_cast<DataModelIds::tagFeatureEnum>(BuiltinTables::kNumbers[record.features + (slot >> 16)]);
            // The view is wanted for its digits alone, so one shared empty name serves all calls.
            static const CXString noName;
            const ValueNameKeyView spelt(feature, noName);
            const std::u16string_view digits = spelt.GetFeaturePart();
            // The total length is tested first, which also guarantees that the substr calls start
            // within the key; substr throws when its start lies beyond the end.
            return units.size() == digits.size() + record.nameLength &&
                   std::u16string_view(units).substr(0, digits.size()) == digits &&
                   SameUnits(std::u16string_view(units).substr(digits.size()),
                             BuiltinTables::StringAt(record.name, record.nameLength));
        });
    return found == BuiltinTables::kNoValueKey ? nullptr : m_entries[found & 0xFFFF];
}

ValueDictionaryEntry* ValueDictionaryBuiltins::FindByFeatureAndName(DataModelIds::tagFeatureEnum feature,
                                                                    const CXString& name) const
{
    const ValueNameKeyView view(feature, name);
    // Hashing the digits and then carrying that hash on over the name gives the hash of the joined
    // key, so this finds the same slots as FindByKey without building the string.
    const std::uint64_t hash = CXStringHashTraits::HashOn(CXStringHashTraits::HashOn(0, view.GetFeaturePart()), view.GetName());
    const std::uint32_t found = BuiltinTables::FindSlot(
        BuiltinTables::kValueNameSlots, BuiltinTables::kValueNameSlotCount, hash, BuiltinTables::kNoValueKey,
        [&](std::uint32_t slot) {
            const BuiltinTables::ValueRecord& record = BuiltinTables::kValueRecords[slot & 0xFFFF];
            // The feature is compared as a number, so unlike in FindByKey no digits have to be
            // spelt for the candidate slot.
            return BuiltinTables::kNumbers[record.features + (slot >> 16)] == feature &&
                   SameUnits(view.GetName(), BuiltinTables::StringAt(record.name, record.nameLength));
        });
    return found == BuiltinTables::kNoValueKey ? nullptr : m_entries[found & 0xFFFF];
}

std::size_t ValueDictionaryBuiltins::NameKeys::GetFixedKeyCount() const
{
    return BuiltinTables::kValueNameKeyCount;
}

bool ValueDictionaryBuiltins::NameKeys::HoldsKey(const ValueDictionaryEntry& entry, unsigned keyNumber) const
{
    // Measured against the record's own feature count, not the entry's present list. With three
    // features in the record, key numbers 0 to 2 are held; number 3, from a feature gained since,
    // is not, and is left to the index.
    return m_builtins.Holds(entry) && keyNumber < entry.GetBuiltinRecord()->featureCount;
}

ValueDictionaryEntry* ValueDictionaryBuiltins::FeatureKeys::FindFixedEntry(
    const DataModelIds::tagFeatureEnum& key) const
{
    return FirstVisitedFixedEntry(*this, key);
}

void ValueDictionaryBuiltins::FeatureKeys::VisitFixedEntries(const DataModelIds::tagFeatureEnum& key,
                                                              void (*visit)(void* context, ValueDictionaryEntry* entry),
                                                              void* context) const
{
    // As an unsigned number, a negative enumerator becomes very large and fails the limit test
    // below, so it cannot index the table.
    const auto feature = static_cast<std::uint32_t>(key);
    const std::uint16_t* own = nullptr;
    std::size_t ownCount = 0;
    if (feature < BuiltinTables::kFeatureEnumLimit) {
        // The starts array marks where each feature's run begins, and the next start ends it. If
        // the starts for features 7 and 8 are 20 and 23, feature 7 owns the three positions at 20,
        // 21 and 22.
        own = BuiltinTables::kValuesOfFeature + BuiltinTables::kValuesOfFeatureStarts[feature];
        ownCount = BuiltinTables::kValuesOfFeatureStarts[feature + 1] - BuiltinTables::kValuesOfFeatureStarts[feature];
    }
    const std::uint16_t* gained = nullptr;
    std::size_t gainedCount = 0;
    // The pointer goes straight into the vector's storage, so the visit callback must not add a
    // gained key for this feature: an insertion could move the storage during the walk.
    if (const auto found = m_gained.find(key); found != m_gained.end()) {
        gained = found->second.data();
        gainedCount = found->second.size();
    }
    // Both in table order: merged, as an index made from the table holds them.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < ownCount || j < gainedCount) {
        // Own positions 3 and 9 with gained position 5 are visited as 3, 5, 9. Each side's bound
        // is tested before its element is read, so an empty side, whose pointer may be null, is
        // never followed.
        const bool takeOwn = j == gainedCount || (i < ownCount && own[i] < gained[j]);
        visit(context, m_builtins.m_entries[takeOwn ? own[i++] : gained[j++]]);
    }
}

std::size_t ValueDictionaryBuiltins::FeatureKeys::GetFixedKeyCount() const
{
    // The name key count serves here as well, because a record brings one key per feature to
    // either index; the gained keys are added on top.
    return BuiltinTables::kValueNameKeyCount + m_gainedCount;
}

bool ValueDictionaryBuiltins::FeatureKeys::HoldsKey(const ValueDictionaryEntry& entry, unsigned keyNumber) const
{
    if (!m_builtins.Holds(entry)) {
        return false;
    }
    // Keys from the record's own features are held from the start, with no search. The later tests
    // concern features gained since.
    if (keyNumber < entry.GetBuiltinRecord()->featureCount) {
        return true;
    }
    const FeatureIdList& features = entry.GetAssociatedFeatures();
    if (keyNumber >= features.GetNumberOfFeatures()) {
        return false;
    }
    // A gained key counts as held only if TakeKey recorded it. The binary search depends on the
    // positions being sorted, which TakeKey maintains.
    const auto found = m_gained.find(features.GetFeature(keyNumber).GetFeatureEnum());
    return found != m_gained.end() &&
           std::binary_search(found->second.begin(), found->second.end(), m_builtins.PositionOf(entry));
}

bool ValueDictionaryBuiltins::FeatureKeys::TakeKey(const ValueDictionaryEntry& entry, unsigned keyNumber,
                                                   const DataModelIds::tagFeatureEnum& key)
{
    // A key already held is reported as taken without being recorded again, so m_gainedCount
    // doesn't count it twice.
    if (HoldsKey(entry, keyNumber)) {
        return true;
    }
    // Outside the making of the feature index the layer stays as it is, and false tells the caller
    // that the key was not taken.
    if (!m_making || !m_builtins.Holds(entry)) {
        return false;
    }
    std::vector<std::uint16_t>& positions = m_gained[key];
    const std::uint16_t position = m_builtins.PositionOf(entry);
    // Inserting at the upper bound keeps the positions sorted: 6 put into 4 and 9 gives 4, 6, 9.
    // Both the merge in VisitFixedEntries and the search in HoldsKey need this.
    positions.insert(std::upper_bound(positions.begin(), positions.end(), position), position);
    ++m_gainedCount;
    return true;
}

// ---- ValueNameKeyView ----

ValueNameKeyView::ValueNameKeyView(DataModelIds::tagFeatureEnum feature, const CXString& name) : m_name(name.Str())
{
    // The text of "%.5d", built by hand: every look-up of a value by name
    // spells one, and the formatter cost more than the look-up itself.
    const auto number = static_cast<std::int64_t>(feature);
    // The negation is done in unsigned arithmetic, which is defined even for the smallest 64-bit
    // value, where negating the signed number would overflow.
    std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    // Twenty digits are enough for the largest unsigned 64-bit number. They are produced lowest
    // first and turned round at the end.
    char16_t digits[20];
    std::size_t count = 0;
    // The body runs at least once, so that zero yields a digit too.
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The padding counts digits and not the sign: 12 becomes "00012", -12 becomes "-00012", and
    // 123456 is left at six digits.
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
    // The view's two parts are matched against consecutive stretches of the stored key, so no
    // joined string is needed for the comparison.
    const std::u16string_view number = b.GetFeaturePart();
    const std::u16string_view name = b.GetName();
    // The equal total length is what keeps both memcmp calls inside the key's units, so it has to
    // be tested first.
    return key.size() == number.size() + name.size() &&
           std::memcmp(key.data(), number.data(), number.size() * sizeof(char16_t)) == 0 &&
           std::memcmp(key.data() + number.size(), name.data(), name.size() * sizeof(char16_t)) == 0;
}
