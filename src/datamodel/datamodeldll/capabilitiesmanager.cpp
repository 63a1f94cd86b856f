// The store, the read queries, the support test and the policies that
// depend on capabilities.
#include "datamodel/datamodeldll/capabilitiesmanager.h"

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingscontext.h"
#include "datamodel/notifications/statusfeaturemanager.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"

using namespace DataModelIds;

CapabilitiesManager::CapabilitiesManager(DataModelFeatureServices& services, DataModelModeEnum mode,
                                         bool readOnlyDataModel,
                                         FeatureChangeObserverManager* featureChangeObserverManager,
                                         EventObserverManager* eventObserverManager)
    : FeaturePolicies(mode),
      m_pServices(&services),
      m_pFeatureChangeObserverManager(featureChangeObserverManager),
      m_pEventObserverManager(eventObserverManager),
      m_bReadOnlyDataModel(readOnlyDataModel),
      m_isSupportedCache(CXString("<IsSupported>")),
      m_readOnlyCache(CXString("<IsReadOnly>")),
      m_requiredFeatureListCache(CXString("<RequiredFeatureList>"))
{
}

CapabilitiesManager::~CapabilitiesManager() = default;

// Makes the store on first use and returns the same object afterwards. Both observer managers are
// dereferenced here and not in the constructor, so they must be non-null and alive when the first
// query or write arrives.
Settings& CapabilitiesManager::GetCapabilitiesSettings()
{
    if (!m_pCapabilitiesSettings) {
        // The store makes missing parent lists as capabilities are written.
        const SettingsContext context(SETTINGS_CAPABILITIES, *m_pFeatureChangeObserverManager,
                                      *m_pEventObserverManager, true, nullptr,
                                      static_cast<IAttributeFilterCreator*>(m_pServices),
                                      static_cast<IFeaturesListListener*>(this), nullptr, nullptr, 401,
                                      IOECONTEXT_INCLUSIVE, nullptr);
        m_pCapabilitiesSettings = std::make_unique<Settings>(context);
    }
    return *m_pCapabilitiesSettings;
}

void CapabilitiesManager::SetSupportedFeatureNotificationManager(SupportedFeatureNotificationManager* manager)
{
    if (m_pSupportedFeatureNotificationManager == nullptr) {
        m_pSupportedFeatureNotificationManager = manager;
    }
}

// ---- Helpers ----

StatusFeatureManager* CapabilitiesManager::GetStatusFeatureManager() const
{
    return m_pServices->GetStatusFeatureManager();
}

bool CapabilitiesManager::IsStatusSettingSpecified(const SettingIdentifier& setting) const
{
    // The status-feature manager answers from the values it holds for the
    // setting; holding one means the status setting is specified. The
    // support test of every item of a long status list comes here, so the
    // answer must not copy the list.
    const StatusFeatureManager* manager = GetStatusFeatureManager();
    return manager != nullptr && manager->HoldsValuesForStatusFeature(setting);
}

bool CapabilitiesManager::HasCapabilityType(const SettingIdentifier& setting, CapabilityTypeEnum type)
{
    return CapabilityId::DoesCapabilityIdExist(FeatureId(setting.GetLeafFeatureEnum()), type);
}

bool CapabilitiesManager::IsStatusLeaf(const SettingIdentifier& setting) const
{
    return !setting.IsFeatJob() && IsStatus(FeatureId(setting.GetLeafFeatureEnum()));
}

// ---- Queries ----

TvkSharedPtr<SharedFeatureIdIndexedSets> CapabilitiesManager::GetSupportedFeatureSets(const SettingIdentifier& setting,
                                                                                      bool addStatusFeatures)
{
    // Context settings are taken out of the path, as the support test does, so a setting with and
    // without them gets the same sets.
    const SettingIdentifier plain =
        setting.ContainsCpssContextSettings() ? setting.GetWithoutCpssContextSettings() : setting;
    bool foundByFallBack = false;
    bool copied = false;
    const ListOfFeaturesSettingsReference reference =
        GetSupportedFeaturesReference(plain, foundByFallBack, copied, addStatusFeatures, false);
    // Each call makes a new object, so the result is not null even when no feature is supported.
    return TvkSharedPtr<SharedFeatureIdIndexedSets>(
        new SharedFeatureIdIndexedSets(reference.GetAsSharedFeatureIdIndexedSets()));
}

