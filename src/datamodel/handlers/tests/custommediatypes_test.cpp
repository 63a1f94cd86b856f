// The custom media types on a populated model: a source file's visible types
// are offered ahead of the device's media types, the user's recent choices
// are kept per printer in the per-user store (in order, at most five, across
// models), a source path is only read when it is an absolute path to a
// regular, well-formed and small file, and the property sheets' media type
// event lists the names the user chose.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/custommediatypessourcemanager.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "tavik/testsupport.h"
#include "toolbelt/datasource.h"
#include "toolbelt/defaultsconfigurationmanager.h"
#include "toolbelt/user.h"

namespace custommediatypes_test {

using namespace DataModelIds;
using tavik::test::ScopedEnvironment;
using valuetesting::Value;
using valuetesting::Values;

constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

const SettingIdentifier kSource(F(1026));
const SettingIdentifier kPrivType(F(2411));
const SettingIdentifier kMru(F(2410));
const SettingIdentifier kJobType(F(210), F(175));
// The same kind of three-step path as the tray's below, built here by extending a two-step path
// with the media type.
const SettingIdentifier kEffectiveType(SettingIdentifier(F(477), F(210)), F(175));
const SettingIdentifier kTrayType(F(192), F(210), F(175));
const SettingIdentifier kCoverBackType(F(198), F(210), F(175));
const SettingIdentifier kInsertType(F(200), F(210), F(175));
const SettingIdentifier kOverrideType(F(199), F(210), F(175));
constexpr std::int32_t kStationery = 6800;
constexpr std::int32_t kCustom1 = 6840;
constexpr std::int32_t kCustom2 = 6841;
// The part before the backslash equals the display name that MediaTypesDevice gives its printer,
// not the value name "office-printer". If one changes, the other must follow, or the tests look
// under the wrong key.
const char* const kMruKey = "Office Printer\\MRUCustomMediaType";
const char* const kListKey = "Office Printer\\CustomMediaType";

// Stands in for a printer that offers stationery and two generic custom types wherever it has a
// media type. The page override path gets none, which the first test relies on.
class MediaTypesDevice : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(),
            {FeatureId(F(210)), FeatureId(F(477)), FeatureId(F(192)), FeatureId(F(198)), FeatureId(F(200)),
             FeatureId(F(255))},
            true);
        // The effective collection needs the media collection beneath it before a media type can
        // be placed there. The loop further down does the same for the tray, the cover and the
        // inserted sheets; the job has it from the root list above.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(477)), {FeatureId(F(210))}, true);
        for (const SettingIdentifier& type : {kJobType, kEffectiveType, kTrayType, kCoverBackType, kInsertType}) {
            // Support for the media type is added to the enclosing path first, then the values to
            // the media type itself.
            caps.AddListOfFeaturesSupportedCapability(type.GetContextCopy(), {FeatureId(F(175))}, true);
            caps.AddOptionsCapability(type, Values({kStationery, kCustom1, kCustom2}), true);
        }
        for (const int context : {192, 198, 200}) {
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(context)), {FeatureId(F(210))}, true);
        }
        const CXString display("Office Printer");
        // The printer value is created with a display name and then made the default, so the model
        // has a named printer for the per-printer store keys.
        const ValueId printer = caps.GetOrCreateValue(FeatureId(F(255)), CXString("office-printer"),
                                                      VALUE_ENUM_UNSPECIFIED, &display);
        caps.AddOptionsCapability(SettingIdentifier(F(255)), {printer}, true);
        integrator.GetDefaultSettings().GetOptionFeature(FeatureId(F(255))).SetValue(printer, true, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

struct MediaTypesModel {
    MediaTypesModel()
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr,
                                                   false, false);
        // The model is given a raw pointer to the member device, so the device has to live as long
        // as the model may use it.
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    // Value names in the order the model offers them; the result is empty when the setting has no
    // values, so callers check that before they use front().
    std::vector<std::string> Offered(const SettingIdentifier& s)
    {
        std::vector<ValueId> values;
        model->GetCapabilitiesIntegrator().GetSupportedValues(s, values);
        std::vector<std::string> names;
        for (const ValueId& v : values) {
            names.push_back(v.GetValueName().ToUtf8());
        }
        return names;
    }
    void PointAt(const std::string& path) { model->GetStringFeature(kSource).SetValue(CXString(path.c_str())); }
    void Choose(const SettingIdentifier& s, const char* valueName)
    {
        // The value is looked up under the media type feature whichever path is set, so the same
        // name means the same value in the job, a tray or a cover.
        model->GetOptionFeature(s).SetValue(ValueId::GetValueIdForStringValue(FeatureId(F(175)), CXString(valueName)),
                                            true, false);
    }

    // Declared before the model on purpose of lifetime: members are destroyed in reverse order, so
    // the model goes first while its data source still exists.
    MediaTypesDevice device;
    std::unique_ptr<DataModelManager> model;
};

