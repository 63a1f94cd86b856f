#include "jobmonitor/pages/uiprintermimic.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "toolbelt/productdata.h"

namespace {

bool MimicIsImage(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp" || extension == ".png" || extension == ".gif";
}

}  // namespace

UIPrinterMimic::UIPrinterMimic(ProductData& product, FeatureServices*) : m_product(product)
{
}

void UIPrinterMimic::getMEDMimics(FeatureServices*, std::vector<CXString>& names) const
{
    names.clear();
    CXString folder;
    if (!m_product.GetPath(kPrinterImagesPath, folder) || folder.IsEmpty()) {
        return;
    }
    std::error_code error;
    std::vector<std::string> found;
    for (std::filesystem::directory_iterator it(folder.ToUtf8(), error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && MimicIsImage(it->path())) {
            found.push_back(it->path().filename().string());
        }
    }
    std::sort(found.begin(), found.end());
    for (const std::string& name : found) {
        names.push_back(CXString::FromUtf8(name));
    }
}

CXString UIPrinterMimic::getImage(FeatureServices& services) const
{
    CXString folder;
    if (!m_product.GetPath(kPrinterImagesPath, folder) || folder.IsEmpty()) {
        return CXString();
    }
    std::vector<CXString> names;
    getMEDMimics(&services, names);
    return folder + CXString("/") + (names.empty() ? CXString(kDefaultImage) : names.front());
}
