// Settings-document headers: which features belong to each kind of header,
// requested-attribute names, copies, and the multi-line display of each kind.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/driverversionattributes.h"

// Sets the members that the settings-tree and attribute-byte readers would
// fill, so the display can be seen with every line known.
class DriverVersionAttributesTestPeer {
public:
    static void FillAll(DriverVersionAttributes& a)
    {
        a.m_driverPdl = Value(7360);                // pdl-pclxl
        a.m_driverInBox = Value(7450);              // drv-is-inbox
        a.m_driverRenderer = Value(9406);           // renderer-pscript
        a.m_printerControllerFamily = Value(8430);  // tkdv-tamarack
        a.m_printerCompanyName = Value(8725);       // tkdv-printer-company-name-tavik
        a.m_creatorNameAttributes = Value(8825);    // windows-ps-driver
        a.m_creatorNamePdl = Value(8826);           // windows-pcl5e-driver
        a.m_creatorVersionAttributes = "5124.0.0.0";
        a.m_creatorVersionPdl = "4.2";
        a.m_printerProductUid = "TVK-PRD-0042";
        a.m_printerModelId = "tavik-c7130";
        a.m_driverUniqueFilenameChars = "7Q";
        a.m_printerName = "Floor 3 Colour";
        a.m_printerUri = RunTimeValue(622, "ipp://10.0.0.7/ipp/print");
        a.m_printerMakeAndModel = "Tavik C7130 PS";
        a.m_jobOriginatingUserName = "mkovac";
        a.m_jobOriginatingUserDomain = "ENG";
        a.m_senderName = "Maja Kovac";
        a.m_operationStatusCode = RunTimeValue(654, "successful-ok");
        a.m_tkdfMimeType = RunTimeValue(657, "application/vnd.tavik-tkdf+xml");
        a.m_userName = "mkovac";
        a.m_userDomain = "ENG";
        a.m_cbrApplications = {Value(8835), RunTimeValue(612, "winword.exe")};
        a.m_cbrApplicationsAllBut = {RunTimeValue(613, "notepad.exe")};
        a.m_documentFormat = Value(8630);  // application/postscript
        a.m_jobPasswordEncryption = RunTimeValue(639, "aes-256");
        a.m_whichJobs = Value(9910);    // completed
        a.m_saveContext = Value(8787);  // mailbox
        a.m_operationId = RunTimeValue(655, "get-jobs");
        a.m_pSaveLocationMailboxNumber = std::make_unique<std::int32_t>(12);
        a.m_pJobLimit = std::make_unique<std::int32_t>(50);
        a.m_pJobPasswordSupplied = std::make_unique<bool>(true);
        a.m_pMyJobs = std::make_unique<bool>(false);
        a.m_requestedAttributesAsStrings = {"media", "media-supported", "sides"};
        a.m_unsupportedRequestedAttributesAsStrings = {"sides"};
        a.m_requestedAttributes = DriverVersionAttributes::ProcessRequestedAttributeStringsToGetIds(
            a.m_requestedAttributesAsStrings, a.m_unsupportedRequestedAttributesAsStrings);
        a.m_pDateTimeAtCreation = std::make_unique<UtcTime>(2024, 3, 5, 14, 7, 9, 0);
        a.m_pTimeZoneOffset = std::make_unique<std::int32_t>(-60);
        a.m_pPrinterModelVersion = std::make_unique<std::int32_t>(3);
        a.m_pDevCapabilityPrintRatePpm = std::make_unique<std::int32_t>(45);
        a.m_pDriverVersion = std::make_unique<DriverVersion>(5124, 0, 0, 0);
    }

