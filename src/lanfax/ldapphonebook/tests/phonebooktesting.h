// What the phone-book tests share: the phone-book library installed in the
// printer's driver folder of the test's state folder, the personal folder,
// the warning dialog's templates, files written in each format, and a
// headless user forgotten after each test.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lanfax/ldapphonebook/phonebookdb.h"
#include "phonebook/phonebookfile.h"
#include "toolbelt/user.h"
#include "win/headlessuser.h"
#include "win/moduleapi.h"

namespace phonebooktesting {

namespace fs = std::filesystem;

constexpr const char* kPrinter = "Fax Printer";

inline std::string StateFolder()
{
    return std::getenv("TAVIK_ROOT");
}

inline std::string DriverFolder()
{
    return StateFolder() + "/spool/drivers/x64/3";
}

inline std::string PersonalFolder()
{
    return User("PrinterDriver").GetPersonalFolder().ToUtf8();
}

// The library as built beside the test program.
inline std::string BuiltLibrary()
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / PhonebookDB::kPhonebookLibraryName).string();
}

inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline PhonebookRecord Individual(const std::string& name, const std::string& fax)
{
    PhonebookRecord record;
    record.name = Utf8ToUtf16(name);
    record.faxNumber = Utf8ToUtf16(fax);
    return record;
}

inline PhonebookRecord Group(const std::string& name, std::vector<WORD> members)
{
    PhonebookRecord record;
    record.kind = kPhonebookGroupEntry;
    record.name = Utf8ToUtf16(name);
    record.memberIds = std::move(members);
    return record;
}

// A phone book of the format, written as the library writes it.
inline void WritePhonebook(const std::string& path, PhonebookFile::Format format,
                           const std::vector<PhonebookRecord>& records)
{
    PhonebookFile file(format);
    for (const PhonebookRecord& record : records) {
        WORD id = 0;
        EXPECT_EQ(file.Add(record, id), PhonebookResult::kSuccess) << Utf16ToUtf8(record.name);
    }
    WriteBytes(path, file.Serialize());
}

inline std::string Text(const WCHAR* field)
{
    return Utf16ToUtf8(field);
}

// Names of the recipients, in order.
inline std::vector<std::string> Names(const FaxRecipientList& recipients)
{
    std::vector<std::string> names;
    for (const auto& recipient : recipients) {
        names.push_back(Text(recipient->name));
    }
    return names;
}

class PhonebookTest : public ::testing::Test {
protected:
    PhonebookTest()
    {
        HeadlessUser::Reset();
        fs::create_directories(DriverFolder());
        fs::copy_file(BuiltLibrary(), DriverFolder() + "/" + PhonebookDB::kPhonebookLibraryName);
        fs::create_directories(PersonalFolder());
    }
    ~PhonebookTest() override { HeadlessUser::Reset(); }

    // The program's warning dialog, as a host that has it offers it.
    static void OfferWarningDialog()
    {
        HeadlessUser::RegisterDialogTemplate(GetModuleHandleW(nullptr), 187, {1257, 1258, 1260});
    }
    static std::string Personal(const char* name) { return PersonalFolder() + "/" + name; }
    static CXString Path(const std::string& path) { return CXString::FromUtf8(path); }

    // A phone book of the printer, initialized as the plug-ins do it.
    static void Start(PhonebookDB& phonebook, bool shared = false)
    {
        phonebook.Initialize(nullptr, kPrinter, shared);
        ASSERT_TRUE(phonebook.IsReady());
    }
};

}  // namespace phonebooktesting
