// The cover sheet's watermarks, the printer's directory settings and the
// stored fax passcode, on populated models.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "constraintengine/interpretedstate.h"
#include "constraintengine/istateinfomanager.h"
#include "lanfaxtesting.h"
#include "renderingutilities/watermark/bmpwatermark.h"
#include "renderingutilities/watermark/txtwatermark.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/datacache.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/lowrightsstorage.h"

namespace lanfaxverticalfeaturecoversheet_test {

using namespace lanfaxtesting;

// Checks the parts of the fax feature that rest on data kept outside the model: the user's
// watermark file, the printer's directory settings and the sealed passcode. Directory settings and
// starting watermarks are written before the FaxModel is built, because it takes them in while it
// is populated. The passcode is written afterwards, since storing it needs the model's printer
// handle and it is loaded when the job becomes a fax job. Watermarks added later reach a finished
// model through list events. Results are read back from settings, control states, event counts and
// trace lines.
const SettingIdentifier kFax(lfx::kFaxOutCol);
const SettingIdentifier kWatermark(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermark);
const SettingIdentifier kWatermarkType(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetWatermarkType);
const SettingIdentifier kPassword(lfx::kFaxOutCol, lfx::kJobPassword);
const SettingIdentifier kEncryption(lfx::kFaxOutCol, lfx::kJobPasswordEncryption);
const SettingIdentifier kPasscode(lfx::kPasscode);
// Used twice, as the port under which the directory settings are stored and as the printer's
// current host. The two must agree for the feature to find the settings.
constexpr const char* kPrinterPort = "10.0.0.7";

// Counts the events it is registered for.
class EventCounter : public IObserver {
public:
    // The notification itself is not looked at, so the registration decides what is counted. That
    // is why a test that watches two events uses two counters.
    void ProcessNotification(const INotification&, std::uint32_t) override { ++count; }
    int count = 0;
};

// The user's cover-sheet watermark file, made before the model.
CXString FaxWatermarkIni()
{
    // The folder and file name must be those the feature reads, or the saved watermarks would not
    // be offered. create_directories also makes missing parents and accepts a folder that exists,
    // so this can run again for a second watermark.
    const CXString folder = User("PrinterDriver").GetUserApplicationDirectory() + CXString("/Tavik");
    std::filesystem::create_directories(folder.ToUtf8());
    return folder + CXString("/TvkFaxWmV5.ini");
}

int AddTextWatermark(const char* name)
{
    // Built with -1 because it has no number yet. GetId is therefore read after Save, and the
    // tests use that number to find the value in the model.
    CTxtWaterMark watermark(-1, FaxWatermarkIni(), nullptr);
    watermark.SetText(CXString(name));
    watermark.SetName(CXString(name));
    // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(watermark.Save());
    return watermark.GetId();
}

int AddBitmapWatermark(const char* name)
{
    CBmpWaterMark watermark(FaxWatermarkIni(), nullptr);
    // For a bitmap the -1 goes to Init and not to the constructor. Init comes first, and the file,
    // scale and name are then set on the initialised object.
    watermark.Init(-1, true);
    watermark.m_bmpFile = CXString("logo.png");
    watermark.SetScale(100);
    watermark.SetName(CXString(name));
    EXPECT_TRUE(watermark.Save());
    return watermark.GetId();
}

class LanFaxCoverSheetTest : public tavik::test::StateRootTest {
protected:
    // The value names of the cover sheet's watermarks, in their order.
    static std::vector<std::string> OfferedNames(FaxModel& m)
    {
        // Names are compared instead of enums because a test can know them beforehand: they are
        // the text of the watermark's number, while the enum is found at run time.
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
        // The lookup goes by value name, so a watermark numbered 7 is asked for as the text 7.
        return m.Caps().GetValueIdForStringValue(FeatureId(lfx::kCoverSheetWatermark), CXString(std::to_string(number).c_str()));
    }
    static bool IsControlDisabled(FaxModel& m, tagFeatureEnum control)
    {
        const TvkSharedPtr<InterpretedState> state =
            m.Model().GetStateInfoManagerPtr()->GetInterpretedState(SettingIdentifier(control));
        // A control without an interpreted state gives an empty pointer and counts as not
        // disabled.
        return state && state->IsDisabled();
    }
};

TEST_F(LanFaxCoverSheetTest, TheTwoFixedValuesAndTheFilesWatermarksAreOffered)
{
    // Both are saved before the model is built, so they must already be in its first list of
    // values.
    const int text = AddTextWatermark("Urgent");
    const int bitmap = AddBitmapWatermark("Letterhead");
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    // The order is part of the check: the two fixed values come first, then the file's watermarks
    // in the order in which they were saved.
    EXPECT_EQ(OfferedNames(m), (std::vector<std::string>{"0", "65537", std::to_string(text), std::to_string(bitmap)}));
    EXPECT_EQ(m.Feature().GetNoneCoversheetWatermark().GetValueName().ToUtf8(), "0");
    EXPECT_EQ(m.Feature().GetNoneCoversheetWatermark().GetDisplayString().ToUtf8(), "None");
    EXPECT_EQ(m.Feature().GetOtherCoversheetWatermark().GetValueName().ToUtf8(), "65537");
    EXPECT_EQ(WatermarkValue(m, text).GetDisplayString().ToUtf8(), "Urgent");
    // In the spooler's process only the two fixed ones.
    DriverLoadedContext::SetSpoolerContext(true);
    FaxModel spooler(FamilyModel(VAL_TKDV_HALCYON));
    // The flag is set by a static call and not on one model, so it must go back before a later
    // model is built. The spooler model has its list by then, and the check below shows that it
    // keeps the two fixed values.
    DriverLoadedContext::SetSpoolerContext(false);
    EXPECT_EQ(OfferedNames(spooler), (std::vector<std::string>{"0", "65537"}));
}

TEST_F(LanFaxCoverSheetTest, TheWatermarkSetsItsTypeAndAnUnknownOneFallsBackToNone)
{
    const int text = AddTextWatermark("Urgent");
    const int bitmap = AddBitmapWatermark("Letterhead");
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    // The watermark lies inside the fax collection, so the collection is marked as specified
    // before a member of it is set.
    m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
    EventCounter changed;
    // Registered once the model is complete, so events raised while it was populated are not
    // counted.
    m.Model().RegisterObserver(changed, EventId(EVENT_LANFAX_COVERSHEET_WATERMARK_CHANGED),
                               OBSERVER_PRIORITY_EVENT_DEFAULT);
    struct Choice {
        const char* what;
        ValueId value;
        // The option that holds after the choice. It differs from the value set only in the
        // unknown case, where it is none.
        std::int32_t expected;
        std::int32_t type;
    };
    // A watermark the file does not have, as a ticket might name it.
    const ValueId gone =
        m.Caps().GetValueIdForStringValue(FeatureId(lfx::kCoverSheetWatermark), CXString("4242"), CXString("Gone"));
    // The value is put on offer first, so that a missing capability is not the reason why the
    // choice falls back to none.
    m.Caps().AddOptionsCapability(kWatermark, {gone}, true);
    const std::int32_t none = m.Feature().GetNoneCoversheetWatermark().GetValueEnum();
    // The choices run in turn on one model, so their order matters. Each differs from the value
    // left by the one before, and a changed event is therefore due each time: none comes last,
    // after the other fixed value, and not directly after the unknown one, which has already ended
    // at none.
    const Choice choices[] = {
        {"text", WatermarkValue(m, text), WatermarkValue(m, text).GetValueEnum(), VAL_WM_TYPE_TEXT},
        {"bitmap", WatermarkValue(m, bitmap), WatermarkValue(m, bitmap).GetValueEnum(), VAL_WM_TYPE_BITMAP},
        {"unknown", gone, none, VAL_WM_TYPE_NONE},
        {"the other fixed one", m.Feature().GetOtherCoversheetWatermark(),
         m.Feature().GetOtherCoversheetWatermark().GetValueEnum(), VAL_WM_TYPE_BITMAP},
        {"none", m.Feature().GetNoneCoversheetWatermark(), none, VAL_WM_TYPE_NONE},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.what);
        // Reset for each choice, so the count belongs to that choice alone. For the unknown
        // watermark, 1 means that the choice and its fallback are announced together and not as
        // two changes.
        changed.count = 0;
        m.SetOption(kWatermark, c.value);
        EXPECT_EQ(m.Option(kWatermark), c.expected);
        EXPECT_EQ(m.Option(kWatermarkType), c.type);
        EXPECT_EQ(changed.count, 1) << "the changed event once";
    }
}

