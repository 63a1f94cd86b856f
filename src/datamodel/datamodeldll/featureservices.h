// The interface through which everything outside the data model reaches one
// data model: typed references to its settings, observers, mass changes,
// transactions and the defaults of settings.
//
// The operations are the data model's to supply. Until a model does, each
// throws ExceptionApplicationFailure rather than pretend to have done its
// work; the dumps do nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/attributefilterenums.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "toolbelt/cxstring.h"

class BooleanFeatureRef;
class BytesFeatureRef;
class DateTimeFeatureRef;
class DimensionFeatureRef;
class FeatureId;
class FeatureRef;
class IntegerFeatureRef;
class ListOfFeaturesRef;
class ListOfValuesRef;
class MediaHandler;
class OptionFeatureRef;
class RangeFeatureRef;
class RangeOfDimensionFeatureRef;
class ResolutionFeatureRef;
class SetOfSettingIds;
class SettingIdentifier;
class SettingsInstanceId;
class NamedPaperServices;
class SpecialPagesServices;
class ValueId;
class StringFeatureRef;
class TransactionRef;
class UpgradeServices;

class FeatureServices : public DataModelObserverInterfaces {
public:
    // How a capabilities validation treats required features: 1 leaves
    // them alone, 2 enforces them while the settings are walked, any other
    // value defers the enforcement to the required-feature handler.
    enum EnforceRequiredFeaturesEnum : std::int32_t {};

    ~FeatureServices() override;

    // Each gives the enumerator's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayStringForParticipatingFeatures(DataModelIds::FeaturesParticipatingInFormatEnum value);
    static CXString GetDebugDisplayStringForFilterMeaning(DataModelIds::IncludeOrExcludeFeaturesEnum value);
    static CXString GetDebugDisplayStringForContextFilter(DataModelIds::IncludeOrExcludeContextsEnum value);
    static CXString GetDebugDisplayStringForCpssDefinedFlagEnum(DataModelIds::CpssDefinedFlagEnum value);

    // Whether the setting (and, by the same flag, its ancestors) is
    // supported; the flag lets the support cache answer.
    virtual bool IsFeatureSupported(const SettingIdentifier& setting, bool useCache);

    // The collection reference of the feature, or of the job root.
    virtual ListOfFeaturesRef GetFeatures(const FeatureId& feature);
    virtual ListOfFeaturesRef GetFeatures();
    // The reference of the kind the setting's syntax calls for (a list of
    // values addressed without an item is the whole list); the caller owns
    // it. A syntax without a reference kind of its own throws
    // ExceptionFeatureIsOfADifferentType.
    virtual std::unique_ptr<FeatureRef> GetFeature(const SettingIdentifier& setting);
    // Each accepts only a setting of its own syntax and throws
    // ExceptionFeatureIsOfADifferentType otherwise; none converts.
    virtual ListOfFeaturesRef GetListOfFeatures(const SettingIdentifier& setting);
    // The list itself: an item of a list is refused.
    virtual ListOfValuesRef GetListOfValues(const SettingIdentifier& setting);
    virtual BooleanFeatureRef GetBooleanFeature(const SettingIdentifier& setting);
    virtual IntegerFeatureRef GetIntegerFeature(const SettingIdentifier& setting);
    virtual DimensionFeatureRef GetDimensionFeature(const SettingIdentifier& setting);
    virtual OptionFeatureRef GetOptionFeature(const SettingIdentifier& setting);
    virtual RangeFeatureRef GetRangeFeature(const SettingIdentifier& setting);
    virtual RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(const SettingIdentifier& setting);
    virtual ResolutionFeatureRef GetResolutionFeature(const SettingIdentifier& setting);
    virtual BytesFeatureRef GetBytesFeature(const SettingIdentifier& setting);
    virtual DateTimeFeatureRef GetDateTimeFeature(const SettingIdentifier& setting);
    virtual StringFeatureRef GetStringFeature(const SettingIdentifier& setting);

    // The identifier under which the setting's default is kept.
    virtual std::unique_ptr<SettingIdentifier> GetAppropriateFeatureForDefaults(const SettingIdentifier& setting) const;

    // The model's media handler, made on first request.
    virtual MediaHandler& GetMediaHandlerRef();
    virtual UpgradeServices& GetUpgradeServicesRef();
    virtual const UpgradeServices& GetUpgradeServicesRef() const;

    // Sets every listed setting that the filter of the three arguments
    // admits to its default, as one mass change in one transaction.
    virtual void SetToDefaultValues(const SetOfSettingIds& settings,
                                    DataModelIds::FeaturesParticipatingInFormatEnum features,
                                    DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                    DataModelIds::IncludeOrExcludeFeaturesEnum inclusion);

    // Switches undo recording on: the first call opens the base frame.
    virtual void RecordTransactions();
    virtual bool CanUndo() const;
    // An open transaction level; the caller closes and deletes it.
    virtual std::unique_ptr<TransactionRef> GetOpenTransactionRef();
    // An open group: everything kept inside it becomes one undo step.
    virtual std::unique_ptr<TransactionRef> GetOpenGroupTransactionRef();
    virtual void UndoLastTransaction();

    virtual void DumpCapabilitiesManager() const {}
    virtual void DumpCbrServices() const {}
    virtual void DumpConstraintEngine() const {}
    virtual void DumpCurrentSettings() const {}
    virtual void DumpDefaultSettings() const {}
    virtual void DumpNamedPaperServices() const {}
    virtual void DumpPrintWith() const {}
    virtual void DumpRequiredFeatureHandler() const {}
    virtual void DumpSpecialPagesServices() const {}
    virtual void Dump() const {}

    // Checks the settings against the capabilities and repairs them.
    virtual void ExecuteCapabilitiesValidationOnCurrentSettings(EnforceRequiredFeaturesEnum enforcement);
    virtual void ExecuteCapabilitiesValidationOnDefaults(EnforceRequiredFeaturesEnum enforcement);

    // The special pages of the current settings, kept by the model.
    virtual SpecialPagesServices& GetSpecialPagesServices();
    // New services over one settings instance of the model; the caller owns
    // them.
    virtual std::unique_ptr<SpecialPagesServices> GetTemporarySpecialPagesServicesForSpecificSettings(
        const SettingsInstanceId& instance);

    // The printer's and the user's named paper stocks, kept by the model.
    virtual NamedPaperServices& GetNamedPaperServices();
    // Hands an option alias to the constraint engine's state information.
    virtual void AddOptionConstrAlias(const SettingIdentifier& a, const ValueId& aValue, const SettingIdentifier& b,
                                      const ValueId& bValue);

    // Hooks for a feature-change debugger; none is ever attached.
    void RegisterFeatureChangeDebugger(const SettingsInstanceId& /*instance*/,
                                       const SettingIdentifier& /*setting*/) override
    {
    }
    void UnregisterFeatureChangeDebugger(const SettingsInstanceId& /*instance*/,
                                         const SettingIdentifier& /*setting*/) override
    {
    }

    // Lets the constraint state forget what it derived from earlier values.
    virtual void ClearPrevious();
    virtual const class IStateInfoManager* GetStateInfoManagerPtr() const { return nullptr; }  // null: no engine
    virtual DataModelIds::DataModelModeEnum GetDataModelMode() const;

    // Delivers the staged setting changes (nothing while a mass set or a
    // hold keeps them back).
    virtual void NotifyObservers();

protected:
    FeatureServices() = default;
};
