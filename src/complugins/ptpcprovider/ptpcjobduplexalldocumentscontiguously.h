// The duplex converter: the pick-one feature "JobDuplexAllDocumentsContiguously"
// (one-sided, long edge, short edge, and "printer-default" for the
// controller family that leaves the choice to the device) against the
// DEVMODE's dmDuplex. Envelopes are never printed on both sides.
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcJobDuplexAllDocumentsContiguously : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;
};
