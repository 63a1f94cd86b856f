// What the status page reads of the device in the tracker's data model:
// the connection, the location, the alerts, the colorants and the trays in
// viewkit's display order, with the trays' names and media texts.
// A member the model does not hold reads as absent.
#include <optional>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "jobmonitor/pages/statusdlg.h"
#include "jobmonitor/pages/uidatadrivenstringgenerator.h"
#include "jobmonitor/pages/uitraysorter.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/trace.h"

namespace {

constexpr auto kDeviceAssertMode = DataModelIds::UnsupportedFeatureAssertEnum(4);

// The unspecified value is always given as the literal "unspecified", the same word that
// StatusDeviceData uses as a default and the alert code compares with.
CXString DeviceKeyword(const ValueId& value)
{
    if (value.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return CXString("unspecified");
    }
    return value.GetAsCpssString();
}

// The option's value keyword when it is specified.
std::optional<ValueId> DeviceOption(const OptionFeatureRef& option)
{
    // Absent and unspecified are different answers: a specified option can still hold the
    // unspecified value, which is why the tray paper path is tested again after this call.
    if (!option.IsSpecified()) {
        return std::nullopt;
    }
    ValueId value;
    option.GetValue(value, kDeviceAssertMode);
    return value;
}

// Keeps an absent text (nullopt) apart from one that is specified but empty.
std::optional<CXString> DeviceString(const StringFeatureRef& text)
{
    if (!text.IsSpecified()) {
        return std::nullopt;
    }
    CXString value;
    text.GetValue(value, kDeviceAssertMode);
    return value;
}

// The caller chooses what an absent number reads as; the levels below pass 0, so an absent level
// and a reported 0 look the same afterwards.
std::int32_t DeviceInteger(const IntegerFeatureRef& number, std::int32_t absent)
{
    if (!number.IsSpecified()) {
        return absent;
    }
    std::int32_t value = absent;
    number.GetValue(value, kDeviceAssertMode);
    return value;
}

// Each member read on its own: one the model lacks leaves the rest.
template <typename Read>
void DeviceTry(Read read)
{
    // Whatever was stored before the exception stays, so a target keeps either its default or the
    // value already assigned. Calls are nested below: an inner one guards a single member, an
    // outer one a whole list.
    try {
        read();
    } catch (...) {
    }
}

}  // namespace

