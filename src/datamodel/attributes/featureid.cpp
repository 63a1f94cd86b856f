/*
 * Gives feature ids their behaviour: each holds little more than an enumerator, and its properties
 * are read from the matching entry in the calling thread's feature dictionary. Nearly every
 * property getter goes through GetFeatureDictionaryEntry, which finds that dictionary, tries the
 * entry cached in the id and looks the enumerator up on a miss. CreateNewFeature adds run-time
 * features to the same dictionary, links them with the features whose values they share and may
 * create a companion context feature. The dictionary is per thread, but the two counters that
 * supply new enumerators are shared by the whole process, hence atomic.
 */
#include "datamodel/attributes/featureid.h"

#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/attributes/featurevaluesharing.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kFeatureIdSource = "datamodel/attributes/featureid";

// Appended to build a context feature's name and measured to cut it off again, so both directions
// must keep using this one constant.
const CXString g_contextSuffix("-context");

// Run-time public numbers stop here: from 2000 on the private table features
// begin, and the private counter serves instead.
constexpr std::int32_t kPrivateRangeStart = 2000;

// The unsigned comparison puts negative enumerators outside the range as well: 1999 is below it,
// while 2000 and -1 (which becomes 4294967295) are not.
bool IsBelowPrivateRange(tagFeatureEnum feature)
{
    return static_cast<std::uint32_t>(feature) < static_cast<std::uint32_t>(kPrivateRangeStart);
}

}  // namespace

static_assert(sizeof(FeatureId) <= 32, "a FeatureId fits its 32-byte pool block");

std::atomic<std::int32_t> FeatureId::m_sfeNextAvailableFeatureEnum{1156};
std::atomic<std::int32_t> FeatureId::m_sfeNextAvailablePrivateFeatureEnum{2455};

// Accepts a unique name or, for a feature with a "-default" companion, its default name; both lead
// to the same enumerator. FEATURE_ENUM_ANY is only a placeholder until the look-up succeeds, and a
// failed look-up leaves by exception, so no id with the placeholder results.
FeatureId::FeatureId(const CXString& name) : SettingId(ATTRID_FEATURE), m_feEnum(FEATURE_ENUM_ANY)
{
    FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    const FeatureDictionaryEntry* found = dictionary.FindEntryByName(name);
    // An unknown name throws as the index's look-up does.
    const FeatureDictionaryEntry& entry = found != nullptr ? *found : dictionary.GetNameIndex()->GetEntryRef(name);
    m_feEnum = entry.GetFeatureEnum();
    // The entry is already in hand, so keeping it spares the first property read a second look-up.
    // The serial number records which dictionary it came from.
    m_cachedEntry.Keep(entry, dictionary.GetSerialNumber());
}

FeatureId::~FeatureId() = default;

// The cached entry has to travel with its enumerator; swapping only the enumerators would leave
// each id answering with the other feature's properties.
void FeatureId::swap(FeatureId& other) noexcept
{
    std::swap(m_feEnum, other.m_feEnum);
    std::swap(m_cachedEntry, other.m_cachedEntry);
}

// Single ids made with new, including those from Clone and std::make_unique, take their block from
// the FeatureId pool. The matching delete below must name the same pool and pass the size on.
void* FeatureId::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_FEATUREID, size);
}

void FeatureId::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_FEATUREID, block, size);
}

// ---- The dictionary and the cached entry ----

namespace {

// The calling thread's dictionary when its storage block or the dictionary
// is still to be made; out of line, so that the look-up made on every read
// of a feature's properties stays a few loads.
__attribute__((noinline, cold)) FeatureDictionary& MakeThisThreadsFeatureDictionary()
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    // Checked again here because this path is also taken when only the storage block was missing
    // from the caller's view; a dictionary already in the slot is used, not replaced.
    if (FeatureDictionary* dictionary = block.GetFeatureDictionary()) {
        return *dictionary;
    }
    // Stored only once it is complete: a failed build leaves the slot empty,
    // and the next request builds afresh.
    return block.SetFeatureDictionary(std::make_unique<FeatureDictionary>());
}

