// The LAN fax feature's answers to the property sheets and the fax dialog:
// the events the sheets raise (a table of each event as it is raised, and
// with another feature named), removing the cover sheet's watermark and
// the box of a removal that failed, the preview's page, number and flags,
// and the fax passcode the user typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "gdi/wingdi.h"
#include "lanfaxtesting.h"
#include "renderingutilities/watermark/txtwatermark.h"
#include "renderingutilities/watermark/watermarkstore.h"
#include "tavik/testsupport.h"
#include "toolbelt/datacache.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/textresourceloader.h"
#include "win/promptservice.h"

namespace lanfaxverticalfeatureuievents_test {

namespace fs = std::filesystem;
using namespace lanfaxtesting;

// A setting is named by its path from the outermost collection inwards. The watermark, paper and
// draw mode lie two collections deep, the job password one, and the typed passcode and the LDAP
// status stand at the top level.
const SettingIdentifier kFax(lfx::kFaxOutCol);
const SettingIdentifier kWatermark(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermark);
const SettingIdentifier kCoverSize(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetMediaSize);
const SettingIdentifier kDrawMode(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetDrawMode);
const SettingIdentifier kPassword(lfx::kFaxOutCol, lfx::kJobPassword);
const SettingIdentifier kEncryption(lfx::kFaxOutCol, lfx::kJobPasswordEncryption);
const SettingIdentifier kPasscode(lfx::kPasscode);
const SettingIdentifier kLdapStatus(lfx::kLdapStatus);

// The user's cover-sheet watermark file.
std::string FaxWatermarkIni()
{
    // Worked out on each call and not kept, because tests that loop set a new TAVIK_ROOT for each
    // round and need the file below the current one.
    const std::string folder = User("PrinterDriver").GetUserApplicationDirectory().ToUtf8() + "/Tavik";
    fs::create_directories(folder);
    return folder + "/TvkFaxWmV5.ini";
}

int AddTextWatermark(const char* name)
{
    // Created with -1, as it has no number in the file yet. The number is read after Save, and it
    // is what events, option values and FileNamesWatermark use to refer to this watermark.
    CTxtWaterMark watermark(-1, CXString::FromUtf8(FaxWatermarkIni()), nullptr);
    watermark.SetText(CXString(name));
    watermark.SetName(CXString(name));
    EXPECT_TRUE(watermark.Save());
    return watermark.GetId();
}

bool FileNamesWatermark(int number)
{
    // The buffer starts zeroed and an empty name is taken as not found, so a number the file lacks
    // gives false. The value returned in next is not used.
    WCHAR name[1024] = {};
    int next = -2;
    xWmFindWatermark(CXString::FromUtf8(FaxWatermarkIni()).c_str(), number, name, 1024, &next);
    return name[0] != 0;
}

// Counts the events it is registered for.
class EventCounter : public IObserver {
public:
    // Counts whatever reaches it without looking at the event; the registration decides what that
    // is. One counter can therefore watch two events, as the test with number zero does.
    void ProcessNotification(const INotification&, std::uint32_t) override { ++count; }
    int count = 0;
};

// A white memory DC of 300 x 400 pixels, as the sheets hand the preview.
class PreviewCanvas {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 400;
    PreviewCanvas()
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, kWidth, kHeight);
        // The bitmap selected before is kept, because GDI won't delete a bitmap that is still
        // selected into a DC; the destructor puts the old one back first.
        m_old = SelectObject(m_dc, m_bitmap);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        const RECT all{0, 0, kWidth, kHeight};
        // A new bitmap's contents are undefined, and MarkedPixels takes anything but white as
        // drawn, so the canvas must be painted over completely. FillRect leaves out the right and
        // bottom edge, which makes 300 by 400 exact.
        FillRect(m_dc, &all, white);
        DeleteObject(white);
    }
    ~PreviewCanvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // The object owns the DC and the bitmap; a copy would release the same handles a second time.
    PreviewCanvas(const PreviewCanvas&) = delete;
    PreviewCanvas& operator=(const PreviewCanvas&) = delete;
    // Lends the DC without giving it away, so the canvas has to outlive each use of the target.
    LanFaxVerticalFeature::CoversheetPreviewTarget Target() const { return {m_dc, RECT{0, 0, kWidth, kHeight}}; }
    int MarkedPixels() const
    {
        int marked = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Any colour other than pure white counts, a faint grey as well, so the result
                // shows that something was drawn, not what.
                marked += GetPixel(m_dc, x, y) != RGB(255, 255, 255) ? 1 : 0;
            }
        }
        return marked;
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

