#include "datamodel/datamodeldll/datamodelfeatureservices.h"

#include <utility>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/defaultvaluesetterforfeatureref.h"
#include "datamodel/datamodeldll/disablesettingsnotifications.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/featurereffactory.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangefeatureref.h"
#include "datamodel/featureref/rangeofdimensionfeatureref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/defersettingsnotifications.h"
#include "datamodel/notifications/eventobserversubject.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"
#include "datamodel/transactions/transactionmanager.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/settingsimporter.h"
#include "datamodel/translators/tkiftranslator.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kDataModelFeatureServicesSource = "datamodel/datamodeldll/datamodelfeatureservices";

[[noreturn]] void ThrowDataModelServiceNotSupplied(int line, const char* method)
{
    ThrowTavikException<ExceptionApplicationFailure>(kDataModelFeatureServicesSource, line, method);
}

void RequireSyntax(bool fits, int line, const char* method)
{
    if (!fits) {
        ThrowTavikException<ExceptionFeatureIsOfADifferentType>(kDataModelFeatureServicesSource, line, method);
    }
}

// The leaf setting's own syntax; the wildcard stands for any option.
AttributeValue::AttributeValueEnum OwnSyntax(const SettingIdentifier& setting)
{
    if (FeatureRef::IsWildcardLeaf(setting)) {
        return AttributeValue::AVTE_OPTION;
    }
    return setting.GetSetting().GetSyntax();
}

// The syntax that chooses the reference GetFeature makes: a list of values
// addressed without an item is the list, anything else its own syntax.
AttributeValue::AttributeValueEnum ReferenceSyntax(const SettingIdentifier& setting)
{
    if (FeatureRef::IsWildcardLeaf(setting)) {
        return AttributeValue::AVTE_OPTION;
    }
    if (setting.GetLeafSettingUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
        !setting.TryToGetLeafListOfValuesItemId()) {
        return AttributeValue::AVTE_LISTOFVALUES;
    }
    return setting.GetSetting().GetSyntax();
}

// Whether GetFeature has a reference for the syntax: every syntax without a
// kind of its own maps to the option kind, which only options may take.
bool HasReferenceKind(AttributeValue::AttributeValueEnum syntax)
{
    return syntax == AttributeValue::AVTE_OPTION ||
           FeatureRef::GetFeatureRefTypeForSyntax(syntax) != FEATURE_REF_OPTION_FEATURE;
}

}  // namespace

DataModelFeatureServices::DataModelFeatureServices() = default;

DataModelFeatureServices::~DataModelFeatureServices() = default;

const FeatureRefComponents& DataModelFeatureServices::GetFeatureRefComponents()
{
    if (!m_pFeatureRefComponents) {
        auto components = std::make_unique<FeatureRefComponents>();
        components->m_pFeatureServices = this;
        components->m_pCurrentSettings = &GetCurrentSettingsRef();
        components->m_pFeaturePolicies = &GetFeaturePoliciesRef();
        components->m_pCapabilitiesManager = &GetCapabilitiesRef();
        components->m_pDefaultSettings = &GetDefaultSettingsRef();
        m_pFeatureRefComponents = std::move(components);
    }
    return *m_pFeatureRefComponents;
}

// ---- Observers ----

void DataModelFeatureServices::RegisterObserver(IObserver& observer, const EventId& event, std::uint32_t priority)
{
    GetEventObserverManagerRef().RegisterObserverWithPriority(observer, EventObserverSubject(event), priority);
}

void DataModelFeatureServices::UnregisterObserver(IObserver& observer, const EventId& event, std::uint32_t priority)
{
    GetEventObserverManagerRef().UnregisterObserverWithPriority(observer, EventObserverSubject(event), priority);
}

void DataModelFeatureServices::RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                                                std::uint32_t priority)
{
    RegisterObserver(observer, instance, SettingIdentifier(setting), changeKind, priority);
}

void DataModelFeatureServices::RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                const SettingIdentifier& setting, std::uint32_t priority)
{
    RegisterObserver(observer, instance, SettingIdentifier(setting), priority);
}

void DataModelFeatureServices::RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                SettingIdentifier&& setting, const FeatureChangeId& changeKind,
                                                std::uint32_t priority)
{
    BaseFeatureChangeRegistrationOperator::Apply(FeatureChangeRegisterOperator(GetFeatureChangeObserverManagerRef()),
                                                 observer, instance, std::move(setting), changeKind, priority);
}

