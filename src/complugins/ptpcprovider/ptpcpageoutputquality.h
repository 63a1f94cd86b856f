// The output-quality converter: "PageOutputQuality" with the device's print
// quality levels, against the data model's "print-quality-level". The
// level list is built on first use and kept for the binding (built afresh
// on every call for the mobile-printing driver).
#pragma once

#include <memory>
#include <vector>

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcPageOutputQuality : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;
    ~PtPcPageOutputQuality() override;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;

    struct QualityEntry {
        CXString displayName;
        DataModelIds::tagValueEnum value;
        CXString optionName;
        bool standardKeyword;
    };
    const std::vector<QualityEntry>& GetOutputQualityList();

private:
    std::unique_ptr<std::vector<QualityEntry>> m_pList;
};
