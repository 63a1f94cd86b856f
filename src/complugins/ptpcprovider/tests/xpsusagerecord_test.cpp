// The usage record of a job on the XPS path: sent as one JSON line to the
// telemetry sink only when the user shares diagnostic data, with the
// driver's facts, how the printer is installed and reached, and the job's
// counts.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "complugins/ptpcprovider/xpsfilterexports.h"
#include "ptpcprovidertesting.h"
#include "spooler/printjobs.h"
#include "tavik/outsidetool.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/telemetryutil.h"

namespace xpsusagerecord_test {

using namespace ptpcprovidertesting;
namespace fs = std::filesystem;

constexpr std::int32_t kShareDiagnosticData = 1154;
constexpr std::int32_t kShareEnabled = 11287;
constexpr std::int32_t kShareDisabled = 11288;
constexpr std::int32_t kLanguage = 860;
constexpr std::int32_t kLanguageUseSystem = 9860;
constexpr std::int32_t kFrench = 9870;

// The tests store device settings in the printer, send a record, and read the sink file back. Send
// answers 0 whether or not a record was written, so the sink is the evidence to look at.
class XpsUsageRecordTest : public ProviderTest {
protected:
    void SetUp() override { m_printer = MakeProviderPrinter("xps usage", kXpsPrinter); }

