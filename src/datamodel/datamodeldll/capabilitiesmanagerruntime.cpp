// Features and values met by name at run time: found in the calling
// thread's dictionaries, or entered there when missing.
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/runtimeentryexceptions.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

// Passed as the source name with each exception thrown here; the method name is added as the
// message text.
constexpr const char* kCapabilitiesManagerRuntimeSource = "datamodel/datamodeldll/capabilitiesmanagerruntime";

// Accepts ASCII letters and digits plus hyphen, underscore and full stop. The ranges are spelled
// out so that the answer does not depend on a locale: an accented letter, a space or a slash is
// refused.
bool IsKeywordCharacter(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'-' ||
           ch == u'_' || ch == u'.';
}

}  // namespace

// Decides whether a name may become a new dictionary entry. An empty name fails, one of exactly
// kMaxRunTimeNameLength characters still passes, and the first character outside the keyword set
// ends the test. For instance "tray-2.a" passes and "tray 2" fails at the space.
bool CapabilitiesManager::IsRunTimeKeyword(const CXString& name)
{
    if (name.IsEmpty() || name.GetLength() > kMaxRunTimeNameLength) {
        return false;
    }
    for (int i = 0; i < name.GetLength(); ++i) {
        if (!IsKeywordCharacter(name[i])) {
            return false;
        }
    }
    return true;
}

// The gate each creating path here goes through before it adds an entry. It throws on a bad name
// or a used-up quota, so a caller that gets control back may create exactly one entry.
void CapabilitiesManager::AdmitRunTimeCreation(const CXString& name, const char* method)
{
    if (!IsRunTimeKeyword(name)) {
        ThrowTavikException<ExceptionInvalidRunTimeName>(kCapabilitiesManagerRuntimeSource, __LINE__,
                                                         CXString("CapabilitiesManager::") + CXString(method));
    }
    // The name is tested first, so a refused name uses up nothing of the quota. With a limit of N,
    // creations 1 to N pass and the next one throws.
    if (m_runTimeCreations >= kMaxRunTimeCreations) {
        ThrowTavikException<ExceptionTooManyRunTimeEntries>(kCapabilitiesManagerRuntimeSource, __LINE__,
                                                            CXString("CapabilitiesManager::") + CXString(method));
    }
    // Counted before the entry is made: if the creation that follows throws, its place in the
    // quota stays taken.
    ++m_runTimeCreations;
}

// Looks by name first, then by number, and calls create when both miss. A name match wins even if
// that feature has another number than the requested one; a number match returns a feature that
// may bear another name. FEATURE_ENUM_ANY stands for no particular number and skips the second
// search.
FeatureId CapabilitiesManager::FindOrCreateFeature(const CXString& name, tagFeatureEnum requested, bool& created,
                                                   const std::function<FeatureId()>& create)
{
    created = false;
    if (FeatureId::DoesFeatureIdExist(name)) {
        return FeatureId(name);
    }
    if (requested != FEATURE_ENUM_ANY && FeatureId::DoesFeatureIdExist(requested)) {
        return FeatureId(requested);
    }
    FeatureId feature = create();
    // Set after create has returned, so created stays false when create throws.
    created = true;
    return feature;
}

