#include <gtest/gtest.h>

#include "win/compropsheetrecorder.h"

namespace compropsheetrecorder_test {

LONG_PTR Insert(PFNCOMPROPSHEET callback, HANDLE parent, BYTE type)
{
    INSERTPSUIPAGE_INFO page{};
    page.cbSize = sizeof page;
    page.Type = type;
    page.Mode = INSPSUIPAGE_MODE_LAST_CHILD;
    return callback(parent, CPSFUNC_INSERT_PSUIPAGE, 0, reinterpret_cast<LPARAM>(&page));
}

TEST(ComPropSheetRecorder, PagesFormATreeThatDeletionRemovesWhole)
{
    ComPropSheetRecorder sheet;
    const PROPSHEETUI_INFO info = sheet.MakeInfo();
    EXPECT_EQ(info.Reason, PROPSHEETUI_REASON_INIT);
    EXPECT_EQ(info.hComPropSheet, sheet.GetSheet());

    const auto group = reinterpret_cast<HANDLE>(Insert(info.pfnComPropSheet, info.hComPropSheet,
                                                       PSUIPAGEINSERT_GROUP_PARENT));
    ASSERT_NE(group, nullptr);
    const auto page = reinterpret_cast<HANDLE>(Insert(info.pfnComPropSheet, group, PSUIPAGEINSERT_PROPSHEETPAGE));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sheet.GetPagesUnder(sheet.GetSheet()), (std::vector<HANDLE>{group}));
    EXPECT_EQ(sheet.GetPagesUnder(group), (std::vector<HANDLE>{page}));
    EXPECT_EQ(sheet.GetPage(page).Type, PSUIPAGEINSERT_PROPSHEETPAGE);

    EXPECT_EQ(info.pfnComPropSheet(info.hComPropSheet, CPSFUNC_DELETE_HCOMPROPSHEET,
                                   reinterpret_cast<LPARAM>(group), 0),
              1);
    EXPECT_TRUE(sheet.GetPagesUnder(sheet.GetSheet()).empty());
    EXPECT_EQ(sheet.GetPage(page).Type, 0xFF);
    // A removed page is a stale handle.
    EXPECT_EQ(Insert(info.pfnComPropSheet, group, PSUIPAGEINSERT_PROPSHEETPAGE), 0);
    EXPECT_EQ(sheet.GetCalls().size(), 3u);  // the stale call reached no sheet
}

TEST(ComPropSheetRecorder, TheResultIsKeptAndAStaleSheetAnswersNothing)
{
    HANDLE stale = nullptr;
    PFNCOMPROPSHEET callback = nullptr;
    {
        ComPropSheetRecorder sheet;
        EXPECT_FALSE(sheet.HasResult());
        const PROPSHEETUI_INFO info = sheet.MakeInfo();
        EXPECT_EQ(info.pfnComPropSheet(info.hComPropSheet, CPSFUNC_SET_RESULT, 0, CPSUI_OK), 1);
        EXPECT_TRUE(sheet.HasResult());
        EXPECT_EQ(sheet.GetResult(), CPSUI_OK);
        stale = info.hComPropSheet;
        callback = info.pfnComPropSheet;
    }
    EXPECT_EQ(callback(stale, CPSFUNC_SET_RESULT, 0, CPSUI_OK), 0);
}

}  // namespace compropsheetrecorder_test
