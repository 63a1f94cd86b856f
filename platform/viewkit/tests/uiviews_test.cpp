// viewkit's headless controls record what their pages make of them: the
// tool tips of a window, the about box's presenter, a list view, the
// embedded browser and the pictures drawn.
#include <gtest/gtest.h>

#include "viewkit/aboutbox.h"
#include "viewkit/uibuttoncontrol.h"
#include "viewkit/uitooltips.h"
#include "viewkit/uiviews.h"
#include "toolbelt/listviewbase.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace uiviews_test {

// The second deletion of 5103 returns false because the first one removed it; 5104 then moves up
// to index 0.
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

// The presenter is registered for the class, not for one box, so a box made later on any owner
// finds it. With the presenter cleared, Display returns without showing anything and the count
// stays at 1.
TEST(AboutBox, TheRegisteredPresenterShowsTheBoxOnItsOwner)
{
    int shown = 0;
    // An invented handle that is only compared, never used as a real window.
    HWND owner = reinterpret_cast<HWND>(0x42);
    AboutBox::SetPresenter([&](HWND on, const _AboutBoxParameters& about) {
        EXPECT_EQ(on, owner);
        EXPECT_EQ(about.title, CXString("Office"));
        ++shown;
    });
    _AboutBoxParameters about;
    about.title = CXString("Office");
    AboutBox(owner).Display(about);
    // Clearing it also matters beyond this test: the lambda refers to local variables that are
    // gone once the test returns.
    AboutBox::SetPresenter(nullptr);
    AboutBox(owner).Display(about);
    EXPECT_EQ(shown, 1);
}

TEST(UIViews, AListViewKeepsItsPlaceAndItsToolTipsNeedATipWindow)
{
    UIServices services;
    // 240 units become 360 pixels, a ratio of 6 to 4. 70 units become 113, which is what 13 to 8
    // gives when the fraction of 113.75 is dropped.
    EXPECT_EQ(services.getDialogConversion().ToPixelsX(240), 360);
    EXPECT_EQ(services.getDialogConversion().ToPixelsY(70), 113);
    UIToolTips tips(nullptr);
    UIListViewControl withTips(nullptr, 5200, services, nullptr, POINT{7, 9}, SIZE{300, 200}, false, &tips, 0x1, false);
    UIListViewControl without(nullptr, 5201, services, nullptr, POINT{0, 0}, SIZE{1, 1}, false, nullptr, 0, false);
    // Both lists get the same request; only the one constructed with a UIToolTips pointer takes it
    // up, the other silently stays off.
    withTips.setEnableTooltips(true);
    without.setEnableTooltips(true);
    EXPECT_TRUE(withTips.AreTooltipsEnabled());
    EXPECT_FALSE(without.AreTooltipsEnabled());
    // Each control has a window handle of its own even without a parent, which is what lets a list
    // be found by its window.
    EXPECT_NE(withTips.getHwnd(), nullptr);
    EXPECT_NE(withTips.getHwnd(), without.getHwnd());
    EXPECT_EQ(withTips.GetPosition().x, 7);
    EXPECT_EQ(withTips.GetSize().cy, 200);
}

// Selecting a row through ListViewBase must look to the parent like a click by the person: first
// LVN_ITEMCHANGED, then NM_CLICK, both naming row 1. No messages are pumped before the check, so a
// notification that was merely queued would fail it.
TEST(UIViews, AListViewsModelIsFoundByItsWindowAndAClickReachesItsParent)
{
    // The parent (a tab control) hears of the click at once, as from SendMessageW.
    std::vector<std::pair<UINT, int>> heard;
    const HWND parent = CreateMessageOnlyWindow(u"tabs", [&heard](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY) {
            // NMLISTVIEW begins with the NMHDR that WM_NOTIFY points to, so both the code and the
            // row can be read through this one cast. That holds only while the list sends the
            // larger structure for its clicks too.
            const auto* told = reinterpret_cast<const NMLISTVIEW*>(lParam);
            EXPECT_EQ(wParam, 5011u);
            heard.emplace_back(told->hdr.code, told->iItem);
        }
        return LRESULT(0);
    });
    UIServices services;
    // Kept outside the block so that the handle can still be asked about after the control is
    // destroyed.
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
        // The list holds exactly two entries, so inserting the column and the two rows sent the
        // parent no notification.
        EXPECT_EQ(heard, (std::vector<std::pair<UINT, int>>{{LVN_ITEMCHANGED, 1}, {NM_CLICK, 1}}));
        EXPECT_EQ(control.GetModel().GetRows()[1].selected, true);
    }
    // Gone with its control.
    EXPECT_EQ(GetListViewModel(listWindow), nullptr);
    EXPECT_FALSE(ListViewBase(listWindow).IsValid());
    DestroyWindow(parent);
}

