// The orientation converter: the core driver writes "PageOrientation";
// this one keeps a single such feature and, where the driver's base bits
// ask for it (0x4), carries the ticket's orientation into dmOrientation.
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcPageOrientation : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;
};
