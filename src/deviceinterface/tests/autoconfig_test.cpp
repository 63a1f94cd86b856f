// The SNMP auto-configuration against a fixture device: the ACF's mappings
// and their matching rules, variables, defaults of the first run, answers as
// text, what reaches the data model and the cache block.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "deviceinterface/autoconfig.h"
#include "netkit/simpleoid.h"
#include "snmpdpeer.h"
#include "statusmodeltesting.h"
#include "toolbelt/datasource.h"
#include "toolbelt/printer.h"

namespace autoconfig_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::SnmpdPeer;

// A device with a hard disk, a finisher table of three rows and a
// variable-indexed tray table.
const char* const kDeviceTable =
    ".1.3.6.1.4.1.57319.5.1.0 string Hard disk 80 GB installed\n"
    ".1.3.6.1.4.1.57319.5.2.1.1 string row matches key two\n"
    ".1.3.6.1.4.1.57319.5.2.1.2 string row matches key three\n"
    ".1.3.6.1.4.1.57319.5.2.1.3 string row matches key one\n"
    ".1.3.6.1.4.1.57319.5.3.0 integer 4\n"
    ".1.3.6.1.4.1.57319.5.4.4 string Stapler\n";

// Fields end at their semicolons; only entry lines lose their leading blanks.
const char* const kAcf =
    "comment; the hard disk\n"
    "ACF_VALUE_EQUALS_MAP;installable-hard-drive-actual;1.3.6.1.4.1.57319.5.1.0;\n"
    "   80 GB;installed;\n"
    "   default;not-installed;\n"
    "end;\n"
    "ACF_SEQUENCE_CONTAINS_PRIORITY_MATCH;installable-output-delivery-unit-actual;1.3.6.1.4.1.57319.5.2.1;\n"
    "   key three;bfm;\n"
    "   key one;d3-class-finisher;\n"
    "   key two;hcs;\n"
    "end;\n"
    "ACF_SEQUENCE_CONTAINS;installable-hole-punch-unit-actual;1.3.6.1.4.1.57319.5.2.1;\n"
    "   key three;punch-4-hole-stack;\n"
    "   key one;punch-2-hole-stack;\n"
    "   key two;punch-2-and-3-hole;\n"
    "end;\n"
    "ACF_VALUE_EQUALS_MAP;*VARFINISHER*;1.3.6.1.4.1.57319.5.3.0;\n"
    "   4;4;\n"
    "   default;UNSPECIFIED;\n"
    "end;\n"
    "ACF_VALUE_CONTAINS_MAP;tkdv-stapler-installed;1.3.6.1.4.1.57319.5.4.*VARFINISHER*;\n"
    "   Stapler;BOOLEAN_TRUE;\n"
    "   default;BOOLEAN_FALSE;\n"
    "end;\n"
    "ACF_VALUE_EQUALS_MAP;*VARMISSING*;1.3.6.1.4.1.57319.9.9.0;\n"
    "   default;UNSPECIFIED;\n"
    "end;\n"
    "ACF_VALUE_EQUALS_MAP;installable-job-storage-actual;1.3.6.1.4.1.57319.5.9.*VARMISSING*;\n"
    "   x;installed;\n"
    "   default;not-installed;\n"
    "   model-default;Tavik Model 5;installed;\n"
    "end;\r\n"
    "\n"
    "ACF_SEQUENCE_CONTAINS;tkdv-index-probe;1.3.6.1.4.1.57319.5.2.1;\n"
    "   key two;ACF_GET_INDEX;\n"
    "end;\n"
    "comment;the last line counts";

// Opens the protected members of AutoConfig to the tests: Place, Run and Results make up one
// device query, Apply and ApplyCached are the two ways its results enter the data model.
class TestableAutoConfig : public AutoConfig {
public:
    TestableAutoConfig() : AutoConfig("public") {}
    // Ends the threads while this object is still whole, before destruction reaches the base
    // class.
    ~TestableAutoConfig() override { ShutDownThreads(); }

