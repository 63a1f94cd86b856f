// The XPS filter's media-type question: the tray the job takes decides,
// an envelope paper asks for envelopes, and the caller's value stays when
// nothing is decided.
#include "ptpcprovidertesting.h"

#include "complugins/ptpcprovider/xpsfilterexports.h"
#include "toolbelt/attributebyteslistvalue.h"

namespace xpsfilterexports_test {

using namespace ptpcprovidertesting;

// Asks GetMediaTypeFromXpsFilter about jobs put together by hand. Settings builds the job's lists,
// DevmodeWith turns them into a DEVMODE, and Ask stores that in a ticket and puts the question.
// The printer's default media type comes from the last argument of WritePasscodeRules, which
// therefore has to run before Ask. The tests start mediaType at kStationery, so finding it there
// afterwards means that the caller's value stayed.
constexpr std::int32_t kStationery = 6800;
constexpr std::int32_t kEnvelope = 6806;
constexpr std::int32_t kFaxJob = 7894;
constexpr std::int32_t kPrintJob = 7890;
constexpr std::int32_t kInputTray = 193;
constexpr std::int32_t kTrayAutomatic = 7165;
constexpr std::int32_t kTrayOne = 7153;
constexpr std::int32_t kLabels = 6805;
constexpr std::int32_t kUnspecified = 5001;

class XpsMediaTypeTest : public ProviderTest {
protected:
    void SetUp() override { m_printer = MakeProviderPrinter("xps", kXpsPrinter); }

    // The job's settings: its type, the job's tray, and the media type the
    // effective settings ask for.
    static AttributeBytesIndexedList Settings(std::int32_t jobType, std::int32_t tray, std::int32_t requested)
    {
        AttributeBytesIndexedList settings;
        SetOption(settings, PtPcIds::kJobType, jobType);
        AttributeBytesIndexedList media;
        SetOption(media, kInputTray, tray);
        SetOption(media, PtPcIds::kMediaType, requested);
        SetCollection(settings, PtPcIds::kMediaCol, media);
        AttributeBytesIndexedList effective;
        // The same media list goes in twice, once directly under the job and once inside the
        // effective settings.
        SetCollection(effective, PtPcIds::kMediaCol, media);
        SetCollection(settings, PtPcIds::kEffectiveCol, effective);
        return settings;
    }
    // A nested list is stored in raw form, so the members are imported into a raw list first,
    // which is then moved into the value.
    static void SetCollection(AttributeBytesIndexedList& list, std::int32_t feature,
                              const AttributeBytesIndexedList& members)
    {
        AttributeBytesRawList raw;
        raw.ImportFromIndexedList(members);
        list.SetAttributeBytes(AttributeBytesFeatureId(feature), AttributeBytesListValue(1, std::move(raw)));
    }
    // A null devmode leaves the ticket without a snapshot. The check inside is an EXPECT because a
    // fatal ASSERT cannot be used in a function that returns a value.
    long Ask(std::vector<std::uint8_t>* devmode, DataModelIds::tagValueEnum& mediaType)
    {
        CComPtr<IXMLDOMDocument2> document = Ticket("");
        PrintTicketXmlDocument ticket(document);
        if (devmode != nullptr) {
            EXPECT_EQ(ticket.AddOrReplacePageDevmodeSnapshotInPrintTicket(Devmode(*devmode)), S_OK);
        }
        return GetMediaTypeFromXpsFilter(m_printer, nullptr, &ticket, &mediaType);
    }

};

TEST_F(XpsMediaTypeTest, WhatTheTrayAndPaperDecide)
{
    struct Case {
        const char* name;
        std::int32_t jobType;
        std::int32_t tray;
        std::int16_t paper;
        std::int32_t expected;
    };
    const auto untouched = static_cast<std::int32_t>(kStationery);
    // Paper 20 is a Windows envelope size (DMPAPER_ENV_10), 9 is A4. On the automatic tray the
    // envelope decides; on tray 1 the printer's default does, so the last case ends at kLabels and
    // not at kEnvelope.
    const Case cases[] = {
        {"fax job on the automatic tray", kFaxJob, kTrayAutomatic, 9, untouched},
        {"fax job on an envelope paper", kFaxJob, kTrayAutomatic, 20, kEnvelope},
        {"print job, bin of the DEVMODE unmapped", kPrintJob, kTrayAutomatic, 9, untouched},
        {"fax job on tray 1: the printer's default media type", kFaxJob, kTrayOne, 9, kLabels},
        {"envelope paper on tray 1: the default media type after all", kFaxJob, kTrayOne, 20, kLabels},
    };
    WritePasscodeRules(m_printer, 0, 12, "", kLabels);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> devmode = DevmodeWith(m_printer, Settings(c.jobType, c.tray, kStationery));
        // Has to be set before Ask, which takes the snapshot of the DEVMODE.
        Devmode(devmode)->dmPaperSize = c.paper;
        auto mediaType = static_cast<DataModelIds::tagValueEnum>(kStationery);
        // The return value is 0 whether or not something was decided; only mediaType tells the
        // difference.
        EXPECT_EQ(Ask(&devmode, mediaType), 0);
        EXPECT_EQ(mediaType, c.expected);
    }
}

TEST_F(XpsMediaTypeTest, TheDefaultMediaTypeIsTakenOnlyAgainstARealRequest)
{
    struct Case {
        const char* name;
        std::int32_t requested;
        std::int32_t stored;
        std::int32_t expected;
    };
    // With kLabels both asked for and stored, the default is not taken and kStationery stays. The
    // last case asks for kStationery against a stored 11293 and gets kUnspecified, not the stored
    // number.
    const Case cases[] = {
        {"the same as asked", kLabels, kLabels, kStationery},
        {"nothing asked", kUnspecified, kLabels, kStationery},
        {"a value made at run time counts as unspecified", kStationery, 11293, kUnspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew in each round, as the stored default is part of the case.
        WritePasscodeRules(m_printer, 0, 12, "", c.stored);
        std::vector<std::uint8_t> devmode = DevmodeWith(m_printer, Settings(kFaxJob, kTrayOne, c.requested));
        auto mediaType = static_cast<DataModelIds::tagValueEnum>(kStationery);
        EXPECT_EQ(Ask(&devmode, mediaType), 0);
        EXPECT_EQ(mediaType, c.expected);
    }
}

TEST_F(XpsMediaTypeTest, ATicketWithoutDevmodeTakesThePrintersDefault)
{
    auto mediaType = static_cast<DataModelIds::tagValueEnum>(kStationery);
    // Having no DEVMODE in the ticket is not an error: the call still returns 0.
    EXPECT_EQ(Ask(nullptr, mediaType), 0);
    EXPECT_EQ(mediaType, kStationery);
}

TEST_F(XpsMediaTypeTest, MissingArgumentsAreRefused)
{
    CComPtr<IXMLDOMDocument2> document = Ticket("");
    PrintTicketXmlDocument ticket(document);
    auto mediaType = static_cast<DataModelIds::tagValueEnum>(kStationery);
    // Printer, ticket and result pointer are left out in turn. The second argument is null in the
    // successful calls above too, so it is not what gets refused.
    EXPECT_EQ(GetMediaTypeFromXpsFilter(nullptr, nullptr, &ticket, &mediaType), E_INVALIDARG);
    EXPECT_EQ(GetMediaTypeFromXpsFilter(m_printer, nullptr, nullptr, &mediaType), E_INVALIDARG);
    EXPECT_EQ(GetMediaTypeFromXpsFilter(m_printer, nullptr, &ticket, nullptr), E_INVALIDARG);
}

}  // namespace xpsfilterexports_test