// The entry of the enumerator; throws as the index's look-up does. Out of
// line, so that reading a cached entry stays a few loads.
__attribute__((noinline)) const FeatureDictionaryEntry& LookUpEntry(FeatureDictionary& dictionary,
                                                                    tagFeatureEnum feature)
{
    // A null result is turned into the index's exception on the next line, so callers get a valid
    // reference or no return at all.
    const FeatureDictionaryEntry* entry = dictionary.FindEntryByEnum(feature);
    return entry != nullptr ? *entry : dictionary.GetEnumIndex()->GetEntryRef(feature);
}

}  // namespace

// Inline in this file's callers: it is asked at every read of a feature's
// properties.
__attribute__((always_inline)) inline FeatureDictionary& FeatureId::GetFeatureDictionaryInstance()
{
    // The peek may yield null and is tested for it; making the block is left to the slow path.
    if (const CoreDllPerThreadStorage* block = CoreDllPerThreadStorage::PeekCoreDllPerThreadStorageObject()) {
        if (FeatureDictionary* dictionary = block->GetFeatureDictionary()) {
            return *dictionary;
        }
    }
    return MakeThisThreadsFeatureDictionary();
}

// Returns the entry for this enumerator in the calling thread's dictionary. An id that was first
// read on one thread and is then read on another meets a different serial number, so the cached
// entry is passed over and the look-up runs again. The method is const, yet a miss rewrites the
// cache. An enumerator without an entry throws.
const FeatureDictionaryEntry& FeatureId::GetFeatureDictionaryEntry() const
{
    FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    if (const FeatureDictionaryEntry* cached = m_cachedEntry.Find(dictionary.GetSerialNumber())) {
        return *cached;
    }
    return m_cachedEntry.Keep(LookUpEntry(dictionary, m_feEnum), dictionary.GetSerialNumber());
}

// ---- AttributeId ----

CXString FeatureId::GetAsCpssString() const
{
    // For a list-of-values feature this is the nesting keyword, otherwise the leaf name.
    return GetUniqueName();
}

std::unique_ptr<AttributeId> FeatureId::Clone() const
{
    return std::unique_ptr<AttributeId>(new FeatureId(*this));
}

std::unique_ptr<SettingId> FeatureId::CloneSettingId() const
{
    return std::unique_ptr<SettingId>(new FeatureId(*this));
}

// The type test must come first, since the cast is valid only for another FeatureId. Only
// enumerators count: cached entries are ignored, and FEATURE_ENUM_ANY equals nothing but itself
// here.
bool FeatureId::IsEqual(const AttributeId& other) const
{
    return other.GetAttributeIdType() == ATTRID_FEATURE &&
           static_cast<const FeatureId&>(other).m_feEnum == m_feEnum;
}

// A wildcard on either side matches. The relation is therefore not transitive: 5 matches the
// wildcard and the wildcard matches 7, but 5 does not match 7, so it cannot serve as the equality
// of a sorted or hashed container.
bool FeatureId::IsEqualWithWildcards(const AttributeId& other) const
{
    if (other.GetAttributeIdType() != ATTRID_FEATURE) {
        return false;
    }
    const tagFeatureEnum theirs = static_cast<const FeatureId&>(other).m_feEnum;
    return theirs == FEATURE_ENUM_ANY || theirs == m_feEnum || m_feEnum == FEATURE_ENUM_ANY;
}

// Direction matters: feature 5 asked about the wildcard answers true, while the wildcard asked
// about feature 5 answers false.
bool FeatureId::IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const
{
    if (other.GetAttributeIdType() != ATTRID_FEATURE) {
        return false;
    }
    const tagFeatureEnum theirs = static_cast<const FeatureId&>(other).m_feEnum;
    return theirs == FEATURE_ENUM_ANY || theirs == m_feEnum;
}

// Features sort among themselves by enumerator; against another kind of attribute id the type
// decides, which keeps the features together in a mixed ordering.
bool FeatureId::LessThan(const AttributeId& other) const
{
    if (other.GetAttributeIdType() == ATTRID_FEATURE) {
        return m_feEnum < static_cast<const FeatureId&>(other).m_feEnum;
    }
    return ATTRID_FEATURE < other.GetAttributeIdType();
}

