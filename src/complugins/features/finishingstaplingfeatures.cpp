/*
 * Keeps six stapling features and the staple entry of the finishings list in step, in both
 * directions. Offer runs while the model is built and declares the features that have at least one
 * usable position. Later, Follow decides which side changed: FollowChoice carries a feature's
 * value into the list, and FollowFinishings carries the list's staple into a feature. Both
 * translate through FinishingOf and FeatureValueOf, which match values by name. They share
 * m_bFollowing, which blocks reactions to their own writes, and m_eHolder, which remembers whose
 * clearing removes the staple.
 */
#include "complugins/features/finishingstaplingfeatures.h"

#include <algorithm>
#include <memory>
#include <string>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "deviceinterface/finisherdatabase.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;

namespace {

constexpr auto SfFeature(int feature) { return static_cast<tagFeatureEnum>(feature); }

constexpr tagFeatureEnum kSfFinishings = SfFeature(144);
constexpr tagFeatureEnum kSfInstallableOptionsCol = SfFeature(926);
constexpr tagFeatureEnum kSfOutputDeliveryUnit = SfFeature(263);
constexpr tagValueEnum kSfNoFinishing = static_cast<tagValueEnum>(6250);  // "3"

// A feature value names the finishing of its number: "tkdv-28" is "28".
constexpr const char* kSfValuePrefix = "tkdv-";

// FeatureValueOf returns a default ValueId for a position the feature does not have, and this test
// is how its callers recognise that.
bool SfIsNoStaple(const ValueId& value) { return value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED; }

// Holds the following flag set for its scope, exceptions included.
class SfFollowing {
public:
    explicit SfFollowing(bool& flag) : m_flag(flag) { m_flag = true; }
    // The flag is set to false, not to its former value, so a second holder nested inside the
    // first would end the protection early. Follow and FollowFinishings therefore return when the
    // flag is already set, before making one.
    ~SfFollowing() { m_flag = false; }
    SfFollowing(const SfFollowing&) = delete;
    SfFollowing& operator=(const SfFollowing&) = delete;

private:
    bool& m_flag;
};

}  // namespace

const std::array<tagFeatureEnum, 6>& FinishingStaplingFeatures::Features()
{
    static const std::array<tagFeatureEnum, 6> features = {
        SfFeature(314),  // tkdv-ui-finshing-simple-staple
        SfFeature(317),  // tkdv-ui-finshing-1-staple
        SfFeature(318),  // tkdv-ui-finshing-center-staple
        SfFeature(319),  // tkdv-ui-finshing-2-staples
        SfFeature(955),  // tkdv-ui-finshing-4-staples
        SfFeature(327),  // tkdv-ui-finshing-multi-staple
    };
    return features;
}

bool FinishingStaplingFeatures::IsStaplingFeature(tagFeatureEnum feature)
{
    const auto& features = Features();
    return std::find(features.begin(), features.end(), feature) != features.end();
}

tagValueEnum FinishingStaplingFeatures::FinishingOf(const ValueId& value)
{
    // The existence test comes before GetValueName, so a number without a known value is answered
    // as no staple and its name is not asked for.
    if (SfIsNoStaple(value) || !ValueId::DoesValueIdExist(value.GetValueEnum())) {
        return VALUE_ENUM_UNSPECIFIED;
    }
    const std::string name = value.GetValueName().ToUtf8();
    const std::string prefix = kSfValuePrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return VALUE_ENUM_UNSPECIFIED;
    }
    // For "tkdv-28" the five characters of the prefix are dropped and "28" is looked up among the
    // values of the finishings feature. A rest that is no finishing counts as no staple.
    const CXString number = CXString::FromUtf8(name.substr(prefix.size()));
    const FeatureId finishings(kSfFinishings);
    if (!ValueId::DoesValueIdExist(finishings, number)) {
        return VALUE_ENUM_UNSPECIFIED;
    }
    return ValueId(finishings, number).GetValueEnum();
}

ValueId FinishingStaplingFeatures::FeatureValueOf(tagFeatureEnum feature, tagValueEnum finishing)
{
    if (finishing == VALUE_ENUM_UNSPECIFIED || !ValueId::DoesValueIdExist(finishing)) {
        return ValueId();
    }
    // The reverse of FinishingOf: "28" becomes "tkdv-28", which must exist for this very feature.
    // The same position can so be known to one feature and unknown to another.
    const CXString name = CXString(kSfValuePrefix) + ValueId(finishing).GetValueName();
    const FeatureId stapling(feature);
    if (!ValueId::DoesValueIdExist(stapling, name)) {
        return ValueId();
    }
    return ValueId(stapling, name);
}

// This is what separates staples from the other entries of the finishings list. WriteStaple
// replaces or deletes by it, so an entry that no feature can name, such as a punch, stays where it
// is.
bool FinishingStaplingFeatures::IsStaplePosition(tagValueEnum finishing)
{
    const auto& features = Features();
    return std::any_of(features.begin(), features.end(), [finishing](tagFeatureEnum feature) {
        return !SfIsNoStaple(FeatureValueOf(feature, finishing));
    });
}

