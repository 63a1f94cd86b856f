// The obelisk and ludgate family's page-device settings: every setting as
// an entry of one combined setpagedevice and as a feature snippet of the
// fallback that sends them one at a time, and the blocks that carry them.
#include <string_view>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

using Device = XPSInsertionCode::ObeliskPageDevice;

AttributeBytesFeatureId ObPdFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// The text is a format, so a literal percent sign must be doubled: "%%%%" in the source becomes
// "%%" in the output. Texts passed straight to CXString in this file write "%%" once for the same
// result.
template <class... Args>
CXString ObPdFormat(const char* format, const Args&... args)
{
    return TavikUtilities::formatString(CXString(format), args...);
}

// A row of the family's page-device table, by the value's data-model name.
struct ObeliskRow {
    const char* value;
    const char* feature;
    const char* option;
    // What this holds depends on the table. For media colours, media types and output bins it is
    // the bare name that the caller puts in parentheses after the key; in the other tables it is
    // the complete text of keys and values.
    const char* code;
};

// Row 0 has two uses and must stay first: it is the fallback for an unknown colour, and it is what
// a tray other than the automatic one sends.
constexpr ObeliskRow kObPdMediaColors[] = {
    {"unspecified", "MediaColor", "Unspecified", "Unspecified"},
    {"system-default", "MediaColor", "System-Default", "System-Default"},
    {"no-color", "MediaColor", "Clear", "Clear"},
    {"yellow", "MediaColor", "Yellow", "Yellow"},
    {"green", "MediaColor", "Green", "Green"},
    {"buff", "MediaColor", "Buff", "Buff"},
    {"white", "MediaColor", "White", "White"},
    {"red", "MediaColor", "Red", "Red"},
    {"ivory", "MediaColor", "Ivory", "Ivory"},
    {"gray", "MediaColor", "Gray", "Gray"},
    {"pink", "MediaColor", "Pink", "Pink"},
    {"goldenrod", "MediaColor", "Goldenrod", "Goldenrod"},
    {"orange", "MediaColor", "Orange", "Orange"},
    {"blue", "MediaColor", "Blue", "Blue"},
    {"other", "MediaColor", "Other", "Other"},
    {"custom1", "MediaColor", "Custom1", "Custom1"},
    {"custom2", "MediaColor", "Custom2", "Custom2"},
    {"custom3", "MediaColor", "Custom3", "Custom3"},
    {"custom4", "MediaColor", "Custom4", "Custom4"},
    {"custom5", "MediaColor", "Custom5", "Custom5"},
    {"custom6", "MediaColor", "Custom6", "Custom6"},
    {"custom7", "MediaColor", "Custom7", "Custom7"},
};

// Rows 0 and 1 are reached by position and must keep their places: row 0 for a tray that is not
// automatic, row 1 as the fallback for an unknown type. Option and code are not interchangeable:
// "envelope" is announced as Envelopes in the feature comment but set as Envelope in the
// dictionary.
constexpr ObeliskRow kObPdMediaTypes[] = {
    {"unspecified", "MediaType", "Unspecified", "Unspecified"},
    {"system-default", "MediaType", "System-Default", "System-Default"},
    {"stationery", "MediaType", "Standard", "Standard"},
    {"transparency", "MediaType", "Transparency", "Transparency"},
    {"labels", "MediaType", "Labels", "Labels"},
    {"archival", "MediaType", "Archive", "Archive"},
    {"bond", "MediaType", "Bond", "Bond"},
    {"other", "MediaType", "Other", "Other"},
    {"stationery-pre-punched", "MediaType", "Drilled", "Drilled"},
    {"stationery-pre-printed", "MediaType", "PrePrinted", "PrePrinted"},
    {"envelope", "MediaType", "Envelopes", "Envelope"},
    {"cardstock-lightweight", "MediaType", "Heavyweight", "LightCardStock"},
    {"cardstock-lightweight-reloaded", "MediaType", "Heavyweight Reloaded", "LightCardStock2"},
    {"cardstock", "MediaType", "Extra Heavyweight", "CardStock"},
    {"cardstock-reloaded", "MediaType", "Extra Heavyweight Reloaded", "HeavySide2"},
    {"cardstock-heavyweight", "MediaType", "Extra Heavyweight Plus", "ExtraHeavyPlus"},
    {"cardstock-heavyweight-reloaded", "MediaType", "Extra Heavyweight Plus Reloaded", "ExtraHeavyPlus2"},
    {"labels-heavyweight", "MediaType", "Heavyweight Labels", "HeavyLabels"},
    {"labels-extra-heavyweight", "MediaType", "Extra Heavyweight Labels", "ExtraHeavyLabels"},
    {"cardstock-lightweight-glossy", "MediaType", "Gloss", "LightGlossy"},
    {"cardstock-lightweight-glossy-reloaded", "MediaType", "Gloss Reloaded", "LightGlossy2"},
    {"cardstock-glossy", "MediaType", "Heavyweight Gloss", "HeavyGlossy"},
    {"cardstock-glossy-reloaded", "MediaType", "Heavyweight Gloss Reloaded", "HeavyGlossy2"},
    {"cardstock-heavyweight-glossy", "MediaType", "Extra Heavyweight Gloss", "ExtraHeavyGlossy"},
    {"cardstock-heavyweight-glossy-reloaded", "MediaType", "Extra Heavyweight Gloss Reloaded", "ExtraHeavyGlossy2"},
    {"tab-stock", "MediaType", "Tabs", "Tabs"},
    {"pre-cut-tabs", "MediaType", "PrecutTabs", "PrecutTabs"},
    {"stationery-letterhead", "MediaType", "Letterhead", "Letterhead"},
    {"stationery-recycled", "MediaType", "Recycled", "Recycled"},
    {"stationery-rough-surface", "MediaType", "Rough", "Rough"},
    {"cardstock-postcard", "MediaType", "Postcard", "Postcard"},
    {"custom1", "MediaType", "Custom1", "Custom1"},
    {"custom2", "MediaType", "Custom2", "Custom2"},
    {"custom3", "MediaType", "Custom3", "Custom3"},
    {"custom4", "MediaType", "Custom4", "Custom4"},
    {"custom5", "MediaType", "Custom5", "Custom5"},
    {"custom6", "MediaType", "Custom6", "Custom6"},
    {"custom7", "MediaType", "Custom7", "Custom7"},
};

