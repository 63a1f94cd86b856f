// The secure-print converter: the private string parameter
// "JobSimpleSecurePrint", whose value is the job's passcode as Base64 of its
// UTF-16 text, against the data model's "tkdv-job-password-override".
// Validation removes a passcode that breaks the device's passcode rules.
// The passcode never reaches a trace; the converter's copies of it are
// wiped once used.
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcJobSimpleSecurePrint : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;
    HRESULT ValidatePrintTicket(PrintTicketXmlDocument& ticket) override;

    static constexpr const WCHAR* kParameterName = u"JobSimpleSecurePrint";
};
