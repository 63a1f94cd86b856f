/*
 * Drives a UIManager through its two ways of being shown: as pages put under a property sheet that
 * ComPropSheetRecorder stands in for, and as dialogs whose outcome PromptService decides. The
 * pages carry the model passed to initializeForCPSUI, and a pressed button hands that same model
 * to the button handler. The dialog buttons and scripted answers are set through static
 * PromptService calls, not on the manager, so the dialog test resets them at its start and end.
 * The last test follows page handles back to their manager, both while it lives and after it is
 * gone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "toolbelt/datasource.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"
#include "viewkit/uimanager.h"
#include "win/compropsheetrecorder.h"
#include "win/promptservice.h"

namespace uimanager_test {

// The events the pages raise on the model they show.
class EventRecorder : public FeatureServices {
public:
    // Keeps just the event's number, in order of arrival; an empty list therefore proves that no
    // event was raised on this model.
    void ProcessEvent(const EventNotification& notification) override
    {
        events.push_back(notification.GetEventId().GetEventEnum());
    }
    std::vector<int> events;
};

// Does nothing when asked to integrate or update, because the test that uses it compares only its
// address.
struct PageSource : DataSource {
    void IntegrateSourceData(SourceDataIntegratorInterfaces&) override {}
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// The mask 15 is binary 1111, so four bits are set and four pages are expected; the sheet must
// list the same handles in the same order as the manager does.
TEST(UIManager, ThePagesGoUnderTheGivenPageOnePerBitOfTheMask)
{
    ProductData product;
    UIManager manager(product, nullptr, 2, 15, 0, Application::EXPLORER_CONTEXT_APPLICATION);
    EXPECT_EQ(manager.GetUiMode(), 2);
    EXPECT_EQ(manager.GetPageMask(), 15u);
    ComPropSheetRecorder sheet;
    EventRecorder services;
    ProductStringLoader strings;
    // Asserted rather than expected, since the page checks below mean nothing when the pages were
    // not made.
    ASSERT_TRUE(manager.initializeForCPSUI(sheet.GetSheet(), &ComPropSheetRecorder::Callback, services, strings,
                                           nullptr, true));
    EXPECT_TRUE(manager.IsReadOnly());
    EXPECT_EQ(manager.GetPages().size(), 4u);
    EXPECT_EQ(sheet.GetPagesUnder(sheet.GetSheet()), manager.GetPages());
    EXPECT_EQ(manager.GetServices(), &services);
}

// Each press is recorded with the address of the model it came with, so the test proves both the
// order of the buttons and that the handler gets the very object given to initializeForCPSUI.
TEST(UIManager, ThePersonsButtonsGoToTheHandlerWithThePagesModel)
{
    UIManager manager;
    EventRecorder services;
    std::vector<std::pair<FeatureServices*, std::int32_t>> pressed;
    manager.SetButtonHandler([&pressed](FeatureServices& shown, std::int32_t button) {
        pressed.emplace_back(&shown, button);
    });
    manager.PressButton(UIManager::kButtonOk);  // no model shown: nothing
    EXPECT_TRUE(pressed.empty());
    ComPropSheetRecorder sheet;
    ProductStringLoader strings;
    manager.initializeForCPSUI(sheet.GetSheet(), &ComPropSheetRecorder::Callback, services, strings, nullptr, false);
    manager.PressButton(UIManager::kButtonOk);
    manager.PressButton(UIManager::kButtonApply);
    manager.PressButton(UIManager::kButtonCancel);
    using Press = std::pair<FeatureServices*, std::int32_t>;
    EXPECT_EQ(pressed, (std::vector<Press>{{&services, UIManager::kButtonOk}, {&services, UIManager::kButtonApply},
                                           {&services, UIManager::kButtonCancel}}));

    // Without a handler a button changes nothing.
    UIManager bare;
    // Shares the recorder with the first manager, so the empty event list below covers the three
    // handled presses as well as this unhandled one.
    bare.initializeForCPSUI(sheet.GetSheet(), &ComPropSheetRecorder::Callback, services, strings, nullptr, false);
    bare.PressButton(UIManager::kButtonOk);
    EXPECT_TRUE(services.events.empty());
}

// A run returns true for OK and false for cancel or for no answer. The run counters count
// cancelled runs too: one dialog and two sheets, although only one of the three was accepted.
TEST(UIManager, DialogsAreAcceptedOnlyWhenThePersonPressesOk)
{
    PromptService::Reset();
    UIManager manager;
    EventRecorder services;
    ProductStringLoader strings;
    EXPECT_FALSE(manager.runAsDialog(services, strings));
    PromptService::SetDialogButton(IDOK);
    EXPECT_TRUE(manager.runAsPropertySheet(services, strings));
    PromptService::SetDialogButton(IDCANCEL);
    EXPECT_FALSE(manager.runAsPropertySheet(services, strings));
    EXPECT_EQ(manager.GetDialogRuns(), 1);
    EXPECT_EQ(manager.GetSheetRuns(), 2);
    PromptService::Reset();
    // Without a button the person's next dialog answers close them, in
    // order; without one the dialog is cancelled and noted.
    PromptService::TakeUnansweredDialogs();
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"ok"));
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"cancel"));
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"texts\tignored"));
    EXPECT_TRUE(manager.runAsDialog(services, strings));
    EXPECT_FALSE(manager.runAsDialog(services, strings));
    EXPECT_TRUE(manager.runAsPropertySheet(services, strings)) << "texts, then OK";
    EXPECT_TRUE(PromptService::TakeUnansweredDialogs().empty());
    // The script is used up by now: this fourth run finds no answer, returns false and leaves
    // exactly one noted dialog.
    EXPECT_FALSE(manager.runAsDialog(services, strings));
    EXPECT_EQ(PromptService::TakeUnansweredDialogs().size(), 1u);
    PromptService::Reset();

    PageSource source;
    // The manager hands on the registered pointer itself, so the list must hold this object's
    // address.
    manager.AddPageDataSource(&source);
    std::vector<DataSource*> sources;
    manager.addDataSources(sources);
    EXPECT_EQ(sources, (std::vector<DataSource*>{&source}));
}

// Whoever holds a page of the sheet (the host playing the person) finds
// the manager whose page it is, for as long as that manager lives.
TEST(UIManager, APageLeadsToItsLiveManager)
{
    ComPropSheetRecorder sheet;
    EventRecorder services;
    ProductStringLoader strings;
    // Declared outside the block so that the handles outlast the manager and can be looked up
    // again after its destructor has run.
    std::vector<HANDLE> pages;
    {
        ProductData product;
        // The mask 3 has two bits set, hence the two pages asserted below.
        UIManager manager(product, nullptr, 1, 3, 0, Application::EXPLORER_CONTEXT_APPLICATION);
        ASSERT_TRUE(manager.initializeForCPSUI(sheet.GetSheet(), &ComPropSheetRecorder::Callback, services, strings,
                                               nullptr, false));
        pages = manager.GetPages();
        ASSERT_EQ(pages.size(), 2u);
        for (HANDLE page : pages) {
            EXPECT_EQ(UIManager::FindManagerOfPage(page), &manager);
        }
        EXPECT_EQ(UIManager::FindManagerOfPage(sheet.GetSheet()), nullptr) << "the sheet is no page of it";
        EXPECT_EQ(UIManager::FindManagerOfPage(nullptr), nullptr);
    }
    for (HANDLE page : pages) {
        EXPECT_EQ(UIManager::FindManagerOfPage(page), nullptr) << "a gone manager is not found";
    }
}

}  // namespace uimanager_test