// Finds a device feature by name alone, or creates it. For a feature that exists already, syntax,
// cpssSyntax and mode have no effect; addToJob applies to found and new features alike.
FeatureId CapabilitiesManager::GetOrCreateDeviceFeature(const CXString& name, AttributeValue::AttributeValueEnum syntax,
                                                        const CpssSyntax& cpssSyntax, DataModelModeEnum mode,
                                                        bool addToJob)
{
    bool created = false;
    const FeatureId feature = FindOrCreateFeature(name, FEATURE_ENUM_ANY, created, [&] {
        AdmitRunTimeCreation(name, "GetOrCreateDeviceFeature");
        return FeatureId::CreateNewFeature(
            name, syntax, mode, E_CAPSOURCE_DEVICE, E_NOT_CPSS_DEFINED, E_REQUIRED_MAYBE, E_IMMUTABLE_NEVER,
            E_NOT_STATUS, E_TKIF_PRINT_EXPORT_AND_IMPORT, E_NOT_CODE_DRIVEN, E_DEVMODE_SAVE_AND_LOAD,
            E_SAVED_SETTINGS_SAVE_AND_LOAD, E_DEFAULT_SETTINGS_SAVE_AND_LOAD, E_DRIVER_DEFAULTS_FULL_PARTICIPATION,
            E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_FULLY_VALIDATED, E_NOT_STATE_ONLY, E_NOT_A_PARENT,
            E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(), cpssSyntax, FEATURE_ENUM_ANY, nullptr);
    });
    // Capability ids are made for a feature new to the dictionaries; one that was found skips this
    // step.
    if (created) {
        CapabilityId::EnsureCapabilityIdsExistForFeature(feature);
    }
    if (addToJob) {
        AddFeatureSupportedCapability(SettingIdentifier::GetConstantFeatureIdWithContext(FEATURE_ENUM_TKDV_JOB),
                                      feature, true);
    }
    return feature;
}

// Finds or creates a batch of immutable, state-only integer features and declares them supported
// by the job in one call at the end. If one name is refused part way, the exception leaves the
// features created before it in place, but none of the batch has been added to the job by then.
void CapabilitiesManager::GetOrCreateStateFeatures(const std::vector<StateFeature>& features, DataModelModeEnum mode,
                                                   bool addToJob)
{
    std::vector<FeatureId> announced;
    if (addToJob) {
        announced.reserve(features.size());
    }
    for (const auto& [name, requested] : features) {
        bool created = false;
        // The structured bindings are captured through named references because C++17 does not let
        // a lambda capture a structured binding directly.
        const FeatureId feature = FindOrCreateFeature(name, requested, created, [&, &name = name,
                                                                                  &requested = requested] {
            AdmitRunTimeCreation(name, "GetOrCreateStateFeatures");
            return FeatureId::CreateNewFeature(
                name, AttributeValue::AVTE_INTEGER, mode, E_CAPSOURCE_OTHER, E_NOT_CPSS_DEFINED, E_REQUIRED_MAYBE,
                E_IMMUTABLE_ALWAYS, E_NOT_STATUS, E_TKIF_NO_PARTICIPATION, E_NOT_CODE_DRIVEN,
                E_DEVMODE_NO_PARTICIPATION, E_SAVED_SETTINGS_NO_PARTICIPATION, E_DEFAULT_SETTINGS_NO_PARTICIPATION,
                E_DRIVER_DEFAULTS_NO_PARTICIPATION, E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_NOT_VALIDATED,
                E_IS_STATE_ONLY, E_NOT_A_PARENT, E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(),
                CpssSyntax(CpssSyntax::ECPSS_INTEGER), requested, nullptr);
        });
        if (addToJob) {
            announced.push_back(feature);
        }
    }
    if (addToJob) {
        AddListOfFeaturesSupportedCapability(
            SettingIdentifier::GetConstantFeatureIdWithContext(FEATURE_ENUM_TKDV_JOB), announced, true);
    }
}

FeatureId CapabilitiesManager::GetOrCreateStateFeature(const CXString& name, tagFeatureEnum feature,
                                                       DataModelModeEnum mode, bool addToJob)
{
    // A batch of one, so a single state feature passes the same checks and gets the same policies
    // as a list of them.
    GetOrCreateStateFeatures({StateFeature(name, feature)}, mode, addToJob);
    return FeatureId(feature);
}