bool CapabilitiesManager::HasSupportedFeaturesCapability(const SettingIdentifier& setting)
{
    // A feature that the dictionary gives no supported-features capability
    // has none, rather than an unknown key.
    if (!CapabilityId::DoesCapabilityIdExist(FeatureId(setting.GetLeafFeatureEnum()), CAPTYPE_SUPPORTED_FEATURES)) {
        return false;
    }
    SettingValueStateEnum state = SETTING_ABSENT;
    bool foundByFallBack = false;
    bool copied = false;
    // The last three flags mean no status features, fall-back allowed and no copy, so a list found
    // through fall-back counts as present too.
    GetListOfFeaturesCapability(setting, CAPTYPE_SUPPORTED_FEATURES, state, foundByFallBack, copied, false, true,
                                false);
    return state != SETTING_ABSENT;
}

void CapabilitiesManager::GetSupportedFeaturesReference(ListOfFeaturesSettingsReference& reference,
                                                        const SettingIdentifier& setting, bool& foundByFallBack,
                                                        bool& copied, bool useFallBack, bool addStatusFeatures,
                                                        bool copy)
{
    SettingValueStateEnum state = SETTING_ABSENT;
    // The flags change places: this method takes useFallBack before addStatusFeatures, the call
    // takes them the other way round. The state is dropped, so a caller that must tell an absent
    // list from an empty one needs HasSupportedFeaturesCapability.
    reference = GetListOfFeaturesCapability(setting, CAPTYPE_SUPPORTED_FEATURES, state, foundByFallBack, copied,
                                            addStatusFeatures, useFallBack, copy);
}

ListOfFeaturesSettingsReference CapabilitiesManager::GetUserDefinableFeatures(const SettingIdentifier& setting)
{
    const TvkUniquePtr<SettingIdentifier> capability =
        MakeListOfFeaturesCapabilityIdentifier(setting, CAPTYPE_USER_DEFINABLE);
    // Bound to the setting's own capability from the start, so that a status feature, which skips
    // the look-up, still gets a reference to its place in the store.
    ListOfFeaturesSettingsReference result(GetCapabilitiesSettings(), *capability);
    if (IsStatusLeaf(setting)) {
        return result;
    }
    ListOfFeaturesCapabilitiesHelper helper(this, CAPTYPE_USER_DEFINABLE, &result);
    bool foundByFallBack = false;
    bool copied = false;
    LookUpCapability(setting, helper, *capability, foundByFallBack, copied, false);
    return result;
}

bool CapabilitiesManager::GetIntegerRange(const SettingIdentifier& setting, std::int32_t& lower,
                                          std::int32_t& upper)
{
    // A feature with no range capability leaves lower and upper as the caller set them.
    if (!HasCapabilityType(setting, CAPTYPE_INT_RANGE)) {
        return false;
    }
    if (IsStatusLeaf(setting)) {
        const StatusFeatureManager* manager = GetStatusFeatureManager();
        return manager != nullptr && manager->GetIntegerRangeForStatusFeature(setting, lower, upper);
    }
    RangeValuesCapabilitiesHelper helper(&lower, &upper);
    bool foundByFallBack = false;
    bool copied = false;
    return LookUpCapability(setting, helper, SettingIdentifier(setting, CAPTYPE_INT_RANGE), foundByFallBack, copied,
                            false) != SETTING_ABSENT;
}

