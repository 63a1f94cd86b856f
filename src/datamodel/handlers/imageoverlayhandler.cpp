/*
 * Offers the overlay names found in a database of overlays and keeps the chosen name, the overlay
 * collection and the media settings consistent. During population a change of the default database
 * leads to the names being offered once; after that the handler swaps this registration for four
 * on the current settings. ProcessNotification picks the action by the last element of the changed
 * path and passes on the context in front of it. A chosen name fills the collection, a changed
 * save name updates the choice, and a chosen tray or media type removes the overlay.
 */
#include "datamodel/handlers/imageoverlayhandler.h"

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

namespace {

constexpr auto kOverlayFeature = static_cast<tagFeatureEnum>(446);
constexpr auto kOverlaySaveName = static_cast<tagFeatureEnum>(448);
constexpr auto kOverlaySaveType = static_cast<tagFeatureEnum>(449);
constexpr auto kOverlayMergeMethod = static_cast<tagFeatureEnum>(450);
constexpr auto kOverlayDatabase = static_cast<tagFeatureEnum>(451);
constexpr auto kOverlayChoice = static_cast<tagFeatureEnum>(452);
constexpr auto kOverlayMediaCol = static_cast<tagFeatureEnum>(210);
constexpr auto kOverlayInputTray = static_cast<tagFeatureEnum>(193);
constexpr auto kOverlayEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kOverlayMediaType = static_cast<tagFeatureEnum>(175);
constexpr std::int32_t kOverlayBlend = 8190;
constexpr std::int32_t kOverlayAutomaticTray = 7165;

ValueId OverlayValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

// The path without its last n elements.
SettingIdentifier OverlayContext(const SettingIdentifier& setting, std::size_t dropped)
{
    // The path is split and its leading elements are joined again, starting from an empty
    // identifier. Dropping 1 of 3 elements keeps the first two; dropping as many as there are, or
    // more, gives the empty identifier.
    std::vector<SettingIdentifier> components;
    setting.GetComponents(components);
    SettingIdentifier context;
    // The sum is compared, rather than subtracting from the size, because an unsigned difference
    // would wrap when more elements are dropped than exist.
    for (std::size_t i = 0; i + dropped < components.size(); ++i) {
        context = SettingIdentifier(context, components[i]);
    }
    return context;
}

// The current-settings registrations, which last as long as the model.
std::vector<SettingIdentifier> OverlayCurrentSettings()
{
    // The wildcard stands in front of each path, where a notification carries the actual context
    // that OverlayContext later recovers.
    const SettingIdentifier any(FEATURE_ENUM_ANY);
    // ProcessNotification recognises the first two by their last element and treats whatever
    // remains as a media change. A further path added here would need its own branch there.
    return {SettingIdentifier(any, kOverlayFeature, kOverlaySaveName), SettingIdentifier(any, kOverlayChoice),
            SettingIdentifier(any, kOverlayMediaCol, kOverlayInputTray),
            SettingIdentifier(SettingIdentifier(any, kOverlayEffectiveCol, kOverlayMediaCol), kOverlayMediaType)};
}

SettingIdentifier OverlayDatabaseSetting()
{
    // Shared by registering and unregistering, so that both name the same setting.
    return SettingIdentifier(SettingIdentifier(FEATURE_ENUM_ANY), kOverlayDatabase);
}

}  // namespace

ImageOverlayHandler::ImageOverlayHandler() = default;

ImageOverlayHandler::~ImageOverlayHandler() = default;

void ImageOverlayHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT), OverlayDatabaseSetting(),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
}

void ImageOverlayHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Repeats the arguments of the earlier registration exactly, so that it is this registration
    // that is withdrawn before the current settings are followed.
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT), OverlayDatabaseSetting(),
                                          FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    for (SettingIdentifier& setting : OverlayCurrentSettings()) {
        // The list is a temporary used by this loop alone, so its elements can be moved out.
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), std::move(setting),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

bool ImageOverlayHandler::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    // Adds nothing to the export; both output arguments are left as they were.
    return false;
}

void ImageOverlayHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    RuleHandlerSupport::ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingsEnum instance = change.GetSettingsInstanceId().GetSettingsEnum();
        const SettingIdentifier& setting = change.GetSettingIdWithContext();
        const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
        // Handled before the services are tested, since offering the names works with the
        // integrator alone.
        if (instance == SETTINGS_DEFAULT && leaf == kOverlayDatabase) {
            OfferOverlayNames();
        } else if (instance != SETTINGS_CURRENT || GetFeatureServices() == nullptr) {
            // The branches below rely on this test: the methods they call dereference the services
            // without checking them.
            return;
        } else if (leaf == kOverlayChoice) {
            ApplyChosenName(OverlayContext(setting, 1));
        } else if (leaf == kOverlaySaveName) {
            // Dropping the save name leaves a path that still ends in the overlay collection,
            // unlike the choice branch above, which passes the context outside it.
            FollowSaveName(OverlayContext(setting, 1));
        } else if (GetFeatureServices()->IsFeatureSupported(SettingIdentifier(kOverlayFeature), true)) {
            ClearOverlayForMediaChange(setting);
        }
    });
}