    static void SetDriverVersion(DriverVersionAttributes& a, const DriverVersion& version)
    {
        a.m_pDriverVersion = std::make_unique<DriverVersion>(version);
    }
    static void SetOptionals(DriverVersionAttributes& a, std::int32_t number, bool flag)
    {
        *a.m_pJobLimit = number;
        *a.m_pMyJobs = flag;
        *a.m_pDriverVersion = DriverVersion(1, 2, 3, 4);
    }
    static void SetJobOriginatingUserDomain(DriverVersionAttributes& a, const CXString& domain)
    {
        a.m_jobOriginatingUserDomain = domain;
    }

private:
    static ValueId Value(int value) { return ValueId(static_cast<DataModelIds::tagValueEnum>(value)); }
    static ValueId RunTimeValue(int feature, const char* name)
    {
        return ValueId::GetValueIdForStringValue(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)), name);
    }
};

namespace driverversionattributes_test {

using namespace DataModelIds;
using Kind = DriverVersionAttributes::KindOfDriverDataEnum;

DriverVersionAttributes Filled(Kind kind)
{
    DriverVersionAttributes attributes(kind);
    DriverVersionAttributesTestPeer::FillAll(attributes);
    return attributes;
}

// The golden texts number the run-time values of the filled header from the
// first run-time number on; other tests in the same process may have made
// run-time values before, so the display's numbers are shifted back to that.
std::string WithGoldenRunTimeNumbers(std::string text)
{
    constexpr int kGoldenFirst = 11293;
    constexpr int kFilledCount = 10;
    DriverVersionAttributes probe;
    DriverVersionAttributesTestPeer::FillAll(probe);
    const int first = static_cast<int>(probe.GetPrinterUri().GetValueEnum());
    if (first == kGoldenFirst) {
        return text;
    }
    const auto shown = [](int value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d (0x%x)", value, static_cast<unsigned>(value));
        return std::string(buffer);
    };
    for (int k = 0; k < kFilledCount; ++k) {
        const std::string from = shown(first + k);
        const std::string to = shown(kGoldenFirst + k);
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

std::string Display(const DriverVersionAttributes& attributes, int kind)
{
    return WithGoldenRunTimeNumbers(attributes
                                        .GetMultiLineDisplayString(
                                            static_cast<DriverVersionAttributes::DisplayStringOutputEnum>(2),
                                            static_cast<Kind>(kind))
                                        .ToUtf8());
}

// Golden text is written with visible escapes: "\t" a tab, "\r\n" the line
// end; the source's own line breaks are not part of it.
std::string Golden(const char* text)
{
    std::string golden;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            continue;
        }
        if (*p == '\\' && (p[1] == 't' || p[1] == 'r' || p[1] == 'n')) {
            golden += p[1] == 't' ? '\t' : p[1] == 'r' ? '\r' : '\n';
            ++p;
            continue;
        }
        golden += *p;
    }
    return golden;
}

const char* const kAttributeBytesRows = R"(
\tModel ID:\t\ttavik-c7130\tProduct UID:\tTVK-PRD-0042\r\n
\tCompany:\t'tkdv-printer-company-name-tavik' 8725 (0x2215)\r\n
\tPDL:\t\t'pdl-pclxl' 7360 (0x1cc0)\r\n
\tIn-Box:\t\t'drv-is-inbox' 7450 (0x1d1a)\r\n
\tRenderer:\t'renderer-pscript' 9406 (0x24be)\r\n
\tController:\t'tkdv-tamarack' 8430 (0x20ee)\r\n
\tUnique Characters:\t7Q\r\n
\tAttributes Creator:\t'windows-ps-driver' 8825 (0x2279)\t\tVersion:\t5124.0.0.0\r\n
\tPDL Creator:\t'windows-pcl5e-driver' 8826 (0x227a)\t\tVersion:\t4.2\r\n
\tPrint Rate:\t45\tModel Version:\t3\r\n
)";

const char* const kVersionRows = R"(
\tDriver Version:\t5124.0.0.0 (0x14040000, 0x00000000)\r\n
\t\t(Note: Importing into driver version 5130.0.0.0) <-- *DIFFERENT*\r\n
)";

