/*
 * Keeps the ways of naming a medium in step when one of them changes in the current settings: the
 * by-name switch, "media", the media collection with its key, and the mirror name. Admitted
 * changes are gathered in a set, which is then worked off context by context between the start and
 * end of one mass set. Handling a context also removes its other pending changes from the set, so
 * they are weighed together. Whether the job supports "media" is stored once per run, before the
 * first context, and decides if the mirror takes part.
 */
#include "datamodel/handlers/medianamechangedsettingshandler.h"

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;
using namespace RuleHandlerSupport;

namespace {

constexpr auto kMediaNameNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// The specified value, "unspecified" when there is none.
ValueId MediaNameSpecifiedValue(const OptionFeatureRef& option)
{
    return option.GetValue();
}

// The value held, specified or not; the default when there is none.
ValueId MediaNameHeldValue(const OptionFeatureRef& option)
{
    ValueId value;
    option.GetValue(value, kMediaNameNoAssert);
    return value;
}

// Starts from false, so a switch that yields no value counts as choosing the medium by its
// attributes.
bool MediaNameUseByName(const BooleanFeatureRef& useByName)
{
    bool value = false;
    useByName.GetValue(value, kMediaNameNoAssert);
    return value;
}

}  // namespace

MediaNameChangedSettingsHandler::MediaNameChangedSettingsHandler() = default;

MediaNameChangedSettingsHandler::~MediaNameChangedSettingsHandler() = default;

void MediaNameChangedSettingsHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // The last steps of these five subjects are the ones IsChangeAdmitted lets through. A subject
    // added only here would be delivered and then dropped there.
    const SettingIdentifier subjects[] = {
        SettingIdentifier(kAny, kMediaCol),
        SettingIdentifier(kAny, kMedia),
        SettingIdentifier(kAny, kMediaCol, kMediaKey),
        SettingIdentifier(kAny, kUseMediaByName),
        SettingIdentifier(kAny, kMediaOrMediaKeyName),
    };
    for (const SettingIdentifier& subject : subjects) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), subject,
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void MediaNameChangedSettingsHandler::ProcessNotification(const INotification& notification,
                                                          std::uint32_t /*deliveryNumber*/)
{
    if (GetFeatureServices() == nullptr || GetCapabilitiesIntegrator() == nullptr) {
        return;
    }
    // Gathered before anything is written, because the rules need to see which settings of a
    // context changed together. As a set it also folds repeated changes of one setting into one.
    std::set<SettingIdentifier> changed;
    ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingIdentifier& setting = change.GetSettingIdWithContext();
        if (IsChangeAdmitted(setting)) {
            changed.insert(setting);
        }
    });
    if (!changed.empty()) {
        SynchronizeMediaNameSettings(changed);
    }
}

bool MediaNameChangedSettingsHandler::IsChangeAdmitted(const SettingIdentifier& setting) const
{
    if (setting.IsFeatJob() || HasStep(setting, kMediaColDatabase)) {
        return false;
    }
    const tagFeatureEnum last = LastStep(setting);
    // Inside the effective collection only a change of the whole media collection counts; its
    // "media" or key changes are ignored.
    if (HasStep(setting, kEffectiveCol)) {
        if (last != kMediaCol) {
            return false;
        }
    } else if (last != kMedia && last != kMediaKey && last != kMediaCol && last != kUseMediaByName &&
               last != kMediaOrMediaKeyName) {
        return false;
    }
    return GetFeatureServices()->IsFeatureSupported(SettingIdentifier(setting.GetContextCopy(), kUseMediaByName), true);
}

void MediaNameChangedSettingsHandler::SynchronizeMediaNameSettings(std::set<SettingIdentifier>& changed)
{
    FeatureServices* services = GetFeatureServices();
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    if (services == nullptr || capabilities == nullptr) {
        return;
    }
    RuleMassSet massSet(*services);
    m_bJobSupportsMedia = capabilities->IsFeatureSupported(SettingIdentifier(kMedia), true, true);
    while (!changed.empty()) {
        // Has to be a copy: SynchronizeOneContext erases entries from the set, and a reference to
        // the first one could be left dangling.
        const SettingIdentifier first = *changed.begin();
        SynchronizeOneContext(first, changed);
        // Erasing again is harmless if the entry has already gone, and it guarantees that every
        // pass shrinks the set and the loop ends.
        changed.erase(first);
    }
    massSet.End();
}

