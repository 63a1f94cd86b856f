// The status page's supplies: the device's colorants and paper trays as
// SupplyRecord entries, their images by level, the trays' image sets, and
// the placeholders of the page's toner and tray pictures.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/productidlists.h"
#include "jobmonitor/pages/statusdlg.h"
#include "jobmonitor/pages/uiprintermimic.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"

namespace {

// The colorants in record order, with their image names and texts.
struct SuppliesColorant {
    // AddColorant compares this with the device's colorant keyword and drops a colorant that
    // matches none of the four.
    const char* keyword;
    const char* colour;
    std::uint32_t nameText;
};
// The index of a row is the record's kind, so reordering rows reorders a colour product's toners.
// Kind 4 marks a tray, which leaves no room for a fifth colorant.
constexpr SuppliesColorant kSuppliesColorants[] = {
    {"cyan", "Cyan", 2430}, {"magenta", "Magenta", 1658}, {"yellow", "Yellow", 2771}, {"black", "Black", 3856}};

// Trays shown at most when a device has more than this many.
constexpr int kSuppliesColourTrays = 7;
constexpr int kSuppliesMonochromeTrays = 10;
// The first media type enumerator that a device makes at run time.
constexpr std::int32_t kSuppliesFirstRunTimeValue = 11293;

// The numbered bands round down: 49 gives "25" and 98 gives "75", while 99 already counts as
// "100". Level -3 also shows as full; other negative levels and those above 100 give "Unknown".
const char* SuppliesColorantImage(std::int32_t level)
{
    if (level == 0) {
        return "Empty";
    }
    if (level >= 1 && level <= 24) {
        return "Low";
    }
    if (level >= 25 && level <= 49) {
        return "25";
    }
    if (level >= 50 && level <= 74) {
        return "50";
    }
    if (level >= 75 && level <= 98) {
        return "75";
    }
    if ((level >= 99 && level <= 100) || level == -3) {
        return "100";
    }
    return "Unknown";
}

// Handles the two levels that have a picture of their own only for trays, then falls back to the
// colorants' bands.
const char* SuppliesTrayImage(std::int32_t level)
{
    if (level == 101) {
        return "Empty";
    }
    if (level == -5) {
        return "Low";
    }
    return SuppliesColorantImage(level);
}

bool SuppliesIsAnyOf(const CXString& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&name](const char* one) { return name == CXString(one); });
}

// "tkdv-trayN-" + what follows, N = 1 to 4.
bool SuppliesIsNumberedTray(const CXString& name, const std::vector<CXString>& suffixes)
{
    // The whole name must match: with the suffix "feed2", "tkdv-tray4-feed2" is found and
    // "tkdv-tray5-feed2" is not.
    for (int n = 1; n <= 4; ++n) {
        for (const CXString& suffix : suffixes) {
            if (name == TavikUtilities::formatString("tkdv-tray%d-", n) + suffix) {
                return true;
            }
        }
    }
    return false;
}

// Number and field are joined without a separator: 2 and "IMG" give "<<TVK_PAPERTRAY2IMG>>".
CXString SuppliesTrayKey(int n, const char* field)
{
    return TavikUtilities::formatString("<<TVK_PAPERTRAY%d", n) + TavikUtilities::formatString("%s>>", field);
}

CXString SuppliesTonerKey(int n, const char* field)
{
    return TavikUtilities::formatString("<<TVK_TONER%d", n) + TavikUtilities::formatString("%s>>", field);
}

CXString SuppliesPercent(std::int32_t level)
{
    return TavikUtilities::formatString("%d%%", level);
}

