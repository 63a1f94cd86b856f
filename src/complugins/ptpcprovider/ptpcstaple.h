// The staple converter: "JobStapleAllDocuments" with the device's stapling
// options, against the data model's "finishings" list. Print Schema
// positions are the page's as the user sees it, the data model's the
// sheet's: on devices whose finishing capabilities say so, a landscape
// page turns each position a quarter turn. The mobile-printing driver has
// no staple feature here: the converter only removes it.
#pragma once

#include <memory>
#include <vector>

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcStaple : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;
    ~PtPcStaple() override;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;

    struct StapleEntry {
        CXString displayName;
        DataModelIds::tagValueEnum value;
        // Empty for an entry of value 0, which publishes no option.
        CXString optionName;
        bool standardKeyword;
    };
    // Built on first use and kept for the converter's life.
    const std::vector<StapleEntry>& GetStapleOptionList();

    // The sheet's value of a page position of a landscape page (the ticket's
    // option name); the value given for a name without a turn.
    static std::int32_t TurnForLandscapePage(const CXString& optionName, std::int32_t value);
    // The page position of a landscape page's sheet value; empty for a value
    // without a turn.
    static CXString PagePositionOfLandscapeSheet(std::int32_t value);

private:
    bool IsMobilePrintingDriver() const;
    bool DoesFinisherTurnStaples();

    std::unique_ptr<std::vector<StapleEntry>> m_pList;
};