// Settles one context. A newly specified "media" displaces a specified collection, a changed
// collection that is still specified turns the switch off, and the switch then decides which side
// is marked specified. The mirror is brought up to date last.
void MediaNameChangedSettingsHandler::SynchronizeOneContext(const SettingIdentifier& changedSetting,
                                                            std::set<SettingIdentifier>& changed)
{
    FeatureServices& services = *GetFeatureServices();
    const SettingIdentifier context = changedSetting.GetContextCopy();
    const SettingIdentifier mediaColPath(context, kMediaCol);
    const SettingIdentifier mediaPath(context, kMedia);
    const SettingIdentifier mediaKeyPath(context, kMediaCol, kMediaKey);
    const SettingIdentifier useByNamePath(context, kUseMediaByName);
    const SettingIdentifier namePath(context, kMediaOrMediaKeyName);

    // Each erase both reports whether the setting changed and takes it off the list. This happens
    // before the early returns, so a context that is left alone is not visited again for these
    // entries.
    const bool mediaColChanged = changed.erase(mediaColPath) != 0;
    const bool mediaChanged = changed.erase(mediaPath) != 0;
    const bool mediaKeyChanged = changed.erase(mediaKeyPath) != 0;
    const bool useByNameChanged = changed.erase(useByNamePath) != 0;
    const bool nameChanged = changed.erase(namePath) != 0;

    if (!services.GetListOfFeatures(context).IsSpecified()) {
        return;
    }
    if (!services.IsFeatureSupported(useByNamePath, true)) {
        // Without the switch only the key and the mirror follow each other.
        if (m_bJobSupportsMedia) {
            if (mediaKeyChanged) {
                services.GetOptionFeature(namePath).SetValue(
                    MediaNameSpecifiedValue(services.GetOptionFeature(mediaKeyPath)), true, false);
            } else if (nameChanged) {
                services.GetOptionFeature(mediaKeyPath).SetValue(
                    MediaNameSpecifiedValue(services.GetOptionFeature(namePath)), true, false);
            }
        }
        return;
    }

    BooleanFeatureRef useByName = services.GetBooleanFeature(useByNamePath);
    ListOfFeaturesRef mediaCol = services.GetListOfFeatures(mediaColPath);
    ListOfFeaturesRef effectiveMediaCol = services.GetListOfFeatures(SettingIdentifier(context, kEffectiveCol, kMediaCol));
    OptionFeatureRef media = services.GetOptionFeature(mediaPath);
    OptionFeatureRef mediaKey = services.GetOptionFeature(mediaKeyPath);
    OptionFeatureRef name = services.GetOptionFeature(namePath);
    // Remembers the state before this pass marks anything. It is cleared below when "media" wins,
    // so a collection change in the same batch cannot turn the switch back off.
    bool colSpecified = mediaCol.IsSpecified();
    bool apply = useByNameChanged;

    if (mediaChanged) {
        apply = true;
        if (MediaNameSpecifiedValue(media).GetValueEnum() != kUnspecified && mediaCol.IsSpecified()) {
            useByName.SetValue(true);
            MarkSpecified(mediaCol, false);
            MarkSpecified(effectiveMediaCol, false);
            colSpecified = false;
        }
    }
    // Example: the user edits the paper's attributes while a name is in force. The switch becomes
    // false and "media" unspecified, then the block below marks both collections specified and
    // copies the media key to the mirror.
    if (mediaColChanged && colSpecified) {
        useByName.SetValue(false);
        MarkSpecified(media, false);
    }
    if (mediaColChanged || apply) {
        if (MediaNameUseByName(useByName)) {
            MarkSpecified(mediaCol, false);
            MarkSpecified(effectiveMediaCol, false);
            // Reads the value even if it is marked unspecified. A name set aside while attributes
            // were in force therefore comes back when the switch is turned on; if none is held,
            // "media" stays unspecified.
            const ValueId held = MediaNameHeldValue(media);
            if (held.GetValueEnum() != kUnspecified) {
                MarkSpecified(media, true);
            }
            if (m_bJobSupportsMedia) {
                name.SetValue(held, true, false);
            }
        } else {
            MarkSpecified(media, false);
            MarkSpecified(mediaCol, true);
            MarkSpecified(effectiveMediaCol, true);
            if (m_bJobSupportsMedia) {
                name.SetValue(MediaNameSpecifiedValue(mediaKey), true, false);
            }
        }
    }
    if (m_bJobSupportsMedia) {
        // The key reaches the mirror only while the collection is in force. If "media" has just
        // displaced it, the mirror keeps the name written above.
        if (mediaKeyChanged && colSpecified) {
            name.SetValue(MediaNameSpecifiedValue(mediaKey), true, false);
        }
        if (nameChanged) {
            // A change of the mirror travels the other way: to "media" when the switch is on,
            // otherwise to the media key. The switch is read here, after the steps above may have
            // changed it.
            OptionFeatureRef& target = MediaNameUseByName(useByName) ? media : mediaKey;
            target.SetValue(MediaNameSpecifiedValue(name), true, false);
        }
    }
}