class LanFaxUiEventsTest : public tavik::test::StateRootTest {
protected:
    // The recorded message boxes are shared by the whole process. They are cleared before and
    // after each test, so none is blamed on the wrong one.
    LanFaxUiEventsTest() { PromptService::Reset(); }
    ~LanFaxUiEventsTest() override
    {
        PromptService::Reset();
        // Also covers a test that an ASSERT ends early, before it has put the UI language back
        // itself.
        TextResourceLoader::SetCurrentUserUILanguage(CXString());
    }
    // The names are the watermarks' numbers as text, not the names the user gave them: the none
    // value is "0", and a saved watermark appears under its number in the file.
    static std::vector<std::string> OfferedNames(FaxModel& m)
    {
        std::vector<ValueId> values;
        m.Caps().GetSupportedValues(kWatermark, values);
        std::vector<std::string> names;
        for (const ValueId& value : values) {
            names.push_back(value.GetValueName().ToUtf8());
        }
        return names;
    }
    static ValueId WatermarkValue(FaxModel& m, int number)
    {
        // Goes by the number's text, the form in which the list names its values, so the model
        // must already offer that watermark.
        return m.Caps().GetValueIdForStringValue(FeatureId(lfx::kCoverSheetWatermark),
                                                 CXString(std::to_string(number).c_str()));
    }
    static void RaiseWithFeature(FaxModel& m, EventEnum event, tagFeatureEnum feature, std::intptr_t parameter = 0)
    {
        // The cover sheet's watermark is named by its full path through the collections; other
        // features by their number alone. Code that tells them apart by the whole setting thus
        // sees the real watermark setting.
        const SettingIdentifier setting = feature == lfx::kCoverSheetWatermark ? kWatermark : SettingIdentifier(feature);
        m.Model().ProcessEvent(EventWithFeatureNotification(EventId(event), setting, reinterpret_cast<void*>(parameter)));
        // Passes on what the event has changed or queued before the caller looks at the result.
        m.Model().NotifyObservers();
    }
    static std::string StoredPasscode(FaxModel& m)
    {
        ByteBuffer sealed;
        const DataCache cache(m.PrinterHandle(), LanFaxVerticalFeature::kPasscodeCacheRoot,
                              TavikUtilities::GetLanFaxPreferencesKey(), true, LanFaxVerticalFeature::kPasscodeCacheTag,
                              true);
        if (!cache.GetCachedBytesValue("XFaxPasscode", sealed, nullptr, false)) {
            return "<none>";
        }
        return sealed.GetSize() == 0 ? std::string() : DataEncrypter::DecryptString(sealed).ToUtf8();
    }
};