// The first row is the fallback for an unknown tray. It sets MediaPosition to null, which clears a
// tray number set earlier, while the bypass row sets ManualFeed alone and leaves MediaPosition
// out.
constexpr ObeliskRow kObPdInputSlots[] = {
    {"automatic", "TvkInputSlot", "Auto_Select", "/ManualFeed false /MediaPosition null"},
    {"tray-1", "TvkInputSlot", "Tray_1", "/ManualFeed false /MediaPosition 1"},
    {"tray-2", "TvkInputSlot", "Tray_2", "/ManualFeed false /MediaPosition 2"},
    {"tray-3", "TvkInputSlot", "Tray_3", "/ManualFeed false /MediaPosition 3"},
    {"tray-4", "TvkInputSlot", "Tray_4", "/ManualFeed false /MediaPosition 4"},
    {"tray-5", "TvkInputSlot", "Tray_5", "/ManualFeed false /MediaPosition 5"},
    {"tray-6", "TvkInputSlot", "Tray_6", "/ManualFeed false /MediaPosition 6"},
    {"bypass-tray", "TvkInputSlot", "Bypass", "/ManualFeed true"},
};

// This table has no fallback row, so the order does not matter. Two bins may share one tray name:
// "top" and "right-top" both select TopTray.
constexpr ObeliskRow kObPdOutputBins[] = {
    {"top", "output-bin", "top", "TopTray"},
    {"center", "output-bin", "center", "MiddleTray"},
    {"right-top", "output-bin", "right-top", "TopTray"},
    {"right-middle", "output-bin", "right-center", "Stacker"},
    {"stacker", "output-bin", "stacker", "Stacker"},
    {"side", "output-bin", "side", "SideTray"},
};

// The first row is the fallback, so an unknown collation prints collated.
constexpr ObeliskRow kObPdCollations[] = {
    {"collated", "Collate", "true", "/Collate true"},
    {"uncollated", "Collate", "false", "/Collate false"},
};

// Each row states both keys, so neither Duplex nor Tumble is left over from an earlier setting.
// The first row also serves for an unknown value.
constexpr ObeliskRow kObPdSides[] = {
    {"one-sided", "Duplex", "None", "/Duplex false /Tumble false"},
    {"two-sided-long-edge", "Duplex", "NoTumble", "/Duplex true /Tumble false"},
    {"two-sided-short-edge", "Duplex", "Tumble", "/Duplex true /Tumble true"},
};

// The first row applies when a delivery is stored but its name is not in the table.
constexpr ObeliskRow kObPdPageDeliveries[] = {
    {"same-order-face-down", "page-delivery", "same-order-face-down", "/OutputFaceUp false"},
    {"reverse-order-face-up", "page-delivery", "reverse-order-face-up", "/OutputFaceUp true"},
};

// The first row is the fallback, so an unspecified or unknown offset sends /Jog 0.
constexpr ObeliskRow kObPdJobOffsets[] = {
    {"none", "job-offset", "none", "/Jog 0"},
    {"offset-set", "job-offset", "offset-set", "/Jog 3"},
};

// The data-model name of a value (empty for one the tables lack).
std::u16string ObValueName(std::int32_t value)
{
    // The unspecified value gets a name before the data model is asked, which lets the media
    // colour and media type tables hold a row for it. In the tables without such a row it is an
    // ordinary miss.
    if (value == XpsIds::kUnspecified) {
        return u"unspecified";
    }
    if (!ValueId::DoesValueIdExist(static_cast<DataModelIds::tagValueEnum>(value))) {
        return {};
    }
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetValueName().GetString();
}

// The result points into the table itself and is no copy. It stays valid for the whole run, and a
// caller may compare it with the address of a given row, as the media type step does. Null means
// that no row has the name.
template <std::size_t N>
const ObeliskRow* ObFindRow(const ObeliskRow (&rows)[N], std::int32_t value)
{
    const std::u16string name = ObValueName(value);
    for (const ObeliskRow& row : rows) {
        // Row names are narrow text, so each is converted before it is compared with the wide
        // name. The test for an empty name keeps a value unknown to the data model from matching.
        if (!name.empty() && CXString(row.value).GetString() == name) {
            return &row;
        }
    }
    return nullptr;
}

// Use this only with a table whose first row is a sensible default, because a miss cannot be told
// from a true match on that row.
template <std::size_t N>
const ObeliskRow& ObRowOrFirst(const ObeliskRow (&rows)[N], std::int32_t value)
{
    const ObeliskRow* row = ObFindRow(rows, value);
    return row != nullptr ? *row : rows[0];
}

// For rows whose code already contains its keys. The closing newline is needed: the feature line
// is a PostScript comment that runs to the end of its line, and the next entry is appended
// directly behind this one.
CXString ObRowEntry(const ObeliskRow& row)
{
    return ObPdFormat("\n\t%%%%BeginFeature: *%s %s\n\t%s\n", row.feature, row.option, row.code);
}

// Converts to whole points by rounding to the nearest, with an exact half going down because
// slightly less than 0.5 is added. A width of 2100 is 595.28 points and gives 595; a length of
// 2970 is 841.89 and gives 842. It is meant for lengths that are not negative, since the cast cuts
// toward zero.
std::int32_t ObPoints(std::int32_t tenthsOfMillimetre)
{
    return static_cast<std::int32_t>(tenthsOfMillimetre / 254.0 * 72.0 + 0.499999);
}