// The general form, where the caller chooses most policies. They count only when the feature is
// created: a feature found by name or by number comes back with the policies it already has.
FeatureId CapabilitiesManager::GetOrCreateFeature(
    const CXString& name, tagFeatureEnum requested, AttributeValue::AttributeValueEnum syntax,
    DriverDefaultsParticipationEnum driverDefaults, const CpssSyntax& cpssSyntax, RequiredPolicyEnum required,
    ImmutablePolicyEnum immutable, CodeDrivenFlagEnum codeDriven, DevmodeParticipationEnum devmode,
    SavedSettingsParticipationEnum savedSettings, DefaultSettingsParticipationEnum defaultSettings,
    StockListParticipateEnum stockList, CapabilitiesValidationPolicyEnum validation, ParentTypeEnum parentType,
    XxxDefaultFlagEnum defaultName, const FeatureIdList& featuresSharingValues, DataModelModeEnum mode,
    const CXString* displayName)
{
    bool created = false;
    const FeatureId feature = FindOrCreateFeature(name, requested, created, [&] {
        AdmitRunTimeCreation(name, "GetOrCreateFeature");
        return FeatureId::CreateNewFeature(name, syntax, mode, E_CAPSOURCE_OTHER, E_NOT_CPSS_DEFINED, required,
                                           immutable, E_NOT_STATUS, E_TKIF_NO_PARTICIPATION, codeDriven, devmode,
                                           savedSettings, defaultSettings, driverDefaults, stockList, validation,
                                           E_NOT_STATE_ONLY, parentType, defaultName, featuresSharingValues,
                                           cpssSyntax, requested, displayName);
    });
    if (created) {
        CapabilityId::EnsureCapabilityIdsExistForFeature(feature);
    }
    return feature;
}

// Searches by name within the feature, then by number, and creates the value last. The number
// search does not take the feature into account, so a requested number must belong to a value
// meant for this feature. displayString is used for a new value only.
ValueId CapabilitiesManager::GetOrCreateValue(const FeatureId& feature, const CXString& name,
                                              tagValueEnum requested, const CXString* displayString)
{
    if (ValueId::DoesValueIdExist(feature, name)) {
        return ValueId(feature, name);
    }
    if (requested != VALUE_ENUM_UNSPECIFIED && ValueId::DoesValueIdExist(requested)) {
        return ValueId(requested);
    }
    AdmitRunTimeCreation(name, "GetOrCreateValue");
    return ValueId::CreateNewValueHelper(feature, name, displayString, requested);
}

ValueId CapabilitiesManager::GetValueIdForStringValue(const FeatureId& feature, const CXString& value,
                                                      const CXString& displayString)
{
    const AttributeValue::AttributeValueEnum syntax = feature.GetSyntax();
    // A value missing from an option or string feature has to pass the keyword check and counts
    // towards the quota. Known values, and values of other syntaxes such as integers, go straight
    // to the helper.
    if (!ValueId::DoesValueIdExist(feature, value) &&
        (syntax == AttributeValue::AVTE_OPTION || syntax == AttributeValue::AVTE_STRING)) {
        AdmitRunTimeCreation(value, "GetValueIdForStringValue");
    }
    return ValueId::GetValueIdForStringValueHelper(feature, value, &displayString);
}

// The same admission rule without a display string; the helper gets null in its place. A change to
// the rule has to be made in both overloads.
ValueId CapabilitiesManager::GetValueIdForStringValue(const FeatureId& feature, const CXString& value)
{
    const AttributeValue::AttributeValueEnum syntax = feature.GetSyntax();
    if (!ValueId::DoesValueIdExist(feature, value) &&
        (syntax == AttributeValue::AVTE_OPTION || syntax == AttributeValue::AVTE_STRING)) {
        AdmitRunTimeCreation(value, "GetValueIdForStringValue");
    }
    return ValueId::GetValueIdForStringValueHelper(feature, value, nullptr);
}

void CapabilitiesManager::ChangeValueDisplayString(const ValueId& value, const CXString& displayString)
{
    // The value is const here, so the change is made through a temporary id built from the same
    // number.
    ValueId(value.GetValueEnum()).ChangeAssociatedDisplayString(displayString);
}

MediaHandler& CapabilitiesManager::GetMediaHandler()
{
    return m_pServices->GetMediaHandlerRef();
}
