// The collation converter: the core driver writes "DocumentCollate" with
// its options "Collated" and "Uncollated"; this one gives them the
// product's display names.
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PtPcCollate : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
};
