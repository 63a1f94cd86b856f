// The tamarack family's universal driver configuration: one block of plain
// page-device requests with the standard keys (collation, page size, media
// class, tray, duplex and colour model) at the page setup, then the
// rotation and the driver information. It sends nothing through the
// device's own procedures or the job patch, so that any device of the
// family takes it.
#include <string>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/productdata.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/tamarack/xpsinsertioncodetamarack.h"

using namespace basaltsnippets;

namespace {

// The media classes by media type; custom-media-type-1 to -150 and the
// user's own types go by their names.
const char* UvMediaClass(const std::string& mediaType)
{
    static constexpr struct {
        const char* mediaType;
        const char* mediaClass;
    } kClasses[] = {
        {"stationery", "Paper"},
        {"transparency", "Transparency"},
        {"labels", "Label"},
        {"envelope", "Envelope"},
        {"stationery-heavyweight", "HeavyPaper"},
        {"other", "Special"},
        {"cardstock-lightweight", "ThinCardStock"},
        {"cardstock-glossy", "CoatedPaper"},
        {"stationery-letterhead", "Letterhead"},
        {"cardstock", "CardStock"},
        {"photographic", "PhotoPaper"},
        {"stationery-colored", "ColoredPaper"},
        {"stationery-pre-punched", "Prepunched"},
        {"stationery-pre-printed", "Preprinted"},
        {"cardstock-heavyweight", "ThickCardStock"},
    };
    for (const auto& row : kClasses) {
        if (mediaType == row.mediaType) {
            return row.mediaClass;
        }
    }
    return nullptr;
}

bool UvIsCustomMediaType(const std::string& mediaType)
{
    const std::string prefix = "custom-media-type-";
    if (mediaType.rfind(prefix, 0) != 0) {
        return false;
    }
    const std::string digits = mediaType.substr(prefix.size());
    if (digits.empty() || digits.size() > 3 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int number = std::stoi(digits);
    return number >= 1 && number <= 150;
}

}  // namespace

bool XPSInsertionCode::InsertTamarackUniversalCode(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                                   MsFeatureManager& manager, PdlInsertionList& list)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();

    // 1. The page size in whole points.
    const EffectivePageSize page = GetEffectivePageSize(printer, settings, manager);
    const std::int32_t width = PointsOfTenths(page.record.width);
    const std::int32_t length = PointsOfTenths(page.record.length);
    const CXString pageSize =
        FormatText("\n\tfeaturebegin{<< /PageSize [%d %d] >> setpagedevice}featurecleanup", width, length);

    // 2. The media class.
    CXString mediaClass;
    const std::string mediaType = ValueName(m_mediaType);
    if (m_mediaType == XpsIds::kUnspecified) {
        mediaClass = CXString("\n\tfeaturebegin{<< /MediaClass null >> setpagedevice}featurecleanup");
    } else {
        CXString name;
        if (const char* known = UvMediaClass(mediaType)) {
            name = CXString(known);
        } else if (UvIsCustomMediaType(mediaType)) {
            name = CXString::FromUtf8(mediaType);
        } else {
            // A media type of the user's own, by the name it was given.
            const auto effective = own.GetCollection(Feature(XpsIds::kEffectiveCol));
            if (const auto media = Member(effective.get(), XpsIds::kMediaCol)) {
                name = CXString::FromUtf8(FirstOptionName(*media, XpsIds::kMediaType));
            }
        }
        mediaClass = FormatText("\n\tfeaturebegin{<< /MediaClass (%s) >> setpagedevice}featurecleanup",
                                EscapePostScriptString(name));
    }

    // 3. Collation, as the device collates.
    const CXString collation =
        ValueName(GetDeviceCollation(pdev, manager)) == "collated"
            ? CXString("\n\tfeaturebegin{<< /Collate true >> setpagedevice}featurecleanup")
            : CXString("\n\tfeaturebegin{<< /Collate false >> setpagedevice}featurecleanup");

    // 4. The tray. A tray without a position of the block's (the bypass
    // tray, a seventh tray, a feeder) sends no tray request.
    const std::string tray = ValueName(m_inputTray);
    CXString traySelection;
    if (m_inputTray == XpsIds::kUnspecified || tray == "automatic") {
        traySelection =
            CXString("\n\tfeaturebegin{<< /MediaPosition null /TraySwitch true >> setpagedevice}featurecleanup");
    }
    for (int number = 1; number <= 6; ++number) {
        if (tray == "tray-" + std::to_string(number)) {
            traySelection = FormatText(
                "\n\tfeaturebegin{<< /MediaPosition %d /TraySwitch false >> setpagedevice}featurecleanup", number - 1);
        }
    }

    // 5. The process colour model.
    CXString colorModel;
    if (m_colorMode != XpsIds::kUnspecified) {
        colorModel = FormatText("\n\tfeaturebegin{<< /ProcessColorModel /%s>> setpagedevice}featurecleanup",
                                CXString(ValueName(m_colorMode) == "color" ? "DeviceCMYK" : "DeviceGray"));
    }

    // 6. Duplex.
    CXString duplex;
    const std::string sides = ValueName(GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kUnspecified));
    if (sides == "one-sided") {
        duplex = CXString("\n\tfeaturebegin{<< /Duplex false /Tumble false >> setpagedevice}featurecleanup");
    } else if (sides == "two-sided-long-edge") {
        duplex = CXString("\n\tfeaturebegin{<< /Duplex true /Tumble false >> setpagedevice}featurecleanup");
    } else if (sides == "two-sided-short-edge") {
        duplex = CXString("\n\tfeaturebegin{<< /Duplex true /Tumble true >> setpagedevice}featurecleanup");
    }

    // 7. The block, in the device's order.
    const CXString block = FormatText("\t\t\t\t  \n\t\t\t\t  %% *Basic PostScript Commands\n\t\t\t\t  %s%s%s%s%s%s\n\n",
                                      collation, pageSize, mediaClass, traySelection, duplex, colorModel);
    PdlInsertion item;
    if (StringToAnsiByteBuffer(item, TamarackIds::kPaperSizeKey, block, PdlInsertion::kIndexPageSetup, 4, 0)) {
        list.AddUniqueItem(item);
    }

    // 8. The rotation; a booklet keeps the answer for its imposition.
    AddTamarackRotation(printer, pdev, settings, manager, list, width, length);

    // 9. The driver information.
    AddDriverInfoComments(printer, list, manager);
    return true;
}
