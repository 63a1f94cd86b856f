/*
 * Turns value enumerators into facts by looking them up in the calling thread's dictionary, and
 * enters new values there. Readers go through GetValueDictionaryEntry, which fetches the
 * dictionary (built on first use) and then the entry. Creation and sharing check names through the
 * name index before they change anything, then write through the dictionary so that its indexes
 * stay in step. Entries are per thread, but the counter that numbers new values is shared by the
 * whole process.
 */
#include "datamodel/attributes/valueid.h"

#include <set>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valuedictionary.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kValueIdSource = "datamodel/attributes/valueid";

// 11292 + 1 = 11293, the first number the counter hands out.
constexpr std::int32_t kFirstDynamicValue = ValueId::kLastTableValue + 1;

}  // namespace

// Constant-initialised, so the counter is ready even for code that runs during the start-up of
// other translation units.
std::atomic<std::int32_t> ValueId::m_sveNextAvailableValueEnum{kFirstDynamicValue};

// The enumerator holds a placeholder until the look-up succeeds; if the look-up throws, no object
// comes into being. The first use on a thread also pays for making the name index.
ValueId::ValueId(const FeatureId& feature, const CXString& name)
    : AttributeId(ATTRID_VALUEID), m_veEnum(VALUE_ENUM_UNSPECIFIED)
{
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    m_veEnum = dictionary.GetNameIndex()->GetEntryRef(feature.GetFeatureEnum(), name).GetValueEnum();
}

ValueId::~ValueId() = default;

void* ValueId::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_VALUEID, size);
}

// The destructor is virtual, so deleting through an AttributeId pointer also arrives here, with
// the size of the complete object. The pool identifier must match the one in operator new.
void ValueId::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_VALUEID, block, size);
}

// ---- The dictionary ----

ValueDictionary& ValueId::GetValueDictionaryInstance()
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    if (ValueDictionary* dictionary = block.GetValueDictionary()) {
        return *dictionary;
    }
    // Stored only once it is complete: a failed build leaves the slot empty,
    // and the next request builds afresh.
    auto built = std::make_unique<ValueDictionary>();
    // Should the build itself have stored a dictionary, that one stays: what
    // was entered into it, and references to it, remain valid.
    if (ValueDictionary* dictionary = block.GetValueDictionary()) {
        // The surplus dictionary is destroyed with its unique_ptr on this return.
        return *dictionary;
    }
    return block.SetValueDictionary(std::move(built));
}

// The reference is to the stored entry itself, not a copy. It belongs to the calling thread's
// dictionary, and a later UpdateEntry shows through it.
const ValueDictionaryEntry& ValueId::GetValueDictionaryEntry() const
{
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    const ValueDictionaryEntry* entry = dictionary.FindEntryByEnum(m_veEnum);
    // An unknown enumerator throws as the index's look-up does.
    return entry != nullptr ? *entry : dictionary.GetEnumIndex()->GetEntryRef(m_veEnum);
}

// ---- AttributeId ----

CXString ValueId::GetAsCpssString() const
{
    // Answered from the enumerator alone, so the wildcard needs neither a dictionary nor an entry.
    if (IsWildcard()) {
        return CXString();
    }
    return GetValueName();
}

std::unique_ptr<AttributeId> ValueId::Clone() const
{
    return std::unique_ptr<AttributeId>(new ValueId(*this));
}

bool ValueId::IsEqual(const AttributeId& other) const
{
    // The type is tested first because the static_cast is valid only for a ValueId.
    return other.GetAttributeIdType() == ATTRID_VALUEID && static_cast<const ValueId&>(other).m_veEnum == m_veEnum;
}

// A wildcard on either side matches any ValueId, but no other attribute type. The relation is not
// transitive: 11293 matches 5001 and 5001 matches 11294, yet 11293 does not match 11294. It
// therefore cannot serve as a key comparison.
bool ValueId::IsEqualWithWildcards(const AttributeId& other) const
{
    if (other.GetAttributeIdType() != ATTRID_VALUEID) {
        return false;
    }
    const ValueId& theirs = static_cast<const ValueId&>(other);
    return IsWildcard() || theirs.IsWildcard() || theirs.m_veEnum == m_veEnum;
}

