// The copies converter: the capabilities' integer parameter
// "JobCopiesAllDocuments", from 1 to the spooler's DC_COPIES answer.
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcJobCopiesAllDocuments : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
};