    // Sets by hand the product, address and first-run flag that the worker needs, so it must come
    // before Run.
    void Place(const ProductData& product, const std::string& address, bool firstRun)
    {
        m_productData.CopyFromAnother(product, false, false);
        m_strAddress = CXString::FromUtf8(address);
        m_bFirstRun = firstRun;
    }
    // The tests rely on the worker being finished when this returns: they read the outcome on the
    // next line without waiting.
    void Run() { RunWorker(); }
    bool Succeeded() const { return m_bSuccess; }
    std::vector<std::pair<std::string, std::string>> Results() const
    {
        std::vector<std::pair<std::string, std::string>> results;
        for (const AutoConfigInfo& mapping : m_mappings) {
            results.emplace_back(mapping.m_strTarget.ToUtf8(), mapping.m_strResult.ToUtf8());
        }
        return results;
    }
    // Both take the mappings straight from the members: Apply those of a run, ApplyCached those
    // that UnpackCachedDataBytes restored.
    void Apply(FeatureServices& services) { UpdateDataModel_Internal(&services, m_mappings); }
    void ApplyCached(FeatureServices& services) { UpdateDataModel_Internal(&services, m_cachedMappings); }
    std::size_t CachedCount() const { return m_cachedMappings.size(); }
};

class AutoConfigTest : public ::testing::Test {
protected:
    // The members below are set up first, in the order of their declaration: acfPath needs folder,
    // and the peer already exists when this body writes the time-outs and the file. The stream is
    // a temporary, so the file is closed and complete after its statement.
    AutoConfigTest()
    {
        SetSnmpTimings(1000, 1);
        std::ofstream(acfPath) << kAcf;
        product.SetPath(AutoConfig::kAcfFileKind, CXString::FromUtf8(acfPath));
        // The same model name stands in the ACF's model-default line; it is what lets the first
        // run give "installed" for job storage.
        product.SetInfo(4, "Tavik Model 5");
    }

    tavik::test::TemporaryFolder folder{"tavik-acf"};
    std::string acfPath = folder.Path() + "/model.acf";
    ProductData product;
    SnmpdPeer device{{}, kDeviceTable};
};

TEST_F(AutoConfigTest, TheMappingsOfTheFileAreAnsweredByTheDevice)
{
    TestableAutoConfig source;
    source.Place(product, device.Address(), false);
    source.Run();
    ASSERT_TRUE(source.Succeeded());
    // The order is that of the file. The 4 held by *VARFINISHER* completes the stapler's object
    // identifier to 5.4.4, which answers "Stapler". The index probe gives 1 because "key two"
    // stands in the table's first row. The last line of the ACF has no newline and no result, but
    // still makes an entry.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"installable-hard-drive-actual", "installed"},  // "80 GB" occurs in the longer answer
        // Rows matching pairs 3, 1 and 2: the priority walk keeps pair 1...
        {"installable-output-delivery-unit-actual", "bfm"},
        // ...the plain walk the last row that matched.
        {"installable-hole-punch-unit-actual", "punch-2-hole-stack"},
        {"*VARFINISHER*", "4"},
        {"tkdv-stapler-installed", "BOOLEAN_TRUE"},
        {"*VARMISSING*", "UNSPECIFIED"},
        // Refers to a variable holding UNSPECIFIED: skipped, at its default
        // (the model default only counts on the first run).
        {"installable-job-storage-actual", "not-installed"},
        {"tkdv-index-probe", "1"},
        {"the last line counts", ""},
    };
    EXPECT_EQ(source.Results(), expected);

    std::vector<CXString> features;
    std::vector<CXString> values;
    source.GetFeatureValuePairs(features, values);
    // Nine results less the two variables leave seven; six come out as pairs, so one more is held
    // back. The assertion also guards the index on the next line.
    ASSERT_EQ(features.size(), 6u);
    EXPECT_EQ(features[0].ToUtf8(), "installable-hard-drive-actual");
}

TEST_F(AutoConfigTest, TheFirstRunTakesTheModelDefaults)
{
    TestableAutoConfig source;
    source.Place(product, device.Address(), true);
    source.Run();
    // Index 6 is the job-storage mapping, the seventh in the file, so a mapping added before it
    // moves the index. Its variable is still UNSPECIFIED; the first-run flag alone turns the
    // "not-installed" of the test before into "installed".
    EXPECT_EQ(source.Results()[6].second, "installed");
}

TEST_F(AutoConfigTest, AnUnansweredProbeGivesNoResults)
{
    SnmpdPeer silent;
    // The paused peer has an address but sends no answer. One wait of 200 ms without retries keeps
    // the test short; the setting must be made before Run.
    silent.Pause();
    SetSnmpTimings(200, 0);
    TestableAutoConfig source;
    source.Place(product, silent.Address(), false);
    source.Run();
    EXPECT_FALSE(source.Succeeded());
    silent.Resume();
}

