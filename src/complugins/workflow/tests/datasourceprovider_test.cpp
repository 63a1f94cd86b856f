// The provider's data-model information in the printer's data cache: the
// cache key of port and current model, the installable-options check
// value, and a cache that cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "complugins/workflow/datasourceprovider.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/crc32.h"
#include "toolbelt/datacache.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "win/statedatabase.h"

namespace datasourceprovider_test {

// The base alone: what a rendering base or the provider with data sources
// inherits unchanged.
class BareProvider : public DataSourceProvider {
public:
    // The tests here concern only the data cache, so no sources are needed.
    void ProvideDataSources(TaggedDataSourceList&) override {}
};

// Lets a test write expected contents as a byte list.
ByteBuffer Bytes(const std::vector<std::uint8_t>& bytes)
{
    return ByteBuffer(bytes.data(), bytes.size());
}

// One printer with a port and a current model, the two things that key the cache. Stored values
// live in the test's state root, so several providers and SameCache can meet on the same data.
class ProviderTest : public tavik::test::StateRootTest {
protected:
    ProviderTest() : printer(CXString("Provider Printer"))
    {
        printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.20"));
        StoreModel(u"Model One");
        handle = printer.GetPrinterHandle(false);
    }

    void StoreModel(const std::u16string& model)
    {
        // The printer name in the key must match the one given to the Printer member, otherwise
        // the model is written where the provider does not look.
        StateDatabase().WriteValue("printer:Provider Printer", "PrinterDriverData", "xUPDCurrentModel",
                                   StateValue::String(model));
    }
    // What the device reported of itself, as the utility library stores it.
    void StoreDeviceSettings(const ByteBuffer& settings)
    {
        printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue), settings);
    }
    // The cache the provider works on, made here by its own rule: key name
    // of the port, key CRC over port and model.
    DataCache SameCache()
    {
        // Read anew at each call, so after a change of port or model this helper goes to the new
        // cache, while a provider that holds its cache stays on the old one.
        const CXString port = printer.GetPrinterPort();
        const std::vector<CXString> model = printer.GetPrinterDataStrings("xUPDCurrentModel");
        const ByteBuffer portUnits(port);
        // No stored model counts as an empty name.
        const ByteBuffer modelUnits(model.empty() ? CXString() : model.front());
        // The CRC of the port is the starting value for the CRC of the model, so one number covers
        // both in that order. Swapping them would give another key and miss the provider's values.
        const std::uint32_t key = Crc32::GetCrc(modelUnits.GetData(), modelUnits.GetSize(),
                                                Crc32::GetCrc(portUnits.GetData(), portUnits.GetSize()));
        return DataCache(handle, 20, TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(port, false),
                         true, key, true);
    }
    // The device's auto-configuration, as its query source caches it.
    void StoreAutoConfig(const ByteBuffer& bytes) { SameCache().SetCachedValue(CXString("XAutoConfig"), bytes, false); }

    Printer printer;
    HANDLE handle = nullptr;
};

// Both kinds of information behave alike; each row names one.
struct Kind {
    // Printed with each failed check, since one loop runs both kinds.
    const char* name;
    void (DataSourceProvider::*save)(HANDLE, const ByteBuffer&);
    // The answer has three values: 1 for current, 0 for out of date, and -1 when there is nothing
    // to compare with.
    std::int32_t (DataSourceProvider::*current)(HANDLE);
    void (DataSourceProvider::*erase)(HANDLE);
    void (DataSourceProvider::*get)(HANDLE, ByteBuffer&);
    // The name of the cache value, for writing to it past the provider.
    const char* value;
};
const Kind kKinds[] = {
    {"nuggets", &DataSourceProvider::SaveDataModelInfoNuggets, &DataSourceProvider::AreDataModelInfoNuggetsCurrent,
     &DataSourceProvider::DeleteDataModelInfoNuggets, &DataSourceProvider::GetDataModelInfoNuggets,
     "XDataModelInfoNuggets"},
    {"state", &DataSourceProvider::SaveDataModelState, &DataSourceProvider::IsDataModelStateCurrent,
     &DataSourceProvider::DeleteDataModelState, &DataSourceProvider::GetDataModelState, "XDataModelState"},
};