// Single levels are tested before the ranges that contain them: 101 before anything higher, -3 and
// -5 before the other negatives. Levels 25 to 99 become a bare percentage such as "40%"; only 1 to
// 24 reach the last line, where the number goes into a language text.
CXString SuppliesTrayLevelText(const SupplyRecord& record)
{
    const std::int32_t level = record.level;
    if (level == 100) {
        // An assumed full tray shares its text with level -3, so it reads differently from one
        // that reported 100.
        return TextResourceLoader::LoadStringW(record.assumedFull ? 2519 : 1605);
    }
    if (level == 0) {
        return TextResourceLoader::LoadStringW(3717);
    }
    if (level == 101) {
        return TextResourceLoader::LoadStringW(3906);
    }
    if (level > 101) {
        return TextResourceLoader::LoadStringW(3316);
    }
    if (level == -3) {
        return TextResourceLoader::LoadStringW(2519);
    }
    if (level == -5) {
        return TextResourceLoader::LoadStringW(3260);
    }
    if (level < 0) {
        return TextResourceLoader::LoadStringW(3316);
    }
    if (level >= 25) {
        return SuppliesPercent(level);
    }
    return TavikUtilities::formatString(TextResourceLoader::LoadStringW(2015), level);
}

// Unlike for trays, 101 and -5 have no text of their own here and read like the other levels out
// of range.
CXString SuppliesColorantLevelText(std::int32_t level)
{
    if (level == 100) {
        return TextResourceLoader::LoadStringW(1605);
    }
    if (level == 0) {
        return TextResourceLoader::LoadStringW(3717);
    }
    if (level >= 101) {
        return TextResourceLoader::LoadStringW(3316);
    }
    if (level == -3) {
        return TextResourceLoader::LoadStringW(2519);
    }
    if (level < 0) {
        return TextResourceLoader::LoadStringW(3316);
    }
    if (level >= 25) {
        return SuppliesPercent(level);
    }
    return TavikUtilities::formatString(TextResourceLoader::LoadStringW(2407), level);
}

}  // namespace

// Returns 0 when no keyword matches, on which CollectTray uses the tray's colourDisplay instead. A
// row must therefore not have 0 as its text.
std::uint32_t StatusDlg::MediaColourTextId(const CXString& colour)
{
    static const std::pair<const char*, std::uint32_t> kTexts[] = {
        {"unspecified", 1260}, {"system-default", 3282}, {"no-color", 3108}, {"white", 663},  {"pink", 2066},
        {"yellow", 2771},      {"blue", 752},            {"green", 3538},    {"buff", 814},   {"goldenrod", 2652},
        {"red", 2334},         {"gray", 3780},           {"ivory", 2262},    {"orange", 1148}, {"other", 3805},
        {"unknown", 3316},     {"custom1", 3746},        {"custom2", 4342},  {"custom3", 935}, {"custom4", 3646},
        {"custom5", 1695},     {"custom6", 2158},        {"custom7", 3041},
        // The three further custom colours.
        {"custom8", 3874},     {"custom9", 2157},        {"custom10", 624},
    };
    for (const auto& [keyword, text] : kTexts) {
        if (colour == CXString(keyword)) {
            return text;
        }
    }
    return 0;
}