bool CapabilitiesManager::GetDimensionRange(const SettingIdentifier& setting, Dimension& lower, Dimension& upper,
                                            bool /*flag*/)
{
    // Unlike integer ranges, dimension ranges are not offered for status features; both bounds
    // stay untouched.
    if (IsStatusLeaf(setting)) {
        return false;
    }
    RangeOfDimensionValuesCapabilitiesHelper helper(&lower, &upper);
    bool foundByFallBack = false;
    bool copied = false;
    return LookUpCapability(setting, helper, SettingIdentifier(setting, CAPTYPE_DIMENSION_RANGE), foundByFallBack,
                            copied, false) != SETTING_ABSENT;
}

bool CapabilitiesManager::GetResolutions(const SettingIdentifier& setting, std::vector<Resolution>& resolutions)
{
    // Cleared before any early return, so false for a status feature comes with an empty list and
    // not with the caller's old entries.
    resolutions.clear();
    if (IsStatusLeaf(setting)) {
        return false;
    }
    ResolutionValuesCapabilitiesHelper helper(&resolutions);
    bool foundByFallBack = false;
    bool copied = false;
    return LookUpCapability(setting, helper, SettingIdentifier(setting, CAPTYPE_SUPPORTED_VALUES), foundByFallBack,
                            copied, false) != SETTING_ABSENT;
}

bool CapabilitiesManager::GetListOfRanges(const SettingIdentifier& setting, std::vector<RangeOfInteger>& ranges)
{
    ranges.clear();
    if (!HasCapabilityType(setting, CAPTYPE_LIST_OF_RANGES) || IsStatusLeaf(setting)) {
        return false;
    }
    RangeOfIntegerValuesCapabilitiesHelper helper(&ranges);
    bool foundByFallBack = false;
    bool copied = false;
    return LookUpCapability(setting, helper, SettingIdentifier(setting, CAPTYPE_LIST_OF_RANGES), foundByFallBack,
                            copied, false) != SETTING_ABSENT;
}

bool CapabilitiesManager::GetSupportedValues(const SettingIdentifier& setting, std::vector<ValueId>& values)
{
    bool found = false;
    const ListOfValuesSettingsReference reference = GetSupportedValuesReference(setting, &found);
    reference.GetVectorOfValues(values);
    return found;
}

// Three sources in turn: the status-feature manager for a status feature, the kept references
// while keeping is on, and otherwise a look-up in the store. Only found lists enter the kept map,
// so a hit there can report found as true.
ListOfValuesSettingsReference CapabilitiesManager::GetSupportedValuesReference(const SettingIdentifier& setting,
                                                                              bool* found)
{
    bool isFound = false;
    ListOfValuesSettingsReference result;
    if (IsStatusLeaf(setting)) {
        if (const StatusFeatureManager* manager = GetStatusFeatureManager()) {
            result = manager->GetListOfValuesForStatusFeature(setting, isFound);
        }
    } else {
        const Settings& store = GetCapabilitiesSettings();
        if (m_bKeepSupportedValues) {
            // Must come before the search, or a reference kept at an older revision could be
            // handed out.
            ForgetKeptAnswersIfStoreMoved(store);
            if (const auto kept = m_keptSupportedValues.find(setting); kept != m_keptSupportedValues.end()) {
                if (found != nullptr) {
                    *found = true;
                }
                return kept->second;
            }
        }
        ListOfValuesCapabilitiesHelper helper(&result);
        bool foundByFallBack = false;
        bool copied = false;
        isFound = LookUpCapability(setting, helper, SettingIdentifier(setting, CAPTYPE_SUPPORTED_VALUES),
                                   foundByFallBack, copied, false) != SETTING_ABSENT;
        // Only a list read in place from an unchanged store is kept: one
        // inherited may be copied on a later reading, and the support of a
        // status feature's members follows the status-feature manager.
        if (m_bKeepSupportedValues && isFound && !foundByFallBack && !copied &&
            store.GetRevision() == m_keptValuesRevision && !HasStatusAncestor(setting)) {
            // The look-up may itself write to the store by copying an inherited value, so the
            // revision is compared again after it. If it was 7 when the memo was checked and is 8
            // now, the list is returned but not kept.
            m_keptSupportedValues.emplace(setting, result);
        }
    }
    if (found != nullptr) {
        *found = isFound;
    }
    return result;
}

