/*
 * Builds and searches one thread's capability entries. Built-in entries are light views of
 * constant records, found through precomputed slot tables; entries for features created at run
 * time own their data and are found through the dictionary's indexes. Both kinds answer to the
 * same packed key, feature in the low 16 bits and type above it. AddCapabilityEntriesForFeature
 * chooses which capabilities a feature gets from its syntax, and AddCapabilityEntry composes the
 * keyword and flag, skips what is present and enters the rest. The name and feature indexes are
 * made only when first needed.
 */
#include "datamodel/attributes/capabilitydictionary.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "utilities/dictionary/cxstringhashtraits.h"
#include "datamodel/tables/capdictionary.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kCapabilityDictionarySource = "datamodel/attributes/capabilitydictionary";

// Starts at 1: a CapabilityId's serial 0 means "nothing cached".
std::atomic<std::uint64_t> g_nextCapabilityDictionarySerial{1};

// The suffixes carry their own hyphen, so a keyword is composed by plain appending. g_actual and
// g_possible are the search and replacement texts for capabilities in the possible-named set.
const CXString g_supportedSuffix("-supported");
const CXString g_charactersSupportedSuffix("-characters-supported");
const CXString g_rangeSuffix("-range");
const CXString g_lengthSuffix("-length");
const CXString g_actual("-actual");
const CXString g_possible("-possible");

bool EndsWith(const CXString& text, const CXString& tail)
{
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}


}  // namespace

// ---- CapabilityDictionaryEntry ----

CapabilityDictionaryEntry::CapabilityDictionaryEntry(const BuiltinTables::CapabilityRecord& record)
    : m_pRecord(&record)
{
}

// Makes an entry that owns its data. The record starts out null and is handed over last, so a leaf
// of the wrong kind throws before the entry holds anything.
CapabilityDictionaryEntry::CapabilityDictionaryEntry(NestedAttributeId nestedId, CXString name,
                                                     AttributeValue::AttributeValueEnum syntax,
                                                     const CpssSyntax& cpssSyntax, CpssDefinedFlagEnum cpssDefined)
    : m_pRecord(nullptr)
{
    // The parts live on the heap, so pCapabilityId, which points into their nested id, stays valid
    // when the unique_ptr is moved into m_pRecord.
    auto parts = std::make_unique<Parts>(std::move(nestedId), std::move(name));
    parts->DeriveFromNestedId();
    BuiltinTables::CapabilityRecord& r = parts->ownRecord;
    r.feature = parts->pCapabilityId->GetFeatureEnum();
    r.capabilityType = parts->pCapabilityId->GetCapabilityTypeEnum();
    // A nested part marks the items of a list capability. IsListOfValuesParent and GetUniqueSyntax
    // read this number later without touching the nested id. The record's keyword stays zero,
    // since the text is held in the parts' name or nesting name.
    r.listItem = parts->nestedId.HasNestedPart() ? 1 : 0;
    r.syntax = syntax;
    r.cpssSyntax = cpssSyntax.GetSyntaxEnum();
    r.cpssDefinedFlag = cpssDefined;
    m_pRecord.Own(std::move(parts));
}

// The leaf pointer is not copied: it would point into the other entry's nested id and dangle once
// that entry is gone. It is derived again from this copy's own id.
CapabilityDictionaryEntry::Parts::Parts(const Parts& other)
    : nestedId(other.nestedId), name(other.name), ownRecord(other.ownRecord)
{
    DeriveFromNestedId();
}

void CapabilityDictionaryEntry::Parts::DeriveFromNestedId()
{
    // The entry is keyed by its leaf's (feature, type); a leaf of another
    // kind would have neither.
    const auto* leaf = dynamic_cast<const CapabilityId*>(&nestedId.GetLeafId());
    if (leaf == nullptr) {
        ThrowTavikException<ExceptionInappropriateAttributeId>(kCapabilityDictionarySource, __LINE__,
                                                               "CapabilityDictionaryEntry::CapabilityDictionaryEntry");
    }
    pCapabilityId = leaf;
}

CapabilityDictionaryEntry::CapabilityDictionaryEntry(const CapabilityDictionaryEntry& other) = default;