void DataModelFeatureServices::RegisterObserverForEach(
    const IObserver& observer, const SettingIdentifier& setting,
    std::span<const BaseFeatureChangeRegistrationOperator::InstanceAndChange> pairs, std::uint32_t priority)
{
    BaseFeatureChangeRegistrationOperator::ApplyEach(
        FeatureChangeRegisterOperator(GetFeatureChangeObserverManagerRef()), observer, setting, pairs, priority);
}

void DataModelFeatureServices::RegisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                SettingIdentifier&& setting, std::uint32_t priority)
{
    RegisterObserver(observer, instance, std::move(setting),
                     FeatureChangeId(FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED), priority);
}

void DataModelFeatureServices::UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                  const SettingIdentifier& setting, const FeatureChangeId& changeKind,
                                                  std::uint32_t priority)
{
    UnregisterObserver(observer, instance, SettingIdentifier(setting), changeKind, priority);
}

void DataModelFeatureServices::UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                  const SettingIdentifier& setting, std::uint32_t priority)
{
    UnregisterObserver(observer, instance, SettingIdentifier(setting), priority);
}

void DataModelFeatureServices::UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                  SettingIdentifier&& setting, const FeatureChangeId& changeKind,
                                                  std::uint32_t priority)
{
    BaseFeatureChangeRegistrationOperator::Apply(
        FeatureChangeUnregisterOperator(GetFeatureChangeObserverManagerRef()), observer, instance, std::move(setting),
        changeKind, priority);
}

void DataModelFeatureServices::UnregisterObserver(const IObserver& observer, const SettingsInstanceId& instance,
                                                  SettingIdentifier&& setting, std::uint32_t priority)
{
    UnregisterObserver(observer, instance, std::move(setting),
                       FeatureChangeId(FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED), priority);
}

void DataModelFeatureServices::ProcessEvent(const EventNotification& notification)
{
    GetEventObserverManagerRef().SendNotification(notification, notification.GetObserverSubject());
}

void DataModelFeatureServices::RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                       const SettingIdentifier& setting, std::uint32_t priority)
{
    GetUpgradeServicesRef().RegisterUpgradeObserver(observer, instance, setting, priority);
}

void DataModelFeatureServices::RegisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                       SettingIdentifier&& setting, std::uint32_t priority)
{
    GetUpgradeServicesRef().RegisterUpgradeObserver(observer, instance, std::move(setting), priority);
}

void DataModelFeatureServices::UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                         const SettingIdentifier& setting, std::uint32_t priority)
{
    GetUpgradeServicesRef().UnregisterUpgradeObserver(observer, instance, setting, priority);
}

void DataModelFeatureServices::UnregisterUpgradeObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                         SettingIdentifier&& setting, std::uint32_t priority)
{
    GetUpgradeServicesRef().UnregisterUpgradeObserver(observer, instance, std::move(setting), priority);
}

void DataModelFeatureServices::RegisterForUpgradeEvent(IObserver& observer, std::uint32_t priority)
{
    GetUpgradeServicesRef().RegisterForUpgradeEvent(observer, priority);
}

void DataModelFeatureServices::UnregisterForUpgradeEvent(IObserver& observer, std::uint32_t priority)
{
    GetUpgradeServicesRef().UnregisterForUpgradeEvent(observer, priority);
}

// ---- Mass set and notification control ----

void DataModelFeatureServices::BeginMassSet()
{
    GetFeatureChangeObserverManagerRef().DisableObserverNotification();
}

void DataModelFeatureServices::EndMassSet()
{
    // The end of the outermost hold delivers what is staged, in one pass:
    // ending the hold with a delivery of its own and then notifying again
    // walked the staged bundles twice at the end of every constraint run.
    GetFeatureChangeObserverManagerRef().EndObserverNotificationHold();
    NotifyObservers();
}

void DataModelFeatureServices::NotifyObservers()
{
    GetFeatureChangeObserverManagerRef().NotifyObservers();
}

std::unique_ptr<DeferSettingsNotifications> DataModelFeatureServices::GetDeferSettingsNotificationsAutoPtr(
    SettingsEnum settings)
{
    if (settings != SETTINGS_CURRENT) {
        return nullptr;
    }
    return std::make_unique<DeferSettingsNotifications>(GetCurrentSettingsRef());
}

std::unique_ptr<DisableSettingsNotifications> DataModelFeatureServices::GetDisableSettingsNotificationsAutoPtr(
    SettingsEnum settings)
{
    if (settings != SETTINGS_CURRENT) {
        return nullptr;
    }
    return std::make_unique<DisableSettingsNotifications>(GetCurrentSettingsRef());
}

