// The XPS print path's document events: the job's identity and name, the
// DEVMODE of the widest print ticket, the start of the document at the
// first page, and a job that carries no identifier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/docevent.h"
#include "win/hresult.h"
#include "win/unicodetext.h"

namespace xpsdocumentevents_test {

using tavik::test::DevmodeBuilder;

std::string Base64(const std::vector<std::uint8_t>& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t chunk = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += alphabet[(chunk >> 18) & 63];
        text += alphabet[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return text;
}

// A print ticket whose DEVMODE snapshot has the copies given; a few bytes
// of noise come before its "<".
std::string TicketWithCopies(short copies)
{
    std::vector<std::uint8_t> devmode = DevmodeBuilder().Fresh().Build();
    reinterpret_cast<DEVMODEW*>(devmode.data())->dmCopies = copies;
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<psf:PrintTicket xmlns:psf=\"" +
           Utf16ToUtf8(PrintSchema::kFrameworkNamespaceUri) + "\" xmlns:xsi=\"" +
           Utf16ToUtf8(PrintSchema::kXmlSchemaInstanceNamespaceUri) + "\" xmlns:xsd=\"" +
           Utf16ToUtf8(PrintSchema::kXmlSchemaNamespaceUri) + "\" xmlns:tk=\"" +
           Utf16ToUtf8(PrintSchema::kUserKeywordsNamespaceUri) +
           "\" version=\"1\"><psf:ParameterInit name=\"tk:PageDevmodeSnapshot\"><psf:Value xsi:type=\"xsd:string\">" +
           Base64(devmode) + "</psf:Value></psf:ParameterInit></psf:PrintTicket>";
}

// The properties of one event, kept alive with their texts.
class Properties {
public:
    Properties& Identifier(LONG id)
    {
        Add(u"JobIdentifier").propertyValue = Int32(id);
        return *this;
    }
    Properties& Name(const std::u16string& name)
    {
        m_texts.push_back(name);
        PrintPropertyValue value{};
        value.ePropertyType = kPropertyTypeString;
        Add(u"JobName").propertyValue = value;
        m_stringOf.push_back(m_properties.size() - 1);
        return *this;
    }
    Properties& Ticket(const std::string& text)
    {
        m_blobs.push_back(text);
        PrintPropertyValue value{};
        value.ePropertyType = kPropertyTypeBuffer;
        Add(u"printticket").propertyValue = value;
        m_blobOf.push_back(m_properties.size() - 1);
        return *this;
    }
    PrintPropertiesCollection* Get()
    {
        for (std::size_t i = 0; i < m_properties.size(); ++i) {
            m_properties[i].propertyName = m_names[i].data();
        }
        for (std::size_t i = 0; i < m_stringOf.size(); ++i) {
            m_properties[m_stringOf[i]].propertyValue.value.propertyString = m_texts[i].data();
        }
        for (std::size_t i = 0; i < m_blobOf.size(); ++i) {
            auto& blob = m_properties[m_blobOf[i]].propertyValue.value.propertyBlob;
            blob.cbBuf = static_cast<DWORD>(m_blobs[i].size());
            blob.pBuf = m_blobs[i].data();
        }
        m_collection.numberOfProperties = static_cast<ULONG>(m_properties.size());
        m_collection.propertiesCollection = m_properties.data();
        return &m_collection;
    }

private:
    static PrintPropertyValue Int32(LONG id)
    {
        PrintPropertyValue value{};
        value.ePropertyType = kPropertyTypeInt32;
        value.value.propertyInt32 = id;
        return value;
    }
    PrintNamedProperty& Add(const std::u16string& name)
    {
        m_names.push_back(name);
        m_properties.emplace_back();
        return m_properties.back();
    }
    std::vector<std::u16string> m_names;
    std::vector<std::u16string> m_texts;
    std::vector<std::string> m_blobs;
    std::vector<std::size_t> m_stringOf;
    std::vector<std::size_t> m_blobOf;
    std::vector<PrintNamedProperty> m_properties;
    PrintPropertiesCollection m_collection{};
};

class XpsDocumentEventsTest : public tavik::test::StateRootTest {
protected:
    XpsDocumentEventsTest() : m_printer(CXString("Xps Printer"))
    {
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x8 | 0x400);
        m_ui = new TavikUI;
    }
    ~XpsDocumentEventsTest() override
    {
        m_ui->Release();
        Job().DeleteJobData();
    }

    HANDLE Handle() { return m_printer.GetPrinterHandle(false); }
    VirtualizedPDevJobDataMgr Job() { return VirtualizedPDevJobDataMgr(static_cast<HDC>(INVALID_HANDLE_VALUE), Handle()); }
    std::int32_t Item(std::uint32_t id)
    {
        std::int32_t value = 0;
        Job().GetLongValue(id, value);
        return value;
    }
    short StoredCopies()
    {
        ByteBuffer devmode;
        Job().GetBytesValue(1, devmode);
        return devmode.GetSize() >= sizeof(DEVMODEW) ? reinterpret_cast<const DEVMODEW*>(devmode.GetData())->dmCopies
                                                     : short(0);
    }
    INT Event(INT event, PrintPropertiesCollection* properties)
    {
        INT result = 77;
        EXPECT_EQ(m_ui->DocumentEvent(Handle(), static_cast<HDC>(INVALID_HANDLE_VALUE), event,
                                      properties != nullptr ? sizeof *properties : 0, properties, 0, nullptr, &result),
                  S_OK);
        return result;
    }

    Printer m_printer;
    TavikUI* m_ui = nullptr;
};

TEST_F(XpsDocumentEventsTest, TheWidestTicketGivesTheDevmode)
{
    Properties start;
    start.Identifier(41).Name(u"Quarterly.xps");
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRE, start.Get()), 1);
    EXPECT_EQ(Item(16), 41);
    EXPECT_EQ(Item(35), 1);
    EXPECT_EQ(Item(36), 15);
    CXString name;
    Job().GetStringValue(7, name);
    EXPECT_EQ(name, CXString("Quarterly.xps"));

    // Sequence, document and page tickets each above 2000 bytes: the
    // sequence's wins, later narrower ones are ignored.
    struct Case {
        INT event;
        short copies;
        short kept;
        std::int32_t scope;
    };
    for (const Case& c : {Case{7, 7, 7, 7}, Case{8, 8, 7, 7}, Case{9, 9, 7, 7}}) {
        Properties ticket;
        if (c.event == 7) {
            ticket.Identifier(41);
        }
        const std::string text = TicketWithCopies(c.copies);
        ASSERT_GT(text.size(), 2000u);
        ticket.Ticket(text);
        EXPECT_EQ(Event(c.event, ticket.Get()), 1);
        EXPECT_EQ(StoredCopies(), c.kept) << c.event;
        EXPECT_EQ(Item(36), c.scope) << c.event;
    }
}

