#include "datamodel/datamodeldll/featureservices.h"

#include <cstdint>

#include "datamodel/attributes/denseenumname.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/upgradeservices.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangefeatureref.h"
#include "datamodel/featureref/rangeofdimensionfeatureref.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "datamodel/transactions/transactionref.h"
#include "toolbelt/throwexception.h"

using namespace DataModelIds;

namespace {

const char* const kFeatureServicesSource = "datamodel/datamodeldll/featureservices";

[[noreturn]] void ThrowFeatureServiceNotSupplied(int line, const char* method)
{
    ThrowTavikException<ExceptionApplicationFailure>(kFeatureServicesSource, line, method);
}

const char* const kParticipatingFeatures[] = {
    "FPE_ALL_FEATURES",
    "FPE_ALL_SAVED_SETTINGS_FEATURES",
    "FPE_SAVED_SETTINGS_DOCUMENT_FEATURES",
    "FPE_SAVED_SETTINGS_DEVICE_FEATURES",
    "FPE_SAVED_SETTINGS_FEATURES",
    "FPE_ALL_DEFAULT_SETTINGS_FEATURES",
    "FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES",
    "FPE_DEFAULT_SETTINGS_DEVICE_FEATURES",
    "FPE_DEFAULT_SETTINGS_FEATURES",
    "FPE_ALL_DRIVER_DEFAULTS_FEATURES",
    "FPE_DRIVER_DEFAULTS_DOCUMENT_FEATURES",
    "FPE_DRIVER_DEFAULTS_DEVICE_FEATURES",
    "FPE_DRIVER_DEFAULTS_FEATURES",
    "FPE_DEVCAP_FEATURES",
    "FPE_DEVDEFAULTS_FEATURES",
    "FPE_DEVMODE_FEATURES",
    "FPE_TKIF_FILE_FEATURES",
    "FPE_TKIF_PRINT_FEATURES",
    "FPE_CBR_FEATURES",
    "FPE_GET_JOBS_FEATURES",
    "FPE_CUSTOM_FEATURES",
    "FPE_USER_PREFERENCE_FEATURES",
    "FPE_DEVICE_FEATURES",
    "FPE_USER_STOCK_LIST_FEATURES",
    "FPE_PRINTER_STOCK_LIST_FEATURES",
    "FPE_SETTINGS_VALIDATION_FEATURES",
    "FPE_USED_BACKGROUND_FORM_FEATURES",
    "FPE_FAX_PRINT_FEATURES",
    "FPE_DRIVER_VERSION_FEATURES",
};
const char* const kFilterMeanings[] = {"IOEFE_INCLUSIVE", "IOEFE_EXCLUSIVE"};
const char* const kContextFilters[] = {"IOECONTEXT_INCLUSIVE", "IOECONTEXT_EXCLUSIVE"};

}  // namespace

FeatureServices::~FeatureServices() = default;

CXString FeatureServices::GetDebugDisplayStringForParticipatingFeatures(FeaturesParticipatingInFormatEnum value)
{
    return DenseEnumName(value, FPE_ALL_FEATURES, kParticipatingFeatures);
}

CXString FeatureServices::GetDebugDisplayStringForFilterMeaning(IncludeOrExcludeFeaturesEnum value)
{
    return DenseEnumName(value, IOEFE_INCLUSIVE, kFilterMeanings);
}

CXString FeatureServices::GetDebugDisplayStringForContextFilter(IncludeOrExcludeContextsEnum value)
{
    return DenseEnumName(value, IOECONTEXT_INCLUSIVE, kContextFilters);
}

CXString FeatureServices::GetDebugDisplayStringForCpssDefinedFlagEnum(CpssDefinedFlagEnum value)
{
    return DataModelIds::GetDebugDisplayString(value);
}

bool FeatureServices::IsFeatureSupported(const SettingIdentifier&, bool)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::IsFeatureSupported");
}

ListOfFeaturesRef FeatureServices::GetFeatures(const FeatureId&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetFeatures");
}

