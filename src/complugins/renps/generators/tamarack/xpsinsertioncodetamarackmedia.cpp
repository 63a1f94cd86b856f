// The tamarack family's generator, its closing steps: the tray, manual
// feed, media type and page size with the page setup, the rotation, the
// fax job's end marker and the driver information.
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

// The option is the readable name for the feature header; the media class is the name that goes to
// the device.
struct TmMediaClass {
    const char* mediaType;
    const char* option;
    const char* mediaClass;
};
// Media types may share a class: "cardstock-glossy" and "cardstock-lightweight-glossy" both ask
// for CoatedPaper. The classes are written between PostScript parentheses without escaping, so a
// new row must not hold a backslash or an unbalanced parenthesis.
constexpr TmMediaClass kTmMediaClasses[] = {
    {"stationery", "Plain", "Paper"},
    {"transparency", "Transparency", "Transparency"},
    {"labels", "Labels", "Label"},
    {"envelope", "Envelopes", "Envelope"},
    {"stationery-heavyweight", "HeavyWeight", "HeavyPaper"},
    {"other", "Special", "Special"},
    {"cardstock-lightweight", "Thin Cardstock", "ThinCardStock"},
    {"cardstock-glossy", "Glossy", "CoatedPaper"},
    {"stationery-letterhead", "Letterhead", "Letterhead"},
    {"cardstock", "Cardstock", "CardStock"},
    {"photographic", "Photo", "PhotoPaper"},
    {"stationery-colored", "Colored Paper", "ColoredPaper"},
    {"stationery-pre-punched", "PrePunched", "Prepunched"},
    {"stationery-pre-printed", "PrePrinted", "Preprinted"},
    {"stationery-reloaded", "2ndSide", "2ndSide"},
    {"custom1", "CustomType1", "CustomType1"},
    {"custom2", "CustomType2", "CustomType2"},
    {"custom3", "CustomType3", "CustomType3"},
    {"custom4", "CustomType4", "CustomType4"},
    {"custom5", "CustomType5", "CustomType5"},
    {"cardstock-lightweight-glossy", "Thin Glossy", "CoatedPaper"},
    {"cardstock-heavyweight-glossy", "Thick Glossy", "ThickCoatedPaper"},
    {"cardstock-extra-heavyweight", "Extra Thick Cardstock", "ExtraThickCardStock"},
    {"cardstock-heavyweight", "Thick Cardstock", "ThickCardStock"},
};

// The tray's number for "tray-1" to "tray-6"; 0 for any other tray.
int TmTrayOneToSix(const std::string& tray)
{
    // The count starts at 1 because here the first tray must be asked for explicitly; 0 is free to
    // mean "no numbered tray".
    for (int number = 1; number <= 6; ++number) {
        if (tray == "tray-" + std::to_string(number)) {
            return number;
        }
    }
    return 0;
}

}  // namespace