    // The device settings: sharing, and the language (the system's unless told).
    void Share(std::int32_t value, std::int32_t language = kLanguageUseSystem)
    {
        // Both settings are written as one list that replaces the stored one, so a call that names
        // no language puts it back to the system's.
        AttributeBytesRawList settings;
        for (const auto& [feature, option] : {std::pair(kShareDiagnosticData, value), std::pair(kLanguage, language)}) {
            settings.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                                      std::make_unique<AttributeBytesOptionValue>(
                                                          std::make_unique<AttributeBytesValueId>(option), true)));
        }
        Printer(m_printer).SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                               settings.GetAttributeBytesRawListState());
    }
    long Send(DWORD jobId)
    {
        // The ticket is empty and has no DEVMODE, so the copies in the record come from the
        // printer's stored default.
        CComPtr<IXMLDOMDocument2> document = Ticket("");
        PrintTicketXmlDocument ticket(document);
        return SendTelemetryDataForXPS(m_printer, &ticket, jobId);
    }
    // Returns the whole sink, or an empty string when the file does not exist.
    static std::string Sink()
    {
        std::ifstream in(TelemetryUtil::GetSinkPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The last record's print event as "key=value" lines, in key order,
    // texts then numbers, read by python's json.
    static std::string LastRecord()
    {
        // The script reads the last line alone, so earlier records do not disturb a test that
        // sends several. An empty sink makes lines[-1] fail, so a missing record does not pass for
        // an empty one. The g format prints 1.0 as 1, which lets counts be compared as whole
        // numbers.
        return tavik::test::Python3Output(
            "import json, sys\n"
            "lines = open(sys.argv[1]).read().splitlines()\n"
            "record = json.loads(lines[-1])\n"
            "assert record['event'] == 'Print', record\n"
            "for k, v in sorted(record['properties'].items()): print(f'{k}={v}')\n"
            "for k, v in sorted(record['measurements'].items()): print(f'{k}={v:g}')\n",
            Sink());
    }
    DWORD StartJob()
    {
        DOC_INFO_1W info{};
        std::u16string name = u"usage job";
        info.pDocName = name.data();
        // A handle prints one document at a time: the job before ends first.
        EndDocPrinter(m_printer);
        return StartDocPrinterW(m_printer, 1, reinterpret_cast<const BYTE*>(&info));
    }
};

TEST_F(XpsUsageRecordTest, NothingIsSentUnlessSharingIsOn)
{
    // Two refusals come first, one with no setting stored and one with sharing turned off. The
    // sink must not even exist after them.
    EXPECT_EQ(Send(StartJob()), 0) << "no device setting";
    Share(kShareDisabled);
    EXPECT_EQ(Send(StartJob()), 0);
    EXPECT_FALSE(fs::exists(TelemetryUtil::GetSinkPath()));
    Share(kShareEnabled);
    EXPECT_EQ(Send(StartJob()), 0);
    // The full text is compared, so an added or lost field fails the test. Facts that are unknown
    // stay in the record with an empty value, as DriverName does, and a job without pages counts
    // 0.
    EXPECT_EQ(LastRecord(),
              "CallingApplication=\n"
              "ClientAppLang=System\n"
              "DriverInstall=Local\n"
              "DriverName=\n"
              "DriverPDL=XPS\n"
              "DriverType=V3\n"
              "DriverVersion=\n"
              "PrintPath=GDI\n"
              "ProductModel=" + Product(*Bind(m_printer)).GetModelName().ToUtf8() + "\n"
              "ServerDriverType=\n"
              "NumberCopies=" + std::to_string(reinterpret_cast<const DEVMODEW*>(
                                                   Printer::GetRawUserDefaultDevmode(m_printer).GetData())->dmCopies) +
              "\nNumberPages=0\n");
    const std::string sink = Sink();
    // The refused sends before must have added nothing, and the record must not be spread over
    // several lines.
    EXPECT_EQ(std::count(sink.begin(), sink.end(), '\n'), 1) << "one line";
}

TEST_F(XpsUsageRecordTest, HowThePrinterIsReachedAndInstalled)
{
    Share(kShareEnabled);
    struct Case {
        const char* name;
        const char* monitor;
        const char* portName;
        const char* address;
        std::int32_t protocol;
        const char* port;  // null: no field
    };
    // The three rows with an address on a standard port use different port names. The protocol is
    // stored under the port's name, so with a shared name the last of them would find the value
    // left by an earlier row and report a port.
    const Case cases[] = {
        {"an internet printing port", "Internet Printing Port", "http://192.0.2.9/ipp", "192.0.2.9", 0, "IPP"},
        {"a local port", "local monitor", "LPT1:", "", 0, "Local Port"},
        {"a web-services port", "WSD Port", "WSD-7f1c", "192.0.2.9", 0, "WSD"},
        {"a standard port, raw", "Standard TCP/IP Port", "IP_192.0.2.9", "192.0.2.9", 1, "TCP RAW"},
        {"a standard port, LPR", "Standard TCP/IP Port", "IP_192.0.2.10", "192.0.2.10", 2, "TCP LPR"},
        {"an address without a protocol", "Standard TCP/IP Port", "IP_192.0.2.11", "192.0.2.11", 0, nullptr},
        {"a USB port of another monitor", "USB Monitor", "USB001", "", 0, "USB"},
        {"anything else", "", "FILE:", "", 0, "OTHER"},
    };
    const Printer printer(m_printer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.SetPrinterPortMonitor(CXString(c.monitor));
        printer.SetPrinterPortName(CXString(c.portName));
        printer.SetCurrentPrinterIPOrHost(CXString(c.address));
        // Zero means that no protocol is written at all, which is how the row without a protocol
        // comes to have no DriverPort field.
        if (c.protocol != 0) {
            RegistryKey(3, CXString(TelemetryUtil::kTcpPortsKey) + CXString("\\") + CXString(c.portName),
                        KEY_ALL_ACCESS, true)
                .SetLongValue(CXString(TelemetryUtil::kTcpProtocolValue), c.protocol);
        }
        ASSERT_EQ(Send(StartJob()), 0);
        const std::string record = LastRecord();
        if (c.port == nullptr) {
            EXPECT_EQ(record.find("DriverPort="), std::string::npos) << record;
        } else {
            // The line breaks on both sides make this a match of the whole line. It can ask for
            // one in front because the keys are sorted and CallingApplication comes before
            // DriverPort.
            EXPECT_NE(record.find(std::string("\nDriverPort=") + c.port + "\n"), std::string::npos) << record;
        }
    }

    // This stays set on the printer, so it comes after the loop. It turns the install kind from
    // Local to Shared and fills in the server's driver type, which is empty for a local printer.
    printer.SetPrinterDataDword(CXString("RemotePrinterConnection"), 1);
    ASSERT_EQ(Send(StartJob()), 0);
    const std::string shared = LastRecord();
    EXPECT_NE(shared.find("DriverInstall=Shared\n"), std::string::npos) << shared;
    EXPECT_NE(shared.find("ServerDriverType=V3\n"), std::string::npos) << shared;
}

TEST_F(XpsUsageRecordTest, AJobTheSpoolerCannotTellOfHasNoPageCount)
{
    Share(kShareEnabled, kFrench);
    // No job was started here, so 4242 is not an id that StartJob returned. The page count must
    // then be left out and not reported as 0, while the copies, which do not depend on the job,
    // remain.
    ASSERT_EQ(Send(4242), 0);
    const std::string record = LastRecord();
    EXPECT_EQ(record.find("NumberPages="), std::string::npos) << record;
    EXPECT_NE(record.find("NumberCopies="), std::string::npos) << record;
    EXPECT_NE(record.find("ClientAppLang=fr\n"), std::string::npos) << record;
}

TEST_F(XpsUsageRecordTest, TheFirstPdlOfTheDriversFlagsNamesIt)
{
    Share(kShareEnabled);
    struct Case {
        std::uint32_t bits;
        const char* pdl;
    };
    // The rows with two bits fix the order of precedence: 0x80 wins over 0x40, and 0x40 over
    // 0x200. With 0x2 alone there is no language to name, so the field is left out.
    const Case cases[] = {{0x80 | 0x40, "PCL5"}, {0x40 | 0x200, "PCL6"}, {0x200, "PS"}, {0x80000, "PDF"}, {0x2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Overwrites the flags of the row before, so bits do not add up from case to case.
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, c.bits);
        ASSERT_EQ(Send(0), 0);
        const std::string record = LastRecord();
        if (c.pdl == nullptr) {
            EXPECT_EQ(record.find("DriverPDL="), std::string::npos) << record;
        } else {
            EXPECT_NE(record.find(std::string("DriverPDL=") + c.pdl + "\n"), std::string::npos) << record;
        }
    }
}

}  // namespace xpsusagerecord_test
