// The printer's stored device settings read as attribute bytes.
#include <gtest/gtest.h>

#include "attributebytestesting.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"

namespace devicesettingsmanager_test {

using namespace attributebytestesting;

// Each test works on one printer in a state root of its own. Store writes the raw bytes under the
// value name the manager reads, past the manager, so tests can put good, damaged or empty settings
// there.
class DeviceSettings : public tavik::test::StateRootTest {
protected:
    DeviceSettings() : printer(CXString("Device Settings Printer")) {}
    void Store(const ByteBuffer& state) const
    {
        printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue), state);
    }
    Printer printer;
};

TEST_F(DeviceSettings, StoredSettingsReadByKindAndAbsentOnesAsTheDefaults)
{
    Store(Raw({Entry(Feature(720), std::make_unique<AttributeBytesBooleanValue>(true, true)), IntegerEntry(422, 4233),
               OptionEntry(1154, 7001)})
              .GetAttributeBytesRawListState());
    // The manager is made after Store, as it takes the settings stored at the time it is made.
    const DeviceSettingsManager settings(printer);
    EXPECT_TRUE(settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(720)));
    EXPECT_EQ(settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 4233);
    EXPECT_EQ(settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(1154)), 7001);
    // Starts as true, so the false below must have been written by the call. It is what tells an
    // absent setting from one stored as false.
    bool found = true;
    EXPECT_FALSE(settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(822), &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(settings.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(4)), CXString());
}

TEST_F(DeviceSettings, NoValueDamagedBytesAndAPrinterThatDidNotOpenHaveNoSettings)
{
    // Three ways to have no settings: nothing stored, bytes that are no list, and a printer
    // without a handle. Each gives an empty list and default values, not an exception.
    EXPECT_EQ(DeviceSettingsManager(printer).GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes(), 0u);
    Store(Bytes({0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0x7F}));
    const DeviceSettingsManager damaged(printer);
    EXPECT_EQ(damaged.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes(), 0u);
    EXPECT_FALSE(damaged.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(720)));
    const Printer closed(static_cast<HANDLE>(nullptr));
    EXPECT_FALSE(DeviceSettingsManager(closed).GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(720)));
}

TEST_F(DeviceSettings, TheModelsSettingsReplaceTheStoredOnesAndClearingRemovesThem)
{
    Store(Raw({IntegerEntry(422, 1)}).GetAttributeBytesRawListState());
    DeviceSettingsManager settings(printer);
    // The settings come as the same raw list bytes that are stored, here passed on as a vector.
    const ByteBuffer state = Raw({IntegerEntry(422, 4233), OptionEntry(1154, 7001)}).GetAttributeBytesRawListState();
    ASSERT_TRUE(settings.CacheUpdatedDeviceSettingsFromDataModel(
        std::vector<unsigned char>(state.GetData(), state.GetData() + state.GetSize())));
    // The manager's own list has changed, and the new manager on the next line shows that the
    // stored bytes have too.
    EXPECT_EQ(settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 4233);
    EXPECT_EQ(DeviceSettingsManager(printer).GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(1154)), 7001);

    // Damaged bytes are refused and the stored settings stay.
    EXPECT_FALSE(settings.CacheUpdatedDeviceSettingsFromDataModel({0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0x7F}));
    // A refused update must touch neither copy: this reads the stored one, the next line the list
    // in memory.
    EXPECT_EQ(DeviceSettingsManager(printer).GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 4233);
    EXPECT_EQ(settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 4233);

    // Clearing empties the list in memory and removes the stored value, so the read below finds no
    // value at all, which is not the same as an empty one.
    settings.ClearDeviceSettingsCacheIfExists();
    EXPECT_EQ(settings.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes(), 0u);
    ByteBuffer stored;
    EXPECT_FALSE(printer.GetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue), stored));
    // With nothing left to remove, clearing again must pass quietly.
    EXPECT_NO_THROW(settings.ClearDeviceSettingsCacheIfExists());

    const Printer closed(static_cast<HANDLE>(nullptr));
    // The bytes are a good list, the same as was accepted above, so the false comes from the
    // printer that did not open.
    EXPECT_FALSE(DeviceSettingsManager(closed).CacheUpdatedDeviceSettingsFromDataModel(
        std::vector<unsigned char>(state.GetData(), state.GetData() + state.GetSize())));
}

