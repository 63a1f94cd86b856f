// The watermark feature's answers to the printing preferences' buttons and
// to the watermark editor's list events: OK, Apply and Cancel let go of the
// model; Delete removes the selected saved watermark from the user's file
// (or says, in a box over the tab's window, that it could not); a new or
// changed watermark of the editor is offered and chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/features/tests/watermarktesting.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "toolbelt/textresourceloader.h"
#include "win/promptservice.h"
#include "win/statedatabase.h"

namespace watermarkbuttons_test {

using namespace watermarktesting;

void Send(WatermarkModel& m, EventEnum event, void* param = nullptr)
{
    m.Model().ProcessEvent(EventNotification(EventId(event), param));
}

void PressDelete(WatermarkModel& m, tagFeatureEnum feature = kWatermark)
{
    m.Model().ProcessEvent(EventWithFeatureNotification(EventId(EVENT_DRIVER_UI_WM_REMOVE), SettingIdentifier(feature),
                                                        nullptr));
}

void* IdParam(std::int32_t id)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
}

bool Offers(WatermarkModel& m, std::int32_t id)
{
    const std::vector<std::string> ids = m.OfferedIds();
    return std::find(ids.begin(), ids.end(), WatermarkVerticalFeature::GetWatermarkValueName(id).ToUtf8()) != ids.end();
}

class WatermarkButtons : public ::testing::Test {
protected:
    void SetUp() override { PromptService::Reset(); }
    void TearDown() override { PromptService::Reset(); }
};

TEST_F(WatermarkButtons, OkApplyAndCancelLetGoOfTheModel)
{
    for (const EventEnum button : {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_APPLY, EVENT_DRIVER_UI_MAIN_CANCEL}) {
        WatermarkModel m;
        ASSERT_TRUE(m.Feature().HoldsDataModelPointers());
        Send(m, button);
        EXPECT_FALSE(m.Feature().HoldsDataModelPointers()) << button;
    }
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
}

TEST_F(WatermarkButtons, DeleteRemovesTheSelectedSavedWatermark)
{
    const int mine = AddTextWatermark(CXString("Mine"));
    WatermarkModel m;
    m.Select(mine);
    ASSERT_EQ(m.SelectedId(), mine);
    PressDelete(m);
    EXPECT_EQ(m.SelectedId(), 0);
    EXPECT_FALSE(Offers(m, mine));
    EXPECT_TRUE(Offers(m, 3));
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
    // Gone from the file: a new model does not offer it either.
    WatermarkModel again;
    EXPECT_FALSE(Offers(again, mine));
}

TEST_F(WatermarkButtons, DeleteOfNoWatermarkOrOfAnotherFeatureChangesNothing)
{
    WatermarkModel m;
    const std::vector<std::string> before = m.OfferedIds();
    m.Select(0);
    PressDelete(m);
    EXPECT_EQ(m.OfferedIds(), before);
    m.Select(2);
    PressDelete(m, kWatermarkType);
    EXPECT_EQ(m.SelectedId(), 2);
    EXPECT_EQ(m.OfferedIds(), before);
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
}

TEST_F(WatermarkButtons, DeletingTheDraftWatermarkSetsItsMark)
{
    WatermarkModel m;
    m.Select(1);
    ASSERT_EQ(m.SelectedId(), 1);
    PressDelete(m);
    EXPECT_EQ(m.Get(kDraftWatermark), VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_ON);
    EXPECT_FALSE(Offers(m, 1));
}

TEST_F(WatermarkButtons, AWatermarkThatCannotBeDeletedIsToldInABoxOverTheTab)
{
    // No user folder can be made (a file stands where it would be): there
    // is no watermark file to delete from.
    std::ofstream(StateDatabase::StateFolder() + "/Users") << "not a folder";
    WatermarkModel m;
    ASSERT_TRUE(m.Feature().GetWatermarkIniPath().IsEmpty());
    HWND tab = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x4321));
    Send(m, EVENT_DRIVER_UI_TAB_ACTIVATED, tab);
    EXPECT_EQ(m.Feature().GetOwnerWindow(), tab);
    m.Select(65537);
    ASSERT_EQ(m.SelectedId(), 65537);
    PressDelete(m);
    const std::vector<MessageBoxShown> boxes = PromptService::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, tab);
    EXPECT_EQ(boxes[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(boxes[0].text, TextResourceLoader::LoadStringW(3757).Str());
    const std::u16string caption = TextResourceLoader::LoadStringW(2804).Str() + std::u16string(u"\n") +
                                   TextResourceLoader::LoadStringW(759).Str();
    EXPECT_EQ(boxes[0].caption, caption);
    // The choice stays.
    EXPECT_EQ(m.SelectedId(), 65537);
}

TEST_F(WatermarkButtons, ANewWatermarkOfTheEditorIsOfferedAndChosen)
{
    WatermarkModel m;
    const int mine = AddTextWatermark(CXString("Fresh"));
    ASSERT_FALSE(Offers(m, mine));
    // No id: nothing changes.
    Send(m, EVENT_UPDATE_WATERMARK_LIST_NEW, IdParam(0));
    EXPECT_FALSE(Offers(m, mine));
    Send(m, EVENT_UPDATE_WATERMARK_LIST_NEW, IdParam(mine));
    EXPECT_TRUE(Offers(m, mine));
    EXPECT_EQ(m.SelectedId(), mine);
    EXPECT_EQ(m.Get(kWatermarkType), VAL_WM_TYPE_TEXT);
}

TEST_F(WatermarkButtons, AChangedListIsLoadedAgainWithTheEditorsWatermarkChosen)
{
    WatermarkModel m;
    const int mine = AddTextWatermark(CXString("Changed"));
    Send(m, EVENT_UPDATE_WATERMARK_LIST_UPDATE, IdParam(mine));
    EXPECT_TRUE(Offers(m, mine));
    EXPECT_TRUE(Offers(m, 3));
    EXPECT_EQ(m.SelectedId(), mine);
}

}  // namespace watermarkbuttons_test