// Both maps are emptied whether keeping is turned on or off, so a new spell of keeping starts with
// nothing and no reference stays behind after the last.
void CapabilitiesManager::KeepSupportedValues(bool keep)
{
    m_bKeepSupportedValues = keep;
    m_keptSupportedValues.clear();
    m_keptRequiredFeatures.clear();
}

// One revision number covers both maps, so they must be emptied together: after a write takes it
// from 5 to 6, neither may keep an entry from 5.
void CapabilitiesManager::ForgetKeptAnswersIfStoreMoved(const Settings& store)
{
    if (store.GetRevision() != m_keptValuesRevision) {
        m_keptSupportedValues.clear();
        m_keptRequiredFeatures.clear();
        m_keptValuesRevision = store.GetRevision();
    }
}

bool CapabilitiesManager::HasStatusAncestor(const SettingIdentifier& setting) const
{
    if (setting.IsFeatJob()) {
        return false;
    }
    // Starts at the parent, so the setting's own leaf is not tested. For a/b/c it looks at a/b,
    // then a, and stops at the job root.
    for (SettingIdentifier parent = setting.GetContextCopy(); !parent.IsFeatJob(); parent = parent.GetContextCopy()) {
        if (IsStatusLeaf(parent)) {
            return true;
        }
    }
    return false;
}

// A found but empty string and no string at all both return empty; only found tells them apart.
CXString CapabilitiesManager::GetSupportedCharacters(const SettingIdentifier& setting, bool* found)
{
    CXString characters;
    bool isFound = false;
    if (!IsStatusLeaf(setting) && HasCapabilityType(setting, CAPTYPE_SUPPORTED_CHARS)) {
        CharactersCapabilitiesHelper helper(&characters);
        bool foundByFallBack = false;
        bool copied = false;
        isFound = LookUpCapability(setting, helper, SettingIdentifier(setting, CAPTYPE_SUPPORTED_CHARS),
                                   foundByFallBack, copied, false) != SETTING_ABSENT;
    }
    if (found != nullptr) {
        *found = isFound;
    }
    return characters;
}

// Returns the stored flag as it is. False may mean a stored false or no entry at all, which found
// tells apart. Whether the parents are supported is not tested; IsFeatureSupported does that.
bool CapabilitiesManager::GetIsSupportedCapabilityValue_ThisIsNotATestForIsSupported(const SettingIdentifier& setting,
                                                                                     bool* found)
{
    bool value = false;
    bool isFound = false;
    if (!IsStatusLeaf(setting)) {
        IsSupportedCapabilitiesHelper helper(&value);
        bool foundByFallBack = false;
        bool copied = false;
        isFound = LookUpCapability(setting, helper, SettingIdentifier(setting, CAPTYPE_IS_SUPPORTED), foundByFallBack,
                                   copied, false) != SETTING_ABSENT;
    }
    if (found != nullptr) {
        *found = isFound;
    }
    return value;
}

void CapabilitiesManager::GetSupportedTopLevelFeatures(std::vector<FeatureId>& features)
{
    features.clear();
    const SettingIdentifier root(SettingIdentifier(), CAPTYPE_SUPPORTED_FEATURES);
    ListOfFeaturesSettingsReference reference(GetCapabilitiesSettings(), root);
    // Read straight from the job root's own list, with no look-up, so nothing is inherited and
    // nothing copied.
    GetCapabilitiesSettings().GetListOfFeaturesReference(root, reference);
    std::vector<FeatureId> listed;
    reference.GetVectorOfFeatures(listed);
    for (const FeatureId& feature : listed) {
        if (feature.GetFeatureEnum() != FEATURE_ENUM_TKDV_JOB) {
            features.push_back(feature);
        }
    }
}