// Here the order of the operands matters: 11293 against a right-hand 5001 is true, while 5001
// against a right-hand 11293 is false.
bool ValueId::IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const
{
    if (other.GetAttributeIdType() != ATTRID_VALUEID) {
        return false;
    }
    const ValueId& theirs = static_cast<const ValueId&>(other);
    return theirs.IsWildcard() || theirs.m_veEnum == m_veEnum;
}

// Orders by attribute type first and by enumerator within ValueId, so identifiers of mixed types
// can be sorted together.
bool ValueId::LessThan(const AttributeId& other) const
{
    if (other.GetAttributeIdType() == ATTRID_VALUEID) {
        return m_veEnum < static_cast<const ValueId&>(other).m_veEnum;
    }
    return ATTRID_VALUEID < other.GetAttributeIdType();
}

CXString ValueId::GetDumpDisplayString(bool detailed) const
{
    const tagValueEnum e = m_veEnum;
    // The short form of a table value needs no entry: 5001 gives "5001 (0x1389)". The detailed
    // form reads the name, and so throws for an enumerator without an entry. Above the table both
    // forms read the name, except for 11293 while it is absent.
    if (e < kFirstDynamicValue) {
        return detailed ? TavikUtilities::formatString("'%s' %ld (0x%lx)", GetValueName(), e, e)
                        : TavikUtilities::formatString("%ld (0x%lx)", e, e);
    }
    // The first run-time number is named even before this thread made it.
    const CXString n = e == kFirstDynamicValue && !DoesValueIdExist(e) ? CXString("<first dynamic enum>")
                                                                         : GetValueName();
    return detailed ? TavikUtilities::formatString("'%s' %s %ld (0x%lx)", n, n, e, e)
                    : TavikUtilities::formatString("%s %ld (0x%lx)", n, e, e);
}

// ---- Entry reading ----

AttributeValue::AttributeValueEnum ValueId::GetSyntax() const
{
    return GetValueDictionaryEntry().GetSyntax();
}

const CXString& ValueId::GetValueName() const
{
    return GetValueDictionaryEntry().GetValueName();
}

const CXString& ValueId::GetDisplayString() const
{
    return GetValueDictionaryEntry().GetDisplayString();
}

const FeatureIdList& ValueId::GetAssociatedFeatures() const
{
    return GetValueDictionaryEntry().GetAssociatedFeatures();
}

bool ValueId::IsAssociatedWithThisFeature(const FeatureId& feature) const
{
    return GetAssociatedFeatures().IsFeatureInList(feature);
}

bool ValueId::IsAssociatedWithAnyFeature() const
{
    // Asks whether the list names the feature FEATURE_ENUM_ANY, not whether the list has any
    // members.
    return GetAssociatedFeatures().IsFeatureInList(FeatureId(FEATURE_ENUM_ANY));
}

// Edits a copy and writes it back through UpdateEntry, which takes the dictionary lock. No index
// needs refreshing, since keys are made from enumerator, feature and name. Though const, the call
// changes what every ValueId of this enumerator reads on this thread.
void ValueId::ChangeAssociatedDisplayString(const CXString& displayString) const
{
    const ValueDictionaryEntry& stored = GetValueDictionaryEntry();
    ValueDictionaryEntry changed(stored);
    changed.SetDisplayString(displayString);
    GetValueDictionaryInstance().UpdateEntry(stored, changed);
}

// ---- Static look-ups ----

bool ValueId::DoesValueIdExist(tagValueEnum value)
{
    return GetValueDictionaryInstance().FindEntryByEnum(value) != nullptr;
}

bool ValueId::DoesValueIdExist(const FeatureId& feature, const CXString& name)
{
    return GetValueDictionaryInstance().GetNameIndex()->FindEntry(feature.GetFeatureEnum(), name) != nullptr;
}

ValueId ValueId::GetValueIdForStringValue(const FeatureId& feature, const CXString& name)
{
    return GetValueIdForStringValueHelper(feature, name, nullptr);
}

ValueId ValueId::GetValueIdForStringValue(const FeatureId& feature, const CXString& name,
                                          const CXString& displayString)
{
    return GetValueIdForStringValueHelper(feature, name, &displayString);
}

