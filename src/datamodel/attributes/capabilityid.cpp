#include "datamodel/attributes/capabilityid.h"

#include <iterator>

#include "datamodel/attributes/capabilitydictionary.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"

using namespace DataModelIds;

namespace {

const char* const kUnknownText = "UNKNOWN!";

const char* const kDebugNames[] = {
    "CAPTYPE_ANY",
    "CAPTYPE_INT_RANGE",
    "CAPTYPE_DIMENSION_RANGE",
    "CAPTYPE_SUPPORTED_FEATURES",
    "CAPTYPE_SUPPORTED_VALUES",
    "CAPTYPE_SUPPORTED_CHARS",
    "CAPTYPE_REQUIRED_FEATURES",
    "CAPTYPE_USER_DEFINABLE",
    "CAPTYPE_IS_SUPPORTED",
    "CAPTYPE_LIST_OF_RANGES",
    "CAPTYPE_FEATURE_STATE",
    "CAPTYPE_OPTION_STATE",
    "CAPTYPE_UNSPECIFIED_STATE",
    "CAPTYPE_NO_MORE_ENUMS",
};

// The type strings of 24001 to 24010, built when the library is loaded.
const CXString g_typeStrings[] = {
    "any",
    "range",
    "dimension-range",
    "features",
    "values",
    "characters",
    "required",
    "user-definable",
    "is-supported",
    "list-of-ranges",
};
const CXString g_unknownTypeString(kUnknownText);

// The order in which a type string is matched.
const CapabilityTypeEnum kTypesByMatchOrder[] = {
    CAPTYPE_ANY,
    CAPTYPE_INT_RANGE,
    CAPTYPE_IS_SUPPORTED,
    CAPTYPE_LIST_OF_RANGES,
    CAPTYPE_DIMENSION_RANGE,
    CAPTYPE_SUPPORTED_FEATURES,
    CAPTYPE_SUPPORTED_VALUES,
    CAPTYPE_SUPPORTED_CHARS,
    CAPTYPE_REQUIRED_FEATURES,
    CAPTYPE_USER_DEFINABLE,
};

}  // namespace

CapabilityId::CapabilityId(const CXString& capabilityKeyword)
    : SettingId(ATTRID_CAPABILITY), m_feEnum(FEATURE_ENUM_ANY), m_capType(CAPTYPE_ANY)
{
    CapabilityDictionary& dictionary = GetCapabilityDictionaryInstance();
    const CapabilityDictionaryEntry* found = dictionary.FindEntryByName(capabilityKeyword);
    // An unknown keyword throws as the index's look-up does.
    const CapabilityDictionaryEntry& entry =
        found != nullptr ? *found : dictionary.GetNameIndex()->GetEntryRef(capabilityKeyword);
    m_feEnum = entry.GetFeatureEnum();
    m_capType = entry.GetCapabilityTypeEnum();
    m_cachedEntry.Keep(entry, dictionary.GetSerialNumber());
}

CapabilityId::CapabilityId(const CXString& featureKeyword, const CXString& typeString)
    : SettingId(ATTRID_CAPABILITY),
      m_feEnum(FeatureId(featureKeyword).GetFeatureEnum()),
      m_capType(GetCapabilityTypeFromString(typeString))
{
}

CapabilityId::~CapabilityId() = default;

void CapabilityId::swap(CapabilityId& other) noexcept
{
    std::swap(m_feEnum, other.m_feEnum);
    std::swap(m_capType, other.m_capType);
    std::swap(m_cachedEntry, other.m_cachedEntry);
}

void* CapabilityId::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_CAPABILITYID, size);
}

void CapabilityId::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_CAPABILITYID, block, size);
}

// ---- The dictionary and the cached entry ----

namespace {

// The calling thread's dictionary when its storage block or the dictionary
// is still to be made; out of line, so that the look-up made on every read
// of a capability's properties stays a few loads.
__attribute__((noinline, cold)) CapabilityDictionary& MakeThisThreadsCapabilityDictionary()
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    if (CapabilityDictionary* dictionary = block.GetCapabilityDictionary()) {
        return *dictionary;
    }
    // Stored only once it is complete: a failed build leaves the slot empty,
    // and the next request builds afresh.
    auto built = std::make_unique<CapabilityDictionary>();
    // Should the block have been given a dictionary meanwhile, that one stays:
    // it may be in use, the new one is not.
    if (CapabilityDictionary* dictionary = block.GetCapabilityDictionary()) {
        return *dictionary;
    }
    return block.SetCapabilityDictionary(std::move(built));
}

}  // namespace