// Each row raises its event first in a form that must have no effect, then in the right one. After
// each, the same checks run over all effects, so a row also fails when its event does the work of
// another.
TEST_F(LanFaxUiEventsTest, EachEventDoesItsRowAndNothingWithAnotherFeatureNamed)
{
    // How each event is seen acting; the same event naming another feature
    // (or the watermark's removal naming none) does nothing.
    enum class Effect { Removes, OwnerWindow, LdapOn, LdapOff, Preview, Adds, Updates, Passcode };
    struct Row {
        EventEnum event;
        Effect effect;
    };
    const Row rows[] = {
        {EVENT_DRIVER_UI_WM_REMOVE, Effect::Removes},
        {EVENT_DRIVER_UI_TAB_ACTIVATED, Effect::OwnerWindow},
        {EVENT_ENABLE_LANFAX_LDAP_COLLECTION, Effect::LdapOn},
        {EVENT_DISABLE_LANFAX_LDAP_COLLECTION, Effect::LdapOff},
        {EVENT_DRIVER_UI_REQUEST_DRAW_COVERSHEET_WATERMARK, Effect::Preview},
        {EVENT_UPDATE_LANFAX_WATERMARK_LIST_NEW, Effect::Adds},
        {EVENT_UPDATE_LANFAX_WATERMARK_LIST_UPDATE, Effect::Updates},
        {EVENT_UI_FAX_PASSCODE_UPDATED, Effect::Passcode},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event);
        // A state root of its own for each row, so that watermarks and passcodes stored by one row
        // can't be seen by the next. The model is declared later and is therefore destroyed before
        // the root.
        tavik::test::TemporaryFolder root("tavik-root");
        tavik::test::ScopedEnvironment environment("TAVIK_ROOT", root.Path().c_str());
        AddTextWatermark("First");
        const int second = AddTextWatermark("Second");
        FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
        m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
        // Second is both selected and the one the removal must take out of the file, while First
        // stays as a neighbour.
        m.SetOption(kWatermark, WatermarkValue(m, second));
        // Starts from the opposite of what the LDAP rows set. Enabling begins at disabled,
        // disabling at enabled; otherwise an event that did nothing would look as if it had
        // worked.
        m.SetOption(kLdapStatus, row.effect == Effect::LdapOn ? VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED
                                                              : VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_ENABLED);
        m.SetString(kPasscode, CXString("908172"));
        EventCounter added;
        EventCounter modified;
        m.Model().RegisterObserver(added, EventId(EVENT_DRIVER_UI_ADD), OBSERVER_PRIORITY_EVENT_DEFAULT);
        m.Model().RegisterObserver(modified, EventId(EVENT_DRIVER_UI_MODIFY), OBSERVER_PRIORITY_EVENT_DEFAULT);
        // Added to the file after the model was built, so it is new to the model's list when the
        // event reports it. The 3 in the other rows is not used.
        const int third = row.effect == Effect::Adds ? AddTextWatermark("Third") : 3;
        PreviewCanvas canvas;
        // Its address travels as the event's parameter, so it is declared outside the branches and
        // lives until the event has been raised.
        LanFaxVerticalFeature::CoversheetPreviewTarget target = canvas.Target();
        std::intptr_t parameter = 0;
        if (row.effect == Effect::OwnerWindow) {
            // Any value will do as a window handle here, as it is just compared with what
            // GetOwnerWindow returns.
            parameter = 0x4711;
        } else if (row.effect == Effect::Preview) {
            parameter = reinterpret_cast<std::intptr_t>(&target);
        } else if (row.effect == Effect::Adds) {
            parameter = third;
        } else if (row.effect == Effect::Updates) {
            parameter = second;
        }
        // What the row does, seen; first nothing, then once.
        const auto expect = [&](bool acted) {
            // Each check compares a visible effect with whether this row should have caused it by
            // now. In a row of another effect the right side is false, so the same line shows that
            // the watermark is still in the file.
            EXPECT_EQ(!FileNamesWatermark(second), acted && row.effect == Effect::Removes);
            EXPECT_EQ(m.Feature().GetOwnerWindow() == reinterpret_cast<HWND>(0x4711),
                      acted && row.effect == Effect::OwnerWindow);
            if (row.effect == Effect::LdapOn || row.effect == Effect::LdapOff) {
                // Comparing the row with acted gives the state for both directions. Enabling: not
                // yet acted is false, so disabled, then enabled. Disabling: not yet acted is false
                // == false, so enabled, then disabled.
                const std::int32_t expected = (row.effect == Effect::LdapOn) == acted
                                                  ? VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_ENABLED
                                                  : VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED;
                EXPECT_EQ(m.Option(kLdapStatus), expected);
            }
            EXPECT_EQ(canvas.MarkedPixels() > 0, acted && row.effect == Effect::Preview);
            // Exactly one notification is expected, so an event that is passed on twice fails too.
            EXPECT_EQ(added.count, acted && row.effect == Effect::Adds ? 1 : 0);
            EXPECT_EQ(modified.count, acted && row.effect == Effect::Updates ? 1 : 0);
            EXPECT_EQ(StoredPasscode(m), acted && row.effect == Effect::Passcode ? "908172" : "<none>");
            // None of the events may bring up a box, a removal that succeeds included.
            EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
        };

        if (row.effect == Effect::Removes) {
            // The removal is the event that names the cover sheet's
            // watermark; plain, or naming another feature, it does nothing.
            m.Raise(row.event);
            RaiseWithFeature(m, row.event, lfx::kJobType);
            // The check for no effect comes first, because the effects stay: once the watermark is
            // gone or the passcode stored, nothing could be said about the wrong form any more.
            expect(false);
            RaiseWithFeature(m, row.event, lfx::kCoverSheetWatermark);
        } else {
            // For these events it is the other way round from the removal: a named feature makes
            // the feature ignore them, and the plain event is the one that acts. The parameter is
            // the same both times, so the name alone makes the difference.
            RaiseWithFeature(m, row.event, lfx::kJobType, parameter);
            expect(false);
            m.Raise(row.event, parameter);
        }
        expect(true);
    }
}

