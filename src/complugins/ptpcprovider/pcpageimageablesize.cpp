/*
 * Replaces the imageable-size property in the capabilities with one computed for the ticket's
 * page. The update resolves the page to a form, fetches that form's margins, lets
 * ComputeImageableArea turn both to the ticket's orientation and writes the six numbers out as
 * nested properties. Sizes and margins stay in the upright page's terms until that one turn.
 */
#include "complugins/ptpcprovider/pcpageimageablesize.h"

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/ptpcprovider/ptpcpagemediasize.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "win/oleauto.h"
#include "win/winnls.h"

namespace {

constexpr std::int32_t kMarginsNone = 8011;

// Portrait is the answer for a ticket without a document, one without the feature and one with an
// option not named here.
PcPageImageableSize::Orientation TicketOrientation(PrintTicketXmlDocument& ticket)
{
    CComBSTR option;
    CComBSTR prefix;
    if (!ticket.HasDomDocument() || FAILED(ticket.GetFeatureOption(CComBSTR(u"PageOrientation"), &option, &prefix))) {
        return PcPageImageableSize::Orientation::Portrait;
    }
    const auto named = [&](const WCHAR* name) {
        // Compares the whole name, so "Landscape" does not match "ReverseLandscape" and the order
        // of the tests below is free.
        return VarBstrCmp(option, CComBSTR(name), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
    };
    if (named(u"Landscape")) {
        return PcPageImageableSize::Orientation::Landscape;
    }
    if (named(u"ReverseLandscape")) {
        return PcPageImageableSize::Orientation::ReverseLandscape;
    }
    if (named(u"ReversePortrait")) {
        return PcPageImageableSize::Orientation::ReversePortrait;
    }
    return PcPageImageableSize::Orientation::Portrait;
}

}  // namespace

// Takes page and margins upright. For 210000 x 297000 with left 4000, top 5000, right 6000 and
// bottom 7000 the area is 200000 x 285000. Landscape gives a page of 297000 x 210000, origin 7000,
// 4000 and extent 285000 x 200000; ReverseLandscape differs only in its origin, 5000, 6000.
PcPageImageableSize::ImageableArea PcPageImageableSize::ComputeImageableArea(int width, int height, int left, int top,
                                                                             int right, int bottom,
                                                                             Orientation orientation)
{
    const int across = width - left - right;
    const int down = height - top - bottom;
    switch (orientation) {
    case Orientation::ReversePortrait:
        // Turned by half, the page keeps its size, and the right and bottom margins come to lie at
        // the origin.
        return {width, height, right, bottom, across, down};
    case Orientation::Landscape:
        return {height, width, bottom, left, down, across};
    case Orientation::ReverseLandscape:
        return {height, width, top, right, down, across};
    case Orientation::Portrait:
    default:
        return {width, height, left, top, across, down};
    }
}

HRESULT PcPageImageableSize::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                     PrintTicketXmlDocument& ticket, DEVMODEW* devmode)
{
    // Neither kind's bit set: the capabilities are left exactly as they came.
    if ((GetProvider()->GetPdlType() & (TavikPtProvider::kPdlXps | TavikPtProvider::kPdlPdf)) == 0) {
        return S_OK;
    }
    return ReturningComFailures([&]() -> HRESULT {
        // Removed first, so that the property appended at the end does not stand beside an earlier
        // one.
        capabilities.DeletePropertyNodesIfExist(capabilities.GetKeywordsNsPrefix(), CComBSTR(u"PageImageableSize"));
        _tag_FormsInfoRec form{};
        PtPcPageMediaSize mediaSize(GetProvider());
        WithCachedDeviceCapabilities(devmode, [&](MsCachedDeviceCapabilities& cached) {
            mediaSize.GetFormsInfoFromPrintTicket(ticket, cached, form);
        });
        // From tenths of a millimetre to micrometres: 2100 becomes 210000.
        const int width = form.width * 100;
        const int height = form.length * 100;
        RECT margins{};
        const AttributeBytesIndexedList* list = GetProvider()->GetAttributeBytesIndexedListPtr();
        // With the stored option at kMarginsNone the margins stay 0 and the area is the whole
        // page. Without a settings list that option cannot be known, and the product's margins are
        // used.
        if (list == nullptr || GetOption(*list, PtPcIds::kMargins) != kMarginsNone) {
            CFormRecord paper{};
            paper.width = width;
            paper.length = height;
            LayoutFeatureManager::GetProductImageableAreaForPaper(GetProvider()->GetProductData(),
                                                                  GetProvider()->GetPrinterHandle(), form.paperId,
                                                                  paper, margins);
        }
        const ImageableArea area = ComputeImageableArea(width, height, margins.left, margins.top, margins.right,
                                                        margins.bottom, TicketOrientation(ticket));
        using PrintSchema::MSPTNS_KEYWORDS;
        CComPtr<IXMLDOMElement> property;
        // The property is filled while still detached and joins the root last, so a failed
        // creation leaves no half-built one in the document.
        HRESULT hr = capabilities.CreateProperty(MSPTNS_KEYWORDS, CComBSTR(u"PageImageableSize"), &property);
        if (FAILED(hr)) {
            return hr;
        }
        capabilities.AppendChildIntegerProperty(property, MSPTNS_KEYWORDS, CComBSTR(u"ImageableSizeWidth"),
                                                area.sizeWidth);
        capabilities.AppendChildIntegerProperty(property, MSPTNS_KEYWORDS, CComBSTR(u"ImageableSizeHeight"),
                                                area.sizeHeight);
        CComPtr<IXMLDOMElement> imageable;
        hr = capabilities.CreateProperty(MSPTNS_KEYWORDS, CComBSTR(u"ImageableArea"), &imageable);
        if (FAILED(hr)) {
            return hr;
        }
        capabilities.AppendChildIntegerProperty(imageable, MSPTNS_KEYWORDS, CComBSTR(u"OriginWidth"), area.originWidth);
        capabilities.AppendChildIntegerProperty(imageable, MSPTNS_KEYWORDS, CComBSTR(u"OriginHeight"),
                                                area.originHeight);
        capabilities.AppendChildIntegerProperty(imageable, MSPTNS_KEYWORDS, CComBSTR(u"ExtentWidth"), area.extentWidth);
        capabilities.AppendChildIntegerProperty(imageable, MSPTNS_KEYWORDS, CComBSTR(u"ExtentHeight"),
                                                area.extentHeight);
        capabilities.AppendChild(property, imageable);
        capabilities.AppendChildToRootNode(property);
        return S_OK;
    });
}
