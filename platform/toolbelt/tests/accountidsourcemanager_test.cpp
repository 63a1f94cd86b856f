// The account ids an administrator hands out for a printer: the file its
// driver data names is taken only as an absolute path to a regular file,
// read within its size cap through the hardened XML parser, and any file
// outside the documented form gives no ids at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tavik/outsidetool.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/accountidsourcemanager.h"
#include "toolbelt/trace.h"
#include "win/statedatabase.h"

namespace accountidsourcemanager_test {

using Ids = std::vector<std::string>;

// Turns the ids into UTF-8 in the order given, so that an expected list can be written as plain
// literals and a mismatch is printed readably.
std::vector<std::string> Utf8(const std::vector<CXString>& ids)
{
    std::vector<std::string> texts;
    for (const CXString& id : ids) {
        texts.push_back(id.ToUtf8());
    }
    return texts;
}

// Stores the path where the manager looks it up: in the state database, under the printer's own
// key. A second call for the same printer replaces the path of the first, which the tests below
// rely on when they rename the file.
void NameFile(const char* printer, const std::string& path)
{
    StateDatabase().WriteValue(std::string("printer:") + printer, "PrinterDriverData",
                               AccountIDSourceManager::kAccountIDFileValue,
                               StateValue::String(CXString::FromUtf8(path).Str()));
}

// The test framework builds a new fixture for each test, so each one writes into a temporary
// folder of its own. The state database is reached outside the fixture, so a name stored by
// NameFile is not tied to the fixture's life.
class AccountIds : public ::testing::Test {
protected:
    // The stream is a temporary that ends with its statement, so the text is flushed and the file
    // closed before the path is returned. Binary mode keeps the byte count exact, which the size
    // test needs. Writing a name again replaces the earlier content.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder.Path() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Hands the path straight to GetAccountIDs, without asking which file the state database names
    // for the printer.
    Ids Read(const std::string& path) { return Utf8(AccountIDSourceManager("Office").GetAccountIDs(CXString::FromUtf8(path))); }