// The members of the first entry of a list of collections; null when the
// list is absent or its first entry is no collection.
std::unique_ptr<AttributeBytesIndexedList> ObFirstEntry(const AttributeBytesIndexedList& owner, std::int32_t feature)
{
    // The caller owns what is returned. Null comes back only when the feature has no collection at
    // all.
    const auto entries = owner.GetCollection(ObPdFeature(feature));
    if (entries == nullptr) {
        return nullptr;
    }
    // If item 0 is no collection, the outer one is copied and returned as the entry. Callers can
    // so read the level in the same way from both layouts.
    auto first = entries->GetCollection(AttributeBytesListOfValuesItemId(0));
    // A single entry may be kept as the collection itself.
    return first != nullptr ? std::move(first) : std::make_unique<AttributeBytesIndexedList>(*entries);
}

// The numbers are of several kinds. 952 and 951 are collections, and 692 and 699 are the levels
// read inside their first entry. 10650 to 10799 is the inclusive range of values for custom media
// types, and 25002 is compared with a page size type.
constexpr std::int32_t kObPdOutputBin = 139;
constexpr std::int32_t kObPdPageDelivery = 154;
constexpr std::int32_t kObPdJobOffset = 147;
constexpr std::int32_t kObPdBooklet = 216;
constexpr std::int32_t kObPdTrapping = 117;
constexpr std::int32_t kObPdEdgeEnhancementCol = 952;
constexpr std::int32_t kObPdEnhancementLevel = 692;
constexpr std::int32_t kObPdLineThickening = 687;
constexpr std::int32_t kObPdBlackEnhancementCol = 951;
constexpr std::int32_t kObPdBlackEnhancementLevel = 699;
constexpr std::int32_t kObPdFirstCustomMediaType = 10650;
constexpr std::int32_t kObPdLastCustomMediaType = 10799;
constexpr std::int32_t kObPdEnvelopePageSizeType = 25002;

}  // namespace

CXString XPSInsertionCode::GetObeliskMediaColorName(std::int32_t value)
{
    // The option text is returned, not the code, and an unknown colour reads as Unspecified.
    const ObeliskRow* row = ObFindRow(kObPdMediaColors, value);
    return CXString(row != nullptr ? row->option : "Unspecified");
}

CXString XPSInsertionCode::GetObeliskMediaTypeName(std::int32_t value)
{
    // The option text is returned here too. A type missing from the table reads as System-Default,
    // also where the page-device step would send the custom type's own name.
    const ObeliskRow* row = ObFindRow(kObPdMediaTypes, value);
    return CXString(row != nullptr ? row->option : "System-Default");
}