TEST(DriverVersionAttributes, DisplayOfEachKindOfHeader)
{
    const struct {
        Kind kind;
        std::string golden;
    } cases[] = {
        {DriverVersionAttributes::KODD_ATTRIBUTE_BYTES, Golden("AttributeBytes created by:\\r\\n") + Golden(kVersionRows) +
                                                           Golden(kAttributeBytesRows) + Golden(R"(
\tPrinter Name:\tFloor 3 Colour\t\tURI:\t\t'ipp://10.0.0.7/ipp/print' ipp://10.0.0.7/ipp/print 11293 (0x2c1d)\r\n
\tJob Originating User|Domain:\tmkovac @ ENG\r\n
\tPrinter Make|Model:\tTavik C7130 PS\r\n
)")},
        {DriverVersionAttributes::KODD_TKIF, Golden("TKIF created by:\\r\\n") + Golden(kVersionRows) + Golden(R"(
\tAttributes Creator:\t'windows-ps-driver' 8825 (0x2279)\t\tVersion:\t5124.0.0.0\r\n
\tPDL Creator:\t'windows-pcl5e-driver' 8826 (0x227a)\t\tVersion:\t4.2\r\n
)")},
        {DriverVersionAttributes::KODD_CBRS, Golden("CBRs created by:\\r\\n") + Golden(kVersionRows) + Golden(R"(
\tOperation ID:\t'get-jobs' get-jobs 11299 (0x2c23)\t\tStatus Code:\t'successful-ok' successful-ok 11294 (0x2c1e)\r\n
\tCreation Time:\t2024-03-05T14:07:09.000Z\t\tTime Zone Offset:\t-60\r\n
\tPrinter Make|Model:\tTavik C7130 PS\r\n
\tAttributes Creator:\t'windows-ps-driver' 8825 (0x2279)\t\tVersion:\t5124.0.0.0\r\n
\tPrinter Name:\tFloor 3 Colour\t\tURI:\t\t'ipp://10.0.0.7/ipp/print' ipp://10.0.0.7/ipp/print 11293 (0x2c1d)\r\n
\tTKDF Mime Type:\t'application/vnd.tavik-tkdf+xml' application/vnd.tavik-tkdf+xml 11295 (0x2c1f)\r\n
\tJob Originating User|Domain:\tmkovac @ ENG\r\n
\tContext:\r\n
\t\tUser Name|Domain:\t\tmkovac @ ENG\r\n
\t\tApplications (2 apps):\tunknown-application, winword.exe\r\n
\t\tApplications-All-But (1 apps):\tnotepad.exe\r\n
)")},
        {DriverVersionAttributes::KODD_TKCAP, Golden("TKDF created by:\\r\\n") + Golden(kVersionRows) + Golden(R"(
\tOperation ID:\t'get-jobs' get-jobs 11299 (0x2c23)\t\tStatus Code:\t'successful-ok' successful-ok 11294 (0x2c1e)\r\n
\tCreation Time:\t2024-03-05T14:07:09.000Z\t\tTime Zone Offset:\t-60\r\n
\tPrinter Make|Model:\tTavik C7130 PS\r\n
\tAttributes Creator:\t'windows-ps-driver' 8825 (0x2279)\t\tVersion:\t5124.0.0.0\r\n
\tPrinter Name:\tFloor 3 Colour\t\tURI:\t\t'ipp://10.0.0.7/ipp/print' ipp://10.0.0.7/ipp/print 11293 (0x2c1d)\r\n
\tJob Originating User|Domain:\tmkovac @ ENG\tRequesting User Name:\tMaja Kovac\r\n
\tJob Password:\t<Specified> Encryption: 'aes-256' aes-256 11298 (0x2c22)\r\n
\tSave Context:\t'mailbox' 8787 (0x2253)\t\tSave Mailbox #:\t12\r\n
\tJob Limit:\t\t50\t\tMy Jobs:\t\tFalse\tWhich Jobs: 'completed' 9910 (0x26b6)\r\n
\tTKDF Mime Type:\t'application/vnd.tavik-tkdf+xml' application/vnd.tavik-tkdf+xml 11295 (0x2c1f)\r\n
\tDocument Format:\t'application/postscript' 8630 (0x21b6)\r\n
\tRequested Attributes (2 items)):\t\r\n
\t\tmedia [Feat='media' 162 (0xa2)]\r\n
\t\tmedia-supported [Cap='media-supported' 162 (0xa2) & CAPTYPE_SUPPORTED_VALUES (24005 / 0x5dc5)]\r\n
\r\n
\tUnsupported Attributes (1 items)):\t\r\n
\t\tsides\r\n
\r\n
)")},
        {DriverVersionAttributes::KODD_SETTINGS_ATTRIBUTE_BYTES,
         Golden("AttributeBytes created by:\\r\\n") + Golden(kVersionRows) + Golden(kAttributeBytesRows)},
    };
    for (const auto& c : cases) {
        const DriverVersionAttributes header = Filled(c.kind);
        // Asked for any kind, the header shows its own.
        EXPECT_EQ(Display(header, DriverVersionAttributes::KODD_ANY), c.golden) << c.kind;
        EXPECT_EQ(Display(header, c.kind), c.golden) << c.kind;
        // The layout is the one asked for, whatever the header's kind.
        EXPECT_EQ(Display(Filled(DriverVersionAttributes::KODD_ANY), c.kind), c.golden) << c.kind;
        EXPECT_EQ(Display(Filled(DriverVersionAttributes::KODD_TKIF), c.kind), c.golden) << c.kind;
    }
}

TEST(DriverVersionAttributes, AnEmptyHeaderShowsEveryLineUnspecified)
{
    EXPECT_EQ(Display(DriverVersionAttributes(), DriverVersionAttributes::KODD_ANY), Golden(R"(
AttributeBytes created by:\r\n
\tDriver Version:\t<Unspecified>\r\n
\t\t(Note: Importing into driver version 5130.0.0.0) <-- *DIFFERENT*\r\n
\tModel ID:\t\t<Unspecified>\tProduct UID:\t<Unspecified>\r\n
\tCompany:\t<Unspecified>\r\n
\tPDL:\t\t<Unspecified>\r\n
\tIn-Box:\t\t<Unspecified>\r\n
\tRenderer:\t<Unspecified>\r\n
\tController:\t<Unspecified>\r\n
\tUnique Characters:\t<Unspecified>\r\n
\tAttributes Creator:\t<Unspecified>\t\tVersion:\t<Unspecified>\r\n
\tPDL Creator:\t<Unspecified>\t\tVersion:\t<Unspecified>\r\n
\tPrint Rate:\t0 <Unspecified>\tModel Version:\t0 <Unspecified>\r\n
\tPrinter Name:\t<Unspecified>\t\tURI:\t\t<Unspecified>\r\n
\tJob Originating User|Domain:\t<Unspecified> @ <Unspecified>\r\n
\tPrinter Make|Model:\t<Unspecified>\r\n
)"));
    EXPECT_EQ(Display(DriverVersionAttributes(DriverVersionAttributes::KODD_TKCAP), DriverVersionAttributes::KODD_ANY),
              Golden(R"(
TKDF created by:\r\n
\tDriver Version:\t<Unspecified>\r\n
\t\t(Note: Importing into driver version 5130.0.0.0) <-- *DIFFERENT*\r\n
\tOperation ID:\t<Unspecified>\t\tStatus Code:\t<Unspecified>\r\n
\tCreation Time:\t<Unspecified>\t\tTime Zone Offset:\t<Unspecified>\r\n
\tPrinter Make|Model:\t<Unspecified>\r\n
\tAttributes Creator:\t<Unspecified>\t\tVersion:\t<Unspecified>\r\n
\tPrinter Name:\t<Unspecified>\t\tURI:\t\t<Unspecified>\r\n
\tJob Originating User|Domain:\t<Unspecified> @ <Unspecified>\tRequesting User Name:\t<Unspecified>\r\n
\tJob Password:\t<Unspecified>\r\n
\tSave Context:\t<Unspecified>\t\tSave Mailbox #:\t<Unspecified>\r\n
\tJob Limit:\t\t<Unspecified>\t\tMy Jobs:\t\t <Unspecified>\tWhich Jobs: <Unspecified>\r\n
\tTKDF Mime Type:\t<Unspecified>\r\n
\tDocument Format:\t<Unspecified>\r\n
\tRequested Attributes (0 items)):\t\r\n
\r\n
\tUnsupported Attributes (0 items)):\t\r\n
\r\n
)"));
    EXPECT_EQ(Display(DriverVersionAttributes(DriverVersionAttributes::KODD_CBRS), DriverVersionAttributes::KODD_ANY),
              Golden(R"(
CBRs created by:\r\n
\tDriver Version:\t<Unspecified>\r\n
\t\t(Note: Importing into driver version 5130.0.0.0) <-- *DIFFERENT*\r\n
\tOperation ID:\t<Unspecified>\t\tStatus Code:\t<Unspecified>\r\n
\tCreation Time:\t<Unspecified>\t\tTime Zone Offset:\t<Unspecified>\r\n
\tPrinter Make|Model:\t<Unspecified>\r\n
\tAttributes Creator:\t<Unspecified>\t\tVersion:\t<Unspecified>\r\n
\tPrinter Name:\t<Unspecified>\t\tURI:\t\t<Unspecified>\r\n
\tTKDF Mime Type:\t<Unspecified>\r\n
\tJob Originating User|Domain:\t<Unspecified> @ <Unspecified>\r\n
\tContext:\r\n
\t\tUser Name|Domain:\t\t<Unspecified> @ <Unspecified>\r\n
\t\tApplications:\t\tNone\r\n
\t\tApplications-All-But:\tNone\r\n
)"));
}

TEST(DriverVersionAttributes, DisplayDetails)
{
    for (int kind : {0, 7, -1}) {
        EXPECT_EQ(Display(Filled(DriverVersionAttributes::KODD_TKIF), kind), "") << kind;
    }

    // A header of this very build carries no marker.
    DriverVersionAttributes current(DriverVersionAttributes::KODD_TKIF);
    DriverVersionAttributesTestPeer::SetDriverVersion(current, gkoCurrentBuildDriverVersion);
    EXPECT_EQ(Display(current, DriverVersionAttributes::KODD_TKIF), Golden(R"(
TKIF created by:\r\n
\tDriver Version:\t5130.0.0.0 (0x140A0000, 0x00000000)\r\n
\t\t(Note: Importing into driver version 5130.0.0.0)\r\n
\tAttributes Creator:\t<Unspecified>\t\tVersion:\t<Unspecified>\r\n
\tPDL Creator:\t<Unspecified>\t\tVersion:\t<Unspecified>\r\n
)"));

    DriverVersionAttributes noDomain = Filled(DriverVersionAttributes::KODD_ATTRIBUTE_BYTES);
    DriverVersionAttributesTestPeer::SetJobOriginatingUserDomain(noDomain, "");
    EXPECT_NE(Display(noDomain, DriverVersionAttributes::KODD_ANY)
                  .find(Golden(R"(\tJob Originating User|Domain:\tmkovac @ <Unspecified>\r\n)")),
              std::string::npos);
}

TEST(DriverVersionAttributes, HeaderFeaturesOfEachKind)
{
    const auto Feature = [](int n) { return FeatureId(static_cast<tagFeatureEnum>(n)); };
    const auto Kinds = [&](const SettingId& setting) {
        std::string kinds;
        for (int kind = -1; kind <= 8; ++kind) {
            if (DriverVersionAttributes::IsDriverVersionAttributeFeature(setting, static_cast<Kind>(kind))) {
                kinds += (kinds.empty() ? "" : ",") + std::to_string(kind);
            }
        }
        return kinds;
    };
    EXPECT_EQ(Kinds(Feature(620)), "1,2,4,5");  // printer-name
    EXPECT_EQ(Kinds(Feature(253)), "1,2,6");    // tkdv-inbox
    EXPECT_EQ(Kinds(Feature(610)), "1,4");      // context
    EXPECT_EQ(Kinds(Feature(914)), "1,2,3,6");  // host-address, which has no member
    EXPECT_EQ(Kinds(Feature(937)), "1,5");      // tkdv-unsupported-requested-attributes
    // The creator of the attributes belongs to every header, known kind or not.
    EXPECT_EQ(Kinds(Feature(623)), "-1,0,1,2,3,4,5,6,7,8");
    EXPECT_EQ(Kinds(Feature(624)), "-1,0,1,2,3,4,5,6,7,8");
    EXPECT_EQ(Kinds(Feature(628)), "1,2,3,6");
    EXPECT_EQ(Kinds(Feature(2)), "");
    EXPECT_EQ(Kinds(Feature(175)), "");
    // Only features answer.
    EXPECT_EQ(Kinds(CapabilityId(static_cast<tagFeatureEnum>(620), CAPTYPE_SUPPORTED_CHARS)), "");
    EXPECT_EQ(Kinds(CapabilityId(static_cast<tagFeatureEnum>(623), CAPTYPE_SUPPORTED_VALUES)), "");
}

TEST(DriverVersionAttributes, TheOutermostSettingOfAPathDecides)
{
    const auto Is = [](const SettingIdentifier& id, Kind kind) {
        return DriverVersionAttributes::IsDriverVersionAttributeFeatureOrChildOfOne(id, kind);
    };
    const auto F = [](int n) { return static_cast<tagFeatureEnum>(n); };
    const SettingIdentifier contextApplications(F(610), F(612));
    EXPECT_TRUE(Is(contextApplications, DriverVersionAttributes::KODD_CBRS));
    EXPECT_FALSE(Is(contextApplications, DriverVersionAttributes::KODD_TKCAP));
    EXPECT_TRUE(Is(SettingIdentifier(F(911), F(913)), DriverVersionAttributes::KODD_TKIF));
    EXPECT_TRUE(Is(SettingIdentifier(F(620)), DriverVersionAttributes::KODD_ATTRIBUTE_BYTES));
    // A header feature below some other setting is not the header's.
    EXPECT_FALSE(Is(SettingIdentifier(F(210), F(620)), DriverVersionAttributes::KODD_ATTRIBUTE_BYTES));
    EXPECT_FALSE(Is(SettingIdentifier(), DriverVersionAttributes::KODD_ANY));
    // A capability of a header feature is no header feature.
    EXPECT_FALSE(Is(SettingIdentifier(F(623), CAPTYPE_SUPPORTED_VALUES), DriverVersionAttributes::KODD_ANY));
    EXPECT_TRUE(Is(SettingIdentifier(SettingIdentifier(F(610)), F(612), CAPTYPE_SUPPORTED_VALUES),
                   DriverVersionAttributes::KODD_CBRS));
}

std::vector<std::string> Texts(const std::vector<CXString>& texts)
{
    std::vector<std::string> utf8;
    for (const CXString& text : texts) {
        utf8.push_back(text.ToUtf8());
    }
    return utf8;
}

TEST(DriverVersionAttributes, RequestedNamesBecomeIdentifiers)
{
    std::vector<CXString> requested = {"all",  "media", "media-supported", "tkdv-no-such-name", "sides", "job-template",
                                       "printer-description", "adjust-bw-darkness-mode-default"};
    std::vector<CXString> unsupported = {"sides", "printer-description"};
    const std::vector<TvkSharedPtr<AttributeId>> ids =
        DriverVersionAttributes::ProcessRequestedAttributeStringsToGetIds(requested, unsupported);

    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0]->GetAttributeIdType(), AttributeId::ATTRID_FEATURE);
    EXPECT_EQ(static_cast<const FeatureId&>(*ids[0]).GetFeatureEnum(), 162);
    EXPECT_EQ(ids[1]->GetAttributeIdType(), AttributeId::ATTRID_CAPABILITY);
    EXPECT_EQ(static_cast<const CapabilityId&>(*ids[1]).GetFeatureEnum(), 162);
    EXPECT_EQ(static_cast<const CapabilityId&>(*ids[1]).GetCapabilityTypeEnum(), CAPTYPE_SUPPORTED_VALUES);
    // Unsupported names stay, the group names go unless unsupported, a
    // feature's name for defaults is no unique name.
    EXPECT_EQ(Texts(requested), (std::vector<std::string>{"media", "media-supported", "sides", "printer-description"}));
    EXPECT_EQ(Texts(unsupported), (std::vector<std::string>{"sides", "printer-description"}));
}

TEST(DriverVersionAttributes, CopiesOwnTheirOptionalsAndShareTheRequestedIdentifiers)
{
    const DriverVersionAttributes original = Filled(DriverVersionAttributes::KODD_TKCAP);
    DriverVersionAttributes copy(original);
    EXPECT_EQ(Display(copy, 1), Display(original, 1));
    DriverVersionAttributesTestPeer::SetOptionals(copy, 7, true);

    bool present = false;
    EXPECT_EQ(original.GetJobLimitOpAttr(present), 50);
    EXPECT_TRUE(present);
    EXPECT_FALSE(original.GetMyJobOpAttr(present));
    EXPECT_EQ(original.GetDriverVersion(present), DriverVersion(5124, 0, 0, 0));
    EXPECT_EQ(copy.GetJobLimitOpAttr(present), 7);
    EXPECT_TRUE(copy.GetMyJobOpAttr(present));
    EXPECT_EQ(copy.GetDriverVersion(present), DriverVersion(1, 2, 3, 4));
    ASSERT_EQ(copy.GetRequestedAttributes().size(), 2u);
    EXPECT_EQ(copy.GetRequestedAttributes()[0].get(), original.GetRequestedAttributes()[0].get());

    DriverVersionAttributes assigned(DriverVersionAttributes::KODD_CBRS);
    assigned = original;
    EXPECT_EQ(assigned.GetKindOfDriverData(), DriverVersionAttributes::KODD_TKCAP);
    EXPECT_EQ(Display(assigned, 1), Display(original, 1));
    DriverVersionAttributesTestPeer::SetOptionals(assigned, 9, true);
    EXPECT_EQ(original.GetJobLimitOpAttr(present), 50);

    const DriverVersionAttributes& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.GetJobLimitOpAttr(present), 9);
    EXPECT_EQ(assigned.GetRequestedAttributes()[1].get(), original.GetRequestedAttributes()[1].get());
}

TEST(DriverVersionAttributes, AnEmptyHeaderHasNothing)
{
    const DriverVersionAttributes empty(DriverVersionAttributes::KODD_TKIF);
    EXPECT_EQ(empty.GetKindOfDriverData(), DriverVersionAttributes::KODD_TKIF);
    EXPECT_EQ(DriverVersionAttributes().GetKindOfDriverData(), DriverVersionAttributes::KODD_ANY);
    EXPECT_TRUE(empty.GetDriverPdl().IsWildcard());
    EXPECT_TRUE(empty.GetPrinterName().IsEmpty());
    EXPECT_TRUE(empty.GetCbrApplicationsAsStrings().empty());
    bool present = true;
    EXPECT_EQ(empty.GetPrinterModelVersion(present), 0);
    EXPECT_FALSE(present);
    present = true;
    empty.GetDriverVersion(present);
    EXPECT_FALSE(present);
    present = true;
    empty.GetDateTimeAtCreation(present);
    EXPECT_FALSE(present);
}

}  // namespace driverversionattributes_test
