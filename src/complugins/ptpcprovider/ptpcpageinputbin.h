// The input-bin converter: "PageInputBin" against dmDefaultSource, through
// a table of the printer's bins built from the cached DeviceCapabilities
// answers once per converter (an empty result is built again next time).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcPageInputBin : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;
    ~PtPcPageInputBin() override;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;

    struct BinEntry {
        CXString name;
        DataModelIds::tagValueEnum value;
        std::uint16_t binId;
        CXString keyword;
        bool standardKeyword;
        std::u16string feedType;
    };
    // The table for the DEVMODE (may be null), built on first use.
    const std::vector<BinEntry>& GetBinTable(DEVMODEW* devmode);

private:
    std::vector<BinEntry> m_bins;
    bool m_bTableBuilt = false;
};