// Fills steps 1 to 9 of the result. Each setting is written twice: entry is a piece of the one
// combined dictionary, snippet is a complete setpagedevice of its own for the fallback. The two
// must say the same, or the printed result would depend on which path the device takes. The order
// matters, since step 3 changes the member m_mediaType that step 4 reads.
void XPSInsertionCode::GetObeliskPageDeviceFirstHalf(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                                     MsFeatureManager& manager, ObeliskPageDevice& out)
{
    // 1. The page size; a job scaled to its output size takes the envelope
    // rule from the output size.
    const EffectivePageSize size = GetEffectivePageSize(printer, settings, manager);
    bool envelope = size.envelope;
    // Scaling changes only the envelope decision. The page size sent below remains the effective
    // one.
    if (IsOutputScalingActive(printer, settings, pdev)) {
        envelope = GetOutputAndDocumentPageSizes(printer, settings).output.pageSizeType == kObPdEnvelopePageSizeType;
    }
    // These two keep the fraction, while the texts below use the rounded whole points.
    out.widthPoints = size.record.width / 254.0 * 72.0;
    out.lengthPoints = size.record.length / 254.0 * 72.0;
    const std::int32_t width = ObPoints(size.record.width);
    const std::int32_t length = ObPoints(size.record.length);
    if (size.notInDeviceList) {
        // The "(<<) cvx exec" form makes a string executable and runs it, so the interpreter meets
        // the dictionary brackets only when that line is executed. The entry below needs no
        // brackets of its own, because it already stands inside the combined dictionary.
        // CustomPageSize is set only for a size the device does not list.
        out.snippet[Device::kPageSize] = WrapInBeginFeature(
            CXString("CustomPageSize"), CXString("Custom"),
            ObPdFormat("      (<<) cvx exec /PageSize [%d %d] /ImagingBBox null /CustomPageSize true (>>) cvx exec "
                       "setpagedevice",
                       width, length));
        out.entry[Device::kPageSize] = ObPdFormat(
            "\t%%%%BeginFeature: *PageSize Custom\n\t/PageSize [%d %d] /ImagingBBox null /CustomPageSize true\n", width,
            length);
    } else {
        out.snippet[Device::kPageSize] = WrapInBeginFeature(
            CXString("PageSize"), size.name,
            ObPdFormat("%s\n\t(<<) cvx exec /PageSize [%d %d] /ImagingBBox null (>>) cvx exec setpagedevice", size.note,
                       width, length));
        out.entry[Device::kPageSize] =
            ObPdFormat("\n\t%%%%BeginFeature: *PageSize %s\n\t%s\n\t/PageSize [%d %d] /ImagingBBox null\n", size.name,
                       size.note, width, length);
    }

    // 2. The media colour of an automatically chosen tray; any other tray
    // sends its own.
    const bool automatic = m_inputTray == XpsIds::kAutomaticTray;
    // For a tray chosen by the user m_mediaColor is not looked at, and row 0 goes out. For the
    // automatic tray an unknown colour ends at the same row.
    const ObeliskRow& color = automatic ? ObRowOrFirst(kObPdMediaColors, m_mediaColor) : kObPdMediaColors[0];
    out.snippet[Device::kMediaColor] = WrapInBeginFeature(
        CXString(color.feature), CXString(color.option),
        ObPdFormat("      (<<) cvx exec /MediaColor (%s) (>>) cvx exec setpagedevice", color.code));
    out.entry[Device::kMediaColor] =
        ObPdFormat("\n\t%%%%BeginFeature: *%s %s\n\t/MediaColor (%s)\n", color.feature, color.option, color.code);

    // 3. An envelope on a tray whose media the device does not know.
    if (envelope && !m_bTrayMediaKnown) {
        // This changes the object and not only the result, so later readers of m_mediaType see the
        // envelope as well. It must come before step 4, which looks the type up.
        m_mediaType = XpsIds::kEnvelope;
    }

    // 4. The media type, likewise; a custom type goes by its own name.
    const ObeliskRow* type = automatic ? ObFindRow(kObPdMediaTypes, m_mediaType) : &kObPdMediaTypes[0];
    // A custom name is used only under four conditions: the tray is automatic, the table has no
    // better row than system-default, the value lies from 10650 to 10799, and the data model has a
    // name for it. A type such as "custom1" that has a row keeps that row. If any condition fails,
    // the name stays empty and the table decides.
    const std::u16string customName = automatic && (type == nullptr || type == &kObPdMediaTypes[1]) &&
                                              m_mediaType >= kObPdFirstCustomMediaType &&
                                              m_mediaType <= kObPdLastCustomMediaType
                                          ? ObValueName(m_mediaType)
                                          : std::u16string();
    if (!customName.empty()) {
        // The name is placed between parentheses in PostScript, where a stray parenthesis or
        // backslash would alter the string, so it is escaped first. The same escaped text is used
        // in the feature comment.
        const CXString name = EscapePostScriptString(CXString(customName));
        out.snippet[Device::kMediaType] =
            WrapInBeginFeature(CXString("MediaType"), name,
                               CXString("      (<<) cvx exec /MediaType (") + name +
                                   CXString(") (>>) cvx exec setpagedevice"));
        out.entry[Device::kMediaType] =
            ObPdFormat("\n\t%%%%BeginFeature: *%s %s\n\t/MediaType (%s)\n", "MediaType", name, name);
    } else {
        // Reached when the type has neither a row nor a usable custom name; it then goes out as
        // System-Default.
        if (type == nullptr) {
            type = &kObPdMediaTypes[1];
        }
        out.snippet[Device::kMediaType] = WrapInBeginFeature(
            CXString(type->feature), CXString(type->option),
            ObPdFormat("      (<<) cvx exec /MediaType (%s) (>>) cvx exec setpagedevice", type->code));
        out.entry[Device::kMediaType] =
            ObPdFormat("\n\t%%%%BeginFeature: *%s %s\n\t/MediaType (%s)\n", type->feature, type->option, type->code);
    }

    // 5. The input slot.
    const ObeliskRow& slot = ObRowOrFirst(kObPdInputSlots, m_inputTray);
    // An unknown tray has become the automatic row by now, so a slot is sent for each job.
    out.snippet[Device::kInputSlot] =
        WrapInBeginFeature(CXString(slot.feature), CXString(slot.option),
                           ObPdFormat("      (<<) cvx exec %s (>>) cvx exec setpagedevice", slot.code));
    out.entry[Device::kInputSlot] = ObRowEntry(slot);

    // 6. The output bin, only for a bin of the table.
    if (const ObeliskRow* bin = ObFindRow(kObPdOutputBins, settings.GetOptionValueFromAttributeBytes(ObPdFeature(kObPdOutputBin)))) {
        // Without a matching row both texts stay as they were in the result, so an unlisted bin
        // sends no OutputType.
        out.snippet[Device::kOutputBin] =
            WrapInBeginFeature(CXString(bin->feature), CXString(bin->option),
                               ObPdFormat("(<<) cvx exec /OutputType (%s) (>>) cvx exec setpagedevice", bin->code));
        out.entry[Device::kOutputBin] =
            ObPdFormat("\n\t%%%%BeginFeature: *%s %s\n\t/OutputType (%s)\n", bin->feature, bin->option, bin->code);
    }

    // 7. The sides of the public DEVMODE.
    out.sides = GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kOneSided);
    // An unknown value prints one-sided. The result keeps the raw value in its sides field, and
    // AddObeliskPageDeviceBlocks reads it there when it places the last marker.
    const ObeliskRow& sides = ObRowOrFirst(kObPdSides, out.sides);
    out.snippet[Device::kSides] =
        WrapInBeginFeature(CXString(sides.feature), CXString(sides.option),
                           ObPdFormat("     (<<) cvx exec %s (>>) cvx exec setpagedevice", sides.code));
    out.entry[Device::kSides] = ObRowEntry(sides);

    // 8. Copies, only for more than one.
    const std::int32_t copies = GetDeviceCopyCount(pdev, manager);
    if (copies > 1) {
        // For a single copy nothing is written, so no NumCopies appears in either form.
        const CXString count = ObPdFormat("%d", copies);
        // The code takes the count from the operand stack and does not push it itself. From
        // language level 2 on, it rolls the count into a new dictionary for setpagedevice; below
        // that it stores the count as #copies in userdict. An interpreter that does not know
        // languagelevel counts as level 1.
        out.snippet[Device::kCopies] = WrapInBeginNonPPDFeature(
            CXString("NumCopies"), count,
            CXString("/languagelevel where {pop languagelevel}{1} ifelse\n2 ge { 1 dict dup /NumCopies 4 -1 roll put "
                     "setpagedevice }{ userdict /#copies 3 -1 roll put } ifelse"));
        out.entry[Device::kCopies] = ObPdFormat("\n\t%%%%BeginNonPPDFeature: *NumCopies %s\n\t/NumCopies %s\n", count, count);
    }

    // 9. Collation; a proof and a booklet are always collated.
    std::int32_t collation = GetDeviceCollation(pdev, manager);
    // This must stand before the row lookup, as it overrides what the device settings gave.
    if (m_jobType == XpsIds::kProofPrint || settings.GetBooleanValueFromAttributeBytes(ObPdFeature(kObPdBooklet))) {
        collation = 5410;
    }
    const ObeliskRow& collate = ObRowOrFirst(kObPdCollations, collation);
    out.snippet[Device::kCollation] = WrapInBeginFeature(CXString(collate.feature), CXString(collate.option),
                                                         ObPdFormat("     << %s >> setpagedevice", collate.code));
    out.entry[Device::kCollation] = ObRowEntry(collate);
}

