#include "devicesettingchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "hostfailure.h"
#include "hostofferedsettings.h"
#include "hostsuggestion.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"

namespace {

// What the device of tavik-host reports of itself beyond the fixture
// product, kept with the printer: the values --device-setting gave.
const char* const kDeviceReportValue = "TavikHostDeviceReport";

// The kind of list a collection of device settings is stored as.
constexpr std::uint8_t kCollectionList = 0;

bool IsFeatureKeyword(const std::string& keyword)
{
    return !keyword.empty() && FeatureId::DoesFeatureIdExist(CXString::FromUtf8(keyword));
}

// Sets one K=V in the settings held; the reason when it is refused.
std::string SetDeviceSetting(AttributeBytesIndexedList& settings, const std::string& argument)
{
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0) {
        return "--device-setting: expected KEYWORD=VALUE, got \"" + QuotedInput(argument) + "\"";
    }
    const std::string key = argument.substr(0, equals);
    const std::string text = argument.substr(equals + 1);
    const std::size_t slash = key.find('/');
    const std::string collection = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string member = slash == std::string::npos ? key : key.substr(slash + 1);
    if (slash != std::string::npos && (!IsFeatureKeyword(collection) ||
                                       FeatureId(CXString::FromUtf8(collection)).GetUniqueSyntax() !=
                                           AttributeValue::AVTE_LISTOFATTRIBUTES)) {
        return "--device-setting: unknown collection \"" + QuotedInput(collection) + "\"";
    }
    if (!IsFeatureKeyword(member)) {
        return "--device-setting: " + UnknownDeviceSetting(member);
    }
    const FeatureId feature(CXString::FromUtf8(member));
    std::string refusal;
    const std::unique_ptr<AttributeBytesValue> value = DeviceSettingValue(feature, member, text, refusal);
    if (!value) {
        return "--device-setting: " + refusal;
    }
    const AttributeBytesFeatureId memberId(feature.GetFeatureEnum());
    if (collection.empty()) {
        settings.SetAttributeBytes(memberId, *value);
    } else {
        // The member joins the collection's other members as they are.
        const AttributeBytesFeatureId collectionId(FeatureId(CXString::FromUtf8(collection)).GetFeatureEnum());
        std::unique_ptr<AttributeBytesIndexedList> members = settings.GetCollection(collectionId);
        if (!members) {
            members = std::make_unique<AttributeBytesIndexedList>();
        }
        members->SetAttributeBytes(memberId, *value);
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(*members);
        settings.SetAttributeBytes(collectionId, AttributeBytesListValue(kCollectionList, std::move(raw)));
    }
    return std::string();
}

}  // namespace

std::unique_ptr<AttributeBytesValue> DeviceSettingValue(const FeatureId& feature, const std::string& keyword,
                                                        const std::string& text, std::string& refusal)
{
    const std::string shown = "\"" + QuotedInput(keyword) + "\"";
    switch (feature.GetUniqueSyntax()) {
    case AttributeValue::AVTE_OPTION: {
        const CXString name = CXString::FromUtf8(text);
        if (text.empty() || !ValueId::DoesValueIdExist(feature, name)) {
            refusal = "unknown value \"" + QuotedInput(text) + "\" for " + shown + DictionaryValueHint(feature, text);
            return nullptr;
        }
        return std::make_unique<AttributeBytesOptionValue>(
            std::make_unique<AttributeBytesValueId>(ValueId(feature, name).GetValueEnum()), true);
    }
    case AttributeValue::AVTE_INTEGER: {
        errno = 0;
        char* end = nullptr;
        const long long number = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno != 0 || number < INT32_MIN || number > INT32_MAX) {
            refusal = shown + ": \"" + QuotedInput(text) + "\" is not a 32-bit whole number";
            return nullptr;
        }
        return std::make_unique<AttributeBytesIntegerValue>(static_cast<std::int32_t>(number), true);
    }
    case AttributeValue::AVTE_STRING:
        return std::make_unique<AttributeBytesStringValue>(CXString::FromUtf8(text), true);
    case AttributeValue::AVTE_BOOLEAN:
        if (text != "true" && text != "false") {
            refusal = shown + ": \"" + QuotedInput(text) + "\" is neither true nor false";
            return nullptr;
        }
        return std::make_unique<AttributeBytesBooleanValue>(text == "true", true);
    default:
        refusal = shown + " cannot be given as a device setting";
        return nullptr;
    }
}

std::string UnknownDeviceSetting(const std::string& keyword)
{
    return "unknown device setting \"" + QuotedInput(keyword) + "\"" + DidYouMean(keyword, DictionaryFeatureKeywords());
}

std::string ApplyDeviceSettingChanges(const CXString& printerName, const std::vector<std::string>& changes)
{
    const Printer printer(printerName);
    // What the device reports of itself: the values given before, then these.
    AttributeBytesIndexedList report;
    ByteBuffer reportState;
    if (printer.GetPrinterDataBytes(CXString(kDeviceReportValue), reportState)) {
        try {
            report = AttributeBytesIndexedList(reportState);
        } catch (const TavikException&) {
            report = AttributeBytesIndexedList();  // damaged: the device reports nothing more
        }
    }
    for (const std::string& change : changes) {
        if (std::string refusal = SetDeviceSetting(report, change); !refusal.empty()) {
            return refusal;
        }
    }
    if (report.GetNumberOfAttributeBytes() == 0) {
        return std::string();
    }
    AttributeBytesRawList reported;
    reported.ImportFromIndexedList(report);
    if (!changes.empty() &&
        !printer.SetPrinterDataBytes(CXString(kDeviceReportValue), reported.GetAttributeBytesRawListState())) {
        return "--device-setting: the printer's device settings could not be stored";
    }

    // The report goes over the stored settings, a collection member by member.
    DeviceSettingsManager stored(printer);
    AttributeBytesIndexedList settings = stored.GetAttributeBytesIndexedListRef();
    for (const AttributeBytes& entry : reported.GetEntries()) {
        const auto* members = entry.GetAttributeBytesValue().GetAttributeBytesValueType() == AttributeBytesValue::ABVT_LIST
                                  ? static_cast<const AttributeBytesListValue*>(&entry.GetAttributeBytesValue())
                                  : nullptr;
        if (members == nullptr) {
            settings.SetAttributeBytes(entry);
            continue;
        }
        std::unique_ptr<AttributeBytesIndexedList> collection = settings.GetCollection(entry.GetAttributeBytesId());
        if (!collection) {
            collection = std::make_unique<AttributeBytesIndexedList>();
        }
        for (const AttributeBytes& member : members->GetValue().GetEntries()) {
            collection->SetAttributeBytes(member);
        }
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(*collection);
        settings.SetAttributeBytes(entry.GetAttributeBytesId(),
                                   AttributeBytesListValue(members->GetKindOfList(), std::move(raw)));
    }
    AttributeBytesRawList list;
    list.ImportFromIndexedList(settings);
    if (!stored.SaveUpdatedDeviceSettingsFromDataModel(list)) {
        return "--device-setting: the printer's device settings could not be stored";
    }
    return std::string();
}
