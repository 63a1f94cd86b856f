// The numbering vocabularies of the data model: feature enumerators and the
// policy enumerations every feature dictionary entry carries. Each policy
// vocabulary starts at its own base, so a number alone tells which one it
// belongs to.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

namespace DataModelIds {

// Feature enumerators are plain numbers: the generated tables use 2..1155
// (public) and 2001..2454 (private "tkdv-priv-" features); run-time features
// draw theirs from counters (FeatureId::CreateNewFeature).
enum tagFeatureEnum : std::int32_t {
    FEATURE_ENUM_ANY = 1,                // the wildcard; it has no dictionary entry
    FEATURE_ENUM_TKDV_JOB = 2,           // "tkdv-job", the root of every settings tree
    FEATURE_ENUM_INSERT_SHEET = 200,     // "insert-sheet"
    FEATURE_ENUM_MEDIA_COL = 210,        // "media-col"
    FEATURE_ENUM_TKDV_PRINT_TKIF = 286,  // "tkdv-print-tkif"
};

// Value enumerators are plain numbers too: the generated tables use
// 5001..11292; run-time values draw theirs from a counter starting at 11293
// (ValueId::CreateNewValue).
enum tagValueEnum : std::int32_t {
    VALUE_ENUM_UNSPECIFIED = 5001,  // "unspecified" of the wildcard feature; the value wildcard
};

enum DataModelModeEnum : std::int32_t {
    DM_MODE_DOCUMENT = 1,
    DM_MODE_DEVICE = 2,
    DM_MODE_DOC_AND_DEVICE = 3,
};

enum CapabilitySourceEnum : std::int32_t {
    E_CAPSOURCE_DEVICE = 110,
    E_CAPSOURCE_OTHER = 111,
};

enum CpssDefinedFlagEnum : std::int32_t {
    E_IS_CPSS_DEFINED = 161,
    E_NOT_CPSS_DEFINED = 162,
};

enum RequiredPolicyEnum : std::int32_t {
    E_REQUIRED_ALWAYS = 21,
    E_REQUIRED_NEVER = 22,
    E_REQUIRED_MAYBE = 23,
};

enum ImmutablePolicyEnum : std::int32_t {
    E_IMMUTABLE_NEVER = 11,
    E_IMMUTABLE_ALWAYS = 12,
    E_IMMUTABLE_MAYBE = 13,
};

enum StatusFlagEnum : std::int32_t {
    E_IS_STATUS = 31,
    E_NOT_STATUS = 32,
};

enum TkifParticipationEnum : std::int32_t {
    E_TKIF_NO_PARTICIPATION = 41,
    E_TKIF_PRINT_ONLY = 42,
    E_TKIF_EXPORT_ONLY = 43,
    E_TKIF_IMPORT_ONLY = 44,
    E_TKIF_PRINT_AND_EXPORT_ONLY = 45,
    E_TKIF_PRINT_AND_IMPORT_ONLY = 46,
    E_TKIF_EXPORT_AND_IMPORT_ONLY = 47,
    E_TKIF_PRINT_EXPORT_AND_IMPORT = 48,
};

enum CodeDrivenFlagEnum : std::int32_t {
    E_IS_CODE_DRIVEN = 51,
    E_NOT_CODE_DRIVEN = 52,
};

enum DevmodeParticipationEnum : std::int32_t {
    E_DEVMODE_SAVE_AND_LOAD = 61,
    E_DEVMODE_NO_PARTICIPATION = 62,
    E_DEVMODE_SAVE_ONLY = 63,
    E_DEVMODE_LOAD_ONLY = 64,
};

enum SavedSettingsParticipationEnum : std::int32_t {
    E_SAVED_SETTINGS_SAVE_AND_LOAD = 81,
    E_SAVED_SETTINGS_NO_PARTICIPATION = 82,
    E_SAVED_SETTINGS_SAVE_ONLY = 83,
    E_SAVED_SETTINGS_LOAD_ONLY = 84,
};

enum DefaultSettingsParticipationEnum : std::int32_t {
    E_DEFAULT_SETTINGS_SAVE_AND_LOAD = 91,
    E_DEFAULT_SETTINGS_NO_PARTICIPATION = 92,
    E_DEFAULT_SETTINGS_SAVE_ONLY = 93,
    E_DEFAULT_SETTINGS_LOAD_ONLY = 94,
};

enum DriverDefaultsParticipationEnum : std::int32_t {
    E_DRIVER_DEFAULTS_FULL_PARTICIPATION = 171,
    E_DRIVER_DEFAULTS_NO_PARTICIPATION = 172,
};

enum StockListParticipateEnum : std::int32_t {
    E_STOCK_LIST_NO_PARTICIPATION = 181,
    E_STOCK_LIST_USER_ONLY = 182,
    E_STOCK_LIST_PRINTER_ONLY = 183,
    E_STOCK_LIST_ANY = 184,
    E_STOCK_LIST_ANY_IF_PARENT = 185,
    E_STOCK_LIST_ANY_IF_PARENT_OR_PRINTER = 186,
};

enum CapabilitiesValidationPolicyEnum : std::int32_t {
    E_CAPABILITIES_NOT_VALIDATED = 191,
    E_CAPABILITIES_FULLY_VALIDATED = 192,
    E_CAPABILITIES_FULLY_VALIDATED_IF_IN_EFFECTIVE_COL = 193,
    E_CAPABILITIES_ONLY_CHILDREN_VALIDATED = 194,
    E_CAPABILITIES_ALL_BUT_VALUE_VALIDATED = 195,
};

enum StateOnlyFlagEnum : std::int32_t {
    E_NOT_STATE_ONLY = 101,
    E_IS_STATE_ONLY = 102,
};

enum ParentTypeEnum : std::int32_t {
    E_NOT_A_PARENT = 131,
    E_UNMANAGED_CONTEXT_PARENT = 132,
    E_MANAGED_CONTEXT_PARENT = 133,
    E_CPSS_XXX_CONTEXT_PARENT = 134,
};

enum XxxDefaultFlagEnum : std::int32_t {
    E_DOES_NOT_HAVE_XXX_DEFAULT = 221,
    E_HAS_XXX_DEFAULT = 222,
};

// What a capability says of its feature. The names and type strings are
// CapabilityId's (GetCapTypeDebugDisplayString, GetCapabilityTypeString).
enum CapabilityTypeEnum : std::int32_t {
    CAPTYPE_ANY = 24001,  // the wildcard type
    CAPTYPE_INT_RANGE = 24002,
    CAPTYPE_DIMENSION_RANGE = 24003,
    CAPTYPE_SUPPORTED_FEATURES = 24004,
    CAPTYPE_SUPPORTED_VALUES = 24005,
    CAPTYPE_SUPPORTED_CHARS = 24006,
    CAPTYPE_REQUIRED_FEATURES = 24007,
    CAPTYPE_USER_DEFINABLE = 24008,
    CAPTYPE_IS_SUPPORTED = 24009,
    CAPTYPE_LIST_OF_RANGES = 24010,
    CAPTYPE_FEATURE_STATE = 24011,
    CAPTYPE_OPTION_STATE = 24012,
    CAPTYPE_UNSPECIFIED_STATE = 24013,
    CAPTYPE_NO_MORE_ENUMS = 24014,
};

// The kind of a page size. The debug names are PageSizeDictionaryEntry's
// (GetPageSizeTypeDebugDisplayString).
enum PageSizeTypeEnum : std::int32_t {
    PAGE_SIZE_TYPE_TAVIK_STANDARD = 25001,
    PAGE_SIZE_TYPE_TAVIK_ENVELOPE = 25002,
    PAGE_SIZE_TYPE_TAVIK_CUSTOM = 25003,
    PAGE_SIZE_TYPE_MS_STANDARD = 25004,
    PAGE_SIZE_TYPE_MS_CUSTOM = 25005,
    PAGE_SIZE_TYPE_PRIVATE = 25006,
    PAGE_SIZE_TYPE_TRANSIENT = 25007,
    PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES = 25008,
    // Combinations that constraint conditions name; no page size has them.
    PAGE_SIZE_TYPE_ANY_CUSTOM = 25009,                 // 25003, 25007, 25005
    PAGE_SIZE_TYPE_ANY_TAVIK_NAMED = 25010,            // 25001, 25002
    PAGE_SIZE_TYPE_ANY_TAVIK_OR_MS_NAMED = 25011,      // 25001, 25002, 25004
    PAGE_SIZE_TYPE_ANY_STANDARD_SIZE = 25012,          // 25001, 25004
};

// Which trays a tray-type constraint condition stands for.
enum TrayTypeEnum : std::int32_t {
    TRAY_TYPE_MEDIA_TYPE = 0,  // trays named like a media type
    TRAY_TYPE_TRAY = 1,        // the other trays
};

// Debug names: the enumerator's name, "UNKNOWN!" for a number without one.
CXString GetDebugDisplayString(DataModelModeEnum value);
CXString GetDebugDisplayString(CapabilitySourceEnum value);
CXString GetDebugDisplayString(CpssDefinedFlagEnum value);
CXString GetDebugDisplayString(RequiredPolicyEnum value);
CXString GetDebugDisplayString(ImmutablePolicyEnum value);
CXString GetDebugDisplayString(StatusFlagEnum value);
CXString GetDebugDisplayString(TkifParticipationEnum value);
CXString GetDebugDisplayString(CodeDrivenFlagEnum value);
CXString GetDebugDisplayString(DevmodeParticipationEnum value);
CXString GetDebugDisplayString(SavedSettingsParticipationEnum value);
CXString GetDebugDisplayString(DefaultSettingsParticipationEnum value);
CXString GetDebugDisplayString(DriverDefaultsParticipationEnum value);
CXString GetDebugDisplayString(StockListParticipateEnum value);
CXString GetDebugDisplayString(CapabilitiesValidationPolicyEnum value);
CXString GetDebugDisplayString(StateOnlyFlagEnum value);
CXString GetDebugDisplayString(ParentTypeEnum value);
CXString GetDebugDisplayString(XxxDefaultFlagEnum value);

}  // namespace DataModelIds