ValueId ValueId::GetValueIdForStringValueHelper(const FeatureId& feature, const CXString& name,
                                                const CXString* displayString)
{
    // An unknown name under any syntax other than these two falls through to the constructor at
    // the end, which throws. On the creating path, VALUE_ENUM_UNSPECIFIED asks for a fresh number.
    if (!DoesValueIdExist(feature, name)) {
        const AttributeValue::AttributeValueEnum syntax = feature.GetSyntax();
        if (syntax == AttributeValue::AVTE_OPTION || syntax == AttributeValue::AVTE_STRING) {
            return CreateNewValueHelper(feature, name, displayString, VALUE_ENUM_UNSPECIFIED);
        }
    } else if (displayString != nullptr) {
        ValueId(feature, name).ChangeAssociatedDisplayString(*displayString);
    }
    // Throws ExceptionUnknownKeyRequest for a name the feature does not have.
    return ValueId(feature, name);
}

// ---- Run-time values ----

tagValueEnum ValueId::GenerateUniqueValueEnum()
{
    // fetch_add returns the number before the increment, so the first draw yields 11293 and leaves
    // 11294. Being atomic, it never gives two threads the same number.
    return static_cast<tagValueEnum>(m_sveNextAvailableValueEnum.fetch_add(1));
}

ValueId ValueId::CreateNewValue(const FeatureId& feature, const CXString& name, tagValueEnum value)
{
    return CreateNewValueHelper(feature, name, nullptr, value);
}

ValueId ValueId::CreateNewValue(const FeatureId& feature, const CXString& name, const CXString& displayString,
                                tagValueEnum value)
{
    return CreateNewValueHelper(feature, name, &displayString, value);
}

ValueId ValueId::CreateNewValueHelper(const FeatureId& feature, const CXString& name, const CXString* displayString,
                                      tagValueEnum value)
{
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    if (DoesValueIdExist(feature, name)) {
        ThrowTavikException<ExceptionDuplicateDictionaryIndexEntry>(kValueIdSource, 748,
                                                                    "ValueId::CreateNewValueHelper");
    }
    // Since 5001 means "draw a number", it can never be requested as the enumerator of a new
    // value.
    const bool drawNumber = value == VALUE_ENUM_UNSPECIFIED;
    if (!drawNumber && dictionary.GetEnumIndex()->FindEntry(value) != nullptr) {
        ThrowTavikException<ExceptionDuplicateDictionaryIndexEntry>(kValueIdSource, 764,
                                                                    "ValueId::CreateNewValueHelper");
    }

    // The value belongs to the features sharing the feature's values, then
    // to the feature itself.
    FeatureIdList features = feature.GetFeaturesWithSameValues();
    // List order is also key order in the name and feature indexes, so the feature's own key comes
    // after those of the features added before it.
    features.AddFeature(feature);
    const AttributeValue::AttributeValueEnum syntax = feature.GetSyntax();
    const CXString& shown = displayString != nullptr ? *displayString : name;

    // Everything that can refuse the value is checked before a number is
    // drawn: a clash under a feature sharing values throws here, as the name
    // index would.
    dictionary.GetNameIndex()->CheckKeysAreFree(
        ValueDictionaryEntry(VALUE_ENUM_UNSPECIFIED, features, syntax, name, shown), false, nullptr);

    // The probe entry above could carry 5001 because name keys hold only feature and name; the
    // real number is settled here.
    tagValueEnum e = value;
    if (drawNumber) {
        // A number this thread took explicitly is passed over; numbers are
        // never handed out twice.
        do {
            // If this thread took 11293 explicitly and the counter stands there, the first pass
            // draws 11293, finds it in use, and the second draws 11294.
            e = GenerateUniqueValueEnum();
        } while (dictionary.GetEnumIndex()->FindEntry(e) != nullptr);
    }
    // Until AddEntry takes over, the smart pointer owns the entry, so a throw on the way frees it.
    // A number already drawn is not given back.
    TvkUniquePtr<ValueDictionaryEntry> entry(new ValueDictionaryEntry(e, features, syntax, name, shown));
    dictionary.GetDictionary().AddEntry(std::move(entry));
    return ValueId(e);
}

// ---- Sharing values between features ----

