// The print ticket editor: ticket part names, rewritten tickets shared by
// the parts that shared the old one, and new empty tickets.
#include <gtest/gtest.h>

#include "fakepipeline.h"
#include "filterpipeline/filterutilities/printticketeditor.h"
#include "filterticketsettings.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"

namespace printticketeditor_test {

using namespace fakepipeline;
using namespace filterticketsettings;

// Sets up a manager with a default ticket and a consumer that records the parts it is asked to
// create. Editors of one test share both, as the pages of one print job would.
class PrintTicketEditorTest : public tavik::test::StateRootTest {
protected:
    PrintTicketEditorTest() : m_consumer(Make(new FakeXpsConsumer(&m_log)))
    {
        // The default ticket carries a feature on purpose: the test of new empty tickets checks
        // that it is not copied, while the name space declarations are.
        auto stream = Make(new FakeReadStream(Document(UsualDeclarations(), Feature("PageOrientation", "Portrait"))));
        EXPECT_EQ(m_manager.Initialise(stream, CXString("Office"), nullptr), S_OK);
    }
    // The part is not attached to anything yet; a test gives it to a page through the page's
    // ticket member.
    CComPtr<IPartPrintTicket> TicketPart(const std::u16string& uri, const std::string& text)
    {
        return Make<IPartPrintTicket>(new FakePrintTicketPart(uri, text));
    }

