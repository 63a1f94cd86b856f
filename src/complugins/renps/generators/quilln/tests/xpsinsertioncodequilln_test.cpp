// The quilln family's generator: duplex and copies with and without the job
// ticket, the page size, and the driver information ahead of everything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"

namespace xpsinsertioncodequilln_test {

using namespace renpstest;

constexpr const char16_t* kPrinterName = u"Tavik Quilln";
// These repeat the 286 and 216 that the generator keeps in its own anonymous namespace, so a
// change to either number has to be made in both places.
constexpr std::int32_t kPrintTkif = 286;
constexpr std::int32_t kBooklet = 216;

// Calls GenerateForQuilln directly and checks the items it leaves in the list. The cases of one
// test share m_code, while Run builds a new PDEV and a new list each time.
class QuillnTest : public PsPrinterTest {
protected:
    QuillnTest() : PsPrinterTest(kPrinterName)
    {
        PdlInsertionList unused;
        PrepareInsertionCode(m_code, m_product, unused);
        // Assigned after PrepareInsertionCode, so this family stands whatever that call leaves in
        // the field.
        m_code.m_controllerFamily = XpsIds::kFamilyQuilln;
    }

    // The generator's items in the order it added them.
    std::vector<PdlInsertion> Run(const AttributeBytesIndexedList& settings, std::int16_t copies, bool takenOver)
    {
        // Describes an A4 job: 9 is DMPAPER_A4, and the sides are in tenths of a millimetre. The
        // |= keeps field bits that are already set and adds those for the copies and the paper
        // size; the width and length are filled in without adding theirs.
        MakeJobDevmode(settings, [&](DEVMODEW& dm) {
            dm.dmCopies = copies;
            dm.dmPaperSize = 9;
            dm.dmPaperWidth = 2100;
            dm.dmPaperLength = 2970;
            dm.dmFields |= DM_COPIES | DM_PAPERSIZE;
        });
        // A new PDEV for each run keeps the values that the generator stores with SetLong from
        // reaching the next case.
        auto pdev = std::make_unique<XOemPdevPs>();
        pdev->m_bDriverCollation = takenOver;
        PdlInsertionList list;
        list.SetState(PdlInsertionList::kStateBuilding);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // do not compile in a function that returns one.
        EXPECT_TRUE(m_code.GenerateForQuilln(m_printer, *pdev, *m_settings, *m_manager, list));
        list.FinishBuild();
        return std::vector<PdlInsertion>(list.Items().begin(), list.Items().end());
    }

