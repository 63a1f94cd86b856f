// The printer's stored device settings read as attribute bytes.
#include <gtest/gtest.h>

#include "attributebytestesting.h"
#include "spooler/printerhandle.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"

namespace devicesettingsmanager_test {

using namespace attributebytestesting;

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
    const DeviceSettingsManager settings(printer);
    EXPECT_TRUE(settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(720)));
    EXPECT_EQ(settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 4233);
    EXPECT_EQ(settings.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(1154)), 7001);
    bool found = true;
    EXPECT_FALSE(settings.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(822), &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(settings.GetStringValueFromAttributeBytes(AttributeBytesFeatureId(4)), CXString());
}

TEST_F(DeviceSettings, NoValueDamagedBytesAndAPrinterThatDidNotOpenHaveNoSettings)
{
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
    const ByteBuffer state = Raw({IntegerEntry(422, 4233), OptionEntry(1154, 7001)}).GetAttributeBytesRawListState();
    ASSERT_TRUE(settings.CacheUpdatedDeviceSettingsFromDataModel(
        std::vector<unsigned char>(state.GetData(), state.GetData() + state.GetSize())));
    EXPECT_EQ(settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 4233);
    EXPECT_EQ(DeviceSettingsManager(printer).GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(1154)), 7001);

    // Damaged bytes are refused and the stored settings stay.
    EXPECT_FALSE(settings.CacheUpdatedDeviceSettingsFromDataModel({0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(DeviceSettingsManager(printer).GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 4233);
    EXPECT_EQ(settings.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(422)), 4233);

    settings.ClearDeviceSettingsCacheIfExists();
    EXPECT_EQ(settings.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes(), 0u);
    ByteBuffer stored;
    EXPECT_FALSE(printer.GetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue), stored));
    EXPECT_NO_THROW(settings.ClearDeviceSettingsCacheIfExists());

    const Printer closed(static_cast<HANDLE>(nullptr));
    EXPECT_FALSE(DeviceSettingsManager(closed).CacheUpdatedDeviceSettingsFromDataModel(
        std::vector<unsigned char>(state.GetData(), state.GetData() + state.GetSize())));
}

TEST_F(DeviceSettings, StoredBytesComeAsTheyAreWithTheirCrc)
{
    ByteBuffer bytes;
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
    EXPECT_TRUE(DeviceSettingsManager::GetDeviceSettingsDataFromStorage(printer.GetPrinterHandle(false), bytes, crc));
    EXPECT_EQ(bytes.GetSize(), 0u);
    EXPECT_FALSE(DeviceSettingsManager::GetDeviceSettingsDataFromStorage(nullptr, bytes, crc));
}

}  // namespace devicesettingsmanager_test