void FinishingStaplingFeatures::Offer(SourceDataIntegratorInterfaces& integrator, ProductData& productData,
                                      bool stapling)
{
    if (!stapling) {
        return;
    }
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const SettingIdentifier finishings(kSfFinishings);
    if (!caps.IsFeatureSupported(finishings, true, true)) {
        return;
    }
    const SettingIdentifier unitSetting(kSfInstallableOptionsCol, kSfOutputDeliveryUnit);
    // The unit is read from the default settings, which hold what the device reported, because the
    // current settings are not handed to this method.
    const ValueId unit = integrator.GetDefaultSettings().GetOptionFeatureFromContext(unitSetting).GetValue();
    FinisherDatabase database;
    database.initialize(productData);
    // The entry is looked up in the local database and used while that database is in scope. A
    // unit without an entry has no known positions, so no feature is offered.
    const FinisherDBEntry* entry = database.getFinisher(unit.GetValueEnum());
    if (entry == nullptr) {
        return;
    }
    std::vector<tagValueEnum> positions;
    entry->getSupportedStaplingValues(positions);
    std::vector<ValueId> offered;
    caps.GetSupportedValues(finishings, offered);
    for (const tagFeatureEnum feature : Features()) {
        std::vector<ValueId> values;
        for (const tagValueEnum position : positions) {
            const ValueId value = FeatureValueOf(feature, position);
            // A position must be one the feature names, be offered by the device's finishings, and
            // not be listed already. If the unit staples at "20" and "28" but the finishings offer
            // just "28", the feature gets "tkdv-28" at most.
            if (!SfIsNoStaple(value) && std::find(offered.begin(), offered.end(), ValueId(position)) != offered.end() &&
                std::find(values.begin(), values.end(), value) == values.end()) {
                values.push_back(value);
            }
        }
        // A feature left without values is not declared at all, so the later IsFeatureSupported
        // checks pass over it.
        if (values.empty()) {
            continue;
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(feature)}, true);
        caps.AddOptionsCapability(SettingIdentifier(feature), values, false);
    }
}

tagValueEnum FinishingStaplingFeatures::CurrentStaple(FeatureServices& services)
{
    const SettingIdentifier finishings(kSfFinishings);
    if (!services.IsFeatureSupported(finishings, true)) {
        return VALUE_ENUM_UNSPECIFIED;
    }
    // Should the list hold several staples, the first one counts, the same one whose place
    // WriteStaple reuses.
    const ListOfValuesRef list = services.GetListOfValues(finishings);
    for (unsigned int item = 0; item < list.GetNumItems(); ++item) {
        const tagValueEnum value = list.GetOptionFeature(item).GetValue().GetValueEnum();
        if (IsStaplePosition(value)) {
            return value;
        }
    }
    return VALUE_ENUM_UNSPECIFIED;
}

void FinishingStaplingFeatures::Clear(FeatureServices& services, tagFeatureEnum feature)
{
    const SettingIdentifier setting(feature);
    // A feature that holds nothing is left untouched, which avoids a needless change and its
    // notification.
    if (services.IsFeatureSupported(setting, true) && !SfIsNoStaple(services.GetOptionFeature(setting).GetValue())) {
        services.GetFeature(setting)->SetIsSpecified(false, false);
    }
}

void FinishingStaplingFeatures::WriteStaple(FeatureServices& services, tagValueEnum staple)
{
    const SettingIdentifier finishings(kSfFinishings);
    if (!services.IsFeatureSupported(finishings, true)) {
        return;
    }
    ListOfValuesRef list = services.GetListOfValues(finishings);
    std::vector<unsigned int> staples;
    // The item count stands for "not found" and is at the same time the index just past the end. A
    // list holding just "3" gives 0, and a list with one punch and no "3" keeps 1, so the staple
    // is written behind the punch.
    unsigned int none = list.GetNumItems();
    for (unsigned int item = 0; item < list.GetNumItems(); ++item) {
        const tagValueEnum value = list.GetOptionFeature(item).GetValue().GetValueEnum();
        if (IsStaplePosition(value)) {
            staples.push_back(item);
        } else if (value == kSfNoFinishing && none == list.GetNumItems()) {
            none = item;
        }
    }
    if (staple == VALUE_ENUM_UNSPECIFIED) {
        if (!staples.empty()) {
            // The indexes were all collected before the deletion, so they go in one call; deleting
            // one at a time would shift the later ones.
            list.DeleteSpecificItems(staples);
        }
        return;
    }
    // The list already says exactly this, so nothing is written and no change is announced.
    if (staples.size() == 1 && list.GetOptionFeature(staples.front()).GetValue().GetValueEnum() == staple) {
        return;
    }
    // The first staple (else the "3" of no finishing) takes the new place;
    // further staples go.
    const unsigned int place = !staples.empty() ? staples.front() : none;
    // With staples at items 1 and 3, item 1 takes the new value and item 3 is deleted afterwards.
    // Writing in place keeps the order of the other finishings.
    list.GetOptionFeature(place).SetValue(ValueId(staple), true, false);
    if (staples.size() > 1) {
        list.DeleteSpecificItems(std::vector<unsigned int>(staples.begin() + 1, staples.end()));
    }
}

