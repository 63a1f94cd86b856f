// The job-ticket converter: advertises the private string parameter
// "JobTavikTkifJobTicket" through which the XPS print path carries a whole
// TKIF job ticket inside a print ticket, and removes a stale one when a
// ticket is rebuilt from a DEVMODE. Drivers of the XPS kind only.
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcJobTavikTkifJobTicket : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;

    static constexpr const WCHAR* kParameterName = u"JobTavikTkifJobTicket";
};