// Fills the data in independent blocks, so a failing block costs neither the blocks after it nor
// the items it had already added.
StatusDeviceData StatusDlg::ReadDeviceData()
{
    StatusDeviceData data;
    // Without services the defaults are returned: empty lists, and neither connectedWithData nor
    // disconnected set. No data model is therefore not the same as a disconnected device.
    if (m_pFeatureServices == nullptr) {
        return data;
    }
    FeatureServices& services = *m_pFeatureServices;
    DeviceTry([&] {
        // Both flags come from one keyword, so they are never both true; an absent or different
        // keyword leaves both false.
        const std::optional<ValueId> connection =
            DeviceOption(services.GetOptionFeature(SettingIdentifier(FeatureId("tkdv-device-connection"))));
        data.connectedWithData =
            connection && DeviceKeyword(*connection) == CXString("device-connection-connected-with-data");
        data.disconnected = connection && DeviceKeyword(*connection) == CXString("device-connection-disconnected");
    });
    DeviceTry([&] {
        const SettingIdentifier location{FeatureId("printer-location")};
        if (services.IsFeatureSupported(location, true)) {
            data.location = DeviceString(services.GetStringFeature(location));
        }
    });

    const SettingIdentifier alerts{FeatureId("alert-status-col")};
    DeviceTry([&] {
        if (!services.IsFeatureSupported(alerts, true)) {
            return;
        }
        const ListOfValuesRef items = services.GetListOfValues(alerts);
        for (unsigned int i = 0; i < items.GetNumItems(); ++i) {
            const ListOfFeaturesRef item = items.GetListOfFeatures(i);
            StatusDeviceData::Alert alert;
            // Each member has its own guard, so an alert whose brief text cannot be read still
            // gets its details, link and severity.
            DeviceTry([&] { alert.brief = DeviceString(item.GetStringFeature(FeatureId("alert-text-brief"))); });
            // An absent detailed text becomes an empty string here; SetAlertPlaceholders later
            // puts a text chosen by severity in its place.
            DeviceTry([&] {
                alert.detailed = DeviceString(item.GetStringFeature(FeatureId("alert-text-detailed"))).value_or(CXString());
            });
            DeviceTry([&] { alert.uri = DeviceString(item.GetStringFeature(FeatureId("alert-uri"))); });
            // When the severity is absent the alert keeps the default "unspecified".
            DeviceTry([&] {
                if (const std::optional<ValueId> severity =
                        DeviceOption(item.GetOptionFeature(FeatureId("alert-severity-level")))) {
                    alert.severity = DeviceKeyword(*severity);
                }
            });
            // Added in the model's order even if no member could be read; sorting by severity is
            // left to SetAlertPlaceholders.
            data.alerts.push_back(std::move(alert));
        }
    });

    const SettingIdentifier colorants{FeatureId("colorant-housing-col")};
    DeviceTry([&] {
        if (!services.IsFeatureSupported(colorants, true)) {
            return;
        }
        const ListOfValuesRef items = services.GetListOfValues(colorants);
        for (unsigned int i = 0; i < items.GetNumItems(); ++i) {
            const ListOfFeaturesRef item = items.GetListOfFeatures(i);
            StatusDeviceData::Colorant colorant;
            // An absent colorant leaves the keyword empty, and the record is still added.
            DeviceTry([&] {
                if (const std::optional<ValueId> value = DeviceOption(item.GetOptionFeature(FeatureId("colorant")))) {
                    colorant.colorant = DeviceKeyword(*value);
                }
            });
            DeviceTry([&] { colorant.level = DeviceInteger(item.GetIntegerFeature(FeatureId("colorant-level")), 0); });
            data.colorants.push_back(std::move(colorant));
        }
    });

    DeviceTry([&] {
        const SettingIdentifier list{FeatureId("input-trays-col")};
        if (!services.IsFeatureSupported(list, true)) {
            return;
        }
        // Every tray, ready or not: an open tray shows as one.
        const std::vector<ValueId> sorted = UITraySorter(services).getSortedTrayList(false);
        const ListOfValuesRef items = services.GetListOfValues(list);
        // Empty loader and product objects serve when the page was given none. They are declared
        // before the string generator that is built from them, so they live longer than it does.
        ProductStringLoader noStrings;
        ProductStringLoader& strings = m_pProductStrings != nullptr ? *m_pProductStrings : noStrings;
        ProductData noProduct;
        const UIDataDrivenStringGenerator names(services, strings, m_product != nullptr ? *m_product : noProduct);
        const FeatureId effective("tkdv-effective-col");
        const FeatureId media("media-col");
        // The outer loop sets the display order, the inner one finds the tray's item: if the model
        // lists B, A and the sorter gives A, B, then A is added first. A sorted name without an
        // item adds nothing, and an item whose name is not in the sorted list is left out.
        for (const ValueId& name : sorted) {
            for (unsigned int i = 0; i < items.GetNumItems(); ++i) {
                const ListOfFeaturesRef item = items.GetListOfFeatures(i);
                // This read has no guard of its own: an exception here goes to the outer DeviceTry
                // and ends the tray list with the trays added so far.
                const std::optional<ValueId> itemName = DeviceOption(item.GetOptionFeature(FeatureId("tray-name")));
                if (!itemName || itemName->GetValueEnum() != name.GetValueEnum()) {
                    continue;
                }
                StatusDeviceData::Tray tray;
                tray.name = DeviceKeyword(name);
                tray.displayName = names.GetInputTrayDisplayString(name, false);
                DeviceTry([&] {
                    if (const std::optional<ValueId> path =
                            DeviceOption(item.GetOptionFeature(FeatureId("tray-paper-path")))) {
                        // An unspecified path must not replace the default "normal".
                        if (path->GetValueEnum() != DataModelIds::VALUE_ENUM_UNSPECIFIED) {
                            tray.paperPath = DeviceKeyword(*path);
                        }
                    }
                });
                DeviceTry([&] { tray.level = DeviceInteger(item.GetIntegerFeature(FeatureId("tray-level")), 0); });
                DeviceTry([&] {
                    if (const std::optional<ValueId> status = DeviceOption(item.GetOptionFeature(FeatureId("tray-status")))) {
                        tray.status = DeviceKeyword(*status);
                    }
                });
                DeviceTry([&] {
                    // The size is looked up through "tkdv-effective-col" and its "media-col", as
                    // the media type is further down; the colour is looked up in "media-col"
                    // directly.
                    const std::optional<ValueId> size = DeviceOption(item.GetOptionFeatureFromContext(
                        SettingIdentifier(effective, media, FeatureId("tkdv-media-size-option"))));
                    if (size) {
                        tray.sizeKeyword = DeviceKeyword(*size);
                        // The value's own text is set first as a fallback. If the media handler
                        // throws for this size, the guarded assignment never happens and this text
                        // stays.
                        tray.sizeDisplay = size->GetDisplayString();
                        DeviceTry([&] { tray.sizeDisplay = services.GetMediaHandlerRef().GetPageSize(*size).GetDisplayString(); });
                    }
                });
                DeviceTry([&] {
                    const std::optional<ValueId> colour = DeviceOption(
                        item.GetOptionFeatureFromContext(SettingIdentifier(media, FeatureId("media-color"))));
                    if (colour) {
                        // Set only when the colour is specified, so it tells a tray without colour
                        // data from one whose colour texts are merely empty.
                        tray.colourSupported = true;
                        tray.colourKeyword = DeviceKeyword(*colour);
                        tray.colourDisplay = colour->GetDisplayString();
                    }
                });
                DeviceTry([&] {
                    const std::optional<ValueId> type = DeviceOption(
                        item.GetOptionFeatureFromContext(SettingIdentifier(effective, media, FeatureId("media-type"))));
                    if (type) {
                        tray.typeKeyword = DeviceKeyword(*type);
                        // The enumerator's number is the key for the product's own string; without
                        // a loader the empty one from above is asked.
                        tray.typeValue = static_cast<std::int32_t>(type->GetValueEnum());
                        tray.typeProductString = strings.GetStringForValue(tray.typeValue);
                        tray.typeDisplay = type->GetDisplayString();
                    }
                });
                // The tray is moved from and must not be used after this. The break ends the
                // search, so a name adds at most one record even if the model lists it twice.
                data.trays.push_back(std::move(tray));
                break;
            }
        }
    });
    return data;
}
