// The basalt generator's media snippets: the media type and colour of the
// job's paper, the tab-stock job attributes, the page size (standard,
// envelope or custom), the sides, the feed edge and the collation. The
// media items, the page size and the sides go to page setup, so that they
// are written at the document setup and again where a page needs them.
#include <cctype>

#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/formatstring.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/basalt/xpsinsertioncodebasalt.h"

using namespace basaltsnippets;

namespace {

constexpr std::int32_t kBsMediaSizeKey = 12;
constexpr std::int32_t kBsSidesKey = 10;

bool BsIsTabStock(const std::string& media)
{
    return media == "pre-cut-tabs" || media == "cardstock-pre-cut-tabs" ||
           media == "cardstock-heavyweight-pre-cut-tabs" || media == "cardstock-extra-heavyweight-pre-cut-tabs";
}

// The media colour table: the option keyword and the device's colour word.
struct BsMediaColorRow {
    const char* value;
    const char* option;
    const char* word;
};
constexpr BsMediaColorRow kBsMediaColors[] = {
    {"no-color", "Clear", "transparent"},
    {"yellow", "Yellow", "yellow"},
    {"green", "Green", "green"},
    {"buff", "Buff", "buff"},
    {"white", "White", "white"},
    {"red", "Red", "red"},
    {"ivory", "Ivory", "ivory"},
    {"gray", "Gray", "gray"},
    {"pink", "Pink", "pink"},
    {"goldenrod", "Goldenrod", "goldenrod"},
    {"orange", "Orange", "orange"},
    {"blue", "Blue", "blue"},
    {"other", "Other", "other"},
    {"custom1", "Custom1", "custom1"},
    {"custom2", "Custom2", "custom2"},
    {"custom3", "Custom3", "custom3"},
    {"custom4", "Custom4", "custom4"},
    {"custom5", "Custom5", "custom5"},
};

bool BsIsEnvelopeName(const CXString& name)
{
    std::string lower = name.ToUtf8();
    for (char& ch : lower) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return lower == "envkak20" || lower == "envkak6";
}

// The page-size request: a size the device's tray may have to be chosen
// for leaves its media position open.
CXString BsPageSizeRequest(std::int32_t width, std::int32_t length, bool anyTray)
{
    return FormatText(
        "6 dict dup /PageSize [%d %d] put dup /ImagingBBox null put dup /LeadingEdge null put "
        "%scurrentpagedevice /Policies 2 copy known {get /PageSize 2 copy known {get dup 3 ge exch 6 "
        "le and {dup /DeferredMediaSelection false put} if} {pop pop} ifelse}{pop pop} ifelse "
        "setpagedevice",
        width, length, anyTray ? "dup /MediaPosition null put " : "");
}

}  // namespace