class CustomMediaTypes : public ::testing::Test {
protected:
    // Puts a minimal configuration file in place for each test, since without one no source file
    // is read, as a later test shows. The temporary stream closes at the end of its statement, so
    // the file is complete before any model is built.
    CustomMediaTypes()
    {
        const std::filesystem::path configuration(DefaultsConfigurationManager::GetXMLConfigurationFilePath().ToUtf8());
        std::filesystem::create_directories(configuration.parent_path());
        std::ofstream(configuration) << "<defaults/>";
    }
    // A source file in a folder of the test's own.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder.Path() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // Four types that cover the cases: two with display names, one hidden and one with a name
    // only. The visible ones are gloss-300, kraft and linen, in that order.
    std::string TypesFile(const std::string& name = "types.xml")
    {
        return Write(name,
                     "<?xml version=\"1.0\"?>\n<custom-media-types>\n"
                     "  <media-type name=\"gloss-300\" display-name=\"Gloss 300\"/>\n"
                     "  <media-type name=\"tab-9\" display-name=\"Tabs\" visible=\"false\"/>\n"
                     "  <media-type name=\"kraft\" display-name=\"Kraft\"/>\n"
                     "  <!-- the name stands in when there is no display name -->\n"
                     "  <media-type name=\"linen\"/>\n"
                     "</custom-media-types>\n");
    }
    // Returns five entries in every case, with an empty string for a slot that is not stored.
    // Expected lists are therefore padded with "".
    std::vector<std::string> StoredMru()
    {
        std::vector<std::string> entries;
        for (int i = 0; i < 5; ++i) {
            const CXString entry = m_store.GetUserDataStringFromRegistry(
                kMruKey, CXString(("MRU" + std::to_string(i)).c_str()), CXString());
            entries.push_back(entry.ToUtf8());
        }
        return entries;
    }
    // Writes only as many slots as there are entries and leaves higher ones alone, so a shorter
    // list needs the key deleted first if a longer one may be stored.
    void StoreMru(const std::vector<std::string>& entries)
    {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            m_store.StoreUserDataStringInRegistry(kMruKey, CXString(("MRU" + std::to_string(i)).c_str()),
                                                  CXString(entries[i].c_str()));
        }
    }

    tavik::test::TemporaryFolder m_folder{"custom-media-types"};
    User m_store{CXString("PrinterDriver")};
};

using Names = std::vector<std::string>;

TEST_F(CustomMediaTypes, VisibleTypesComeFirstAndTheGenericOnesGo)
{
    MediaTypesModel m;
    m.PointAt(TypesFile());
    const Names custom{"gloss-300", "kraft", "linen"};
    EXPECT_EQ(m.Offered(kPrivType), (Names{"gloss-300", "kraft", "linen", "stationery", "custom1", "custom2"}));
    // In these three places the generic custom1 and custom2 give way to the file's types. The
    // cover back and the inserted sheets below keep them after the custom types.
    for (const SettingIdentifier* s : {&kJobType, &kEffectiveType, &kTrayType}) {
        EXPECT_EQ(m.Offered(*s), (Names{"gloss-300", "kraft", "linen", "stationery"}));
    }
    EXPECT_EQ(m.Offered(kCoverBackType), (Names{"gloss-300", "kraft", "linen", "stationery", "custom1", "custom2"}));
    // Inserted sheets have a media type here, page overrides none.
    EXPECT_EQ(m.Offered(kInsertType), (Names{"gloss-300", "kraft", "linen", "stationery", "custom1", "custom2"}));
    EXPECT_TRUE(m.Offered(kOverrideType).empty());
    // linen has no display name in the file, so its value name serves as one, and the value is one
    // generated while running.
    const ValueId linen = ValueId::GetValueIdForStringValue(FeatureId(F(175)), CXString("linen"));
    EXPECT_EQ(linen.GetDisplayString(), CXString("linen"));
    EXPECT_TRUE(linen.IsDynamicallyGeneratedAttributeId());
    // The path as resolved is remembered.
    EXPECT_EQ(m_store.GetUserDataStringFromRegistry(kMruKey, CXString("Source"), CXString()).ToUtf8(),
              m_folder.Path() + "/types.xml");
}