// Saving and being current are separate: without device settings the bytes are stored and read
// back, but no check value is written, so the answer stays -1.
TEST_F(ProviderTest, WithoutStoredDeviceSettingsNothingIsCurrentEvenRightAfterASave)
{
    for (const Kind& kind : kKinds) {
        BareProvider provider;
        const ByteBuffer saved = Bytes({1, 2, 3});
        // Nothing has been saved yet on the first pass; on the second the other kind has been, and
        // the answer must still be -1.
        EXPECT_EQ((provider.*kind.current)(handle), -1) << kind.name;
        (provider.*kind.save)(handle, saved);
        EXPECT_EQ((provider.*kind.current)(handle), -1) << kind.name;
        ByteBuffer read;
        (provider.*kind.get)(handle, read);
        EXPECT_EQ(read, saved) << kind.name;
        // Empty stored settings count as none.
        StoreDeviceSettings(ByteBuffer());
        (provider.*kind.save)(handle, saved);
        EXPECT_EQ((provider.*kind.current)(handle), -1) << kind.name;
        // Looks at the cache directly to show that the check value was not written at all, rather
        // than written and rejected.
        EXPECT_FALSE(SameCache().DoesCacheExist(CXString("XInstallableOptionsState"), false)) << kind.name;
    }
}

// The check value covers two inputs, the device settings and the auto-configuration. Each is
// changed alone by one byte to show that either of them makes a save out of date.
TEST_F(ProviderTest, ASaveIsCurrentUntilTheInstallableOptionsChange)
{
    StoreDeviceSettings(Bytes({0x10, 0x20}));
    StoreAutoConfig(Bytes({7, 7, 7}));
    for (const Kind& kind : kKinds) {
        BareProvider provider;
        (provider.*kind.save)(handle, Bytes({9}));
        EXPECT_EQ((provider.*kind.current)(handle), 1) << kind.name;
        // The last byte goes from 7 to 8; the saved data itself is untouched, yet the answer drops
        // from 1 to 0.
        StoreAutoConfig(Bytes({7, 7, 8}));
        EXPECT_EQ((provider.*kind.current)(handle), 0) << kind.name;
        (provider.*kind.save)(handle, Bytes({9}));
        // Saving the same bytes again is enough, because the save renews the check value.
        EXPECT_EQ((provider.*kind.current)(handle), 1) << kind.name;
        StoreDeviceSettings(Bytes({0x10, 0x21}));
        EXPECT_EQ((provider.*kind.current)(handle), 0) << kind.name;
        // Stored settings that went away leave nothing to compare with.
        StoreDeviceSettings(ByteBuffer());
        // Here the answer is -1 and not 0: a check value is still stored, but there are no current
        // settings to hold it against.
        EXPECT_EQ((provider.*kind.current)(handle), -1) << kind.name;
        // Puts both inputs back so that the second kind starts from the same state as the first.
        StoreDeviceSettings(Bytes({0x10, 0x20}));
        StoreAutoConfig(Bytes({7, 7, 7}));
    }
}

// A save of either kind renews the common check value, so the other kind counts as current again
// although its own bytes are old.
TEST_F(ProviderTest, AStateSaveMakesTheNuggetsCurrentAgain)
{
    // The two saves share one check value.
    StoreDeviceSettings(Bytes({0x30}));
    BareProvider provider;
    provider.SaveDataModelInfoNuggets(handle, Bytes({1}));
    StoreAutoConfig(Bytes({4, 5}));
    // The changed auto-configuration has made the nuggets out of date; this is the state that the
    // save of the other kind then lifts.
    EXPECT_EQ(provider.AreDataModelInfoNuggetsCurrent(handle), 0);
    provider.SaveDataModelState(handle, Bytes({2}));
    EXPECT_EQ(provider.AreDataModelInfoNuggetsCurrent(handle), 1);
    EXPECT_EQ(provider.IsDataModelStateCurrent(handle), 1);
}

