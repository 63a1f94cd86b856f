// The media-type converter: "PageMediaType" with the device's media types
// (and their Print Schema properties) and the user's own media type names
// (private options "CustomType_" and a checksum of the name), against
// "media-type" of the job's and the effective media collections. A paper
// of the maker's envelope sizes is an envelope whatever the ticket says;
// the controller family that keeps pre-printed, recycled and ordered stock
// apart gets those media features of its own.
#pragma once

#include <vector>

#include "complugins/ptpcprovider/ptpcfeature.h"
#include "filterpipeline/filterutilities/mediatypedataentry.h"

class PtPcPageMediaType : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;

    // The device's media types, then the user's names ("count", "Custom1"
    // and on of the printer's "CustomMediaType" key), built afresh each call.
    std::vector<MediaTypeDataEntry> BuildMediaTypeList();

private:
    static void AppendMediaProperties(PrintSchemaXmlDocument& document, IXMLDOMElement* option,
                                      const MediaTypeDataEntry& entry);
};
