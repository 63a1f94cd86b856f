// The print ticket manager against tickets a fake pipeline hands it, the
// stream adapters over the pipeline's read stream, and the print-ticket
// provider's merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakepipeline.h"
#include "filterpipeline/filterutilities/printreadstreamtoistream.h"
#include "filterpipeline/filterutilities/printticketmanager.h"
#include "filterticketsettings.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "win/comapartment.h"
#include "win/printticketscope.h"

namespace printticketmanager_test {

using namespace fakepipeline;
using namespace filterticketsettings;

// Puts a body inside a complete ticket and binds the private namespace to the tk prefix on top of
// the usual declarations. A body can then name tk:PageDevmodeSnapshot without declaring anything
// itself.
std::string TicketText(const std::string& body)
{
    return Document(UsualDeclarations() + " xmlns:tk=\"" + kPrivate + "\"", body);
}

// Gives each test a manager of its own that no ticket has reached yet. A test that wants the state
// before initialisation leaves out Start.
class PrintTicketManagerTest : public tavik::test::StateRootTest {
protected:
    // A fatal assertion returns only from this helper, not from the test that called it. After a
    // failed start the test therefore runs on, and its own expectations fail as well.
    void Start(const std::string& defaultBody)
    {
        auto stream = Make(new FakeReadStream(TicketText(defaultBody)));
        ASSERT_EQ(m_manager.Initialise(stream, CXString("Office"), nullptr), S_OK);
    }
    CComPtr<IPartPrintTicket> TicketPart(const std::u16string& uri, const std::string& body)
    {
        return Make<IPartPrintTicket>(new FakePrintTicketPart(uri, TicketText(body)));
    }
    PrintSchema::PageOrientation::EOrientationOption Orientation(EPrintTicketScope scope)
    {
        XpsFilterPrintTicket* reader = nullptr;
        EXPECT_EQ(m_manager.GetTicket(scope, &reader), S_OK);
        bool found = false;
        HRESULT hr = E_FAIL;
        // Without a reader the result is ReversePortrait, a value no test here expects, so a
        // failed GetTicket cannot pass for Portrait or Landscape.
        return reader == nullptr ? PrintSchema::PageOrientation::ReversePortrait : reader->GetOrientation(&found, &hr);
    }

    PrintTicketManager m_manager;
};

// Scopes are filled from the outside in: sequence, document, page. The sequence has no ticket and
// shows the default's Portrait, the document brings Landscape, and the page shows whatever the
// document scope holds at the moment the page is initialised.
TEST_F(PrintTicketManagerTest, PartsWithoutTicketTakeTheScopeAbove)
{
    Start(Feature("PageOrientation", "Portrait"));
    auto sequence = Make(new FakeSequence(u"/FDS"));
    auto document = Make(new FakeDocument(u"/FD1"));
    document->ticket = TicketPart(u"/FD1_PT.xml", Feature("PageOrientation", "Landscape"));
    auto page = Make(new FakePage(u"/P1"));

    // The cast picks the overload for the sequence, the document or the page, and with it the
    // scope that the call fills.
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedDocumentSequence*>(sequence)), S_OK);
    EXPECT_EQ(Orientation(kPTJobScope), PrintSchema::PageOrientation::Portrait);
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedDocument*>(document)), S_OK);
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedPage*>(page)), S_OK);
    // The page has no ticket: it reads the document's copy.
    EXPECT_EQ(Orientation(kPTPageScope), PrintSchema::PageOrientation::Landscape);

    // A second document without ticket goes back to the job's (the default's).
    auto plain = Make(new FakeDocument(u"/FD2"));
    // The same page object is initialised again after the second document. It now reads Portrait,
    // which shows that a page without a ticket is filled anew on each call and keeps nothing of
    // the Landscape it had under the first document.
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedDocument*>(plain)), S_OK);
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedPage*>(page)), S_OK);
    EXPECT_EQ(Orientation(kPTPageScope), PrintSchema::PageOrientation::Portrait);

    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedPage*>(nullptr)), E_POINTER);
    XpsFilterPrintTicket* reader = nullptr;
    // Seven is none of the page, document and job scopes, so the call fails with E_FAIL. A null
    // out pointer for a valid scope is told apart from it by E_POINTER.
    EXPECT_EQ(m_manager.GetTicket(static_cast<EPrintTicketScope>(7), &reader), E_FAIL);
    EXPECT_EQ(m_manager.GetTicket(kPTJobScope, nullptr), E_POINTER);
}