CapabilityDictionary& CapabilityId::GetCapabilityDictionaryInstance()
{
    if (const CoreDllPerThreadStorage* block = CoreDllPerThreadStorage::PeekCoreDllPerThreadStorageObject()) {
        if (CapabilityDictionary* dictionary = block->GetCapabilityDictionary()) {
            return *dictionary;
        }
    }
    return MakeThisThreadsCapabilityDictionary();
}

const CapabilityDictionaryEntry& CapabilityId::GetCapabilityDictionaryEntry() const
{
    CapabilityDictionary& dictionary = GetCapabilityDictionaryInstance();
    if (const CapabilityDictionaryEntry* cached = m_cachedEntry.Find(dictionary.GetSerialNumber())) {
        return *cached;
    }
    const CapabilityDictionaryEntry* found = dictionary.FindEntryByKey(GetValueForChecksum());
    return m_cachedEntry.Keep(
        found != nullptr ? *found : dictionary.GetEnumAndTypeIndex()->GetEntryRef(GetValueForChecksum()),
        dictionary.GetSerialNumber());
}

const CapabilityDictionaryEntry& CapabilityId::GetCapabilityDictionaryEntry(tagFeatureEnum feature,
                                                                             CapabilityTypeEnum type)
{
    CapabilityDictionary& dictionary = GetCapabilityDictionaryInstance();
    const std::uint32_t key = GetValueForChecksumStatic(feature, type);
    const CapabilityDictionaryEntry* found = dictionary.FindEntryByKey(key);
    return found != nullptr ? *found : dictionary.GetEnumAndTypeIndex()->GetEntryRef(key);
}

// ---- AttributeId ----

bool CapabilityId::IsDynamicallyGeneratedAttributeId() const
{
    return FeatureId(m_feEnum).IsDynamicallyGeneratedAttributeId();
}

CXString CapabilityId::GetAsCpssString() const
{
    return GetUniqueName();
}

std::unique_ptr<AttributeId> CapabilityId::Clone() const
{
    return std::unique_ptr<AttributeId>(new CapabilityId(*this));
}

std::unique_ptr<SettingId> CapabilityId::CloneSettingId() const
{
    return std::unique_ptr<SettingId>(new CapabilityId(*this));
}

bool CapabilityId::IsEqual(const AttributeId& other) const
{
    return other.GetAttributeIdType() == ATTRID_CAPABILITY && *this == static_cast<const CapabilityId&>(other);
}

bool CapabilityId::IsEqualWithWildcards(const AttributeId& other) const
{
    if (other.GetAttributeIdType() != ATTRID_CAPABILITY) {
        return false;
    }
    const auto& theirs = static_cast<const CapabilityId&>(other);
    const bool features = m_feEnum == FEATURE_ENUM_ANY || theirs.m_feEnum == FEATURE_ENUM_ANY ||
                          m_feEnum == theirs.m_feEnum;
    const bool types = m_capType == CAPTYPE_ANY || theirs.m_capType == CAPTYPE_ANY || m_capType == theirs.m_capType;
    return features && types;
}

bool CapabilityId::IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const
{
    if (other.GetAttributeIdType() != ATTRID_CAPABILITY) {
        return false;
    }
    const auto& theirs = static_cast<const CapabilityId&>(other);
    return (theirs.m_feEnum == FEATURE_ENUM_ANY || theirs.m_feEnum == m_feEnum) &&
           (theirs.m_capType == CAPTYPE_ANY || theirs.m_capType == m_capType);
}

bool CapabilityId::LessThan(const AttributeId& other) const
{
    if (other.GetAttributeIdType() == ATTRID_CAPABILITY) {
        return *this < static_cast<const CapabilityId&>(other);
    }
    return ATTRID_CAPABILITY < other.GetAttributeIdType();
}

CXString CapabilityId::GetDumpDisplayString(bool detailed) const
{
    const tagFeatureEnum f = m_feEnum;
    const CapabilityTypeEnum t = m_capType;
    CXString featureText;
    if (!detailed) {
        featureText = TavikUtilities::formatString("%ld (0x%lx)", f, f);
    } else if (GetCapabilityDictionaryInstance().ContainsCapability(f, t)) {
        featureText = TavikUtilities::formatString("'%s' %ld (0x%lx)", GetUniqueName(), f, f);
    } else {
        // The feature's detailed text needs its entry; an unknown feature is
        // shown by number, so debug text never throws for a missing entry.
        const bool named = f == FEATURE_ENUM_ANY || f == FEATURE_ENUM_TKDV_JOB || FeatureId::DoesFeatureIdExist(f);
        featureText = FeatureId(f).GetDumpDisplayString(named);
    }
    return TavikUtilities::formatString("Cap=%s & %s (%ld / 0x%lx)", featureText, GetCapTypeDebugDisplayString(t), t,
                                        t);
}

// ---- SettingId ----

