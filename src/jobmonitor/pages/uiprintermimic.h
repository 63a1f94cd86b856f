// viewkit's printer pictures of a model ("mimics"): the images in the
// product's folder of printer images (information type 7), by name. The
// pop-up shows the first; without any the model's folder still gives
// "MpdPrinterMimic.bmp".
#pragma once

#include <vector>

#include "toolbelt/cxstring.h"

class FeatureServices;
class ProductData;

class UIPrinterMimic {
public:
    // The folder of printer images of the product data.
    static constexpr int kPrinterImagesPath = 7;
    static constexpr const char* kDefaultImage = "MpdPrinterMimic.bmp";

    // The model's own images need no feature services.
    UIPrinterMimic(ProductData& product, FeatureServices* services);
    ~UIPrinterMimic() = default;

    // The names of the model's printer images (".bmp", ".png", ".gif"
    // files of the folder), sorted.
    void getMEDMimics(FeatureServices* services, std::vector<CXString>& names) const;
    // The path of the model's printer image; empty without a folder.
    CXString getImage(FeatureServices& services) const;

private:
    ProductData& m_product;
};
