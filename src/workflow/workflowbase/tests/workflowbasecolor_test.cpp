// The colour of a merged DEVMODE: the public colour mode follows the
// private settings the merge set, or the private settings follow the
// application's colour while black and white are kept in step.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykeynames.h"
#include "workflow/workflowbase/workflowbase.h"

namespace workflowbasecolor_test {

using DataModelIds::tagValueEnum;

// The first three numbers name settings and the others are values stored in them: kColor and kMono
// belong to the colour effects, kGrey and kAutomatic to the adjustment set, and kSyncOn to the
// synchronisation.
constexpr std::int32_t kColorEffects = 115;
constexpr std::int32_t kAdjustmentSet = 673;
constexpr std::int32_t kSyncBlackAndWhite = 972;
constexpr std::int32_t kColor = 5970;
constexpr std::int32_t kMono = 5971;
constexpr std::int32_t kGrey = 6018;
constexpr std::int32_t kAutomatic = 6019;
constexpr std::int32_t kSyncOn = 10301;
constexpr std::int32_t kNone = 0;  // not in the settings

class ColorWorkflow : public WorkflowBase {
public:
    ColorWorkflow() : WorkflowBase(nullptr) {}
    LRESULT MessageOnlyWinProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
};

class WorkflowBaseColorTest : public tavik::test::StateRootTest {
protected:
    WorkflowBaseColorTest() : m_printer(CXString("Colour Merge"))
    {
        // A PostScript colour printer: its DEVMODE layer has a colour mode.
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800);
    }
    HANDLE Handle() const { return m_printer.GetPrinterHandle(false); }

    Printer m_printer;
};

void SetOption(AttributeBytesIndexedList& list, std::int32_t feature, std::int32_t value)
{
    // kNone leaves the setting out instead of storing a 0. A missing setting and a stored one are
    // different cases to the code under test, and the table below needs both.
    if (value != kNone) {
        list.SetAttributeBytes(AttributeBytesFeatureId(feature),
                               AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true));
    }
}

std::int32_t OptionOf(XDevmode& devmode, std::int32_t feature)
{
    bool found = false;
    const std::int32_t value = devmode.GetAttributeBytesIndexedListRef().GetOptionValue(
        AttributeBytesFeatureId(feature), &found);
    // The reverse of SetOption: a missing setting comes back as kNone, so before and after columns
    // can be compared directly.
    return found ? value : kNone;
}