CapabilityDictionaryEntry& CapabilityDictionaryEntry::operator=(const CapabilityDictionaryEntry& other)
{
    m_pRecord.Assign(
        other.m_pRecord, [&other]() -> const Parts& { return other.GetParts(); },
        [](Parts& parts, const Parts& source) {
            // The name is copied first, so a failure leaves this entry
            // whole; the nested id's own assignment is all-or-nothing.
            CXString name = source.name;
            // Assigning the nested id can replace the leaf object, so pCapabilityId must not be
            // used until DeriveFromNestedId below has set it again.
            parts.nestedId = source.nestedId;
            parts.name = std::move(name);
            parts.ownRecord = source.ownRecord;
            parts.DeriveFromNestedId();
        });
    return *this;
}

CapabilityDictionaryEntry::~CapabilityDictionaryEntry() = default;

// Builds the nested id and name of a view on first request and keeps them, so the references given
// out by the getters stay tied to the entry. Look-ups by key, and reads of syntax, flag or
// feature, use the record alone and never come here.
const CapabilityDictionaryEntry::Parts& CapabilityDictionaryEntry::MakeParts() const
{
    // Only a view is without parts: they are made from its record, as the
    // table builder makes a whole entry.
    const BuiltinTables::CapabilityRecord& r = *m_pRecord;
    const CapabilityId capabilityId(static_cast<tagFeatureEnum>(r.feature), static_cast<CapabilityTypeEnum>(r.capabilityType));
    std::unique_ptr<Parts> parts;
    if (r.listItem != 0) {
        // An item row stands for the items of a list capability: its
        // attribute id is the shared item id and the capability is the
        // nested part, under the keyword; the entry itself is "value".
        NestedAttributeId nestedId(ListOfValuesItemId::GetItemIdPrototype());
        nestedId.AppendCapability(capabilityId, CXString(BuiltinTables::StringAt(r.keyword)));
        parts = std::make_unique<Parts>(std::move(nestedId), ListOfValuesItemId::GetItemName());
    } else {
        parts = std::make_unique<Parts>(NestedAttributeId(capabilityId), CXString(BuiltinTables::StringAt(r.keyword)));
    }
    // Must come before the parts are kept: GetCapabilityId dereferences pCapabilityId without a
    // null test.
    parts->DeriveFromNestedId();
    return m_pRecord.KeepParts(std::move(parts));
}

// Compares by content, so a view and an entry with its own data are equal when they define the
// same capability. On a view this makes the parts.
bool CapabilityDictionaryEntry::operator==(const CapabilityDictionaryEntry& other) const
{
    return GetNestedAttributeId().IsEqual(other.GetNestedAttributeId()) && GetName().compare(other.GetName()) == 0 &&
           GetSyntax() == other.GetSyntax() && GetCpssSyntax() == other.GetCpssSyntax() &&
           GetCpssDefinedFlag() == other.GetCpssDefinedFlag();
}

const CXString& CapabilityDictionaryEntry::GetUniqueName() const
{
    const Parts& parts = GetParts();
    return parts.nestedId.GetNestingName().IsEmpty() ? parts.name : parts.nestedId.GetNestingName();
}

// ---- Indexes ----

std::uint32_t CapabilityEnumAndTypeIndex::GetKey(const CapabilityDictionaryEntry& entry, unsigned,
                                                 bool& moreKeys) const
{
    // An entry has exactly one key in this index, so the key number is ignored. The same holds for
    // the two indexes below, and matches the fixed keys' HoldsKey, which accepts key number 0
    // only.
    moreKeys = false;
    return entry.GetKey();
}