TEST_F(DeviceSettings, SettingsWrittenBackKeepTheStoredOrder)
{
    constexpr std::uint8_t kCollection = AttributeBytesListValue::kKindCollection;
    constexpr std::uint8_t kValues = AttributeBytesListValue::kKindListOfValues;
    // This order is the one to be kept: 422, then 926 with 263 before 265, then 1154.
    Store(Raw({IntegerEntry(422, 1),
               ListEntry(926, kCollection, Raw({OptionEntry(263, 7788), OptionEntry(265, 7836)})),
               OptionEntry(1154, 7001)})
              .GetAttributeBytesRawListState());
    DeviceSettingsManager settings(printer);
    // The ids a model writes come in an order of its own; a list of values
    // keeps its own order, which is part of its value.
    const AttributeBytesRawList values = Raw({Entry(Item(1), std::make_unique<AttributeBytesOptionValue>(
                                                              std::make_unique<AttributeBytesValueId>(6254), true)),
                                              Entry(Item(0), std::make_unique<AttributeBytesOptionValue>(
                                                              std::make_unique<AttributeBytesValueId>(6250), true))});
    // Against the stored list the order is mixed, 1154 and 926 have new contents, 144 is new at
    // the top and 264 is new within the collection.
    const ByteBuffer written =
        Raw({OptionEntry(1154, 7002), ListEntry(144, kValues, values),
             ListEntry(926, kCollection, Raw({OptionEntry(264, 7836), OptionEntry(265, 7835), OptionEntry(263, 7796)})),
             IntegerEntry(422, 1)})
            .GetAttributeBytesRawListState();
    ASSERT_TRUE(settings.CacheUpdatedDeviceSettingsFromDataModel(
        std::vector<unsigned char>(written.GetData(), written.GetData() + written.GetSize())));
    // Ids already stored keep their places with the new values, and new ones follow at the end:
    // 144 after 1154, and within 926 264 after 265. The list of values under 144 stays as written,
    // item 1 before item 0.
    const ByteBuffer expected =
        Raw({IntegerEntry(422, 1),
             ListEntry(926, kCollection, Raw({OptionEntry(263, 7796), OptionEntry(265, 7835), OptionEntry(264, 7836)})),
             OptionEntry(1154, 7002), ListEntry(144, kValues, values)})
            .GetAttributeBytesRawListState();
    ByteBuffer stored;
    ASSERT_TRUE(printer.GetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue), stored));
    // Compared as whole bytes, since reading the values one by one would not show their order.
    EXPECT_TRUE(stored == expected);
    EXPECT_EQ(settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(1154)), 7002);
    // Written again in yet another order, the same settings are the same bytes.
    const ByteBuffer again = Raw({ListEntry(144, kValues, values), IntegerEntry(422, 1), OptionEntry(1154, 7002),
                                  ListEntry(926, kCollection,
                                            Raw({OptionEntry(265, 7835), OptionEntry(264, 7836), OptionEntry(263, 7796)}))})
                                 .GetAttributeBytesRawListState();
    // Goes through a new manager, so the order it keeps comes from the stored bytes and not from
    // the list of the first manager.
    ASSERT_TRUE(DeviceSettingsManager(printer).CacheUpdatedDeviceSettingsFromDataModel(
        std::vector<unsigned char>(again.GetData(), again.GetData() + again.GetSize())));
    ASSERT_TRUE(printer.GetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue), stored));
    EXPECT_TRUE(stored == expected);
}