ListOfFeaturesRef FeatureServices::GetFeatures()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetFeatures");
}

std::unique_ptr<FeatureRef> FeatureServices::GetFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetFeature");
}

ListOfFeaturesRef FeatureServices::GetListOfFeatures(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetListOfFeatures");
}

ListOfValuesRef FeatureServices::GetListOfValues(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetListOfValues");
}

BooleanFeatureRef FeatureServices::GetBooleanFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetBooleanFeature");
}

IntegerFeatureRef FeatureServices::GetIntegerFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetIntegerFeature");
}

DimensionFeatureRef FeatureServices::GetDimensionFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetDimensionFeature");
}

OptionFeatureRef FeatureServices::GetOptionFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetOptionFeature");
}

RangeFeatureRef FeatureServices::GetRangeFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetRangeFeature");
}

RangeOfDimensionFeatureRef FeatureServices::GetRangeOfDimensionFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetRangeOfDimensionFeature");
}

ResolutionFeatureRef FeatureServices::GetResolutionFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetResolutionFeature");
}

BytesFeatureRef FeatureServices::GetBytesFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetBytesFeature");
}

DateTimeFeatureRef FeatureServices::GetDateTimeFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetDateTimeFeature");
}

StringFeatureRef FeatureServices::GetStringFeature(const SettingIdentifier&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetStringFeature");
}

std::unique_ptr<SettingIdentifier> FeatureServices::GetAppropriateFeatureForDefaults(const SettingIdentifier&) const
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetAppropriateFeatureForDefaults");
}

MediaHandler& FeatureServices::GetMediaHandlerRef()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetMediaHandlerRef");
}

UpgradeServices& FeatureServices::GetUpgradeServicesRef()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetUpgradeServicesRef");
}

const UpgradeServices& FeatureServices::GetUpgradeServicesRef() const
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetUpgradeServicesRef");
}

void FeatureServices::SetToDefaultValues(const SetOfSettingIds&, FeaturesParticipatingInFormatEnum, IncludeOrExcludeContextsEnum,
                                         IncludeOrExcludeFeaturesEnum)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::SetToDefaultValues");
}

void FeatureServices::RecordTransactions()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::RecordTransactions");
}

bool FeatureServices::CanUndo() const
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::CanUndo");
}

std::unique_ptr<TransactionRef> FeatureServices::GetOpenTransactionRef()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetOpenTransactionRef");
}

std::unique_ptr<TransactionRef> FeatureServices::GetOpenGroupTransactionRef()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetOpenGroupTransactionRef");
}

void FeatureServices::UndoLastTransaction()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::UndoLastTransaction");
}

void FeatureServices::ClearPrevious()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::ClearPrevious");
}

DataModelModeEnum FeatureServices::GetDataModelMode() const
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetDataModelMode");
}

void FeatureServices::NotifyObservers()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::NotifyObservers");
}

void FeatureServices::ExecuteCapabilitiesValidationOnCurrentSettings(EnforceRequiredFeaturesEnum)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::ExecuteCapabilitiesValidationOnCurrentSettings");
}

void FeatureServices::ExecuteCapabilitiesValidationOnDefaults(EnforceRequiredFeaturesEnum)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::ExecuteCapabilitiesValidationOnDefaults");
}

SpecialPagesServices& FeatureServices::GetSpecialPagesServices()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetSpecialPagesServices");
}

std::unique_ptr<SpecialPagesServices> FeatureServices::GetTemporarySpecialPagesServicesForSpecificSettings(
    const SettingsInstanceId&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetTemporarySpecialPagesServicesForSpecificSettings");
}

NamedPaperServices& FeatureServices::GetNamedPaperServices()
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::GetNamedPaperServices");
}

void FeatureServices::AddOptionConstrAlias(const SettingIdentifier&, const ValueId&, const SettingIdentifier&,
                                           const ValueId&)
{
    ThrowFeatureServiceNotSupplied(__LINE__, "FeatureServices::AddOptionConstrAlias");
}
