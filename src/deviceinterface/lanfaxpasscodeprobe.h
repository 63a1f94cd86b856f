// The LAN-fax passcode probe of a device, asked through XFerrygate. A device
// is ready when it answers its system object identifier over SNMP. It
// requires a passcode when the product's auto-configuration file maps the
// device's answer for "tkdv-ui-installable-fax-passcode" to
// "tkdv-ui-fax-passcode-enable": the probe runs that one mapping (and the
// variable mappings before it, which its object name may use) as the
// automatic configuration would. A product whose file has no such mapping
// takes no passcode.
//
// The code that runs a data model for a printer with a device installs the
// probe for that printer's product data (Installation); XFerrygate bounds
// every answer by its time-out.
#pragma once

#include "netkit/xferrygate.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/productdata.h"

class LanFaxPasscodeProbe : public IFerrygateProbe {
public:
    static constexpr const char* kPasscodeFeature = "tkdv-ui-installable-fax-passcode";
    static constexpr const char* kPasscodeEnabled = "tkdv-ui-fax-passcode-enable";

    LanFaxPasscodeProbe(const CXString& address, const ProductData& productData, const CXString& readCommunity);

    bool IsReady() override;
    bool IsPasswordRequired() override;

    // Installs a factory of probes for the product, with the read community,
    // for as long as the object lives; the setup it replaced comes back
    // afterwards.
    class Installation {
    public:
        Installation(const ProductData& productData, const CXString& readCommunity,
                     std::chrono::milliseconds timeout = XFerrygate::kDefaultTimeout);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        XFerrygate::ProbeSetup m_previous;
    };

private:
    CXString m_strAddress;
    ProductData m_productData;
    CXString m_strReadCommunity;
};
