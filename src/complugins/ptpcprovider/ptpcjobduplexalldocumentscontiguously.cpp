/*
 * Translates the duplex choice between the option names of the Print Schema and dmDuplex, with one
 * table serving the capabilities and both conversions. The request's attribute list is not changed
 * here; it tells whether the device has a sides feature at all, and the effective media collection
 * tells whether an envelope is loaded. A value outside the table leaves the target as it was.
 */
#include "complugins/ptpcprovider/ptpcjobduplexalldocumentscontiguously.h"

#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/productdata.h"

namespace {

const WCHAR* const kDuplexFeature = u"JobDuplexAllDocumentsContiguously";
constexpr std::int32_t kDuplexEnvelope = 6806;

struct DuplexOption {
    const char* name;
    std::int16_t dmDuplex;
    std::uint32_t displayName;
};
// The numbers are those of the Windows DMDUP constants, whose names mislead: 2 is DMDUP_VERTICAL
// and means the long edge, 3 is DMDUP_HORIZONTAL and means the short edge.
constexpr DuplexOption kDuplexOptions[] = {
    {"OneSided", 1, 2376},
    {"TwoSidedLongEdge", 2, 3451},
    {"TwoSidedShortEdge", 3, 2926},
};

}  // namespace

HRESULT PtPcJobDuplexAllDocumentsContiguously::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                                       PrintTicketXmlDocument&, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        CComPtr<IXMLDOMElement> feature = ReplacePickOneFeature(capabilities, kDuplexFeature, 4083);
        HRESULT result = S_OK;
        for (const DuplexOption& option : kDuplexOptions) {
            result = AppendCapabilityOption(capabilities, feature, CXString(option.name), true,
                                            LoadDisplayName(option.displayName));
        }
        // This option is named in the private namespace (the false flag), as the ticket conversion
        // below also writes it, so the two have to be changed together.
        if (GetProvider()->GetProductData().GetControllerFamily(true) == PtPcIds::kQuillnFamily) {
            result = AppendCapabilityOption(capabilities, feature, CXString("printer-default"), false,
                                            LoadDisplayName(2685));
        }
        capabilities.AppendChildToRootNode(feature);
        return result;
    });
}

HRESULT PtPcJobDuplexAllDocumentsContiguously::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket,
                                                                           DEVMODEW* devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        CComBSTR option;
        CComBSTR prefix;
        if (ReadTicketOption(ticket, kDuplexFeature, option, prefix) == PrintSchema::kNotFound) {
            return S_OK;
        }
        AttributeBytesIndexedList* list = GetProvider()->GetAttributeBytesIndexedListPtr();
        // Without the sides feature the caller's dmDuplex is left untouched.
        if (list == nullptr || !HasFeature(*list, PtPcIds::kSides)) {
            return S_OK;
        }
        CXString newValueName;
        const std::int32_t mediaType =
            GetProvider()->GetEffectiveMediaColAttributeBytesIndexedListPtr()->GetOptionValueOrNewId(
                AttributeBytesFeatureId(PtPcIds::kMediaType), newValueName);
        const CXString chosen(option.m_str == nullptr ? u"" : option.m_str, option.Length());
        // The media type outranks the ticket: with an envelope, even "TwoSidedLongEdge" ends as
        // dmDuplex 1. The test therefore stands before the table lookup.
        if (mediaType == kDuplexEnvelope) {
            devmode->dmDuplex = 1;
            return S_OK;
        }
        // "TwoSidedShortEdge" sets dmDuplex to 3. "printer-default" has no row, so the DEVMODE
        // keeps the value it came with.
        for (const DuplexOption& known : kDuplexOptions) {
            if (chosen == CXString(known.name)) {
                devmode->dmDuplex = known.dmDuplex;
            }
        }
        return S_OK;
    });
}

HRESULT PtPcJobDuplexAllDocumentsContiguously::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket,
                                                                           XDevmode& devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        AttributeBytesIndexedList* list = GetProvider()->GetAttributeBytesIndexedListPtr();
        if (list == nullptr) {
            return S_OK;
        }
        // No list at all leaves the ticket alone, whereas a list without the sides feature makes
        // the ticket say that the printer decides.
        if (!HasFeature(*list, PtPcIds::kSides)) {
            WriteTicketFeatureOption(ticket, kDuplexFeature, false, CXString("printer-default"));
            return S_OK;
        }
        const DEVMODEW* attached = devmode.GetDevmode();
        // The old feature is deleted inside the write, so a dmDuplex of 0, or no attached DEVMODE,
        // keeps whatever the ticket already says.
        for (const DuplexOption& known : kDuplexOptions) {
            if (attached != nullptr && attached->dmDuplex == known.dmDuplex) {
                WriteTicketFeatureOption(ticket, kDuplexFeature, true, CXString(known.name));
            }
        }
        return S_OK;
    });
}
