// The plug-in's media, tray and device-capability services as the core
// library reaches them: the object a plug-in (or the job monitor) hands to
// its data model. The plug-ins implement it; only the operations the core
// calls so far are declared.
#pragma once

#include <vector>

#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/dimension.h"

class ICapabilitiesIntegrator;
class PageSizeDictionary;
class ProductData;

class ApplicationFeatureServicesBase {
public:
    virtual ~ApplicationFeatureServicesBase() = default;

    // Data the core reads directly: the spooler's printer handle (null when
    // there is none) and the installed model's product data; neither owned.
    void* m_hPrinter = nullptr;
    ProductData* m_pProductData = nullptr;

    // The page size that matches the two dimensions best, among the
    // candidates or, without them (null), among all page sizes.
    virtual PageSize SelectPageSize(const Dimension& first, const Dimension& second, const ValueId& mediaType,
                                    bool flag, const std::vector<PageSize>* candidates) = 0;
    // Whether the media-size value names a page size the plug-in offers;
    // none without page-size services of the plug-in's own.
    virtual bool IsPageSizeAvailable(const ValueId& /*mediaSize*/) { return false; }
    // The page size of a media-size value. Services that keep no page sizes
    // of their own answer an empty handle, and the caller looks the value up
    // in a page-size table of its own.
    virtual PageSize GetPageSize(const ValueId& /*value*/) { return PageSize(); }
    // The page-size dictionary the plug-in serves (the device's when the
    // flag is set); null without page-size services of the plug-in's own.
    virtual PageSizeDictionary* GetDevicePageSizeDictionary(bool /*device*/) { return nullptr; }
    // The page sizes of the given width and height.
    virtual std::vector<PageSize> FindPageSizesByDimensions(const Dimension& /*width*/, const Dimension& /*height*/,
                                                            int /*search*/, bool /*flag*/)
    {
        return {};
    }

    // The "media-type" value named like the tray value; "unspecified" when
    // there is none or it is a dynamic one. Services that know no media-type
    // trays answer "unspecified".
    virtual ValueId GetMediaTypeForTrayValue(const ValueId& /*tray*/) { return ValueId(); }
    // Whether a "media-type" value has the tray value's name.
    virtual bool IsMediaTypeTray(const ValueId& /*tray*/) { return false; }
    // Where the product lets trays stand for media types, adds the trays
    // named like the supported effective media types to the supported trays.
    virtual void AddMediaTypeTrays(ICapabilitiesIntegrator& /*capabilities*/) {}
};