void CapabilitiesManager::GetAllSupportedContextsForFeature(const FeatureId& feature,
                                                            std::vector<SettingIdentifier>& contexts)
{
    if (IsStatus(feature)) {
        return;
    }
    m_pServices->GetAllSupportedContextsForFeature(feature, contexts);
}

bool CapabilitiesManager::IsFeatureUserDefinable(const SettingIdentifier& parent, const FeatureId& feature,
                                                 bool /*flag*/)
{
    if (IsStatus(feature)) {
        return false;
    }
    return IsFeatureInCapabilityList(parent, CAPTYPE_USER_DEFINABLE, feature, true, false);
}

bool CapabilitiesManager::SupportsUserDefinedValues(const SettingIdentifier& setting, bool flag)
{
    // The permission lies with the parent: for a/b the user-definable list of a must name b. The
    // job root has no parent to ask.
    if (setting.IsFeatJob() || IsStatusLeaf(setting)) {
        return false;
    }
    return IsFeatureUserDefinable(setting.GetContextCopy(), FeatureId(setting.GetLeafFeatureEnum()), flag);
}

bool CapabilitiesManager::GetLinkedCapabilitiesSource(const SettingIdentifier& target,
                                                      SettingIdentifier& source) const
{
    for (const auto& [linkSource, linkTarget] : m_links) {
        if (linkTarget == target) {
            // A caller may pass the key of the link itself as source, and then there is nothing to
            // assign.
            if (&source != &linkSource) {
                source = linkSource;
            }
            return true;
        }
    }
    return false;
}

// ---- Support ----

bool CapabilitiesManager::IsFeatureSupported(const SettingIdentifier& setting, bool useCache,
                                             bool useCacheForAncestors)
{
    // Status answers come before the cache and do not enter it here, because they follow the
    // status-feature manager and not the store.
    if (IsStatusLeaf(setting)) {
        return IsStatusSettingSpecified(setting);
    }
    if (setting.ContainsCpssContextSettings()) {
        // Stripped before the cache is searched, so both forms of a path share one entry. The
        // recursion goes one level, as the stripped path holds no context settings.
        return IsFeatureSupported(setting.GetWithoutCpssContextSettings(), useCache, useCacheForAncestors);
    }
    if (useCache) {
        if (const bool* cached = m_isSupportedCache.Find(setting)) {
            return *cached;
        }
    }
    // useCacheForAncestors goes in for both flags. The inner test works on the same key as this
    // one, parent plus leaf, so it is that flag, not useCache, that decides whether the inner test
    // reads and stores it.
    const bool supported =
        setting.IsFeatJob() || IsFeatureSupportedInParent(setting.GetContextCopy(),
                                                          FeatureId(setting.GetLeafFeatureEnum()),
                                                          useCacheForAncestors, useCacheForAncestors);
    if (useCache) {
        m_isSupportedCache.Store(setting, supported);
    }
    return supported;
}