TEST_F(LanFaxCoverSheetTest, TheWatermarkControlsFollowTheChoice)
{
    const int text = AddTextWatermark("Urgent");
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
    // Three choices follow on one model. With none there is nothing to edit, and New is disabled
    // too.
    m.SetOption(kWatermark, m.Feature().GetNoneCoversheetWatermark());
    EXPECT_TRUE(IsControlDisabled(m, lfx::kWatermarkEdit));
    EXPECT_TRUE(IsControlDisabled(m, lfx::kWatermarkNew));
    // The other fixed value makes New available, but it has no entry in the watermark file that
    // could be deleted.
    m.SetOption(kWatermark, m.Feature().GetOtherCoversheetWatermark());
    EXPECT_TRUE(IsControlDisabled(m, lfx::kWatermarkDelete));
    EXPECT_FALSE(IsControlDisabled(m, lfx::kWatermarkNew));
    // A watermark from the file can be both edited and deleted, so both controls must come back
    // after having been disabled.
    m.SetOption(kWatermark, WatermarkValue(m, text));
    EXPECT_FALSE(IsControlDisabled(m, lfx::kWatermarkEdit));
    EXPECT_FALSE(IsControlDisabled(m, lfx::kWatermarkDelete));
}

TEST_F(LanFaxCoverSheetTest, TheListEventsOfferNewWatermarks)
{
    // This test has saved no watermark so far, so the list starts with the two fixed values and
    // later entries have to come from the events.
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    m.Model().GetListOfFeatures(kFax).SetIsSpecified(true);
    EventCounter added;
    EventCounter modified;
    m.Model().RegisterObserver(added, EventId(EVENT_DRIVER_UI_ADD), OBSERVER_PRIORITY_EVENT_DEFAULT);
    m.Model().RegisterObserver(modified, EventId(EVENT_DRIVER_UI_MODIFY), OBSERVER_PRIORITY_EVENT_DEFAULT);
    m.Raise(EVENT_UPDATE_LANFAX_WATERMARK_LIST_NEW, 0);
    EXPECT_EQ(added.count, 0) << "a number of 0 or below does nothing";
    const int text = AddTextWatermark("Urgent");
    // The event passes just a number, so the watermark is saved first for the feature to find it
    // in the file.
    m.Raise(EVENT_UPDATE_LANFAX_WATERMARK_LIST_NEW, text);
    EXPECT_EQ(added.count, 1);
    EXPECT_EQ(OfferedNames(m), (std::vector<std::string>{"0", "65537", std::to_string(text)}));
    // The new-watermark event also selects what it added; the choice was not set by the test.
    EXPECT_EQ(m.Option(kWatermark), WatermarkValue(m, text).GetValueEnum());
    const int bitmap = AddBitmapWatermark("Letterhead");
    // The bitmap was saved without an event of its own, so its appearance shows that the update
    // event takes in the file's list again. Unlike the event for a new watermark, it leaves the
    // choice where it was, on the text one.
    m.Raise(EVENT_UPDATE_LANFAX_WATERMARK_LIST_UPDATE, 1);
    EXPECT_EQ(modified.count, 1);
    EXPECT_EQ(OfferedNames(m),
              (std::vector<std::string>{"0", "65537", std::to_string(text), std::to_string(bitmap)}));
    EXPECT_EQ(m.Option(kWatermark), WatermarkValue(m, text).GetValueEnum());
}

