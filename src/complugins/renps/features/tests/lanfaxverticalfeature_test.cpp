// The PDEV's LAN-fax object: the four escapes and their refusals, the
// cover sheet's one write, and the fax job attributes of each family.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/renps/features/lanfaxverticalfeature.h"
#include "complugins/renps/features/tests/spoolwritercapture.h"
#include "toolbelt/devicesettingsmanager.h"

namespace lanfaxverticalfeature_test {

using namespace renpstest;
using renps::LanFaxVerticalFeature;
using renps::NormalizeEmailList;

// Drives one LanFaxVerticalFeature the way a print job does: payloads go in through
// HandleLanFaxEscape, stay held in the object, and come out either as job lines in a
// PdlInsertionList or, for the cover sheet, through the spool writer. The helpers build the
// client's byte blocks field by field, Send passes a block in and Lines reads back what the object
// adds to the job. The held payloads are the shared state: a test sends first and then asks for
// lines, and may ask several times with another family, product or driver kind. The refusal tests
// also check that a bad block changes nothing that is held.
void PutDword(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Copies the UTF-16 units without a terminator; the text ends at the zeros the block was filled
// with. A text that fills its field therefore has no end, which the refusal tests make use of. The
// text must fit between the offset and the end of the block.
void PutText(std::vector<std::uint8_t>& bytes, std::size_t at, const std::u16string& text)
{
    std::memcpy(bytes.data() + at, text.data(), text.size() * 2);
}

// A recipients block: count, then per recipient the fax number and mailbox.
std::vector<std::uint8_t> Recipients(const std::vector<std::pair<std::u16string, std::u16string>>& recipients)
{
    // A count of 4 bytes, then 102 bytes per recipient: 94 for the fax number (47 units) and 8 for
    // the mailbox (4 units). One recipient makes 106 bytes.
    std::vector<std::uint8_t> block(4 + 102 * recipients.size(), 0);
    PutDword(block, 0, static_cast<std::uint32_t>(recipients.size()));
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        PutText(block, 4 + 102 * i, recipients[i].first);
        PutText(block, 4 + 102 * i + 94, recipients[i].second);
    }
    return block;
}

// The values of a settings block. The defaults make a block that is accepted as it stands, so a
// test sets just the fields it is about.
struct Settings {
    std::uint32_t confirmation = 8221;
    std::uint32_t resolution = 8111;
    std::uint32_t speed = 8105;
    bool delayed = false;
    std::u16string prefix;
    std::u16string charge;
    std::u16string time;
};

// Lays the settings out in the fixed 88 bytes: three 32-bit values at 0, 4 and 8, the delay flag
// in byte 12, then the texts at 14, 24 and 58. Byte 13 stays zero, which keeps the texts on even
// offsets. The prefix has room for 5 units, the charge text for 17 and the time for 15, each
// counting its terminator.
std::vector<std::uint8_t> SettingsBlock(const Settings& s)
{
    std::vector<std::uint8_t> block(88, 0);
    PutDword(block, 0, s.confirmation);
    PutDword(block, 4, s.resolution);
    PutDword(block, 8, s.speed);
    block[12] = s.delayed ? 1 : 0;
    PutText(block, 14, s.prefix);
    PutText(block, 24, s.charge);
    PutText(block, 58, s.time);
    return block;
}

// Fixture with a printer, a PDEV and one fax object set up as a PostScript fax job. The object's
// spool writer is a capture, so a test can see when the cover sheet is written and with which
// bytes.
class LanFaxTest : public PsPrinterTest {
protected:
    LanFaxTest() : PsPrinterTest(u"Tavik LAN Fax")
    {
        m_devobj.pdevOEM = &m_pdev;
        m_devobj.hPrinter = m_printer;
        m_fax.m_pSpoolWriter = &m_writer;
        // The PostScript bit; with it the lines go to the start of the stream, and with another
        // kind they follow the header comment.
        m_fax.m_driverKinds = 0x200;
        m_fax.m_veJobType = 7894;
    }

    // Sends one escape to the fixture's object. Without the last two arguments the call asks for
    // no output byte, which the object accepts.
    HRESULT Send(ULONG escape, const std::vector<std::uint8_t>& input, std::uint8_t* output = nullptr,
                 ULONG outputSize = 0)
    {
        // An empty input is passed as a null pointer with size 0, which is how the missing-input
        // case is made.
        return m_fax.HandleLanFaxEscape(&m_devobj, &m_pdev, escape, static_cast<ULONG>(input.size()),
                                        input.empty() ? nullptr : input.data(), outputSize, output);
    }

