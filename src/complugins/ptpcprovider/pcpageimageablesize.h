// The imageable-size converter: the capabilities' "PageImageableSize"
// property of the ticket's page (resolved as the media size converter
// resolves it) less the product's margins, turned with the ticket's
// orientation. Only drivers of the XPS or PDF kind publish it.
#pragma once

#include "complugins/ptpcprovider/ptpcfeature.h"

class PcPageImageableSize : public PtPcFeature {
public:
    using PtPcFeature::PtPcFeature;

    HRESULT UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument& ticket,
                                    DEVMODEW* devmode) override;

    // The six numbers of the property, micrometres.
    struct ImageableArea {
        int sizeWidth;
        int sizeHeight;
        int originWidth;
        int originHeight;
        int extentWidth;
        int extentHeight;
    };
    enum class Orientation { Portrait, ReversePortrait, Landscape, ReverseLandscape };
    static ImageableArea ComputeImageableArea(int width, int height, int left, int top, int right, int bottom,
                                              Orientation orientation);
};
