// The capabilities that give the named papers their structure once the
// device supports "media", and the check of the user's papers against the
// current device.
#include <memory>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/rangecapability.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "datamodel/namedpaper/namedpaperservices.h"

using namespace DataModelIds;
using namespace NamedPaperIds;

namespace {

// Turns feature enums into the FeatureId vector that the capability calls take, in the order
// given.
std::vector<FeatureId> FeatureList(std::initializer_list<tagFeatureEnum> features)
{
    std::vector<FeatureId> list;
    for (const tagFeatureEnum feature : features) {
        list.emplace_back(feature);
    }
    return list;
}

}  // namespace

void NamedPaperServices::UpdateNamedPaperCapabilities()
{
    CapabilitiesManager& caps = *m_components.m_pCapabilitiesManager;
    const bool supported = caps.IsFeatureSupported(SettingIdentifier(kMedia), true, true);
    // Acts only when support changes. The flag starts out false, so the structure is added the
    // first time the device supports media, and repeated notifications after that do nothing.
    if (supported == m_namedPapersSupported) {
        return;
    }
    m_namedPapersSupported = supported;
    // When support is lost only the flag falls; no capability is withdrawn here. If support comes
    // back, the whole structure is added again.
    if (!supported) {
        return;
    }
    const SettingIdentifier job;
    // The three places where a paper's settings can stand: a is the printer's list, b the user's
    // list, which lies one level deeper under kUserPaperCol, and c the edit collection. None of
    // the paths contains an entry index.
    const SettingIdentifier a(kMediaColDatabase);
    const SettingIdentifier b(kUserPaperCol, kMediaColDatabase);
    const SettingIdentifier c(kNewEditNamedPaperCol);
    const SettingIdentifier places[] = {a, b, c};
    const auto under = [](const SettingIdentifier& place, auto... features) {
        SettingIdentifier path = place;
        (path.PushFeature(features), ...);
        return path;
    };

    caps.AddListOfFeaturesSupportedCapability(
        job, FeatureList({kMediaColDatabase, kUserPaperCol, kActiveNamedPaperList, kNewEditNamedPaperCol}), true);
    // The edit collection gets its features in several calls: the custom size here, the two
    // collections shared with the lists next, then kMediaInfoPriv, and kMedia with kUseMediaByName
    // further down.
    caps.AddListOfFeaturesSupportedCapability(c, FeatureList({kCustomLength, kCustomWidth, kCustomUnits}), true);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kUserPaperCol), FeatureList({kMediaColDatabase}),
                                              true);
    for (const SettingIdentifier& place : places) {
        caps.AddListOfFeaturesSupportedCapability(place, FeatureList({kMediaCol, kEffectiveCol}), true);
    }
    caps.AddFeatureSupportedCapability(c, FeatureId(kMediaInfoPriv), true);
    // One feature list serves all three places, so a paper has the same structure wherever
    // CopyNamedPaperSettings takes it. A feature added for only one place would have no
    // counterpart in the others.
    const std::vector<FeatureId> mediaColFeatures = FeatureList(
        {kMediaKey, kMediaSizeOption, kMediaSize, kMediaSizeUnits, kMediaColor, kMediaType, kMediaPrePrinted,
         kMediaRecycled, kMediaOrderCount, kMediaHoleCount, kMediaWeightMetric, kWeightOption, kSidesCoated,
         kMediaCoating, kMediaFrontCoating, kMediaBackCoating, kMediaTooth, kMediaGrain, kMediaInfo,
         kMediaDescription});
    for (const SettingIdentifier& place : places) {
        caps.AddListOfFeaturesSupportedCapability(under(place, kMediaCol), mediaColFeatures, true);
    }
    for (const SettingIdentifier& place : places) {
        caps.AddListOfFeaturesSupportedCapability(under(place, kMediaCol, kMediaSize),
                                                  FeatureList({kXDimension, kYDimension}), true);
    }
    caps.AddListOfFeaturesSupportedCapability(c, FeatureList({kMedia, kUseMediaByName}), true);
    for (const SettingIdentifier& place : places) {
        caps.AddFeatureSupportedCapability(under(place, kEffectiveCol), FeatureId(kMediaCol), true);
    }
    // The effective collection carries only these six features. The type in it is the one that
    // ValidateUserPapersAgainstCurrentDevice checks for user papers.
    for (const SettingIdentifier& place : places) {
        caps.AddListOfFeaturesSupportedCapability(
            under(place, kEffectiveCol, kMediaCol),
            FeatureList({kMediaPrePrinted, kMediaSize, kMediaType, kMediaSizeOption, kMediaSizeUnits, kMediaRecycled}),
            true);
    }
    for (const SettingIdentifier& place : places) {
        caps.AddListOfFeaturesSupportedCapability(under(place, kEffectiveCol, kMediaCol, kMediaSize),
                                                  FeatureList({kXDimension, kYDimension}), true);
    }

    // The device's answer restricts only the edit collection. The two lists accept user-defined
    // types in any case, so they can hold a paper whose type this device would not let the user
    // enter.
    const bool typeUserDefinable = caps.IsFeatureUserDefinable(SettingIdentifier(kMediaCol), FeatureId(kMediaType), true);
    for (const SettingIdentifier& place : {a, b}) {
        caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(under(place, kEffectiveCol, kMediaCol),
                                                                    FeatureList({kMediaType, kMediaSizeOption}), true);
    }
    caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(
        under(c, kEffectiveCol, kMediaCol),
        typeUserDefinable ? FeatureList({kMediaType, kMediaSizeOption}) : FeatureList({kMediaSizeOption}), true);
    for (const SettingIdentifier& place : {a, b}) {
        caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(
            under(place, kMediaCol),
            FeatureList({kMediaType, kMediaSizeOption, kMediaDescription, kMediaKey, kMediaColor}), true);
    }
    // The same choice as for the effective collection: without user-defined types on the device
    // only kMediaType drops out, and the other four features stay open to the user's own values.
    caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(
        under(c, kMediaCol),
        typeUserDefinable ? FeatureList({kMediaType, kMediaSizeOption, kMediaDescription, kMediaKey, kMediaColor})
                          : FeatureList({kMediaSizeOption, kMediaDescription, kMediaKey, kMediaColor}),
        true);
    for (const SettingIdentifier& place : {a, b}) {
        caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(place, FeatureList({kMedia}), true);
    }
    caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(c, FeatureList({kMedia, kMediaOrMediaKeyName}), true);

    // The two values of the active list setting; ReadActiveList tests for the second.
    caps.AddOptionsCapability(SettingIdentifier(kActiveNamedPaperList),
                              {ValueId(kNamedPaperPrinter), ValueId(kNamedPaperUser)}, true);
    caps.AddOptionsCapability(under(a, kMediaCol, kMediaRecycled), {ValueId(kRecycledStandard), ValueId(kRecycledNone)},
                              true);
    const SettingIdentifier orderCount(kMediaCol, kMediaOrderCount);
    // Support is asked first because the ranges are dereferenced without a further test.
    if (caps.IsFeatureSupported(orderCount, true, true)) {
        const RangeOfInteger span = Services().GetIntegerFeature(orderCount).GetRangeCapabilities()
                                        ->GetLargestAndSmallestRangeValues();
        // Whatever ranges the device has become a single span for the user's list and the edit
        // collection. A count inside the span can therefore still be marked later, since the check
        // of user papers tests the device's ranges one by one. The printer's list gets no range
        // here.
        for (const SettingIdentifier& place : {b, c}) {
            caps.AddListOfRangesCapability(under(place, kMediaCol, kMediaOrderCount), {span}, true);
        }
    }
    // The effective types of user papers; a name the dictionary does not
    // know is left out rather than made a value of the user's own.
    static const char* const kUserEffectiveTypes[] = {
        "stationery",          "transparency",          "pre-cut-tabs",
        "full-cut-tabs",       "labels",                "envelope",
        "stationery-pre-printed", "stationery-recycled", "tkdv-ordered-stock",
        "stationery-letterhead", "pre-cut-tabs-textured", "full-cut-tabs-textured",
        "ordered-textured",    "synthetic",             "textured"};
    std::vector<ValueId> types;
    for (const char* name : kUserEffectiveTypes) {
        if (ValueId::DoesValueIdExist(FeatureId(kMediaType), CXString(name))) {
            types.emplace_back(FeatureId(kMediaType), CXString(name));
        }
    }
    // These options belong to the user's list alone and do not depend on the device. A type
    // offered here can still be marked as unsupported when the check finds that the device lacks
    // it.
    caps.AddOptionsCapability(under(b, kEffectiveCol, kMediaCol, kMediaType), types, true);
}