    // The lines of the fax object for the job (tkdv-driver-pdl pdl-ps when
    // asked): what the list writes at the start of the stream, then "|",
    // then what it writes after the header comment.
    std::string Lines(std::int32_t family, const char* productId, bool pdlPs = false)
    {
        // The settings list is built anew on each call, so the language option of one call does
        // not reach the next; the payloads held by m_fax do.
        AttributeBytesIndexedList list;
        SetOption(list, 36, 7894);
        if (pdlPs) {
            SetOption(list, 231, 7363);
        }
        MakeJobDevmode(list, [](DEVMODEW&) {});
        // The job's DEVMODE is put into the PDEV's item 1 before the lines are asked for, so that
        // this call works on the settings just made.
        m_pdev.SetBytes(1, ByteBuffer(m_devmodeBytes.data(), m_devmodeBytes.size()));
        m_fax.m_veControllerFamily = family;
        m_fax.m_strProductUniqueId = CXString(productId);
        PdlInsertionList items;
        // Items are added while the list is in its building state, and the build is finished
        // before anything is read back.
        items.SetState(PdlInsertionList::kStateBuilding);
        EXPECT_TRUE(m_fax.AddLanFaxJobPjl(m_printer, m_pdev, items, nullptr));
        items.FinishBuild();
        // The bar shows at which of the two places a line was written; a result of just "|" means
        // that neither place got anything.
        return Written(items, PSINJECT_BEGINSTREAM) + "|" + Written(items, PSINJECT_PSADOBE);
    }

    DEVOBJ m_devobj{};
    XOemPdevPs m_pdev;
    LanFaxVerticalFeature m_fax;
    SpoolWriterCapture m_writer;
};

TEST_F(LanFaxTest, EachEscapeRefusesMissingInputAndAnyOutputButOneByte)
{
    const std::vector<std::uint8_t> text = {'a', '@', 'b'};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> input;
        bool withOutput;
        ULONG outputSize;
        HRESULT expected;
        int outputByte;  // -1: left as it was
    };
    // The output is optional, but if there is one it must be exactly one byte: pointer and size
    // have to agree. With a good output byte, missing input is reported as 0 and success as 1;
    // with a bad output size nothing is written to it.
    const std::vector<Case> cases = {
        {"no input", {}, true, 1, E_FAIL, 0},
        {"output size 1 without an output", text, false, 1, E_FAIL, -1},
        {"an output of size 0", text, true, 0, E_FAIL, -1},
        {"an output of size 2", text, true, 2, E_FAIL, -1},
        {"no output at all", text, false, 0, S_OK, -1},
        {"one output byte", text, true, 1, S_OK, 1},
    };
    for (const Case& c : cases) {
        // 0xEE is neither 0 nor 1, so a byte that was left alone can be told from one that was
        // written.
        std::uint8_t out = 0xEE;
        EXPECT_EQ(Send(LanFaxVerticalFeature::kEscapeConfirmationEmail, c.input, c.withOutput ? &out : nullptr,
                       c.outputSize),
                  c.expected)
            << c.name;
        EXPECT_EQ(out, c.outputByte < 0 ? 0xEE : c.outputByte) << c.name;
    }
    // An unknown escape gets its own error code, and the text held from the accepted calls is
    // still there afterwards. The bytes were sent without a terminator, so the length comes from
    // the input size.
    EXPECT_EQ(Send(0xF43575CE, text), E_NOTIMPL);
    EXPECT_EQ(m_fax.m_strConfirmationEmail, CXString("a@b"));
}

