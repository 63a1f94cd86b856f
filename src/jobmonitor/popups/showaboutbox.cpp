/*
 * Looks up the brand for a company keyword and, where there is one, fills the about box
 * parameters, displays them and returns the same values to the caller. An unknown keyword ends the
 * call before any text is loaded.
 */
#include "jobmonitor/popups/showaboutbox.h"

#include "jobmonitor/shell/trackerstrings.h"
#include "toolbelt/textresourceloader.h"

namespace {

// The brand of the company's products; -1 for none.
int AboutBrand(const CXString& companyName)
{
    if (companyName == CXString("tkdv-printer-company-name-tavik") ||
        companyName == CXString("tkdv-printer-company-name-marl") ||
        companyName == CXString("tkdv-printer-company-name-velmar")) {
        return 0;
    }
    return companyName == CXString("tkdv-printer-company-name-norvella") ? 1 : -1;
}

}  // namespace

std::optional<_AboutBoxParameters> ShowAboutBox(const CXString& title, const CXString& companyName,
                                                bool productInformation, HWND owner)
{
    const int brand = AboutBrand(companyName);
    if (brand < 0) {
        return std::nullopt;
    }
    _AboutBoxParameters parameters;
    parameters.title = title;
    // The version and the year are filled into placeholders of loaded texts; productInformation
    // picks text 1291 instead of 4617 for the second line.
    parameters.version = FillTextPlaceholder(TextResourceLoader::LoadStringW(4349), CXString(kTrackerVersion));
    parameters.lines = {FillTextPlaceholder(TextResourceLoader::LoadStringW(4618), CXString(kTrackerCopyrightYear)),
                        TextResourceLoader::LoadStringW(productInformation ? 1291 : 4617)};
    parameters.brand = brand;
    AboutBox(owner).Display(parameters);
    return parameters;
}