// The order of the steps matters: tray, manual feed and media class only fill tavik$pagedevice,
// and the page size step then applies everything collected. An entry put in after that would miss
// this request.
void XPSInsertionCode::AddTamarackMedia(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                        MsFeatureManager& manager, PdlInsertionList& list)
{
    const AttributeBytesIndexedList& own = settings.GetAttributeBytesIndexedListRef();

    // 36. The tray.
    const std::string tray = ValueName(m_inputTray);
    if (const int number = TmTrayOneToSix(tray); number != 0) {
        // The device counts positions from zero: "tray-3" gives the header "Tray 3" and
        // /MediaPosition 2. Tray switching is turned off so that the job stays with the chosen
        // tray.
        AddFeature(list, "Media Tray", FormatText("Tray %d", number),
                   FormatText(" tavik$pagedevice /MediaPosition %d put tavik$pagedevice /TraySwitch false put",
                              number - 1),
                   PdlInsertion::kIndexPageSetup, XpsIds::kInputTray);
    } else if (tray == "automatic") {
        // A null position names no tray, and tray switching is turned on so that the device may
        // choose one.
        AddFeature(list, "Media Tray", CXString("AutoSelect"),
                   CXString(" tavik$pagedevice /MediaPosition null put tavik$pagedevice /TraySwitch true put"),
                   PdlInsertion::kIndexPageSetup, XpsIds::kInputTray);
    }

    // 37. Manual feed, for normal jobs.
    const auto media = own.GetCollection(Feature(XpsIds::kMediaCol));
    // Manual feed writes the same two entries as the tray step and so has to follow it to win. The
    // check for a normal job is made on the device, through tavik$normal_job_type.
    if (media != nullptr && FirstOptionName(*media, TamarackIds::kTrayFeed) == "manual") {
        AddFeature(list, "Manual Feed", CXString("On"),
                   CXString(" tavik$normal_job_type { tavik$pagedevice /MediaPosition 0 put tavik$pagedevice "
                            "/TraySwitch false put tavik$pagedevice /ManualFeed true put } if"),
                   PdlInsertion::kIndexPageSetup, TamarackIds::kTrayFeed);
    }

    // 38. The media type as the device's media class.
    if (FirstOptionName(own, TamarackIds::kMismatchPropertyPolicy) == "mismatch-ignore") {
        // This policy comes before every chosen media type, the user's own included: the class is
        // cleared and the type is not looked up.
        AddFeature(list, "Media Type", CXString("Policy: Ignore Type"),
                   CXString("tavik$pagedevice /MediaClass null put"));
    } else if (m_mediaType == XpsIds::kFirstRunTimeValue) {
        // A media type of the user's own, by the name it was given.
        const auto effective = own.GetCollection(Feature(XpsIds::kEffectiveCol));
        const auto effectiveMedia = Member(effective.get(), XpsIds::kMediaCol);
        // Without effective media there is no name to send, so the class is cleared and the header
        // option stays empty.
        if (effectiveMedia == nullptr) {
            AddFeature(list, "Media Type", CXString(), CXString("tavik$pagedevice /MediaClass null put"));
        } else {
            const CXString name = CXString::FromUtf8(FirstOptionName(*effectiveMedia, XpsIds::kMediaType));
            // The same name is treated in two ways. The header takes a cleaned form, since it sits
            // in a comment line; the command takes an escaped form, since a parenthesis or
            // backslash could otherwise end or change the PostScript string.
            AddFeature(list, "Media Type", CleanHeaderName(name),
                       FormatText("tavik$pagedevice /MediaClass (%s) put", EscapePostScriptString(name)));
        }
    } else {
        const std::string mediaType = ValueName(m_mediaType);
        // A media type that no row has sends no command, so the class in tavik$pagedevice is left
        // as it was.
        for (const TmMediaClass& row : kTmMediaClasses) {
            if (mediaType == row.mediaType) {
                AddFeature(list, "Media Type", CXString(row.option),
                           FormatText("tavik$pagedevice /MediaClass (%s) put", row.mediaClass));
            }
        }
    }

    // 39. The page size, which applies the page device.
    const EffectivePageSize page = GetEffectivePageSize(printer, settings, manager);
    // Converted once and then used by both the page size command and the rotation, so that the two
    // work with the same numbers.
    const std::int32_t width = PointsOfTenths(page.record.width);
    const std::int32_t length = PointsOfTenths(page.record.length);
    CXString pageSize;
    if (page.notInDeviceList) {
        // For a size the device does not list, setcustomflag is called with true before the page
        // device is applied. The doubled percent signs become the "%%" of the header once
        // formatted.
        pageSize = FormatText("\nfeaturebegin{\n%%%%BeginFeature: *PageSize Unknown\ntrue /RRCustomProcs /ProcSet "
                              "findresource /setcustomflag get exec\n\t<</PageSize [%d %d]>> tavik$pagedevice copy "
                              "tavik$setpagedevice\n%%%%EndFeature\n}featurecleanup\n",
                              width, length);
    } else {
        // Unlike the earlier commands, this one does not pop after the copy: tavik$pagedevice
        // stays on the stack as the operand of tavik$setpagedevice.
        pageSize = FormatText("\nfeaturebegin{\n%%%%BeginFeature: *PageSize %s\n%s\n\t<</PageSize [%d %d]>> "
                              "tavik$pagedevice copy tavik$setpagedevice\n%%%%EndFeature\n}featurecleanup\n",
                              CleanHeaderName(page.name), page.note, width, length);
    }
    PdlInsertion pageItem;
    // The item is added only if its text could be converted; otherwise the list gets no page size
    // from this step.
    if (StringToAnsiByteBuffer(pageItem, TamarackIds::kPaperSizeKey, pageSize, PdlInsertion::kIndexPageSetup, 4, 0)) {
        list.AddUniqueItem(pageItem);
    }

    // 40. The rotation; a booklet keeps the answer for its imposition.
    AddTamarackRotation(printer, pdev, settings, manager, list, width, length);

    // 41. and 42.
    if (m_jobType == XpsIds::kFax) {
        AddJobEndMarker(list, false);
    }
    AddDriverInfoComments(printer, list, manager);
}

// Works out whether the pages need turning by 180 degrees, then either writes the commands or, for
// a booklet, records the answer in pdev.
void XPSInsertionCode::AddTamarackRotation(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                           MsFeatureManager& manager, PdlInsertionList& list, std::int32_t width,
                                           std::int32_t length)
{
    const ProductData* product = GetProductData();
    // Without product data there is no rotation; the null test must stay first because the call
    // dereferences the pointer.
    bool rotate =
        product != nullptr && IsRotate180Required(*product, settings, manager, pdev, pdev.m_rotation, printer, false);
    if (settings.GetBooleanValueFromAttributeBytes(Feature(TamarackIds::kBooklet))) {
        // Both answers are stored, 0 as well as 1, so that a value from an earlier run cannot
        // linger.
        pdev.SetLong(TamarackIds::kBookletRotationItem, rotate ? 1 : 0);
        // Cleared so that the pages are not turned here as well: a booklet that needs rotation
        // stores 1 but calls AddRotate180Commands with false.
        rotate = false;
    }
    PdlInsertion rotationItem;
    AddRotate180Commands(settings, rotationItem, list, width, length, rotate);
}
