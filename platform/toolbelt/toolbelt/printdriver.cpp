#include "toolbelt/printdriver.h"

#include <limits.h>

#include "spooler/printerdriverdirectory.h"
#include "spooler/printerhandle.h"
#include "toolbelt/throwexception.h"

namespace {

constexpr const char* kPrintDriverSource = "toolbelt/printdriver";

}  // namespace

CXString PrintDriver::GetDriverFiles(HANDLE printer, std::int32_t fileType, const CXString& text)
{
    if (printer == nullptr || GetPrinterNameFromHandle(printer).empty() || fileType != kPhonebookLibraryFile ||
        !text.IsEmpty()) {
        ThrowTavikException<ExceptionPrintDriverFailure>(kPrintDriverSource, __LINE__, "PrintDriver::GetDriverFiles");
    }
    char folder[PATH_MAX + 1] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed)) {
        ThrowTavikException<ExceptionPrintDriverFailure>(kPrintDriverSource, __LINE__, "PrintDriver::GetDriverFiles");
    }
    return CXString::FromUtf8(std::string(folder) + "/3/libq6fpd02.so");
}
