// The media-colour converter: "PageMediaColor" with the device's media
// colours and the colour names the user typed (private options
// "CustomColor_" and a checksum of the name), against "media-color" of the
// job's media collection. Standard colours carry "MediaColorsRGB".
#pragma once

#include <vector>

#include "complugins/ptpcprovider/ptpcfeature.h"
#include "filterpipeline/filterutilities/mediacolordataentry.h"

class PtPcPageMediaColor : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;
    HRESULT ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode) override;
    HRESULT ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode& devmode) override;

    // The device's colours, then the user's names ("MRU0" to "MRU9" of the
    // printer's "MediaColor" key), built afresh on every call.
    std::vector<MediaColorDataEntry> BuildMediaColorList();

private:
    // The option of the entry, with its colour value when it has one.
    static void AppendColorValue(PrintSchemaXmlDocument& document, IXMLDOMElement* option,
                                 const MediaColorDataEntry& entry);
};
