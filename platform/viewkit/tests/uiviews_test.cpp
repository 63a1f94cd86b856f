// viewkit's headless controls record what their pages make of them: the
// tool tips of a window, the about box's presenter, a list view, the
// embedded browser and the pictures drawn.
#include <gtest/gtest.h>

#include "viewkit/aboutbox.h"
#include "viewkit/uitooltips.h"
#include "viewkit/uiviews.h"
#include "toolbelt/listviewbase.h"
#include "win/messagewindow.h"

namespace uiviews_test {

TEST(UIToolTips, ToolsAreKeptInOrderAndDeletedByControl)
{
    UIToolTips tips(nullptr);
    tips.AddTool(5103, u"Options");
    tips.AddTool(5104, u"OK");
    EXPECT_TRUE(tips.DeleteTool(5103));
    EXPECT_FALSE(tips.DeleteTool(5103));
    ASSERT_EQ(tips.GetTools().size(), 1u);
    EXPECT_EQ(tips.GetTools()[0].control, 5104);
    EXPECT_EQ(tips.GetTools()[0].text, u"OK");
}

TEST(AboutBox, TheRegisteredPresenterShowsTheBoxOnItsOwner)
{
    int shown = 0;
    HWND owner = reinterpret_cast<HWND>(0x42);
    AboutBox::SetPresenter([&](HWND on, const _AboutBoxParameters& about) {
        EXPECT_EQ(on, owner);
        EXPECT_EQ(about.title, CXString("Office"));
        ++shown;
    });
    _AboutBoxParameters about;
    about.title = CXString("Office");
    AboutBox(owner).Display(about);
    AboutBox::SetPresenter(nullptr);
    AboutBox(owner).Display(about);
    EXPECT_EQ(shown, 1);
}

TEST(UIViews, AListViewKeepsItsPlaceAndItsToolTipsNeedATipWindow)
{
    UIServices services;
    EXPECT_EQ(services.getDialogConversion().ToPixelsX(240), 360);
    EXPECT_EQ(services.getDialogConversion().ToPixelsY(70), 113);
    UIToolTips tips(nullptr);
    UIListViewControl withTips(nullptr, 5200, services, nullptr, POINT{7, 9}, SIZE{300, 200}, false, &tips, 0x1, false);
    UIListViewControl without(nullptr, 5201, services, nullptr, POINT{0, 0}, SIZE{1, 1}, false, nullptr, 0, false);
    withTips.setEnableTooltips(true);
    without.setEnableTooltips(true);
    EXPECT_TRUE(withTips.AreTooltipsEnabled());
    EXPECT_FALSE(without.AreTooltipsEnabled());
    EXPECT_NE(withTips.getHwnd(), nullptr);
    EXPECT_NE(withTips.getHwnd(), without.getHwnd());
    EXPECT_EQ(withTips.GetPosition().x, 7);
    EXPECT_EQ(withTips.GetSize().cy, 200);
}

TEST(UIViews, AListViewsModelIsFoundByItsWindowAndAClickReachesItsParent)
{
    // The parent (a tab control) hears of the click at once, as from SendMessageW.
    std::vector<std::pair<UINT, int>> heard;
    const HWND parent = CreateMessageOnlyWindow(u"tabs", [&heard](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY) {
            const auto* told = reinterpret_cast<const NMLISTVIEW*>(lParam);
            EXPECT_EQ(wParam, 5011u);
            heard.emplace_back(told->hdr.code, told->iItem);
        }
        return LRESULT(0);
    });
    UIServices services;
    HWND listWindow = nullptr;
    {
        UIListViewControl control(parent, 5011, services, nullptr, POINT{0, 0}, SIZE{400, 200}, true, nullptr,
                                  LVS_EX_DOUBLEBUFFER, false);
        listWindow = control.getHwnd();
        ListViewBase list(listWindow);
        ASSERT_TRUE(list.IsValid());
        EXPECT_EQ(&control.GetModel(), GetListViewModel(listWindow));
        EXPECT_EQ(control.GetModel().GetExtendedStyle(), LVS_EX_DOUBLEBUFFER);
        list.insertColumn(CXString("Name"), -1, 100);
        list.insertRow(0);
        list.insertRow(0);
        ASSERT_TRUE(list.selectRows({1}));
        EXPECT_EQ(heard, (std::vector<std::pair<UINT, int>>{{LVN_ITEMCHANGED, 1}, {NM_CLICK, 1}}));
        EXPECT_EQ(control.GetModel().GetRows()[1].selected, true);
    }
    // Gone with its control.
    EXPECT_EQ(GetListViewModel(listWindow), nullptr);
    EXPECT_FALSE(ListViewBase(listWindow).IsValid());
    DestroyWindow(parent);
}

TEST(UIViews, TheBrowserGoesWhereItIsSentOnceStarted)
{
    WebControl browser;
    browser.Navigate2Site(u"file:///run/HTMSt.htm", false);
    EXPECT_TRUE(browser.GetNavigations().empty()) << "not started";
    ASSERT_TRUE(browser.StartBrowser(reinterpret_cast<HWND>(0x42), RECT{0, 0, 400, 300}));
    browser.Navigate2Site(u"file:///run/HTMSt.htm", false);
    browser.ResizeWebControl(RECT{0, 0, 500, 350});
    browser.ShowWindow();
    EXPECT_TRUE(browser.IsShown());
    browser.HideWindow();
    EXPECT_FALSE(browser.IsShown());
    EXPECT_EQ(browser.GetNavigations(), std::vector<std::u16string>{u"file:///run/HTMSt.htm"});
    EXPECT_EQ(browser.GetArea().right, 500);
}

TEST(UIViews, PicturesAreDrawnWhereAsked)
{
    UIImageUtility images;
    const UIImageUtility::Picture* picture = images.XLoadPictureFromResInt(nullptr, 10, 579);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->resource, 579);
    EXPECT_EQ(images.XLoadPicture({}, false), nullptr);
    images.XDrawPicture(nullptr, 4, 6, picture, false);
    images.XDrawPicture(nullptr, 4, 6, nullptr, false);
    const int bitmap = 1;
    images.TransBlt(&bitmap, nullptr, 292, 36, 48, 48);
    ASSERT_EQ(images.GetDrawings().size(), 2u);
    EXPECT_EQ(images.GetDrawings()[0].picture, picture);
    EXPECT_EQ(images.GetDrawings()[1].width, 48);
}

}  // namespace uiviews_test