CXString CapabilityEnumAndTypeIndex::GetKeyAsString(const std::uint32_t& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

CXString CapabilityNameIndex::GetKey(const CapabilityDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    // The unique name is used because the items of all list capabilities share the entry name
    // "value", which would collide in an index of unique keys.
    return entry.GetUniqueName();
}

tagFeatureEnum CapabilityEnumIndex::GetKey(const CapabilityDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetFeatureEnum();
}

CXString CapabilityEnumIndex::GetKeyAsString(const tagFeatureEnum& key) const
{
    return TavikUtilities::formatString("%ld", key);
}

// ---- CapabilityDictionaryBuiltins ----

CapabilityDictionaryBuiltins::CapabilityDictionaryBuiltins()
{
    // Reserving the full count keeps emplace_back from moving entries while they are made. Entry i
    // views record i; the slot tables hold such positions, so this order must not change.
    m_entries.reserve(BuiltinTables::kCapabilityRecordCount);
    for (std::uint32_t i = 0; i < BuiltinTables::kCapabilityRecordCount; ++i) {
        m_entries.emplace_back(BuiltinTables::kCapabilityRecords[i]);
    }
}

CapabilityDictionaryEntry* CapabilityDictionaryBuiltins::FindByKey(std::uint32_t key) const
{
    // Different keys can land on the same slot, so the hash only picks where to start and the
    // predicate confirms the real key. Comparing GetKey reads the record and makes no parts.
    const std::uint16_t position = BuiltinTables::FindSlot(
        BuiltinTables::kCapabilityKeySlots, BuiltinTables::kCapabilityKeySlotCount, BuiltinTables::HashNumber(key),
        BuiltinTables::kNoPosition, [&](std::uint16_t slot) { return m_entries[slot].GetKey() == key; });
    return position == BuiltinTables::kNoPosition ? nullptr : At(position);
}

CapabilityDictionaryEntry* CapabilityDictionaryBuiltins::FindByName(const CXString& name) const
{
    const std::u16string& key = name.Str();
    // The slots are laid out by hash, so CXStringHashTraits::Hash must give the values the name
    // table was generated with; changing it alone would make built-in keywords unfindable.
    const std::uint16_t position = BuiltinTables::FindSlot(
        BuiltinTables::kCapabilityNameSlots, BuiltinTables::kCapabilityNameSlotCount, CXStringHashTraits::Hash(name),
        BuiltinTables::kNoPosition, [&](std::uint16_t slot) {
            // The keyword is compared in the record rather than through the entry's GetUniqueName,
            // which would make the parts of each entry probed. The lengths are compared first so
            // that SameAsAscii reads no further than the key's end.
            const BuiltinTables::CapabilityRecord& record = BuiltinTables::kCapabilityRecords[slot];
            const std::string_view keyword = BuiltinTables::StringAt(record.keyword, record.keywordLength);
            return key.size() == keyword.size() &&
                   BuiltinTables::SameAsAscii(key.data(), keyword.data(), keyword.size());
        });
    return position == BuiltinTables::kNoPosition ? nullptr : At(position);
}

CapabilityDictionaryEntry* CapabilityDictionaryBuiltins::FeatureKeys::FindFixedEntry(const tagFeatureEnum& key) const
{
    // With several capabilities for the feature this gives the first in kCapabilitiesOfFeature
    // order; a feature without any has none to give.
    return FirstVisitedFixedEntry(*this, key);
}

void CapabilityDictionaryBuiltins::FeatureKeys::VisitFixedEntries(const tagFeatureEnum& key,
                                                                  void (*visit)(void* context,
                                                                                CapabilityDictionaryEntry* entry),
                                                                  void* context) const
{
    // The cast to unsigned turns a negative feature number into a huge one, so the single test
    // below rejects values off either end.
    const auto feature = static_cast<std::uint32_t>(key);
    if (feature >= BuiltinTables::kFeatureEnumLimit) {
        return;
    }
    // The starts table holds one position more than there are features, so feature + 1 is valid
    // for the last one too. With starts 10 and 13 the positions 10, 11 and 12 are visited; equal
    // starts mean the feature has no built-in capability.
    for (std::uint32_t i = BuiltinTables::kCapabilitiesOfFeatureStarts[feature];
         i < BuiltinTables::kCapabilitiesOfFeatureStarts[feature + 1]; ++i) {
        visit(context, m_builtins.At(BuiltinTables::kCapabilitiesOfFeature[i]));
    }
}

// ---- CapabilityDictionary ----

namespace {

std::unique_ptr<std::set<CapabilityId>> MakeSet(const BuiltinTables::CapabilityKeySet& keys)
{
    auto set = std::make_unique<std::set<CapabilityId>>();
    for (std::uint32_t i = 0; i < keys.count; ++i) {
        // Undoes the key packing: 0x000300B0 gives feature 0xB0, which is 176, and type 3.
        set->insert(CapabilityId(static_cast<tagFeatureEnum>(keys.keys[i] & 0xFFFF),
                                 static_cast<CapabilityTypeEnum>(keys.keys[i] >> 16)));
    }
    return set;
}

// Searches the constant keys directly, so adding capabilities does not need the std::set versions
// built. It relies on GetValueForChecksum packing feature and type as the table's keys do.
bool InSet(const BuiltinTables::CapabilityKeySet& keys, const CapabilityId& id)
{
    return BuiltinTables::Contains(keys, id.GetValueForChecksum());
}

}  // namespace

// Takes its serial from the shared atomic counter, so dictionaries made at the same time on
// different threads still get different numbers. The built-in entries are then either viewed in
// place or, with test rows installed, entered one by one.
CapabilityDictionary::CapabilityDictionary() : m_serialNumber(g_nextCapabilityDictionarySerial.fetch_add(1))
{
    if (!CapDictionary::IsRowSourceForTestingInstalled()) {
        m_pBuiltins = std::make_unique<CapabilityDictionaryBuiltins>();
        auto keys = std::make_unique<CapabilityEnumAndTypeIndex>();
        // The fixed keys are attached while the index is still held here. Built-in entries are
        // answered through them and are not entered into m_dictionary, so its own entries are just
        // those added at run time.
        keys->SetFixedKeys(&m_pBuiltins->GetKeyKeys());
        m_pEnumAndTypeIndex = m_dictionary.AddIndex(std::move(keys));
        return;
    }
    // The primary index is in place before the first row, so rows are keyed as they are added.
    // m_pBuiltins stays null on this path, which makes the look-ups below go to the indexes alone.
    m_pEnumAndTypeIndex = m_dictionary.AddIndex(std::make_unique<CapabilityEnumAndTypeIndex>());
    // The builder's parts, once each, in number order.
    CapDictionary builder(&m_dictionary);
    // The order of the parts is also the order in which the feature index lists the capabilities
    // of one feature.
    for (void (CapDictionary::*part)() :
         {&CapDictionary::AddEntriesPart01, &CapDictionary::AddEntriesPart02, &CapDictionary::AddEntriesPart03,
          &CapDictionary::AddEntriesPart04, &CapDictionary::AddEntriesPart05, &CapDictionary::AddEntriesPart06,
          &CapDictionary::AddEntriesPart07, &CapDictionary::AddEntriesPart08, &CapDictionary::AddEntriesPart09,
          &CapDictionary::AddEntriesPart10, &CapDictionary::AddEntriesPart11, &CapDictionary::AddEntriesPart12,
          &CapDictionary::AddEntriesPart13, &CapDictionary::AddEntriesPart14, &CapDictionary::AddEntriesPart15,
          &CapDictionary::AddEntriesPart16}) {
        (builder.*part)();
    }
}

// Members are destroyed in reverse order of declaration, so m_dictionary and its indexes go before
// m_pBuiltins, whose key objects the indexes point to. Keep m_pBuiltins declared first.
CapabilityDictionary::~CapabilityDictionary() = default;

const std::set<CapabilityId>& CapabilityDictionary::GetInvertedCpssSet() const
{
    // Filled without a lock, which holds as long as the dictionary stays with its one thread. The
    // same goes for the two sets below.
    if (m_pInvertedCpssSet == nullptr) {
        m_pInvertedCpssSet = MakeSet(BuiltinTables::GetCpssFlagInvertedCapabilityKeys());
    }
    return *m_pInvertedCpssSet;
}

const std::set<CapabilityId>& CapabilityDictionary::GetPlainNameSet() const
{
    if (m_pPlainNameSet == nullptr) {
        m_pPlainNameSet = MakeSet(BuiltinTables::GetRangeNamedCapabilityKeys());
    }
    return *m_pPlainNameSet;
}

const std::set<CapabilityId>& CapabilityDictionary::GetPossibleNameSet() const
{
    if (m_pPossibleNameSet == nullptr) {
        m_pPossibleNameSet = MakeSet(BuiltinTables::GetPossibleNamedCapabilityKeys());
    }
    return *m_pPossibleNameSet;
}

CapabilityNameIndex* CapabilityDictionary::GetNameIndex()
{
    // The pointer is set only once AddNewIndex has returned, so after an exception it stays null
    // and the next call tries again. Null fixed keys are passed when test rows replace the table,
    // as the entries are then the dictionary's own.
    if (m_pNameIndex == nullptr) {
        m_pNameIndex = AddNewIndex<CapabilityNameIndex>(m_dictionary,
                                                        m_pBuiltins != nullptr ? &m_pBuiltins->GetNameKeys() : nullptr);
    }
    return m_pNameIndex;
}

CapabilityEnumIndex* CapabilityDictionary::GetFeatureIndex()
{
    if (m_pFeatureIndex == nullptr) {
        m_pFeatureIndex = AddNewIndex<CapabilityEnumIndex>(
            m_dictionary, m_pBuiltins != nullptr ? &m_pBuiltins->GetFeatureKeys() : nullptr);
    }
    return m_pFeatureIndex;
}

bool CapabilityDictionary::ContainsCapability(tagFeatureEnum feature, CapabilityTypeEnum type) const
{
    return FindEntryByKey(CapabilityId::GetValueForChecksumStatic(feature, type)) != nullptr;
}

const CapabilityDictionaryEntry* CapabilityDictionary::FindEntryByName(const CXString& name)
{
    // Made even when the built-in table goes on to answer, so after this call the index exists
    // whatever the result.
    CapabilityNameIndex* names = GetNameIndex();
    if (m_pBuiltins != nullptr) {
        if (const CapabilityDictionaryEntry* entry = m_pBuiltins->FindByName(name)) {
            return entry;
        }
    }
    return names->FindOwnEntry(name);
}

// Maps a feature's syntax to its capabilities. The CPSS leaf syntax picks the group and the value
// syntax picks within it; a pair that fits no rule adds nothing. A repeated call is harmless for
// capabilities already present, since AddCapabilityEntry skips them.
void CapabilityDictionary::AddCapabilityEntriesForFeature(const FeatureId& feature)
{
    // Such a feature already carries the ending that capabilities get, so it receives none of its
    // own; otherwise names like "x-supported-supported" would arise.
    if (EndsWith(feature.GetUniqueName(), g_supportedSuffix)) {
        return;
    }
    using AV = AttributeValue;
    using CS = CpssSyntax;
    const AV::AttributeValueEnum s = feature.GetSyntax();
    const CS::CpssSyntaxEnum leaf = feature.GetCpssSyntax().GetLeafSyntax();
    const CpssDefinedFlagEnum d = feature.GetCpssDefinedFlagEnum();
    const tagFeatureEnum f = feature.GetFeatureEnum();

    // The feature's own flag is passed on unchanged; AddCapabilityEntry decides whether it is
    // inverted.
    auto add = [&](CapabilityTypeEnum type, AV::AttributeValueEnum syntax, CS::CpssSyntaxEnum cpss, bool suffix) {
        AddCapabilityEntry(feature, type, syntax, CpssSyntax(cpss), suffix, d);
    };
    // What a text feature gets; also the fall-back of keyword, enum, MIME,
    // name and URI features that are not options.
    auto addText = [&] {
        if (s != AV::AVTE_STRING) {
            return;
        }
        // Unless the naming sets say otherwise, a CPSS-defined text feature "x" gets "x-supported"
        // as a boolean, "x-characters-supported" and, for its range, "x-length".
        if (d == E_IS_CPSS_DEFINED) {
            add(CAPTYPE_IS_SUPPORTED, AV::AVTE_BOOLEAN, CS::ECPSS_BOOLEAN, true);
        }
        add(CAPTYPE_SUPPORTED_CHARS, AV::AVTE_STRING, CS::ECPSS_TEXT, false);
        // A feature that is not CPSS-defined has no boolean above, so the range takes the
        // "-supported" name instead. Asking for the suffix in both cases would give two
        // capabilities the same keyword.
        add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, d != E_IS_CPSS_DEFINED);
    };

    switch (leaf) {
    case CS::ECPSS_INTEGER:
        if (s == AV::AVTE_OPTION) {
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, f == 928 ? CS::ECPSS_1SETOF_INTEGER : CS::ECPSS_1SETOF_RANGE,
                true);
        } else if (s == AV::AVTE_INTEGER) {
            // These three features get a set of ranges in place of the single range of other
            // integer features. The type differs as well as the syntax, so their key differs too.
            if (f == 176 || f == 179 || f == 540) {
                add(CAPTYPE_LIST_OF_RANGES, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_1SETOF_RANGE, true);
            } else {
                add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, true);
            }
        } else if (s == AV::AVTE_DIMENSION) {
            add(CAPTYPE_DIMENSION_RANGE, AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_RANGEOFDIMENSION, true);
        }
        break;
    case CS::ECPSS_KEYWORD:
    case CS::ECPSS_ENUM:
    case CS::ECPSS_MIMEMEDIA:
        if (s == AV::AVTE_OPTION) {
            // Three leaf syntaxes share this case, so the matching set syntax is looked up from
            // the leaf.
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, CpssSyntax::Get1setOfSyntax(leaf), true);
        } else {
            addText();
        }
        break;
    case CS::ECPSS_TEXT:
        addText();
        break;
    case CS::ECPSS_NAME:
        if (s == AV::AVTE_OPTION) {
            // Only the list of values asks for "-supported"; the other two get
            // "-characters-supported" and "-length", so the three keywords stay apart.
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, CS::ECPSS_1SETOF_NAME, true);
            add(CAPTYPE_SUPPORTED_CHARS, AV::AVTE_STRING, CS::ECPSS_TEXT, false);
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, false);
        } else {
            addText();
        }
        break;
    case CS::ECPSS_URI:
        if (s == AV::AVTE_OPTION) {
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, CS::ECPSS_1SETOF_URI, true);
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, false);
        } else {
            addText();
        }
        break;
    case CS::ECPSS_RANGE:
        if (s == AV::AVTE_RANGEOFINTEGER) {
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, true);
        } else if (s == AV::AVTE_RANGEOFDIMENSION) {
            add(CAPTYPE_DIMENSION_RANGE, AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_RANGEOFDIMENSION, true);
        }
        break;
    case CS::ECPSS_RESOLUTION:
        if (s == AV::AVTE_RESOLUTION) {
            add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_RESOLUTION, CS::ECPSS_1SETOF_RESOLUTION, true);
        }
        break;
    case CS::ECPSS_OCTETSTRING:
        if (s == AV::AVTE_BYTES) {
            add(CAPTYPE_SUPPORTED_CHARS, AV::AVTE_STRING, CS::ECPSS_TEXT, false);
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, false);
        }
        break;
    case CS::ECPSS_DATETIME:
        if (s == AV::AVTE_DATETIME) {
            add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, true);
        }
        break;
    case CS::ECPSS_DIMENSION:
        if (s == AV::AVTE_DIMENSION) {
            add(CAPTYPE_DIMENSION_RANGE, AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_RANGEOFDIMENSION, true);
        }
        break;
    case CS::ECPSS_RANGEOFDIMENSION:
        if (s == AV::AVTE_RANGEOFDIMENSION) {
            add(CAPTYPE_DIMENSION_RANGE, AV::AVTE_RANGEOFDIMENSION, CS::ECPSS_RANGEOFDIMENSION, true);
        }
        break;
    case CS::ECPSS_KEYWORD_OR_NAME:
        // Unlike the other groups this one does not look at the value syntax: the three
        // capabilities are added whatever it is.
        add(CAPTYPE_SUPPORTED_VALUES, AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD_OR_NAME, true);
        add(CAPTYPE_SUPPORTED_CHARS, AV::AVTE_STRING, CS::ECPSS_TEXT, false);
        add(CAPTYPE_INT_RANGE, AV::AVTE_RANGEOFINTEGER, CS::ECPSS_RANGE, false);
        break;
    case CS::ECPSS_COLLECTION:
        if (s == AV::AVTE_LISTOFATTRIBUTES) {
            const ParentTypeEnum parentType = feature.GetParentTypeEnum();
            // A collection gets a list of supported members only when it has a parent type other
            // than these two.
            if (parentType != E_CPSS_XXX_CONTEXT_PARENT && parentType != E_NOT_A_PARENT) {
                add(CAPTYPE_SUPPORTED_FEATURES, AV::AVTE_OPTION, CS::ECPSS_1SETOF_KEYWORD, true);
            }
        }
        break;
    default:
        // Booleans, and whatever has no capability of its own.
        break;
    }
}