TEST_F(LanFaxTest, ABlockIsTakenOnceAndABadOneLeavesTheHeldOneAlone)
{
    // The first recipients block stays; a second is refused.
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({{u"111", u"0"}})), S_OK);
    std::uint8_t out = 0xEE;
    // The second block is well formed and is refused because one is already held; the output byte
    // reports the refusal as 0.
    EXPECT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({{u"222", u"0"}}), &out, 1), E_FAIL);
    EXPECT_EQ(out, 0);
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeFaxSettings, SettingsBlock(Settings())), S_OK);
    EXPECT_EQ(Send(LanFaxVerticalFeature::kEscapeFaxSettings, SettingsBlock(Settings())), E_FAIL);
    // The lines show which block was kept: the number of the first must appear and that of the
    // second must not.
    const std::string lines = Lines(8431, "TVK-C100");
    EXPECT_NE(lines.find("\"111\""), std::string::npos) << lines;
    EXPECT_EQ(lines.find("222"), std::string::npos) << lines;
    // The e-mail text is replaced.
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeConfirmationEmail, {'x'}), S_OK);
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeConfirmationEmail, {'y'}), S_OK);
    EXPECT_EQ(m_fax.m_strConfirmationEmail, CXString("y"));
}

TEST_F(LanFaxTest, ABlockThatDoesNotHoldWhatItSaysIsRefused)
{
    // A block of 106 bytes with one record, whose count is then set to 4294967295.
    std::vector<std::uint8_t> huge = Recipients({{u"1", u"0"}});
    // 4 + 102 x count wraps to a small size in 32 bits.
    PutDword(huge, 0, 0xFFFFFFFFu);
    // Two records need 208 bytes; one byte less and the second mailbox is incomplete.
    std::vector<std::uint8_t> short1 = Recipients({{u"1", u"0"}, {u"2", u"0"}});
    short1.resize(short1.size() - 1);
    std::vector<std::uint8_t> longNumber = Recipients({{u"1", u"0"}});
    // Sets the low byte of all 47 units of the number, so no zero unit is left in the field to end
    // it.
    for (std::size_t at = 4; at < 4 + 94; at += 2) {
        longNumber[at] = '9';
    }
    // Four digits fill the 8 bytes of the mailbox and leave no room for its terminator, so three
    // is the longest mailbox that is taken.
    std::vector<std::uint8_t> longMailbox = Recipients({{u"1", u"1234"}});
    struct Case {
        const char* name;
        ULONG escape;
        std::vector<std::uint8_t> block;
    };
    // The settings size must match exactly: 87 bytes are refused, and so are 89, although all
    // fields would be present.
    std::vector<std::uint8_t> settings87 = SettingsBlock(Settings());
    settings87.pop_back();
    std::vector<std::uint8_t> settings89 = SettingsBlock(Settings());
    settings89.push_back(0);
    const std::vector<Case> cases = {
        {"a count past the block", LanFaxVerticalFeature::kEscapeRecipients, huge},
        {"a record cut short", LanFaxVerticalFeature::kEscapeRecipients, short1},
        {"a fax number without its end", LanFaxVerticalFeature::kEscapeRecipients, longNumber},
        {"a mailbox without its end", LanFaxVerticalFeature::kEscapeRecipients, longMailbox},
        {"three bytes", LanFaxVerticalFeature::kEscapeRecipients, {1, 0, 0}},
        {"settings of 87 bytes", LanFaxVerticalFeature::kEscapeFaxSettings, settings87},
        {"settings of 89 bytes", LanFaxVerticalFeature::kEscapeFaxSettings, settings89},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Send(c.escape, c.block), E_FAIL) << c.name;
    }
    // A refused block must not count as held, or the good one sent next would be turned away as a
    // second.
    EXPECT_FALSE(m_fax.HasRecipients());
    EXPECT_FALSE(m_fax.HasFaxSettings());
    // A good block is still taken afterwards.
    EXPECT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({{u"1", u"0"}})), S_OK);
}

TEST_F(LanFaxTest, TheCoverSheetIsWrittenOnceAtTheProlog)
{
    const std::vector<std::uint8_t> page = {'C', 'O', 'V', 'E', 'R'};
    // Held before the prolog: written there, once.
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeCoverSheet, page), S_OK);
    // Before the prolog is reached the escape just holds the page and writes nothing.
    EXPECT_EQ(m_writer.m_written, "");
    // The prolog arrives on the job's first page, the one place where a held sheet is written.
    m_pdev.m_jobPageCount = 1;
    m_fax.m_bPrologReached = true;
    EXPECT_EQ(m_fax.WriteCoverSheet(&m_devobj), S_OK);
    EXPECT_EQ(m_writer.m_written, "COVER");
    // A second call has nothing left to write and fails.
    EXPECT_EQ(m_fax.WriteCoverSheet(&m_devobj), E_FAIL);
    // The buffer is free again, so the escape succeeds, yet the sheet counts as done and the
    // captured output stays at one copy.
    EXPECT_EQ(Send(LanFaxVerticalFeature::kEscapeCoverSheet, page), S_OK) << "the first was freed once written";
    EXPECT_EQ(m_writer.m_written, "COVER");
}