// Both OK events write the file for a fax job. The last two rows each change one thing, the job
// type or a named feature, and no file may appear.
TEST_F(LanFaxUiEventsTest, TheDialogsOkWritesTheFaxDataFileOnlyForAFaxJob)
{
    struct Case {
        EventEnum event;
        std::int32_t jobType;
        bool namingAFeature;
        bool written;
    };
    for (const Case& c : {Case{EVENT_DRIVER_UI_FAX_OK, VAL_TKDV_JOB_TYPE_FAX, false, true},
                          Case{EVENT_DRIVER_UI_RUN_AS_DIALOG_OK, VAL_TKDV_JOB_TYPE_FAX, false, true},
                          Case{EVENT_DRIVER_UI_FAX_OK, VAL_NORMAL_PRINT, false, false},
                          Case{EVENT_DRIVER_UI_FAX_OK, VAL_TKDV_JOB_TYPE_FAX, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.event << " " << c.jobType << (c.namingAFeature ? " named" : ""));
        // The check is whether a file exists, so each case needs an empty root; a file written by
        // the case before would count for this one.
        tavik::test::TemporaryFolder root("tavik-root");
        tavik::test::ScopedEnvironment environment("TAVIK_ROOT", root.Path().c_str());
        FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
        m.ChooseJobType(c.jobType);
        m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
        const std::string dataFile = m.Feature().GetFaxDataFile().ToUtf8();
        // An empty path would never exist, and the cases that expect no file would pass without
        // testing anything.
        ASSERT_FALSE(dataFile.empty());
        if (c.namingAFeature) {
            RaiseWithFeature(m, c.event, lfx::kJobType);
        } else {
            m.Raise(c.event);
        }
        EXPECT_EQ(fs::exists(dataFile), c.written);
    }
}

TEST_F(LanFaxUiEventsTest, AListEventWithNumberZeroChangesNothingAndRaisesNothing)
{
    AddTextWatermark("First");
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
    const std::vector<std::string> before = OfferedNames(m);
    const std::int32_t selected = m.Option(kWatermark);
    EventCounter raised;
    m.Model().RegisterObserver(raised, EventId(EVENT_DRIVER_UI_ADD), OBSERVER_PRIORITY_EVENT_DEFAULT);
    // Both kinds go to the same counter, as neither may be raised.
    m.Model().RegisterObserver(raised, EventId(EVENT_DRIVER_UI_MODIFY), OBSERVER_PRIORITY_EVENT_DEFAULT);
    for (const EventEnum event : {EVENT_UPDATE_LANFAX_WATERMARK_LIST_NEW, EVENT_UPDATE_LANFAX_WATERMARK_LIST_UPDATE}) {
        // Both events are tried with 0 and with -1, so four events in all must leave list,
        // selection and counter as they were.
        for (const std::intptr_t number : {0, -1}) {
            m.Raise(event, number);
        }
    }
    EXPECT_EQ(raised.count, 0);
    EXPECT_EQ(OfferedNames(m), before);
    EXPECT_EQ(m.Option(kWatermark), selected);
}

TEST_F(LanFaxUiEventsTest, RemovingTheSelectedWatermarkTakesItFromTheFileAndTheList)
{
    const int first = AddTextWatermark("First");
    const int second = AddTextWatermark("Second");
    const int third = AddTextWatermark("Third");
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
    m.SetOption(kWatermark, WatermarkValue(m, second));
    // Takes the button's way into the feature, not the event's. The observers have to be notified
    // by hand afterwards, which RaiseWithFeature does itself.
    m.Feature().OnUiButton(LanFaxVerticalFeature::kRemoveCoversheetWatermarkButton);
    m.Model().NotifyObservers();
    // The removed watermark was the selected one, so the selection must fall back to the none
    // value and not point at a number that is gone.
    EXPECT_EQ(m.Option(kWatermark), m.Feature().GetNoneCoversheetWatermark().GetValueEnum());
    // The two fixed entries stay, and the remaining watermarks keep their own numbers: Third does
    // not move up into the place of Second.
    EXPECT_EQ(OfferedNames(m),
              (std::vector<std::string>{"0", "65537", std::to_string(first), std::to_string(third)}));
    EXPECT_FALSE(FileNamesWatermark(second));
    EXPECT_TRUE(FileNamesWatermark(first));
    EXPECT_TRUE(FileNamesWatermark(third));
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
}

TEST_F(LanFaxUiEventsTest, WithNoWatermarkSelectedRemovingDoesNothing)
{
    AddTextWatermark("First");
    // The file's bytes are taken before the model is built, so the comparison at the end also
    // covers anything that building it might write.
    const std::string before = [] {
        std::ifstream in(FaxWatermarkIni(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
    struct Case {
        const char* what;
        bool unspecified;
    };
    for (const Case& c : {Case{"the none value", false}, Case{"unspecified", true}}) {
        SCOPED_TRACE(c.what);
        // The none value is set in both rounds; the second then marks the setting as unspecified,
        // so the two ways of having no watermark are tried apart.
        m.SetOption(kWatermark, m.Feature().GetNoneCoversheetWatermark());
        if (c.unspecified) {
            m.Model().GetOptionFeature(kWatermark).SetIsSpecified(false);
        }
        const std::vector<std::string> offered = OfferedNames(m);
        m.Feature().OnUiButton(LanFaxVerticalFeature::kRemoveCoversheetWatermarkButton);
        EXPECT_EQ(OfferedNames(m), offered);
        EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
    }
    std::ifstream in(FaxWatermarkIni(), std::ios::binary);
    // Compared once after both rounds: neither may rewrite the file, not even with the same
    // watermarks in another layout.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(LanFaxUiEventsTest, AFailedRemovalShowsTheBoxAndKeepsListAndSelection)
{
    struct Case {
        const char* language;
        UINT type;
    };
    // Hebrew reads from right to left, so its box needs MB_RTLREADING on top of the error icon.
    for (const Case& c : {Case{"en-us", MB_ICONERROR}, Case{"he-il", MB_ICONERROR | MB_RTLREADING}}) {
        SCOPED_TRACE(c.language);
        tavik::test::TemporaryFolder root("tavik-root");
        tavik::test::ScopedEnvironment environment("TAVIK_ROOT", root.Path().c_str());
        // Stays set until the round ends, because the expected texts below are loaded in the
        // current language as well.
        TextResourceLoader::SetCurrentUserUILanguage(CXString(c.language));
        // No user folder can be made (a file stands where it would be):
        // there is no watermark file to remove the watermark from.
        std::ofstream(root.Path() + "/Users") << "not a folder";
        FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
        // Makes sure the obstacle works: with a usable path the removal could succeed and the test
        // would check the wrong case.
        ASSERT_TRUE(m.Feature().GetFaxWatermarkIniPath().IsEmpty());
        // With no watermark file there is no saved watermark to select, and the none value would
        // end the removal without a box. The other value is selectable without a file and still
        // counts as a watermark to remove.
        const ValueId other = m.Feature().GetOtherCoversheetWatermark();
        m.SetOption(kWatermark, other);
        ASSERT_EQ(m.Option(kWatermark), other.GetValueEnum());
        // Gives the feature its owner window, which the box must then name as its owner.
        m.Raise(EVENT_DRIVER_UI_TAB_ACTIVATED, 0x2626);
        const std::vector<std::string> offered = OfferedNames(m);

        RaiseWithFeature(m, EVENT_DRIVER_UI_WM_REMOVE, lfx::kCoverSheetWatermark);

        const std::vector<MessageBoxShown> boxes = PromptService::TakeMessageBoxes();
        // An ASSERT, since the first box is indexed below; a second box would also be wrong.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].owner, reinterpret_cast<HWND>(0x2626));
        EXPECT_EQ(CXString(boxes[0].text).ToUtf8(), TextResourceLoader::LoadStringW(2009).ToUtf8());
        // The caption is made of two texts joined by a carriage return.
        EXPECT_EQ(CXString(boxes[0].caption).ToUtf8(), TextResourceLoader::LoadStringW(1210).ToUtf8() + "\r" +
                                                           TextResourceLoader::LoadStringW(4178).ToUtf8());
        // Were the text missing from the resources, both sides of the comparison above would be
        // empty and equal, so it is checked by itself.
        EXPECT_FALSE(TextResourceLoader::LoadStringW(2009).IsEmpty());
        EXPECT_EQ(boxes[0].type, c.type);
        // A removal that failed must not take the entry out of the list or move the selection, or
        // the sheet would show something the file does not say.
        EXPECT_EQ(OfferedNames(m), offered);
        EXPECT_EQ(m.Option(kWatermark), other.GetValueEnum());
        TextResourceLoader::SetCurrentUserUILanguage(CXString());
    }
}

TEST_F(LanFaxUiEventsTest, ThePreviewsPaperNumberAndFlags)
{
    const int text = AddTextWatermark("Urgent");
    struct Case {
        std::int32_t family;
        std::int32_t paper;
        bool watermark;      // else the none value
        std::int32_t drawMode;
        SIZE expectedPaper;
        int expectedNumber;
        unsigned long flags;
    };
    // Sizes are in tenths of a millimetre: letter is 215.9 by 279.4 mm, A4 210 by 297 mm.
    const SIZE letter{2159, 2794};
    const SIZE a4{2100, 2970};
    // In these rows foreground on Halcyon gives 0x4821. Background adds 0x10, so 0x4831, and
    // blended adds 0x2, so 0x4823. Tamarack adds 0x8000 to each, as in 0xC823. Whether a watermark
    // is chosen changes the number but not the flags.
    const Case cases[] = {
        {VAL_TKDV_HALCYON, VAL_NA_LETTER, true, VAL_BACKGROUND, letter, text, 0x4831},
        {VAL_TKDV_HALCYON, VAL_ISO_A4, true, VAL_BLENDED, a4, text, 0x4823},
        {VAL_TKDV_HALCYON, VAL_ISO_A4, false, VAL_FOREGROUND, a4, 0, 0x4821},
        {VAL_TKDV_TAMARACK, VAL_ISO_A4, true, VAL_BLENDED, a4, text, 0xC823},
        {VAL_TKDV_TAMARACK, VAL_NA_LETTER, false, VAL_BACKGROUND, letter, 0, 0xC831},
        {VAL_TKDV_TAMARACK, VAL_ISO_A4, true, VAL_FOREGROUND, a4, text, 0xC821},
    };
    // The none value is watermark 0; -1 is asked for only when no cover-sheet
    // watermark is set at all (5001), as on a model without the fax
    // collection.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.family << " " << c.paper << " " << c.drawMode);
        FaxModel m(FamilyModel(c.family));
        m.SetOption(kCoverSize, c.paper);
        m.SetOption(kDrawMode, c.drawMode);
        // The none value is set explicitly, so the row expects number 0. Leaving the setting out
        // altogether is a different case with its own test.
        m.SetOption(kWatermark, c.watermark ? WatermarkValue(m, text) : m.Feature().GetNoneCoversheetWatermark());
        const LanFaxVerticalFeature::CoversheetPreview preview = m.Feature().GetCoversheetPreview();
        EXPECT_EQ(preview.paper.cx, c.expectedPaper.cx);
        EXPECT_EQ(preview.paper.cy, c.expectedPaper.cy);
        EXPECT_EQ(preview.number, c.expectedNumber);
        EXPECT_EQ(preview.flags, c.flags);
    }
}

TEST_F(LanFaxUiEventsTest, WithoutACoverSheetWatermarkThePreviewAsksForNumberMinusOne)
{
    FaxModelOptions options = FamilyModel(VAL_TKDV_TAMARACK);
    // Takes the fax collection from the device, so there is no watermark setting to read; the
    // ASSERT below confirms that before the preview is asked for.
    options.device.offersFax = false;
    FaxModel m(options);
    ASSERT_EQ(m.Feature().GetCoversheetWatermark().GetValueEnum(), VALUE_ENUM_UNSPECIFIED);
    const LanFaxVerticalFeature::CoversheetPreview preview = m.Feature().GetCoversheetPreview();
    EXPECT_EQ(preview.number, -1);
    // The same flags as for foreground on this family: without a draw mode to read, neither the
    // background nor the blended bit is added.
    EXPECT_EQ(preview.flags, 0xC821u);
}

TEST_F(LanFaxUiEventsTest, ThePreviewDrawsTheChosenWatermarkOnly)
{
    const int text = AddTextWatermark("Urgent");
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    // Each drawing gets a canvas of its own, as marks left by one would be counted for the other.
    PreviewCanvas none;
    m.SetOption(kWatermark, m.Feature().GetNoneCoversheetWatermark());
    m.Feature().DrawCoversheetWatermarkPreview(none.Target());
    EXPECT_EQ(none.MarkedPixels(), 0);
    PreviewCanvas chosen;
    m.SetOption(kWatermark, WatermarkValue(m, text));
    m.Feature().DrawCoversheetWatermarkPreview(chosen.Target());
    // Asks just for some mark, as the exact pixels depend on font and scaling.
    EXPECT_GT(chosen.MarkedPixels(), 0);
}

TEST_F(LanFaxUiEventsTest, TheTypedPasscodeIsSealedForTheJobAndTheUserAndNeverKeptClear)
{
    // Starts before the model exists, so trace lines written while it is built and while the
    // passcode is handled are all caught.
    tavik::test::TraceCapture trace;
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    m.SetString(kPasscode, CXString("908172"));
    m.Raise(EVENT_UI_FAX_PASSCODE_UPDATED);
    ByteBuffer forDevice;
    m.Model().GetBytesFeature(kPassword).GetValue(forDevice, kNoAssert);
    EXPECT_TRUE(m.Model().GetBytesFeature(kPassword).IsSpecified());
    // The job's passcode and the user's stored one are sealed in different ways: this one opens
    // with the TavikSimple1 call, the stored one with DecryptString in StoredPasscode. The
    // encryption option checked next has to name the method used for the job.
    EXPECT_EQ(DataEncrypter::DecryptStringWithTavikSimple1(forDevice.getAsStringValue()).ToUtf8(), "908172");
    EXPECT_EQ(m.Option(kEncryption), VAL_TAVIK_SIMPLE_1);
    EXPECT_EQ(StoredPasscode(m), "908172");

    // No file of the state folder holds it in clear, in UTF-8 or UTF-16.
    const std::string utf8 = "908172";
    const ByteBuffer wide{CXString("908172")};
    // Built with an explicit length, since each digit's UTF-16 form has a zero byte that would
    // otherwise end the string.
    const std::string utf16(reinterpret_cast<const char*>(wide.GetData()), wide.GetSize());
    // Walks the whole state root and not just the passcode cache, so a clear copy in any other
    // settings file is found too.
    for (const auto& entry : fs::recursive_directory_iterator(std::getenv("TAVIK_ROOT"))) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(bytes.find(utf8), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(utf16), std::string::npos) << entry.path();
    }
    // The trace is searched as well, because a logged passcode would be as readable as a stored
    // one.
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line.find(utf8), std::string::npos) << line;
    }

    // An empty one clears the job's and still overwrites the stored one.
    m.SetString(kPasscode, CXString());
    m.Raise(EVENT_UI_FAX_PASSCODE_UPDATED);
    // Password and encryption method are cleared together; a method left without a password would
    // describe data that isn't there.
    EXPECT_FALSE(m.Model().GetBytesFeature(kPassword).IsSpecified());
    EXPECT_FALSE(m.Model().GetOptionFeature(kEncryption).IsSpecified());
    EXPECT_EQ(StoredPasscode(m), "");
}

TEST_F(LanFaxUiEventsTest, WithoutTheJobsPasswordNothingIsStored)
{
    FaxModelOptions options = FamilyModel(VAL_TKDV_HALCYON);
    // The device offers no job password, so the typed passcode has no job setting to go into.
    options.device.passcode = false;
    FaxModel m(options);
    m.SetString(kPasscode, CXString("908172"));
    // Called directly and not through the event, so the result rests on StoreFaxPasscode's own
    // check and not on how the event is dispatched.
    m.Feature().StoreFaxPasscode();
    EXPECT_EQ(StoredPasscode(m), "<none>");
}

}  // namespace lanfaxverticalfeatureuievents_test