TEST_F(WorkflowBaseColorTest, TheMergedColourFollowsTheSettingsOrTheApplication)
{
    // Where colorChanged is true the DEVMODE follows the settings: mono settings turn dmColor 2
    // into 1. Otherwise the settings follow the application: dmColor 1 turns kColor into kMono. If
    // an adjustment set is present it takes the change, kAutomatic becoming kGrey, and the colour
    // effects stay as they were. The answer is true exactly in the rows where something changes.
    // With no colour setting at all, an application's mono is written but its colour is not.
    const struct {
        const char* name;
        bool colorProduct;
        bool colorChanged;
        short dmColor;        // 0: the DEVMODE states no colour
        std::int32_t effects;  // the private settings before
        std::int32_t adjustment;
        bool tkptLevel1;  // the product takes tickets, so synchronisation is asked
        std::int32_t sync;
        bool answer;
        short dmColorAfter;
        std::int32_t effectsAfter;
        std::int32_t adjustmentAfter;
    } cases[] = {
        {"app mono, settings colour", true, false, 1, kColor, kNone, false, kNone, true, 1, kMono, kNone},
        {"app colour, settings mono", true, false, 2, kMono, kNone, false, kNone, true, 2, kColor, kNone},
        {"app and settings agree", true, false, 2, kColor, kNone, false, kNone, false, 2, kColor, kNone},
        {"app mono, settings say nothing", true, false, 1, kNone, kNone, false, kNone, true, 1, kMono, kNone},
        {"app colour, settings say nothing", true, false, 2, kNone, kNone, false, kNone, false, 2, kNone, kNone},
        {"app mono, adjustment set held", true, false, 1, kColor, kAutomatic, false, kNone, true, 1, kColor, kGrey},
        {"app colour, grey adjustment", true, false, 2, kMono, kGrey, false, kNone, true, 2, kMono, kAutomatic},
        {"app colour, other adjustment", true, false, 2, kColor, kAutomatic, false, kNone, false, 2, kColor,
         kAutomatic},
        {"no colour stated", true, false, 0, kColor, kNone, false, kNone, false, 0, kColor, kNone},
        {"not synchronised", true, false, 1, kColor, kNone, true, kNone, false, 1, kColor, kNone},
        {"synchronised by the job", true, false, 1, kColor, kNone, true, kSyncOn, true, 1, kMono, kNone},
        {"merge set mono", true, true, 2, kMono, kNone, false, kNone, true, 1, kMono, kNone},
        {"merge set colour", true, true, 1, kColor, kNone, false, kNone, true, 2, kColor, kNone},
        {"merge set what the DEVMODE says", true, true, 2, kColor, kNone, false, kNone, false, 2, kColor, kNone},
        {"merge set no colour", true, true, 2, kNone, kNone, false, kNone, false, 2, kNone, kNone},
        {"monochrome product", false, false, 1, kColor, kNone, false, kNone, false, 1, kColor, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = tavik::test::DevmodeBuilder()
                                              .Public([&c](DEVMODEW& dm) {
                                                  dm.dmColor = c.dmColor;
                                                  // A DEVMODE field counts only when its bit in
                                                  // dmFields is set, so the bit has to go as well for
                                                  // the colour to be unstated.
                                                  if (c.dmColor == 0) {
                                                      dm.dmFields &= ~DM_COLOR;
                                                  }
                                              })
                                              .Build();
        // The XDevmode objects below work on this one buffer, so the vector must stay alive and
        // must not be resized while they are in use.
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        {
            // Writes the private settings into the DEVMODE and ends with its block, before the
            // reader used for the merge is created on the same bytes.
            XDevmode writer(dm);
            AttributeBytesIndexedList list;
            SetOption(list, kColorEffects, c.effects);
            SetOption(list, kAdjustmentSet, c.adjustment);
            SetOption(list, kSyncBlackAndWhite, c.sync);
            writer.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        }
        ColorWorkflow workflow;
        workflow.InitializeForPrinter(Handle());
        // Sets the product's abilities by hand for this row. The monochrome row shows that without
        // colour nothing is reconciled, even though the DEVMODE and the settings disagree.
        workflow.m_productData.SetColorCapable(c.colorProduct);
        workflow.m_productData.SetInfo("TKPT_SUPPORT", CXString(c.tkptLevel1 ? "1" : ""));

        XDevmode settings(dm);
        std::unique_ptr<MsFeatureManager> manager;
        // The manager is created for the same reader that is passed to the merge below. It is
        // declared after that reader and so is destroyed before it.
        CreateMsFeatureManager(manager, Handle(), &settings, 0, nullptr, nullptr);
        // Gives the colour of the DEVMODE as an option value. The row with dmColor 0 passes kMono
        // too, and is expected to stay unchanged because no colour is stated.
        const auto choice = static_cast<tagValueEnum>(c.dmColor == 2 ? kColor : kMono);
        EXPECT_EQ(workflow.AdjustColorModeForMerge(manager.get(), settings, c.colorChanged, choice), c.answer);
        EXPECT_EQ(dm->dmColor, c.dmColorAfter);
        // The settings change in the reader's list only.
        EXPECT_EQ(OptionOf(settings, kColorEffects), c.effectsAfter);
        EXPECT_EQ(OptionOf(settings, kAdjustmentSet), c.adjustmentAfter);
        // A second reader on the same bytes still finds the old effects, while dmColor, checked
        // above, is changed in the buffer itself. A caller that wants the new settings kept has to
        // write them back.
        XDevmode stored(dm);
        EXPECT_EQ(OptionOf(stored, kColorEffects), c.effects);

        // Without a manager nothing is reconciled.
        XDevmode alone(dm);
        EXPECT_FALSE(workflow.AdjustColorModeForMerge(nullptr, alone, c.colorChanged, choice));
    }
}

TEST_F(WorkflowBaseColorTest, TheStoredSynchronisationKeepsBlackAndWhiteInStep)
{
    // A ticket product whose administrator turned synchronisation on.
    ColorWorkflow workflow;
    // Must come before the synchronisation is stored, because the storage path below is made from
    // the printer name that this call reads.
    workflow.InitializeForPrinter(Handle());
    workflow.m_productData.SetColorCapable(true);
    workflow.m_productData.SetInfo("TKPT_SUPPORT", CXString("2"));
    TavikUtilities::SetEnabledState(TavikUtilities::kAdminStorageRoot,
                                    TavikUtilities::MakeStoragePath(workflow.m_strPrinterName,
                                                                    TavikUtilities::GetAdminKey()),
                                    TavikUtilities::GetBWSyncKey(), true);
    std::vector<std::uint8_t> bytes =
        tavik::test::DevmodeBuilder().Public([](DEVMODEW& dm) { dm.dmColor = 1; }).Build();
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    XDevmode settings(dm);
    AttributeBytesIndexedList list;
    // The list holds no synchronisation setting, so the stored state alone has to allow the
    // change. The "not synchronised" row above starts from the same colours with nothing stored
    // and expects no change.
    SetOption(list, kColorEffects, kColor);
    settings.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
    std::unique_ptr<MsFeatureManager> manager;
    CreateMsFeatureManager(manager, Handle(), &settings, 0, nullptr, nullptr);
    EXPECT_TRUE(workflow.AdjustColorModeForMerge(manager.get(), settings, false,
                                                 static_cast<tagValueEnum>(kMono)));
    // The application's mono has replaced the stored kColor, just as in the row where the job
    // itself asks for synchronisation.
    EXPECT_EQ(OptionOf(settings, kColorEffects), kMono);
}

}  // namespace workflowbasecolor_test