    tavik::test::TemporaryFolder m_folder{"account-ids"};
};

TEST_F(AccountIds, OnlyTheDocumentedFormGivesIds)
{
    const struct {
        const char* name;
        const char* text;
        bool wellFormed;  // as xmllint judges it
        Ids ids;
    } cases[] = {
        {"ids in file order", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<account-ids>\n"
                              "  <account-id>1001</account-id>\n  <account-id>Marketing 7</account-id>\n</account-ids>\n",
         true, {"1001", "Marketing 7"}},
        {"blanks trimmed, comments skipped", "<account-ids><!-- floor 3 --><account-id>  42 \n</account-id>"
                                             "<?note x?><account-id><!-- a -->Lab</account-id></account-ids>",
         true, {"42", "Lab"}},
        {"character data and the predefined entities", "<account-ids><account-id><![CDATA[R<D]]></account-id>"
                                                       "<account-id>R&amp;D</account-id></account-ids>",
         true, {"R<D", "R&D"}},
        {"no ids", "<account-ids/>", true, {}},
        {"an entity of the file's own", "<!DOCTYPE account-ids [<!ENTITY x \"1001\">]>"
                                        "<account-ids><account-id>&x;</account-id></account-ids>",
         true, {}},
        {"an outside entity", "<!DOCTYPE account-ids [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                              "<account-ids><account-id>&x;</account-id></account-ids>",
         true, {}},
        {"a document type alone", "<!DOCTYPE account-ids><account-ids><account-id>1</account-id></account-ids>", true,
         {}},
        {"an undeclared entity", "<account-ids><account-id>&x;</account-id></account-ids>", false, {}},
        {"another root", "<ids><account-id>1</account-id></ids>", true, {}},
        {"an attribute on the root", "<account-ids kind=\"x\"><account-id>1</account-id></account-ids>", true, {}},
        {"an attribute on an id", "<account-ids><account-id kind=\"x\">1</account-id></account-ids>", true, {}},
        {"an element inside an id", "<account-ids><account-id><b>1</b></account-id></account-ids>", true, {}},
        {"a blank id after good ones", "<account-ids><account-id>1</account-id><account-id> </account-id></account-ids>",
         true, {}},
        {"text between ids", "<account-ids><account-id>1</account-id>2</account-ids>", true, {}},
        {"another element", "<account-ids><account-id>1</account-id><group>2</group></account-ids>", true, {}},
        {"not well-formed", "<account-ids><account-id>1</account-ids>", false, {}},
        {"empty file", "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An outside judge of well-formedness keeps the table honest: an attribute on an id is
        // well-formed XML and still gives no ids, so that refusal comes from the documented form
        // and not from a syntax error.
        EXPECT_EQ(tavik::test::XmllintComplaints(c.text).empty(), c.wellFormed);
        // The answer is all or nothing. With a blank id after a good one the result is empty, not
        // {"1"}.
        EXPECT_EQ(Read(Write("ids.xml", c.text)), c.ids);
    }
}

TEST_F(AccountIds, TheSizeCapHolds)
{
    const std::string head = "<account-ids><account-id>7</account-id><!--";
    const std::string tail = "--></account-ids>";
    const std::size_t cap = AccountIDSourceManager::kMaxFileBytes;
    // The padding sits in a comment, so it changes the size and not the ids. Head is 43 bytes and
    // tail 17, so cap - 60 letters make a file of exactly the cap.
    const std::string atCap = head + std::string(cap - head.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(atCap.size(), cap);
    EXPECT_EQ(Read(Write("at-cap.xml", atCap)), (Ids{"7"}));
    // Here the padding alone fills the cap, which puts the file 60 bytes over. It is as
    // well-formed as the one before, so only its size can refuse it.
    EXPECT_EQ(Read(Write("past-cap.xml", head + std::string(cap, 'x') + tail)), Ids{});
}

TEST_F(AccountIds, OnlyAnAbsolutePathToARegularFileIsTaken)
{
    const std::string good = Write("ids.xml", "<account-ids><account-id>1001</account-id></account-ids>");
    std::filesystem::create_symlink(good, m_folder.Path() + "/link.xml");
    std::filesystem::create_directory(m_folder.Path() + "/folder.xml");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A plain
    // open before the file type is known would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((m_folder.Path() + "/fifo.xml").c_str(), 0600), 0);
    // This leads to the same good file from the current directory, so it can be refused only for
    // being relative.
    const std::string relative = std::filesystem::relative(good, std::filesystem::current_path()).string();

    const AccountIDSourceManager manager("Office");
    CXString file("untouched");
    // Has to run before the loop below, which names a file for this printer.
    EXPECT_FALSE(manager.GetAccountIDFileName(file, false)) << "nothing named";
    EXPECT_EQ(file, CXString("untouched"));

    const struct {
        const char* name;
        std::string path;
        bool taken;
    } cases[] = {
        {"an absolute path", good, true},
        {"a link to a regular file", m_folder.Path() + "/link.xml", true},
        {"a relative path", relative, false},
        {"a folder", m_folder.Path() + "/folder.xml", false},
        {"a named pipe", m_folder.Path() + "/fifo.xml", false},
        {"a missing file", m_folder.Path() + "/missing.xml", false},
        {"a network share", "\\\\server\\share\\ids.xml", false},
        {"a device", "/dev/zero", false},
    };
    for (const auto& c : cases) {
        // The manager was built before the loop and is asked again after each new name. On a
        // refusal it must leave the caller's string alone, which the "untouched" text set before
        // each call makes visible.
        SCOPED_TRACE(c.name);
        NameFile("Office", c.path);
        file = CXString("untouched");
        EXPECT_EQ(manager.GetAccountIDFileName(file, false), c.taken);
        EXPECT_EQ(file.ToUtf8(), c.taken ? c.path : std::string("untouched"));
        // A caller naming the file directly meets the same check.
        EXPECT_EQ(Read(c.path), c.taken ? Ids{"1001"} : Ids{});
    }
}

TEST_F(AccountIds, EachPrinterNamesItsOwnFileAndAChangeIsSeenAtOnce)
{
    const std::string first = Write("first.xml", "<account-ids><account-id>A</account-id></account-ids>");
    const std::string second = Write("second.xml", "<account-ids><account-id>B</account-id></account-ids>");
    NameFile("Office", first);
    NameFile("Lab", second);
    const AccountIDSourceManager office("Office");
    const AccountIDSourceManager lab("Lab");
    EXPECT_EQ(office.GetPrinterName(), CXString("Office"));
    CXString file;
    ASSERT_TRUE(office.GetAccountIDFileName(file, false));
    EXPECT_EQ(Utf8(office.GetAccountIDs(file)), (Ids{"A"}));
    ASSERT_TRUE(lab.GetAccountIDFileName(file, false));
    EXPECT_EQ(Utf8(lab.GetAccountIDs(file)), (Ids{"B"}));

    // The manager already answered once with the first file. Getting the second one now shows that
    // it looks the name up on each call and keeps no earlier answer.
    NameFile("Office", second);
    ASSERT_TRUE(office.GetAccountIDFileName(file, false));
    EXPECT_EQ(file.ToUtf8(), second);
}

TEST_F(AccountIds, ARefusedFileIsTracedWithTheReason)
{
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it must be replaced before the vector
    // goes out of scope.
    TavikTrace::SetSink([&](const std::string& line) { lines.push_back(line); });
    const std::string path = Write("ids.xml", "<ids/>");
    EXPECT_EQ(Read(path), Ids{});
    // An empty sink takes the place of the capturing one before the checks, so a failed ASSERT
    // that leaves the test early cannot leave a dangling reference behind.
    TavikTrace::SetSink(TavikTrace::Sink());
    // Must be an ASSERT: the lines after it index the first element, which would not exist if
    // nothing was traced.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos);
    EXPECT_NE(lines[0].find("root element"), std::string::npos);
}

}  // namespace accountidsourcemanager_test
