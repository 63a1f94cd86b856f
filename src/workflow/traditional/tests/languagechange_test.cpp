// The interface language chosen on the sheets: the text stored as the last
// chosen language, and what closing the device sheets does when it changed
// (the model and the device interface made again, the device defaults
// written anew) or did not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/textresourceloader.h"
#include "traditionalworkflowtesting.h"

namespace languagechange_test {

using namespace traditionalworkflowtesting;

constexpr int kLanguage = 860;
constexpr int kUseSystem = 9860;
constexpr int kGerman = 9865;
constexpr int kFrench = 9870;

class LanguageChangeTest : public SheetsTest {
protected:
    LanguageChangeTest()
    {
        TextResourceLoader::SetCurrentUserUILanguage(CXString("it-it"));
        m_provider.Kind(4).declare = [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces& integrator) {
            Support(caps, {kLanguage});
            caps.AddOptionsCapability(SettingIdentifier(F(kLanguage)), Values({kUseSystem, kGerman, kFrench}), false);
            integrator.GetDefaultSettings().GetOptionFeature(FeatureId(F(kLanguage))).SetValue(ValueId(V(kUseSystem)),
                                                                                               true, false);
        };
    }
    ~LanguageChangeTest() override
    {
        // The closing step of the destructor is the tests' own to run.
        if (m_workflow) {
            m_workflow->m_bClosingLanguageStepDone = true;
        }
        DriverLoadedContext::SetSpoolerContext(false);
        TextResourceLoader::SetCurrentUserUILanguage(CXString());
    }
    CXString Storage() const
    {
        return TavikUtilities::MakeStoragePath(CXString(kPrinterName), TavikUtilities::GetAdminKey());
    }
    // The last chosen language stored; "(none)" when there is none.
    std::string Stored() const
    {
        const CXString value =
            TavikUtilities::GetStringValueFromRegistry(TavikUtilities::kAdminStorageRoot, Storage(),
                                                       TavikUtilities::GetLastChosenLanguageKey(), CXString("(none)"));
        return value.ToUtf8();
    }
    void Store(const char* language) const
    {
        TavikUtilities::WriteStringValueIntoRegistry(TavikUtilities::kAdminStorageRoot, Storage(),
                                                     TavikUtilities::GetLastChosenLanguageKey(), CXString(language));
    }
    void Choose(int value)
    {
        Services().GetOptionFeature(SettingIdentifier(F(kLanguage))).SetValue(ValueId(V(value)), true, false);
    }
    // The language the printer data value "AdminDevDefaults" holds in its
    // device name space; 0 when the value or the entry is absent.
    int LanguageInDeviceDefaults()
    {
        const ByteBuffer state = PrinterData("AdminDevDefaults");
        if (state.GetSize() == 0) {
            return 0;
        }
        AttributeBytesRawList list;
        const PersistentAttributes stored(state, true, nullptr);
        if (!stored.GetAttributeBytesListForNameSpace(AttributeBytesNameSpacesId(2), list)) {
            return 0;
        }
        AttributeBytesIndexedList indexed;
        indexed.ImportFromRawList(list);
        bool found = false;
        const int value = indexed.GetOptionValue(AttributeBytesFeatureId(kLanguage), &found);
        return found ? value : 0;
    }
};

TEST_F(LanguageChangeTest, TheChosenLanguageIsStoredAsItsTextOrTheUsersOwn)
{
    struct Case {
        const char* name;
        bool supported;
        int chosen;
        const char* stored;
    };
    // The system's choice, and a model that offers no choice at all, store
    // the user's interface language, never the value's text.
    const Case cases[] = {
        {"a language", true, kGerman, "de"},
        {"another language", true, kFrench, "fr"},
        {"the system's", true, kUseSystem, "it-it"},
        {"no language offered", false, 0, "it-it"},
    };
    for (const Case& c : cases) {
        if (!c.supported) {
            m_provider.Kind(4).declare = {};
        }
        Open(1);
        if (c.supported) {
            Choose(c.chosen);
        }
        m_workflow->ApplyChosenLanguage();
        EXPECT_EQ(Stored(), c.stored) << c.name;
        m_workflow->m_bClosingLanguageStepDone = true;
        m_workflow.reset();
    }
}

TEST_F(LanguageChangeTest, ClosingTheDeviceSheetsRebuildsOnlyWhenTheLanguageChanged)
{
    struct Case {
        const char* name;
        const char* before;  // the stored last chosen language; null for none
        int chosen;
        bool rebuilt;
        const char* after;
    };
    const Case cases[] = {
        {"first choice", nullptr, kGerman, true, "de"},
        {"another language", "fr", kGerman, true, "de"},
        // Languages compare without regard to case.
        {"same language, other case", "DE", kGerman, false, "DE"},
        {"unknown stored text", "xx-??", kGerman, true, "de"},
        {"the system's, unchanged", "it-it", kUseSystem, false, "it-it"},
        {"the system's, changed", "de", kUseSystem, true, "it-it"},
    };
    for (const Case& c : cases) {
        TavikUtilities::DeleteValueFromRegistry(TavikUtilities::kAdminStorageRoot, Storage(),
                                                TavikUtilities::GetLastChosenLanguageKey());
        if (c.before != nullptr) {
            Store(c.before);
        }
        Open(2);
        Choose(c.chosen);
        // OK stores the device settings the new model is built from.
        Press(UIManager::kButtonOk);
        Printer(m_printer).DeletePrinterData(CXString("AdminDevDefaults"));
        const std::size_t builds = m_workflow->collected.size();
        const std::size_t interfaces = m_made.size();

        m_workflow->SaveChosenLanguageOnClose();
        EXPECT_EQ(Stored(), c.after) << c.name;
        EXPECT_EQ(m_workflow->m_bLanguageChanged, c.rebuilt) << c.name;
        EXPECT_EQ(m_workflow->collected.size(), builds + (c.rebuilt ? 1 : 0)) << c.name;
        EXPECT_EQ(m_made.size(), interfaces + (c.rebuilt ? 1 : 0)) << c.name;
        ASSERT_NE(m_workflow->m_pFeatureServices, nullptr) << c.name;
        ASSERT_NE(m_workflow->m_pDeviceInterface, nullptr) << c.name;
        // The device defaults are written again from the new model.
        EXPECT_EQ(LanguageInDeviceDefaults(),
                  c.rebuilt ? Current(*m_workflow->m_pDataModelManager, SettingIdentifier(F(kLanguage))) : 0)
            << c.name;
        m_workflow->m_bClosingLanguageStepDone = true;
        m_workflow.reset();
    }
}

TEST_F(LanguageChangeTest, AChangeRebuildsAtEveryLaterCloseToo)
{
    Store("fr");
    Open(2);
    Choose(kGerman);
    Press(UIManager::kButtonOk);
    for (int close = 1; close <= 2; ++close) {
        Printer(m_printer).DeletePrinterData(CXString("AdminDevDefaults"));
        const std::size_t builds = m_workflow->collected.size();
        m_workflow->SaveChosenLanguageOnClose();
        EXPECT_EQ(m_workflow->collected.size(), builds + 1) << close;
        EXPECT_NE(LanguageInDeviceDefaults(), 0) << close;
    }
    // The destructor's closing step is the third close.
    Printer(m_printer).DeletePrinterData(CXString("AdminDevDefaults"));
    m_workflow.reset();
    EXPECT_NE(LanguageInDeviceDefaults(), 0);
}

TEST_F(LanguageChangeTest, OnlyTheDeviceSheetsOutsideTheSpoolerRebuild)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        bool spooler;
        const char* after;
        bool rebuilt;
    };
    // The document sheets leave the stored language alone; in the spooler
    // the change is noted and stored, but nothing is built again there.
    const Case cases[] = {
        {"document sheets", 1, false, "fr", false},
        {"device sheets in the spooler", 2, true, "de", false},
    };
    for (const Case& c : cases) {
        Store("fr");
        Open(c.kind);
        Choose(kGerman);
        DriverLoadedContext::SetSpoolerContext(c.spooler);
        Printer(m_printer).DeletePrinterData(CXString("AdminDevDefaults"));
        const std::size_t builds = m_workflow->collected.size();
        m_workflow->SaveChosenLanguageOnClose();
        EXPECT_EQ(Stored(), c.after) << c.name;
        EXPECT_EQ(m_workflow->collected.size(), builds + (c.rebuilt ? 1 : 0)) << c.name;
        EXPECT_EQ(PrinterData("AdminDevDefaults").GetSize(), 0u) << c.name;
        DriverLoadedContext::SetSpoolerContext(false);
        m_workflow->m_bClosingLanguageStepDone = true;
        m_workflow.reset();
    }
}

}  // namespace languagechange_test