// Before a default ticket has been read there is nothing to inherit. Both filling a scope and
// reading one then answer E_PENDING, which a caller can tell from a real failure.
TEST_F(PrintTicketManagerTest, WithoutDefaultTicketScopesArePending)
{
    auto page = Make(new FakePage(u"/P1"));
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedPage*>(page)), E_PENDING);
    XpsFilterPrintTicket* reader = nullptr;
    EXPECT_EQ(m_manager.GetTicket(kPTJobScope, &reader), E_PENDING);
    auto stream = Make(new FakeReadStream(TicketText("")));
    // Each of these calls has one bad argument beside a good one, so the code that comes back can
    // be put down to that argument alone.
    EXPECT_EQ(m_manager.Initialise(stream, CXString(), nullptr), E_INVALIDARG);
    EXPECT_EQ(m_manager.Initialise(nullptr, CXString("Office"), nullptr), E_POINTER);
    // This stream can be read, but its text is not well-formed XML, so the failure comes from the
    // content and not from an argument.
    auto broken = Make(new FakeReadStream("<not a ticket"));
    EXPECT_EQ(m_manager.Initialise(broken, CXString("Office"), nullptr), E_FAIL);
}

TEST_F(PrintTicketManagerTest, ProviderModeMergesEachScope)
{
    // Provider mode has to be chosen before Start, because Initialise is what opens the provider.
    m_manager.m_bUseProvider = true;
    Start(Feature("PageOrientation", "Portrait"));
    auto sequence = Make(new FakeSequence(u"/FDS"));
    // The sequence's ticket sets only the collation and says nothing of orientation, so the
    // default's Portrait has to come through the merge for the scopes below.
    sequence->ticket = TicketPart(u"/FDS_PT.xml", Feature("JobCollateAllDocuments", "Collated"));
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedDocumentSequence*>(sequence)), S_OK);
    XpsFilterPrintTicket* reader = nullptr;
    EXPECT_EQ(m_manager.GetTicket(kPTJobScope, &reader), S_OK);
    auto page = Make(new FakePage(u"/P1"));
    page->ticket = TicketPart(u"/P1_PT.xml", Feature("PageOrientation", "Landscape"));
    // A page's ticket merges into the merged document ticket, which is not there yet.
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedPage*>(page)), E_PENDING);
    auto document = Make(new FakeDocument(u"/FD1"));
    // The document has no ticket of its own, yet initialising it fills the document scope. That is
    // all the page was waiting for: the same call that gave E_PENDING now succeeds, so an early
    // attempt does no lasting harm.
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedDocument*>(document)), S_OK);
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedPage*>(page)), S_OK);
    // The default says Portrait and the page's ticket says Landscape. The narrower scope wins the
    // merge.
    EXPECT_EQ(Orientation(kPTPageScope), PrintSchema::PageOrientation::Landscape);
}