const AttributeId& CapabilityId::GetAttributeId() const
{
    return GetCapabilityDictionaryEntry().GetNestedAttributeId().GetAttributeId();
}

AttributeValue::AttributeValueEnum CapabilityId::GetSyntax() const
{
    return GetCapabilityDictionaryEntry().GetSyntax();
}

const NestedAttributeId& CapabilityId::GetNestedAttributeId() const
{
    return GetCapabilityDictionaryEntry().GetNestedAttributeId();
}

const CXString& CapabilityId::GetUniqueName() const
{
    return GetCapabilityDictionaryEntry().GetUniqueName();
}

AttributeValue::AttributeValueEnum CapabilityId::GetUniqueSyntax() const
{
    return GetCapabilityDictionaryEntry().GetUniqueSyntax();
}

CpssDefinedFlagEnum CapabilityId::GetCpssDefinedFlagEnum() const
{
    return GetCapabilityDictionaryEntry().GetCpssDefinedFlag();
}

CpssSyntax CapabilityId::GetCpssSyntax() const
{
    return CpssSyntax(GetCapabilityDictionaryEntry().GetCpssSyntax());
}

// ---- Entry reading ----

FeatureId CapabilityId::GetFeatureId() const
{
    return FeatureId(m_feEnum);
}

bool CapabilityId::IsListOfValuesParentCapability() const
{
    return GetCapabilityDictionaryEntry().IsListOfValuesParent();
}

bool CapabilityId::IsListOfValuesParentCapability(tagFeatureEnum feature, CapabilityTypeEnum type)
{
    return GetCapabilityDictionaryEntry(feature, type).IsListOfValuesParent();
}

AttributeValue::AttributeValueEnum CapabilityId::GetUniqueSyntax(tagFeatureEnum feature, CapabilityTypeEnum type)
{
    return GetCapabilityDictionaryEntry(feature, type).GetUniqueSyntax();
}

const CapabilityId& CapabilityId::GetCapabilityIdRef(tagFeatureEnum feature, CapabilityTypeEnum type)
{
    return GetCapabilityDictionaryEntry(feature, type).GetCapabilityId();
}

// ---- Static look-ups ----

bool CapabilityId::DoesCapabilityIdExist(const FeatureId& feature, CapabilityTypeEnum type)
{
    return GetCapabilityDictionaryInstance().ContainsCapability(feature.GetFeatureEnum(), type);
}

bool CapabilityId::DoesCapabilityIdExist(const CXString& capabilityKeyword)
{
    return GetCapabilityDictionaryInstance().FindEntryByName(capabilityKeyword) != nullptr;
}

std::vector<CapabilityTypeEnum> CapabilityId::GetCapabilityTypes(tagFeatureEnum feature)
{
    const CapabilityTypeList types = GetCapabilityTypeList(feature);
    return std::vector<CapabilityTypeEnum>(types.begin(), types.end());
}

CapabilityId::CapabilityTypeList CapabilityId::GetCapabilityTypeList(tagFeatureEnum feature)
{
    CapabilityTypeList types;
    GetCapabilityDictionaryInstance().GetFeatureIndex()->ForEachEntryRef(
        feature, [&types](const CapabilityDictionaryEntry* entry) {
            types.push_back(entry->GetCapabilityTypeEnum());
        });
    return types;
}

void CapabilityId::EnsureCapabilityIdsExistForFeature(const FeatureId& feature)
{
    GetCapabilityDictionaryInstance().AddCapabilityEntriesForFeature(feature);
}

const CapabilityId& CapabilityId::GetConstantCapabilityId(tagFeatureEnum feature, CapabilityTypeEnum type)
{
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetConstantCapabilityId(feature, type);
}

// ---- Type names ----

CXString CapabilityId::GetCapTypeDebugDisplayString(CapabilityTypeEnum type)
{
    const std::int64_t offset = static_cast<std::int64_t>(type) - CAPTYPE_ANY;
    if (offset < 0 || offset >= static_cast<std::int64_t>(std::size(kDebugNames))) {
        return kUnknownText;
    }
    return kDebugNames[offset];
}

const CXString& CapabilityId::GetCapabilityTypeString(CapabilityTypeEnum type)
{
    const std::int64_t offset = static_cast<std::int64_t>(type) - CAPTYPE_ANY;
    if (offset < 0 || offset >= static_cast<std::int64_t>(std::size(g_typeStrings))) {
        return g_unknownTypeString;
    }
    return g_typeStrings[offset];
}

CapabilityTypeEnum CapabilityId::GetCapabilityTypeFromString(const CXString& typeString)
{
    for (CapabilityTypeEnum type : kTypesByMatchOrder) {
        if (typeString.Compare(GetCapabilityTypeString(type)) == 0) {
            return type;
        }
    }
    return CAPTYPE_SUPPORTED_FEATURES;
}
