// The features and values the named-paper code reads and writes, by their
// dictionary enumerators, and the few setting paths it builds from them.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/settingidentifier.h"

namespace NamedPaperIds {

// Lets the table below be written with plain numbers and still be usable in constant expressions,
// such as the feature array in NamedPaperItem::IsNameOnly. The cast does not check the number
// against the dictionary, so a mistyped one can compile and address a different feature.
constexpr DataModelIds::tagFeatureEnum F(int feature)
{
    return static_cast<DataModelIds::tagFeatureEnum>(feature);
}
// Same as F, for values. Keeping the two result types apart stops a value from being passed where
// a tagFeatureEnum is required.
constexpr DataModelIds::tagValueEnum V(int value)
{
    return static_cast<DataModelIds::tagValueEnum>(value);
}

// This one and kMediaCol are tied to named enumerators and follow them if they are renumbered.
// Those built with F hold their own number and must be changed by hand.
constexpr DataModelIds::tagFeatureEnum kJob = DataModelIds::FEATURE_ENUM_TKDV_JOB;
// UserDefinableFeaturesChangedHandler has its own constants for 162, 164, 477 and 573; keep both
// sets in step.
constexpr DataModelIds::tagFeatureEnum kMedia = F(162);
// NamedPaperItem stores a paper's name under this feature, inside the entry's kMediaCol.
constexpr DataModelIds::tagFeatureEnum kMediaKey = F(163);
constexpr DataModelIds::tagFeatureEnum kMediaSize = F(164);
constexpr DataModelIds::tagFeatureEnum kMediaSizeOption = F(168);
constexpr DataModelIds::tagFeatureEnum kXDimension = F(172);
constexpr DataModelIds::tagFeatureEnum kYDimension = F(173);
constexpr DataModelIds::tagFeatureEnum kMediaColor = F(174);
constexpr DataModelIds::tagFeatureEnum kMediaType = F(175);
constexpr DataModelIds::tagFeatureEnum kMediaOrderCount = F(176);
constexpr DataModelIds::tagFeatureEnum kMediaDescription = F(177);
constexpr DataModelIds::tagFeatureEnum kMediaHoleCount = F(178);
constexpr DataModelIds::tagFeatureEnum kMediaWeightMetric = F(179);
// NamedPaperItem::IsNameOnly does not look at this feature or at kMediaBackCoating; for coating it
// tests kSidesCoated.
constexpr DataModelIds::tagFeatureEnum kMediaFrontCoating = F(180);
constexpr DataModelIds::tagFeatureEnum kMediaBackCoating = F(181);
constexpr DataModelIds::tagFeatureEnum kMediaTooth = F(182);
constexpr DataModelIds::tagFeatureEnum kMediaGrain = F(183);
constexpr DataModelIds::tagFeatureEnum kMediaPrePrinted = F(184);
constexpr DataModelIds::tagFeatureEnum kMediaRecycled = F(185);
constexpr DataModelIds::tagFeatureEnum kMediaCol = DataModelIds::FEATURE_ENUM_MEDIA_COL;
constexpr DataModelIds::tagFeatureEnum kMediaSizeUnits = F(238);
constexpr DataModelIds::tagFeatureEnum kDeviceAddress = F(257);
constexpr DataModelIds::tagFeatureEnum kCustomWidth = F(434);
constexpr DataModelIds::tagFeatureEnum kCustomLength = F(435);
constexpr DataModelIds::tagFeatureEnum kCustomUnits = F(436);
constexpr DataModelIds::tagFeatureEnum kSidesCoated = F(443);
constexpr DataModelIds::tagFeatureEnum kMediaCoating = F(444);
// Within a paper entry this holds a second kMediaCol, so kMediaSizeOption is reached through
// kEffectiveCol, then kMediaCol, and not through the entry's own kMediaCol.
constexpr DataModelIds::tagFeatureEnum kEffectiveCol = F(477);
constexpr DataModelIds::tagFeatureEnum kWeightOption = F(483);
// Leaf of both paper lists. Standing alone it is the printer's list; below kUserPaperCol it is the
// user's.
constexpr DataModelIds::tagFeatureEnum kMediaColDatabase = F(567);
constexpr DataModelIds::tagFeatureEnum kUserPaperCol = F(569);
constexpr DataModelIds::tagFeatureEnum kUseMediaByName = F(572);
constexpr DataModelIds::tagFeatureEnum kMediaOrMediaKeyName = F(573);
constexpr DataModelIds::tagFeatureEnum kActiveNamedPaperList = F(575);
constexpr DataModelIds::tagFeatureEnum kMediaInfo = F(578);
constexpr DataModelIds::tagFeatureEnum kListOrigin = F(579);
constexpr DataModelIds::tagFeatureEnum kNewEditNamedPaperCol = F(597);
constexpr DataModelIds::tagFeatureEnum kUiPclTrayTempCol = F(816);
constexpr DataModelIds::tagFeatureEnum kMediaInfoPriv = F(842);

constexpr DataModelIds::tagValueEnum kUnspecified = DataModelIds::VALUE_ENUM_UNSPECIFIED;
constexpr DataModelIds::tagValueEnum kStationery = V(6800);
constexpr DataModelIds::tagValueEnum kPreCutTabs = V(6803);
constexpr DataModelIds::tagValueEnum kStationeryPrePrinted = V(6834);
constexpr DataModelIds::tagValueEnum kStationeryRecycled = V(6839);
constexpr DataModelIds::tagValueEnum kOrderedStock = V(6865);
constexpr DataModelIds::tagValueEnum kPreCutTabsTextured = V(6879);
constexpr DataModelIds::tagValueEnum kOrderedTextured = V(6881);
constexpr DataModelIds::tagValueEnum kPrePrinted = V(6890);
constexpr DataModelIds::tagValueEnum kBlank = V(6891);
constexpr DataModelIds::tagValueEnum kRecycledStandard = V(6910);
constexpr DataModelIds::tagValueEnum kRecycledNone = V(6911);
constexpr DataModelIds::tagValueEnum kCoatingNone = V(6930);
constexpr DataModelIds::tagValueEnum kUncoated = V(6980);
constexpr DataModelIds::tagValueEnum kOneSided = V(6981);
constexpr DataModelIds::tagValueEnum kTwoSided = V(6982);
constexpr DataModelIds::tagValueEnum kNamedPaperPrinter = V(8710);
constexpr DataModelIds::tagValueEnum kNamedPaperUser = V(8711);

// Run-time values (names a user typed) are numbered from here on.
constexpr int kFirstDynamicValue = 11293;

// The list setting of the user's or the printer's papers, without an item.
inline SettingIdentifier PaperListPath(bool userList)
{
    // The two paths differ only in their prefix: true gives kUserPaperCol then kMediaColDatabase,
    // false gives kMediaColDatabase alone. Code that compares just the leaf cannot tell the lists
    // apart.
    return userList ? SettingIdentifier(kUserPaperCol, kMediaColDatabase) : SettingIdentifier(kMediaColDatabase);
}

// Entry index of one of those lists.
inline SettingIdentifier PaperEntryPath(bool userList, std::uint32_t index)
{
    // Works on its own copy of the list path and does not check that the entry exists. Indexes
    // count from 0, so in a list of three papers index 2 is the last one and index 3 the free
    // place behind it, which NamedPaperItem uses to append.
    SettingIdentifier path = PaperListPath(userList);
    path.PushListOfValuesItemId(index);
    return path;
}

}  // namespace NamedPaperIds