// Only the provider's open and merge run for the job's user; reading the
// pipeline's tickets and closing the provider run as the filter itself, and
// the thread's own token is back after each call, also when a call throws.
TEST_F(PrintTicketManagerTest, OnlyTheProvidersOpenAndMergeActForTheUser)
{
    // The handle is only ever compared with the thread's token, so a made-up value is enough to
    // recognise the user.
    const HANDLE userToken = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(0x5150));
    std::vector<std::string> calls;
    // The observer is told the name of each provider call and notes which token the thread carries
    // at that moment. An open made for the user is logged as "PTOpenProvider:user", and one made
    // with no token on the thread as "PTOpenProvider:self".
    const ScopedPrintTicketProviderObserver observer([&calls](const char* call) {
        const HANDLE token = SetThreadTokenWrapper::GetThreadToken();
        calls.push_back(std::string(call) + (token == nullptr ? ":self" : token == reinterpret_cast<HANDLE>(
                                                                                     static_cast<std::intptr_t>(0x5150))
                                                                              ? ":user"
                                                                              : ":other"));
    });
    m_manager.m_bUseProvider = true;
    auto stream = Make(new FakeReadStream(TicketText(Feature("PageOrientation", "Portrait"))));
    // Reads go into the same log as the provider calls, so one list shows both the order of the
    // steps and the identity each ran under.
    stream->onRead = [&calls] {
        calls.push_back(SetThreadTokenWrapper::IsThisThreadImpersonating() ? "read:user" : "read:self");
    };
    ASSERT_EQ(m_manager.Initialise(stream, CXString("Office"), userToken), S_OK);
    EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
    auto sequence = Make(new FakeSequence(u"/FDS"));
    sequence->ticket = TicketPart(u"/FDS_PT.xml", Feature("JobCollateAllDocuments", "Collated"));
    EXPECT_EQ(m_manager.InitializeWithPrintTicket(static_cast<const IFixedDocumentSequence*>(sequence)), S_OK);
    EXPECT_FALSE(SetThreadTokenWrapper::IsThisThreadImpersonating());
    // A second start closes the first provider, as the filter itself.
    stream->position = 0;
    // The first start has read the stream, so its position is set back to give the second start
    // the whole ticket again.
    ASSERT_EQ(m_manager.Initialise(stream, CXString("Office"), userToken), S_OK);
    // Stops the test before front() is called on an empty log, which would be undefined.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "PTOpenProvider:user");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "PTMergeAndValidatePrintTicket:user"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "PTCloseProvider:self"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "read:self"), calls.end());
    // Compares the part from the colon on. Entries that begin with the open or the merge must end
    // in ":user" and the rest in ":self", so ":other" fails either way.
    for (const std::string& call : calls) {
        const bool forUser = call.rfind("PTOpenProvider", 0) == 0 || call.rfind("PTMergeAndValidate", 0) == 0;
        EXPECT_EQ(call.substr(call.find(':')), forUser ? ":user" : ":self") << call;
    }

    // A token the thread had before is back after each call, however the call ends.
    const HANDLE ownToken = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(0x7070));
    // The thread now carries a token of its own. Merely clearing the token after a call would have
    // passed the checks above, but here the earlier token has to be put back.
    const SetThreadTokenWrapper outer(ownToken);
    {
        // Close is let through, so a provider left from the start before can still be closed and
        // the exception comes from another provider call.
        const ScopedPrintTicketProviderObserver failing([](const char* call) {
            if (std::string(call) != "PTCloseProvider") {
                throw std::runtime_error(call);
            }
        });
        stream->position = 0;
        // The exception leaves Initialise as it is and is not turned into an HRESULT. The token
        // therefore has to be restored while the stack unwinds, not by a statement after the
        // provider call.
        EXPECT_THROW(m_manager.Initialise(stream, CXString("Office"), userToken), std::runtime_error);
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), ownToken);
    }
    // Sets the mode again, so the next start does not depend on what the interrupted one left in
    // the flag.
    m_manager.m_bUseProvider = true;
    stream->position = 0;
    // This start must succeed, because the merge that throws below needs an open provider and a
    // default ticket to merge into.
    ASSERT_EQ(m_manager.Initialise(stream, CXString("Office"), userToken), S_OK);
    {
        const ScopedPrintTicketProviderObserver failing([](const char* call) {
            if (std::string(call) == "PTMergeAndValidatePrintTicket") {
                throw std::runtime_error(call);
            }
        });
        EXPECT_THROW(m_manager.InitializeWithPrintTicket(static_cast<const IFixedDocumentSequence*>(sequence)),
                     std::runtime_error);
        EXPECT_EQ(SetThreadTokenWrapper::GetThreadToken(), ownToken);
    }
}