bool CapabilitiesManager::IsFeatureSupportedInParent(const SettingIdentifier& parent, const FeatureId& feature,
                                                     bool useCache, bool useCacheForAncestors)
{
    if (IsStatus(feature)) {
        return IsStatusSettingSpecified(SettingIdentifier(parent, feature));
    }
    if (parent.ContainsCpssContextSettings()) {
        return IsFeatureSupportedInParent(parent.GetWithoutCpssContextSettings(), feature, useCache,
                                          useCacheForAncestors);
    }
    // The key equals the full setting that IsFeatureSupported uses, so an answer stored by either
    // method serves both.
    const SettingIdentifier key(parent, feature);
    if (useCache) {
        if (const bool* cached = m_isSupportedCache.Find(key)) {
            return *cached;
        }
    }
    // A feature is supported only below a supported parent. The two methods call each other up the
    // path: a/b/c asks for a/b, that asks for a, and a stops at the job root.
    const bool parentSupported =
        parent.IsFeatJob() || IsFeatureSupported(parent, useCacheForAncestors, useCacheForAncestors);
    FeatureId tested = feature;
    // A context feature is looked up in the parent's list by its base feature, but its answer is
    // cached under its own key. With no base found it is tested itself.
    if (feature.GetParentTypeEnum() == E_CPSS_XXX_CONTEXT_PARENT) {
        if (std::unique_ptr<FeatureId> base = feature.TryToGetParentFeatureCorrespondingToThisContextFeature()) {
            tested = *base;
        }
    }
    bool supported = false;
    if (parentSupported) {
        // Needed again, since the base may be a status feature where the asked feature was not.
        if (IsStatus(tested)) {
            supported = IsStatusSettingSpecified(SettingIdentifier(parent, tested));
        } else if (const auto known = m_supportedFeatureLists.find(parent);
                   useCache && known != m_supportedFeatureLists.end()) {
            // A kept list spares the look-up: once it has been stored for one member of a parent,
            // the others only search these sets.
            supported = known->second.IsFeatureIdInAnySet(tested);
        } else {
            SettingValueStateEnum state = SETTING_ABSENT;
            bool foundByFallBack = false;
            bool copied = false;
            const ListOfFeaturesSettingsReference list = GetListOfFeaturesCapability(
                parent, CAPTYPE_SUPPORTED_FEATURES, state, foundByFallBack, copied, false, true, false);
            supported = state != SETTING_ABSENT && list.GetAsSharedFeatureIdIndexedSets().IsFeatureIdInAnySet(tested);
            // A list read in place is kept for the parent's other members; one
            // inherited or copied is read afresh each time, as its reading
            // may copy it.
            if (useCache && state != SETTING_ABSENT && !foundByFallBack && !copied) {
                // These sets carry no store revision, unlike the kept values, so they stay in use
                // until ForgetKeptFeatureLists empties the map.
                m_supportedFeatureLists.emplace(parent, list.GetAsSharedFeatureIdIndexedSets());
            }
        }
    }
    if (useCache) {
        // A no is stored as well, also one that comes from an unsupported parent, so a parent that
        // becomes supported needs the answers forgotten.
        m_isSupportedCache.Store(key, supported);
    }
    return supported;
}

// Yes/no answers are worked out from kept lists, so both go together; clearing the answers alone
// would let old lists produce the same answers again.
void CapabilitiesManager::ForgetSupportAnswers()
{
    m_isSupportedCache.Clear();
    ForgetKeptFeatureLists();
    if (!m_keptSupportedValues.empty()) {
        m_keptSupportedValues.clear();
    }
    if (!m_keptRequiredFeatures.empty()) {
        m_keptRequiredFeatures.clear();
    }
}

void CapabilitiesManager::ForgetKeptFeatureLists()
{
    m_supportedFeatureLists.clear();
    m_requiredFeatureLists.clear();
}

// Has no cache flag: a kept list is used whenever there is one. It tests only the list and not
// whether the parent is supported.
bool CapabilitiesManager::IsFeatureInRequiredList(const SettingIdentifier& parent, const FeatureId& feature)
{
    if (const auto known = m_requiredFeatureLists.find(parent); known != m_requiredFeatureLists.end()) {
        return known->second.IsFeatureIdInAnySet(feature);
    }
    SettingValueStateEnum state = SETTING_ABSENT;
    bool foundByFallBack = false;
    bool copied = false;
    const ListOfFeaturesSettingsReference list = GetListOfFeaturesCapability(
        parent, CAPTYPE_REQUIRED_FEATURES, state, foundByFallBack, copied, false, true, false);
    // Nothing is kept for an absent list, so the next question looks again and sees one that was
    // written meanwhile.
    if (state == SETTING_ABSENT) {
        return false;
    }
    // As for the support test: only a list read in place is kept.
    if (!foundByFallBack && !copied) {
        m_requiredFeatureLists.emplace(parent, list.GetAsSharedFeatureIdIndexedSets());
    }
    return list.GetAsSharedFeatureIdIndexedSets().IsFeatureIdInAnySet(feature);
}

// ---- Policies ----

