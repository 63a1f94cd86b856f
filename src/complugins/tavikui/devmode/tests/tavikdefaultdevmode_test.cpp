// The default DEVMODE that installation publishes, written by the system's
// workflow plug-in (loaded beside the test program as the plug-in loads
// it), and the administrator's defaults stored beside it.
#include "complugins/tavikui/devmode/tavikdefaultdevmode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <fstream>

#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/devmode/xdevmode.h"
#include "spooler/coredriverdevmode.h"
#include "spooler/printerdriverdirectory.h"
#include "win/printcorehelper.h"
#include "tavik/testsupport.h"
#include "complugins/tavikui/tests/tavikuitesting.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/hash32.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/user.h"

namespace tavikdefaultdevmode_test {

using namespace attributebytestesting;
namespace fs = std::filesystem;

class TavikDefaultDevmodeTest : public tavik::test::StateRootTest {
protected:
    TavikDefaultDevmodeTest() : m_printer(CXString("Install Printer"))
    {
        // A colour PostScript printer of the system's workflow plug-in.
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
        m_printer.SetPrinterDataDword(CXString("XWorkflowDLL"), 3);
    }

    HANDLE Handle() const { return m_printer.GetPrinterHandle(false); }

    // The published global default, with its entry of the key.
    bool PublishedEntry(std::uint16_t key, std::int32_t& value, ByteBuffer& bytes) const
    {
        if (!m_printer.GetPrinterInfo(8, bytes)) {
            return false;
        }
        XDevmode block(reinterpret_cast<DEVMODEW*>(bytes.GetData()));
        return block.GetLongValue(key, value);
    }