// Both parts have the same URI and the same text, so only the pointer tells which one the map
// kept. Adding the second still reports S_OK: a duplicate is ignored, not refused.
TEST_F(PrintTicketManagerTest, TheMapKeepsTheFirstPartPerUri)
{
    auto first = TicketPart(u"/P1_PT.xml", "");
    auto second = TicketPart(u"/P1_PT.xml", "");
    EXPECT_EQ(m_manager.AddUpdatedPrintTicketToMap(first), S_OK);
    EXPECT_EQ(m_manager.AddUpdatedPrintTicketToMap(second), S_OK);
    IPartPrintTicket* found = nullptr;
    EXPECT_EQ(m_manager.GetUpdatedPrintTicketFromMap(CXString("/P1_PT.xml"), &found), S_OK);
    EXPECT_EQ(found, static_cast<IPartPrintTicket*>(first));
    // A miss is S_FALSE, which passes as success, so callers have to look at the pointer or the
    // exact code. The variable still holds the first part from the lookup before, so the null
    // afterwards shows that the method clears it.
    EXPECT_EQ(m_manager.GetUpdatedPrintTicketFromMap(CXString("/P2_PT.xml"), &found), S_FALSE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(m_manager.AddUpdatedPrintTicketToMap(nullptr), E_POINTER);
}

TEST(PrintTicketDevmodeStringTest, SnapshotGivesItsDevmodeAndOtherTextNothing)
{
    tavik::test::TemporaryFolder root("tavik-root");
    tavik::test::ScopedEnvironment environment("TAVIK_ROOT", root.Path().c_str());
    const Settings settings;
    // The snapshot carries the settings' devmode bytes as Base64 text. The method has to find the
    // parameter and decode it, and the result is compared byte for byte with the original.
    const std::string snapshot = "<psf:ParameterInit name=\"tk:PageDevmodeSnapshot\"><psf:Value xsi:type=\"xsd:string\">" +
                                 Base64(settings.Devmode()) + "</psf:Value></psf:ParameterInit>";
    ByteBuffer devmode;
    EXPECT_EQ(PrintTicketManager::GetDevmodeFromPrintTicketString(Utf8ToUtf16(TicketText(snapshot)).c_str(), devmode),
              S_OK);
    EXPECT_EQ(std::vector<std::uint8_t>(devmode.GetData(), devmode.GetData() + devmode.GetSize()), settings.Devmode());

    // Three texts that yield no devmode: one that is not XML, one whose DTD declares an entity and
    // one whose DTD points to an external file. They give S_FALSE and not an error code, so a
    // caller can carry on without a devmode.
    const char* refused[] = {
        "not xml at all",
        "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY e \"x\">]><t>&e;</t>",
        "<?xml version=\"1.0\"?><!DOCTYPE t SYSTEM \"http://127.0.0.1:1/t.dtd\"><t/>",
    };
    for (const char* text : refused) {
        // Puts a byte into the buffer first. A size of zero afterwards then proves that the method
        // emptied it, and did not just leave it alone.
        devmode.Append("x", 1);
        EXPECT_EQ(PrintTicketManager::GetDevmodeFromPrintTicketString(Utf8ToUtf16(text).c_str(), devmode), S_FALSE)
            << text;
        EXPECT_EQ(devmode.GetSize(), 0u);
    }
    EXPECT_EQ(PrintTicketManager::GetDevmodeFromPrintTicketString(nullptr, devmode), E_POINTER);
}

TEST(PrintReadStreamAdapterTest, StatReportsTheSizeAndKeepsThePosition)
{
    auto read = Make(new FakeReadStream("0123456789"));
    auto stream = Make(new CPrintReadStreamToIStream(read));
    char buffer[4];
    ULONG got = 0;
    // Moves the position to 3 of 10 before Stat. Finding the size must not leave the stream
    // anywhere else, or the next read would skip or repeat bytes.
    EXPECT_EQ(stream->Read(buffer, 3, &got), S_OK);
    STATSTG stat{};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.cbSize, 10u);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    ASSERT_NE(stat.pwcsName, nullptr);
    EXPECT_EQ(std::u16string(stat.pwcsName), u"PrintReadStream");
    // With STATFLAG_DEFAULT the name is allocated for the caller, who has to free it.
    // STATFLAG_NONAME below leaves it null, so nothing is left to free there.
    CoTaskMemFree(stat.pwcsName);
    EXPECT_EQ(read->position, 3u);
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.pwcsName, nullptr);
    EXPECT_EQ(stream->Write("x", 1, &got), E_NOTIMPL);
    EXPECT_EQ(stream->Clone(nullptr), E_NOTIMPL);
    EXPECT_EQ(stream->Read(nullptr, 1, &got), E_POINTER);
    void* out = nullptr;
    EXPECT_EQ(stream->QueryInterface(IStream::kIid, &out), S_OK);
    // Gives back the reference that QueryInterface added through out. The smart pointer still
    // holds its own.
    stream->Release();
}

TEST(PrintReadStreamAdapterTest, SequentialReadStopsAtTheEnd)
{
    auto read = Make(new FakeReadStream(std::string(50, 'a')));
    // Starts ten bytes into fifty, so forty remain. The request for a hundred gets those forty
    // with S_FALSE: a short read still delivers data, and the count has to be checked along with
    // the code.
    read->position = 10;
    CComPtr<ISequentialStream> stream;
    stream.Attach(new pfp::PrintReadStreamToSeqStream(read));
    char buffer[100];
    ULONG got = 0;
    EXPECT_EQ(stream->Read(buffer, 100, &got), S_FALSE);
    EXPECT_EQ(got, 40u);
    const int reads = read->reads;
    EXPECT_EQ(stream->Read(buffer, 100, &got), S_FALSE);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(read->reads, reads);  // the end was seen: no further read
    // This adapter insists on the count pointer and refuses null, even for a single byte.
    EXPECT_EQ(stream->Read(buffer, 1, nullptr), E_INVALIDARG);
    void* out = nullptr;
    // The adapter offers sequential reading only. Asked for IStream it refuses and sets the out
    // pointer to null.
    EXPECT_EQ(stream->QueryInterface(IStream::kIid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

// Rewinds first, because a stream that has just been written stands at its end. The loop goes by
// the count as well as the code, since a last short piece may come with S_FALSE and still hold
// data.
std::string StreamText(IStream* stream)
{
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    std::string text;
    char piece[4096];
    ULONG read = 0;
    while (stream->Read(piece, sizeof piece, &read) >= 0 && read > 0) {
        text.append(piece, read);
    }
    return text;
}

// SHCreateMemStream copies the bytes, so the text may be a temporary. Attach takes over the
// reference it returns without adding another.
CComPtr<IStream> StreamOf(const std::string& text)
{
    CComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size())));
    return stream;
}

