#include "toolbelt/printerportname.h"

namespace TavikUtilities {

CXString GetPrinterPortNameCompatibleWithRegistryAndFiles(const CXString& portName, bool)
{
    std::u16string text = portName.Str();
    for (char16_t& c : text) {
        if (c < 0x20 || c == 0x7F || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) {
            c = u'_';
        }
    }
    return CXString(std::move(text));
}

}  // namespace TavikUtilities