// ---- The directory ----

LowRightsStorage LanFaxSettings()
{
    // The printer's name, the ports key and the port together select where the settings are kept.
    // The feature has to arrive at the same place, so a change here must match its own lookup.
    return LowRightsStorage(nullptr, CXString(kPrinterName), TavikUtilities::GetPrinterPortsKey(),
                            CXString(kPrinterPort), nullptr, 12);
}

void StoreDirectorySettings(std::int32_t faxMemory)
{
    LowRightsStorage settings = LanFaxSettings();
    const CXString key = TavikUtilities::GetLanFaxKey();
    // The primary server is stored under a host-name key and the backup under an IP key, so both
    // ways of naming a server are covered.
    settings.SetStringValue(key, "XLDAPPriHostName", CXString("dir.example.test"));
    settings.SetLongValue(key, "XLDAPPriPort", 636);
    settings.SetStringValue(key, "XLDAPBackIP", CXString("10.0.0.9"));
    settings.SetLongValue(key, "XLDAPBackPort", 3269);
    settings.SetLongValue(key, "XLDAPServerType", 1);
    settings.SetStringValue(key, "XLDAPDirRoot", CXString("dc=example,dc=test"));
    settings.SetStringValue(key, "XLDAPAttribName", CXString("cn"));
    settings.SetStringValue(key, "XLDAPAttribFax", CXString("facsimileTelephoneNumber"));
    settings.SetLongValue(key, "XLANFaxMem", faxMemory);
    // Ties the printer to the port under which the settings were just stored. Callers run this
    // function before they build a model, because the settings are copied while it is populated.
    Printer(CXString(kPrinterName)).SetCurrentPrinterIPOrHost(CXString(kPrinterPort));
}