TEST_F(LanFaxTest, ACoverSheetAfterTheProlog)
{
    const std::vector<std::uint8_t> page = {'C', 'O', 'V', 'E', 'R'};
    struct Case {
        const char* name;
        std::uint32_t pageAtProlog;
        const char* written;
    };
    const Case cases[] = {
        {"the prolog on the first page: written as it arrives", 1, "COVER"},
        {"the prolog past the first page: never written", 2, ""},
    };
    for (const Case& c : cases) {
        // A new object and a new writer per case, because an object remembers that its sheet is
        // done.
        LanFaxVerticalFeature fax;
        SpoolWriterCapture writer;
        fax.m_pSpoolWriter = &writer;
        m_pdev.m_jobPageCount = c.pageAtProlog;
        fax.m_bPrologReached = true;
        // The prolog comes with no sheet held, so this call fails in both cases; what differs is
        // what a sheet that arrives later may still do.
        EXPECT_EQ(fax.WriteCoverSheet(&m_devobj), E_FAIL) << c.name;
        // The escape reports success even when the sheet comes too late to be written, so the
        // caller cannot tell the two cases apart by the result.
        EXPECT_EQ(fax.HandleLanFaxEscape(&m_devobj, &m_pdev, LanFaxVerticalFeature::kEscapeCoverSheet,
                                         static_cast<ULONG>(page.size()), page.data(), 0, nullptr),
                  S_OK)
            << c.name;
        EXPECT_EQ(writer.m_written, c.written) << c.name;
    }
    // A write that fails still counts as done.
    LanFaxVerticalFeature fax;
    SpoolWriterCapture failing;
    failing.m_bFail = true;
    fax.m_pSpoolWriter = &failing;
    fax.HandleLanFaxEscape(&m_devobj, &m_pdev, LanFaxVerticalFeature::kEscapeCoverSheet,
                           static_cast<ULONG>(page.size()), page.data(), 0, nullptr);
    EXPECT_EQ(fax.WriteCoverSheet(&m_devobj), E_FAIL);
    // The sheet is released although the call failed, so the object does not keep it for another
    // try.
    EXPECT_FALSE(fax.HasCoverSheet());
}

TEST_F(LanFaxTest, TheBasaltFamilyGetsJobAttrLines)
{
    Settings settings;
    settings.prefix = u"9";
    settings.resolution = 8112;
    settings.confirmation = 8222;
    settings.speed = 8108;
    settings.delayed = true;
    // Line ends and quotes inside a text would end the PJL line or its quoted value, so they are
    // dropped: this time comes out as 2:00X. The second fax number below loses its escape
    // character and quote in the same way and becomes 456.
    settings.time = u"2:00\r\n\"X\"";
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({{u"123", u"7"}, {u"45\x1b\"6", u"0"}})),
              S_OK);
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeFaxSettings, SettingsBlock(settings)), S_OK);
    // The attribute lines stand before the language switch, since PJL is no longer read once the
    // language is entered. The prefix is joined with a dash, 9-123. Mailbox 7 adds {40007} to its
    // number, while mailbox 0 adds nothing.
    EXPECT_EQ(Lines(8433, "TVK-B1", true),
              "@PJL SET JOBATTR=\"@FARE=SUPERFINE\"\n"
              "@PJL SET JOBATTR=\"@TRRE=ONERROR\"\n"
              "@PJL SET JOBATTR=\"@TXHE=ON\"\n"
              "@PJL SET JOBATTR=\"@FAEN=9-123{20}{32}{40007}\"\n"
              "@PJL SET JOBATTR=\"@FAEN=9-456{20}{32}\"\n"
              "@PJL SET JOBATTR=\"@DESE=2:00X\"\n"
              "@PJL ENTER LANGUAGE=POSTSCRIPT\n|");
}

