/*
 * Maps the colour-management and rendering-intent options of the print schema to the ICM numbers
 * of a DEVMODE. Two tables and two lookup functions hold the pairs of name and number; the methods
 * share them, so a name offered or written is spelled as it is when read back. Each method asks
 * the provider whether the device prints colour, and WCS support then decides whether anything
 * beyond "Device" is in play. The methods that write a document delete both features before any
 * test, so a device that fails the tests ends up without them.
 */
#include "complugins/ptpcprovider/ptpcpagecolorfeatures.h"

#include "complugins/devmode/xdevmode.h"
#include "complugins/ptpcprovider/tavikptprovider.h"
#include "toolbelt/printdriver.h"

namespace {

const WCHAR* const kColorManagement = u"PageColorManagement";
const WCHAR* const kRenderingIntent = u"PageICMRenderingIntent";

// dmICMMethod and dmICMIntent values.
constexpr DWORD kIcmNone = 1;
constexpr DWORD kIcmSystem = 2;
constexpr DWORD kIcmDriver = 3;
constexpr DWORD kIcmDevice = 4;
constexpr DWORD kIntentSaturate = 1;
constexpr DWORD kIntentColorimetric = 3;
constexpr DWORD kIntentAbsoluteColorimetric = 4;

// The driver class bits that say whether the driver writes colour features.
constexpr std::uint64_t kColorClassMask = 0x1800;
constexpr std::uint64_t kColorClassBit = 0x800;

// One option: its print schema name, the ICM number that stands for it in a DEVMODE, and the
// resource number of its display name.
struct NamedNumber {
    const char* name;
    DWORD number;
    std::uint32_t displayName;
};
// "Driver" is not offered in the capabilities, yet it stands here so that a ticket naming it
// converts to its number and a DEVMODE holding that number converts back.
constexpr NamedNumber kMethods[] = {
    {"None", kIcmNone, 1316}, {"Device", kIcmDevice, 3697}, {"Driver", kIcmDriver, 0}, {"System", kIcmSystem, 3339}};
constexpr NamedNumber kIntents[] = {{"AbsoluteColorimetric", kIntentAbsoluteColorimetric, 2233},
                                    {"RelativeColorimetric", kIntentColorimetric, 63},
                                    {"Photographs", 2, 3105},
                                    {"BusinessGraphics", kIntentSaturate, 1093}};

// A number outside the table, such as the 0 of a DEVMODE that was never filled in, counts as
// "Device", the one option that needs no WCS.
const char* MethodName(DWORD method)
{
    for (const NamedNumber& known : kMethods) {
        if (known.number == method) {
            return known.name;
        }
    }
    return "Device";
}

// The default covers both the number 2, which is the real value of "Photographs", and numbers
// outside the known range such as 0.
const char* IntentName(DWORD intent)
{
    switch (intent) {
    case kIntentSaturate:
        return "BusinessGraphics";
    case kIntentColorimetric:
        return "RelativeColorimetric";
    case kIntentAbsoluteColorimetric:
        return "AbsoluteColorimetric";
    default:
        return "Photographs";
    }
}

}  // namespace

HRESULT PtPcPageColorFeatures::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                       PrintTicketXmlDocument&, DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        const CComBSTR keywords = capabilities.GetKeywordsNsPrefix();
        capabilities.DeleteFeatureNodeIfExists(keywords, kColorManagement);
        capabilities.DeleteFeatureNodeIfExists(keywords, kRenderingIntent);
        if (!GetProvider()->IsColorDevice()) {
            return S_OK;
        }
        const bool wcs = PrintDriver::IsWcsSupported(GetProvider()->GetPrinterHandle());
        const bool xpsOrPdf =
            (GetProvider()->GetPdlType() & (TavikPtProvider::kPdlXps | TavikPtProvider::kPdlPdf)) != 0;

        CComPtr<IXMLDOMElement> management;
        HRESULT hr = capabilities.CreateFeature(kColorManagement, LoadDisplayName(2747), &management);
        if (FAILED(hr)) {
            return hr;
        }
        // The choices depend on the driver: without WCS the list is "Device" alone; with WCS an
        // XPS or PDF driver offers "None" and "Device", and other drivers offer "System" as well.
        if (wcs) {
            AppendCapabilityOption(capabilities, management, CXString("None"), true, LoadDisplayName(1316));
        }
        AppendCapabilityOption(capabilities, management, CXString("Device"), true, LoadDisplayName(3697));
        if (wcs && !xpsOrPdf) {
            AppendCapabilityOption(capabilities, management, CXString("System"), true, LoadDisplayName(3339));
        }
        capabilities.AppendChildToRootNode(management);
        if (wcs) {
            CComPtr<IXMLDOMElement> intent;
            hr = capabilities.CreateFeature(kRenderingIntent, LoadDisplayName(3662), &intent);
            if (FAILED(hr)) {
                return hr;
            }
            for (const NamedNumber& known : kIntents) {
                AppendCapabilityOption(capabilities, intent, CXString(known.name), true,
                                       LoadDisplayName(known.displayName));
            }
            capabilities.AppendChildToRootNode(intent);
        }
        return S_OK;
    });
}

HRESULT PtPcPageColorFeatures::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        if (!GetProvider()->IsColorDevice()) {
            return S_OK;
        }
        // On a colour device the field is written in any case. A ticket without the feature, an
        // option that matches no name and a driver without WCS all lead to "Device", replacing
        // what the DEVMODE held.
        DWORD method = kIcmDevice;
        if (PrintDriver::IsWcsSupported(GetProvider()->GetPrinterHandle())) {
            CComBSTR option;
            CComBSTR prefix;
            if (ReadTicketOption(ticket, kColorManagement, option, prefix) == S_OK) {
                for (const NamedNumber& known : kMethods) {
                    // The names in the table differ from each other, so the loop needs no break to
                    // settle on one number.
                    if (IsSameOption(ticket, CXString(known.name), true, option, prefix)) {
                        method = known.number;
                    }
                }
            }
        }
        devmode->dmICMMethod = method;
        return S_OK;
    });
}

HRESULT PtPcPageColorFeatures::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        const CComBSTR keywords = ticket.GetKeywordsNsPrefix();
        ticket.DeleteFeatureNodeIfExists(keywords, kColorManagement);
        ticket.DeleteFeatureNodeIfExists(keywords, kRenderingIntent);
        const HANDLE printer = GetProvider()->GetPrinterHandle();
        // The mask asks for two bits but only the lower one counts: an answer of 0x800 or 0x1800
        // lets the features be written, while 0x1000 or 0 leaves the ticket without them.
        if ((PrintDriver::GetDriverCapability(printer, kColorClassMask) & kColorClassBit) == 0 ||
            !GetProvider()->IsColorDevice()) {
            return S_OK;
        }
        const bool wcs = PrintDriver::IsWcsSupported(printer);
        const DEVMODEW* attached = devmode.GetDevmode();
        // Without a DEVMODE the defaults apply: "Device" here, and below an intent of 0, which
        // IntentName turns into "Photographs".
        const DWORD method = attached != nullptr ? attached->dmICMMethod : kIcmDevice;
        WriteTicketFeatureOption(ticket, kColorManagement, true, CXString(wcs ? MethodName(method) : "Device"));
        if (wcs) {
            WriteTicketFeatureOption(ticket, kRenderingIntent, true,
                                     CXString(IntentName(attached != nullptr ? attached->dmICMIntent : 0)));
        }
        return S_OK;
    });
}
