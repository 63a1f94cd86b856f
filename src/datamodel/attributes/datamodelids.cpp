#include "datamodel/attributes/datamodelids.h"

#include "datamodel/attributes/denseenumname.h"

namespace DataModelIds {

namespace {

const char* const kModes[] = {"DM_MODE_DOCUMENT", "DM_MODE_DEVICE", "DM_MODE_DOC_AND_DEVICE"};
const char* const kCapabilitySources[] = {"E_CAPSOURCE_DEVICE", "E_CAPSOURCE_OTHER"};
const char* const kCpssDefined[] = {"E_IS_CPSS_DEFINED", "E_NOT_CPSS_DEFINED"};
const char* const kRequired[] = {"E_REQUIRED_ALWAYS", "E_REQUIRED_NEVER", "E_REQUIRED_MAYBE"};
const char* const kImmutable[] = {"E_IMMUTABLE_NEVER", "E_IMMUTABLE_ALWAYS", "E_IMMUTABLE_MAYBE"};
const char* const kStatus[] = {"E_IS_STATUS", "E_NOT_STATUS"};
const char* const kTkif[] = {"E_TKIF_NO_PARTICIPATION",       "E_TKIF_PRINT_ONLY",
                             "E_TKIF_EXPORT_ONLY",            "E_TKIF_IMPORT_ONLY",
                             "E_TKIF_PRINT_AND_EXPORT_ONLY",  "E_TKIF_PRINT_AND_IMPORT_ONLY",
                             "E_TKIF_EXPORT_AND_IMPORT_ONLY", "E_TKIF_PRINT_EXPORT_AND_IMPORT"};
const char* const kCodeDriven[] = {"E_IS_CODE_DRIVEN", "E_NOT_CODE_DRIVEN"};
const char* const kDevmode[] = {"E_DEVMODE_SAVE_AND_LOAD", "E_DEVMODE_NO_PARTICIPATION", "E_DEVMODE_SAVE_ONLY",
                                "E_DEVMODE_LOAD_ONLY"};
const char* const kSavedSettings[] = {"E_SAVED_SETTINGS_SAVE_AND_LOAD", "E_SAVED_SETTINGS_NO_PARTICIPATION",
                                      "E_SAVED_SETTINGS_SAVE_ONLY", "E_SAVED_SETTINGS_LOAD_ONLY"};
const char* const kDefaultSettings[] = {"E_DEFAULT_SETTINGS_SAVE_AND_LOAD", "E_DEFAULT_SETTINGS_NO_PARTICIPATION",
                                        "E_DEFAULT_SETTINGS_SAVE_ONLY", "E_DEFAULT_SETTINGS_LOAD_ONLY"};
const char* const kDriverDefaults[] = {"E_DRIVER_DEFAULTS_FULL_PARTICIPATION", "E_DRIVER_DEFAULTS_NO_PARTICIPATION"};
const char* const kStockList[] = {"E_STOCK_LIST_NO_PARTICIPATION", "E_STOCK_LIST_USER_ONLY",
                                  "E_STOCK_LIST_PRINTER_ONLY",     "E_STOCK_LIST_ANY",
                                  "E_STOCK_LIST_ANY_IF_PARENT",    "E_STOCK_LIST_ANY_IF_PARENT_OR_PRINTER"};
const char* const kCapabilitiesValidation[] = {
    "E_CAPABILITIES_NOT_VALIDATED", "E_CAPABILITIES_FULLY_VALIDATED",
    "E_CAPABILITIES_FULLY_VALIDATED_IF_IN_EFFECTIVE_COL", "E_CAPABILITIES_ONLY_CHILDREN_VALIDATED",
    "E_CAPABILITIES_ALL_BUT_VALUE_VALIDATED"};
const char* const kStateOnly[] = {"E_NOT_STATE_ONLY", "E_IS_STATE_ONLY"};
const char* const kParentType[] = {"E_NOT_A_PARENT", "E_UNMANAGED_CONTEXT_PARENT", "E_MANAGED_CONTEXT_PARENT",
                                   "E_CPSS_XXX_CONTEXT_PARENT"};
const char* const kXxxDefault[] = {"E_DOES_NOT_HAVE_XXX_DEFAULT", "E_HAS_XXX_DEFAULT"};

}  // namespace

CXString GetDebugDisplayString(DataModelModeEnum value)
{
    return DenseEnumName(value, DM_MODE_DOCUMENT, kModes);
}
CXString GetDebugDisplayString(CapabilitySourceEnum value)
{
    return DenseEnumName(value, E_CAPSOURCE_DEVICE, kCapabilitySources);
}
CXString GetDebugDisplayString(CpssDefinedFlagEnum value)
{
    return DenseEnumName(value, E_IS_CPSS_DEFINED, kCpssDefined);
}
CXString GetDebugDisplayString(RequiredPolicyEnum value)
{
    return DenseEnumName(value, E_REQUIRED_ALWAYS, kRequired);
}
CXString GetDebugDisplayString(ImmutablePolicyEnum value)
{
    return DenseEnumName(value, E_IMMUTABLE_NEVER, kImmutable);
}
CXString GetDebugDisplayString(StatusFlagEnum value)
{
    return DenseEnumName(value, E_IS_STATUS, kStatus);
}
CXString GetDebugDisplayString(TkifParticipationEnum value)
{
    return DenseEnumName(value, E_TKIF_NO_PARTICIPATION, kTkif);
}
CXString GetDebugDisplayString(CodeDrivenFlagEnum value)
{
    return DenseEnumName(value, E_IS_CODE_DRIVEN, kCodeDriven);
}
CXString GetDebugDisplayString(DevmodeParticipationEnum value)
{
    return DenseEnumName(value, E_DEVMODE_SAVE_AND_LOAD, kDevmode);
}
CXString GetDebugDisplayString(SavedSettingsParticipationEnum value)
{
    return DenseEnumName(value, E_SAVED_SETTINGS_SAVE_AND_LOAD, kSavedSettings);
}
CXString GetDebugDisplayString(DefaultSettingsParticipationEnum value)
{
    return DenseEnumName(value, E_DEFAULT_SETTINGS_SAVE_AND_LOAD, kDefaultSettings);
}
CXString GetDebugDisplayString(DriverDefaultsParticipationEnum value)
{
    return DenseEnumName(value, E_DRIVER_DEFAULTS_FULL_PARTICIPATION, kDriverDefaults);
}
CXString GetDebugDisplayString(StockListParticipateEnum value)
{
    return DenseEnumName(value, E_STOCK_LIST_NO_PARTICIPATION, kStockList);
}
CXString GetDebugDisplayString(CapabilitiesValidationPolicyEnum value)
{
    return DenseEnumName(value, E_CAPABILITIES_NOT_VALIDATED, kCapabilitiesValidation);
}
CXString GetDebugDisplayString(StateOnlyFlagEnum value)
{
    return DenseEnumName(value, E_NOT_STATE_ONLY, kStateOnly);
}
CXString GetDebugDisplayString(ParentTypeEnum value)
{
    return DenseEnumName(value, E_NOT_A_PARENT, kParentType);
}
CXString GetDebugDisplayString(XxxDefaultFlagEnum value)
{
    return DenseEnumName(value, E_DOES_NOT_HAVE_XXX_DEFAULT, kXxxDefault);
}

}  // namespace DataModelIds