TEST_F(LanFaxTest, ABasaltJobThatIsNoFaxStillSwitchesTheLanguage)
{
    // A count of 0 in a block of 4 bytes is valid and is held, but it names nobody to send to, so
    // no attribute line follows. The language line then depends on the job's PDL option alone.
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({})), S_OK);
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeFaxSettings, SettingsBlock(Settings())), S_OK);
    EXPECT_EQ(Lines(8433, "TVK-B1", true), "@PJL ENTER LANGUAGE=POSTSCRIPT\n|");
    EXPECT_EQ(Lines(8433, "TVK-B1", false), "|");
    // Without any recipients block there is nothing at all.
    LanFaxVerticalFeature none;
    PdlInsertionList items;
    items.SetState(PdlInsertionList::kStateBuilding);
    none.AddLanFaxJobPjl(m_printer, m_pdev, items, nullptr);
    EXPECT_TRUE(items.Items().empty());
}

TEST_F(LanFaxTest, TheOtherFamiliesGetOidCommentsInTheFormTheDriverAndProductAsk)
{
    Settings settings;
    settings.prefix = u"9";
    settings.resolution = 8110;
    settings.speed = 8102;
    // The line end is dropped here too, so the charge line holds just 77.
    settings.charge = u"77\r\n";
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({{u"123", u"7"}})), S_OK);
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeFaxSettings, SettingsBlock(settings)), S_OK);
    // One text for all forms: # stands for the lead of a line and ~ for the mailbox. The first
    // line has no # because the form puts its lead in front. The prefix is joined with a comma in
    // this family, 9,123.
    const std::string body = "OID_ATT_FAX_COVER_SHEET FALSE;\n"
                             "#OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\n"
                             "#OID_ATT_FAX_RESOLUTION 0;\n"
                             "#OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_14400;\n"
                             "#OID_ATT_CREDIT_CARD \"77\";\n"
                             "#OID_ATT_FAX_DESTINATION_PHONE \"9,123\";\n"
                             "#OID_ATT_FAX_MAILBOX ~;\n";
    const auto form = [&](const std::string& lead, const std::string& mailbox) {
        std::string text = lead + body;
        // The search starts again from the front after each replacement, so it ends only because
        // no lead contains a # itself.
        for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#')) {
            text.replace(at, 1, lead);
        }
        return text.replace(text.find('~'), 1, mailbox);
    };
    struct Case {
        const char* name;
        std::uint64_t driverKinds;
        const char* product;
        std::string expected;
    };
    // The driver kind picks the place and the product picks the form: a PostScript job-attribute
    // model gets PJL comments and a quoted mailbox, other PostScript products get %% comments.
    // Another driver kind gets PJL comments with an unquoted mailbox, after the header comment.
    const std::vector<Case> cases = {
        {"PostScript, a product of no list", 0x200, "TVK-C100", form("%%", "7") + "|"},
        {"PostScript, a job-attribute model", 0x200, "TVK-H7250", form("@PJL COMMENT ", "\"7\"") + "|"},
        {"another driver kind", 0x40, "TVK-C100", "|" + form("@PJL COMMENT ", "7")},
    };
    for (const Case& c : cases) {
        // The same held payloads are written for each case; asking for the lines does not use them
        // up.
        m_fax.m_driverKinds = c.driverKinds;
        EXPECT_EQ(Lines(8431, c.product), c.expected) << c.name;
    }
}