// An address given before StartBrowser is dropped, not kept for later: of the two identical calls
// just the second is recorded. The area from ResizeWebControl replaces the one given at the start,
// so right goes from 400 to 500.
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

// A front-end's view follows its control: made when the started control is
// first shown once the factory is there (a browser engine costs threads and
// memory, and a page never shown needs none), catching up with the place,
// the address and whether it shows, then told each change once; without a
// factory nothing is made.
TEST(UIViews, TheBrowsersViewFollowsItsControl)
{
    // The calls live outside the view because the factory gives the view away as a unique_ptr; the
    // test keeps no pointer to it and reads this record instead.
    struct Recorder {
        std::vector<std::string> calls;
    } recorder;
    class RecordingView : public WebBrowserView {
    public:
        explicit RecordingView(Recorder& recorder) : m_recorder(recorder) {}
        void Navigate(const std::u16string& address) override
        {
            // Copies each UTF-16 unit into one char, which is right only for ASCII text such as
            // the addresses used here.
            m_recorder.calls.push_back("go " + std::string(address.begin(), address.end()));
        }
        // The right edge alone tells the test's areas apart: 470 for the early control, 10 for the
        // late one.
        void Place(const RECT& area) override { m_recorder.calls.push_back("place " + std::to_string(area.right)); }
        void SetShown(bool shown) override { m_recorder.calls.push_back(shown ? "show" : "hide"); }

    private:
        Recorder& m_recorder;
    };
    const HWND window = reinterpret_cast<HWND>(0x42);
    WebControl early;
    ASSERT_TRUE(early.StartBrowser(window, RECT{0, 0, 0, 0}));
    early.Navigate2Site(u"file:///run/a.htm", false);
    EXPECT_FALSE(early.HasView());

    HWND madeOn = nullptr;
    // The factory is shared by all controls and captures locals by reference, so it has to be
    // taken out again before the test ends.
    WebControl::SetViewFactory([&](HWND on) {
        madeOn = on;
        return std::make_unique<RecordingView>(recorder);
    });
    // None of these three calls makes a view, but the control remembers their result. When it is
    // shown, the view hears the latest state only: place 470 and b.htm, with no trace of the empty
    // first rectangle or of a.htm.
    early.ResizeWebControl(RECT{0, 30, 470, 300});
    early.HideWindow();
    early.Navigate2Site(u"file:///run/b.htm", false);
    EXPECT_FALSE(early.HasView()) << "not shown yet";
    early.ShowWindow();
    EXPECT_TRUE(early.HasView());
    EXPECT_EQ(madeOn, window);
    // Hiding does not discard the view: it hears the hide, and c.htm still reaches it while
    // hidden.
    early.HideWindow();
    early.Navigate2Site(u"file:///run/c.htm", false);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"place 470", "go file:///run/b.htm", "show", "hide", "go file:///run/c.htm"}));

    recorder.calls.clear();
    WebControl late;
    // Sent before the start, this address is lost; the one after StartBrowser is kept until
    // ShowWindow makes the view. That is why the record below holds a single "go", between the
    // place and the show.
    late.Navigate2Site(u"file:///run/c.htm", false);
    EXPECT_FALSE(late.HasView()) << "not started";
    late.StartBrowser(window, RECT{0, 0, 10, 10});
    late.Navigate2Site(u"file:///run/c.htm", false);
    EXPECT_FALSE(late.HasView()) << "not shown";
    late.ShowWindow();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"place 10", "go file:///run/c.htm", "show"}));

    WebControl::SetViewFactory(nullptr);
    WebControl none;
    none.StartBrowser(window, RECT{0, 0, 10, 10});
    none.ShowWindow();
    EXPECT_FALSE(none.HasView());
    EXPECT_TRUE(early.HasView()) << "a control keeps its view";
}

