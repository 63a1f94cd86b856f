// The frame of the job ticket: the gate, the output forms and encodings,
// the export's filter for fax jobs, the media-type syntax of two products,
// the device-capabilities reset and the renderer's teardown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/renbase/tests/renbasetesting.h"
#include "deviceinterface/productidlists.h"
#include "tavik/outsidetool.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/registrykey.h"

namespace renbase_test {

using namespace renbasetesting;
using RenBaseSettings::Path;

// Drives RenBase::GenerateTkif from end to end and checks what lands in the output buffer. A test
// builds a TicketJobFixture over a list of supported settings, sets features on its services,
// describes the DEVMODE in a PrivateDevmode and reads the generated ticket back as text. Settings
// and DEVMODE must be in place before the ticket is generated, since both feed it. The last three
// tests look at side effects instead: capability reloads, diagnostic counters and the deletion of
// wrappers.
class RenBaseTest : public tavik::test::StateRootTest {};

// Each entry pairs a setting's path with a list of value numbers, which only the sides setting
// fills in here. Tests below look for elements such as copies and media-type in the ticket, so an
// entry taken out can break a case that does not mention this list.
const std::vector<Support> kBasicJob = {
    {{kCopies}, {}}, {{kSides}, {5420, 5421, 5422}}, {{kSheetCollate}, {}}, {{kJobName}, {}},
    {{kDocumentFormat}, {}}, {{kCreatorNameAttributes}, {}}, {{kCreatorVersionAttributes}, {}},
    {{kJobType}, {}}, {{kMediaCol, kMediaType}, {}}, {{kJobRecipientName}, {}},
};

TEST_F(RenBaseTest, TheGateRefusesWithoutAWrapperOrTheSwitch)
{
    // This renderer is given no wrapper, while the DEVMODE does carry the switch, so the refusal
    // is not the switch's doing. The buffer starts with text in it to show that a refused call
    // neither clears nor extends it.
    HostRenBase bare;
    PrivateDevmode devmode({PrintTkif()});
    ByteBuffer ticket("kept", 4);
    XOemPdev pdev;
    EXPECT_FALSE(bare.GenerateTkif(nullptr, devmode.Devmode(), &pdev, &devmode.Private(), ticket, 0x200, 0, nullptr,
                                   nullptr, nullptr));
    EXPECT_EQ(Text(ticket), "kept");

    TicketJobFixture job(kBasicJob);
    // A switch that is absent and one stored as false must refuse alike, this time with a wrapper
    // in place. The two objects are allocated in the loop's list and freed by the delete that ends
    // each pass, so the body has to run to its last line.
    for (PrivateDevmode* off : {new PrivateDevmode(), new PrivateDevmode({PrintTkif(false)})}) {
        ByteBuffer none("kept", 4);
        // Copies serves as the probe for whether the phases ran, because the copies phase can
        // replace it with the DEVMODE's count.
        job.Services().GetIntegerFeature(SettingIdentifier(kCopies)).SetValue(4);
        EXPECT_FALSE(job.renderer.GenerateTkif(job.handle, off->Devmode(), &job.pdev, &off->Private(), none, 0x200, 0,
                                               &job.product, nullptr, nullptr));
        EXPECT_EQ(Text(none), "kept");
        std::int32_t copies = 0;
        job.Services().GetIntegerFeature(SettingIdentifier(kCopies)).GetValue(copies, {});
        EXPECT_EQ(copies, 4) << "no setting touched";
        delete off;
    }
}

TEST_F(RenBaseTest, ThePostScriptTicketIsWellFormedXmlOfTheJob)
{
    TicketJobFixture job(kBasicJob);
    job.Services().GetOptionFeature(SettingIdentifier(kSides)).SetValue(ValueId(V(5421)));
    job.Services().GetIntegerFeature(SettingIdentifier(kCopies)).SetValue(3);
    // The DEVMODE repeats the 3 copies of the setting, since the copies phase can take dmCopies
    // over the job's own value. With both at 3 the expected element holds whichever of them is
    // used.
    PrivateDevmode devmode({PrintTkif()}, {}, [](DEVMODEW& d) { d.dmCopies = 3; });
    const std::string ticket = Text(job.Generate(devmode));
    EXPECT_EQ(tavik::test::XmllintComplaints(ticket), "");
    EXPECT_NE(ticket.find("<copies syntax=\"integer\">3</copies>"), std::string::npos) << ticket;
    EXPECT_NE(ticket.find("two-sided-long-edge"), std::string::npos);
    EXPECT_NE(ticket.find("application/postscript"), std::string::npos);
    EXPECT_NE(ticket.find("windows-ps-driver"), std::string::npos);
}

// Each line of a PJL ticket is a PJL comment ending in CR-LF.
bool IsPjlTicket(const std::string& ticket)
{
    // Without this check an empty ticket would skip the loop and count as PJL.
    if (ticket.empty()) {
        return false;
    }
    std::size_t at = 0;
    while (at < ticket.size()) {
        const std::size_t end = ticket.find("\r\n", at);
        // The prefix is exactly 10 characters, trailing space included. A last line without CR-LF
        // fails as well, so a truncated ticket is not taken for PJL.
        if (end == std::string::npos || ticket.compare(at, 10, "@PJL TKPT ") != 0) {
            return false;
        }
        at = end + 2;
    }
    return true;
}

// PDF gives PJL even at level 0, and XPS stays XML even at level 3. For the PostScript, PCL 6 and
// raster rows the level decides: 0 and 0.5 give XML, while 1, 2.5 and 4 give PJL, so the limit
// lies above 0.5 and no higher than 1.
TEST_F(RenBaseTest, TheEncodingFollowsTheDriverAndTheProductsTicketLevel)
{
    const struct {
        std::uint32_t kind;
        const char* tkptSupport;
        bool pjl;
    } cases[] = {
        {RenBase::kDriverPdf, "0", true},       {RenBase::kDriverPdf, "", true},
        {RenBase::kDriverXps, "3", false},      {RenBase::kDriverPostScript, "", false},
        {RenBase::kDriverPostScript, "0", false}, {RenBase::kDriverPostScript, "1", true},
        {RenBase::kDriverPostScript, "2.5", true}, {RenBase::kDriverPcl6, "1", true},
        {RenBase::kDriverPcl6, "0.5", false},   {RenBase::kDriverRaster, "4", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.kind) + " TKPT_SUPPORT=" + row.tkptSupport);
        TicketJobFixture job(kBasicJob);
        job.product.SetInfo(CXString("TKPT_SUPPORT"), CXString(row.tkptSupport));
        PrivateDevmode devmode({PrintTkif()});
        const std::string ticket = Text(job.Generate(devmode, row.kind));
        EXPECT_EQ(IsPjlTicket(ticket), row.pjl) << ticket;
        if (!row.pjl) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test: nothing may precede the XML declaration.
            EXPECT_EQ(ticket.rfind("<?xml", 0), 0u);
            EXPECT_EQ(tavik::test::XmllintComplaints(ticket), "");
        }
    }
}

