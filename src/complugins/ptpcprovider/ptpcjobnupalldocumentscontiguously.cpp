/*
 * Maps a number of pages per sheet to a page-layout number of the attribute list and back, through
 * one table. The options have no names, so the PagesPerSheet property is what tells them apart,
 * and tickets are read by that property instead of by option name. The DEVMODE is not touched: the
 * list carries the setting in both directions, and one-up is the answer wherever a value is not in
 * the table.
 */
#include "complugins/ptpcprovider/ptpcjobnupalldocumentscontiguously.h"

#include "complugins/ptpcprovider/tavikptprovider.h"

namespace {

const WCHAR* const kNUpFeature = u"JobNUpAllDocumentsContiguously";
constexpr std::int32_t kOneUp = 7240;

struct NUpRow {
    int pagesPerSheet;
    std::int32_t layout;
    std::uint32_t displayName;
};
// The rows drive the capabilities and both conversions, so a layout added here is offered, read
// and written at once. Page counts and layouts must each stay unique, or the last matching row
// would win.
constexpr NUpRow kNUpRows[] = {
    {1, kOneUp, 722}, {2, 7241, 4724}, {4, 7242, 3289}, {6, 7243, 2881}, {9, 7244, 2096}, {16, 7245, 342},
};

}  // namespace

HRESULT PtPcJobNUpAllDocumentsContiguously::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                                    PrintTicketXmlDocument&, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        CComPtr<IXMLDOMElement> feature = ReplacePickOneFeature(capabilities, kNUpFeature, 2913);
        HRESULT result = S_OK;
        for (const NUpRow& row : kNUpRows) {
            // The element is asked back because the option is nameless: without the property added
            // to it below, nothing would distinguish it from its neighbours.
            CComPtr<IXMLDOMElement> option;
            result = AppendCapabilityOption(capabilities, feature, CXString(), true, LoadDisplayName(row.displayName),
                                            &option);
            capabilities.AppendChildIntegerScoredProperty(option, u"PagesPerSheet", row.pagesPerSheet);
            // Marks one-up as the identity option, which in the Print Schema means that choosing
            // it has no effect on the output.
            if (row.pagesPerSheet == 1) {
                capabilities.AppendChildStringProperty(option, PrintSchema::MSPTNS_FRAMEWORK,
                                                       CComBSTR(u"IdentityOption"), CComBSTR(u"True"));
            }
        }
        capabilities.AppendChildToRootNode(feature);
        return result;
    });
}

HRESULT PtPcJobNUpAllDocumentsContiguously::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        AttributeBytesIndexedList* list = GetProvider()->GetAttributeBytesIndexedListPtr();
        if (list == nullptr || !ticket.HasDomDocument()) {
            return S_OK;
        }
        int pagesPerSheet = 1;
        if (ticket.GetScoredPropertyValue(CComBSTR(kNUpFeature), CComBSTR(u"PagesPerSheet"), &pagesPerSheet) ==
            PrintSchema::kNotFound) {
            return S_OK;
        }
        // Starting from one-up covers counts the table does not know: 4 pages give layout 7242,
        // while 3 pages match no row and stay at 7240.
        std::int32_t layout = kOneUp;
        for (const NUpRow& row : kNUpRows) {
            if (row.pagesPerSheet == pagesPerSheet) {
                layout = row.layout;
            }
        }
        // One-up is not written into a list that has no page-layout feature, so a plain ticket
        // does not add one. Any other layout is written even if the feature was absent.
        if (HasFeature(*list, PtPcIds::kPageLayout) || layout != kOneUp) {
            SetOption(*list, PtPcIds::kPageLayout, layout);
        }
        return S_OK;
    });
}

HRESULT PtPcJobNUpAllDocumentsContiguously::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode&)
{
    return ReturningComFailures([&]() -> HRESULT {
        AttributeBytesIndexedList* list = GetProvider()->GetAttributeBytesIndexedListPtr();
        // Without a list the ticket is still given the feature, as one-up. With one, layout 7244
        // becomes 9 pages, and a number outside the table becomes 1.
        const std::int32_t layout = list != nullptr ? GetOption(*list, PtPcIds::kPageLayout) : kOneUp;
        int pagesPerSheet = 1;
        for (const NUpRow& row : kNUpRows) {
            if (row.layout == layout) {
                pagesPerSheet = row.pagesPerSheet;
            }
        }
        ticket.DeleteFeatureNodeIfExists(ticket.GetKeywordsNsPrefix(), kNUpFeature);
        CComPtr<IXMLDOMElement> feature;
        CComPtr<IXMLDOMElement> option;
        const HRESULT hr = ticket.CreateFeatureOptionPair(true, CComBSTR(kNUpFeature), &feature, &option);
        if (FAILED(hr)) {
            return hr;
        }
        ticket.AppendChildIntegerScoredProperty(option, u"PagesPerSheet", pagesPerSheet);
        ticket.AppendChildToRootNode(feature);
        return S_OK;
    });
}