TEST(AutoConfigAnswers, AnswersReadAsTextNumbersOrHexPairs)
{
    SimpleOID number;
    number.m_iType = SimpleOID::kInteger;
    number.m_iValue = -7;
    EXPECT_EQ(AutoConfig::AnswerText(number).ToUtf8(), "-7");
    SimpleOID text;
    text.m_iType = SimpleOID::kOctetString;
    text.m_strValue = "Stapler";
    text.m_iValueOrLength = 7;
    EXPECT_EQ(AutoConfig::AnswerText(text).ToUtf8(), "Stapler");
    SimpleOID binary;
    binary.m_iType = SimpleOID::kOctetString;
    // The characters 0x01 and 0xA0 are not printable ASCII, and the answer is given as two-digit
    // upper-case hex pairs with a blank between them.
    binary.m_strValue = CXString(std::u16string{char16_t(0x01), char16_t(0xA0)});
    binary.m_iValueOrLength = 2;
    EXPECT_EQ(AutoConfig::AnswerText(binary).ToUtf8(), "01 A0");
}

// Offers the installable options as the product data do.
class OptionsSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId options(CXString("installable-options-actual-col"));
        const FeatureId disk(CXString("installable-hard-drive-actual"));
        const FeatureId delivery(CXString("installable-output-delivery-unit-actual"));
        // Built from the top: the root lists the collection, the collection its two features, each
        // feature its options. Results of the run for other features, such as the hole punch, have
        // no place in this model.
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {options}, true);
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(options), {disk, delivery}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(options, disk),
                                          {ValueId(disk, "not-installed"), ValueId(disk, "installed")}, false);
        capabilities.AddOptionsCapability(
            SettingIdentifier(options, delivery),
            {ValueId(delivery, "not-installed"), ValueId(delivery, "bfm")}, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

TEST_F(AutoConfigTest, TheResultsReachTheDataModelAndTheCacheBlockRestoresThem)
{
    TestableAutoConfig source;
    source.Place(product, device.Address(), false);
    source.Run();

    static ProductStringLoader strings;
    DataModelManager model(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false, false);
    OptionsSource options;
    std::vector<DataSource*> sources{&options};
    model.PopulateFromSourceData(sources, false);
    source.Apply(model.GetFeatureServices());
    const FeatureId installed(CXString("installable-options-actual-col"));
    const FeatureId disk(CXString("installable-hard-drive-actual"));
    const FeatureId delivery(CXString("installable-output-delivery-unit-actual"));
    // Reads a setting under the collection, the same path that OptionsSource declares. It captures
    // the model by reference, so each call sees its present state.
    const auto current = [&model, &installed](const FeatureId& feature) {
        ValueId value;
        model.GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(installed, feature), value);
        return value;
    };
    EXPECT_EQ(current(disk), ValueId(disk, "installed"));
    EXPECT_EQ(current(delivery), ValueId(delivery, "bfm"));

    ByteBuffer block;
    ASSERT_TRUE(source.ProvideCacheDataBytes(block));
    TestableAutoConfig restored;
    ASSERT_TRUE(restored.UnpackCachedDataBytes(block));
    EXPECT_EQ(restored.CachedCount(), 7u);  // variables are left out
    // Set back first: otherwise the value left by Apply would satisfy the last check even if
    // ApplyCached did nothing.
    model.GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(installed, disk), ValueId(disk, "not-installed"));
    restored.ApplyCached(model.GetFeatureServices());
    EXPECT_EQ(current(disk), ValueId(disk, "installed"));

    // A block that holds fewer entries than its count is refused whole.
    ByteBuffer cut(block.GetData(), block.GetSize() - 3);
    TestableAutoConfig refused;
    // The block still promises seven entries while its last three bytes are missing. The count of
    // 0 below shows that the entries read before the break are not kept either.
    EXPECT_THROW(refused.UnpackCachedDataBytes(cut), ExceptionCorruptData);
    EXPECT_EQ(refused.CachedCount(), 0u);
}

TEST(AutoConfigSupport, OnlyProductsWithoutTheWebServiceAreConfiguredHere)
{
    TestPrinter printer;
    // The product reports TKDS_SUPPORT, for which Initialize is expected to start no run. The
    // absent value below shows that no run was recorded for the printer either.
    printer.Product().SetInfo("TKDS_SUPPORT", "1");
    TestableAutoConfig source;
    source.Initialize(ThreadedBidi::_TerminationMode(2), "127.0.0.1", &printer.Product(), false);
    EXPECT_FALSE(source.Succeeded());
    EXPECT_FALSE(Printer(printer.Handle()).GetPrinterDataDword(AutoConfig::kHasRunValue).has_value());
}

}  // namespace autoconfig_test
