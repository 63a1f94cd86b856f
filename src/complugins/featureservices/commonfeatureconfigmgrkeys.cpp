// The key table of the common configuration: what each key the driver
// knows becomes in the data model.
#include <string>
#include <vector>

#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "datamodel/handlers/custommediatypessourcemanager.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/environmentvariables.h"
#include "toolbelt/number.h"

using namespace DataModelIds;

namespace {

constexpr auto KeyFeature(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto KeyValue(int value) { return static_cast<tagValueEnum>(value); }

constexpr std::int32_t kKeyInstallableOptionsCol = 926;
constexpr std::int32_t kKeyJobTypeList = 781;
constexpr std::int32_t kKeyBidiCommunication = 256;
constexpr std::int32_t kKeyJobNotification = 1043;
constexpr int kKeyCommunityNameLength = 32;
constexpr double kKeyRoundToNearest = 0.499999;

struct KeyValueText {
    std::string text;
    std::int32_t value;
};

// One feature an item sets, with the value texts it knows and the value
// of any other text.
struct KeyTarget {
    std::int32_t feature;
    std::vector<KeyValueText> values;
    std::int32_t otherValue = VALUE_ENUM_UNSPECIFIED;
};

enum class KeyRowKind {
    Option,               // each target an option entry
    InstallableOption,    // a member of "installable-options-actual-col", by setting; model-gated
    ListValue,            // an option carried as a list value
    Boolean,              // true for "Enabled"
    String,               // the text as it is
    CommunityName,        // the first 32 characters
    MediaTypesFile,       // an absolute path to a regular file after expansion, else nothing
    Integer,              // the number, rounded
    PathString,           // a member of the LDAP collection
    PathInteger,          // a member of the LDAP collection, the number
    PrimaryPort,          // as PathInteger, 0 replaced by the stored port
    JobTypeAvailability,  // as Boolean, the first also turns the job-type list on
    DeviceCommunication,  // bidirectional communication and job notification together
};

struct KeyRow {
    const char* key;
    KeyRowKind kind;
    std::int32_t scope;
    std::vector<KeyTarget> targets;
};

constexpr std::int32_t kKeyJobScope = ConfigurationEntry::SCOPE_JOB;
constexpr std::int32_t kKeyPrinterScope = ConfigurationEntry::SCOPE_PRINTER_CONFIGURATION;

// "Never", "UserLogon", "EveryJob", the minutes, then "1Hour" to "24Hours"
// on consecutive values.
std::vector<KeyValueText> ExpirationTexts()
{
    std::vector<KeyValueText> texts = {{"Never", 10962},     {"UserLogon", 11020},  {"EveryJob", 10963},
                                       {"1Minute", 10964},   {"5Minutes", 10965},   {"10Minutes", 10966},
                                       {"15Minutes", 10967}, {"20Minutes", 10968},  {"30Minutes", 10969},
                                       {"45Minutes", 10970}, {"1Hour", 10971}};
    for (int hour = 2; hour <= 24; ++hour) {
        texts.push_back({std::to_string(hour) + "Hours", 10970 + hour});
    }
    return texts;
}

// The paper names of "PaperSizeSubsequentRotationSetting".
std::vector<KeyValueText> RotationPaperTexts()
{
    return {{"A4", 6436},
            {"Letter", 6430},
            {"A3", 6435},
            {"Ledger", 6431},
            {"Legal", 6432},
            {"Statement", 6433},
            {"Executive", 6434},
            {"A5", 6437},
            {"JisB4", 6438},
            {"JisB5", 6439},
            {"8_5X13", 6440},
            {"No_10_Envelope", 6441},
            {"DLEnvelope", 6442},
            {"C5Envelope", 6443},
            {"C4Envelope", 6444},
            {"C6Envelope", 6445},
            {"B5Envelope", 6446},
            {"MonarchEnvelope", 6447},
            {"B4", 6448},
            {"Postcard100X148", 6449},
            {"9X11", 6450},
            {"Tabloid", 6451},
            {"A6", 6452},
            {"Postcard148X200", 6453},
            {"JisB6", 6454},
            {"B5", 6455},
            {"A7Envelope", 6456},
            {"SRA3", 6457},
            {"OversizedA4", 6458},
            {"5X7", 6459},
            {"B6", 6460},
            {"8x10", 6461},
            {"3x5", 6462},
            {"Postcard4x6", 6463},
            {"Postcard4_5x6", 6464},
            {"Postcard6x9", 6466},
            {"7x10", 6467},
            {"8x13", 6468},
            {"9x14", 6469},
            {"9_25x11_75", 6470},
            {"9_5x11", 6471},
            {"2up6x9", 6472},
            {"11x15", 6473},
            {"12x18_5", 6474},
            {"12x19", 6475},
            {"12_6x18_5", 6476},
            {"12_6x19_2", 6477},
            {"13x18", 6478},
            {"13x19", 6479},
            {"B3", 6480},
            {"OversizedA5", 6481},
            {"215x315", 6482},
            {"SRAA4", 6483},
            {"8K_267x388", 6484},
            {"8K_270x390", 6485},
            {"16K_194x267", 6486},
            {"16K_195x270", 6487},
            {"210x270", 6488},
            {"210x330", 6489},
            {"215X275", 6490},
            {"220X330", 6491},
            {"226X310", 6492},
            {"252X358", 6493},
            {"310X432", 6494},
            {"328X453", 6495},
            {"6x9Envelope", 6496},
            {"9x12Envelope", 6497},
            {"220x31Envelope", 6499},
            {"6x9EnvelopeOpen", 6500},
            {"7x10EnvelopeOpen", 6501},
            {"178x254EnvelopeOpen", 6502},
            {"C5EnvelopeOpen", 6503},
            {"215x330", 6504},
            {"5_5x7", 6505},
            {"Envelope5_5", 6506},
            {"Envelope6_75", 6507},
            {"Choukei3Envelope", 6508},
            {"Choukei4Envelope", 6509},
            {"Envelope9", 6510},
            {"3_5x5_5", 6511},
            {"216x343", 11213},
            {"12_99x18", 6513},
            {"12_99x19", 6514},
            {"OversizedTabloid", 6515},
            {"8x10_5", 6516},
            {"A4Tab", 6517},
            {"Kakugata2Envelope", 6518},
            {"Youkei2Envelope", 6519},
            {"Youkei3Envelope", 6523},
            {"Kakugata20Envelope", 6525},
            {"Kakugata6Envelope", 6526},
            {"YouChoukei3Envelope", 6527},
            {"Postcard4_25X5_5", 6528},
            {"Envelope4_375x5_75", 6529},
            {"Banner210X900", 10960},
            {"Banner297X1200", 10961},
            {"12_5x18_5", 6733},
            {"Mixed Sizes", 6732},
            {"SEFPaperOnly", 6520},
            {"AllPaperSizes", 6521}};
}

const std::vector<KeyRow>& KeyTable()
{
    static const std::vector<KeyRow> rows = {
        {"PullPrintPaperTrays", KeyRowKind::InstallableOption, kKeyPrinterScope,
         {{262,
           {{"2Trays", 7782}, {"3Trays", 7871}, {"4Trays", 7783}, {"5Trays", 7867}, {"6Trays", 8882},
            {"7Trays", 11111}}}}},
        {"PullPrintStapler", KeyRowKind::InstallableOption, kKeyPrinterScope,
         {{263, {{"NotInstalled", 7788}, {"1and2StaplerInstalled", 7787}, {"12and4StaplerInstalled", 7798}}}}},
        {"PullPrintHolePunch", KeyRowKind::InstallableOption, kKeyPrinterScope,
         {{264,
           {{"NotInstalled", 7831}, {"2HolePunch", 7879}, {"2and3HolePunch", 7834}, {"2and4HolePunch", 7833},
            {"3HolePunch", 7832}, {"4HolePunch", 7870}}}}},
        {"PullPrintBooklet", KeyRowKind::InstallableOption, kKeyPrinterScope,
         {{265, {{"NotInstalled", 7836}, {"Installed", 7835}}}}},
        {"PullPrintProductivityPack", KeyRowKind::InstallableOption, kKeyPrinterScope,
         {{494, {{"NotInstalled", 8680}, {"Installed", 8681}}}}},
        {"PullPrintEnvelopeMedia", KeyRowKind::InstallableOption, kKeyPrinterScope,
         {{1092, {{"Disabled", 11146}, {"Enabled", 11145}}}}},
        {"2-SidedPrinting", KeyRowKind::Option, kKeyJobScope,
         {{46,
           {{"OneSided", 5420}, {"TwoSidedLongEdge", 5421}, {"TwoSidedShortEdge", 5422}, {"TwoSidedAny", 5423}}}}},
        {"ImageCompression", KeyRowKind::Option, kKeyJobScope,
         {{1050, {{"Disabled", 11029}, {"Good", 11031}, {"Better", 11032}, {"Best", 11033}}}}},
        {"Staple", KeyRowKind::ListValue, kKeyJobScope, {{144, {{"None", 6250}, {"OneStaple", 6254}}}}},
        {"Color", KeyRowKind::Option, kKeyJobScope,
         {{115, {{"Color", 5970}, {"Monochrome", 5971}}}, {673, {{"Color", 6087}, {"Monochrome", 6018}}}}},
        {"ImagesPerPage", KeyRowKind::Option, kKeyJobScope,
         {{215, {{"1", 7240}, {"2", 7241}, {"4", 7242}, {"6", 7243}, {"9", 7244}, {"16", 7245}}}}},
        {"Smart2Up", KeyRowKind::Option, kKeyJobScope, {{799, {{"DisableSmart2Up", 9796}, {"EnableSmart2Up", 9795}}}}},
        {"JobIdentification", KeyRowKind::Option, kKeyJobScope,
         {{706, {{"PrintIdOnABannerSheet", 9587}}, 9585},
          {931,
           {{"PrintIdOnABannerSheet", 10184}, {"DisableJobId", 5001}, {"PrintIdInMarginsFirstPageOnly", 10185},
            {"PrintIdInMarginsAllPages", 10186}}}}},
        {"DraftMode", KeyRowKind::Option, kKeyJobScope,
         {{150, {{"EnableDraftMode", 7060}}, 7061}, {54, {{"EnableDraftMode", 8391}}, 8390}}},
        {"SavedSettings", KeyRowKind::Boolean, kKeyPrinterScope, {{1062, {}}}},
        {"DeviceCommunication", KeyRowKind::DeviceCommunication, kKeyPrinterScope, {}},
        {"SecurePrintOnly", KeyRowKind::Option, kKeyPrinterScope, {{486, {{"Enabled", 8620}}, 8621}}},
        {"ReadCommunityName", KeyRowKind::CommunityName, kKeyPrinterScope, {{259, {}}}},
        {"WriteCommunityName", KeyRowKind::CommunityName, kKeyPrinterScope, {{260, {}}}},
        {"CustomMediaTypesSource", KeyRowKind::MediaTypesFile, kKeyPrinterScope, {{1026, {}}}},
        {"AccountIDSource", KeyRowKind::String, kKeyPrinterScope, {{1113, {}}}},
        {"HideJobName", KeyRowKind::Boolean, kKeyPrinterScope, {{822, {}}}},
        {"JobType", KeyRowKind::Option, kKeyJobScope,
         {{36,
           {{"NormalPrintJobType", 7890}, {"SecurePrintJobType", 7891}, {"DelayedPrintJobType", 7893},
            {"SaveJobType", 7895}, {"FaxJobType", 7894}, {"PrintAndSaveJobType", 7896},
            {"PersonalPrintJobType", 7897}, {"ProofPrintJobType", 7899}, {"SavedJobType", 7898},
            {"SaveJobTypeSaveAndPrint", 7900}, {"PrintWithJobType", 7901}, {"HoldJobType", 7902},
            {"CreateBackgroundFormJobType", 7903}}}}},
        {"NormalPrintJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{782, {}}}},
        {"SecurePrintJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{783, {}}}},
        {"DelayedPrintJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{785, {}}}},
        {"SaveJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{786, {}}}},
        {"FaxJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{787, {}}}},
        {"PrintAndSaveJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{788, {}}}},
        {"PersonalPrintJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{789, {}}}},
        {"ProofPrintJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{791, {}}}},
        {"SavedJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{790, {}}}},
        {"SaveJobTypeSaveAndPrint", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{1097, {}}}},
        {"PrintWithJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{793, {}}}},
        {"HoldJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{794, {}}}},
        {"CreateBackgroundFormJobType", KeyRowKind::JobTypeAvailability, kKeyPrinterScope, {{795, {}}}},
        {"CloudPrinting", KeyRowKind::Boolean, kKeyPrinterScope, {{1040, {}}}},
        {"CommonLoginServicesURL", KeyRowKind::String, kKeyPrinterScope, {{1041, {}}}},
        {"CompanyCode", KeyRowKind::String, kKeyPrinterScope, {{1042, {}}}},
        {"CloudTimeout", KeyRowKind::Integer, kKeyPrinterScope, {{1049, {}}}},
        {"LDAPPrinting", KeyRowKind::Boolean, kKeyPrinterScope, {{1029, {}}}},
        {"LDAPPrintingAuthentication", KeyRowKind::Option, kKeyPrinterScope,
         {{1045, {{"LDAPServer", 11018}, {"Domain", 11019}}, 11017}}},
        {"LDAPPrintingPrompt", KeyRowKind::Option, kKeyPrinterScope,
         {{1027, {{"EveryJob", 10995}, {"AuthenticationExpired", 10996}}}}},
        {"LDAPPrintingExpiration", KeyRowKind::Option, kKeyPrinterScope, {{1028, ExpirationTexts(), 10963}}},
        {"LDAPPrimaryHost", KeyRowKind::PathString, kKeyPrinterScope, {{388, {}}}},
        {"LDAPPrimaryPort", KeyRowKind::PrimaryPort, kKeyPrinterScope, {{389, {}}}},
        {"LDAPSecondaryHost", KeyRowKind::PathString, kKeyPrinterScope, {{390, {}}}},
        {"LDAPSecondaryPort", KeyRowKind::PathInteger, kKeyPrinterScope, {{391, {}}}},
        {"LDAPRoot", KeyRowKind::PathString, kKeyPrinterScope, {{394, {}}}},
        {"LDAPReturn", KeyRowKind::PathString, kKeyPrinterScope, {{395, {}}}},
        {"LDAPSearch", KeyRowKind::PathString, kKeyPrinterScope, {{397, {}}}},
        {"BWSync", KeyRowKind::Option, kKeyPrinterScope, {{971, {{"Enabled", 10301}, {"Disabled", 10300}}}}},
        {"ShareDiagnostics", KeyRowKind::Option, kKeyPrinterScope, {{1154, {{"Enabled", 11287}, {"Disabled", 11288}}}}},
        {"TrueTypeFont", KeyRowKind::Option, kKeyJobScope, {{11, {{"DeviceFont", 5053}, {"SoftFont", 5051}}}}},
        {"PrintQuality", KeyRowKind::Option, kKeyJobScope,
         {{52,
           {{"Automatic", 5475}, {"Enhanced", 5470}, {"FastColor", 5474}, {"HighQuality", 5479},
            {"HighResolution", 5478}, {"HighSpeed", 5480}, {"PhotoGraphic", 5472}, {"Standard", 5471},
            {"TonerSaver", 5481}}}}},
        {"IntelligentRotationPrintingSetting", KeyRowKind::Option, kKeyJobScope,
         {{949, {{"Enabled", 10238}, {"Disabled", 10239}}}}},
        {"SubsequentRotationSettings", KeyRowKind::Option, kKeyJobScope, {{950, {{"Enabled", 10240}, {"Disabled", 10241}}}}},
        {"OrientationSubsequentRotationSetting", KeyRowKind::Option, kKeyJobScope,
         {{948, {{"Portrait", 10235}, {"Landscape", 10236}, {"PortraitAndLandscape", 10237}}}}},
        {"PaperSizeSubsequentRotationSetting", KeyRowKind::Option, kKeyJobScope, {{947, RotationPaperTexts()}}},
    };
    return rows;
}

const KeyRow* FindKeyRow(const CXString& key)
{
    for (const KeyRow& row : KeyTable()) {
        if (key == CXString(row.key)) {
            return &row;
        }
    }
    return nullptr;
}

tagValueEnum KeyTargetValue(const KeyTarget& target, const CXString& text)
{
    for (const KeyValueText& known : target.values) {
        if (text == CXString(known.text.c_str())) {
            return KeyValue(known.value);
        }
    }
    return KeyValue(target.otherValue);
}

std::int32_t KeyNumber(const CXString& text)
{
    return Number(text, false).GetIntValue(kKeyRoundToNearest);
}

}  // namespace

void CommonFeatureConfigMgr::MapItem(const ConfigDataStruct& item, SeenKeys& seen)
{
    const KeyRow* row = FindKeyRow(item.m_strKey);
    if (row == nullptr) {
        return;
    }
    const bool flag = item.m_bFlag;
    const std::int32_t enforcement = GetEnforcement(item.m_strEnforcement);
    const CXString& text = item.m_strValue;
    const bool enabled = text == CXString("Enabled");
    const std::int32_t feature = row->targets.empty() ? 0 : row->targets.front().feature;
    const auto option = [&](std::int32_t optionFeature, tagValueEnum value) {
        AddFeatureEntry(flag, row->scope, optionFeature, CXString(), ConfigurationEntry::KIND_OPTION, value, false,
                        enforcement, CXString(), 0);
    };
    const auto boolean = [&](std::int32_t booleanFeature, bool value) {
        AddFeatureEntry(flag, row->scope, booleanFeature, CXString(), ConfigurationEntry::KIND_BOOLEAN,
                        VALUE_ENUM_UNSPECIFIED, value, enforcement, CXString(), 0);
    };
    const auto string = [&](const CXString& settingPath, std::int32_t stringFeature, const CXString& value) {
        AddFeatureEntry(flag, row->scope, stringFeature, settingPath, ConfigurationEntry::KIND_STRING,
                        VALUE_ENUM_UNSPECIFIED, false, enforcement, value, 0);
    };
    const auto integer = [&](const CXString& settingPath, std::int32_t integerFeature, std::int32_t value) {
        AddFeatureEntry(flag, row->scope, integerFeature, settingPath, ConfigurationEntry::KIND_INTEGER,
                        VALUE_ENUM_UNSPECIFIED, false, enforcement, CXString(), value);
    };
    const auto path = [&] { return GetLdapSettingPath(KeyFeature(feature)); };

    switch (row->kind) {
    case KeyRowKind::Option:
        for (const KeyTarget& target : row->targets) {
            option(target.feature, KeyTargetValue(target, text));
        }
        break;
    case KeyRowKind::InstallableOption:
        if (ProductIdLists::Contains(ProductIdLists::kPullPrintInstallableOptions, m_strProductId)) {
            AddSettingEntry(flag, SettingIdentifier(KeyFeature(kKeyInstallableOptionsCol), KeyFeature(feature)),
                            CXString(), KeyTargetValue(row->targets.front(), text), enforcement);
        }
        break;
    case KeyRowKind::ListValue:
        AddFeatureEntry(flag, row->scope, feature, CXString(), ConfigurationEntry::KIND_LIST_VALUE,
                        KeyTargetValue(row->targets.front(), text), false, enforcement, CXString(), 0);
        break;
    case KeyRowKind::Boolean:
        boolean(feature, enabled);
        if (feature == 1040) {
            seen.cloudPrintingOff = !enabled;
        }
        break;
    case KeyRowKind::String:
        string(CXString(), feature, text);
        break;
    case KeyRowKind::CommunityName:
        string(CXString(), feature, text.Left(kKeyCommunityNameLength));
        break;
    case KeyRowKind::MediaTypesFile: {
        // Only a local file that the custom media types reader would take.
        const CXString resolved = TavikUtilities::ResolveEnvironmentVariables(text);
        if (CustomMediaTypesSourceManager::IsAcceptablePath(resolved)) {
            string(CXString(), feature, resolved);
        }
        break;
    }
    case KeyRowKind::Integer:
        integer(CXString(), feature, KeyNumber(text));
        break;
    case KeyRowKind::PathString:
        string(path(), ConfigurationEntry::kFeatureByPath, text);
        break;
    case KeyRowKind::PathInteger:
        integer(path(), ConfigurationEntry::kFeatureByPath, KeyNumber(text));
        break;
    case KeyRowKind::PrimaryPort: {
        const std::int32_t port = KeyNumber(text);
        integer(path(), ConfigurationEntry::kFeatureByPath, port != 0 ? port : GetStoredLdapPort(false));
        break;
    }
    case KeyRowKind::JobTypeAvailability:
        boolean(feature, enabled);
        if (!seen.jobTypeList) {
            seen.jobTypeList = true;
            boolean(kKeyJobTypeList, true);
        }
        break;
    case KeyRowKind::DeviceCommunication:
        if (text == CXString("DisableBiDi")) {
            option(kKeyJobNotification, KeyValue(11002));
            option(kKeyBidiCommunication, KeyValue(7751));
        } else {
            option(kKeyBidiCommunication, KeyValue(7750));
            option(kKeyJobNotification, KeyValue(text == CXString("EnableNotification") ? 11001 : 11002));
        }
        break;
    }
}