void ImageOverlayHandler::OfferOverlayNames()
{
    // While there is no integrator the flag stays false, so a later change can still offer the
    // names. Once they have been offered, further database changes are ignored.
    if (m_bOverlayNamesOffered || GetSourceDataIntegrator() == nullptr) {
        return;
    }
    // Set before the capability is added, so a nested call would return at the test above.
    m_bOverlayNamesOffered = true;
    const ListOfValuesRef database =
        GetSourceDataIntegrator()->GetDefaultSettings().GetListOfValues(FeatureId(kOverlayDatabase));
    std::vector<ValueId> names;
    for (unsigned int i = 0; i < database.GetNumItems(); ++i) {
        // Takes the default value of the save name from each item, in database order. Duplicates
        // are not removed, and an empty database gives an empty list.
        names.push_back(database.GetListOfFeatures(i)
                            .GetListOfFeatures(FeatureId(kOverlayFeature))
                            .GetOptionFeature(FeatureId(kOverlaySaveName))
                            .GetDefaultValue());
    }
    GetCapabilitiesIntegrator()->AddOptionsCapability(SettingIdentifier(kOverlayChoice), names, true);
}

void ImageOverlayHandler::ApplyChosenName(const SettingIdentifier& context)
{
    FeatureServices& services = *GetFeatureServices();
    const ValueId name = services.GetOptionFeature(SettingIdentifier(context, kOverlayChoice)).GetValue();
    // An unspecified choice leaves the overlay collection untouched. This is why
    // ClearOverlayForMediaChange, which resets the choice, also has to clear the collection
    // itself.
    if (name.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return;
    }
    const SettingIdentifier overlay(context, kOverlayFeature);
    services.GetListOfFeatures(overlay).SetIsSpecified(true, false);
    // The resulting save name change reaches FollowSaveName, which finds the choice already equal
    // and writes nothing.
    services.GetOptionFeature(SettingIdentifier(overlay, kOverlaySaveName)).SetValue(name, true, false);
    // Blending is set for whichever name was chosen; the database entry is not asked for a merge
    // method.
    services.GetOptionFeature(SettingIdentifier(overlay, kOverlayMergeMethod))
        .SetValue(OverlayValue(kOverlayBlend), true, false);
    const ListOfValuesRef database = services.GetListOfValues(SettingIdentifier(kOverlayDatabase));
    // The save type comes from the first entry with the chosen name: with names A, B, B and B
    // chosen, the second entry is used and the third never read. If no entry matches, the save
    // type keeps its present value.
    for (unsigned int i = 0; i < database.GetNumItems(); ++i) {
        const ListOfFeaturesRef entry = database.GetListOfFeatures(i).GetListOfFeatures(FeatureId(kOverlayFeature));
        if (entry.GetOptionFeature(FeatureId(kOverlaySaveName)).GetValue() == name) {
            services.GetOptionFeature(SettingIdentifier(overlay, kOverlaySaveType))
                .SetValue(entry.GetOptionFeature(FeatureId(kOverlaySaveType)).GetValue(), true, false);
            break;
        }
    }
    // The automatic tray, and the unspecified media type below, are the values that
    // ClearOverlayForMediaChange counts as no choice.
    services.GetOptionFeature(SettingIdentifier(kOverlayMediaCol, kOverlayInputTray))
        .SetValue(OverlayValue(kOverlayAutomaticTray), true, false);
    services.GetOptionFeature(SettingIdentifier(kOverlayEffectiveCol, kOverlayMediaCol, kOverlayMediaType))
        .SetValue(OverlayValue(VALUE_ENUM_UNSPECIFIED), true, false);
}

// Expects the path of the overlay collection itself, and drops its last element to reach the
// choice beside it.
void ImageOverlayHandler::FollowSaveName(const SettingIdentifier& overlay)
{
    FeatureServices& services = *GetFeatureServices();
    const ValueId saveName = services.GetOptionFeature(SettingIdentifier(overlay, kOverlaySaveName)).GetValue();
    OptionFeatureRef choice = services.GetOptionFeature(SettingIdentifier(OverlayContext(overlay, 1), kOverlayChoice));
    // Comparing first keeps the choice and the save name from updating each other endlessly. An
    // unspecified save name is copied as well, and ApplyChosenName then returns early.
    if (choice.GetValue() != saveName) {
        choice.SetValue(saveName, true, false);
    }
}

// With X as the context, a tray path X / media-col / input-tray has three elements and loses two,
// while a media type path has four and loses three; both leave X.
void ImageOverlayHandler::ClearOverlayForMediaChange(const SettingIdentifier& changed)
{
    // The context of the changed media collection: a tray change ends in
    // media-col / input-tray, a media type change in
    // tkdv-effective-col / media-col / media-type.
    const SettingIdentifier context =
        OverlayContext(changed, changed.GetLeafFeatureEnum() == kOverlayInputTray ? 2 : 3);
    FeatureServices& services = *GetFeatureServices();
    // Both settings are read whichever of them changed, since either one can rule the overlay out.
    const ValueId tray = services.GetOptionFeature(SettingIdentifier(context, kOverlayMediaCol, kOverlayInputTray))
                             .GetValue();
    const ValueId mediaType =
        services
            .GetOptionFeature(SettingIdentifier(SettingIdentifier(context, kOverlayEffectiveCol, kOverlayMediaCol),
                                                kOverlayMediaType))
            .GetValue();
    const bool trayChosen = tray.GetValueEnum() != kOverlayAutomaticTray;
    const bool mediaTypeChosen = mediaType.GetValueEnum() != VALUE_ENUM_UNSPECIFIED;
    // When neither is chosen nothing happens: going back to the automatic tray does not restore an
    // overlay cleared earlier.
    if (trayChosen || mediaTypeChosen) {
        services.GetOptionFeature(SettingIdentifier(context, kOverlayChoice))
            .SetValue(OverlayValue(VALUE_ENUM_UNSPECIFIED), true, false);
        // Marks the collection as not specified, without rewriting the values inside it.
        services.GetListOfFeatures(SettingIdentifier(context, kOverlayFeature)).SetIsSpecified(false, false);
    }
}
