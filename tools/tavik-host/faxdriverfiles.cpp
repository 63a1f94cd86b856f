/*
 * Fills the printer's driver folder from the folder of the running module, using the file names
 * the driver reports: the phone-book library as a fresh copy, the editor as a link.
 */
#include "faxdriverfiles.h"

#include <filesystem>
#include <system_error>

#include "toolbelt/modulepath.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/tavikexception.h"

namespace fs = std::filesystem;

std::string InstallFaxDriverFiles(HANDLE printer)
{
    const fs::path built = TavikUtilities::getModulePath(nullptr).ToUtf8();
    fs::path library;
    fs::path editor;
    try {
        library = PrintDriver::GetDriverFiles(printer, PrintDriver::kPhonebookLibraryFile, CXString()).ToUtf8();
        editor = PrintDriver::GetDriverFiles(printer, PrintDriver::kPhonebookEditorFile, CXString()).ToUtf8();
    } catch (const TavikException&) {
        return "the printer's driver folder cannot be had";
    }
    std::error_code failed;
    fs::create_directories(library.parent_path(), failed);
    const fs::path builtLibrary = built / library.filename();
    // A library that is not there to copy is passed over without an error, and whatever the driver
    // folder holds stays.
    if (fs::exists(builtLibrary, failed)) {
        // A link in its place goes first: the copy must not write through it.
        if (fs::is_symlink(library, failed)) {
            fs::remove(library, failed);
        }
        // Overwriting lets a repeated run replace an older copy.
        if (!fs::copy_file(builtLibrary, library, fs::copy_options::overwrite_existing, failed)) {
            return library.string() + ": cannot be written (" + failed.message() + ")";
        }
    }
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is kept.
    if (fs::symlink_status(editor, failed).type() == fs::file_type::not_found) {
        fs::create_symlink(built / editor.filename(), editor, failed);
        if (failed) {
            return editor.string() + ": cannot be linked (" + failed.message() + ")";
        }
    }
    return std::string();
}