TEST_F(CustomMediaTypes, AChoiceJoinsTheFrontOfTheMostRecentList)
{
    const std::string path = TypesFile();
    // Stored entries have the form "value name|display name". With five listed, choosing kraft
    // puts it in front and drops e|E from the end. A type already listed keeps its place instead
    // of moving forward, and stationery or the hidden tab-9 leave the list alone.
    const struct {
        const char* name;
        Names before;
        const char* chosen;
        Names after;
    } cases[] = {
        {"four listed", {"a|A", "b|B", "c|C", "d|D"}, "kraft", {"kraft|Kraft", "a|A", "b|B", "c|C", "d|D"}},
        {"five listed", {"a|A", "b|B", "c|C", "d|D", "e|E"}, "kraft", {"kraft|Kraft", "a|A", "b|B", "c|C", "d|D"}},
        {"listed already", {"a|A", "kraft|Kraft", "b|B"}, "kraft", {"a|A", "kraft|Kraft", "b|B", "", ""}},
        {"not a custom type", {"a|A"}, "stationery", {"a|A", "", "", "", ""}},
        {"hidden type", {"a|A"}, "tab-9", {"a|A", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row stored, as StoreMru would not overwrite the slots beyond a
        // shorter list.
        m_store.DeleteUserKey(kMruKey);
        // The remembered source must already be the path the model is pointed at; with another one
        // the prepared list would be discarded as belonging to a different file.
        m_store.StoreUserDataStringInRegistry(kMruKey, CXString("Source"), CXString(path.c_str()));
        StoreMru(c.before);
        MediaTypesModel m;
        m.PointAt(path);
        m.Choose(kCoverBackType, c.chosen);
        EXPECT_EQ(StoredMru(), c.after);
        const std::string chosen = c.chosen;
        if (chosen == "kraft") {
            EXPECT_EQ(m.model->GetOptionFeature(kMru).GetValue().GetValueName().ToUtf8(), "kraft");
            // An assertion that stops the test, because front() on an empty vector is undefined.
            ASSERT_FALSE(m.Offered(kMru).empty());
            EXPECT_EQ(m.Offered(kMru).front(), "kraft");
        } else {
            // For a choice that is not a visible custom type, the recent-list setting itself stays
            // without a value.
            EXPECT_EQ(m.model->GetOptionFeature(kMru).GetValue().GetValueEnum(), VALUE_ENUM_UNSPECIFIED);
        }
    }
}

TEST_F(CustomMediaTypes, TheRecentListKeepsItsOrderInTheNextModel)
{
    const std::string path = TypesFile();
    {
        MediaTypesModel m;
        m.PointAt(path);
        // Chosen from last to first: linen, gloss-300, then kraft gives kraft, gloss-300, linen,
        // as each new choice goes to the front.
        for (const char* type : {"linen", "gloss-300", "kraft"}) {
            m.Choose(kJobType, type);
        }
        EXPECT_EQ(m.Offered(kMru), (Names{"kraft", "gloss-300", "linen"}));
    }
    // The first model is gone by now, so its order can only have come back through the store.
    MediaTypesModel again;
    again.PointAt(path);
    EXPECT_EQ(again.Offered(kMru), (Names{"kraft", "gloss-300", "linen"}));
    EXPECT_EQ(StoredMru(), (Names{"kraft|Kraft", "gloss-300|Gloss 300", "linen|linen", "", ""}));
}

TEST_F(CustomMediaTypes, AnotherFileStartsANewRecentList)
{
    const std::string first = TypesFile("first.xml");
    const std::string second = TypesFile("second.xml");
    MediaTypesModel m;
    m.PointAt(first);
    m.Choose(kJobType, "kraft");
    // The same file again keeps the list.
    m.PointAt(first);
    // Pointing at the same path again is not a change of source, so the entry survives; the switch
    // to the second file then empties the slot, although both files have the same content.
    EXPECT_EQ(StoredMru()[0], "kraft|Kraft");
    m.PointAt(second);
    EXPECT_EQ(StoredMru()[0], "");
    EXPECT_EQ(m_store.GetUserDataStringFromRegistry(kMruKey, CXString("Source"), CXString()).ToUtf8(), second);
}

TEST_F(CustomMediaTypes, AFileWithoutVisibleTypesClearsTheRecentList)
{
    const std::string path =
        Write("hidden.xml", "<custom-media-types><media-type name=\"tab-9\" visible=\"false\"/></custom-media-types>");
    // The path is stored as the source beforehand, so the list is not cleared for a change of file
    // but because the file has no visible type.
    m_store.StoreUserDataStringInRegistry(kMruKey, CXString("Source"), CXString(path.c_str()));
    StoreMru({"a|A", "b|B"});
    MediaTypesModel m;
    m.PointAt(path);
    EXPECT_EQ(StoredMru(), (Names{"", "", "", "", ""}));
    EXPECT_EQ(m_store.GetUserDataStringFromRegistry(kMruKey, CXString("Source"), CXString()).ToUtf8(), path);
}

TEST_F(CustomMediaTypes, OnlyAnAbsolutePathToASmallWellFormedFileIsRead)
{
    const ScopedEnvironment folder("TAVIK_TYPES_FOLDER", m_folder.Path().c_str());
    TypesFile();
    std::filesystem::create_directory(m_folder.Path() + "/folder.xml");
    // One byte over the limit even before the tags are added. Spaces keep the document
    // well-formed, so its size is the reason it is not read.
    const std::string big(CustomMediaTypesSourceManager::kMaxFileBytes + 1, ' ');
    // The first two rows show the two variable forms that are expanded; "$VAR" stays as written
    // and is not an absolute path. A document type is refused even when it declares nothing, and a
    // single bad entry, such as a blank name or a visible value of "yes", rejects the whole file.
    const struct {
        const char* name;
        std::string path;
        bool read;
    } cases[] = {
        {"${VAR}", "${TAVIK_TYPES_FOLDER}/types.xml", true},
        {"%VAR%", "%TAVIK_TYPES_FOLDER%/types.xml", true},
        {"$VAR is not expanded", "$TAVIK_TYPES_FOLDER/types.xml", false},
        {"relative", "types.xml", false},
        {"a folder", m_folder.Path() + "/folder.xml", false},
        {"missing", m_folder.Path() + "/none.xml", false},
        {"too large", Write("big.xml", "<custom-media-types>" + big + "</custom-media-types>"), false},
        {"document type", Write("dtd.xml", "<!DOCTYPE custom-media-types []><custom-media-types>"
                                           "<media-type name=\"x\"/></custom-media-types>"), false},
        {"entity", Write("entity.xml", "<!DOCTYPE t [<!ENTITY e \"x\">]><custom-media-types>"
                                       "<media-type name=\"&e;\"/></custom-media-types>"), false},
        {"not well-formed", Write("broken.xml", "<custom-media-types><media-type name=\"x\">"), false},
        {"unknown element", Write("other.xml", "<custom-media-types><paper name=\"x\"/></custom-media-types>"),
         false},
        {"no name", Write("noname.xml", "<custom-media-types><media-type name=\" \"/></custom-media-types>"),
         false},
        {"bad visible", Write("visible.xml",
                              "<custom-media-types><media-type name=\"x\" visible=\"yes\"/></custom-media-types>"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_store.DeleteUserKey(kMruKey);
        MediaTypesModel m;
        m.PointAt(c.path);
        const Names offered = m.Offered(kJobType);
        // Checks for an empty list before front(), so a row that offers nothing fails as a
        // comparison and not by undefined behaviour.
        EXPECT_EQ(!offered.empty() && offered.front() == "gloss-300", c.read);
        if (!c.read) {
            // A refused source changes nothing: the device's own types remain, including the
            // generic ones that a file's types would replace here.
            EXPECT_EQ(offered, (Names{"stationery", "custom1", "custom2"}));
        }
    }
}

TEST_F(CustomMediaTypes, WithoutTheAdministratorsConfigurationNothingIsRead)
{
    // Undoes what the fixture's constructor wrote, before the model is built. The source file
    // itself is one that other tests read, so the missing configuration alone makes the
    // difference.
    std::filesystem::remove(DefaultsConfigurationManager::GetXMLConfigurationFilePath().ToUtf8());
    MediaTypesModel m;
    m.PointAt(TypesFile());
    EXPECT_EQ(m.Offered(kJobType), (Names{"stationery", "custom1", "custom2"}));
}

TEST_F(CustomMediaTypes, TheEditEventListsEachCustomNameOnce)
{
    MediaTypesModel m;
    m.PointAt(TypesFile());
    // Sets the type first and raises the event after it, so the event finds the new choice in the
    // job's media type.
    const auto edit = [&m](const char* valueName) {
        m.Choose(kJobType, valueName);
        m.model->ProcessEvent(EventWithFeatureNotification(EventId(EVENT_CUSTOM_MEDIA_TYPE_UPDATE), kJobType, nullptr));
    };
    edit("stationery");
    EXPECT_EQ(m_store.GetUserDataLongFromRegistry(kListKey, CXString("count"), 0), 0);
    // Three edits with two different names give a count of 2. The repeated kraft neither adds an
    // entry nor moves the first one.
    edit("kraft");
    edit("gloss-300");
    edit("kraft");
    EXPECT_EQ(m_store.GetUserDataLongFromRegistry(kListKey, CXString("count"), 0), 2);
    // These slots are numbered from 1, unlike the recent list's, which start at MRU0, and hold the
    // display name alone: "Kraft", not "kraft|Kraft".
    EXPECT_EQ(m_store.GetUserDataStringFromRegistry(kListKey, CXString("Custom1"), CXString()), CXString("Kraft"));
    EXPECT_EQ(m_store.GetUserDataStringFromRegistry(kListKey, CXString("Custom2"), CXString()), CXString("Gloss 300"));
}

}  // namespace custommediatypes_test
