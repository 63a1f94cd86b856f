// The filter base classes, run by a fake pipeline that records every call
// the filter makes to its writer and its manager control.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fakepipeline.h"
#include "filterpipeline/filterutilities/streamfilterbase.h"
#include "filterpipeline/filterutilities/xpsfilterbase.h"
#include "filterpipeline/filterutilities/xpsinstreamoutfilterbase.h"
#include "filterticketsettings.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/printer.h"
#include "win/comapartment.h"

namespace filterbase_test {

using namespace fakepipeline;
using namespace filterticketsettings;

class FakeTicketFactory final : public ComObject<IPrintReadStreamFactory> {
public:
    HRESULT GetStream(IPrintReadStream** stream) override
    {
        *stream = new FakeReadStream(
            Document(UsualDeclarations(), Feature("PageOrientation", "Portrait")));
        return S_OK;
    }
};

// Counts the fixed documents and pages the base saw.
class ProbeXpsFilter : public XpsFilterBase {
public:
    std::int32_t Documents() const { return m_iFixedDocuments; }
    std::int32_t Pages() const { return m_iFixedPages; }
};

class FilterBaseTest : public tavik::test::StateRootTest {
protected:
    FilterBaseTest()
        : m_control(Make(new FakeManagerControl(&m_log))),
          m_communicator(Make(new FakeCommunicator)),
          m_bag(Make(new FakePropertyBag))
    {
        auto factory = Make(new FakeTicketFactory);
        m_bag->SetObject(u"PerUserPrintTicket", static_cast<IPrintReadStreamFactory*>(factory));
        m_bag->SetText(u"PrinterName", u"Office");
        m_bag->SetPointer(u"UserSecurityToken", nullptr);
    }

    int Count(const std::string& call) const { return static_cast<int>(std::count(m_log.begin(), m_log.end(), call)); }

    CallLog m_log;
    CComPtr<FakeManagerControl> m_control;
    CComPtr<FakeCommunicator> m_communicator;
    CComPtr<FakePropertyBag> m_bag;
};

TEST_F(FilterBaseTest, StreamFilterPassesEveryLengthThroughUnchanged)
{
    for (std::size_t length : {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097},
                               std::size_t{1} << 20}) {
        m_log.clear();
        std::string content(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            content[i] = static_cast<char>((i * 131) ^ (i >> 8));
        }
        auto reader = Make(new FakeReadStream(content));
        auto writer = Make(new FakeWriteStream(&m_log));
        m_communicator->reader = static_cast<IPrintReadStream*>(reader);
        m_communicator->writer = static_cast<IPrintWriteStream*>(writer);
        auto* filter = new XStreamFilterBase;
        ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
        EXPECT_EQ(filter->StartOperation(), S_OK) << length;
        EXPECT_EQ(writer->bytes, content) << length;
        EXPECT_EQ(writer->closes, 1);
        if (length == 0) {
            EXPECT_EQ(writer->writes, 1);  // the empty read is written once
        }
        EXPECT_EQ(CoApartmentEntries(), 0);
        filter->Release();
        EXPECT_EQ(m_log, (CallLog{"Close", "FilterFinished"})) << length;
    }
}

TEST_F(FilterBaseTest, XpsFilterHoldsDocumentsUntilTheFirstPage)
{
    auto provider = Make(new FakeXpsProvider);
    auto consumer = Make(new FakeXpsConsumer(&m_log));
    auto first = Make(new FakeDocument(u"/FD1"));
    auto second = Make(new FakeDocument(u"/FD2"));
    auto page = Make(new FakePage(u"/P1"));
    auto other = Make(new FakeOtherPart);
    provider->parts = {Make(new FakeXpsDocument).p, static_cast<IUnknown*>(static_cast<IFixedDocumentSequence*>(Make(new FakeSequence(u"/FDS")).p)),
                       static_cast<IFixedDocument*>(first), static_cast<IFixedDocument*>(second), other.p,
                       static_cast<IFixedPage*>(page)};
    m_communicator->reader = static_cast<IXpsDocumentProvider*>(provider);
    m_communicator->writer = static_cast<IXpsDocumentConsumer*>(consumer);
    auto* filter = new ProbeXpsFilter;
    ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
    EXPECT_EQ(filter->StartOperation(), S_OK);
    EXPECT_EQ(m_log, (CallLog{"SendXpsUnknown", "SendXpsDocument", "SendFixedDocumentSequence", "SendFixedDocument",
                              "SendFixedPage", "CloseSender", "FilterFinished"}));
    ASSERT_EQ(consumer->sent.size(), 5u);
    EXPECT_EQ(consumer->sent[0], other.p);
    EXPECT_EQ(consumer->sent[3], static_cast<IUnknown*>(static_cast<IFixedDocument*>(second)));
    EXPECT_EQ(filter->Documents(), 2);
    EXPECT_EQ(filter->Pages(), 1);
    filter->Release();
    EXPECT_EQ(Count("FilterFinished"), 1);
}