// The named form reads the unique name and so throws for an enumerator without an entry, apart
// from the two special values below. The unnamed form needs no dictionary and works for any
// number.
CXString FeatureId::GetDumpDisplayString(bool named) const
{
    const tagFeatureEnum e = m_feEnum;
    const CXString& d = GetFeatureEnumDumpString(e, true);
    CXString name;
    if (named) {
        // The wildcard and the root are named without a dictionary.
        name = e == FEATURE_ENUM_ANY ? CXString("any") : e == FEATURE_ENUM_TKDV_JOB ? CXString("job-level")
                                                                                   : GetUniqueName();
    }
    // The number is printed in decimal and hexadecimal. Without a dump string, enumerator 17 in
    // the unnamed form reads "Feat=17 (0x11)".
    if (!d.IsEmpty()) {
        return named ? TavikUtilities::formatString("Feat='%s' (%s) %ld (0x%lx)", name, d, e, e)
                     : TavikUtilities::formatString("Feat=%s %ld (0x%lx)", d, e, e);
    }
    return named ? TavikUtilities::formatString("Feat='%s' %ld (0x%lx)", name, e, e)
                 : TavikUtilities::formatString("Feat=%ld (0x%lx)", e, e);
}

// ---- SettingId ----

const AttributeId& FeatureId::GetAttributeId() const
{
    // The answer comes from the nested id stored in the dictionary entry, not from this object, so
    // the reference's lifetime is tied to the entry.
    return GetFeatureDictionaryEntry().GetNestedAttributeId().GetAttributeId();
}

AttributeValue::AttributeValueEnum FeatureId::GetSyntax() const
{
    return GetFeatureDictionaryEntry().GetSyntax();
}

const NestedAttributeId& FeatureId::GetNestedAttributeId() const
{
    return GetFeatureDictionaryEntry().GetNestedAttributeId();
}

// Refers to text held by the dictionary entry. Copy it if it must outlast the entry or be used
// while entries are being replaced.
const CXString& FeatureId::GetUniqueName() const
{
    return GetFeatureDictionaryEntry().GetUniqueName();
}

// Differs from GetSyntax only for a list-of-values parent: that one reports AVTE_LISTOFVALUES
// here, and the syntax stored in its record there.
AttributeValue::AttributeValueEnum FeatureId::GetUniqueSyntax() const
{
    return GetFeatureDictionaryEntry().GetUniqueSyntax();
}

CpssDefinedFlagEnum FeatureId::GetCpssDefinedFlagEnum() const
{
    return GetFeatureDictionaryEntry().GetCpssDefinedFlag();
}

CpssSyntax FeatureId::GetCpssSyntax() const
{
    return CpssSyntax(GetFeatureDictionaryEntry().GetCpssSyntax());
}

// ---- Entry reading ----

const CXString& FeatureId::GetUniqueNameForDefaults() const
{
    // With a "-default" companion, a unique name "media" yields "media-default"; without one the
    // unique name comes back unchanged.
    return GetFeatureDictionaryEntry().GetUniqueNameForDefaults();
}

const CXString& FeatureId::GetFeatureLeafName() const
{
    return GetFeatureDictionaryEntry().GetLeafName();
}

// The list names the other members of the sharing group, as CreateNewFeature and
// ShareValuesWithANewFeature maintain it. It refers into the entry, so copy it before doing
// anything that changes the group.
const FeatureIdList& FeatureId::GetFeaturesWithSameValues() const
{
    return GetFeatureDictionaryEntry().GetFeaturesSharingValues();
}

// Falls back to the leaf name when no display string has been set on the entry.
const CXString& FeatureId::GetDisplayString() const
{
    return GetFeatureDictionaryEntry().GetDisplayString();
}

bool FeatureId::IsListOfValuesParentFeature() const
{
    return GetFeatureDictionaryEntry().IsListOfValuesParent();
}

ParentTypeEnum FeatureId::GetParentTypeEnum() const
{
    return GetFeatureDictionaryEntry().GetParentType();
}

XxxDefaultFlagEnum FeatureId::GetXxxDefaultFlagEnum() const
{
    return GetFeatureDictionaryEntry().GetXxxDefaultFlag();
}

RequiredPolicyEnum FeatureId::GetRequiredPolicyEnum() const
{
    return GetFeatureDictionaryEntry().GetRequiredPolicy();
}

DataModelModeEnum FeatureId::GetMode() const
{
    return GetFeatureDictionaryEntry().GetMode();
}

CapabilitySourceEnum FeatureId::GetCapabilitySourceEnum() const
{
    return GetFeatureDictionaryEntry().GetCapabilitySource();
}

ImmutablePolicyEnum FeatureId::GetImmutablePolicyEnum() const
{
    return GetFeatureDictionaryEntry().GetImmutablePolicy();
}

