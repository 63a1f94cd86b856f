// The interface language chosen on the sheets: the text stored as the last
// chosen language, and what closing the device sheets does when it changed
// (the model and the device interface made again, the device defaults
// written anew) or did not.
#include <gtest/gtest.h>

#include <algorithm>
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

// The workflow offers the system's choice and the driver's installed
// language (in this build the user's own interface language).
constexpr int kLanguage = 860;
constexpr int kUseSystem = 9860;
constexpr int kInstalled = -1;  // the model's offer that is not the system's

class LanguageChangeTest : public SheetsTest {
protected:
    LanguageChangeTest() { TextResourceLoader::SetCurrentUserUILanguage(CXString("it-it")); }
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
    // Chooses one of the languages the model offers: the system's, or
    // (kInstalled) the installed one; returns its value.
    int Choose(int value)
    {
        std::vector<ValueId> offered;
        m_workflow->m_pDataModelManager->GetCapabilitiesIntegrator().GetSupportedValues(
            SettingIdentifier(F(kLanguage)), offered);
        const auto found = std::find_if(offered.begin(), offered.end(), [value](const ValueId& option) {
            return value == kInstalled ? option.GetValueEnum() != kUseSystem : option.GetValueEnum() == value;
        });
        EXPECT_NE(found, offered.end()) << value;
        if (found == offered.end()) {
            return 0;
        }
        Services().GetOptionFeature(SettingIdentifier(F(kLanguage))).SetValue(*found, true, false);
        return found->GetValueEnum();
    }
    // The name of the language the printer data value "AdminDevDefaults"
    // holds in its device name space (an installed language is held by
    // name); empty when the value or the entry is absent.
    std::string LanguageInDeviceDefaults()
    {
        const ByteBuffer state = PrinterData("AdminDevDefaults");
        if (state.GetSize() == 0) {
            return std::string();
        }
        AttributeBytesRawList list;
        const PersistentAttributes stored(state, true, nullptr);
        if (!stored.GetAttributeBytesListForNameSpace(AttributeBytesNameSpacesId(2), list)) {
            return std::string();
        }
        AttributeBytesIndexedList indexed;
        indexed.ImportFromRawList(list);
        bool found = false;
        CXString name;
        const int value = indexed.GetOptionValueOrNewId(AttributeBytesFeatureId(kLanguage), name, &found);
        if (!found) {
            return std::string();
        }
        return name.IsEmpty() ? ValueId(V(value)).GetValueName().ToUtf8() : name.ToUtf8();
    }
    // The name of the language the workflow's model holds.
    std::string LanguageInModel()
    {
        return m_workflow->m_pDataModelManager->GetOptionFeature(SettingIdentifier(F(kLanguage)))
            .GetValue()
            .GetValueName()
            .ToUtf8();
    }
};

TEST_F(LanguageChangeTest, TheChosenLanguageIsStoredAsItsTextOrTheUsersOwn)
{
    struct Case {
        const char* name;
        int chosen;
        const char* stored;
    };
    // The driver is installed in English; the user has since turned to
    // Italian. The system's choice stores the user's interface language,
    // never the value's text.
    const Case cases[] = {
        {"the installed language", kInstalled, "en-us"},
        {"the system's", kUseSystem, "it-it"},
    };
    for (const Case& c : cases) {
        TextResourceLoader::SetCurrentUserUILanguage(CXString("en-us"));
        Open(1);
        Choose(c.chosen);
        TextResourceLoader::SetCurrentUserUILanguage(CXString("it-it"));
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
        {"first choice", nullptr, kInstalled, true, "it-it"},
        {"another language", "fr", kInstalled, true, "it-it"},
        // Languages compare without regard to case.
        {"same language, other case", "IT-IT", kInstalled, false, "IT-IT"},
        {"unknown stored text", "xx-??", kInstalled, true, "it-it"},
        {"the system's, unchanged", "it-it", kUseSystem, false, "it-it"},
        {"the system's, changed", "fr", kUseSystem, true, "it-it"},
    };
    for (const Case& c : cases) {
        TavikUtilities::DeleteValueFromRegistry(TavikUtilities::kAdminStorageRoot, Storage(),
                                                TavikUtilities::GetLastChosenLanguageKey());
        if (c.before != nullptr) {
            Store(c.before);
        }
        Open(2);
        const int chosen = Choose(c.chosen);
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
        // The new model is read from the device settings OK stored: it holds
        // the language chosen, and so do the device defaults written from it.
        EXPECT_EQ(Current(*m_workflow->m_pDataModelManager, SettingIdentifier(F(kLanguage))), chosen) << c.name;
        EXPECT_EQ(LanguageInDeviceDefaults(), c.rebuilt ? LanguageInModel() : std::string()) << c.name;
        m_workflow->m_bClosingLanguageStepDone = true;
        m_workflow.reset();
    }
}

TEST_F(LanguageChangeTest, AChangeRebuildsAtEveryLaterCloseToo)
{
    Store("fr");
    Open(2);
    Choose(kInstalled);
    const std::string chosen = LanguageInModel();
    ASSERT_EQ(chosen, "it-it");
    Press(UIManager::kButtonOk);
    for (int close = 1; close <= 2; ++close) {
        Printer(m_printer).DeletePrinterData(CXString("AdminDevDefaults"));
        const std::size_t builds = m_workflow->collected.size();
        m_workflow->SaveChosenLanguageOnClose();
        EXPECT_EQ(m_workflow->collected.size(), builds + 1) << close;
        EXPECT_EQ(LanguageInDeviceDefaults(), chosen) << close;
        EXPECT_EQ(Stored(), "it-it") << close;
    }
    // The destructor's closing step is the third close.
    Printer(m_printer).DeletePrinterData(CXString("AdminDevDefaults"));
    m_workflow.reset();
    EXPECT_EQ(LanguageInDeviceDefaults(), chosen);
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
        {"device sheets in the spooler", 2, true, "it-it", false},
    };
    for (const Case& c : cases) {
        Store("fr");
        Open(c.kind);
        Choose(kInstalled);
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