void NamedPaperServices::ValidateUserPapersAgainstCurrentDevice()
{
    // Runs after each reload of a current user list, on newly built items. It only marks papers;
    // it changes no setting and removes no paper.
    if (!m_userPaperList || m_userPaperList->IsEmpty()) {
        return;
    }
    FeatureServices& services = Services();
    const auto rangesOf = [&services](tagFeatureEnum feature) {
        std::vector<RangeOfInteger> ranges;
        const SettingIdentifier path(kMediaCol, feature);
        // A device without the setting offers no value of it.
        if (services.IsFeatureSupported(path, true)) {
            const std::unique_ptr<const RangeCapability> capability =
                services.GetIntegerFeature(path).GetRangeCapabilities();
            for (unsigned int i = 0; i < capability->GetNumberOfValues(); ++i) {
                // The ranges are copied out because the capability object is freed at the end of
                // this block.
                ranges.push_back(capability->GetRangeValueByIndex(i));
            }
        }
        return ranges;
    };
    // What the device offers is fetched once before the walk, as it is the same for every paper.
    const std::vector<RangeOfInteger> weights = rangesOf(kMediaWeightMetric);
    const std::vector<RangeOfInteger> orderCounts = rangesOf(kMediaOrderCount);
    const auto optionsOf = [&services](tagFeatureEnum feature) {
        const SettingIdentifier path(kMediaCol, feature);
        // An unsupported setting gives a null pointer, which the option check reports as an
        // unsupported feature. That differs from the numeric settings, where an empty range list
        // leads to an unsupported value.
        return services.IsFeatureSupported(path, true) ? services.GetOptionFeature(path).GetOptionCapabilities()
                                                       : std::unique_ptr<const OptionCapability>();
    };
    // These pointers own the capabilities and have to outlive the walk below, which passes on only
    // plain pointers to them.
    const auto type = optionsOf(kMediaType);
    const auto color = optionsOf(kMediaColor);
    const auto holes = optionsOf(kMediaHoleCount);
    const auto sides = optionsOf(kSidesCoated);
    const auto front = optionsOf(kMediaFrontCoating);
    const auto tooth = optionsOf(kMediaTooth);
    const auto grain = optionsOf(kMediaGrain);

    // Uses the list's shared cursor and leaves it at the end, so a later walk has to reset it
    // first.
    m_userPaperList->ResetIndex();
    while (m_userPaperList->HasMoreItems()) {
        NamedPaperItem& paper = m_userPaperList->GetNextItem();
        const SettingIdentifier& e = paper.GetFeatureIdWithContext();
        // The paper's type is read from its effective collection but measured against the device's
        // options for the plain kMediaCol type.
        ValidateUserPaperOptionFeature(services, paper, SettingIdentifier(e, kEffectiveCol, kMediaCol, kMediaType),
                                       type.get());
        ValidateUserPaperOptionFeature(services, paper, SettingIdentifier(e, kMediaCol, kMediaColor), color.get());
        ValidateUserPaperOptionFeature(services, paper, SettingIdentifier(e, kMediaCol, kMediaHoleCount), holes.get());
        ValidateUserPaperOptionFeature(services, paper, SettingIdentifier(e, kMediaCol, kSidesCoated), sides.get());
        const SettingIdentifier frontCoating(e, kMediaCol, kMediaFrontCoating);
        // The back coating is measured against the front coating's options. Both checks are
        // skipped when the paper specifies no front coating, even if a back coating is set.
        if (GetSettings().IsSettingSpecified(frontCoating)) {
            ValidateUserPaperOptionFeature(services, paper, frontCoating, front.get());
            ValidateUserPaperOptionFeature(services, paper, SettingIdentifier(e, kMediaCol, kMediaBackCoating),
                                           front.get());
        }
        ValidateUserPaperOptionFeature(services, paper, SettingIdentifier(e, kMediaCol, kMediaTooth), tooth.get());
        ValidateUserPaperOptionFeature(services, paper, SettingIdentifier(e, kMediaCol, kMediaGrain), grain.get());
        ValidateUserPaperIntegerFeature(paper, SettingIdentifier(e, kMediaCol, kMediaWeightMetric), weights);
        ValidateUserPaperIntegerFeature(paper, SettingIdentifier(e, kMediaCol, kMediaOrderCount), orderCounts);
    }
}