StatusFlagEnum FeatureId::GetStatusFlagEnum() const
{
    return GetFeatureDictionaryEntry().GetStatusFlag();
}

TkifParticipationEnum FeatureId::GetTkifParticipationEnum() const
{
    return GetFeatureDictionaryEntry().GetTkifParticipation();
}

CodeDrivenFlagEnum FeatureId::GetCodeDrivenFlagEnum() const
{
    return GetFeatureDictionaryEntry().GetCodeDrivenFlag();
}

DevmodeParticipationEnum FeatureId::GetDevmodeParticipationEnum() const
{
    return GetFeatureDictionaryEntry().GetDevmodeParticipation();
}

SavedSettingsParticipationEnum FeatureId::GetSavedSettingsParticipationEnum() const
{
    return GetFeatureDictionaryEntry().GetSavedSettingsParticipation();
}

DefaultSettingsParticipationEnum FeatureId::GetDefaultSettingsParticipationEnum() const
{
    return GetFeatureDictionaryEntry().GetDefaultSettingsParticipation();
}

DriverDefaultsParticipationEnum FeatureId::GetDriverDefaultsParticipationEnum() const
{
    return GetFeatureDictionaryEntry().GetDriverDefaultsParticipation();
}

StockListParticipateEnum FeatureId::GetStockListParticipateEnum() const
{
    return GetFeatureDictionaryEntry().GetStockListParticipate();
}

CapabilitiesValidationPolicyEnum FeatureId::GetCapabilitiesValidationPolicyEnum() const
{
    return GetFeatureDictionaryEntry().GetCapabilitiesValidationPolicy();
}

StateOnlyFlagEnum FeatureId::GetStateOnlyFlagEnum() const
{
    return GetFeatureDictionaryEntry().GetStateOnlyFlag();
}

bool FeatureId::IsParentFeature() const
{
    return GetParentTypeEnum() != E_NOT_A_PARENT;
}

// Narrower than IsParentFeature: only these three parent types count. The context look-ups further
// down do not use this test; they rule out E_NOT_A_PARENT and E_CPSS_XXX_CONTEXT_PARENT and accept
// the rest.
bool FeatureId::IsContextParentFeature() const
{
    const ParentTypeEnum parentType = GetParentTypeEnum();
    return parentType == E_UNMANAGED_CONTEXT_PARENT || parentType == E_MANAGED_CONTEXT_PARENT ||
           parentType == E_CPSS_XXX_CONTEXT_PARENT;
}

bool FeatureId::IsCpssContextFeature() const
{
    return GetParentTypeEnum() == E_CPSS_XXX_CONTEXT_PARENT;
}

// Tests the stored syntax, not the unique one, so a list-of-values parent whose stored syntax is
// option or string also qualifies.
bool FeatureId::AreDynamicallyGeneratedValuesAllowed() const
{
    const AttributeValue::AttributeValueEnum syntax = GetSyntax();
    return syntax == AttributeValue::AVTE_OPTION || syntax == AttributeValue::AVTE_STRING;
}

// ---- Context features ----

CXString FeatureId::GetUniqueNameForCpssContextFeatureCorrespondingToThisFeature() const
{
    // A parent "media" gives "media-context"; a non-parent or a feature that is itself a context
    // gives its own name. The result is only text: nothing here checks that such a feature exists.
    const ParentTypeEnum parentType = GetParentTypeEnum();
    if (parentType == E_NOT_A_PARENT || parentType == E_CPSS_XXX_CONTEXT_PARENT) {
        return GetUniqueName();
    }
    return GetUniqueName() + g_contextSuffix;
}

CXString FeatureId::GetUniqueNameForFeatureCorrespondingToThisCpssContextFeature() const
{
    if (GetParentTypeEnum() != E_CPSS_XXX_CONTEXT_PARENT) {
        return GetUniqueName();
    }
    // Cuts by length alone, relying on the name of a context feature ending in the suffix:
    // "media-context" has 13 characters, less 8 leaves "media".
    const CXString& name = GetUniqueName();
    return name.Left(name.GetLength() - g_contextSuffix.GetLength());
}