TEST_F(LanFaxCoverSheetTest, TheDirectorySettingsAreThePrinters)
{
    const SettingIdentifier maximum(lfx::kMaxRecipients);
    // The two sizes sit on either side of the limit: with 32 the recipient maximum stays at 20,
    // and with 33 it rises to 250.
    for (const std::int32_t memory : {32, 33}) {
        SCOPED_TRACE(memory);
        StoreDirectorySettings(memory);
        FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
        // The host setting joins the stored name and port with a colon, while the port is also
        // kept as a number of its own, so 636 has to appear in both.
        EXPECT_EQ(m.String(SettingIdentifier(lfx::kLdapCol, lfx::kLdapPrimaryHost)), "dir.example.test:636");
        EXPECT_EQ(m.Integer(SettingIdentifier(lfx::kLdapCol, lfx::kLdapPrimaryPort)), 636);
        EXPECT_EQ(m.String(SettingIdentifier(lfx::kLdapCol, lfx::kLdapBackupHost)), "10.0.0.9:3269");
        EXPECT_EQ(m.Integer(SettingIdentifier(lfx::kLdapCol, lfx::kLdapBackupPort)), 3269);
        EXPECT_EQ(m.String(SettingIdentifier(lfx::kLdapCol, lfx::kLdapSearchRoot)), "dc=example,dc=test");
        EXPECT_EQ(m.String(SettingIdentifier(lfx::kLdapCol, lfx::kLdapLookupName)), "cn");
        EXPECT_EQ(m.String(SettingIdentifier(lfx::kLdapCol, lfx::kLdapFaxNumber)), "facsimileTelephoneNumber");
        // Copying the directory's settings does not switch it on; that takes the event raised
        // below.
        EXPECT_EQ(m.Option(SettingIdentifier(lfx::kLdapStatus)), VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED);
        // Connected, the device takes as many recipients as it can only
        // with a fax memory above 32.
        m.SetOption(SettingIdentifier(lfx::kDeviceConnection), VAL_DEVICE_CONNECTION_CONNECTED);
        // The connection is set before this event, because the recipient maximum depends on the
        // device being connected. The event then enables the directory, and the new maximum can be
        // read at once.
        m.Raise(EVENT_ENABLE_LANFAX_LDAP_COLLECTION);
        EXPECT_EQ(m.Option(SettingIdentifier(lfx::kLdapStatus)), VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_ENABLED);
        EXPECT_EQ(m.Integer(maximum), memory > 32 ? 250 : 20);
        // A fax job starts with the directory switched off again.
        m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
        EXPECT_EQ(m.Option(SettingIdentifier(lfx::kLdapStatus)), VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED);
    }
}

