// Phone-book files opened through PhonebookDB and the phone-book library:
// every entry and group listed, each group's members, and a phone book of
// an older format converted to the latest.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzzsupport.h"
#include "lanfax/ldapphonebook/phonebookdb.h"
#include "toolbelt/user.h"
#include "win/headlessuser.h"

namespace phonebook_fuzz {

constexpr std::int32_t kPersonalGroup = 10443;

std::string PhonebookPath()
{
    static const std::string path = [] {
        const std::filesystem::path folder = User("PrinterDriver").GetPersonalFolder().ToUtf8();
        std::filesystem::create_directories(folder);
        return (folder / "fuzz.tkb").string();
    }();
    return path;
}

void ReadWhole(PhonebookDB& phonebook)
{
    FaxRecipientList recipients;
    phonebook.LoadPhonebook(recipients, true);
    for (const auto& recipient : recipients) {
        if (recipient->kind == kPersonalGroup && phonebook.SetCurrentGroupId(static_cast<WORD>(recipient->id))) {
            FaxRecipientList members;
            phonebook.LoadGroupMembers(members);
        }
    }
}

}  // namespace phonebook_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The library stays mapped for the whole run: its coverage counters
    // must outlive every unload PhonebookDB makes.
    const std::filesystem::path library =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / PhonebookDB::kPhonebookLibraryName;
    if (dlopen(library.c_str(), RTLD_NOW | RTLD_NODELETE) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace phonebook_fuzz;
    HeadlessUser::Reset();
    const std::string path = PhonebookPath();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzzsupport::Refusing([&] {
        PhonebookDB phonebook;
        phonebook.Initialize(nullptr, CXString(), false);
        if (!phonebook.OpenPhonebook(CXString::FromUtf8(path), true)) {
            return;
        }
        ReadWhole(phonebook);
        if (!phonebook.IsPhonebookLatestTKB()) {
            phonebook.ConvertPhonebook(false);
        }
        phonebook.ClosePhonebook();
    });
    std::filesystem::remove(path + "2");
    return 0;
}