// Fills steps 10 to 12 of the same result: delivery, offset and finishing. It reads the settings
// and changes only the result, in particular leadingEdge, which some folds set.
void XPSInsertionCode::GetObeliskPageDeviceSecondHalf(AttributeBytesReader& settings, MsFeatureManager& manager,
                                                      ObeliskPageDevice& out) const
{
    const AttributeBytesIndexedList& job = settings.GetAttributeBytesIndexedListRef();
    auto rowSnippet = [&](Device::Setting setting, const ObeliskRow& row) {
        // Both forms are built from the same row, so they cannot drift apart. The row's code must
        // hold complete keys and values, because it is placed between the brackets unchanged.
        out.snippet[setting] = WrapInBeginFeature(CXString(row.feature), CXString(row.option),
                                                  ObPdFormat("     << %s >> setpagedevice", row.code));
        out.entry[setting] = ObRowEntry(row);
    };

    // 10. Page delivery, only when asked for.
    bool found = false;
    const std::int32_t delivery = settings.GetOptionValueFromAttributeBytes(ObPdFeature(kObPdPageDelivery), &found);
    // A delivery that is not stored leaves both texts alone. One that is stored but unknown sends
    // the first row, /OutputFaceUp false.
    if (found) {
        rowSnippet(Device::kPageDelivery, ObRowOrFirst(kObPdPageDeliveries, delivery));
    }

    // 11. The job offset: the list's first value.
    std::int32_t offset = XpsIds::kUnspecified;
    // The setting may be stored as a list or as a single value. With a list only item 0 counts and
    // the rest is ignored.
    if (const auto offsets = job.GetCollection(ObPdFeature(kObPdJobOffset))) {
        offset = offsets->GetOptionValue(AttributeBytesListOfValuesItemId(0));
    } else {
        offset = settings.GetOptionValueFromAttributeBytes(ObPdFeature(kObPdJobOffset));
    }
    rowSnippet(Device::kJobOffset, ObRowOrFirst(kObPdJobOffsets, offset));

    // 12. Finishing: every value of the list in order, the last of a kind
    // winning.
    out.snippet[Device::kStapling] =
        WrapInBeginFeature(CXString("Stapling"), CXString("None"), CXString("<< /Staple 0 >> setpagedevice\n"));
    out.entry[Device::kStapling] = CXString("\n\t%%BeginFeature: *Stapling None\n\t/Staple 0\n");
    // Stapling and punching get their "None" texts before the list is read, so a job without
    // finishings still states them. For punching both forms consist of PostScript comments alone,
    // so no Punch key is set. Fold and booklet have no such default and stay out unless the list
    // asks for them.
    out.snippet[Device::kPunching] =
        WrapInBeginFeature(CXString("Punching"), CXString("None"), CXString("%% Punch Off\n"));
    out.entry[Device::kPunching] = CXString("\n\t%%BeginFeature: *Punching Off\n\t%% Punch Off\n");
    // Needed only for the single staple, whose position name depends on the layout.
    const bool portrait = GetLayoutOrientation(settings, manager) == XpsIds::kMsPortrait;
    struct Finishing {
        const char* values[2];
        int portrait;  // 1 portrait only, 0 not portrait only, -1 either
        Device::Setting kind;
        const char* option;
        const char* code;
        // Null in the stapling and punching rows, whose entry is formatted from the code. Fold and
        // booklet rows must have it, because their text is taken as it stands.
        const char* entry;
        std::int32_t leadingEdge;  // -2 unchanged
    };
    static constexpr const char* kStapleCode = "<< /Staple 3 /StapleDetails << /Type 1 /StapleLocation (%s) >> >> setpagedevice\n";
    // The names are digits kept as text and are compared as strings. Values "20" and "259" each
    // have a portrait and a landscape row: "20" gives SinglePortrait on a portrait job and
    // SingleLandscape otherwise. A fold or booklet row spells its settings twice, as several
    // setpagedevice calls for the snippet and as one run of keys for the entry; both must be
    // changed together.
    static const Finishing kFinishings[] = {
        {{"20", "259"}, 1, Device::kStapling, "Single-Portrait", "SinglePortrait", nullptr, -2},
        {{"20", "259"}, 0, Device::kStapling, "Single-Landscape", "SingleLandscape", nullptr, -2},
        {{"28", "263"}, -1, Device::kStapling, "Dual-Landscape", "DualLandscape", nullptr, -2},
        {{"2000", nullptr}, -1, Device::kStapling, "4 Staple", "Multiple", nullptr, -2},
        {{"44", nullptr}, -1, Device::kStapling, "Multiple", "Multiple", nullptr, -2},
        {{"90", nullptr}, -1, Device::kPunching, "2-Hole", "2", nullptr, -2},
        {{"91", nullptr}, -1, Device::kPunching, "3-Hole", "3", nullptr, -2},
        {{"92", nullptr}, -1, Device::kPunching, "4-Hole", "4", nullptr, -2},
        {{"1011", "1008"}, -1, Device::kFold, "Z Fold (Halfsheet)",
         "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod 3 >> >> setpagedevice\n",
         "\n\t%%BeginFeature: *Fold Z Fold (Halfsheet)\n\t/Fold 3 /FoldDetails << /Type 5 /FoldMethod 3 >>\n", -2},
        {{"1000", nullptr}, -1, Device::kFold, "C Fold",
         "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod 1 >> >> setpagedevice << /LeadingEdge 2 >> "
         "setpagedevice\n",
         "\n\t%%BeginFeature: *Fold C Fold\n\t/Fold 3 /FoldDetails << /Type 5 /FoldMethod 1 >> /LeadingEdge 2\n", 2},
        {{"1001", nullptr}, -1, Device::kFold, "Z Fold",
         "<</Fold 3>> setpagedevice << /FoldDetails << /Type 5 /FoldMethod 2 >> >> setpagedevice << /LeadingEdge 0 >> "
         "setpagedevice\n",
         "\n\t%%BeginFeature: *Fold Z Fold\n\t/Fold 3 /FoldDetails << /Type 5 /FoldMethod 2 >> /LeadingEdge 0\n", 0},
        {{"110", nullptr}, -1, Device::kBooklet, "Fold, Staple",
         "(<<)cvx exec /Booklet true (>>) cvx exec setpagedevice (<<) cvx exec /BookletDetails (<<) cvx exec /Type 2 "
         "/Staples 2 (>>) cvx exec (>>) cvx exec setpagedevice (<<) cvx exec /LeadingEdge 2 (>>) cvx exec "
         "setpagedevice\n",
         "\n\t%%BeginFeature: *Booklet Fold Fold, Staple\n\t/Booklet true /BookletDetails << /Type 2 /Staples 2 >> "
         "/LeadingEdge 2\n",
         2},
        {{"111", nullptr}, -1, Device::kBooklet, "Fold, No Staple",
         "(<<)cvx exec /Booklet true (>>) cvx exec setpagedevice (<<) cvx exec /BookletDetails (<<) cvx exec /Type 2 "
         "/Staples 0 (>>) cvx exec (>>) cvx exec setpagedevice (<<) cvx exec /LeadingEdge 2 (>>) cvx exec "
         "setpagedevice\n",
         "\n\t%%BeginFeature: *Booklet Fold Fold, No Staple\n\t/Booklet true /BookletDetails << /Type 2 /Staples 0 >> "
         "/LeadingEdge 2\n",
         2},
    };
    static constexpr const char* kKindKeywords[] = {"Stapling", "Punching", "Booklet Fold", "Fold"};
    // Without a list the defaults above remain. Because each value overwrites the texts of its own
    // kind, "90" followed by "91" ends with three holes, while "20" followed by "90" keeps both
    // the staple and the two holes.
    if (const auto finishings = job.GetCollection(ObPdFeature(XpsIds::kFinishings))) {
        for (std::size_t i = 0; i < finishings->GetNumberOfAttributeBytes(); ++i) {
            const std::u16string name =
                ObValueName(finishings->GetOptionValue(AttributeBytesListOfValuesItemId(static_cast<std::int32_t>(i))));
            for (const Finishing& f : kFinishings) {
                const bool named = (f.values[0] != nullptr && CXString(f.values[0]).GetString() == name) ||
                                   (f.values[1] != nullptr && CXString(f.values[1]).GetString() == name);
                // The orientation is part of the match, so a row for the wrong layout is passed
                // over and the search goes on to its counterpart.
                if (!named || (f.portrait == 1 && !portrait) || (f.portrait == 0 && portrait)) {
                    continue;
                }
                // The word for the feature comment of the snippet. The stapling and punching
                // entries spell theirs in the format, and the fold and booklet entries bring their
                // own.
                const char* keyword = f.kind == Device::kStapling   ? kKindKeywords[0]
                                      : f.kind == Device::kPunching ? kKindKeywords[1]
                                      : f.kind == Device::kBooklet  ? kKindKeywords[2]
                                                                    : kKindKeywords[3];
                // The row's code is only the staple position here, and it is put into the template
                // in both forms.
                if (f.kind == Device::kStapling) {
                    out.snippet[f.kind] =
                        WrapInBeginFeature(CXString(keyword), CXString(f.option), ObPdFormat(kStapleCode, f.code));
                    out.entry[f.kind] = ObPdFormat(
                        "\n\t%%%%BeginFeature: *Stapling %s\n\t/Staple 3 /StapleDetails << /Type 1 /StapleLocation (%s) >>\n",
                        f.option, f.code);
                } else if (f.kind == Device::kPunching) {
                    // The code is the number of holes: "3" ends as /NumHoles 3 in both forms.
                    out.snippet[f.kind] = WrapInBeginFeature(
                        CXString(keyword), CXString(f.option),
                        ObPdFormat("(<<) cvx exec /Punch 4 /PunchDetails (<<) cvx exec /Type 6 /NumHoles %s (>>) cvx "
                                   "exec (>>) cvx exec setpagedevice\n",
                                   f.code));
                    out.entry[f.kind] = ObPdFormat(
                        "\n\t%%%%BeginFeature: *Punching %s\n\t/Punch 4 /PunchDetails << /Type 6 /NumHoles %s >>\n",
                        f.option, f.code);
                } else {
                    out.snippet[f.kind] = WrapInBeginFeature(CXString(keyword), CXString(f.option), CXString(f.code));
                    out.entry[f.kind] = CXString(f.entry);
                }
                // Unlike the texts, the leading edge is shared by all kinds, so the last row that
                // sets it wins. A C fold gives 2, a Z fold 0, and stapling or punching leaves an
                // earlier value in place.
                if (f.leadingEdge != -2) {
                    out.leadingEdge = f.leadingEdge;
                }
                // The first matching row is enough; the outer loop then goes on with the next
                // finishing.
                break;
            }
        }
    }
}