void ValueId::ShareValuesBetweenTheseFeatures(const FeatureId& first, const FeatureId& second)
{
    // A feature without values contributes an empty list, so values then flow one way only.
    // Passing the same feature twice changes nothing, as its entries list it already.
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    ValueFeatureEnumIndex* byFeature = dictionary.GetFeatureIndex();
    const auto valuesOf = [&](const FeatureId& feature) {
        const tagFeatureEnum key = feature.GetFeatureEnum();
        return byFeature->ContainsKey(key) ? byFeature->GetEntryRefs(key) : std::vector<const ValueDictionaryEntry*>();
    };
    // Both lists are complete before anything changes.
    const std::vector<const ValueDictionaryEntry*> ofFirst = valuesOf(first);
    // These vectors are snapshots: values the first feature gains below do not appear in ofFirst.
    // Their pointers survive the updates because UpdateEntry copies into the stored entry instead
    // of replacing it.
    const std::vector<const ValueDictionaryEntry*> ofSecond = valuesOf(second);

    // A feature cannot take a value whose name it has for another value:
    // refused before any entry changes, so that no entry is left listing a
    // feature under which it cannot be found.
    const auto refuseClashes = [](const FeatureId& feature, const std::vector<const ValueDictionaryEntry*>& own,
                                  const std::vector<const ValueDictionaryEntry*>& incoming) {
        std::set<std::u16string> names;
        for (const ValueDictionaryEntry* entry : own) {
            names.insert(entry->GetValueName().Str());
        }
        for (const ValueDictionaryEntry* entry : incoming) {
            // An entry that already lists the feature is the same value seen from both sides, not
            // a clash. If 11293 "on" belongs only to one feature and 11294 "on" only to the other,
            // the call throws.
            if (!entry->GetAssociatedFeatures().IsFeatureInList(feature) &&
                names.count(entry->GetValueName().Str()) != 0) {
                ThrowTavikException<ExceptionDuplicateDictionaryIndexEntry>(kValueIdSource, __LINE__,
                                                                            "ValueId::ShareValuesBetweenTheseFeatures");
            }
        }
    };
    refuseClashes(first, ofFirst, ofSecond);
    refuseClashes(second, ofSecond, ofFirst);

    AssociateFeatureWithValues(first, ofSecond);
    AssociateFeatureWithValues(second, ofFirst);
}

void ValueId::AssociateFeatureWithValues(const FeatureId& feature,
                                         const std::vector<const ValueDictionaryEntry*>& entries)
{
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    for (const ValueDictionaryEntry* entry : entries) {
        // Values both features already share are skipped, because UpdateEntryAndIndexFeature
        // expects a replacement with one more feature than the stored entry.
        if (entry->GetAssociatedFeatures().IsFeatureInList(feature)) {
            continue;
        }
        // The stored entry must keep its old feature list until the update has checked the new
        // name key, so the feature is added to a copy.
        ValueDictionaryEntry changed(*entry);
        changed.AddAssociatedFeature(feature);
        dictionary.UpdateEntryAndIndexFeature(*entry, changed, feature);
    }
}

// ---- Display strings ----

CXString ValueId::GetCpssDisplayStringForValueList(const std::vector<ValueId>& values)
{
    CXString text;
    for (const ValueId& value : values) {
        // The separator depends on the text so far, not on the position, so unspecified values at
        // the head of the list put no comma in front.
        if (!text.IsEmpty()) {
            text += CXString(", ");
        }
        text += value.GetAsCpssString();
    }
    return text;
}

CXString ValueId::GetVectorOfValuesDumpDisplayString(const std::vector<ValueId>& values)
{
    CXString text;
    for (const ValueId& value : values) {
        if (!text.IsEmpty()) {
            text += CXString(", ");
        }
        // The short form keeps table values free of dictionary look-ups; a run-time value still
        // reads its name and throws if this thread has no entry for it.
        text += value.GetDumpDisplayString(false);
    }
    return text;
}

const CXString& ValueId::GetValueEnumDumpString(tagValueEnum, bool)
{
    // Both arguments are ignored. The function-local static lives until the program ends, so the
    // returned reference stays valid for callers.
    static const CXString empty;
    return empty;
}