bool CapabilitiesManager::IsRequired(const SettingIdentifier& setting, bool /*flag*/) const
{
    if (setting.IsFeatJob()) {
        return true;
    }
    const FeatureId feature(setting.GetLeafFeatureEnum());
    switch (feature.GetRequiredPolicyEnum()) {
    case E_REQUIRED_ALWAYS:
        return true;
    case E_REQUIRED_MAYBE:
        // Only this policy depends on the capabilities, through the parent's required list.
        // Mutable is used because the look-up may build the store and fill the kept lists, which a
        // const method could not do.
        return Mutable().IsFeatureInRequiredList(setting.GetContextCopy(), feature);
    default:
        return false;
    }
}

// Works in two stages: first the reasons that hold whatever the capabilities say, then a required
// setting whose capabilities leave one choice.
bool CapabilitiesManager::IsReadOnly(const SettingIdentifier& setting, bool flag) const
{
    if (m_bReadOnlyDataModel || IsStatusLeaf(setting) || IsNonDocumentFeatureInDocumentMode(setting) ||
        IsNonDeviceFeatureInDeviceMode(setting) ||
        (!setting.IsFeatJob() && IsCodeDriven(FeatureId(setting.GetLeafFeatureEnum()))) || IsImmutable(setting)) {
        return true;
    }
    // An optional setting can still be left out, so a single supported value does not make it
    // read-only.
    if (!IsRequired(setting, true)) {
        return false;
    }
    CapabilitiesManager& self = Mutable();
    switch (setting.GetSetting().GetSyntax()) {
    case AttributeValue::AVTE_OPTION: {
        bool found = false;
        const ListOfValuesSettingsReference values = self.GetSupportedValuesReference(setting, &found);
        // Exactly one value and no values of the user's own: an empty list, a second value or a
        // user-definable feature leaves the setting writable.
        return values.GetSize() == 1 && !self.SupportsUserDefinedValues(setting, true);
    }
    case AttributeValue::AVTE_INTEGER:
    case AttributeValue::AVTE_RANGEOFINTEGER: {
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        // A range of 1 to 1 is read-only, 1 to 99 is not. The result is not looked at: for a
        // feature without a range capability both stay 0 and so count as equal.
        self.GetIntegerRange(setting, lower, upper);
        return lower == upper;
    }
    case AttributeValue::AVTE_DIMENSION:
    case AttributeValue::AVTE_RANGEOFDIMENSION: {
        Dimension lower;
        Dimension upper;
        self.GetDimensionRange(setting, lower, upper, flag);
        // Unlike the integer bounds, these are compared for equivalence in micrometres rather than
        // for exact equality.
        return lower.IsEquivalent(upper, DU_MICROMETRES, 0, 0.499999);
    }
    default:
        return false;
    }
}

bool CapabilitiesManager::IsExportTkifCapable(const SettingIdentifier& setting) const
{
    // The base class must be named: an unqualified call would come back to this method without
    // end.
    return FeaturePolicies::IsExportTkifCapable(setting);
}

bool CapabilitiesManager::IsImportTkifCapable(const SettingIdentifier& setting) const
{
    return FeaturePolicies::IsImportTkifCapable(setting);
}

bool CapabilitiesManager::IsPrintedTkifCapable(const SettingIdentifier& setting) const
{
    // The plain policy is tested first, so a setting it rules out does not touch the store.
    if (!IsPrintedTkifCapable_ThisDoesNotConsiderCapabilities(setting)) {
        return false;
    }
    SettingIdentifier printList = setting.GetContextCopy();
    // The leaf is swapped for the print list beside it: for a/b the path becomes a plus the print
    // feature, and that path's supported list must name b.
    printList.PushFeature(FEATURE_ENUM_TKDV_PRINT_TKIF);
    return Mutable().IsFeatureInCapabilityList(printList, CAPTYPE_SUPPORTED_FEATURES,
                                               FeatureId(setting.GetLeafFeatureEnum()), false, true);
}