void FinishingStaplingFeatures::Follow(FeatureServices& services, const std::vector<tagFeatureEnum>& changed,
                                       bool finishingsChanged)
{
    // The writes below can bring notifications back here before they return; following those would
    // start the work again from a half-updated state.
    if (m_bFollowing) {
        return;
    }
    // Walking from the end finds the latest choice. If 317 and then 319 changed and both hold a
    // position, 319 wins; if 319 was cleared, it is passed over and 317 is taken.
    for (auto feature = changed.rbegin(); feature != changed.rend(); ++feature) {
        const SettingIdentifier setting(*feature);
        if (services.IsFeatureSupported(setting, true) &&
            FinishingOf(services.GetOptionFeature(setting).GetValue()) != VALUE_ENUM_UNSPECIFIED) {
            FollowChoice(services, *feature);
            return;
        }
    }
    if (finishingsChanged) {
        FollowFinishings(services);
        return;
    }
    // Only the feature that holds the staple takes it away when cleared.
    if (m_eHolder != tagFeatureEnum{} && std::find(changed.begin(), changed.end(), m_eHolder) != changed.end()) {
        // The holder is forgotten before the staple is taken out, so the state is consistent if
        // the write throws. Clearing a feature that is not the holder ends above without a write,
        // as when FollowChoice's own clearing is reported late.
        m_eHolder = tagFeatureEnum{};
        const SfFollowing following(m_bFollowing);
        WriteStaple(services, VALUE_ENUM_UNSPECIFIED);
    }
}

void FinishingStaplingFeatures::FollowChoice(FeatureServices& services, tagFeatureEnum chosen)
{
    const SfFollowing following(m_bFollowing);
    const tagValueEnum staple = FinishingOf(services.GetOptionFeature(SettingIdentifier(chosen)).GetValue());
    // The other features are cleared before the list is written, so that at most the chosen one
    // still names a position when the finishings change.
    for (const tagFeatureEnum feature : Features()) {
        if (feature != chosen) {
            Clear(services, feature);
        }
    }
    WriteStaple(services, staple);
    m_eHolder = chosen;
}

void FinishingStaplingFeatures::FollowFinishings(FeatureServices& services)
{
    if (m_bFollowing) {
        return;
    }
    const tagValueEnum staple = CurrentStaple(services);
    // The features already say so: one of them holds the staple, the others
    // none (or none holds one while there is none).
    int holding = 0;
    // This pass only reads. For a list with "28", one feature holding "tkdv-28" agrees and nothing
    // is written; two features holding a position, or one holding another position, lead to the
    // rewrite below.
    bool agree = true;
    tagFeatureEnum holder = tagFeatureEnum{};
    for (const tagFeatureEnum feature : Features()) {
        const SettingIdentifier setting(feature);
        if (!services.IsFeatureSupported(setting, true)) {
            continue;
        }
        const tagValueEnum held = FinishingOf(services.GetOptionFeature(setting).GetValue());
        if (held != VALUE_ENUM_UNSPECIFIED) {
            ++holding;
            holder = feature;
            agree = agree && held == staple;
        }
    }
    if (agree && holding == (staple == VALUE_ENUM_UNSPECIFIED ? 0 : 1)) {
        // The holder is recorded even though nothing is written, since a later clearing of that
        // feature must still take the staple out.
        m_eHolder = holder;
        return;
    }
    const SfFollowing following(m_bFollowing);
    holder = tagFeatureEnum{};
    bool placed = false;
    for (const tagFeatureEnum feature : Features()) {
        const SettingIdentifier setting(feature);
        if (!services.IsFeatureSupported(setting, true)) {
            continue;
        }
        // Without a staple this is the unspecified value for every feature, so the loop below
        // clears them all.
        const ValueId value = FeatureValueOf(feature, staple);
        OptionFeatureRef option = services.GetOptionFeature(setting);
        const std::unique_ptr<const OptionCapability> capability = option.GetOptionCapabilities();
        // The first supported feature in the fixed order that takes the value gets it, and the
        // ones after it are cleared even if they could take it as well.
        if (!placed && !SfIsNoStaple(value) && capability != nullptr && capability->ValueIsSupported(value)) {
            if (option.GetValue() != value) {
                option.SetValue(value, true, false);
            }
            placed = true;
            holder = feature;
        } else {
            Clear(services, feature);
        }
    }
    // When no feature takes the position, the staple stays in the finishings and there is no
    // holder, so clearing a feature later does not remove it.
    m_eHolder = holder;
}