// Option value 8701 brings the text header for all three driver kinds, including PDF, whose ticket
// is otherwise PJL. Value 8700 does not, and neither does a device with no settings stored, which
// is what 0 stands for in the table.
TEST_F(RenBaseTest, TheTextHeaderTakesThePlaceOfTheXmlTicketWhenTheDeviceAsksForIt)
{
    const struct {
        int installed;
        std::uint32_t kind;
        bool header;
    } cases[] = {
        {8701, RenBase::kDriverPostScript, true}, {8701, RenBase::kDriverPdf, true},
        {8701, RenBase::kDriverXps, true},        {8700, RenBase::kDriverPostScript, false},
        {0, RenBase::kDriverPostScript, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.installed);
        TicketJobFixture job(kBasicJob);
        if (row.installed != 0) {
            StoreDeviceSettings(job.printer, {ListEntry(kInstalledOptions, 0,
                                                        Raw({OptionEntry(kInstallableAsciiJobTicket, row.installed)}))});
        }
        job.Services().GetIntegerFeature(SettingIdentifier(kCopies)).SetValue(2);
        PrivateDevmode devmode({PrintTkif()}, {}, [](DEVMODEW& d) { d.dmCopies = 2; });
        const std::string ticket = Text(job.Generate(devmode, row.kind));
        EXPECT_EQ(ticket.rfind("%TVKbegin: 001.0300\n", 0) == 0, row.header) << ticket;
        EXPECT_EQ(ticket.find("%TVKcopyCount: 2\n") != std::string::npos, row.header);
    }
}

TEST_F(RenBaseTest, AFaxJobIsExportedThroughTheFaxFilter)
{
    for (const int type : {7894, 7890}) {
        SCOPED_TRACE(type);
        TicketJobFixture job(kBasicJob);
        // The recipient is put in the private settings rather than in the model, so it has to pass
        // through the phases before the export filter can drop it. Type 7894 loses it and type
        // 7890 keeps it.
        PrivateDevmode devmode({PrintTkif(), StringEntry(kJobRecipientName, CXString("Accounts"))});
        job.Services().GetOptionFeature(SettingIdentifier(kJobType)).SetValue(ValueId(V(type)));
        job.Services().GetIntegerFeature(SettingIdentifier(kCopies)).SetValue(1);
        const std::string ticket = Text(job.Generate(devmode));
        // Copies travel with either; the recipient only outside the fax filter.
        EXPECT_NE(ticket.find("<copies"), std::string::npos);
        EXPECT_EQ(ticket.find("Accounts") != std::string::npos, type != 7894) << ticket;
    }
}

