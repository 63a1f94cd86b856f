#include "faxdriverfiles.h"

#include <filesystem>
#include <system_error>

#include "toolbelt/modulepath.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/tavikexception.h"

std::string InstallFaxDriverFiles(HANDLE printer)
{
    const std::filesystem::path built = TavikUtilities::getModulePath(nullptr).ToUtf8();
    try {
        for (const std::int32_t kind : {PrintDriver::kPhonebookLibraryFile, PrintDriver::kPhonebookEditorFile}) {
            const std::filesystem::path installed = PrintDriver::GetDriverFiles(printer, kind, CXString()).ToUtf8();
            std::error_code error;
            if (std::filesystem::symlink_status(installed, error).type() != std::filesystem::file_type::not_found) {
                continue;
            }
            std::filesystem::create_directories(installed.parent_path(), error);
            std::filesystem::create_symlink(built / installed.filename(), installed, error);
            if (error) {
                return installed.string() + ": " + error.message();
            }
        }
    } catch (const TavikException&) {
        return "the printer's driver folder cannot be had";
    }
    return std::string();
}
