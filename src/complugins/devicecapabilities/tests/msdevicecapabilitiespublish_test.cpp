#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devicecapabilities/tests/capabilityanswerblob.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"
#include "win/windows.h"

namespace msdevicecapabilitiespublish_test {

_tag_FormsInfoRec Paper(std::int32_t mediaSize, std::int32_t type, const std::string& name)
{
    _tag_FormsInfoRec record{};
    record.paperId = 1;
    record.mediaSize = mediaSize;
    record.type = type;
    SetDevCapsName(record.name, sizeof record.name, CXString(name.c_str()));
    return record;
}

DevCapsMediaReadyRec Media(const std::string& paper, const std::string& type)
{
    DevCapsMediaReadyRec record{};
    SetDevCapsName(record.paperName, sizeof record.paperName, CXString(paper.c_str()));
    SetDevCapsName(record.mediaTypeName, sizeof record.mediaTypeName, CXString(type.c_str()));
    return record;
}

// The multi-string a list of names gives: each name, one zero after it,
// zeros to count × slot units.
std::u16string MultiSz(const std::vector<std::string>& names, std::size_t slotUnits)
{
    std::u16string units;
    for (const std::string& name : names) {
        units += CXString(name.c_str()).Str();
        units.push_back(u'\0');
    }
    units.resize(std::max(units.size(), names.size() * slotUnits), u'\0');
    return units;
}

std::u16string UnitsOf(const ByteBuffer& bytes)
{
    std::u16string units(bytes.GetSize() / 2, u'\0');
    if (!units.empty()) {
        std::memcpy(units.data(), bytes.GetData(), units.size() * 2);
    }
    return units;
}

// A printer whose caches a model built, with single answers replaced as a
// test needs.
struct PublishPrinter {
    explicit PublishPrinter(const char* name) : printer(CXString(name))
    {
        printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.60"));
        handle = printer.GetPrinterHandle(false);
        MSDeviceCapabilities builder;
        builder.Initialize(handle, nullptr, false, 1, 0, 0);
        ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, handle, &builder);
        devcapsdevicemodel::DevcapsModel model({&builder}, services);
        builder.FinishInitialization();
    }
    void Store(const char* valueName, const ByteBuffer& blob)
    {
        MSDeviceCapabilities writer;
        writer.Initialize(handle, nullptr, false, 1, 0, 0);
        ASSERT_TRUE(writer.RefreshDataCache(false));
        writer.ExchangeForceWrites(1);
        writer.WriteCacheValue(CXString(valueName), &blob);
    }
    void Publish()
    {
        MSDeviceCapabilities caps;
        caps.Initialize(handle, nullptr, false, 1, 0, 0);
        caps.PublishCapabilities();
    }
    // The value's bytes under "DsDriver"; false when absent.
    bool Published(const char* valueName, ByteBuffer& bytes, DWORD& type) const
    {
        return printer.GetPrinterDataEx(CXString("DsDriver"), CXString(valueName), bytes, &type);
    }
    Printer printer;
    HANDLE handle = nullptr;
};

const std::string kLongPaper(50, 'P');
const std::string kLongType(30, 'T');