TEST_F(XpsDocumentEventsTest, APageTicketAloneIsTakenAndSmallTicketsAreNot)
{
    Properties start;
    start.Identifier(7);
    Event(DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRE, start.Get());

    // Exactly 2000 bytes: ignored; nothing without an input either.
    std::string small = "<psf:PrintTicket/>";
    small.resize(2000, ' ');
    Properties tiny;
    tiny.Ticket(small);
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPRINTTICKETPRE, tiny.Get()), 1);
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTPRINTTICKETPRE, nullptr), 1);
    EXPECT_EQ(Item(36), 15);
    EXPECT_EQ(StoredCopies(), 0);

    Properties page;
    page.Ticket(TicketWithCopies(3));
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDPAGEPRINTTICKETPRE, page.Get()), 1);
    EXPECT_EQ(Item(36), 9);
    EXPECT_EQ(StoredCopies(), 3);

    // Cancelling the job drops its data.
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_CANCELJOB, nullptr), 1);
    EXPECT_EQ(Item(35), 0);
    EXPECT_EQ(StoredCopies(), 0);
}

TEST_F(XpsDocumentEventsTest, AJobWithoutIdentifierStillWaitsForItsStart)
{
    Properties start;
    start.Name(u"Untitled");
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRE, start.Get()), 1);
    EXPECT_EQ(Item(16), 0);
    EXPECT_EQ(Item(35), 1);
    EXPECT_EQ(Item(36), 15);
    // The same job's ticket event does not start it again.
    Properties ticket;
    ticket.Ticket(TicketWithCopies(2));
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRINTTICKETPRE, ticket.Get()), 1);
    EXPECT_EQ(Item(36), 7);
    EXPECT_EQ(StoredCopies(), 2);

    // The first page runs the start of the document and drops the job's
    // data; the second finds nothing to do.
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDPAGEEPRE, nullptr), 1);
    EXPECT_EQ(Item(35), 0);
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDPAGEEPRE, nullptr), 1);
    EXPECT_EQ(Item(35), 0);

    // A new identifier is a new job.
    Properties next;
    next.Identifier(8);
    Event(DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRE, next.Get());
    EXPECT_EQ(Item(35), 1);
    EXPECT_EQ(Item(16), 8);
}

TEST_F(XpsDocumentEventsTest, OtherXpsEventsAnswerSuccessAndUnknownOnesNot)
{
    for (INT event : {2, 4, 5, 10, 11, 12, 13}) {
        EXPECT_EQ(Event(event, nullptr), 1) << event;
    }
    EXPECT_EQ(Event(15, nullptr), 0);
    EXPECT_EQ(Event(DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRE, nullptr), 1);
    EXPECT_EQ(Item(35), 0);
}

}  // namespace xpsdocumentevents_test