// A manager made after the stored bytes changed reads the new ones, however
// many managers read the old ones before and whichever printer they were on.
TEST_F(DeviceSettings, EachManagerReadsTheSettingsStoredWhenItIsMade)
{
    const ByteBuffer first = Raw({IntegerEntry(422, 1), OptionEntry(1154, 7001)}).GetAttributeBytesRawListState();
    const ByteBuffer sameSize = Raw({IntegerEntry(422, 2), OptionEntry(1154, 7001)}).GetAttributeBytesRawListState();
    // The sizes must match for the steps to mean anything: a manager that noticed changes by size
    // alone would miss the step from value 1 to 2.
    ASSERT_EQ(first.GetSize(), sameSize.GetSize());
    // A second printer with its own value, 9, read between the others to show that settings of one
    // printer do not turn up under another.
    const Printer other(CXString("Other Device Settings Printer"));
    other.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                              Raw({IntegerEntry(422, 9)}).GetAttributeBytesRawListState());

    struct Step {
        const char* what;
        ByteBuffer stored;
        bool remove;  // the value is removed instead
        std::int32_t expected;  // feature 422; 0 when absent
        std::size_t entries;
    };
    // The order matters: each step starts from what the one before left behind, so old settings
    // that were kept would show as a wrong value or count. After damage and removal the count has
    // to fall to 0 and then come back to 2.
    const Step steps[] = {
        {"first bytes", first, false, 1, 2},
        {"the same bytes again", first, false, 1, 2},
        {"one value changed, same size", sameSize, false, 2, 2},
        {"back to the first bytes", first, false, 1, 2},
        {"damaged bytes", Bytes({0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0x7F}), false, 0, 0},
        {"good bytes after damage", sameSize, false, 2, 2},
        {"the value removed", ByteBuffer(), true, 0, 0},
        {"stored again", first, false, 1, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.remove) {
            printer.DeletePrinterData(CXString(DeviceSettingsManager::kDeviceSettingsValue));
        } else {
            Store(step.stored);
        }
        // The second round reads bytes already read once, and after the other printer's settings
        // were read in between.
        for (int twice = 0; twice < 2; ++twice) {
            const DeviceSettingsManager settings(printer);
            EXPECT_EQ(settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), step.expected);
            EXPECT_EQ(settings.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes(), step.entries);
            // The other printer's settings in between are its own.
            EXPECT_EQ(DeviceSettingsManager(other).GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 9);
        }
    }
    // A manager's list is its own: changing it changes no later manager.
    Store(first);
    DeviceSettingsManager changed(printer);
    // The reference gives access to the manager's own list. The change is seen through this
    // manager, but it is not written to the printer, so the next one reads 1 again.
    changed.GetAttributeBytesIndexedListRef().SetAttributeBytes(IntegerEntry(422, 5));
    EXPECT_EQ(changed.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 5);
    EXPECT_EQ(DeviceSettingsManager(printer).GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 1);
}

TEST_F(DeviceSettings, StoredBytesComeAsTheyAreWithTheirCrc)
{
    ByteBuffer bytes;
    // Starts at 7 so that the 0 below shows the call resets it. When there is no value, the bytes
    // are empty and the CRC is 0.
    std::uint32_t crc = 7;
    EXPECT_FALSE(DeviceSettingsManager::GetDeviceSettingsDataFromStorage(printer.GetPrinterHandle(false), bytes, crc));
    EXPECT_EQ(bytes.GetSize(), 0u);
    EXPECT_EQ(crc, 0u);
    // Whatever is stored, a list or not, comes back unchanged; the CRC is
    // zlib's CRC-32 of the bytes (python3: zlib.crc32(bytes([1, 2, 3, 0xFF]))).
    Store(Bytes({0x01, 0x02, 0x03, 0xFF}));
    EXPECT_TRUE(DeviceSettingsManager::GetDeviceSettingsDataFromStorage(printer.GetPrinterHandle(false), bytes, crc));
    EXPECT_EQ(bytes, Bytes({0x01, 0x02, 0x03, 0xFF}));
    EXPECT_EQ(crc, 0x9C53D059u);
    // Empty settings are read, and say so by their size.
    Store(ByteBuffer());
    // True means that a value is there, even one of no bytes. The removed or absent value gave
    // false above, so callers can tell the two apart.
    EXPECT_TRUE(DeviceSettingsManager::GetDeviceSettingsDataFromStorage(printer.GetPrinterHandle(false), bytes, crc));
    EXPECT_EQ(bytes.GetSize(), 0u);
    // Without a printer handle there is nothing to read from, which is reported by the return
    // value.
    EXPECT_FALSE(DeviceSettingsManager::GetDeviceSettingsDataFromStorage(nullptr, bytes, crc));
}

}  // namespace devicesettingsmanager_test