// Rebuilds the records, colorants first and trays after them. The order matters: AddColorant's
// sorted insert expects the records already placed to be colorants only.
void StatusDlg::CollectSupplies()
{
    if (!m_device.connectedWithData) {
        // The records of the last collection stay.
        return;
    }
    m_supplyCount = 0;
    std::int32_t blacks = 0;
    bool blackSeen = false;
    // The two blacks are held back and merged after the loop: levels 80 and 41 add up to 121 and
    // are recorded as 60, and two levels of -3 stay -3. On a monochrome product the merged black
    // comes last and so takes the single record.
    for (const StatusDeviceData::Colorant& colorant : m_device.colorants) {
        if (colorant.colorant == CXString("black1") || colorant.colorant == CXString("black2")) {
            blacks += colorant.level;
            blackSeen = true;
            continue;
        }
        AddColorant(colorant.colorant, colorant.level);
    }
    if (blackSeen) {
        AddColorant(CXString("black"), blacks / 2);
    }
    // Counts the device's entries, not the records: cyan, magenta, yellow, black1 and black2 make
    // 5 here but four toner records on a colour product.
    m_colorantItems = static_cast<int>(m_device.colorants.size());

    const int trays = static_cast<int>(m_device.trays.size());
    const bool colour = m_product != nullptr && m_product->IsColorCapable();
    int shown = trays;
    // Up to seven trays are all shown. Of twelve, a colour product shows seven and any other, a
    // null product included, ten.
    if (trays > kSuppliesColourTrays) {
        shown = colour ? kSuppliesColourTrays : std::min(trays, kSuppliesMonochromeTrays);
    }
    m_trayItems = trays;
    m_traysShown = shown;
    // GetTrayImageSet can return this value unchanged, so the reset keeps the previous
    // collection's last set away from the first tray.
    m_trayImageSet = 0;
    for (int i = 0; i < shown; ++i) {
        CollectTray(m_device.trays[static_cast<std::size_t>(i)], m_trayImageSet);
    }
}

void StatusDlg::AddColorant(const CXString& colorant, std::int32_t level)
{
    int index = -1;
    for (int i = 0; i < 4; ++i) {
        if (colorant == CXString(kSuppliesColorants[i].keyword)) {
            index = i;
        }
    }
    if (index < 0) {
        return;
    }
    SupplyRecord record;
    record.kind = index;
    record.level = level;
    record.image = CXString("/GIFS/") + CXString(kSuppliesColorants[index].colour) +
                   CXString(SuppliesColorantImage(level)) + CXString(".GIF");
    // One record a colorant, and none left empty between the records
    // placed (an empty one would show a toner without its picture): a
    // monochrome product shows one, the last colorant told; a colour
    // product one for each, in the colorants' order, a colorant told again
    // replacing its record.
    const bool colour = m_product != nullptr && m_product->IsColorCapable();
    if (!colour) {
        m_supplies[0] = record;
        m_supplyCount = std::max(m_supplyCount, 1);
        return;
    }
    int at = 0;
    // Stops at the first record whose kind is not below this one. With cyan (0) and black (3)
    // placed, yellow (2) stops at position 1 and black moves to position 2.
    while (at < m_supplyCount && m_supplies[static_cast<std::size_t>(at)].kind < index) {
        ++at;
    }
    if (at < m_supplyCount && m_supplies[static_cast<std::size_t>(at)].kind == index) {
        m_supplies[static_cast<std::size_t>(at)] = record;
        return;
    }
    // The shift below needs a free slot after the last record. Replacing a record, done above,
    // needs none and still works when the records are full.
    if (m_supplyCount >= kSupplyRecords) {
        return;
    }
    std::move_backward(m_supplies.begin() + at, m_supplies.begin() + m_supplyCount,
                       m_supplies.begin() + m_supplyCount + 1);
    m_supplies[static_cast<std::size_t>(at)] = record;
    ++m_supplyCount;
}