// Works out flag and keyword first, then leaves if the key is present, and only then builds the
// entry. The naming sets are consulted by (feature, type), so they can override what the caller
// asked for with supportedSuffix.
void CapabilityDictionary::AddCapabilityEntry(const FeatureId& feature, CapabilityTypeEnum type,
                                              AttributeValue::AttributeValueEnum syntax, const CpssSyntax& cpssSyntax,
                                              bool supportedSuffix, CpssDefinedFlagEnum featureCpssDefined)
{
    // The root's capabilities are the table's alone.
    if (feature == FeatureId::GetConstantFeatureId(FEATURE_ENUM_TKDV_JOB)) {
        return;
    }
    const CapabilityId id(feature.GetFeatureEnum(), type);

    CpssDefinedFlagEnum flag = featureCpssDefined;
    if (InSet(BuiltinTables::GetCpssFlagInvertedCapabilityKeys(), id)) {
        flag = featureCpssDefined == E_IS_CPSS_DEFINED ? E_NOT_CPSS_DEFINED : E_IS_CPSS_DEFINED;
    }

    CXString keyword = feature.GetUniqueName();
    const bool possibleNamed = InSet(BuiltinTables::GetPossibleNamedCapabilityKeys(), id);
    // The order of these tests is the precedence. The possible-named set wins over everything,
    // turning "x-actual" into "x-possible". Next comes "-supported", unless the range-named set
    // forbids it; such a capability falls through to the endings below even when the caller asked
    // for the suffix.
    if (possibleNamed) {
        keyword.Replace(g_actual, g_possible);
    } else if (supportedSuffix && !InSet(BuiltinTables::GetRangeNamedCapabilityKeys(), id)) {
        keyword += g_supportedSuffix;
    } else if (type == CAPTYPE_SUPPORTED_CHARS) {
        keyword += g_charactersSupportedSuffix;
    } else {
        // The feature's syntax decides, not the capability's: a length limit on text and a range
        // of numbers are both AVTE_RANGEOFINTEGER as capabilities. An integer feature "x" gives
        // "x-range", a string feature "x-length".
        const AttributeValue::AttributeValueEnum featureSyntax = feature.GetSyntax();
        const bool ranged = featureSyntax == AttributeValue::AVTE_INTEGER ||
                            featureSyntax == AttributeValue::AVTE_DIMENSION ||
                            featureSyntax == AttributeValue::AVTE_RANGEOFINTEGER ||
                            featureSyntax == AttributeValue::AVTE_RANGEOFDIMENSION;
        keyword += ranged ? g_rangeSuffix : g_lengthSuffix;
    }

    if (ContainsCapability(id.GetFeatureEnum(), type)) {
        return;
    }

    // A keyword that is already another capability's must be refused now:
    // entered while the name index is missing, it would stop that index from
    // ever being made on this thread, and with it every look-up by keyword.
    GetNameIndex();

    // Only these two types take the item form. CAPTYPE_LIST_OF_RANGES is entered as a plain
    // capability, although its CPSS syntax is a set.
    const bool listOfValues = type == CAPTYPE_SUPPORTED_FEATURES || type == CAPTYPE_SUPPORTED_VALUES;
    std::unique_ptr<CapabilityDictionaryEntry> entry;
    if (listOfValues) {
        // Same shape as MakeParts gives an item row: the shared item id outside, the capability
        // nested under its keyword. The constructor then finds the capability as the leaf, and the
        // name index finds the keyword as the nesting name.
        NestedAttributeId nestedId(ListOfValuesItemId::GetItemIdPrototype());
        nestedId.AddNestedAttribute(id, keyword);
        entry = std::make_unique<CapabilityDictionaryEntry>(nestedId, ListOfValuesItemId::GetItemName(), syntax,
                                                            cpssSyntax, flag);
    } else {
        entry = std::make_unique<CapabilityDictionaryEntry>(NestedAttributeId(id), keyword, syntax, cpssSyntax, flag);
    }
    // Ownership passes to the dictionary, which enters the capability in the indexes made so far.
    // A keyword already in use is refused here with an exception.
    m_dictionary.AddEntry(std::move(entry));
}