TEST_F(LanFaxCoverSheetTest, AModelWithoutTheDirectoryCopiesNoSettings)
{
    // The settings are stored although the product is listed as having no directory. An empty host
    // then means that they were passed over, not that there was nothing to copy.
    StoreDirectorySettings(40);
    ListProductId(ProductIdLists::kLanFaxNoLdap, "plain-1");
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON, "plain-1"));
    EXPECT_EQ(m.String(SettingIdentifier(lfx::kLdapCol, lfx::kLdapPrimaryHost)), "");
    // The usual LDAP port, which is the default here. Had the stored settings been copied, this
    // would be 636.
    EXPECT_EQ(m.Integer(SettingIdentifier(lfx::kLdapCol, lfx::kLdapPrimaryPort)), 389);
}

// ---- The fax passcode ----

class LanFaxPasscodeTest : public LanFaxCoverSheetTest {
protected:
    static void StorePasscode(HANDLE printer, const ByteBuffer& sealed)
    {
        // Root, tag and key come from the feature and its utilities, so the entry written is the
        // one the feature reads. The bytes are stored as given, which means that the caller has to
        // seal them first.
        DataCache(printer, LanFaxVerticalFeature::kPasscodeCacheRoot, TavikUtilities::GetLanFaxPreferencesKey(), true,
                  LanFaxVerticalFeature::kPasscodeCacheTag, true)
            .SetCachedValue(CXString("XFaxPasscode"), sealed, false);
    }
    static bool Holds(const ByteBuffer& bytes, const std::string& text)
    {
        // The text is looked for in two forms, as UTF-8 and as the bytes a ByteBuffer makes of a
        // CXString, since a stored state could hold either. Passing the size to the string keeps
        // zero bytes from ending the search early.
        const std::string raw(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
        const ByteBuffer wide{CXString::FromUtf8(text)};
        const std::string utf16(reinterpret_cast<const char*>(wide.GetData()), wide.GetSize());
        return raw.find(text) != std::string::npos || raw.find(utf16) != std::string::npos;
    }
    static std::string DeviceText(FaxModel& m)
    {
        ByteBuffer sealed;
        // kNoAssert is passed because one test reads the password while it is unspecified; the
        // result is then an empty text.
        m.Model().GetBytesFeature(kPassword).GetValue(sealed, kNoAssert);
        return sealed.getAsStringValue().ToUtf8();
    }
    // Long and unusual enough that a match in the trace or in the exported state would not be
    // chance.
    const std::string m_passcode = "4711-LANFAX";
};

TEST_F(LanFaxPasscodeTest, AStoredPasscodeIsClearIn2407AndSealedForTheDevice)
{
    // The capture starts before the model is built, so lines written while it is populated are
    // searched as well.
    tavik::test::TraceCapture trace;
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    // Stored before the job type changes, because the change to fax is what loads it. In the other
    // order there would be nothing to load.
    StorePasscode(m.PrinterHandle(), DataEncrypter::EncryptString(CXString::FromUtf8(m_passcode)));
    m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
    EXPECT_EQ(m.String(kPasscode), m_passcode);
    EXPECT_TRUE(m.Model().GetBytesFeature(kPassword).IsSpecified());
    // The passcode now exists in two forms: clear in kPasscode for the dialog and sealed in the
    // job's password. Opening the sealed one gives the same text back, and the encryption setting
    // next to it names the scheme.
    EXPECT_EQ(DataEncrypter::DecryptStringWithTavikSimple1(CXString::FromUtf8(DeviceText(m))).ToUtf8(), m_passcode);
    EXPECT_EQ(m.Option(kEncryption), VAL_TAVIK_SIMPLE_1);

    // Neither the trace nor the model's stored state holds it in clear.
    ByteBuffer state;
    m.Model().ExportDataModelState(state, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    // An empty export would pass the next check without there being anything to search.
    EXPECT_GT(state.GetSize(), 0u);
    EXPECT_FALSE(Holds(state, m_passcode));
    // Writes the settings to the trace, so it has to run before the loop that searches the
    // captured lines.
    m.Model().DumpCurrentSettings();
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line.find(m_passcode), std::string::npos) << line;
    }
}

