// The LAN fax feature at the printer events: the phone-book document types
// in the classes root (their open command checked against python3's own
// command-line quoting), the printer events that set up and those that
// remove, the default phone book made through the phone-book library, and
// the editor's help path taken from the data model.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "complugins/features/lanfax/phonebookfiletype.h"
#include "lanfax/ldapphonebook/phonebookdb.h"
#include "lanfaxtesting.h"
#include "tavik/testsupport.h"
#include "toolbelt/printer.h"

namespace lanfaxverticalfeatureprinterevent_test {

namespace fs = std::filesystem;
using namespace lanfaxtesting;

// Starts with a backslash so that it can be appended straight to a key name: ".tkb" becomes
// ".tkb\shell\open\command".
constexpr const char* kCommandKey = "\\shell\\open\\command";

// The default value of a key of the classes root; "<none>" when the key is missing.
std::string ClassesValue(const std::string& keyPath)
{
    const RegistryKey key(PhoneBookFileType::kClassesRoot, CXString::FromUtf8(keyPath), KEY_READ);
    if (!key.IsOpen()) {
        return "<none>";
    }
    return key.GetStringValue(CXString(), CXString("<no value>")).ToUtf8();
}

// Also makes the key when it is missing, which lets a test plant values before the feature has
// written anything.
void SetClassesValue(const std::string& keyPath, const std::string& value)
{
    RegistryKey(PhoneBookFileType::kClassesRoot, CXString::FromUtf8(keyPath), KEY_WRITE, true)
        .SetStringValue(CXString(), CXString::FromUtf8(value));
}

// Uses the same two markers as ClassesValue, so a removed key can be told from a key that merely
// lost its value.
std::string HelpPath()
{
    const RegistryKey key(LanFaxVerticalFeature::kHelpPathRoot, CXString(LanFaxVerticalFeature::kHelpPathKey), KEY_READ);
    if (!key.IsOpen()) {
        return "<none>";
    }
    return key.GetStringValue(CXString(LanFaxVerticalFeature::kHelpPathValue), CXString("<no value>")).ToUtf8();
}

void SetHelpPath(const std::string& text)
{
    RegistryKey(LanFaxVerticalFeature::kHelpPathRoot, CXString(LanFaxVerticalFeature::kHelpPathKey), KEY_WRITE, true)
        .SetStringValue(CXString(LanFaxVerticalFeature::kHelpPathValue), CXString::FromUtf8(text));
}

// The variable is read on each call and not kept, so the folder follows whichever state root is in
// force. A test that makes its own root must set TAVIK_ROOT before calling this or the two install
// helpers, and the variable must exist, since a string cannot be built from a null pointer.
std::string DriverFolder()
{
    return std::string(std::getenv("TAVIK_ROOT")) + "/spool/drivers/x64/3";
}

// The phone-book library as built beside the test program, installed in
// the printer's driver folder.
void InstallPhonebookLibrary()
{
    fs::create_directories(DriverFolder());
    // The link /proc/self/exe leads to the running test program, so the library is found whatever
    // the working directory is. If it was not built there, the copy throws and the test fails at
    // this point.
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path() / PhonebookDB::kPhonebookLibraryName;
    const fs::path installed = fs::path(DriverFolder()) / PhonebookDB::kPhonebookLibraryName;
    fs::copy_file(built, installed, fs::copy_options::overwrite_existing);
    // Replaces the whole mode with 0755, so the installed library's permissions do not depend on
    // those the build left on the original.
    fs::permissions(installed, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
}

// The phone-book editor among the driver's files, where the printer's
// installation puts it.
std::string InstallEditor()
{
    fs::create_directories(DriverFolder());
    const std::string editor = DriverFolder() + "/dialbookC";
    // The temporary stream closes at the end of the statement, so the stub is complete before its
    // mode becomes 0700. Its content is of no importance; the tests only need a regular file under
    // the editor's name.
    std::ofstream(editor) << "#!/bin/sh\n";
    fs::permissions(editor, fs::perms::owner_all);
    return editor;
}

// A file that is missing gives an empty string, the same as an empty file, so tests that care
// about the difference ask Exists as well.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path)
{
    // lstat looks at the entry itself and does not follow a link, so a dangling link counts as
    // existing.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// A feature given the printer as the printer events give it.
class PrinterEventFeature {
public:
    PrinterEventFeature() : m_printer(CXString(kPrinterName)) { m_feature.SetPrinterContext(m_printer.GetPrinterHandle(false)); }
    LanFaxVerticalFeature& Feature() { return m_feature; }

    // The printer's fax data file, as the user interface leaves it.
    std::string WriteFaxDataFile()
    {
        // The path is asked of the feature rather than built here, so the file lies exactly where
        // the printer event will look for it.
        const std::string path = m_feature.GetFaxDataFile().ToUtf8();
        fs::create_directories(fs::path(path).parent_path());
        fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
        // A minimal file: the current version and no recipients. Existence is what most tests look
        // at, so it needs no records.
        std::ofstream(path) << "[General]\nVersion=6\nRecipients=0\n";
        return path;
    }

private:
    // Declared before the feature and therefore destroyed after it, so the printer handle given to
    // the feature stays valid for the feature's whole life.
    Printer m_printer;
    LanFaxVerticalFeature m_feature;
};

TEST(PhoneBookFileTypeCommand, TheEditorsPathStaysOneArgumentWhateverItHolds)
{
    struct Case {
        const char* editor;
        const char* command;
    };
    // The editor is put in quotes even without a blank, and a quote inside it gets a backslash.
    // Backslashes in front of a quote are doubled: in the last case the single one becomes two and
    // the quote adds a third. The fourth case shows why this matters: unescaped, the path would
    // end early and bring its own -f and file name along.
    for (const Case& c : {
             Case{"/opt/tavik/dialbookC", R"("/opt/tavik/dialbookC" -f "%1")"},
             Case{"dialbookC.exe", R"("dialbookC.exe" -f "%1")"},
             Case{R"(/opt/my "fax" tools/dialbookC)", R"("/opt/my \"fax\" tools/dialbookC" -f "%1")"},
             Case{R"(/opt/x" -f "/etc/passwd)", R"("/opt/x\" -f \"/etc/passwd" -f "%1")"},
             // Backslashes count only before a quote, the closing one included.
             Case{R"(C:\Program Files\Tavik\)", R"("C:\Program Files\Tavik\\" -f "%1")"},
             Case{R"(C:\a b\"c)", R"("C:\a b\\\"c" -f "%1")"},
         }) {
        EXPECT_EQ(PhoneBookFileType::MakeOpenCommand(CXString::FromUtf8(c.editor)).ToUtf8(), c.command) << c.editor;
    }
    // The icon text is not a command line, so the path goes in without quotes and the index 0
    // follows the comma.
    EXPECT_EQ(PhoneBookFileType::MakeIcon(CXString("/opt/tavik/dialbookC")).ToUtf8(), "/opt/tavik/dialbookC,0");
}

TEST(PhoneBookFileTypeCommand, QuotingAgreesWithPythonsCommandLineRules)
{
    // python3 quotes an argument with a blank as the C runtime splits it;
    // a path with a blank gets the same quoted form here.
    const std::string editor = R"(/opt/my "fax" tools\ and\\ more\dialbookC)";
    // This path mixes inner quotes with backslashes before blanks and letters. Those backslashes
    // stand before no quote, so they must come through undoubled.
    const std::string quoted = PhoneBookFileType::MakeOpenCommand(CXString::FromUtf8(editor)).ToUtf8();
    // list2cmdline quotes an argument only when it needs it, which "%1" does not, so that part is
    // appended by hand. The empty end keeps print from adding a newline that would spoil the
    // comparison.
    const std::string program = "import subprocess, sys\n"
                                "print(subprocess.list2cmdline([sys.argv[1], '-f']) + ' \"%1\"', end='')\n";
    const std::string expected = RunPython(program, editor);
    // An empty answer from python3 skips the comparison; the fixed cases of the test above do not
    // depend on it.
    if (!expected.empty()) {
        EXPECT_EQ(quoted, expected);
    }
}

class PhoneBookFileTypeTest : public tavik::test::StateRootTest {};

TEST_F(PhoneBookFileTypeTest, WritesTheExtensionAndTypeNameKeys)
{
    // The arguments are the extension without its dot, the open command of the document type, the
    // open command of the extension, the type name and the icon. The two commands differ here so
    // that a mix-up between the two keys would show.
    const PhoneBookFileType type{CXString("tkb"), CXString("open"), CXString("extension open"),
                                 CXString("TavikPhoneBook.Document"), CXString("icon,0")};
    EXPECT_TRUE(type.RegisterExtension());
    EXPECT_TRUE(type.RegisterProgId());
    EXPECT_EQ(ClassesValue(".tkb"), "TavikPhoneBook.Document");
    EXPECT_EQ(ClassesValue(std::string(".tkb") + kCommandKey), "extension open");
    // The type's own key gets an empty default value; a key made only as a parent would read "<no
    // value>" instead.
    EXPECT_EQ(ClassesValue("TavikPhoneBook.Document"), "");
    EXPECT_EQ(ClassesValue("TavikPhoneBook.Document\\DefaultIcon"), "icon,0");
    EXPECT_EQ(ClassesValue(std::string("TavikPhoneBook.Document") + kCommandKey), "open");
}

TEST_F(PhoneBookFileTypeTest, KeysThatExistAreNeverOverwritten)
{
    // Only two of the values are planted, one for each register call, so the test can see that an
    // existing value is skipped without its missing neighbours being skipped too.
    SetClassesValue(".tkb", "Another.Document");
    SetClassesValue("TavikPhoneBook.Document\\DefaultIcon", "edited,3");
    const PhoneBookFileType type{CXString("tkb"), CXString("open"), CXString("extension open"),
                                 CXString("TavikPhoneBook.Document"), CXString("icon,0")};
    // True also covers values that were already there: keeping them is not a failure.
    EXPECT_TRUE(type.RegisterExtension());
    EXPECT_TRUE(type.RegisterProgId());
    EXPECT_EQ(ClassesValue(".tkb"), "Another.Document");
    EXPECT_EQ(ClassesValue("TavikPhoneBook.Document\\DefaultIcon"), "edited,3");
    // What was missing is still written.
    EXPECT_EQ(ClassesValue(std::string(".tkb") + kCommandKey), "extension open");
    EXPECT_EQ(ClassesValue(std::string("TavikPhoneBook.Document") + kCommandKey), "open");
}

TEST_F(PhoneBookFileTypeTest, EmptyMembersLeaveTheirPartsUnwritten)
{
    // Without an extension there is nothing to register, yet the answer is true. The type name
    // given here must not lead to a T.Document key either, which the last check confirms.
    EXPECT_TRUE(PhoneBookFileType(CXString(), CXString("o"), CXString("e"), CXString("T.Document"), CXString("i"))
                    .RegisterExtension());
    // Without a type name RegisterProgId has no key to write under and still answers true.
    EXPECT_TRUE(PhoneBookFileType(CXString("tkb"), CXString(), CXString(), CXString(), CXString()).RegisterProgId());
    EXPECT_TRUE(PhoneBookFileType(CXString("tkb"), CXString(), CXString("e"), CXString(), CXString()).RegisterExtension());
    // Making the command key brings ".tkb" into being as its parent, but with no type name its
    // default value stays unset.
    EXPECT_EQ(ClassesValue(".tkb"), "<no value>") << "the command's parent key, without a type name";
    EXPECT_EQ(ClassesValue(std::string(".tkb") + kCommandKey), "e");
    EXPECT_EQ(ClassesValue("T.Document"), "<none>");
}

TEST_F(PhoneBookFileTypeTest, ARefusedKeyAnswersFalse)
{
    // A type name that is no key name ("A\\B" holds an empty name).
    const PhoneBookFileType type{CXString("tkb"), CXString("o"), CXString(), CXString("Bad\\\\Name"), CXString("i")};
    EXPECT_FALSE(type.RegisterProgId());
}

class LanFaxPrinterEventTest : public tavik::test::StateRootTest {};

TEST_F(LanFaxPrinterEventTest, WhatEachEventCodeDoes)
{
    // The kinds build on each other: Registers does all that SetsUp does and adds the document
    // types. Removes undoes the help path and trims the fax data; Ignored must change nothing.
    enum class Kind { Registers, SetsUp, Removes, Ignored };
    struct Case {
        std::int32_t code;
        Kind kind;
    };
    for (const Case& c : {Case{3, Kind::Registers}, Case{5, Kind::Registers}, Case{10500, Kind::SetsUp},
                          Case{10501, Kind::SetsUp}, Case{2, Kind::Removes}, Case{4, Kind::Removes},
                          Case{10, Kind::Removes}, Case{0, Kind::Ignored}, Case{1, Kind::Ignored},
                          Case{6, Kind::Ignored}, Case{7, Kind::Ignored}, Case{9, Kind::Ignored},
                          Case{12, Kind::Ignored}, Case{10502, Kind::Ignored}, Case{-3, Kind::Ignored}}) {
        SCOPED_TRACE(c.code);
        // Every case on a machine of its own.
        tavik::test::TemporaryFolder root("tavik-root");
        // The root is declared before the environment change, so the variable is restored first
        // and the folder deleted afterwards. Everything that depends on the state root comes below
        // this line.
        tavik::test::ScopedEnvironment environment("TAVIK_ROOT", root.Path().c_str());
        // Library, editor, help path and data file are all in place for every code, so an effect
        // that fails to appear is due to the code and not to something it lacked.
        InstallPhonebookLibrary();
        InstallEditor();
        SetHelpPath("/opt/help");
        PrinterEventFeature printer;
        const std::string dataFile = printer.WriteFaxDataFile();
        const std::string phonebook = GetDefaultPhoneBookPath().ToUtf8();

        printer.Feature().RegisterPhoneBookFileTypes(c.code);

        const bool registers = c.kind == Kind::Registers;
        // For code 3 both registers and setsUp hold, for 10500 only setsUp; for 10 only removes
        // holds, and for 12 none of the three does.
        const bool setsUp = registers || c.kind == Kind::SetsUp;
        const bool removes = c.kind == Kind::Removes;
        EXPECT_EQ(ClassesValue(".tkb"), registers ? "TavikPhoneBook.Document" : "<none>");
        EXPECT_EQ(ClassesValue(".tkb2"), registers ? "TavikPhoneBookV2.Document" : "<none>");
        // The user keeps nothing of the fax data: trimming deletes the file.
        EXPECT_EQ(Exists(dataFile), !(setsUp || removes));
        // Removing makes no phone book either, so the file appears for the setting-up codes alone.
        EXPECT_EQ(Exists(phonebook), setsUp);
        // Removal takes the whole key away, not only its value. The setting-up codes leave the
        // planted path as it is, since this feature was given a printer but no data model to take
        // another path from.
        EXPECT_EQ(HelpPath(), removes ? "<none>" : "/opt/help");
    }
}

TEST_F(LanFaxPrinterEventTest, TheDocumentTypesOpenTheDriversEditor)
{
    // Only the editor is installed, since the document types do not need the phone-book library.
    InstallEditor();
    PrinterEventFeature printer;
    printer.Feature().RegisterPhoneBookFileTypes(3);
    const std::string editor = DriverFolder() + "/dialbookC";
    // Both types and both extensions are expected to carry this same command, so either kind of
    // phone book opens in the same editor.
    const std::string command = "\"" + editor + "\" -f \"%1\"";
    for (const char* type : {"TavikPhoneBook.Document", "TavikPhoneBookV2.Document"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(ClassesValue(type), "");
        EXPECT_EQ(ClassesValue(std::string(type) + "\\DefaultIcon"), editor + ",0");
        EXPECT_EQ(ClassesValue(std::string(type) + kCommandKey), command);
    }
    EXPECT_EQ(ClassesValue(std::string(".tkb") + kCommandKey), command);
    EXPECT_EQ(ClassesValue(std::string(".tkb2") + kCommandKey), command);
}

TEST(LanFaxPrinterEventQuoting, ADriverFolderWithABlankAndAQuoteStaysOneArgument)
{
    // The test uses no fixture because the name of the root is the point here: the blank and the
    // quotes become part of the driver folder's path and so of the registered command.
    tavik::test::TemporaryFolder root("tavik root \"quoted\"");
    tavik::test::ScopedEnvironment environment("TAVIK_ROOT", root.Path().c_str());
    InstallEditor();
    PrinterEventFeature printer;
    printer.Feature().RegisterPhoneBookFileTypes(3);
    const std::string editor = DriverFolder() + "/dialbookC";
    // Guards the premise: if the folder name had lost its quotes, the checks below would pass
    // without testing any escaping.
    ASSERT_NE(editor.find("root \"quoted\""), std::string::npos);
    std::string escaped;
    // Escaping the quotes alone is enough for the expected text because the path uses forward
    // slashes and has no backslash before a quote that would need doubling.
    for (const char c : editor) {
        escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    const std::string command = ClassesValue(std::string("TavikPhoneBook.Document") + kCommandKey);
    EXPECT_EQ(command, "\"" + escaped + "\" -f \"%1\"");
    // python3 splits it back into the editor, "-f" and "%1" as the C
    // runtime does (double quotes and backslash-escaped quotes).
    const std::string program = "import shlex, sys\n"
                                "print('|'.join(shlex.split(open(sys.argv[1]).read(), posix=True)), end='')\n";
    const std::string file = root.Path() + "/command.txt";
    // The stream closes at the end of the statement, so python3 finds the whole command in the
    // file.
    std::ofstream(file) << command;
    const std::string split = RunPython(program, file);
    if (!split.empty()) {
        EXPECT_EQ(split, editor + "|-f|%1");
    }
}

TEST_F(LanFaxPrinterEventTest, WithoutTheDriversEditorNoDocumentTypeIsRegistered)
{
    // A bare name would start whatever program of that name the search
    // path finds first: without the editor's file nothing names it.
    enum class Editor { NoPrinter, Missing, Folder };
    // The three ways to have no editor: a feature without a printer and so without a driver
    // folder, a driver folder that holds only the library, and a folder that bears the editor's
    // name. The last one shows that the name must belong to a file and not just exist.
    for (const Editor editor : {Editor::NoPrinter, Editor::Missing, Editor::Folder}) {
        SCOPED_TRACE(static_cast<int>(editor));
        tavik::test::TemporaryFolder root("tavik-root");
        tavik::test::ScopedEnvironment environment("TAVIK_ROOT", root.Path().c_str());
        InstallPhonebookLibrary();
        if (editor == Editor::Folder) {
            fs::create_directories(DriverFolder() + "/dialbookC");
        }
        PrinterEventFeature printer;
        LanFaxVerticalFeature unbound;
        // Both operands are features of the same type, so the reference binds to one of them
        // without a copy. The unbound one has been given neither a printer handle nor a name.
        LanFaxVerticalFeature& feature = editor == Editor::NoPrinter ? unbound : printer.Feature();
        feature.RegisterPhoneBookFileTypes(3);
        for (const char* key : {".tkb", ".tkb2", "TavikPhoneBook.Document", "TavikPhoneBookV2.Document"}) {
            EXPECT_EQ(ClassesValue(key), "<none>") << key;
        }
        // The library lies in the printer's driver folder, so the phone book is expected only
        // where the feature has a printer to find that folder by.
        if (editor != Editor::NoPrinter) {
            // The rest of the set-up still happens.
            EXPECT_TRUE(Exists(GetDefaultPhoneBookPath().ToUtf8()));
        }
    }
}

TEST_F(LanFaxPrinterEventTest, RegisteringAgainKeepsWhatIsThere)
{
    // One value of the extension and one of the type are planted as user edits; their sibling keys
    // are left for the first event to fill in.
    SetClassesValue(".tkb2", "Edited.Document");
    SetClassesValue(std::string("TavikPhoneBookV2.Document") + kCommandKey, "edited by the user");
    InstallEditor();
    PrinterEventFeature printer;
    printer.Feature().RegisterPhoneBookFileTypes(3);
    // Read between the two events, so that the value after the second can be compared with the one
    // the first has written.
    const std::string command = ClassesValue(std::string(".tkb2") + kCommandKey);
    printer.Feature().RegisterPhoneBookFileTypes(5);
    EXPECT_EQ(ClassesValue(".tkb2"), "Edited.Document");
    EXPECT_EQ(ClassesValue(std::string("TavikPhoneBookV2.Document") + kCommandKey), "edited by the user");
    // What was missing is written once and stays.
    EXPECT_EQ(command, "\"" + DriverFolder() + "/dialbookC\" -f \"%1\"");
    EXPECT_EQ(ClassesValue(std::string(".tkb2") + kCommandKey), command);
    // The edited command of this type did not keep its missing icon from being written: each value
    // is decided on its own.
    EXPECT_EQ(ClassesValue("TavikPhoneBookV2.Document\\DefaultIcon"), DriverFolder() + "/dialbookC,0");
}

TEST_F(LanFaxPrinterEventTest, TheDefaultPhoneBookIsMadeOnceAndNeverOverwritten)
{
    InstallPhonebookLibrary();
    PrinterEventFeature printer;
    const std::string phonebook = GetDefaultPhoneBookPath().ToUtf8();
    EXPECT_EQ(phonebook, User("PrinterDriver").GetPersonalFolder().ToUtf8() + "/default.tkb2");
    printer.Feature().RegisterPhoneBookFileTypes(10500);
    ASSERT_TRUE(Exists(phonebook));
    {
        // A phone book the library opens.
        PhonebookDB reader;
        // The reader lives in a block of its own so that it is gone before the file is overwritten
        // below.
        reader.Initialize(nullptr, CXString(kPrinterName), false);
        EXPECT_TRUE(reader.OpenPhonebook(CXString::FromUtf8(phonebook), true));
    }
    // The new content is deliberately not a phone book. That it survives shows that an existing
    // file is left alone even when the library could not have written it.
    std::ofstream(phonebook, std::ios::trunc) << "the user's own entries";
    // Code 3 sets up as 10500 does, so this is a second attempt at the default phone book through
    // another event.
    printer.Feature().RegisterPhoneBookFileTypes(3);
    EXPECT_EQ(FileText(phonebook), "the user's own entries");
}

TEST_F(LanFaxPrinterEventTest, TheDefaultPhoneBookIsNeverWrittenThroughALink)
{
    InstallPhonebookLibrary();
    const std::string phonebook = GetDefaultPhoneBookPath().ToUtf8();
    // The folder is made by hand because the link has to be in place before the event runs.
    fs::create_directories(fs::path(phonebook).parent_path());
    const std::string elsewhere = std::string(std::getenv("TAVIK_ROOT")) + "/elsewhere.tkb2";
    struct Case {
        const char* name;
        bool targetExists;
    };
    // The two cases catch different slips. A check that follows the link finds nothing behind a
    // dangling one and would then create the target through it; a write without any check would
    // replace the content of an existing target.
    for (const Case& c : {Case{"dangling link", false}, Case{"link to a file", true}}) {
        SCOPED_TRACE(c.name);
        if (c.targetExists) {
            std::ofstream(elsewhere) << "not the driver's";
        }
        fs::create_symlink(elsewhere, phonebook);
        PrinterEventFeature printer;
        printer.Feature().RegisterPhoneBookFileTypes(3);
        EXPECT_TRUE(fs::is_symlink(phonebook));
        EXPECT_EQ(fs::read_symlink(phonebook), fs::path(elsewhere));
        EXPECT_EQ(Exists(elsewhere), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(FileText(elsewhere), "not the driver's");
        }
        // Both go so that the next pass can make its link anew. In the dangling case there is no
        // target, and fs::remove then just answers false.
        fs::remove(phonebook);
        fs::remove(elsewhere);
    }
    // Nothing half-made is left beside it either.
    for (const auto& entry : fs::directory_iterator(fs::path(phonebook).parent_path())) {
        // Searching for the start of the name catches a leftover temporary file whatever its
        // ending is.
        EXPECT_EQ(entry.path().filename().string().find("default.tkb2.tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(LanFaxPrinterEventTest, WithoutThePhonebookLibraryNoPhoneBookIsMade)
{
    // With the editor in place the document types can be registered, which shows that the missing
    // library stops only the phone book.
    InstallEditor();
    PrinterEventFeature printer;
    printer.Feature().RegisterPhoneBookFileTypes(3);
    EXPECT_FALSE(Exists(GetDefaultPhoneBookPath().ToUtf8()));
    EXPECT_EQ(ClassesValue(".tkb"), "TavikPhoneBook.Document") << "the document types do not need it";
    // The user's Tavik folder is part of the set-up too and is made although no phone book
    // follows.
    EXPECT_TRUE(fs::is_directory(User("PrinterDriver").GetUserApplicationDirectory().ToUtf8() + "/Tavik"));
}

TEST_F(LanFaxPrinterEventTest, TrimmingKeepsWhatTheUserKeeps)
{
    PrinterEventFeature printer;
    // The preference has to be stored before the event, which decides by it between trimming and
    // deleting. Without it the same code 4 deletes the file, as the test of the event codes shows.
    User("PrinterDriver").StoreUserDataBooleanInRegistry(PreferencesKey(), CXString("PersistRecipients"), true);
    const std::string dataFile = printer.WriteFaxDataFile();
    printer.Feature().RegisterPhoneBookFileTypes(4);
    EXPECT_TRUE(Exists(dataFile));
    // The name of the kept part must still be in the file, so a file left behind but emptied would
    // fail here.
    EXPECT_NE(FileText(dataFile).find("Recipients"), std::string::npos);
}

TEST_F(LanFaxPrinterEventTest, ADeletedPrinterIsKnownByItsName)
{
    PrinterEventFeature printer;
    const std::string dataFile = printer.WriteFaxDataFile();
    SetHelpPath("/opt/help");
    // Once a printer is deleted there is no handle to open, so this second feature gets the name
    // alone. The first one serves only to write the data file.
    LanFaxVerticalFeature removing;
    removing.SetPrinterName(CXString(kPrinterName));
    // The name must lead to the same path as the handle did, or the removal would look for a file
    // that is not there and leave the real one behind.
    EXPECT_EQ(removing.GetFaxDataFile().ToUtf8(), dataFile);
    removing.RegisterPhoneBookFileTypes(2);
    EXPECT_FALSE(Exists(dataFile));
    EXPECT_EQ(HelpPath(), "<none>");
}

TEST_F(LanFaxPrinterEventTest, TheHelpPathComesFromTheDataModel)
{
    struct Case {
        const char* text;
        const char* stored;
    };
    // A blank text leaves what is there.
    for (const Case& c : {Case{"/usr/share/tavik/help", "/usr/share/tavik/help"}, Case{"", "/old/help"},
                          Case{"   ", "/old/help"}}) {
        SCOPED_TRACE(c.text);
        tavik::test::TemporaryFolder root("tavik-root");
        tavik::test::ScopedEnvironment environment("TAVIK_ROOT", root.Path().c_str());
        // The old path is what the two blank cases must find again afterwards; without it a
        // skipped write could not be told from a key that was never made.
        SetHelpPath("/old/help");
        FaxModel model;
        model.Model().GetStringFeature(SettingIdentifier(lfx::kHelpPath)).SetValue(CXString::FromUtf8(c.text));
        // Code 10501 sets up without registering document types, so neither the editor nor the
        // library has to be installed for this test.
        model.Feature().RegisterPhoneBookFileTypes(10501);
        EXPECT_EQ(HelpPath(), c.stored);
    }
}

}  // namespace lanfaxverticalfeatureprinterevent_test