TEST_F(FilterBaseTest, XpsFilterHandsNothingOnWithoutAPage)
{
    auto provider = Make(new FakeXpsProvider);
    auto consumer = Make(new FakeXpsConsumer(&m_log));
    provider->parts = {Make(new FakeXpsDocument).p,
                       static_cast<IUnknown*>(static_cast<IFixedDocumentSequence*>(Make(new FakeSequence(u"/FDS")).p)),
                       static_cast<IUnknown*>(static_cast<IFixedDocument*>(Make(new FakeDocument(u"/FD1")).p))};
    m_communicator->reader = static_cast<IXpsDocumentProvider*>(provider);
    m_communicator->writer = static_cast<IXpsDocumentConsumer*>(consumer);
    auto* filter = new ProbeXpsFilter;
    ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
    EXPECT_EQ(filter->StartOperation(), S_OK);
    EXPECT_EQ(m_log, (CallLog{"CloseSender", "FilterFinished"}));
    EXPECT_EQ(filter->Documents(), 1);
    filter->Release();
}

TEST_F(FilterBaseTest, FilterFinishedIsReportedOnceInEveryOrder)
{
    using Step = std::function<void(IPrintPipelineFilter*)>;
    const Step start = [](IPrintPipelineFilter* f) { f->StartOperation(); };
    const Step shutdown = [](IPrintPipelineFilter* f) { f->ShutdownOperation(); };
    const std::vector<std::vector<Step>> orders = {
        {start, shutdown}, {shutdown, start}, {start}, {shutdown}, {}, {shutdown, shutdown, start, start}};
    for (std::size_t i = 0; i < orders.size(); ++i) {
        m_log.clear();
        auto reader = Make(new FakeReadStream("bytes"));
        auto writer = Make(new FakeWriteStream);
        m_communicator->reader = static_cast<IPrintReadStream*>(reader);
        m_communicator->writer = static_cast<IPrintWriteStream*>(writer);
        auto* filter = new XStreamFilterBase;
        ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
        for (const Step& step : orders[i]) {
            step(filter);
        }
        filter->Release();  // the last reference
        EXPECT_EQ(Count("FilterFinished"), 1) << "order " << i;
        EXPECT_EQ(Count("RequestShutdown:80004005"), 0) << "order " << i;
    }
}

TEST_F(FilterBaseTest, AFailureRequestsShutdownUnlessTheFilterFinished)
{
    for (bool shutDownFirst : {false, true}) {
        m_log.clear();
        auto reader = Make(new FakeReadStream("bytes"));
        auto writer = Make(new FakeWriteStream);
        writer->failWrites = true;
        m_communicator->reader = static_cast<IPrintReadStream*>(reader);
        m_communicator->writer = static_cast<IPrintWriteStream*>(writer);
        auto* filter = new XStreamFilterBase;
        ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
        if (shutDownFirst) {
            filter->ShutdownOperation();
            EXPECT_EQ(filter->StartOperation(), S_OK);
            EXPECT_EQ(m_log, CallLog{"FilterFinished"});
        } else {
            EXPECT_EQ(filter->StartOperation(), E_FAIL);
            EXPECT_EQ(m_log, (CallLog{"RequestShutdown:80004005", "FilterFinished"}));
        }
        filter->Release();
    }

    // A reader of the wrong kind: shutdown with E_FAIL.
    m_log.clear();
    auto provider = Make(new FakeXpsProvider);
    m_communicator->reader = static_cast<IXpsDocumentProvider*>(provider);
    m_communicator->writer = static_cast<IXpsDocumentProvider*>(provider);
    auto* filter = new XStreamFilterBase;
    ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
    EXPECT_EQ(filter->StartOperation(), E_FAIL);
    filter->Release();
    EXPECT_GE(Count("RequestShutdown:80004005"), 1);
    EXPECT_EQ(Count("FilterFinished"), 1);
}