// The level is settled from the tray's status before the image is chosen, because the picture's
// name is built from the corrected level.
void StatusDlg::CollectTray(const StatusDeviceData::Tray& tray, int& imageSet)
{
    if (m_supplyCount >= kSupplyRecords) {
        return;
    }
    SupplyRecord& record = m_supplies[static_cast<std::size_t>(m_supplyCount++)];
    // Clears what an earlier collection left in the slot; colour and assumedFull are set only on
    // some paths below.
    record = SupplyRecord();
    record.kind = 4;
    record.level = tray.level;
    // The status overrules even a usable reading: an open tray that reports 60 is recorded as 101
    // and gets the "Empty" picture.
    if (tray.status == CXString("not-ready") || tray.status == CXString("open")) {
        record.level = 101;
    } else if (record.level == -1) {
        // Level -1 is resolved from the status alone. With a status other than ready or empty it
        // stays -1 and shows as "Unknown".
        if (tray.status == CXString("ready")) {
            record.level = 100;
            record.assumedFull = true;
        } else if (tray.status == CXString("empty")) {
            record.level = 0;
        }
    }
    // Sets count from 0 but file names from 1: "tray-2" gets set 1, and at level 60 its image is
    // "/GIFS/Tray2_50.GIF".
    imageSet = GetTrayImageSet(tray.name, tray.paperPath);
    record.image = TavikUtilities::formatString("/GIFS/Tray%d_", imageSet + 1) + CXString(SuppliesTrayImage(record.level)) +
                   CXString(".GIF");
    record.name = tray.displayName;
    record.size = tray.sizeKeyword == CXString("unspecified") ? TextResourceLoader::LoadStringW(3202) : tray.sizeDisplay;
    record.contents = record.size;
    // Without colour support the colour stays empty and the contents hold only size and type.
    if (tray.colourSupported) {
        const std::uint32_t text = MediaColourTextId(tray.colourKeyword);
        record.colour = text != 0 ? TextResourceLoader::LoadStringW(text) : tray.colourDisplay;
        record.contents += CXString(", ") + record.colour;
    }
    // The product's string serves only types below the run-time range; a run-time type, or one
    // without such a string, takes the display text.
    if (tray.typeKeyword == CXString("unspecified")) {
        record.type = TextResourceLoader::LoadStringW(3202);
    } else if (tray.typeValue < kSuppliesFirstRunTimeValue && !tray.typeProductString.IsEmpty()) {
        record.type = tray.typeProductString;
    } else {
        record.type = tray.typeDisplay;
    }
    record.contents += CXString(", ") + record.type;
}

// The paper path is tested first, so a "tray-3" on the bypass path still gets set 9. A name that
// fits no test keeps the set of the tray before it, so the result depends on the order of the
// calls.
int StatusDlg::GetTrayImageSet(const CXString& trayName, const CXString& paperPath)
{
    if (paperPath == CXString("bypass-tray")) {
        return m_trayImageSet = 9;
    }
    if (SuppliesIsAnyOf(trayName, {"bypass-tray", "post-fuser-inserter", "wrap-cover-inserter", "tkdv-tray-a1-1",
                                   "tkdv-tray-a1-2", "tkdv-tray-t1", "tkdv-tray-t2"}) ||
        SuppliesIsNumberedTray(trayName, {CXString("insert-a"), CXString("insert-b")})) {
        return m_trayImageSet = 9;
    }
    for (int n = 2; n <= 8; ++n) {
        if (trayName == TavikUtilities::formatString("tray-%d", n)) {
            return m_trayImageSet = n - 1;
        }
    }
    std::vector<CXString> feeders;
    // Six feeders on four trays make 24 names, which share set 8 with "tray-9".
    for (int m = 1; m <= 6; ++m) {
        feeders.push_back(TavikUtilities::formatString("feed%d", m));
    }
    if (trayName == CXString("tray-9") || SuppliesIsNumberedTray(trayName, feeders)) {
        return m_trayImageSet = 8;
    }
    if (trayName == CXString("tray-1")) {
        const CXString productId = m_product != nullptr ? m_product->GetPrinterProductUniqueId() : CXString();
        const bool tamarack =
            m_product != nullptr && static_cast<DataModelIds::tagValueEnum>(m_product->GetControllerFamily(false)) ==
                                        ControllerFamilies::kTamarack;
        if (ProductIdLists::Contains(ProductIdLists::kStatusPageTray1AsBypass, productId)) {
            return m_trayImageSet = 9;
        }
        if (tamarack) {
            // Products on this list keep the current set, which is 0 when "tray-1" is the first
            // tray collected.
            if (ProductIdLists::Contains(ProductIdLists::kStatusPageTamarackTray1Kept, productId)) {
                return m_trayImageSet;
            }
            return m_trayImageSet = 9;
        }
        return m_trayImageSet = 0;
    }
    return m_trayImageSet;
}