    static std::string Text(const PdlInsertion& item)
    {
        return std::string(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
    }

    ProductData m_product;
    XPSInsertionCode m_code{nullptr};
};

TEST_F(QuillnTest, DuplexAndCopiesFollowTheJobTicket)
{
    struct Case {
        const char* name;
        bool ticket;
        bool booklet;
        const char* sides;
        const char* copiesSelection;
        std::int16_t copies;
        bool takenOver;
        std::string duplex;  // the duplex feature's comment, empty for none
        std::string copiesText;  // a part of the copy-count feature, empty for none
    };
    const std::string ticketCopies = "%%BeginFeature: *NumCopies 1\n\t% See Job Ticket for real copy count.  Force "
                                     "to 1 here:\n/languagelevel where {pop languagelevel}{1} ifelse\n2 ge { "
                                     "<</NumCopies 1>> setpagedevice }{ userdict /#copies 1 put } ifelse\n";
    // The fourth row asks for 3 copies in the DEVMODE but sets m_bDriverCollation, hence NumCopies
    // 1. The last row has no ticket and no sides, so the generator does look for a duplex mode and
    // is expected to match none.
    const std::vector<Case> cases = {
        {"a ticket job: no duplex, one copy whatever the DEVMODE says", true, false, "two-sided-long-edge", nullptr, 3,
         false, "", ticketCopies},
        {"a ticket booklet still gets the duplex", true, true, "two-sided-short-edge", nullptr, 3, false,
         "%%BeginFeature: *Duplex TwoSidedShortEdge\n\t<< /Duplex true /Tumble true >> setpagedevice\n", ticketCopies},
        {"three copies without the ticket", false, false, "one-sided", nullptr, 3, false,
         "%%BeginFeature: *Duplex Simplex\n\t<< /Duplex false /Tumble false >> setpagedevice\n",
         "%%BeginNonPPDFeature: *NumCopies 3\n3 /languagelevel where {pop languagelevel}{1} ifelse\n2 ge { 1 dict "
         "dup /NumCopies 4 -1 roll put setpagedevice }{ userdict /#copies 3 -1 roll put } ifelse\n"
         "%%EndNonPPDFeature\n"},
        {"copies the PDEV took over are one", false, false, "two-sided-long-edge", nullptr, 3, true,
         "%%BeginFeature: *Duplex TwoSidedLongEdge\n", "%%BeginNonPPDFeature: *NumCopies 1\n1 /languagelevel"},
        {"the device's own default copies: no copy count", false, false, nullptr, "Printer-Default-Copies", 3, false,
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        SetBoolean(settings, kPrintTkif, c.ticket);
        SetBoolean(settings, kBooklet, c.booklet);
        // A null leaves the setting out of the list altogether, unlike the two booleans above,
        // which are written even when false.
        if (c.sides != nullptr) {
            SetNamed(settings, "sides", c.sides);
        }
        if (c.copiesSelection != nullptr) {
            SetNamed(settings, "tkdv-copies-selection", c.copiesSelection);
        }
        const std::vector<PdlInsertion> items = Run(settings, c.copies, c.takenOver);
        std::string duplex;
        std::string copies;
        for (const PdlInsertion& item : items) {
            const std::string text = Text(item);
            if (text.find("*Duplex") != std::string::npos) {
                // The index and key that the generator passes to QlAdd for duplex: kQlPageSetup
                // and XpsMsFeatures::kSidesImaged.
                EXPECT_EQ(item.m_index, 5001);
                EXPECT_EQ(item.m_key, 10);
                duplex += text;
            } else if (text.find("*NumCopies") != std::string::npos) {
                EXPECT_EQ(item.m_index, PSINJECT_BEGINSETUP);
                copies += text;
            }
        }
        // Comparing emptiness catches an unwanted feature. The find below cannot, since searching
        // for an empty string succeeds at position 0 in any text.
        EXPECT_EQ(duplex.empty(), c.duplex.empty()) << duplex;
        EXPECT_NE(duplex.find(c.duplex), std::string::npos) << duplex;
        EXPECT_EQ(copies.empty(), c.copiesText.empty()) << copies;
        EXPECT_NE(copies.find(c.copiesText), std::string::npos) << copies;
    }
}

TEST_F(QuillnTest, TheDriverInformationComesFirstThenThePageSizeAndTheRotation)
{
    AttributeBytesIndexedList settings;
    SetNamed(settings, "sides", "one-sided");
    const std::vector<PdlInsertion> items = Run(settings, 2, false);
    // ASSERT ends the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(items.empty());
    // Every comment item leads, and the first is the driver's name.
    EXPECT_EQ(items.front().m_index, PSINJECT_COMMENTS);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(Text(items.front()).rfind("%%DriverName: ", 0), 0u) << Text(items.front());
    bool pastComments = false;
    int pageSize = -1;
    int rotation = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Items at PSINJECT_BEGINPAGESETUP may stand among the comments without ending their run;
        // an item at any other index ends it, and a comment found after that fails.
        if (items[i].m_index != PSINJECT_COMMENTS && items[i].m_index != PSINJECT_BEGINPAGESETUP) {
            pastComments = true;
        } else if (items[i].m_index == PSINJECT_COMMENTS) {
            EXPECT_FALSE(pastComments) << "a comment item after the generator's own: " << Text(items[i]);
        }
        // 2100 tenths of a millimetre come to 595 points and 2970 to 842. The line with only a tab
        // is where the generator's format puts size.note.
        if (Text(items[i]).find("%%BeginFeature: *PageSize A4\n\t\n\t(<<) cvx exec /PageSize [595 842] /ImagingBBox "
                                "null (>>) cvx exec setpagedevice") != std::string::npos) {
            EXPECT_EQ(items[i].m_key, 12);
            EXPECT_EQ(items[i].m_index, 5001);
            pageSize = static_cast<int>(i);
        }
        if (Text(items[i]).find("TvkRotate180") != std::string::npos) {
            rotation = static_cast<int>(i);
        }
    }
    EXPECT_GE(pageSize, 0);
    // With pageSize at 0 or more, this also fails when no rotation item was found, as rotation is
    // then still -1.
    EXPECT_GT(rotation, pageSize);
}

}  // namespace xpsinsertioncodequilln_test