TEST_F(FilterBaseTest, InitializeFilterWithANullArgument)
{
    auto* filter = new XStreamFilterBase;
    EXPECT_EQ(filter->InitializeFilter(nullptr, m_bag, m_control), E_POINTER);
    EXPECT_TRUE(m_log.empty());  // no control held yet
    ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
    EXPECT_EQ(filter->InitializeFilter(m_communicator, nullptr, m_control), E_POINTER);
    EXPECT_EQ(m_log, CallLog{"RequestShutdown:80004003"});
    // The same objects again leave their counts as they were.
    const ULONG before = m_bag->AddRef();
    m_bag->Release();
    ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
    ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
    EXPECT_EQ(m_bag->AddRef(), before);
    m_bag->Release();

    void* out = filter;
    EXPECT_EQ(filter->QueryInterface(IStream::kIid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(filter->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(filter->Release(), 1u);
    filter->Release();
}

TEST_F(FilterBaseTest, OutputDestinationFromThePort)
{
    struct Case {
        const char16_t* port;
        bool toFile;
        FilterBase::OuputDestinationEnum destination;
        const char16_t* fileName;
    };
    const Case cases[] = {
        {u"file:", true, FilterBase::OutputToFilePort, u""},
        {u"LPT1:", false, FilterBase::OutputToPrinterPort, u""},
        {u"C:\\out.prn", true, FilterBase::OutputToFilePathPort, u"C:\\out.prn"},
        {u"NUL:", false, FilterBase::OutputToNullPort, u""},
    };
    for (const Case& c : cases) {
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(u"Office", &printer, nullptr));
        Printer(printer).SetCurrentPrinterIPOrHost(CXString(c.port));
        auto bag = Make(new FakePropertyBag);
        bag->SetPointer(u"PrinterHandle", printer);
        auto* filter = new XStreamFilterBase;
        ASSERT_EQ(filter->InitializeFilter(m_communicator, bag, m_control), S_OK);
        EXPECT_EQ(filter->GetOutputDestinationEnum(), FilterBase::OutputNotChecked);
        EXPECT_EQ(filter->IsJobDefinitelyBeingPrintedToFile(), c.toFile);
        EXPECT_EQ(filter->GetOutputDestinationEnum(), c.destination);
        EXPECT_EQ(filter->GetOutputFilenameIfKnown().Str(), c.fileName);
        filter->Release();
        ClosePrinter(printer);
    }
    auto bag = Make(new FakePropertyBag);
    bag->SetText(u"PrintOutputFileName", u"/tmp/job.prn");
    auto* filter = new XStreamFilterBase;
    ASSERT_EQ(filter->InitializeFilter(m_communicator, bag, m_control), S_OK);
    EXPECT_TRUE(filter->IsJobDefinitelyBeingPrintedToFile());
    EXPECT_EQ(filter->GetOutputDestinationEnum(), FilterBase::OutputToNamedFile);
    bag->SetNumber(u"PrintJobId", 42);
    std::uint32_t job = 0;
    EXPECT_EQ(filter->GetJobIdFromPropertyBag(&job), S_OK);
    EXPECT_EQ(job, 42u);
    filter->Release();

    auto* lone = new XStreamFilterBase;
    EXPECT_EQ(lone->GetJobIdFromPropertyBag(&job), E_POINTER);
    EXPECT_EQ(job, 0xFFFFFFFFu);
    HANDLE handle = nullptr;
    EXPECT_EQ(lone->GetPrinterHandleFromPropertyBag(&handle), E_POINTER);
    EXPECT_EQ(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(lone->StartOperation(), E_PENDING);
    lone->Release();
}

TEST_F(FilterBaseTest, InStreamOutFilterWritesTheStreamAndIgnoresTheParts)
{
    auto provider = Make(new FakeXpsProvider);
    provider->parts = {static_cast<IUnknown*>(static_cast<IFixedPage*>(Make(new FakePage(u"/P1")).p))};
    auto output = Make(new FakeWriteStream(&m_log));
    m_communicator->reader = static_cast<IXpsDocumentProvider*>(provider);
    m_communicator->writer = static_cast<IPrintWriteStream*>(output);
    auto* filter = new XpsInStreamOutFilterBase;
    ASSERT_EQ(filter->InitializeFilter(m_communicator, m_bag, m_control), S_OK);
    EXPECT_EQ(filter->StartOperation(), S_OK);
    EXPECT_EQ(m_log, (CallLog{"Close", "FilterFinished"}));
    filter->Release();
}

}  // namespace filterbase_test