void NamedPaperServices::ValidateUserPaperOptionFeature(FeatureServices& services, NamedPaperItem& paper,
                                                        const SettingIdentifier& setting,
                                                        const OptionCapability* capability)
{
    const ValueId value = services.GetOptionFeature(setting).GetValue();
    // A paper that leaves the setting open suits any device. This test has to come before the one
    // for a missing capability, or such a paper would be marked as well.
    if (value.GetValueEnum() == kUnspecified) {
        return;
    }
    const FeatureId leaf(setting.GetLeafFeatureEnum());
    // No capability means that the device lacks the feature altogether, which is marked
    // differently from a value it does not offer.
    if (capability == nullptr) {
        paper.IdentifyFeatureAsUnsupported(leaf);
        return;
    }
    bool supported = false;
    // Values below kFirstDynamicValue have to match one of the device's options. Values from there
    // on are the user's own and cannot be in that list, so they pass exactly when the capability
    // allows user-defined values. If the device offers X and Y, a predefined Z is marked, while a
    // user-defined Z depends on that one answer.
    if (value.GetValueEnum() < kFirstDynamicValue) {
        for (int i = 0; i < capability->GetNumberOfValues() && !supported; ++i) {
            supported = capability->GetOptionWithState(static_cast<unsigned int>(i)).GetValueId() == value;
        }
    } else {
        supported = capability->SupportsUserDefinedValues();
    }
    if (!supported) {
        paper.IdentifyFeatureAsHavingAnUnsupportedValue(leaf);
    }
}

void NamedPaperServices::ValidateUserPaperIntegerFeature(NamedPaperItem& paper, const SettingIdentifier& setting,
                                                         const std::vector<RangeOfInteger>& ranges)
{
    std::int32_t value = 0;
    // A setting without a value gives false here, and there is nothing to check.
    if (!Services().GetIntegerFeature(setting).GetValue(value, static_cast<UnsupportedFeatureAssertEnum>(0))) {
        return;
    }
    for (const RangeOfInteger& range : ranges) {
        // Both bounds belong to the range, and one matching range is enough. With ranges 60 to 90
        // and 100 to 220, a value of 90 passes and 95 is marked.
        if (value >= range.GetLowerBound() && value <= range.GetUpperBound()) {
            return;
        }
    }
    // Also reached with no ranges at all, so any value set for a feature the device lacks is
    // marked.
    paper.IdentifyFeatureAsHavingAnUnsupportedValue(FeatureId(setting.GetLeafFeatureEnum()));
}