void XPSInsertionCode::AddBasaltMedia(XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager,
                                      PdlInsertionList& list, const BasaltJob& job)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();
    const ProductData* product = GetProductData();
    const std::string tray = ValueName(m_inputTray);
    const bool bypass = tray == "bypass-tray";

    // 1. The media type: a fixed tray holds its own paper.
    const std::int32_t jobMediaType = m_mediaType;
    std::int32_t bypassMedia = XpsIds::kUnspecified;
    std::int32_t tabMedia = jobMediaType;
    bool mediaTypeAdded = false;
    const auto effective = own.GetCollection(Feature(XpsIds::kEffectiveCol));
    const auto effectiveMedia = Member(effective.get(), XpsIds::kMediaCol);
    if (effectiveMedia != nullptr) {
        if (tray != "automatic") {
            m_mediaType = XpsIds::kUnspecified;
        }
        if (bypass) {
            bypassMedia = own.GetOptionValue(Feature(BasaltIds::kBypassTrayMediaType));
        }
        const bool bypassNamed = bypassMedia != XpsIds::kUnspecified;
        tabMedia = bypassNamed ? bypassMedia : jobMediaType;
        PdlInsertion item;
        mediaTypeAdded = AddMediaTypeCommand(item, list, bypassNamed ? bypassMedia : m_mediaType) == 1;
    }
    const bool bypassTabs = bypass && bypassMedia != XpsIds::kUnspecified;

    // 2. The tab stock's attributes.
    if (BsIsTabStock(ValueName(tabMedia))) {
        bool found = false;
        std::int32_t count = 0;
        if (bypassTabs) {
            count = own.GetIntegerValue(Feature(BasaltIds::kTabMediaOrderCount), &found);
        } else if (const auto media = own.GetCollection(Feature(XpsIds::kMediaCol))) {
            count = media->GetIntegerValue(Feature(BasaltIds::kMediaOrderCount), &found);
        }
        if (found) {
            Add(list, FormatText("@PJL SET JOBATTR=\"@MDOC=%d\"\n", count), PdlInsertion::kIndexInitialBlock);
        }
        bool shiftFound = false;
        Dimension shift = own.GetDimensionValue(Feature(BasaltIds::kPreCutTabsImageShift), &shiftFound);
        if (shiftFound) {
            if (bypassTabs) {
                shift = own.GetDimensionValue(Feature(BasaltIds::kTabImageMarginShift));
            }
            const std::int32_t tenths = TenthsOfMillimetre(shift);
            if (tenths == 0) {
                Add(list, CXString("@PJL SET JOBATTR=\"@TABS=OFF\"\n"), PdlInsertion::kIndexInitialBlock);
            } else {
                Add(list, FormatText("@PJL SET JOBATTR=\"@TABS=%d\"\n", tenths), PdlInsertion::kIndexInitialBlock);
            }
            AddFeature(list, "TabMarginShiftEx", CXString(tenths == 0 ? "False" : "True"),
                       FormatText("/Custom/ProcSet findresource/setindexprint 2 copy known{get %s exch "
                                  "exec}{pop pop}ifelse",
                                  tenths == 0 ? "false" : "true"));
        }
    }

    // 3. The media colour: a fixed tray holds its own.
    const std::string color = ValueName(m_mediaColor);
    CXString command;
    const bool colorCommand = ProductCommand(product, XpsIds::kMediaColor, color, CXString(), command);
    if (colorCommand) {
        // A colour made at run time is named by the device: its name goes
        // into the comment line only without what would end the line.
        AddFeature(list, "Media Color", CleanHeaderName(CXString::FromUtf8(color)), command,
                   PdlInsertion::kIndexPageSetup, XpsIds::kMediaColor);
    } else {
        const BsMediaColorRow* row = nullptr;
        for (const BsMediaColorRow& candidate : kBsMediaColors) {
            if (tray == "automatic" && color == candidate.value) {
                row = &candidate;
            }
        }
        if (row != nullptr) {
            AddFeature(list, "MediaColor", CXString(row->option),
                       FormatText("1 dict dup /MediaColor (%s) put setpagedevice", row->word),
                       PdlInsertion::kIndexPageSetup, XpsIds::kMediaColor);
        } else {
            AddFeature(list, "MediaColor", CXString("Unspecified"),
                       CXString("1 dict dup /MediaColor null put setpagedevice"), PdlInsertion::kIndexPageSetup,
                       XpsIds::kMediaColor);
        }
    }

    // 4. An automatic or bypass tray's item brings the media items again.
    if (job.trayRearmsMedia) {
        if (mediaTypeAdded) {
            list.RearmItem(XpsIds::kMediaType);
        }
        if (colorCommand) {
            list.RearmItem(XpsIds::kMediaColor);
        }
    }

    // 5. The page size.
    const std::int32_t width = PointsOfTenths(job.page.record.width);
    const std::int32_t length = PointsOfTenths(job.page.record.length);
    const bool anyTray = tray == "automatic" || tray.empty();
    if (!job.page.notInDeviceList) {
        const std::string option = FirstOptionName(
            effectiveMedia != nullptr ? *effectiveMedia : AttributeBytesIndexedList(), BasaltIds::kMediaSizeOption);
        CXString code;
        if (!ProductCommand(product, BasaltIds::kMediaSizeOption, option,
                            CXString(anyTray ? "automatic" : "standard-tray"), code)) {
            const CXString flap(BsIsEnvelopeName(job.page.name)
                                    ? "\n\t/Custom /ProcSet findresource /setenvelopeflaptype 2 copy known { get 1 "
                                      "exch exec}{ pop pop} ifelse"
                                    : "");
            code = job.page.note + flap + CXString("\n\t") + BsPageSizeRequest(width, length, anyTray);
        }
        AddFeature(list, "PageSize", job.page.name, code, PdlInsertion::kIndexPageSetup, kBsMediaSizeKey);
    } else {
        AddFeature(list, "CustomPageSize", CXString("Custom"), BsPageSizeRequest(width, length, tray.empty()),
                   PdlInsertion::kIndexPageSetup, kBsMediaSizeKey);
    }

    // 6. The sides.
    const std::string sides =
        ValueName(GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kUnspecified));
    if (sides == "one-sided") {
        AddFeature(list, "Duplex", CXString("Simplex"), CXString("<< /Duplex false /Tumble false >> setpagedevice"),
                   PdlInsertion::kIndexPageSetup, kBsSidesKey);
    } else if (sides == "two-sided-long-edge") {
        AddFeature(list, "Duplex", CXString("TwoSidedLongEdge"),
                   CXString("<< /Duplex true /Tumble false >> setpagedevice"), PdlInsertion::kIndexPageSetup,
                   kBsSidesKey);
    } else if (sides == "two-sided-short-edge") {
        AddFeature(list, "Duplex", CXString("TwoSidedShortEdge"),
                   CXString("<< /Duplex true /Tumble true >> setpagedevice"), PdlInsertion::kIndexPageSetup,
                   kBsSidesKey);
    }

    // 7. The feed edge.
    const std::string feed = FirstOptionName(own, BasaltIds::kFeedOrientation);
    if (ProductCommand(product, BasaltIds::kFeedOrientation, feed, CXString(), command)) {
        Add(list, command);
    } else if (feed == "long-edge-first" || feed == "short-edge-first") {
        AddFeature(list, "FeedEdge", CXString(feed == "long-edge-first" ? "LongEdgeFeed" : "ShortEdgeFeed"),
                   FormatText("currentpagedevice /ManualFeed 2 copy known { get { %d currentpagedevice /PageSize "
                              "get [ [ 340 666 2 ] ] { aload pop 3 1 roll 4 -1 roll dup 5 1 roll aload pop 3 -1 roll "
                              "eq 3 1 roll eq and { 3 1 roll pop exit }{ pop } ifelse } forall pop 1 dict begin "
                              "/LeadingEdge exch def currentdict end setpagedevice }{} ifelse}{pop pop} ifelse",
                              feed == "long-edge-first" ? 1 : 0));
    }

    // 8. The collation; a proof is always collated.
    const bool uncollated =
        m_jobType != XpsIds::kProofPrint && GetDeviceCollation(pdev, manager) == XpsIds::kUncollated;
    AddFeature(list, "Collate", CXString(uncollated ? "false" : "true"),
               CXString(uncollated ? "1 dict dup/Collate false put setpagedevice"
                                   : "1 dict dup/Collate true put setpagedevice"));
}