void DataModelFeatureServices::PermanentlyDisableSettingsNotifications(bool)
{
    Settings& current = GetCurrentSettingsRef();
    DisableSettingsNotificationsOf(current);
    current.SetNotificationsPermanentlyDisabled();
}

void DataModelFeatureServices::DisableSettingsNotificationsOf(SettingsNotificationManager& manager)
{
    manager.DisableNotifications();
}

void DataModelFeatureServices::EnableSettingsNotificationsOf(SettingsNotificationManager& manager)
{
    manager.EnableNotifications();
}

// ---- References ----

bool DataModelFeatureServices::IsFeatureSupported(const SettingIdentifier& setting, bool useCache)
{
    return GetCapabilitiesRef().IsFeatureSupported(setting, useCache, useCache);
}

ListOfFeaturesRef DataModelFeatureServices::GetFeatures(const FeatureId& feature)
{
    return ListOfFeaturesRef(GetFeatureRefComponents(), SettingIdentifier(feature));
}

ListOfFeaturesRef DataModelFeatureServices::GetFeatures()
{
    return ListOfFeaturesRef(GetFeatureRefComponents(), SettingIdentifier());
}

ListOfFeaturesRef DataModelFeatureServices::GetFeaturesFromSettings(Settings& settings)
{
    FeatureRefComponents components = GetFeatureRefComponents();
    components.m_pCurrentSettings = &settings;
    return ListOfFeaturesRef(components, SettingIdentifier());
}

ListOfFeaturesRef DataModelFeatureServices::GetFeaturesFromSettings(const FeatureId& feature, Settings& settings)
{
    FeatureRefComponents components = GetFeatureRefComponents();
    components.m_pCurrentSettings = &settings;
    return ListOfFeaturesRef(components, SettingIdentifier(feature));
}

std::unique_ptr<FeatureRef> DataModelFeatureServices::GetFeature(const SettingIdentifier& setting)
{
    const FeatureRefComponents& components = GetFeatureRefComponents();
    return FeatureRefFactory::MakeForSyntax(components, setting, ReferenceSyntax(setting));
}

ListOfFeaturesRef DataModelFeatureServices::GetListOfFeatures(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_LISTOFATTRIBUTES, __LINE__,
                  "DataModelFeatureServices::GetListOfFeatures");
    return ListOfFeaturesRef(GetFeatureRefComponents(), setting);
}

ListOfValuesRef DataModelFeatureServices::GetListOfValues(const SettingIdentifier& setting)
{
    RequireSyntax(!FeatureRef::IsWildcardLeaf(setting) &&
                      setting.GetLeafSettingUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
                      !setting.TryToGetLeafListOfValuesItemId(),
                  __LINE__, "DataModelFeatureServices::GetListOfValues");
    return ListOfValuesRef(GetFeatureRefComponents(), setting);
}

BooleanFeatureRef DataModelFeatureServices::GetBooleanFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_BOOLEAN, __LINE__,
                  "DataModelFeatureServices::GetBooleanFeature");
    return BooleanFeatureRef(GetFeatureRefComponents(), setting);
}

IntegerFeatureRef DataModelFeatureServices::GetIntegerFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_INTEGER, __LINE__,
                  "DataModelFeatureServices::GetIntegerFeature");
    return IntegerFeatureRef(GetFeatureRefComponents(), setting);
}

DimensionFeatureRef DataModelFeatureServices::GetDimensionFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_DIMENSION, __LINE__,
                  "DataModelFeatureServices::GetDimensionFeature");
    return DimensionFeatureRef(GetFeatureRefComponents(), setting);
}

OptionFeatureRef DataModelFeatureServices::GetOptionFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_OPTION, __LINE__,
                  "DataModelFeatureServices::GetOptionFeature");
    return OptionFeatureRef(GetFeatureRefComponents(), setting);
}

RangeFeatureRef DataModelFeatureServices::GetRangeFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_RANGEOFINTEGER, __LINE__,
                  "DataModelFeatureServices::GetRangeFeature");
    return RangeFeatureRef(GetFeatureRefComponents(), setting);
}

RangeOfDimensionFeatureRef DataModelFeatureServices::GetRangeOfDimensionFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_RANGEOFDIMENSION, __LINE__,
                  "DataModelFeatureServices::GetRangeOfDimensionFeature");
    return RangeOfDimensionFeatureRef(GetFeatureRefComponents(), setting);
}