// A list's view is made with the list once the factory is there (or at its
// next Place or SetShown), and told where the list lies and whether it shows.
TEST(UIViews, TheListsViewFollowsItsControl)
{
    std::vector<std::string> calls;
    class RecordingListView : public ListViewView {
    public:
        explicit RecordingListView(std::vector<std::string>& calls) : m_calls(calls) {}
        // Notes the top and the width only, enough to tell the three places used below apart.
        void Place(POINT position, SIZE size) override
        {
            m_calls.push_back("place " + std::to_string(position.y) + " " + std::to_string(size.cx));
        }
        void SetShown(bool shown) override { m_calls.push_back(shown ? "show" : "hide"); }

    private:
        std::vector<std::string>& m_calls;
    };
    UIServices services;
    // Made before the factory is set, so it begins without a view and has to get one at a later
    // change.
    UIListViewControl early(nullptr, 5011, services, nullptr, POINT{0, 0}, SIZE{0, 0}, true, nullptr, 0x10000, false);
    std::vector<int> madeFor;
    UIListViewControl::SetViewFactory([&](UIListViewControl& control) {
        // The order of the ids shows when each view was made: 5061 in its constructor, then 5011
        // at its first change, and no entry for 5040.
        madeFor.push_back(control.GetId());
        return std::make_unique<RecordingListView>(calls);
    });
    UIListViewControl made(nullptr, 5061, services, nullptr, POINT{0, 26}, SIZE{466, 274}, true, nullptr, 0x10000,
                           false);
    EXPECT_TRUE(made.HasView());
    EXPECT_FALSE(early.HasView());
    made.SetShown(false);
    // This one call gives two entries, the new place and then "show", since the list was hidden
    // just before and true is passed here.
    made.Place(POINT{1, 27}, SIZE{462, 270}, true);
    // The first change since the factory was set, so the view is made now. It is told the current
    // state, "place 0 0" and "hide", and then the change itself, which is why "hide" comes twice
    // at the end.
    early.SetShown(false);
    EXPECT_TRUE(early.HasView());
    UIListViewControl::SetViewFactory(nullptr);
    UIListViewControl none(nullptr, 5040, services, nullptr, POINT{0, 0}, SIZE{1, 1}, true, nullptr, 0x10000, false);
    none.SetShown(true);
    EXPECT_FALSE(none.HasView());
    EXPECT_EQ(madeFor, (std::vector<int>{5061, 5011}));
    EXPECT_EQ(calls, (std::vector<std::string>{"place 26 466", "show", "hide", "place 27 462", "show", "place 0 0",
                                                "hide", "hide"}));
}