TEST_F(LanFaxPasscodeTest, ADamagedOrMissingPasscodeLeavesBothPasswordSettingsUnspecified)
{
    struct Case {
        const char* what;
        ByteBuffer stored;
    };
    ByteBuffer damaged = DataEncrypter::EncryptString(CXString::FromUtf8(m_passcode));
    // Flipping the lowest bit of the last byte leaves the length as it was, so the damage must be
    // noticed from the content.
    damaged[damaged.GetSize() - 1] ^= 0x01;
    // Damaged data has to end like absent data: no garbled passcode in the dialog and no password
    // in the job.
    for (const Case& c : {Case{"damaged", damaged}, Case{"none", ByteBuffer()}}) {
        SCOPED_TRACE(c.what);
        FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
        StorePasscode(m.PrinterHandle(), c.stored);
        m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
        EXPECT_EQ(m.String(kPasscode), "");
        EXPECT_FALSE(m.Model().GetBytesFeature(kPassword).IsSpecified());
        // The encryption stays unspecified together with the password, so the job does not
        // announce a scheme for something it does not carry.
        EXPECT_FALSE(m.Model().GetOptionFeature(kEncryption).IsSpecified());
    }
}

TEST_F(LanFaxPasscodeTest, WithoutTheDeviceKeyThePasscodeStaysOutOfTheJob)
{
    tavik::test::TraceCapture trace;
    FaxModel m(FamilyModel(VAL_TKDV_HALCYON));
    StorePasscode(m.PrinterHandle(), DataEncrypter::EncryptString(CXString::FromUtf8(m_passcode)));
    // A device key that anyone may read is refused.
    const std::string key = DataEncrypter::GetDeviceKeyFilePath().ToUtf8();
    // An ofstream does not create missing folders, so the parent is made first.
    std::filesystem::create_directories(std::filesystem::path(key).parent_path());
    // The temporary stream closes at the end of this statement, so the key is on disk before its
    // mode is changed. The mode is then set explicitly, because that of a new file depends on the
    // umask.
    std::ofstream(key, std::ios::binary) << std::string(32, 'k');
    ::chmod(key.c_str(), 0644);
    m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
    // The stored copy can still be opened, so the refused device key affects the job's copy alone.
    EXPECT_EQ(m.String(kPasscode), m_passcode) << "the dialog still shows it";
    EXPECT_FALSE(m.Model().GetBytesFeature(kPassword).IsSpecified());
    EXPECT_EQ(DeviceText(m), "") << "never clear";
    EXPECT_FALSE(m.Model().GetOptionFeature(kEncryption).IsSpecified());
    // The loop checks two things at once: that no line contains the passcode, and that at least
    // one line names the scheme, so the reason is traced without the content.
    bool said = false;
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line.find(m_passcode), std::string::npos) << line;
        said = said || line.find("tavik-simple-1") != std::string::npos;
    }
    EXPECT_TRUE(said) << "a trace line says why";
}

TEST_F(LanFaxPasscodeTest, WithoutTheJobsPasswordThePasscodeIsNotLoaded)
{
    FaxModelOptions options = FamilyModel(VAL_TKDV_HALCYON);
    options.device.passcode = false;
    FaxModel m(options);
    // Stored all the same, so an empty kPasscode shows that loading was skipped and not that the
    // cache was empty.
    StorePasscode(m.PrinterHandle(), DataEncrypter::EncryptString(CXString::FromUtf8(m_passcode)));
    m.ChooseJobType(VAL_TKDV_JOB_TYPE_FAX);
    EXPECT_EQ(m.String(kPasscode), "");
}

}  // namespace lanfaxverticalfeaturecoversheet_test