std::unique_ptr<FeatureId> FeatureId::TryToGetCorrespondingContextFeature() const
{
    // Null means either that this kind of feature has no context counterpart or that the
    // counterpart is not in this thread's dictionary.
    const ParentTypeEnum parentType = GetParentTypeEnum();
    if (parentType == E_NOT_A_PARENT || parentType == E_CPSS_XXX_CONTEXT_PARENT) {
        return nullptr;
    }
    const CXString contextName = GetUniqueName() + g_contextSuffix;
    // Asked first because the constructor by name throws for an unknown name, whereas this method
    // reports absence as null.
    if (GetFeatureDictionaryInstance().GetNameIndex()->FindEntry(contextName) == nullptr) {
        return nullptr;
    }
    return std::make_unique<FeatureId>(contextName);
}

std::unique_ptr<FeatureId> FeatureId::TryToGetParentFeatureCorrespondingToThisContextFeature() const
{
    // The reverse of TryToGetCorrespondingContextFeature: only a context feature has an answer,
    // and a parent name not in the dictionary gives null rather than an exception.
    if (GetParentTypeEnum() != E_CPSS_XXX_CONTEXT_PARENT) {
        return nullptr;
    }
    const CXString parentName = GetUniqueNameForFeatureCorrespondingToThisCpssContextFeature();
    if (GetFeatureDictionaryInstance().GetNameIndex()->FindEntry(parentName) == nullptr) {
        return nullptr;
    }
    return std::make_unique<FeatureId>(parentName);
}

const CXString& FeatureId::GetCpssContextFeatureSuffix()
{
    return g_contextSuffix;
}

// ---- Static look-ups ----

namespace {

// The entry of the enumerator; throws as the index's look-up does.
const FeatureDictionaryEntry& EntryOf(FeatureDictionary& dictionary, tagFeatureEnum feature)
{
    // The usual hit is served here; on a miss LookUpEntry takes over and raises the exception.
    const FeatureDictionaryEntry* entry = dictionary.FindEntryByEnum(feature);
    return entry != nullptr ? *entry : LookUpEntry(dictionary, feature);
}

}  // namespace

// The id returned lives inside the entry's nested id, so no FeatureId is made for the caller. It
// belongs to the calling thread's dictionary, and an unknown enumerator throws.
const FeatureId& FeatureId::GetFeatureIdRef(tagFeatureEnum feature)
{
    return EntryOf(GetFeatureDictionaryInstance(), feature).GetLeafId();
}

bool FeatureId::IsListOfValuesParentFeature(tagFeatureEnum feature)
{
    return EntryOf(GetFeatureDictionaryInstance(), feature).IsListOfValuesParent();
}

AttributeValue::AttributeValueEnum FeatureId::GetUniqueSyntax(tagFeatureEnum feature)
{
    return EntryOf(GetFeatureDictionaryInstance(), feature).GetUniqueSyntax();
}

// Default names count as existing too, since the name look-up answers for both keys of an entry.
bool FeatureId::DoesFeatureIdExist(const CXString& name)
{
    return GetFeatureDictionaryInstance().FindEntryByName(name) != nullptr;
}

// On failure the output argument keeps the value the caller gave it. No exception is raised for an
// unknown name, unlike the constructor by name.
bool FeatureId::FindFeatureEnum(const CXString& name, tagFeatureEnum& feature)
{
    const FeatureDictionaryEntry* entry = GetFeatureDictionaryInstance().FindEntryByName(name);
    if (entry == nullptr) {
        return false;
    }
    feature = entry->GetFeatureEnum();
    return true;
}

bool FeatureId::DoesFeatureIdExist(tagFeatureEnum feature)
{
    return GetFeatureDictionaryInstance().FindEntryByEnum(feature) != nullptr;
}

bool FeatureId::IsDeprecatedFeature(tagFeatureEnum feature)
{
    // The result is not needed, as IsDeprecated is static, but the call makes the thread's
    // dictionary if there is none yet, and a failure to build it surfaces here.
    GetFeatureDictionaryInstance();
    return FeatureDictionary::IsDeprecated(feature);
}

// Served from the thread's storage block rather than from a dictionary entry, so it is a different
// object from the one GetFeatureIdRef returns.
const FeatureId& FeatureId::GetConstantFeatureId(tagFeatureEnum feature)
{
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker().GetConstantFeatureId(feature);
}

// ---- Run-time features ----

