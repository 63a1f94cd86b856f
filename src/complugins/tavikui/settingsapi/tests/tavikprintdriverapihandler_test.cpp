// The driver settings API object before and around a session: the version
// record, the answers of every slot without a session (reads, writes,
// unreadable settings, the empty supported-features list, the slots not
// offered), the client codes and argument checks of the Create entries,
// a printer-properties session that opens without loading the workflow
// plug-in, and DEVMODEs the object refuses. Slots are called by index
// through the object's table, as a C caller reaches them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "complugins/tavikui/settingsapi/tests/settingscclient.h"
#include "tavik/testsupport.h"
#include "win/devmode.h"
#include "win/hresult.h"

namespace tavikprintdriverapihandler_test {

constexpr const char16_t* kPrinter = u"Settings Printer";

// The object's table of slots, as a C caller sees it.
using Slot = void*;
// A C++ object with virtual methods begins with the pointer to its table, and here that table must
// match the interface header's slot order. The cast reads this first word and picks the entry by
// its zero-based index, so a method inserted or moved in the interface shifts what an index
// reaches.
Slot SlotOf(ITavikDriverSettingsHelper* api, int index)
{
    return (*reinterpret_cast<Slot**>(api))[index];
}
// The slot is called with the object alone, which suits slots that take no further argument. The
// index isn't checked against the table's length.
HRESULT CallNoArguments(ITavikDriverSettingsHelper* api, int index)
{
    return reinterpret_cast<HRESULT (*)(ITavikDriverSettingsHelper*)>(SlotOf(api, index))(api);
}

// Searches the process's memory map line by line for the file name, so any mapped path that
// contains the text counts. When the map can't be opened the loop doesn't run and the answer is
// false, the same as for a library that isn't loaded.
bool IsMapped(const char* file)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(file) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class ApiObjectTest : public tavik::test::StateRootTest {
protected:
    // A new object for each test, since a session once opened stays with its object. It is given
    // back through Release, as a caller of the interface would do, and not by delete.
    ApiObjectTest() : m_api(new TavikPrintDriverApiHandler) {}
    ~ApiObjectTest() override { m_api->Release(); }

    ITavikDriverSettingsHelper* m_api;
};

// Compares the record byte for byte, so field widths and order count as well as values. The layout
// adds up to 4 + 4 + 2 + 2 + 4 + 7 * 2 = 30 bytes in little-endian order: 645 is 0x0285 and
// appears as 0x85, 0x02 at offsets 18 and 19.
TEST_F(ApiObjectTest, VersionRecordIsThirtyBytesOfFixedNumbersAndNeedsNoSession)
{
    const TAVIK_SETTINGS_VERSION_INFO* version = nullptr;
    ASSERT_EQ(m_api->GetVersionInfo(&version), S_OK);
    ASSERT_NE(version, nullptr);
    // pack('<IIHHI7H', 1, 0, 3, 4, 0, 5, 645, 5, 0, 0, 0, 0)
    const std::uint8_t expected[30] = {1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 4, 0, 0, 0, 0, 0,
                                       5, 0, 0x85, 0x02, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(version, expected, sizeof expected), 0);
    // The second call must give the same address, so a caller may compare or keep the pointer
    // while the object lives, and no call builds a record of its own.
    const TAVIK_SETTINGS_VERSION_INFO* again = nullptr;
    ASSERT_EQ(m_api->GetVersionInfo(&again), S_OK);
    EXPECT_EQ(again, version);
    EXPECT_EQ(m_api->GetVersionInfo(nullptr), E_POINTER);
}

// Shows which refusal wins when several apply. Writes answer read-only and not "no session",
// secret or write-only settings answer "not readable" before the session is looked at, and a null
// keyword gives E_FAIL where a null out pointer gives E_POINTER.
TEST_F(ApiObjectTest, WithoutSessionReadsAndWritesAnswerTheirCodes)
{
    const WCHAR* text = u"x";
    BOOL flag = TRUE;
    LONG number = 7;
    BYTE* answer = reinterpret_cast<BYTE*>(1);
    DWORD count = 9;
    struct Case {
        const char* what;
        HRESULT result;
        HRESULT expected;
    };
    // The calls run while the table is being filled, from top to bottom, and share the same out
    // variables. The loop below only compares the results already stored.
    const Case cases[] = {
        {"get keyword", m_api->GetStringOrKeywordValue(u"sides", &text, &flag), TAVIK_SETTINGS_E_NO_SESSION},
        {"get integer", m_api->GetIntValue(u"tkdv-ms-copies", &number, &flag), TAVIK_SETTINGS_E_NO_SESSION},
        {"get boolean", m_api->GetBooleanValue(u"sides", &flag, &flag), TAVIK_SETTINGS_E_NO_SESSION},
        {"supported", m_api->IsFeatureSupported(u"sides", &flag), TAVIK_SETTINGS_E_NO_SESSION},
        {"values", m_api->GetSupportedKeywordValues(u"sides", &answer, &count), TAVIK_SETTINGS_E_NO_SESSION},
        {"range", m_api->GetSupportedIntValues(u"tkdv-ms-copies", &number, &number), TAVIK_SETTINGS_E_NO_SESSION},
        {"characters", m_api->GetSupportedCharacters(u"job-password", &text), TAVIK_SETTINGS_E_NO_SESSION},
        {"begin", m_api->BeginMassSet(), TAVIK_SETTINGS_E_NO_SESSION},
        {"end", m_api->EndMassSet(), TAVIK_SETTINGS_E_NO_SESSION},
        {"set keyword", m_api->SetStringOrKeywordValue(u"sides", u"one-sided"), TAVIK_SETTINGS_E_READ_ONLY},
        {"set integer", m_api->SetIntValue(u"tkdv-ms-copies", 2), TAVIK_SETTINGS_E_READ_ONLY},
        {"set boolean", m_api->SetBooleanValue(u"sides", TRUE), TAVIK_SETTINGS_E_READ_ONLY},
        {"unspecify", m_api->UnspecifyAttribute(u"sides"), TAVIK_SETTINGS_E_READ_ONLY},
        {"apply", m_api->Apply(), TAVIK_SETTINGS_E_READ_ONLY},
        {"defaults", m_api->RestoreDefaults(), TAVIK_SETTINGS_E_READ_ONLY},
        {"job password", m_api->GetStringOrKeywordValue(u"job-password", &text, &flag), TAVIK_SETTINGS_E_NOT_READABLE},
        {"secret backup", m_api->GetStringOrKeywordValue(u"tkdv-job-password-backup", &text, &flag),
         TAVIK_SETTINGS_E_NOT_READABLE},
        {"write-only helper", m_api->GetStringOrKeywordValue(u"accounting-user-id.helper", &text, &flag),
         TAVIK_SETTINGS_E_NOT_READABLE},
        {"unknown helper", m_api->GetStringOrKeywordValue(u"x.helper", &text, &flag), TAVIK_SETTINGS_E_UNKNOWN_KEYWORD},
        {"null keyword", m_api->GetIntValue(nullptr, &number, &flag), E_FAIL},
        {"null out", m_api->GetStringOrKeywordValue(u"sides", nullptr, &flag), E_POINTER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(c.result), static_cast<std::uint32_t>(c.expected)) << c.what;
    }
    // The rows share text, so this sees what the last call given its address left there: the
    // initial "x" must have been cleared, and no later row may have put a value back.
    EXPECT_EQ(text, nullptr) << "an unreadable setting leaves no value";
}

TEST_F(ApiObjectTest, ACCallerReachesTheSlotsThroughTheHeadersTable)
{
    // The buffer is zeroed and its last byte withheld, so a reason of up to 127 characters is
    // still terminated when it is printed.
    char reason[128] = {};
    EXPECT_EQ(settings_c_client_check(m_api, reason, sizeof reason - 1), 1) << reason;
}

// An empty list is a success with a real address behind it, so a caller that walks entries up to a
// null one may read the first entry without looking at the count.
TEST_F(ApiObjectTest, WithoutSessionTheSupportedFeaturesAreAnEmptyList)
{
    BYTE* answer = nullptr;
    DWORD count = 5;
    ASSERT_EQ(m_api->GetSupportedFeatures(u"features", &answer, &count), S_OK);
    EXPECT_EQ(count, 0u);
    ASSERT_NE(answer, nullptr);
    // Starts at 1 so that the 0 expected below can only come from the answer's first eight bytes,
    // the size of one pointer entry in a 64-bit process.
    std::uint64_t entry = 1;
    std::memcpy(&entry, answer, sizeof entry);
    EXPECT_EQ(entry, 0u);
    EXPECT_EQ(m_api->GetSupportedFeatures(nullptr, &answer, &count), E_POINTER);
}

TEST_F(ApiObjectTest, SlotsNotOfferedAnswerNotImplemented)
{
    // Slot 21 stands apart from the closed range 36 to 57, which gives 1 + 22 = 23 slots. Giving
    // one of them an implementation means taking its index out here.
    std::vector<int> slots = {21};
    for (int slot = 36; slot <= 57; ++slot) {
        slots.push_back(slot);
    }
    for (const int slot : slots) {
        EXPECT_EQ(CallNoArguments(m_api, slot), E_NOTIMPL) << "slot " << slot;
    }
}

// The order of the calls is part of the test: the refused Creates come first on the same object,
// and the valid one must still succeed after them, so a refusal may not use up the object's one
// session.
TEST_F(ApiObjectTest, ClientCodesAndArgumentsOfTheCreateEntries)
{
    DEVMODEW* none = nullptr;
    EXPECT_EQ(m_api->CreateDevmodeSessionObject(TAVIK_SETTINGS_CLIENT_READ_WRITE, nullptr, none), E_POINTER);
    EXPECT_EQ(m_api->CreatePrinterPropertiesSessionObject(TAVIK_SETTINGS_CLIENT_READ_WRITE, nullptr), E_POINTER);
    EXPECT_EQ(static_cast<std::uint32_t>(m_api->CreatePrinterPropertiesSessionObject(0x12345678, kPrinter)),
              static_cast<std::uint32_t>(TAVIK_SETTINGS_E_UNKNOWN_CLIENT));
    ASSERT_EQ(m_api->CreatePrinterPropertiesSessionObject(TAVIK_SETTINGS_CLIENT_READ_WRITE_2, kPrinter), S_OK);
    // One session an object: a second Create is refused and the first goes on.
    EXPECT_EQ(m_api->CreatePrinterPropertiesSessionObject(TAVIK_SETTINGS_CLIENT_READ_WRITE, kPrinter), E_FAIL);
    // Checked while the session is still open. The file name must follow the plug-in's real
    // library name, since a name that matches nothing also passes.
    EXPECT_FALSE(IsMapped("libflowplugC.so")) << "opening a session loads no workflow plug-in";
}

// Here a session is open, yet the writes give the same code as with no session at all, so a caller
// can't tell the two states apart by a refused write.
TEST_F(ApiObjectTest, ReadOnlyClientCodeRefusesWrites)
{
    ASSERT_EQ(m_api->CreatePrinterPropertiesSessionObject(TAVIK_SETTINGS_CLIENT_READ_ONLY, kPrinter), S_OK);
    EXPECT_EQ(static_cast<std::uint32_t>(m_api->SetIntValue(u"tkdv-ms-copies", 2)),
              static_cast<std::uint32_t>(TAVIK_SETTINGS_E_READ_ONLY));
    EXPECT_EQ(static_cast<std::uint32_t>(m_api->Apply()), static_cast<std::uint32_t>(TAVIK_SETTINGS_E_READ_ONLY));
}

TEST_F(ApiObjectTest, DevmodesWithoutTheDriversPrivateBlockOpenNoSession)
{
    struct Case {
        const char* what;
        WORD size;
        WORD extra;
    };
    const Case cases[] = {
        {"another driver's, no private part", sizeof(DEVMODEW), 0},
        {"a private part too small for the block", sizeof(DEVMODEW), 64},
        {"a public part of another size", 156, 0},
    };
    for (const Case& c : cases) {
        // The buffer is always 64 bytes longer than a full public part plus the stated private
        // part. The sizes in the header are therefore what is judged, and a handler that reads a
        // little past them still stays inside the vector.
        std::vector<std::uint8_t> bytes(sizeof(DEVMODEW) + c.extra + 64, 0);
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        dm->dmSize = c.size;
        dm->dmDriverExtra = c.extra;
        dm->dmSpecVersion = 0x401;
        // One object for each row keeps a session opened by mistake in one case from making the
        // next Create fail for another reason.
        TavikPrintDriverApiHandler* api = new TavikPrintDriverApiHandler;
        EXPECT_EQ(api->CreateDevmodeSessionObject(TAVIK_SETTINGS_CLIENT_READ_WRITE, kPrinter, dm), E_FAIL) << c.what;
        LONG number = 0;
        BOOL flag = FALSE;
        // The failed Create must leave the object as it was before: a read still finds no session.
        EXPECT_EQ(static_cast<std::uint32_t>(api->GetIntValue(u"tkdv-ms-copies", &number, &flag)),
                  static_cast<std::uint32_t>(TAVIK_SETTINGS_E_NO_SESSION))
            << c.what;
        api->Release();
    }
}

}  // namespace tavikprintdriverapihandler_test