ResolutionFeatureRef DataModelFeatureServices::GetResolutionFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_RESOLUTION, __LINE__,
                  "DataModelFeatureServices::GetResolutionFeature");
    return ResolutionFeatureRef(GetFeatureRefComponents(), setting);
}

BytesFeatureRef DataModelFeatureServices::GetBytesFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_BYTES, __LINE__,
                  "DataModelFeatureServices::GetBytesFeature");
    return BytesFeatureRef(GetFeatureRefComponents(), setting);
}

DateTimeFeatureRef DataModelFeatureServices::GetDateTimeFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_DATETIME, __LINE__,
                  "DataModelFeatureServices::GetDateTimeFeature");
    return DateTimeFeatureRef(GetFeatureRefComponents(), setting);
}

StringFeatureRef DataModelFeatureServices::GetStringFeature(const SettingIdentifier& setting)
{
    RequireSyntax(OwnSyntax(setting) == AttributeValue::AVTE_STRING, __LINE__,
                  "DataModelFeatureServices::GetStringFeature");
    return StringFeatureRef(GetFeatureRefComponents(), setting);
}

// ---- Defaults ----

std::unique_ptr<SettingIdentifier> DataModelFeatureServices::GetAppropriateFeatureForDefaults(
    const SettingIdentifier& setting) const
{
    std::vector<SettingIdentifier> components;
    setting.GetComponents(components);
    if (components.empty()) {
        return std::make_unique<SettingIdentifier>(setting);
    }
    auto result = std::make_unique<SettingIdentifier>();
    for (const SettingIdentifier& component : components) {
        const tagFeatureEnum feature = component.GetLeafFeatureEnum();
        if (feature != FEATURE_ENUM_ANY) {
            const FeatureId id(feature);
            if (id.GetNestedAttributeId().HasNestedPart()) {
                if (const std::unique_ptr<FeatureId> context = id.TryToGetCorrespondingContextFeature()) {
                    result->PushFeature(context->GetFeatureEnum());
                    continue;
                }
            }
        }
        result->PushFullContext(component);
    }
    return result;
}

void DataModelFeatureServices::SetToDefaultValues(const SetOfSettingIds& settings,
                                                  FeaturesParticipatingInFormatEnum features,
                                                  IncludeOrExcludeContextsEnum contexts,
                                                  IncludeOrExcludeFeaturesEnum inclusion)
{
    const BasicExecutionContext context(31551, kDataModelFeatureServicesSource,
                                        "DataModelFeatureServices::SetToDefaultValues", __LINE__, false, CXString());
    const ExecutionContextLifetime lifetime(context);
    const std::unique_ptr<TransactionRef> transaction = GetOpenTransactionRef();
    bool massSetOpen = false;
    try {
        BeginMassSet();
        massSetOpen = true;
        const std::unique_ptr<AttributeFilter> filter = CreateAttributeFilter(features, contexts, inclusion);
        settings.ForEach(DefaultValueSetterForFeatureRef(*this, filter.get()));
        ClearPrevious();
        const BasicExecutionContext ending(31552, kDataModelFeatureServicesSource,
                                           "DataModelFeatureServices::SetToDefaultValues", __LINE__, false, CXString());
        const ExecutionContextLifetime endingLifetime(ending);
        massSetOpen = false;
        EndMassSet();
    } catch (...) {
        // Neither the half-done change nor the hold on notifications may
        // outlive the failure.
        try {
            transaction->Close(false);
        } catch (...) {
        }
        if (massSetOpen) {
            try {
                EndMassSet();
            } catch (...) {
            }
        }
        throw;
    }
    if (!transaction->IsClosed()) {
        transaction->Close(true);
    }
}

void DataModelFeatureServices::AssignCurrentSettingsToThisSettings(Settings& target,
                                                                   FeaturesParticipatingInFormatEnum features,
                                                                   IncludeOrExcludeContextsEnum contexts,
                                                                   IncludeOrExcludeFeaturesEnum inclusion)
{
    const BasicExecutionContext context(31580, kDataModelFeatureServicesSource,
                                        "DataModelFeatureServices::AssignCurrentSettingsToThisSettings", __LINE__,
                                        false, CXString());
    const ExecutionContextLifetime lifetime(context);
    SettingsImporter importer(CreateAttributeFilter(features, contexts, inclusion), target);
    importer.ImportSettings(GetCurrentSettingsRef());
}