CXString StatusDlg::GetDeviceMimicImage()
{
    if (m_product != nullptr && m_pFeatureServices != nullptr) {
        const CXString image = UIPrinterMimic(*m_product, m_pFeatureServices).getImage(*m_pFeatureServices);
        std::error_code ignored;
        // The error_code form does not throw when the path can't be examined; it answers false,
        // and the standard picture below is used.
        if (!image.IsEmpty() && std::filesystem::is_regular_file(image.ToUtf8(), ignored)) {
            return FileAddress(image);
        }
    }
    return m_imagePrefix + CXString("/GIFS/MIMIC.gif");
}

// Numbers trays and toners separately from 1, in record order: cyan, black and one tray fill
// TONER1, TONER2 and PAPERTRAY1. The values come from the last CollectSupplies, so that has to run
// first for current data.
void StatusDlg::SetSupplyPlaceholders()
{
    SetPlaceholder(CXString("<<TVK_DEVICEMIMIC>>"), GetDeviceMimicImage());
    SetPlaceholder(CXString("<<TVK_MACHINESTATUSBAR_GIF_RESOURCE>>"),
                   m_imagePrefix + CXString("/GIFS/IDG_MACHINE_STATUSBAR_GIF"));
    if (m_bTroubleshootingButton) {
        SetPlaceholder(CXString("<<TVK_TROUBLESHOOTINGBTN_PRESSED_GIF_RESOURCE>>"),
                       m_imagePrefix + CXString("/GIFS/IDG_TROUBLESHOOTINGBTN_PRESSED_BMP"));
        SetPlaceholder(CXString("<<TVK_TROUBLESHOOTINGBTN_RELEASED_GIF_RESOURCE>>"),
                       m_imagePrefix + CXString("/GIFS/IDG_TROUBLESHOOTINGBTN_RELEASED_BMP"));
    }
    int trays = 0;
    int toners = 0;
    for (int i = 0; i < m_supplyCount; ++i) {
        const SupplyRecord& record = m_supplies[static_cast<std::size_t>(i)];
        if (record.kind == 4) {
            const int t = ++trays;
            SetPlaceholder(SuppliesTrayKey(t, "NAME"), record.name);
            SetPlaceholder(SuppliesTrayKey(t, "TYPE"), record.type);
            SetPlaceholder(SuppliesTrayKey(t, "SIZE"), record.size);
            SetPlaceholder(SuppliesTrayKey(t, "COLOR"), record.colour);
            SetPlaceholder(SuppliesTrayKey(t, "LVL"), SuppliesTrayLevelText(record));
            SetPlaceholder(SuppliesTrayKey(t, "CONTENTS"), record.contents.IsEmpty() ? CXString(" ") : record.contents);
            SetPlaceholder(SuppliesTrayKey(t, "IMG"), m_imagePrefix + record.image);
        } else if (record.kind >= 0 && record.kind < 4) {
            // The kind indexes kSuppliesColorants here, which the range test above makes valid.
            const int c = ++toners;
            SetPlaceholder(SuppliesTonerKey(c, "NAME"),
                           TextResourceLoader::LoadStringW(kSuppliesColorants[record.kind].nameText));
            SetPlaceholder(SuppliesTonerKey(c, "COLOR"), CXString(kSuppliesColorants[record.kind].colour));
            SetPlaceholder(SuppliesTonerKey(c, "LVL"), SuppliesColorantLevelText(record.level));
            SetPlaceholder(SuppliesTonerKey(c, "IMG"), m_imagePrefix + record.image);
        }
    }
    SetPlaceholder(CXString("<<TVK_TONERCOUNT>>"), TavikUtilities::formatString("%d", toners));
    SetPlaceholder(CXString("<<TVK_PAPERTRAYCOUNT>>"), TavikUtilities::formatString("%d", trays));
}
