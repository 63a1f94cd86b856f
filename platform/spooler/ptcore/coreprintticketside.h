// The core driver's side of print tickets for a plug-in provider: what the
// platform's core driver does around IPrintOemPrintTicketProvider. It writes
// the base ticket and base capabilities from the public DEVMODE (orientation,
// collation, copies, resolution; with GPD features, those of the driver's GPD
// file too), embeds the whole DEVMODE in the ticket ("PageDevmodeSnapshot"
// in the provider's namespace, which QueryDeviceDefaultNamespace names, else
// in the driver's),
// reads the base features back into the public DEVMODE, and calls the
// provider at each step. Tickets are documents of the platform's DOM; the
// provider is the caller's and is not released here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/devmode.h"
#include "win/iprintoemprintticketprovider.h"
#include "win/objidl.h"
#include "win/oleauto.h"

class CorePrintTicketSide {
public:
    // The features of the driver's GPD file that the core driver adds to
    // tickets and capabilities when the driver's base bit 0x1 is set.
    static const std::vector<std::u16string>& GetGpdFeatureNames();

    // The driver's private namespace stands in where the provider names
    // none of its own.
    CorePrintTicketSide(IPrintOemPrintTicketProvider* provider, bool gpdFeatures, std::string driverNamespace);

    // A new ticket of the DEVMODE (its dmSize + dmDriverExtra bytes within
    // the buffer, else E_INVALIDARG), completed by the provider.
    HRESULT ConvertDevModeToPrintTicket(const std::vector<std::uint8_t>& devmode, IXMLDOMDocument2** ticket);
    // The ticket's base features into the public part (values the platform
    // does not know are left as they were), then the provider's conversion.
    // Copies beyond the printer's largest (SetMaxCopies) become that largest,
    // and copies that are no whole number from 1 leave the DEVMODE's own:
    // each such change is one line of GetAdjustments.
    HRESULT ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, std::vector<std::uint8_t>& devmode);
    // The largest copies the printer takes (its DC_COPIES answer); without
    // one, the DEVMODE's own limit, 32767.
    void SetMaxCopies(std::int32_t maxCopies) { m_maxCopies = maxCopies; }
    // What the last ConvertPrintTicketToDevMode changed of the ticket's asks,
    // one sentence each; empty when it took them as they were.
    const std::vector<std::string>& GetAdjustments() const { return m_adjustments; }
    // The base capabilities of the DEVMODE (copies up to maxCopies), then
    // the provider's completion with the ticket.
    HRESULT GetPrintCapabilities(IXMLDOMDocument2* ticket, const std::vector<std::uint8_t>& devmode,
                                 std::int32_t maxCopies, IXMLDOMDocument2** capabilities);
    HRESULT ValidatePrintTicket(IXMLDOMDocument2* ticket) { return m_pProvider->ValidatePrintTicket(ticket); }

    // The base ticket's text for the DEVMODE, in the private namespace given.
    static std::string WriteBaseTicket(const DEVMODEW& devmode, std::size_t devmodeBytes,
                                       const std::string& privateNamespace, bool gpdFeatures);

private:
    std::string PrivateNamespace();

    IPrintOemPrintTicketProvider* m_pProvider;
    bool m_bGpdFeatures;
    std::string m_strDriverNamespace;
    std::int32_t m_maxCopies = 32767;
    std::vector<std::string> m_adjustments;
};