void DataModelFeatureServices::ExecuteCapabilitiesValidationOnCurrentSettings(EnforceRequiredFeaturesEnum enforcement)
{
    const BasicExecutionContext context(31540, kDataModelFeatureServicesSource,
                                        "DataModelFeatureServices::ExecuteCapabilitiesValidationOnCurrentSettings",
                                        __LINE__, false, CXString());
    const ExecutionContextLifetime lifetime(context);
    ExecuteCapabilitiesValidationOnSettings(GetCurrentSettingsRef(), SettingsValidator::SettingsValidatorModeEnum(1),
                                            enforcement);
}

void DataModelFeatureServices::ExecuteCapabilitiesValidationOnDefaults(EnforceRequiredFeaturesEnum enforcement)
{
    const BasicExecutionContext context(31538, kDataModelFeatureServicesSource,
                                        "DataModelFeatureServices::ExecuteCapabilitiesValidationOnDefaults", __LINE__,
                                        false, CXString());
    const ExecutionContextLifetime lifetime(context);
    ExecuteCapabilitiesValidationOnSettings(GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE),
                                            SettingsValidator::SettingsValidatorModeEnum(1), enforcement);
}

void DataModelFeatureServices::ExecuteCapabilitiesValidationOnSettings(Settings&,
                                                                       SettingsValidator::SettingsValidatorModeEnum,
                                                                       EnforceRequiredFeaturesEnum)
{
    ThrowDataModelServiceNotSupplied(__LINE__, "DataModelFeatureServices::ExecuteCapabilitiesValidationOnSettings");
}

std::unique_ptr<AttributeBytesListTranslator> DataModelFeatureServices::GetAttributeBytesListTranslator(
    std::unique_ptr<AttributeFilter> filter)
{
    return std::make_unique<AttributeBytesListTranslator>(std::move(filter), GetCurrentSettingsRef());
}

std::unique_ptr<AttributeBytesListTranslator> DataModelFeatureServices::GetAttributeBytesListTranslator(
    FeaturesParticipatingInFormatEnum features, IncludeOrExcludeContextsEnum contexts,
    IncludeOrExcludeFeaturesEnum inclusion)
{
    return GetAttributeBytesListTranslator(CreateAttributeFilter(features, contexts, inclusion));
}

std::unique_ptr<AttributeBytesListTranslator> DataModelFeatureServices::GetAttributeBytesListTranslatorForDefaultSettings(
    FeaturesParticipatingInFormatEnum features, DefaultSettingsEnum kind)
{
    return std::make_unique<AttributeBytesListTranslator>(
        CreateAttributeFilter(features, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE), GetDefaultSettingsRef().GetSettings(kind));
}

std::unique_ptr<AttributeBytesListTranslator> DataModelFeatureServices::GetAttributeBytesListTranslatorForDefaults(
    FeaturesParticipatingInFormatEnum features)
{
    return GetAttributeBytesListTranslatorForDefaultSettings(features, DEFAULT_SETTINGS_ACTIVE);
}

std::unique_ptr<TkifTranslator> DataModelFeatureServices::GetTkifTranslator(std::unique_ptr<AttributeFilter> filter)
{
    CapabilitiesManager& capabilities = GetCapabilitiesRef();
    return std::make_unique<TkifTranslator>(capabilities, *this, capabilities, GetTranslatorUpgradeServicesRef(),
                                            GetSpecialPagesServices(), GetDataFilesRootPath(), std::move(filter),
                                            GetCurrentSettingsRef());
}

std::unique_ptr<TkifTranslator> DataModelFeatureServices::GetTkifTranslator(FeaturesParticipatingInFormatEnum features)
{
    return GetTkifTranslator(CreateAttributeFilter(features, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE));
}

CXString DataModelFeatureServices::GetDataFilesRootPath() const
{
    ThrowDataModelServiceNotSupplied(__LINE__, "DataModelFeatureServices::GetDataFilesRootPath");
}

std::unique_ptr<AttributeValue> DataModelFeatureServices::GetDefaultAttributeValue(const SettingIdentifier& setting,
                                                                                   bool fullDefault)
{
    return GetFeatureDefaultAttributeValue(setting, static_cast<UnsupportedFeatureAssertEnum>(fullDefault ? 1 : 0));
}

std::unique_ptr<AttributeValue> DataModelFeatureServices::GetFeatureDefaultAttributeValue(
    const SettingIdentifier& setting, UnsupportedFeatureAssertEnum assert) const
{
    // A settings tree asks while it makes a node; a setting no reference
    // serves has no default rather than failing the write.
    if (!HasReferenceKind(ReferenceSyntax(setting))) {
        return nullptr;
    }
    const std::unique_ptr<FeatureRef> reference = const_cast<DataModelFeatureServices*>(this)->GetFeature(setting);
    return reference->GetDefaultAttributeValue(assert);
}

