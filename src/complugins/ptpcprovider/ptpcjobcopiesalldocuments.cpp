/*
 * Declares the copies parameter in the capabilities, with an upper limit asked from the spooler
 * for the current printer. Any definition already there is deleted first, so the one appended at
 * the end is the only one of its name.
 */
#include "complugins/ptpcprovider/ptpcjobcopiesalldocuments.h"

#include "complugins/ptpcprovider/tavikptprovider.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"

namespace {

const char* const kCopiesSource = "complugins\\ptpcprovider\\ptpcjobcopiesalldocuments";
constexpr std::uint32_t kCopiesDisplayName = 3659;

}  // namespace

HRESULT PtPcJobCopiesAllDocuments::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                           PrintTicketXmlDocument&, DEVMODEW* devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        const CXString printerName = Printer(GetProvider()->GetPrinterHandle()).GetPrinterName();
        // The spooler wants the printer's name, not its handle, hence the lookup before. A null
        // DEVMODE makes it answer from the driver's default settings. It returns -1 on failure,
        // which the next step turns into a maximum of 1, while an answer of 999 gives the range 1
        // to 999.
        const int answered = DeviceCapabilitiesW(printerName.c_str(), nullptr, DC_COPIES, nullptr, devmode);
        // A printer that does not answer still takes one copy: a range
        // whose maximum lies below its minimum would be no range.
        const int maximum = answered < 1 ? 1 : answered;
        const CComBSTR prefix = capabilities.GetKeywordsNsPrefix();
        capabilities.DeleteParameterDefNodeIfExists(prefix, u"JobCopiesAllDocuments");
        CComPtr<IXMLDOMElement> definition;
        const HRESULT hr = capabilities.CreateIntegerParameterDef(prefix, u"JobCopiesAllDocuments", u"Unconditional",
                                                                  LoadDisplayName(kCopiesDisplayName), 1, 1, maximum,
                                                                  1, u"copies", &definition);
        if (FAILED(hr)) {
            ThrowTavikComException(hr, kCopiesSource, __LINE__, "PtPcJobCopiesAllDocuments::UpdatePrintCapabilities");
        }
        capabilities.AppendChildToRootNode(definition);
        return S_OK;
    });
}