// Deleting one kind also removes the common check value, which costs the other kind its currency
// but not its bytes.
TEST_F(ProviderTest, DeletingTakesTheValueAndTheCheckValue)
{
    StoreDeviceSettings(Bytes({0x30}));
    BareProvider provider;
    provider.SaveDataModelInfoNuggets(handle, Bytes({1}));
    provider.SaveDataModelState(handle, Bytes({2}));
    provider.DeleteDataModelInfoNuggets(handle);
    // Starts non-empty, so a size of zero afterwards proves that reading a missing value clears
    // the buffer.
    ByteBuffer read = Bytes({0xFF});
    provider.GetDataModelInfoNuggets(handle, read);
    EXPECT_EQ(read.GetSize(), 0u);
    EXPECT_EQ(provider.AreDataModelInfoNuggetsCurrent(handle), -1);
    // The state stays, but without the shared check value it cannot be
    // current until it is saved again.
    provider.GetDataModelState(handle, read);
    EXPECT_EQ(read, Bytes({2}));
    EXPECT_EQ(provider.IsDataModelStateCurrent(handle), -1);
    // Saving the state writes the check value again, without the nuggets coming back.
    provider.SaveDataModelState(handle, Bytes({2}));
    EXPECT_EQ(provider.IsDataModelStateCurrent(handle), 1);
    provider.DeleteDataModelState(handle);
    provider.GetDataModelState(handle, read);
    EXPECT_EQ(read.GetSize(), 0u);
}

// Values saved under one port and model must be invisible under another and visible again after
// returning.
TEST_F(ProviderTest, ThePortAndTheCurrentModelKeyTheValues)
{
    StoreDeviceSettings(Bytes({0x30}));
    {
        // The saving provider ends with this block, and each case below makes its own, because a
        // provider keeps the key its cache was opened with.
        BareProvider provider;
        provider.SaveDataModelInfoNuggets(handle, Bytes({1, 1}));
        provider.SaveDataModelState(handle, Bytes({2, 2}));
    }
    struct Case {
        const char* change;
        const char* port;
        const std::u16string model;
        // Whether the values saved above should be found under this port and model.
        bool seen;
    };
    // The first two rows change one part of the key each, so both parts are shown to matter. The
    // last row restores both and shows that the earlier rows erased nothing.
    const Case cases[] = {
        {"another port", "192.0.2.21", u"Model One", false},
        {"another current model", "192.0.2.20", u"Model Two", false},
        {"both as saved", "192.0.2.20", u"Model One", true},
    };
    for (const Case& c : cases) {
        printer.SetCurrentPrinterIPOrHost(CXString(c.port));
        StoreModel(c.model);
        BareProvider provider;
        ByteBuffer nuggets;
        ByteBuffer state;
        provider.GetDataModelInfoNuggets(handle, nuggets);
        provider.GetDataModelState(handle, state);
        EXPECT_EQ(nuggets, c.seen ? Bytes({1, 1}) : ByteBuffer()) << c.change;
        EXPECT_EQ(state, c.seen ? Bytes({2, 2}) : ByteBuffer()) << c.change;
        // Under another key the check value is missing too, hence -1 rather than 0.
        EXPECT_EQ(provider.AreDataModelInfoNuggetsCurrent(handle), c.seen ? 1 : -1) << c.change;
    }
}

// The cache object is reused until ReleaseDataCache, so a change of port or model takes effect for
// a provider only after a release.
TEST_F(ProviderTest, TheCacheIsMadeOnceUntilReleased)
{
    BareProvider provider;
    provider.SaveDataModelInfoNuggets(handle, Bytes({1}));
    DataCache* first = provider.EnsureDataCache(handle);
    ASSERT_NE(first, nullptr);
    // The cache keeps its key while it lives: a port change is seen only
    // once it was released.
    printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.99"));
    // The same object comes back although the port is now different, and the read below still
    // finds the bytes saved under the first port.
    EXPECT_EQ(provider.EnsureDataCache(handle), first);
    ByteBuffer read;
    provider.GetDataModelInfoNuggets(handle, read);
    EXPECT_EQ(read, Bytes({1}));
    provider.ReleaseDataCache();
    // The release makes this read open a cache for the new port, where nothing was saved.
    provider.GetDataModelInfoNuggets(handle, read);
    EXPECT_EQ(read.GetSize(), 0u);
    // The stored values outlive the cache object.
    printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.20"));
    // Needed once more, since the read above opened a cache keyed to the other port.
    provider.ReleaseDataCache();
    provider.GetDataModelInfoNuggets(handle, read);
    EXPECT_EQ(read, Bytes({1}));
}

