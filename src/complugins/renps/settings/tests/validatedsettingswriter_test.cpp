// The validated settings written into each call's DEVMODE: the bytes are
// those a write of the settings makes, whether the DEVMODE was written
// before, is another or the settings changed, and the DEVMODE keeps its
// address.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "complugins/renps/tests/jobsettingsfixture.h"
#include "complugins/devmode/xdevmode.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/persistentattributes.h"
#include "complugins/renps/settings/validatedsettingswriter.h"

namespace validatedsettingswriter_test {

using namespace renpstest;

constexpr std::int32_t kPageLayout = 215;

ByteBuffer PersistedState(std::int32_t layout)
{
    AttributeBytesIndexedList list;
    SetOption(list, kPageLayout, layout);
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(list);
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
    return PersistentAttributes(nameSpaces).GetPersistentAttributesState();
}

class ValidatedSettingsWriterTest : public PsPrinterTest {
protected:
    ValidatedSettingsWriterTest() : PsPrinterTest(u"Tavik PostScript Colour") {}

    // The job's DEVMODE with the layout in its settings and the copies given.
    ByteBuffer Devmode(std::int32_t layout, std::int16_t copies)
    {
        AttributeBytesIndexedList list;
        SetOption(list, kPageLayout, layout);
        MakeJobDevmode(list, [copies](DEVMODEW& dm) { dm.dmCopies = copies; });
        return ByteBuffer(m_devmodeBytes.data(), m_devmodeBytes.size());
    }

    // What a write of the settings makes of the DEVMODE.
    static ByteBuffer Written(ByteBuffer devmode, const ByteBuffer& settings)
    {
        XDevmode reader;
        reader.AttachDevmode(reinterpret_cast<DEVMODEW*>(devmode.GetData()));
        reader.SetBytesValueAndWrite(XDevmode::kEntryPersistedSettings, settings);
        return devmode;
    }
};

TEST_F(ValidatedSettingsWriterTest, EachCallsDevmodeHoldsWhatAWriteMakesOfIt)
{
    const ByteBuffer first = Devmode(7241, 1);
    const ByteBuffer other = Devmode(7242, 3);
    ValidatedSettingsWriter writer;
    EXPECT_FALSE(writer.HasSettings());
    writer.SetSettings(PersistedState(7244));
    ASSERT_TRUE(writer.HasSettings());

    struct Call {
        const char* name;
        const ByteBuffer& devmode;
        std::int32_t settings;  // the layout of the settings in force
    };
    const std::vector<Call> calls{
        {"the first call", first, 7244},
        {"the same DEVMODE again", first, 7244},
        {"and once more", first, 7244},
        {"another DEVMODE", other, 7244},
        {"the first again", first, 7244},
        {"new settings", first, 7243},
        {"the same DEVMODE under them", first, 7243},
    };
    std::int32_t inForce = 7244;
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        if (call.settings != inForce) {
            writer.SetSettings(PersistedState(call.settings));
            inForce = call.settings;
        }
        ByteBuffer local = call.devmode;
        const std::uint8_t* address = local.GetData();
        XDevmode reader;
        reader.AttachDevmode(reinterpret_cast<DEVMODEW*>(local.GetData()));
        writer.WriteInto(local, reader);
        EXPECT_EQ(local.GetData(), address);
        EXPECT_EQ(local, Written(call.devmode, PersistedState(call.settings)));
        // The reader answers from the written DEVMODE.
        EXPECT_EQ(reader.GetDevmode(), reinterpret_cast<DEVMODEW*>(local.GetData()));
        EXPECT_EQ(reader.GetOptionValueFromAttributeBytes(Id(kPageLayout)), call.settings);
    }
    writer.Clear();
    EXPECT_FALSE(writer.HasSettings());
}

}  // namespace validatedsettingswriter_test