    // Must stay ahead of m_consumer, which is given its address on construction. Members are built
    // in this order and destroyed in reverse, so the log outlives the fixture's own reference to
    // the consumer.
    CallLog m_log;
    CComPtr<FakeXpsConsumer> m_consumer;
    PrintTicketManager m_manager;
};

TEST_F(PrintTicketEditorTest, TicketUrisGetTheScopeSuffix)
{
    struct Case {
        EPrintTicketScope scope;
        const char16_t* uri;
        const char16_t* expected;
    };
    // The suffix goes before the extension, which starts at the last dot of the file name:
    // T.v2.xml becomes T.v2_p.xml, and the dot in the folder a.b does not count. A name that
    // already ends in its own suffix is kept. A job ticket gets _j only when its name ends in the
    // suffix of a page or document.
    const Case cases[] = {
        {kPTPageScope, u"/Documents/1/Pages/1_PT.xml", u"/Documents/1/Pages/1_PT_p.xml"},
        {kPTPageScope, u"/Documents/1/T_p.xml", u"/Documents/1/T_p.xml"},
        {kPTPageScope, u"/Documents/T", u"/Documents/T_p"},
        {kPTPageScope, u"/a.b/T.v2.xml", u"/a.b/T.v2_p.xml"},
        {kPTDocumentScope, u"/Documents/1/FD_PT.xml", u"/Documents/1/FD_PT_d.xml"},
        {kPTJobScope, u"/Job_PT.xml", u"/Job_PT.xml"},
        {kPTJobScope, u"/Doc_PT_d.xml", u"/Doc_PT_d_j.xml"},
        {kPTJobScope, u"/Page_PT_p.xml", u"/Page_PT_p_j.xml"},
    };
    for (const Case& c : cases) {
        auto ticket = TicketPart(c.uri, "");
        auto page = Make(new FakePage(u"/P"));
        auto document = Make(new FakeDocument(u"/D"));
        auto sequence = Make(new FakeSequence(u"/S"));
        std::unique_ptr<PrintTicketEditor> editor;
        // The scope is not passed as a value but follows from the type of part given to the
        // constructor. A sequence takes no number.
        if (c.scope == kPTPageScope) {
            editor = std::make_unique<PrintTicketEditor>(m_consumer, page, 3, m_manager);
        } else if (c.scope == kPTDocumentScope) {
            editor = std::make_unique<PrintTicketEditor>(m_consumer, document, 3, m_manager);
        } else {
            editor = std::make_unique<PrintTicketEditor>(m_consumer, sequence, m_manager);
        }
        CXString uri;
        EXPECT_EQ(editor->GetUriWithScopeSuffixAdded(ticket, uri, false), S_OK);
        EXPECT_EQ(uri.Str(), c.expected) << Utf16ToUtf8(c.uri);
    }
    auto page = Make(new FakePage(u"/P"));
    PrintTicketEditor editor(m_consumer, page, 7, m_manager);
    CXString unique;
    // With true as the last argument the page number and a further distinguishing piece are added,
    // so the test can check just the start and the extension.
    EXPECT_EQ(editor.GetUriWithScopeSuffixAdded(TicketPart(u"/T.xml", ""), unique, true), S_OK);
    EXPECT_EQ(unique.Str().rfind(u"/T_p_7_", 0), 0u) << unique.ToUtf8();
    EXPECT_EQ(unique.Str().substr(unique.Str().size() - 4), u".xml");
}

TEST_F(PrintTicketEditorTest, PagesSharingATicketShareItsRewrittenCopy)
{
    // Both pages hold the very same part object, which is what makes the second page a candidate
    // for the first one's copy.
    auto shared = TicketPart(u"/Documents/1/Pages/PT.xml",
                             Document(UsualDeclarations(), Feature("PageOrientation", "Landscape")));
    auto first = Make(new FakePage(u"/P1"));
    auto second = Make(new FakePage(u"/P2"));
    first->ticket = shared;
    second->ticket = shared;

    PrintTicketEditor one(m_consumer, first, 1, m_manager);
    ASSERT_TRUE(one.DoesPartHaveExistingPrintTicket());
    EXPECT_FALSE(one.HasPrintTicketAlreadyBeenUpdatedForThisUri());
    PrintTicketXmlDocument* document = nullptr;
    ASSERT_EQ(one.TryToGetPointerToPrintTicketXmlDocument(&document), S_OK);
    PrintTicketXmlDocument* again = nullptr;
    // Asking twice must return the same document and create no second part, as the count of 1
    // below shows.
    ASSERT_EQ(one.TryToGetPointerToPrintTicketXmlDocument(&again), S_OK);
    EXPECT_EQ(again, document);
    EXPECT_EQ(m_consumer->newParts, 1);
    EXPECT_EQ(one.CommitChanges(), S_OK);
    ASSERT_EQ(m_consumer->newPartUris.size(), 1u);
    EXPECT_EQ(m_consumer->newPartUris[0], u"/Documents/1/Pages/PT_p.xml");

    // The written ticket declares the private namespace and is well-formed.
    const std::string written = m_consumer->lastStream->bytes;
    EXPECT_NE(written.find("xmlns:tk=\"" + kPrivate + "\""), std::string::npos) << written;
    EXPECT_NE(written.find("psk:Landscape"), std::string::npos);
    EXPECT_EQ(tavik::test::XmllintComplaints(written), "") << written;

    // The second editor finds the rewritten part through the shared manager, under the URI of the
    // old ticket. It gets S_FALSE instead of a document to edit, and the synch call then attaches
    // the finished copy to its page.
    PrintTicketEditor two(m_consumer, second, 2, m_manager);
    EXPECT_TRUE(two.HasPrintTicketAlreadyBeenUpdatedForThisUri());
    EXPECT_EQ(two.TryToGetPointerToPrintTicketXmlDocument(&document), S_FALSE);
    EXPECT_EQ(two.TryToSynchAndCommitThisPrintTicketWithMatchFromMap(), S_OK);
    EXPECT_EQ(m_consumer->newParts, 1);  // no second copy
    EXPECT_EQ(first->ticket, second->ticket);
    // The page no longer refers to the old part, so the equality above cannot be met by leaving
    // both pages unchanged.
    EXPECT_NE(first->ticket, shared);
}

TEST_F(PrintTicketEditorTest, ANewEmptyPageTicketKeepsTheDefaultsDeclarations)
{
    auto page = Make(new FakePage(u"/P4"));
    PrintTicketEditor editor(m_consumer, page, 4, m_manager);
    EXPECT_FALSE(editor.DoesPartHaveExistingPrintTicket());
    PrintTicketXmlDocument* document = nullptr;
    ASSERT_EQ(editor.GetPointerToNewEmptyPrintTicketXmlDocument(&document), S_OK);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(m_consumer->newPartUris.size(), 1u);
    const std::u16string& uri = m_consumer->newPartUris[0];
    // The generated name carries the page number, here 4, and ends in a part that is not fixed, so
    // the start and the extension are compared separately.
    EXPECT_EQ(uri.rfind(u"/METADATA/Page_4_PT_", 0), 0u);
    EXPECT_EQ(uri.substr(uri.size() - 4), u".xml");
    EXPECT_EQ(editor.CommitChanges(), S_OK);
    const std::string written = m_consumer->lastStream->bytes;
    // The default ticket's PageOrientation is left out, but its declarations stay, so names with
    // the psk prefix can be added later.
    EXPECT_EQ(written.find("psf:Feature"), std::string::npos) << written;
    EXPECT_NE(written.find("xmlns:psk=\"" + kKeywords + "\""), std::string::npos) << written;
    EXPECT_NE(written.find("PrintTicket"), std::string::npos);
    EXPECT_EQ(tavik::test::XmllintComplaints(written), "") << written;
    IPartPrintTicket* mapped = nullptr;
    // The new part is entered in the map under its own URI, and the page must hold that same
    // object, not an equal copy.
    EXPECT_EQ(m_manager.GetUpdatedPrintTicketFromMap(CXString(uri), &mapped), S_OK);
    EXPECT_EQ(static_cast<IPartPrintTicket*>(page->ticket), mapped);

    // A part that has a ticket gets no empty one.
    auto ticketed = Make(new FakePage(u"/P5"));
    ticketed->ticket = TicketPart(u"/PT.xml", Document(UsualDeclarations(), ""));
    PrintTicketEditor refused(m_consumer, ticketed, 5, m_manager);
    EXPECT_EQ(refused.GetPointerToNewEmptyPrintTicketXmlDocument(&document), E_FAIL);
    EXPECT_EQ(refused.CommitChanges(), E_FAIL);
    // /PT_p.xml is the name a rewrite of this ticket would have had. Finding nothing there shows
    // that the refused call and the failed commit left no entry in the map.
    EXPECT_EQ(m_manager.GetUpdatedPrintTicketFromMap(CXString("/PT_p.xml"), &mapped), S_FALSE);
}

}  // namespace printticketeditor_test