// The queue's sharing chooses the list; with no list the standard sizes
// stand in.
TEST(DirectoryPublishing, MediaReadyFollowsTheQueuesSharingAndFallsBackToTheStandardSizes)
{
    tavik::test::ScopedEnvironment sizes("TAVIK_PAPER_SIZES", "english");
    const std::string joined = kLongPaper + ", " + kLongType;
    struct Case {
        const char* what;
        DWORD attributes;
        bool mediaReady;  // whether the loaded-media answer is whole (else its records overrun it)
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"shared and published: paper names", Printer::kAttributeShared | Printer::kAttributePublished, true,
         {"Letter", "Letter Plain", "A4", "Legal"}},
        {"shared only: loaded media", Printer::kAttributeShared, true,
         {"Letter, Plain", joined.substr(0, 64), "A4"}},
        {"published only: loaded media", Printer::kAttributePublished, true,
         {"Letter, Plain", joined.substr(0, 64), "A4"}},
        {"no loaded media: the Letter records", 0, false, {"Letter", "Letter Plain"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Publish Media " + std::to_string(n++);
        PublishPrinter queue(name.c_str());
        queue.printer.SetPrinterAttributes(c.attributes);
        queue.Store("XPaperCaps", CapabilityAnswerBlob(DevCapsPaperHeader{0, 0, 0, 4},
                                       std::vector<_tag_FormsInfoRec>{Paper(6430, 25001, "Letter"),
                                                                      Paper(6430, 25002, "Letter Plain"),
                                                                      Paper(6436, 25001, "A4"),
                                                                      Paper(6430, 25005, "Legal")}));
        queue.Store("XMediaReady",
                    CapabilityAnswerBlob(DevCapsListHeader{0, c.mediaReady ? 3u : 4u},
                         std::vector<DevCapsMediaReadyRec>{Media("Letter", "Plain"), Media(kLongPaper, kLongType),
                                                           Media("A4", "")}));
        queue.Publish();
        ByteBuffer bytes;
        DWORD type = 0;
        ASSERT_TRUE(queue.Published("printMediaReady", bytes, type)) << c.what;
        EXPECT_EQ(type, REG_MULTI_SZ) << c.what;
        EXPECT_EQ(UnitsOf(bytes), MultiSz(c.expected, 65)) << c.what;
    }
}

// A connection is published only when it prints through an internet port.
TEST(DirectoryPublishing, ARemoteConnectionPublishesOnlyThroughAnInternetPort)
{
    struct Case {
        const char* monitor;
        bool published;
    };
    const Case cases[] = {{"Standard TCP/IP Port", false}, {"", false}, {"Internet Port", true}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Publish Remote " + std::to_string(n++);
        PublishPrinter queue(name.c_str());
        queue.printer.SetPrinterDataDword(CXString("RemotePrinterConnection"), 1);
        queue.printer.SetPrinterPortMonitor(CXString(c.monitor));
        queue.Publish();
        EXPECT_EQ(!queue.printer.EnumPrinterDataEx(CXString("DsDriver")).empty(), c.published) << c.monitor;
    }
}

// The yes/no answers are one byte, the speeds four; colour is asked with
// the old result 0xFFFFFFFF.
TEST(DirectoryPublishing, SingleAnswersAreWrittenWithTheirTypesAndSizes)
{
    PublishPrinter queue("Publish Singles");
    queue.Publish();
    struct Case {
        const char* value;
        std::uint16_t index;
        std::uint32_t oldResult;
        DWORD type;
        std::size_t size;
    };
    const Case cases[] = {
        {"printStaplingSupported", DC_STAPLE, 0, REG_BINARY, 1},
        {"printColor", DC_COLORDEVICE, 0xFFFFFFFFu, REG_BINARY, 1},
        {"printDuplexSupported", DC_DUPLEX, 0, REG_BINARY, 1},
        {"printPagesPerMinute", DC_PRINTRATEPPM, 0, REG_DWORD, 4},
        {"printRate", DC_PRINTRATE, 0, REG_DWORD, 4},
    };
    for (const Case& c : cases) {
        MSDeviceCapabilities reader;
        std::uint32_t answer = 0;
        const HRESULT code = reader.GetCachedDeviceCapabilities(nullptr, queue.handle, nullptr, c.index, nullptr,
                                                                nullptr, nullptr, c.oldResult, &answer);
        ByteBuffer bytes;
        DWORD type = 0;
        const bool written = queue.Published(c.value, bytes, type);
        ASSERT_EQ(written, SUCCEEDED(code)) << c.value;
        if (!written) {
            continue;
        }
        EXPECT_EQ(type, c.type) << c.value;
        ASSERT_EQ(bytes.GetSize(), c.size) << c.value;
        std::uint32_t expected = answer;
        if (c.size == 1) {
            expected &= 0xFF;
        }
        std::uint32_t got = 0;
        std::memcpy(&got, bytes.GetData(), bytes.GetSize());
        EXPECT_EQ(got, expected) << c.value;
    }
    ByteBuffer bins;
    DWORD type = 0;
    ASSERT_TRUE(queue.Published("printBinNames", bins, type));
    EXPECT_EQ(type, REG_MULTI_SZ);
    // 25-unit slots, each name terminated, the list ending in two zeros.
    const std::string program =
        "import struct, sys\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "assert len(data) % 50 == 0 and len(data) > 0, len(data)\n"
        "units = struct.unpack('<%dH' % (len(data) // 2), data)\n"
        "assert units[-1] == 0 and units[-2] == 0\n"
        "text = data.decode('utf-16-le').rstrip('\\0')\n"
        "names = text.split('\\0')\n"
        "assert all(0 < len(n) <= 24 for n in names), names\n"
        "assert len(names) == len(data) // 50, (names, len(data))\n"
        "print('ok')\n";
    EXPECT_EQ(tavik::test::Python3Output(program, std::string(reinterpret_cast<const char*>(bins.GetData()),
                                                              bins.GetSize())).substr(0, 2),
              "ok");
}

// Cut names, names that fill their slots, and no names.
TEST(DirectoryPublishing, MultiStringsCutNamesAndStayTerminated)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::size_t slot;
        std::u16string expected;
    };
    const std::string full(64, 'F');
    std::u16string filled = MultiSz({full, full}, 65);
    filled.push_back(u'\0');
    const Case cases[] = {
        {"short names", {"A", "BC"}, 65, MultiSz({"A", "BC"}, 65)},
        {"a bin name cut to 24", {std::string(30, 'B'), "Tray 2"}, 25,
         MultiSz({std::string(24, 'B'), "Tray 2"}, 25)},
        {"names filling their slots", {full, std::string(70, 'F')}, 65, filled},
        {"no names", {}, 65, std::u16string()},
    };
    for (const Case& c : cases) {
        std::vector<CXString> names;
        for (const std::string& name : c.names) {
            names.emplace_back(name.c_str());
        }
        ByteBuffer buffer;
        MSDeviceCapabilities::PutMultiSzNames(names, c.slot, buffer);
        EXPECT_EQ(UnitsOf(buffer), c.expected) << c.what;
    }
}