TEST_F(LanFaxTest, TheEmailCaseNeedsTheDevicesNotificationOption)
{
    Settings settings;
    // Asks for confirmation by e-mail, which the object can grant only if the device's settings
    // offer it.
    settings.confirmation = 11028;
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({{u"1", u"0"}})), S_OK);
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeFaxSettings, SettingsBlock(settings)), S_OK);
    // Blanks, mixed separators, an empty last entry, a quote and a line end, all of which must be
    // gone from the address line.
    const std::string mail = " a@x.org , b@y.org ;\"\r\n";
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeConfirmationEmail, std::vector<std::uint8_t>(mail.begin(), mail.end())),
              S_OK);
    // Without the option: the confirmation sheet line.
    std::string lines = Lines(8431, "TVK-C100");
    EXPECT_NE(lines.find("%%OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("EMAIL"), std::string::npos) << lines;
    // With it: the two e-mail lines in its place.
    AttributeBytesIndexedList options;
    // The option sits inside the collection 926 of the device settings, and is saved to the
    // printer that Lines hands to the fax object.
    SetOption(options, 1051, 11036);
    AttributeBytesIndexedList device;
    SetCollection(device, 926, options);
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(device);
    ASSERT_TRUE(DeviceSettingsManager(Printer(m_printer)).SaveUpdatedDeviceSettingsFromDataModel(raw));
    lines = Lines(8431, "TVK-C100");
    // Searching for the four lines as one string also checks their order: the e-mail lines stand
    // between the cover sheet and the resolution, where the confirmation line was.
    EXPECT_NE(lines.find("%%OID_ATT_FAX_COVER_SHEET FALSE;\n"
                         "%%OID_ATT_FAX_NOTIFICATION_EMAIL_CONFIRMATION TRUE;\n"
                         "%%OID_ATT_FAX_NOTIFICATION_EMAIL_ADDRESS \"a@x.org;b@y.org\";\n"
                         "%%OID_ATT_FAX_RESOLUTION 1;\n"),
              std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("CONFIRMATION_SHEET"), std::string::npos) << lines;
}

TEST_F(LanFaxTest, AResetHandsTheHeldPayloadsToTheNewObject)
{
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({{u"1", u"0"}})), S_OK);
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeCoverSheet, {'C'}), S_OK);
    ASSERT_EQ(Send(LanFaxVerticalFeature::kEscapeConfirmationEmail, {'m'}), S_OK);
    m_fax.m_bPrologReached = true;
    LanFaxVerticalFeature next;
    // Set beforehand to show that TakeOver clears it; with the flag left on, the sheet just handed
    // over would count as written.
    next.m_bCoverSheetDone = true;
    next.TakeOver(m_fax);
    EXPECT_TRUE(next.HasRecipients());
    EXPECT_TRUE(next.HasCoverSheet());
    // The prolog flag of the old object is not handed on: the new object has its own prolog ahead,
    // and the held sheet waits for it.
    EXPECT_FALSE(next.m_bPrologReached);
    EXPECT_FALSE(next.m_bCoverSheetDone);
    EXPECT_EQ(next.m_strConfirmationEmail, CXString("m"));
    // The payloads are moved, not copied, so the old object ends up empty.
    EXPECT_FALSE(m_fax.HasRecipients());
    EXPECT_FALSE(m_fax.HasCoverSheet());
    // The old object takes a block again; the new one refuses a second.
    EXPECT_EQ(Send(LanFaxVerticalFeature::kEscapeRecipients, Recipients({{u"2", u"0"}})), S_OK);
    // 106 is 4 + 102, the size of a block with one recipient. The temporary block lives until the
    // call returns, so its data pointer stays valid throughout.
    EXPECT_EQ(next.HandleLanFaxEscape(&m_devobj, &m_pdev, LanFaxVerticalFeature::kEscapeRecipients, 106,
                                      Recipients({{u"3", u"0"}}).data(), 0, nullptr),
              E_FAIL);
}

TEST(LanFaxText, NormalizeEmailListAndTheItems)
{
    // Commas and semicolons both separate, blanks around an address go, and empty entries vanish,
    // so the result has single semicolons and none at the end. A text of separators alone becomes
    // empty.
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u" a@x.org , b@y.org ;", u"a@x.org;b@y.org"},
        {u"", u""},
        {u";;;", u""},
        {u"a@x.org", u"a@x.org"},
        {u"a@x.org,,;  b@y.org", u"a@x.org;b@y.org"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeEmailList(CXString(c.text)), CXString(c.expected)) << CXString(c.text).GetAsMultiByte(65001);
    }
    PdlInsertion item;
    // Values that the function does not set itself, so that an empty text can be seen to leave the
    // item as it was.
    item.m_key = 46;
    item.m_index = 17;
    EXPECT_FALSE(renps::LanFaxTextToItem(item, CXString(), 1));
    EXPECT_EQ(item.m_key, 46);
    EXPECT_EQ(item.m_index, 17);
    EXPECT_TRUE(renps::LanFaxTextToItem(item, CXString("line\n"), 2));
    EXPECT_EQ(item.m_key, 0);
    EXPECT_EQ(item.m_index, 2);
    // The data is the 5 bytes of the text, with no terminator counted in its size.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize()), "line\n");
}

}  // namespace lanfaxverticalfeature_test