tagFeatureEnum FeatureId::GenerateUniqueFeatureEnum(bool privateFeature)
{
    if (!privateFeature) {
        // A public request advances the public counter while it stays below
        // the private range; the number itself always comes from the private
        // counter, which no table feature reaches, so no number is given twice.
        std::int32_t current = m_sfeNextAvailableFeatureEnum.load();
        // A failed exchange reloads current, so the range is tested afresh on each turn and
        // competing threads cannot push the counter past 2000. Starting from 1156, it stops moving
        // after 844 public requests.
        while (IsBelowPrivateRange(static_cast<tagFeatureEnum>(current)) &&
               !m_sfeNextAvailableFeatureEnum.compare_exchange_weak(current, current + 1)) {
        }
    }
    // fetch_add returns the value before the increment, so the first caller gets 2455 and the next
    // 2456, whichever threads they run on. A number drawn for a creation that later fails is not
    // handed back.
    return static_cast<tagFeatureEnum>(m_sfeNextAvailablePrivateFeatureEnum.fetch_add(1));
}

FeatureId FeatureId::CreateNewFeature(
    const CXString& name, AttributeValue::AttributeValueEnum syntax, DataModelModeEnum mode,
    CapabilitySourceEnum capabilitySource, CpssDefinedFlagEnum cpssDefined, RequiredPolicyEnum required,
    ImmutablePolicyEnum immutable, StatusFlagEnum status, TkifParticipationEnum tkif, CodeDrivenFlagEnum codeDriven,
    DevmodeParticipationEnum devmode, SavedSettingsParticipationEnum savedSettings,
    DefaultSettingsParticipationEnum defaultSettings, DriverDefaultsParticipationEnum driverDefaults,
    StockListParticipateEnum stockList, CapabilitiesValidationPolicyEnum capabilitiesValidation,
    StateOnlyFlagEnum stateOnly, ParentTypeEnum parentType, XxxDefaultFlagEnum xxxDefault,
    const FeatureIdList& featuresSharingValues, const CpssSyntax& cpssSyntax, tagFeatureEnum feature,
    const CXString* displayName)
{
    // The new feature is entered in the calling thread's dictionary only. Both duplicate checks
    // come before anything is changed, so a name or number already taken leaves the dictionary's
    // entries and the counters as they were.
    FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    FeatureNameIndex* names = dictionary.GetNameIndex();
    if (names->FindEntry(name) != nullptr) {
        ThrowTavikException<ExceptionDuplicateDictionaryIndexEntry>(kFeatureIdSource, 902,
                                                                    "FeatureId::CreateNewFeature");
    }
    // FEATURE_ENUM_ANY asks for a number to be drawn; any other value is used as given and must
    // not be taken.
    const bool drawNumber = feature == FEATURE_ENUM_ANY;
    if (!drawNumber && dictionary.GetEnumIndex()->FindEntry(feature) != nullptr) {
        ThrowTavikException<ExceptionDuplicateDictionaryIndexEntry>(kFeatureIdSource, 918,
                                                                    "FeatureId::CreateNewFeature");
    }

    // The sharing list is that of its first feature, plus that feature. It
    // is made before a number is drawn, so an unknown first feature draws none.
    FeatureIdList sharing = featuresSharingValues;
    // Only the first feature of the caller's list is consulted; its own list supplies the rest of
    // the group. If A shares with B, creating C with A in the list gives C the members B and A,
    // and the loop further down adds C to both.
    if (featuresSharingValues.GetNumberOfFeatures() != 0) {
        const FeatureId first = featuresSharingValues.GetFeature(0);
        // This must be a copy: the entry it comes from is replaced when the new feature is linked,
        // while the loop still walks the list.
        sharing = first.GetFeaturesWithSameValues();
        sharing.AddFeature(first);
    }

    CpssSyntax::CpssSyntaxEnum cpss = cpssSyntax.GetSyntaxEnum();
    // A CPSS syntax chosen by the caller is kept. Only ECPSS_NO_SYNTAX has one derived from the
    // attribute syntax.
    if (cpss == CpssSyntax::ECPSS_NO_SYNTAX) {
        switch (syntax) {
        case AttributeValue::AVTE_INTEGER:
            cpss = CpssSyntax::ECPSS_INTEGER;
            break;
        case AttributeValue::AVTE_BOOLEAN:
            cpss = CpssSyntax::ECPSS_BOOLEAN;
            break;
        case AttributeValue::AVTE_STRING:
            cpss = CpssSyntax::ECPSS_TEXT;
            break;
        case AttributeValue::AVTE_RANGEOFINTEGER:
            cpss = CpssSyntax::ECPSS_RANGE;
            break;
        case AttributeValue::AVTE_RESOLUTION:
            cpss = CpssSyntax::ECPSS_RESOLUTION;
            break;
        case AttributeValue::AVTE_BYTES:
            cpss = CpssSyntax::ECPSS_OCTETSTRING;
            break;
        case AttributeValue::AVTE_DATETIME:
            cpss = CpssSyntax::ECPSS_DATETIME;
            break;
        case AttributeValue::AVTE_DIMENSION:
            cpss = CpssSyntax::ECPSS_DIMENSION;
            break;
        case AttributeValue::AVTE_RANGEOFDIMENSION:
            cpss = CpssSyntax::ECPSS_RANGEOFDIMENSION;
            break;
        case AttributeValue::AVTE_LISTOFATTRIBUTES:
            cpss = CpssSyntax::ECPSS_COLLECTION;
            break;
        case AttributeValue::AVTE_LISTOFVALUES:
            cpss = CpssSyntax::ECPSS_1SETOF;
            break;
        default:
            // Syntaxes without a case of their own, AVTE_OPTION among them, become keywords.
            cpss = CpssSyntax::ECPSS_KEYWORD;
            break;
        }
    }

    const tagFeatureEnum e = drawNumber ? GenerateUniqueFeatureEnum(false) : feature;

    auto entry = std::make_unique<FeatureDictionaryEntry>(
        NestedAttributeId(e), syntax, mode, capabilitySource, cpssDefined, required, immutable, status, tkif,
        codeDriven, devmode, savedSettings, defaultSettings, driverDefaults, stockList, capabilitiesValidation,
        stateOnly, parentType, xxxDefault, sharing, CpssSyntax(cpss), name);
    // Has to happen before the entry is handed over, as the pointer is empty after the move. A
    // null display name leaves the leaf name to be shown.
    if (displayName != nullptr) {
        entry->SetDisplayString(*displayName);
    }
    dictionary.GetDictionary().AddEntry(std::move(entry));

    // Made only after the entry is in the dictionary, because the steps below read the new
    // feature's properties through this id.
    FeatureId created(e);
    const std::uint32_t sharingCount = sharing.GetNumberOfFeatures();
    if (sharingCount != 0) {
        for (std::uint32_t i = 0; i < sharingCount; ++i) {
            // Makes the sharing mutual: the new entry already lists the others, and each of them
            // now lists the new feature.
            sharing.GetFeature(i).ShareValuesWithANewFeature(created);
        }
        FeatureValueSharing::ShareValuesBetweenTheseFeatures(sharing.GetFeature(0), created);
    }

    // A context parent gets its "-context" feature unless it exists already.
    if (parentType != E_NOT_A_PARENT && parentType != E_CPSS_XXX_CONTEXT_PARENT) {
        const CXString contextName = created.GetUniqueName() + g_contextSuffix;
        // A context feature that already exists is left as it is, and no number is drawn for it.
        if (names->FindEntry(contextName) == nullptr) {
            // True only when the caller passed a number below 2000, since drawn numbers start at
            // 2455. Number 1500, for example, makes the companion take part in default settings by
            // save and load; a drawn number gives it no participation.
            const bool publicRange = IsBelowPrivateRange(e);
            const tagFeatureEnum contextFeature = GenerateUniqueFeatureEnum(!publicRange);
            // The recursion ends after one level, because the companion's parent type,
            // E_CPSS_XXX_CONTEXT_PARENT, fails the test above. Its number is passed explicitly, so
            // the inner call draws none. A name containing "tkdv-" at any position, not just at
            // the start, marks it as not CPSS-defined.
            CreateNewFeature(contextName, AttributeValue::AVTE_LISTOFATTRIBUTES, mode, capabilitySource,
                             contextName.Find(CXString("tkdv-")) >= 0 ? E_NOT_CPSS_DEFINED : E_IS_CPSS_DEFINED,
                             E_REQUIRED_NEVER, E_IMMUTABLE_MAYBE, E_NOT_STATUS, E_TKIF_NO_PARTICIPATION,
                             E_NOT_CODE_DRIVEN, E_DEVMODE_NO_PARTICIPATION, E_SAVED_SETTINGS_NO_PARTICIPATION,
                             publicRange ? E_DEFAULT_SETTINGS_SAVE_AND_LOAD : E_DEFAULT_SETTINGS_NO_PARTICIPATION,
                             E_DRIVER_DEFAULTS_NO_PARTICIPATION, E_STOCK_LIST_NO_PARTICIPATION,
                             E_CAPABILITIES_ONLY_CHILDREN_VALIDATED, E_NOT_STATE_ONLY, E_CPSS_XXX_CONTEXT_PARENT,
                             E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(), CpssSyntax(CpssSyntax::ECPSS_COLLECTION),
                             contextFeature, nullptr);
        }
    }

    // Called for its effect on the cache: the entry is looked up now, if it is not cached already,
    // so the id is ready for use when it is returned.
    created.GetFeatureDictionaryEntry();
    return created;
}

