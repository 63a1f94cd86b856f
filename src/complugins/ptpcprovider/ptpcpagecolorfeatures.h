// The colour-management converter: "PageColorManagement" against
// dmICMMethod and "PageICMRenderingIntent" against dmICMIntent, for colour
// devices only; the richer choices only where the driver takes part in
// the platform's colour system (WCS).
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcPageColorFeatures : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;
};