// Fills steps 13 to 16, the settings kept in the device's PostRenderingEnhanceDetails. Trapping,
// line thickening and black enhancement are stated as ON or OFF for each job, while edge
// enhancement is left out when its level is not recognised.
void XPSInsertionCode::GetObeliskImageProcessing(AttributeBytesReader& settings, ObeliskPageDevice& out) const
{
    const AttributeBytesIndexedList& job = settings.GetAttributeBytesIndexedListRef();
    // The device's post-rendering dictionary with one key changed.
    auto enhance = [](bool on, const char* key, const char* value) {
        // In PostScript, "1 index" repeats the key just pushed, so "get" fetches the current
        // details from the page device. "1 dict copy" makes a new dictionary of them, and the two
        // puts change that copy, so the device's other details are carried along. With on false,
        // PostRenderingEnhance is not mentioned, and its present state stays.
        return ObPdFormat("%s /PostRenderingEnhanceDetails\n currentpagedevice\n 1 index get 1 dict copy\n dup /Type 33 "
                          "put\n dup /%s %s put >> setpagedevice",
                          on ? "<< /PostRenderingEnhance true\n" : "<<", key, value);
    };
    auto enhanceEntry = [](bool on, const char* feature, const char* option, const char* key, const char* value) {
        // The same operators without brackets, for use inside the combined dictionary. "1 index"
        // depends on the details key lying directly below the page device, so nothing may be put
        // between them.
        return ObPdFormat("\n\t%%%%BeginFeature: *%s %s\n\t%s/PostRenderingEnhanceDetails currentpagedevice 1 index "
                          "get 1 dict copy dup /Type 33 put dup /%s %s put\n",
                          feature, option, on ? "/PostRenderingEnhance true " : "", key, value);
    };

    // 13. Trapping.
    bool found = false;
    const std::u16string trapping = ObValueName(settings.GetOptionValueFromAttributeBytes(ObPdFeature(kObPdTrapping), &found));
    // "all" turns on both kinds and "black-only" turns on black alone. With no stored setting, or
    // with another name, both are sent as OFF.
    const bool colorTrapping = found && trapping == u"all";
    const bool blackTrapping = found && (trapping == u"all" || trapping == u"black-only");
    out.snippet[Device::kColorTrapping] =
        WrapInBeginFeature(CXString("Color-Trapping"), CXString(colorTrapping ? "ON" : "OFF"),
                           enhance(colorTrapping, "ColorTrapping", colorTrapping ? "true" : "false"));
    out.entry[Device::kColorTrapping] = enhanceEntry(colorTrapping, "Color-Trapping", colorTrapping ? "ON" : "OFF",
                                                     "ColorTrapping", colorTrapping ? "true" : "false");
    out.snippet[Device::kBlackTrapping] =
        WrapInBeginFeature(CXString("Black-Trapping"), CXString(blackTrapping ? "ON" : "OFF"),
                           enhance(blackTrapping, "BlackTrapping", blackTrapping ? "true" : "false"));
    out.entry[Device::kBlackTrapping] = enhanceEntry(blackTrapping, "Black-Trapping", blackTrapping ? "ON" : "OFF",
                                                     "BlackTrapping", blackTrapping ? "true" : "false");

    // 14. Edge enhancement, from the first entry of its list.
    std::u16string level;
    // Without an entry the level stays empty, matches no row below, and both texts are left unset.
    // This differs from "none", which sends OFF with level 0.
    if (const auto edge = ObFirstEntry(job, kObPdEdgeEnhancementCol)) {
        level = ObValueName(edge->GetOptionValue(ObPdFeature(kObPdEnhancementLevel)));
    }
    struct EdgeLevel {
        const char16_t* value;
        const char* option;
        const char* number;
    };
    static constexpr EdgeLevel kLevels[] = {
        {u"none", "OFF", "0"}, {u"light", "Light", "1"}, {u"standard", "Normal", "2"}, {u"heavy", "Heavy", "3"}};
    for (const EdgeLevel& l : kLevels) {
        if (level != l.value) {
            continue;
        }
        // The digit decides whether PostRenderingEnhance is switched on. "standard" gives option
        // Normal with EdgeEnhance 2 and the switch on; "none" gives 0 without the switch.
        const bool on = l.number[0] != '0';
        CXString code;
        if (!on) {
            code = enhance(false, "EdgeEnhance", "0");
        } else if (l.number[0] == '1') {
            // This sets the same keys as enhance would for level 1; only the line breaks of the
            // text differ.
            code = CXString("<< /PostRenderingEnhance true\n /PostRenderingEnhanceDetails\n currentpagedevice\n 1 index "
                            "get 1 dict copy dup /Type 33 put\n dup /EdgeEnhance 1 put >> setpagedevice");
        } else {
            code = enhance(true, "EdgeEnhance", l.number);
        }
        out.snippet[Device::kEdgeEnhancement] = WrapInBeginFeature(CXString("Edge-Enhancement"), CXString(l.option), code);
        out.entry[Device::kEdgeEnhancement] = enhanceEntry(on, "Edge-Enhancement", l.option, "EdgeEnhance", l.number);
    }

    // 15. Line thickening.
    const bool thicken =
        ObValueName(settings.GetOptionValueFromAttributeBytes(ObPdFeature(kObPdLineThickening))) == u"standard";
    // Only the level named "standard" thickens lines; for any other the snippet states false. The
    // text is spelled out here because its line breaks differ from those of enhance, but the keys
    // are the same.
    out.snippet[Device::kLineThickening] = WrapInBeginFeature(
        CXString("Thin-Line-Enhancement"), CXString(thicken ? "ON" : "OFF"),
        ObPdFormat("<<%s\n /PostRenderingEnhanceDetails\n currentpagedevice\n 1 index get 1 dict copy\n dup /Type 33 "
                   "put\n dup /ThinLineEnhance %s put\n>>\n setpagedevice",
                   thicken ? " /PostRenderingEnhance true" : "", thicken ? "true" : "false"));
    out.entry[Device::kLineThickening] = enhanceEntry(thicken, "Thin-Line-Enhancement", thicken ? "ON" : "OFF",
                                                      "ThinLineEnhance", thicken ? "true" : "false");

    // 16. Black enhancement, from the first entry of its list.
    bool black = false;
    // A missing entry, or a level not named "standard", leaves black enhancement off, and this is
    // still sent as OFF.
    if (const auto entry = ObFirstEntry(job, kObPdBlackEnhancementCol)) {
        black = ObValueName(entry->GetOptionValue(ObPdFeature(kObPdBlackEnhancementLevel))) == u"standard";
    }
    out.snippet[Device::kBlackEnhancement] = WrapInBeginFeature(
        CXString("Black-Enhancement"), CXString(black ? "ON" : "OFF"),
        CXString(black ? " <<\n       /PostRenderingEnhance true\n       /PostRenderingEnhanceDetails\n       "
                         "currentpagedevice\n       1 index get 1 dict copy\n       dup /Type 33 put\n       dup "
                         "/BlackEnhance true put\n>>\nsetpagedevice"
                       : " \n<< \n   /PostRenderingEnhanceDetails\n   currentpagedevice\n   1 index get 1 dict copy\n  "
                         " dup /Type 33            put\n   dup /BlackEnhance false put\n>>\nsetpagedevice"));
    out.entry[Device::kBlackEnhancement] = enhanceEntry(black, "Black-Enhancement", black ? "ON" : "OFF",
                                                        "BlackEnhance", black ? "true" : "false");
}