TEST_F(RenBaseTest, TheMediaTypeSyntaxIsSwappedOnlyForTheListsProducts)
{
    RegistryKey lists(3, CXString(ProductIdLists::kSettingsKey), KEY_ALL_ACCESS, true);
    // The product under test is the second name, after a comma and a space, so the lookup has to
    // split the list and cope with the blank.
    lists.SetStringValue(CXString(ProductIdLists::kMediaTypeNameSyntax), CXString("NAMED1, TKPT9"));
    for (const char* product : {"TKPT9", "TKPT1"}) {
        SCOPED_TRACE(product);
        TicketJobFixture job(kBasicJob);
        job.product.SetPrinterProductUniqueId(CXString(product));
        job.Services().GetOptionFeature(Path(kMediaCol, kMediaType)).SetValue(ValueId(V(6800)));
        PrivateDevmode devmode({PrintTkif()});
        const std::string ticket = Text(job.Generate(devmode));
        const bool named = std::string(product) == "TKPT9";
        EXPECT_EQ(ticket.find("media-type syntax=\"name\"") != std::string::npos, named) << ticket;
        EXPECT_EQ(ticket.find("media-type syntax=\"keyword\"") != std::string::npos, !named);
    }
}

// Counts the reloads of its cached device capabilities.
class CountingServices : public ApplicationFeatureServices {
public:
    // The base class gets null for all five arguments, as the test needs nothing from it but the
    // overridden reload. This object is handed to GenerateTkif separately from the fixture's own
    // services.
    CountingServices() : ApplicationFeatureServices(nullptr, nullptr, nullptr, nullptr, nullptr) {}
    void ResetAndReloadDeviceCapabilities() override { ++reloads; }
    int reloads = 0;
};

TEST_F(RenBaseTest, CapabilitiesAreReloadedAfterAnXmlTicketWhenServicesAreGiven)
{
    TicketJobFixture job(kBasicJob);
    PrivateDevmode devmode({PrintTkif()});
    CountingServices services;
    ByteBuffer ticket;
    ASSERT_TRUE(job.renderer.GenerateTkif(job.handle, devmode.Devmode(), &job.pdev, &devmode.Private(), ticket,
                                          RenBase::kDriverPostScript, 0, &job.product, &services, nullptr));
    EXPECT_EQ(services.reloads, 1);
    ByteBuffer again;
    // Services are optional: with null the ticket is still written and the count stays at 1.
    EXPECT_TRUE(job.renderer.GenerateTkif(job.handle, devmode.Devmode(), &job.pdev, &devmode.Private(), again,
                                          RenBase::kDriverPostScript, 0, &job.product, nullptr, nullptr));
    EXPECT_EQ(services.reloads, 1);
}

TEST_F(RenBaseTest, TheCountersMarkEveryCallPastTheWrapperAndEveryTicketWritten)
{
    // The counters may already have moved in this process, so only the differences are compared.
    // Each event adds 1000: two calls get past the wrapper check and give 2000, but only the one
    // with the switch on writes a ticket.
    const std::int64_t calls = TavikUtilities::GetProcmonDiagnosticCounter(62);
    const std::int64_t written = TavikUtilities::GetProcmonDiagnosticCounter(63);
    TicketJobFixture job(kBasicJob);
    PrivateDevmode on({PrintTkif()});
    PrivateDevmode off;
    job.Generate(on);
    ByteBuffer none;
    EXPECT_FALSE(job.renderer.GenerateTkif(job.handle, off.Devmode(), &job.pdev, &off.Private(), none, 0x200, 0,
                                           &job.product, nullptr, nullptr));
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(62) - calls, 2000);
    EXPECT_EQ(TavikUtilities::GetProcmonDiagnosticCounter(63) - written, 1000);
}

// Says when it goes.
class CountingWrapper : public FakeJobWrapper {
public:
    // The counter is held by reference and raised in the destructor, so it must outlive the
    // wrapper. That is why the test declares its counters outside the renderer's scope.
    CountingWrapper(DataModelManager* model, int& deleted) : FakeJobWrapper(model), m_deleted(deleted) {}
    ~CountingWrapper() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST_F(RenBaseTest, TheRendererDeletesEachWrapperOnce)
{
    int first = 0;
    int second = 0;
    {
        HostRenBase renderer;
        renderer.SetJobWrapper(new CountingWrapper(nullptr, first), nullptr);
        // The renderer owns what it is given: setting a second wrapper deletes the first at once,
        // and the second lives until the renderer goes.
        renderer.SetJobWrapper(new CountingWrapper(nullptr, second), nullptr);
        EXPECT_EQ(first, 1) << "replaced";
        EXPECT_EQ(second, 0);
    }
    EXPECT_EQ(second, 1);
}

}  // namespace renbase_test
