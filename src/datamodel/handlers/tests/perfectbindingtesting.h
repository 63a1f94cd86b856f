// The settings of a perfect binder, for the handler tests: the paths of the
// job-ticket and user-interface forms of the trim size, and the
// capabilities a device with a perfect binder reports.
#pragma once

#include <cstdint>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/dimension.h"

namespace perfectbindingtesting {

// These numbers are the model's feature ids. Both the capabilities and the paths below are built
// from them, so a wrong one would make the device report one feature while the tests ask for
// another.
constexpr auto kFinishingsCol = static_cast<DataModelIds::tagFeatureEnum>(209);
constexpr auto kPerfectBinding = static_cast<DataModelIds::tagFeatureEnum>(984);
constexpr auto kTrimControl = static_cast<DataModelIds::tagFeatureEnum>(986);
constexpr auto kFinishedSize = static_cast<DataModelIds::tagFeatureEnum>(988);
constexpr auto kTrimWidth = static_cast<DataModelIds::tagFeatureEnum>(990);
constexpr auto kTrimHeight = static_cast<DataModelIds::tagFeatureEnum>(991);
constexpr auto kUiCol = static_cast<DataModelIds::tagFeatureEnum>(992);
constexpr auto kUiWidth = static_cast<DataModelIds::tagFeatureEnum>(997);
constexpr auto kUiHeight = static_cast<DataModelIds::tagFeatureEnum>(998);
constexpr auto kUiSize = static_cast<DataModelIds::tagFeatureEnum>(999);
constexpr auto kUiUnits = static_cast<DataModelIds::tagFeatureEnum>(1000);

// The paths below extend this one, so it has to stay above them: inline variables defined in the
// same order wherever the header is included are initialised in that order.
inline const SettingIdentifier kBindingPath(kFinishingsCol, kPerfectBinding);
inline const SettingIdentifier kControlPath(kBindingPath, kTrimControl);
inline const SettingIdentifier kFinishedPath(kBindingPath, kFinishedSize);
inline const SettingIdentifier kTrimWidthPath(kFinishedPath, kTrimWidth);
inline const SettingIdentifier kTrimHeightPath(kFinishedPath, kTrimHeight);
// The size choice lies inside its own collection, apart from the finishings that hold the ticket's
// trims.
inline const SettingIdentifier kUiSizePath(kUiCol, kUiSize);

// The trim ranges the binder reports, in micrometres.
constexpr std::int32_t kNarrowestTrim = 100000;
// This is also the custom width's default, which the handler test spells out as "320000" in its
// cases; the two must change together.
constexpr std::int32_t kWidestTrim = 320000;
// The heights the trim cases use, from 200000 to 297000, have to stay between these limits.
constexpr std::int32_t kShortestTrim = 120000;
constexpr std::int32_t kTallestTrim = 450000;

// The binder with its trim controls and trim ranges; with finishedSize the
// device also supports trimming to a finished size.
inline void AddPerfectBinder(ICapabilitiesIntegrator& caps, bool finishedSize)
{
    using valuetesting::Values;
    // Support is declared level by level from the root, each call naming the children of the path
    // it is given.
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kFinishingsCol)}, true);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kFinishingsCol), {FeatureId(kPerfectBinding)}, true);
    caps.AddListOfFeaturesSupportedCapability(kBindingPath, {FeatureId(kTrimControl)}, true);
    // The trim cases use all three controls: none for no trim, face for the width only, full bleed
    // for both trims.
    caps.AddOptionsCapability(kControlPath,
                              Values({DataModelValues::VAL_PERFECT_BIND_TRIM_CONTROL_NONE, DataModelValues::VAL_FACE,
                                      DataModelValues::VAL_FULL_BLEED}),
                              false);
    // The ranges are reported even when finishedSize is false, so a range for a trim does not by
    // itself mean that the trim is supported.
    caps.AddDimensionRangeCapability(kTrimWidthPath, Dimension(kNarrowestTrim, DU_MICROMETRES),
                                     Dimension(kWidestTrim, DU_MICROMETRES));
    caps.AddDimensionRangeCapability(kTrimHeightPath, Dimension(kShortestTrim, DU_MICROMETRES),
                                     Dimension(kTallestTrim, DU_MICROMETRES));
    // Both levels are needed: the finished size as a member of the binding, then the width and
    // height as members of the finished size.
    if (finishedSize) {
        caps.AddListOfFeaturesSupportedCapability(kBindingPath, {FeatureId(kFinishedSize)}, true);
        caps.AddListOfFeaturesSupportedCapability(kFinishedPath, {FeatureId(kTrimWidth), FeatureId(kTrimHeight)},
                                                  true);
    }
}

}  // namespace perfectbindingtesting