void FeatureId::ShareValuesWithANewFeature(const FeatureId& newFeature) const
{
    const FeatureDictionaryEntry& mine = GetFeatureDictionaryEntry();
    // Makes a repeated call harmless: a feature already listed causes no copy and no replacement.
    if (mine.GetFeaturesSharingValues().IsFeatureInList(newFeature)) {
        return;
    }
    // The change is made on a copy and goes into the dictionary as a whole through ReplaceEntry;
    // the stored entry is not edited directly.
    FeatureDictionaryEntry changed(mine);
    changed.AddFeatureSharingValues(newFeature);

    FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    Dictionary<FeatureDictionaryEntry>& entries = dictionary.GetDictionary();
    // Held from finding the stored entry until it has been replaced, so the pointer obtained in
    // between stays the right one. It is released when the method returns.
    OwnedCriticalResource lock(entries.GetLock());
    // Adding to the sharing list leaves the enumerator alone, so the changed copy still has the
    // key under which the stored entry is found.
    FeatureDictionaryEntry* stored = dictionary.GetEnumIndex()->GetStoredEntryRef(changed);
    entries.ReplaceEntry(*stored, changed);
}

// ---- Display strings ----

const CXString& FeatureId::GetFeatureEnumDumpString(tagFeatureEnum, bool)
{
    // Static because the function returns a reference, which has to outlive the call.
    static const CXString empty;
    return empty;
}