// An extractor that finds no answer fails with its buffer empty, and
// publishing leaves the value as it was.
TEST(DirectoryPublishing, AMissingAnswerLeavesTheOldValue)
{
    tavik::test::ScopedEnvironment sizes("TAVIK_PAPER_SIZES", "metric");
    PublishPrinter queue("Publish Keeps");
    queue.printer.SetPrinterAttributes(0);
    // Neither whole loaded media nor an A4 standard record.
    queue.Store("XMediaReady", CapabilityAnswerBlob(DevCapsListHeader{0, 2}, std::vector<DevCapsMediaReadyRec>{Media("A4", "")}));
    queue.Store("XPaperCaps", CapabilityAnswerBlob(DevCapsPaperHeader{0, 0, 0, 1},
                                   std::vector<_tag_FormsInfoRec>{Paper(6430, 25001, "Letter")}));
    const ByteBuffer old(u"Old\0", 8);
    queue.printer.SetPrinterDataExWrapper(CXString("DsDriver"), CXString("printMediaReady"), REG_MULTI_SZ, old);
    MSDeviceCapabilities caps;
    caps.Initialize(queue.handle, nullptr, false, 1, 0, 0);
    ByteBuffer buffer(4);
    EXPECT_EQ(caps.GetMediaReadyMultiSZCachedDeviceCapabilitiesByteBuffer(queue.handle, nullptr, buffer), E_FAIL);
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(caps.GetDefaultMediaReadyMultiSZByteBuffer(nullptr, nullptr, buffer), E_FAIL);
    caps.PublishCapabilities();
    ByteBuffer bytes;
    DWORD type = 0;
    ASSERT_TRUE(queue.Published("printMediaReady", bytes, type));
    EXPECT_EQ(UnitsOf(bytes), u"Old"  + std::u16string(1, u'\0'));
}

}  // namespace msdevicecapabilitiespublish_test
