// The N-up converter: "JobNUpAllDocumentsContiguously" with nameless
// options carrying "PagesPerSheet", against the data model's
// "tkdv-page-layout" (1-up to 16-up).
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcJobNUpAllDocumentsContiguously : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;
};
