// The resolution converter: in the capabilities only, the core driver's
// "PageResolution" options get the device's display names, and the options
// the device does not offer are removed.
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcPageResolution : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
};