CXString FeatureId::GetCpssDisplayStringForFeatureList(const std::vector<FeatureId>& features)
{
    CXString text;
    for (const FeatureId& feature : features) {
        // The separator goes in front of every item once there is text, so three names read "a, b,
        // c" and an empty vector yields an empty string.
        if (!text.IsEmpty()) {
            text += CXString(", ");
        }
        text += feature.GetAsCpssString();
    }
    return text;
}

CXString FeatureId::GetVectorOfFeaturesDumpDisplayString(const std::vector<FeatureId>& features)
{
    CXString text;
    for (const FeatureId& feature : features) {
        if (!text.IsEmpty()) {
            text += CXString(", ");
        }
        // The unnamed form needs no dictionary, so enumerators without an entry can be dumped too.
        // Features 17 and 18 without dump strings give "Feat=17 (0x11), Feat=18 (0x12)".
        text += feature.GetDumpDisplayString(false);
    }
    return text;
}

CXString FeatureId::GetDebugDisplayStringForMode(DataModelModeEnum value)
{
    // This and the functions that follow pass the value to an overload of
    // DataModelIds::GetDebugDisplayString picked by the enum type, so the parameter type, not the
    // function name, decides which text comes back.
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForCapabilitySource(CapabilitySourceEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForCpssDefinedFlag(CpssDefinedFlagEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForRequired(RequiredPolicyEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForMutability(ImmutablePolicyEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForStatus(StatusFlagEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForTkifCapable(TkifParticipationEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForCodeDriven(CodeDrivenFlagEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForDevModeParticipation(DevmodeParticipationEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForSavedSettingsParticipation(SavedSettingsParticipationEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForDefaultSettingsParticipation(DefaultSettingsParticipationEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForDriverDefaults(DriverDefaultsParticipationEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForStockListParticipate(StockListParticipateEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForValidateCapabilities(CapabilitiesValidationPolicyEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
// The kind of feature is expressed by the state-only flag, the same value GetStateOnlyFlagEnum
// returns.
CXString FeatureId::GetDebugDisplayStringForKindOfFeature(StateOnlyFlagEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForParentType(ParentTypeEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
CXString FeatureId::GetDebugDisplayStringForDefaultName(XxxDefaultFlagEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}