// A merge takes from the delta the settings of the requested scope and of the narrower ones, and
// keeps the base's for wider scopes. Base and delta differ in every setting they share, so each
// value in the result shows which side it came from.
TEST(PrintTicketProviderTest, MergeReplacesTheScopesSettingsByName)
{
    HPTPROVIDER provider = nullptr;
    ASSERT_EQ(PTOpenProvider(u"Office", 1, &provider), S_OK);
    const std::string base = TicketText(Feature("PageOrientation", "Portrait") + Feature("JobCollateAllDocuments", "Uncollated") +
                                        "<psf:ParameterInit name=\"psk:DocumentCopies\"><psf:Value xsi:type=\"xsd:integer\">1</psf:Value></psf:ParameterInit>");
    const std::string delta = TicketText(Feature("PageOrientation", "Landscape") + Feature("JobCollateAllDocuments", "Collated") +
                                         Feature("PageMediaType", "Plain") +
                                         "<psf:ParameterInit name=\"psk:DocumentCopies\"><psf:Value xsi:type=\"xsd:integer\">3</psf:Value></psf:ParameterInit>");
    struct Case {
        EPrintTicketScope scope;
        const char* orientation;
        const char* collate;
        const char* copies;
    };
    // Orientation belongs to the page, the copy count to the document and collation to the job. A
    // page merge thus changes only the orientation and keeps one copy, a document merge also takes
    // the three copies, and a job merge takes the collation too.
    const Case cases[] = {
        {kPTPageScope, "Landscape", "Uncollated", ">1<"},
        {kPTDocumentScope, "Landscape", "Uncollated", ">3<"},
        {kPTJobScope, "Landscape", "Collated", ">3<"},
    };
    for (const Case& c : cases) {
        CComPtr<IStream> result = StreamOf("");
        BSTR message = nullptr;
        // Base and delta are made afresh for each case, because a merge reads its streams and
        // leaves their positions moved.
        ASSERT_EQ(PTMergeAndValidatePrintTicket(provider, StreamOf(base), StreamOf(delta), c.scope, result, &message), S_OK);
        EXPECT_EQ(message, nullptr);
        const std::string merged = StreamText(result);
        EXPECT_NE(merged.find(std::string("psk:") + c.orientation), std::string::npos) << merged;
        EXPECT_NE(merged.find(std::string("psk:") + c.collate), std::string::npos) << merged;
        EXPECT_NE(merged.find(c.copies), std::string::npos) << merged;
        EXPECT_NE(merged.find("psk:Plain"), std::string::npos);  // a page feature the base lacked
        EXPECT_EQ(tavik::test::XmllintComplaints(merged), "") << merged;
    }
    CComPtr<IStream> result = StreamOf("");
    BSTR message = nullptr;
    // A delta with a DTD is refused. On failure the merge hands out a message that the caller must
    // free, while the successful merges above left it null.
    EXPECT_EQ(PTMergeAndValidatePrintTicket(provider, StreamOf(base), StreamOf("<!DOCTYPE x [<!ENTITY a \"b\">]><x>&a;</x>"),
                                            kPTJobScope, result, &message),
              E_FAIL);
    EXPECT_NE(message, nullptr);
    SysFreeString(message);
    EXPECT_EQ(PTCloseProvider(provider), S_OK);
    // A provider handle is good for one close; the second is answered with an error code.
    EXPECT_EQ(PTCloseProvider(provider), E_INVALIDARG);
    EXPECT_EQ(PTOpenProvider(u"", 1, &provider), E_INVALIDARG);
}

// Two entries succeed, S_OK for the first and S_FALSE for the repeat, and each needs its own
// CoUninitialize. The attempt with the other threading model is refused and not counted, so two
// exits bring the count back to zero.
TEST(ComApartmentTest, EntriesAreCountedPerThread)
{
    EXPECT_EQ(CoApartmentEntries(), 0);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    CoUninitialize();
    CoUninitialize();  // one too many: nothing happens
    EXPECT_EQ(CoApartmentEntries(), 0);
}

}  // namespace printticketmanager_test