// A button's view is made with the button once the factory is there (or at
// its next change) and follows its text, place, state and tip; a press of
// a shown, enabled button reaches the parent as WM_COMMAND with its id.
TEST(UIViews, TheButtonsViewFollowsItsControlAndAPressIsItsCommand)
{
    std::vector<std::string> calls;
    class RecordingButtonView : public ButtonView {
    public:
        explicit RecordingButtonView(std::vector<std::string>& calls) : m_calls(calls) {}
        // As with the browser's addresses, the unit-by-unit copy suits ASCII texts only.
        void SetText(const std::u16string& text) override
        {
            m_calls.push_back("text " + std::string(text.begin(), text.end()));
        }
        void Place(POINT position, SIZE size) override
        {
            m_calls.push_back("place " + std::to_string(position.x) + " " + std::to_string(position.y) + " " +
                              std::to_string(size.cx));
        }
        void SetEnabled(bool enabled) override { m_calls.push_back(enabled ? "enable" : "disable"); }
        void SetShown(bool shown) override { m_calls.push_back(shown ? "show" : "hide"); }
        void SetToolTip(const std::u16string& tip) override
        {
            m_calls.push_back("tip " + std::string(tip.begin(), tip.end()));
        }

    private:
        std::vector<std::string>& m_calls;
    };
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    const HWND parent = CreateMessageOnlyWindow(u"tabs", [&commands](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND) {
            commands.emplace_back(wParam, lParam);
        }
        return LRESULT(0);
    });
    // Made while no factory is set, so that the catching up at a later change can be seen.
    UIButtonControl early(parent, 5034, u"Delete", 0, POINT{12, 0}, SIZE{200, 25});
    UIButtonControl::SetViewFactory([&](UIButtonControl&) { return std::make_unique<RecordingButtonView>(calls); });
    // The new view is told everything at once, in a fixed order: text, tip, place, enabled, shown.
    // The tip is told even though none has been set yet.
    UIButtonControl made(parent, 5106, u"Support", 588, POINT{12, 0}, SIZE{200, 25});
    EXPECT_TRUE(made.HasView());
    EXPECT_FALSE(early.HasView());
    made.Move(POINT{120, 274}, SIZE{150, 25});
    made.SetToolTip(u"Support all");
    made.Enable(false);
    // Makes the missing view and brings it up to date, with the button already hidden, then passes
    // on the change. The trace is text Delete, tip, place 12 0 200, enable, hide, and the second
    // hide from the call itself.
    early.Show(false);
    EXPECT_TRUE(early.HasView());
    // The views already made stay with their buttons; the factory goes because it refers to this
    // test's local record.
    UIButtonControl::SetViewFactory(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"text Support", "tip ", "place 12 0 200", "enable", "show",
                                                "place 120 274 150", "tip Support all", "disable", "text Delete",
                                                "tip ", "place 12 0 200", "enable", "hide", "hide"}));

    made.Click();   // disabled
    early.Click();  // hidden
    // Enabling it again is what makes the following click count, so one command is expected from
    // three clicks.
    made.Enable(true);
    made.Click();
    // Lets anything queued reach the parent before the count, so a command wrongly sent by the
    // disabled or the hidden button would be counted as well.
    PumpThreadMessages(0);
    ASSERT_EQ(commands.size(), 1u);
    // The whole wParam equals the id, so its high word, the notification code, is 0, which is
    // BN_CLICKED. The lParam is the button's own window, as WM_COMMAND from a control requires.
    EXPECT_EQ(commands[0].first, WPARAM(5106));
    EXPECT_EQ(commands[0].second, reinterpret_cast<LPARAM>(made.getHwnd()));
    DestroyWindow(parent);
}

// Drawing calls are recorded instead of painted. Of the three calls below two count: the loaded
// picture and the blit, while drawing a null picture leaves no record.
TEST(UIViews, PicturesAreDrawnWhereAsked)
{
    UIImageUtility images;
    const UIImageUtility::Picture* picture = images.XLoadPictureFromResInt(nullptr, 10, 579);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->resource, 579);
    // An empty source gives null rather than an empty picture, and XDrawPicture accepts that null.
    EXPECT_EQ(images.XLoadPicture({}, false), nullptr);
    images.XDrawPicture(nullptr, 4, 6, picture, false);
    images.XDrawPicture(nullptr, 4, 6, nullptr, false);
    // Merely provides an address to pass as the bitmap; the checks look at the recorded size, not
    // at any pixels.
    const int bitmap = 1;
    images.TransBlt(&bitmap, nullptr, 292, 36, 48, 48);
    ASSERT_EQ(images.GetDrawings().size(), 2u);
    // Compares pointers: the record refers to the picture that was loaded, not to a copy of it.
    EXPECT_EQ(images.GetDrawings()[0].picture, picture);
    EXPECT_EQ(images.GetDrawings()[1].width, 48);
}

}  // namespace uiviews_test