// ---- Transactions ----

void DataModelFeatureServices::RecordTransactions()
{
    TransactionManager& manager = GetTransactionManagerRef();
    if (!manager.HasFrames()) {
        manager.SetRecording(true);
        manager.BeginGroupTransaction();
    }
    manager.UpdateUndoAvailability();
}

bool DataModelFeatureServices::CanUndo() const
{
    // The manager is made on first use, which a const question may be.
    return const_cast<DataModelFeatureServices*>(this)->GetTransactionManagerRef().CanUndo();
}

std::unique_ptr<TransactionRef> DataModelFeatureServices::GetOpenTransactionRef()
{
    return std::make_unique<TransactionRef>(GetTransactionManagerRef(), false);
}

std::unique_ptr<TransactionRef> DataModelFeatureServices::GetOpenGroupTransactionRef()
{
    return std::make_unique<TransactionRef>(GetTransactionManagerRef(), true);
}

void DataModelFeatureServices::UndoLastTransaction()
{
    GetTransactionManagerRef().UndoLastTransaction();
}

// ---- Policies and contexts ----

bool DataModelFeatureServices::IsFeatureStateOnly(const SettingIdentifier& setting) const
{
    return const_cast<DataModelFeatureServices*>(this)->GetFeaturePoliciesRef().IsStateOnlyFeature(setting);
}

bool DataModelFeatureServices::AreConstraintsInvolvingFeatureAllowed(const SettingIdentifier& setting) const
{
    return const_cast<DataModelFeatureServices*>(this)->GetFeaturePoliciesRef().AreConstraintsInvolvingFeatureAllowed(
        setting);
}

void DataModelFeatureServices::GetAllSupportedContextsForFeature(const FeatureId& /*feature*/,
                                                                 std::vector<SettingIdentifier>& contexts)
{
    contexts.clear();
}

void DataModelFeatureServices::GetAllContextsForFeature(const FeatureId& /*feature*/,
                                                        std::vector<SettingIdentifier>& contexts)
{
    contexts.clear();
}

// ---- The model's parts ----

UpgradeServices& DataModelFeatureServices::GetUpgradeServicesRef()
{
    return GetTranslatorUpgradeServicesRef();
}

const UpgradeServices& DataModelFeatureServices::GetUpgradeServicesRef() const
{
    return GetTranslatorUpgradeServicesRef();
}

TranslatorUpgradeServices& DataModelFeatureServices::GetTranslatorUpgradeServicesRef()
{
    if (!m_pTranslatorUpgradeServices) {
        m_pTranslatorUpgradeServices = std::make_unique<TranslatorUpgradeServices>(GetEventObserverManagerRef());
    }
    return *m_pTranslatorUpgradeServices;
}

const TranslatorUpgradeServices& DataModelFeatureServices::GetTranslatorUpgradeServicesRef() const
{
    return const_cast<DataModelFeatureServices*>(this)->GetTranslatorUpgradeServicesRef();
}

CapabilitiesManager& DataModelFeatureServices::GetCapabilitiesRef()
{
    ThrowDataModelServiceNotSupplied(__LINE__, "DataModelFeatureServices::GetCapabilitiesRef");
}

const CapabilitiesManager& DataModelFeatureServices::GetCapabilitiesRef() const
{
    return const_cast<DataModelFeatureServices*>(this)->GetCapabilitiesRef();
}

DefaultSettings& DataModelFeatureServices::GetDefaultSettingsRef()
{
    ThrowDataModelServiceNotSupplied(__LINE__, "DataModelFeatureServices::GetDefaultSettingsRef");
}

const DefaultSettings& DataModelFeatureServices::GetDefaultSettingsRef() const
{
    return const_cast<DataModelFeatureServices*>(this)->GetDefaultSettingsRef();
}

Settings& DataModelFeatureServices::GetCurrentSettingsRef()
{
    ThrowDataModelServiceNotSupplied(__LINE__, "DataModelFeatureServices::GetCurrentSettingsRef");
}

FeaturePolicies& DataModelFeatureServices::GetFeaturePoliciesRef()
{
    ThrowDataModelServiceNotSupplied(__LINE__, "DataModelFeatureServices::GetFeaturePoliciesRef");
}