// Covers contents that text handling would damage, and values written by someone other than the
// reading provider.
TEST_F(ProviderTest, StoredBytesComeBackByteForByteWhoeverWroteThem)
{
    StoreDeviceSettings(Bytes({0x30}));
    std::vector<std::uint8_t> odd(4099);
    for (std::size_t i = 0; i < odd.size(); ++i) {
        // Steps of 7 modulo 256 run through all byte values: index 1 gives 10, index 36 gives 255
        // and index 37 wraps to 6.
        odd[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    // A leading zero would end the data at once if it were treated as a string.
    odd[0] = 0;
    for (const Kind& kind : kKinds) {
        BareProvider writer;
        (writer.*kind.save)(handle, Bytes(odd));
        // Another provider (another process would do the same) reads them.
        BareProvider reader;
        ByteBuffer read;
        (reader.*kind.get)(handle, read);
        EXPECT_EQ(read, Bytes(odd)) << kind.name;
        // The reader saved nothing itself; it judges by the check value that the writer left in
        // the stored cache.
        EXPECT_EQ((reader.*kind.current)(handle), 1) << kind.name;
        // A check value of another size than a 32-bit word is no check value.
        SameCache().SetCachedValue(CXString("XInstallableOptionsState"), Bytes({1, 2, 3}), false);
        // The three bytes written above replace the valid check value. The answer is -1, as for a
        // missing one, and not 0. The next kind's save writes a proper value again.
        EXPECT_EQ((reader.*kind.current)(handle), -1) << kind.name;
        // Bytes written directly to the value are handed back as they are.
        SameCache().SetCachedValue(CXString(kind.value), Bytes({0xDE, 0xAD}), false);
        (reader.*kind.get)(handle, read);
        // Reading does not depend on the check value, which is still the unusable one at this
        // point.
        EXPECT_EQ(read, Bytes({0xDE, 0xAD})) << kind.name;
    }
}

// With no cache, saves and deletes do nothing, reads give empty buffers and the currency questions
// answer -1; none of them may throw.
TEST_F(ProviderTest, ACacheThatCannotBeMadeIsTracedAndActsAsNone)
{
    struct Case {
        const char* name;
        bool withPort;
        bool openPrinter;
    };
    for (const Case& c : {Case{"a printer without a port", false, true}, Case{"no printer", true, false}}) {
        const Printer other(CXString("Portless"));
        // The second case passes a null handle to every call; the first passes a real one whose
        // printer has no port.
        HANDLE target = c.openPrinter ? other.GetPrinterHandle(false) : nullptr;
        if (c.withPort && c.openPrinter) {
            other.SetCurrentPrinterIPOrHost(CXString("192.0.2.30"));
        }
        // Set up before the provider is used, so that the trace of the first failed attempt is
        // captured as well.
        tavik::test::TraceCapture trace;
        BareProvider provider;
        provider.SaveDataModelInfoNuggets(target, Bytes({1}));
        provider.SaveDataModelState(target, Bytes({2}));
        EXPECT_EQ(provider.AreDataModelInfoNuggetsCurrent(target), -1) << c.name;
        EXPECT_EQ(provider.IsDataModelStateCurrent(target), -1) << c.name;
        // Filled beforehand, so that an empty result shows the buffer was cleared and not just
        // left alone.
        ByteBuffer read = Bytes({0xFF});
        provider.GetDataModelInfoNuggets(target, read);
        EXPECT_EQ(read.GetSize(), 0u) << c.name;
        provider.GetDataModelState(target, read);
        EXPECT_EQ(read.GetSize(), 0u) << c.name;
        // Deleting must be harmless too when there is no cache to delete from.
        provider.DeleteDataModelInfoNuggets(target);
        provider.DeleteDataModelState(target);
        EXPECT_EQ(provider.EnsureDataCache(target), nullptr) << c.name;
        // One line naming the function is enough; how often the failure is traced is not tested.
        const bool reported = std::any_of(trace.lines.begin(), trace.lines.end(), [](const std::string& line) {
            return line.find("DataSourceProvider::EnsureDataCache") != std::string::npos;
        });
        EXPECT_TRUE(reported) << c.name;
    }
    // Nothing was written for the printer.
    EXPECT_FALSE(StateDatabase().KeyExists("printer:Portless", "DataCache"));
}

}  // namespace datasourceprovider_test