// Call this after both halves and the image processing have filled the result, as it only joins
// their texts; a setting nobody filled adds nothing. The first marker goes into the combined
// dictionaries, the second in front of the snippets of each fallback, and the third is an item of
// its own whose placement depends on the sides.
void XPSInsertionCode::AddObeliskPageDeviceBlocks(const ObeliskPageDevice& d, const CXString markers[3],
                                                  PdlInsertionList& list) const
{
    using D = ObeliskPageDevice;
    // One item is refilled for each of the three blocks and added only if the conversion succeeds,
    // so one failure does not hold back the others. In the first two blocks the settings run under
    // "stopped" after a mark. If setpagedevice fails, cleartomark removes whatever was left on the
    // stack and the snippets run one by one; if it succeeds, the final pop takes the mark away.
    PdlInsertion item;
    // 18. The colour-portal block: every setting in one setpagedevice, and
    // one at a time when that fails.
    const CXString portal = TavikUtilities::formatString(
        CXString("\nmark { <<\n%%%% Printers without Color Portal will ignore these settings gracefully.\n"
                 "currentpagedevice /DeviceRenderingInfo known {/DeviceRenderingInfo tavik$DeviceRenderingInfo} if\n\n"
                 "%s\n%%%% *Job-Level Media Commands\n%s%s%s%s%s%s%s%s\n\n%%%% *Image Processing Commands\n"
                 "%s%s%s%s%s\n\n\n%%%% *Page-Level Media Commands\n%s%s%s%s%s%s\n>> setpagedevice\n} stopped { "
                 "cleartomark\n(setpagedevice failed, retrying one value at a time.) =%%%% Printers without Color "
                 "Portal will ignore these settings gracefully.\ncurrentpagedevice /DeviceRenderingInfo known "
                 "{/DeviceRenderingInfo tavik$DeviceRenderingInfo} if\n\n"
                 "%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s\n} {pop} ifelse %%%% fallback mode\n\n"),
        markers[0], d.entry[D::kCopies], d.entry[D::kCollation], d.entry[D::kPageDelivery], d.entry[D::kJobOffset],
        d.entry[D::kStapling], d.entry[D::kPunching], d.entry[D::kBooklet], d.entry[D::kFold],
        d.entry[D::kColorTrapping], d.entry[D::kBlackTrapping], d.entry[D::kEdgeEnhancement],
        d.entry[D::kLineThickening], d.entry[D::kBlackEnhancement], d.entry[D::kPageSize], d.entry[D::kMediaColor],
        d.entry[D::kMediaType], d.entry[D::kInputSlot], d.entry[D::kOutputBin], d.entry[D::kSides], markers[1],
        d.snippet[D::kCopies], d.snippet[D::kCollation], d.snippet[D::kPageDelivery], d.snippet[D::kJobOffset],
        d.snippet[D::kStapling], d.snippet[D::kPunching], d.snippet[D::kBooklet], d.snippet[D::kFold],
        d.snippet[D::kColorTrapping], d.snippet[D::kBlackTrapping], d.snippet[D::kEdgeEnhancement],
        d.snippet[D::kLineThickening], d.snippet[D::kBlackEnhancement], d.snippet[D::kPageSize],
        d.snippet[D::kMediaColor], d.snippet[D::kMediaType], d.snippet[D::kInputSlot], d.snippet[D::kOutputBin],
        d.snippet[D::kSides]);
    // The format above takes 40 texts: a marker and 19 entries, then a marker and 19 snippets.
    // Entries and snippets are listed in the same order, copies first and sides last. A new
    // setting needs a placeholder and an argument in both halves, or every later text would move
    // into the wrong place.
    if (StringToAnsiByteBuffer(item, 0, portal, 16, 1, 0)) {
        list.AddUniqueItem(item);
    }

    // 19. The page-level block, again from page 2 on.
    const CXString page = TavikUtilities::formatString(
        CXString("%%%% *Page-Level Media Commands Start\nmark {\n<<%s%s%s%s%s%s%s>> setpagedevice\n} stopped { "
                 "cleartomark\n(setpagedevice failed, retrying one value at a time.) =%s%s%s%s%s%s%s\n} {pop} ifelse "
                 "%%%% fallback mode\n\n%%%% *Page-Level Media Commands End\n"),
        markers[0], d.entry[D::kPageSize], d.entry[D::kMediaColor], d.entry[D::kMediaType], d.entry[D::kInputSlot],
        d.entry[D::kOutputBin], d.entry[D::kSides], markers[1], d.snippet[D::kPageSize], d.snippet[D::kMediaColor],
        d.snippet[D::kMediaType], d.snippet[D::kInputSlot], d.snippet[D::kOutputBin], d.snippet[D::kSides]);
    // This block repeats only the six page-level settings, from page size to sides. Copies,
    // collation, finishing and image processing are job-level and appear in the first block alone.
    // Its format takes 14 texts, a marker and six settings for each path.
    if (StringToAnsiByteBuffer(item, -1, page, 101, 5, 0)) {
        list.AddUniqueItem(item);
    }

    // 20. The marker once per sheet.
    if (StringToAnsiByteBuffer(item, -2000, markers[2], 101, d.sides == XpsIds::kOneSided ? 11 : 12, 0)) {
        list.AddUniqueItem(item);
    }
}