    Printer m_printer;
};

TEST_F(TavikDefaultDevmodeTest, InstallationPublishesTheWorkflowsDefaultMarkedAsInstallationDefault)
{
    WorkflowObjectWithReusableDataModel holder;
    ASSERT_TRUE(holder.LoadWorkflowObject(Handle()));
    TavikDefaultDevmode::PrepareAndPublishDefaultDevmode(holder, Handle(), m_printer.GetPrinterName(), 3, nullptr);

    std::int32_t mark = 0;
    ByteBuffer published;
    ASSERT_TRUE(PublishedEntry(XDevmode::kEntryPublishedDefault, mark, published));
    EXPECT_EQ(mark, 1);
    const auto* devmode = reinterpret_cast<const DEVMODEW*>(published.GetData());
    std::int32_t icm = -1;
    ByteBuffer again;
    ASSERT_TRUE(PublishedEntry(XDevmode::kEntryIcmMethod, icm, again));
    EXPECT_EQ(icm, static_cast<std::int32_t>(devmode->dmICMMethod));
    EXPECT_EQ(PrintDriver::GetInstallationStateFromHandle(Handle()), 32);
    // The block the data model wrote holds the document settings.
    XDevmode block(reinterpret_cast<DEVMODEW*>(published.GetData()));
    EXPECT_TRUE(block.HasAttribute(XDevmode::kEntryPersistedSettings));
}

// A core helper that cannot read the settings of a DEVMODE named
// "Unreadable" and reads every other's as the first option.
struct ProbedCoreHelper : IPrintCoreHelper {
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // As a core driver: a DEVMODE it cannot read is refused, and of one it
    // reads only the keywords it knows are answered.
    HRESULT GetOption(const DEVMODEW* devmode, DWORD, LPCSTR feature, LPCSTR* option) override
    {
        *option = nullptr;
        if (devmode != nullptr && std::u16string(devmode->dmDeviceName) == u"Unreadable") {
            return E_INVALIDARG;
        }
        if (std::string(feature) != "%PageOrder") {
            return E_FAIL;
        }
        *option = "FrontToBack";
        return S_OK;
    }
    HRESULT SetOptions(DEVMODEW*, DWORD, BOOL, const PRINT_FEATURE_OPTION*, DWORD, DWORD* written, DWORD*) override
    {
        if (written != nullptr) {
            *written = 0;
        }
        return S_OK;
    }
};

TEST_F(TavikDefaultDevmodeTest, ADefaultTheCoreHelperCannotReadIsReplacedByAFreshOne)
{
    for (const char16_t* name : {u"Unreadable", u"Readable"}) {
        SCOPED_TRACE(CXString(name).ToUtf8());
        std::vector<std::uint8_t> bytes = MakeCoreDriverDefaultDevmode(u"Install Printer", 0x2, 0x800);
        auto* stored = reinterpret_cast<DEVMODEW*>(bytes.data());
        std::fill(std::begin(stored->dmDeviceName), std::end(stored->dmDeviceName), u'\0');
        std::u16string(name).copy(stored->dmDeviceName, 31);
        m_printer.SetGlobalDefaultDevmode(ByteBuffer(bytes.data(), bytes.size()));

        ProbedCoreHelper helper;
        WorkflowObjectWithReusableDataModel holder;
        ASSERT_TRUE(holder.LoadWorkflowObject(Handle()));
        TavikDefaultDevmode::PrepareAndPublishDefaultDevmode(holder, Handle(), m_printer.GetPrinterName(), 3, &helper);

        ByteBuffer published;
        ASSERT_TRUE(m_printer.GetPrinterInfo(8, published));
        const std::u16string device(reinterpret_cast<const DEVMODEW*>(published.GetData())->dmDeviceName);
        EXPECT_EQ(device, std::u16string(name) == u"Unreadable" ? u"Install Printer" : u"Readable");
    }
}

TEST_F(TavikDefaultDevmodeTest, WithoutTheWorkflowObjectNothingIsPublished)
{
    WorkflowObjectWithReusableDataModel holder;
    TavikDefaultDevmode::PrepareAndPublishDefaultDevmode(holder, Handle(), m_printer.GetPrinterName(), 3, nullptr);
    ByteBuffer published;
    EXPECT_FALSE(m_printer.GetPrinterInfo(8, published));
}

TEST_F(TavikDefaultDevmodeTest, PublishingFollowsTheEvent)
{
    const std::vector<std::uint8_t> made = [&] {
        WorkflowObjectWithReusableDataModel holder;
        EXPECT_TRUE(holder.LoadWorkflowObject(Handle()));
        TavikDefaultDevmode::PrepareAndPublishDefaultDevmode(holder, Handle(), m_printer.GetPrinterName(), 3, nullptr);
        ByteBuffer published;
        EXPECT_TRUE(m_printer.GetPrinterInfo(8, published));
        return std::vector<std::uint8_t>(published.GetData(), published.GetData() + published.GetSize());
    }();
    ASSERT_FALSE(made.empty());
    struct Case {
        std::uint32_t event;
        bool global;
        bool user;
    };
    const Case cases[] = {{3, true, false}, {10500, true, false}, {1, false, true}, {9, false, true},
                          {5, false, false}, {7, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Printer printer(CXString::FromUtf8("Publish " + std::to_string(c.event)));
        std::vector<std::uint8_t> bytes = made;
        TavikDefaultDevmode::PublishDevmode(printer.GetPrinterName(), reinterpret_cast<DEVMODEW*>(bytes.data()),
                                            c.event);
        ByteBuffer global;
        ByteBuffer user;
        EXPECT_EQ(printer.GetPrinterInfo(8, global), c.global);
        EXPECT_EQ(printer.GetPrinterInfo(9, user), c.user);
        EXPECT_FALSE(printer.GetPrinterDataDword(CXString("xDefaultDevmodeHash")).has_value());
    }
    TavikDefaultDevmode::PublishDevmode(m_printer.GetPrinterName(), nullptr, 3);
}

TEST_F(TavikDefaultDevmodeTest, AnotherProductsDefaultGetsNoHash)
{
    std::vector<std::uint8_t> bytes;
    {
        WorkflowObjectWithReusableDataModel holder;
        ASSERT_TRUE(holder.LoadWorkflowObject(Handle()));
        TavikDefaultDevmode::PrepareAndPublishDefaultDevmode(holder, Handle(), m_printer.GetPrinterName(), 3, nullptr);
        ByteBuffer published;
        ASSERT_TRUE(m_printer.GetPrinterInfo(8, published));
        bytes.assign(published.GetData(), published.GetData() + published.GetSize());
    }
    EXPECT_FALSE(m_printer.GetPrinterDataDword(CXString("xDefaultDevmodeHash")).has_value())
        << "not the universal driver";
}

TEST_F(TavikDefaultDevmodeTest, OnlyDefaultsOfMoreThanAHundredBytesAreStoredBySettingsNameSpace)
{
    const std::string path = tavikuitesting::DriverFolder() + "/TavikDriverDefaults.dat";
    const auto write = [&](const AttributeBytesNameSpaces& spaces) {
        const ByteBuffer state = PersistentAttributes(spaces).GetPersistentAttributesState();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(state.GetData()), static_cast<std::streamsize>(state.GetSize()));
        return state.GetSize();
    };
    // Small: nothing is stored.
    AttributeBytesNameSpaces small;
    small.SetNameSpaceAttributes(AttributeBytesNameSpacesId(1), Raw({OptionEntry(215, 7242)}));
    ASSERT_LE(write(small), 100u);
    TavikDefaultDevmode::WriteAdministratorDefaults(Handle());
    ByteBuffer stored;
    EXPECT_FALSE(m_printer.GetPrinterDataBytes(CXString("AdminDocDefaults"), stored));

    // Both name spaces, each stored on its own.
    AttributeBytesNameSpaces both;
    std::vector<AttributeBytes> documents;
    for (int feature = 1; feature <= 20; ++feature) {
        documents.push_back(IntegerEntry(feature, feature));
    }
    both.SetNameSpaceAttributes(AttributeBytesNameSpacesId(1), Raw(std::move(documents)));
    both.SetNameSpaceAttributes(AttributeBytesNameSpacesId(2), Raw({OptionEntry(215, 7242)}));
    ASSERT_GT(write(both), 100u);
    TavikDefaultDevmode::WriteAdministratorDefaults(Handle());
    ASSERT_TRUE(m_printer.GetPrinterDataBytes(CXString("AdminDocDefaults"), stored));
    const PersistentAttributes documentsOnly(stored, false, nullptr);
    EXPECT_EQ(documentsOnly.GetAttributeBytesNameSpaces().GetNumberOfNameSpaces(), 1u);
    EXPECT_TRUE(documentsOnly.GetAttributeBytesNameSpaces().Exists(AttributeBytesNameSpacesId(1)));
    ASSERT_TRUE(m_printer.GetPrinterDataBytes(CXString("AdminDevDefaults"), stored));
    const PersistentAttributes devicesOnly(stored, false, nullptr);
    EXPECT_TRUE(devicesOnly.GetAttributeBytesNameSpaces().Exists(AttributeBytesNameSpacesId(2)));
    EXPECT_FALSE(devicesOnly.GetAttributeBytesNameSpaces().Exists(AttributeBytesNameSpacesId(1)));
}

}  // namespace tavikdefaultdevmode_test
