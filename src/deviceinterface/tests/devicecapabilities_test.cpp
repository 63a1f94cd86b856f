// The capability sources and the web-service auto-configuration against the
// HTTP peer: the model's capabilities document, the requests, the cleaned
// answers and their cache records, retries, and what reaches a real data
// model (the device's colour capabilities, its installed options and the
// required-accounting switch), each answer imported once.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bidisourcetesting.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "deviceinterface/autoconfigtkds.h"
#include "deviceinterface/devcapinterface.h"
#include "deviceinterface/devicecapabilitiestkds.h"
#include "deviceinterface/devicewebservice.h"
#include "httppeer.h"
#include "netkit/xhttp.h"
#include "statusmodeltesting.h"
#include "toolbelt/datasource.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/user.h"

namespace devicecapabilities_test {

using namespace bidisourcetesting;
using namespace statusmodeltesting;
using tavik::peers::HttpPeer;

ByteBuffer Bytes(const std::string& text)
{
    return ByteBuffer(text.data(), text.size());
}

// The length comes from the buffer and not from a terminator, so zero bytes inside a cache record
// survive the conversion and take part in comparisons.
std::string Text(const ByteBuffer& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

// The text must hold the element. Without it the first find gives npos and erase throws
// std::out_of_range, so a fixture that lacks the element stops the test instead of passing
// unchanged.
std::string WithoutCreationTime(std::string text)
{
    const std::size_t start = text.find("<date-time-at-creation syntax");
    const std::string closing = "</date-time-at-creation>";
    const std::size_t end = text.find(closing, start);
    // The count runs from the start of the opening tag to the end of the closing one. With the
    // opening tag at 10 and the 24-character closing tag at 60, 74 characters go and the text
    // continues with what stood at 84.
    return text.erase(start, end + closing.size() - start);
}

// A printer without the value reads as 0, so a first record shows up as a generation greater than
// 0.
std::uint32_t CacheGeneration(HANDLE printer)
{
    return Printer(printer).GetPrinterDataDword(Printer::kCacheGenerationValue).value_or(0);
}

TEST(DevCapInterface, LoadsTheModelsCapabilitiesDocumentAndNeverAsksOrCaches)
{
    TestPrinter printer;
    tavik::test::TemporaryFolder folder("tavik-devcap");
    const std::string path = folder.Path() + "/model.tkcap";
    const std::string document = "<?xml version=\"1.0\"?><tkcap/>";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the source reads it.
    std::ofstream(path) << document;
    // The product data are the one place where the path is given; the source itself is told
    // nothing but the address and the product.
    printer.Product().SetPath(DevCapInterface::kCapabilitiesFileKind, CXString::FromUtf8(path));

    DevCapInterface source;
    source.Initialize(ThreadedBidi::_TerminationMode(4), "127.0.0.1", &printer.Product(), false);
    EXPECT_EQ(Text(source.GetCapabilitiesDocument()), document);
    EXPECT_EQ(source.GetDocumentPath().ToUtf8(), path);
    // Builds the key for the same address, to look where a record would be stored. A block of size
    // 0 means that none was written there.
    const CXString key = TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles("127.0.0.1", false);
    EXPECT_EQ(printer.CachedBlock(key, 1, "VOraCapInterface").GetSize(), 0u);

    // A product that names no capabilities file gives an empty document and an empty path, not an
    // error.
    TestPrinter bare;
    DevCapInterface none;
    none.Initialize(ThreadedBidi::_TerminationMode(4), "127.0.0.1", &bare.Product(), false);
    EXPECT_EQ(none.GetCapabilitiesDocument().GetSize(), 0u);
    EXPECT_TRUE(none.GetDocumentPath().IsEmpty());
}

// A web-service source the test places at a device and downloads on its
// own thread.
template <class Source>
class Placed : public Source {
public:
    // The language passed here comes back in the request as attributes-natural-language=en-us,
    // which ExpectedRequest spells out.
    Placed() : Source("en-us") {}
    // Threads are stopped here, before the destructor of Source runs, so none of them can still be
    // working on members that are being destroyed.
    ~Placed() override { this->ShutDownThreads(); }

    // Fills the source's state directly and starts no request, so a test chooses the moment with
    // Download. It must run before Download and Cache, which need the address, printer handle and
    // key set here.
    void Place(TestPrinter& printer, const std::string& address, bool quick = false)
    {
        // Set before the copy on the next line, because the source works with its own
        // m_productData and would not see a later change to the printer's product.
        printer.Product().SetInfo("TKDS_SUPPORT", "1");
        this->m_productData.CopyFromAnother(printer.Product(), false, false);
        this->m_hPrinter = printer.Handle();
        this->m_strAddress = CXString::FromUtf8(address);
        // The key is made from the normalised address, so m_strAddress has to be set first.
        // Sources placed at the same address share a key, which lets a later source be compared
        // with the record of an earlier one.
        this->m_strCacheKey = TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(
            ThreadedBidi::NormalizeDeviceAddress(this->m_strAddress), false);
        this->m_bQuick = quick;
    }
    void Download() { Source::Download(); }
    bool Succeeded() const { return this->m_bSuccess; }
    void Cache() { this->CacheBidiData(); }
    using Source::m_strCacheKey;
};

// The route names just the requested attribute, not the whole query string. Both kinds of source
// ask the same path, so this attribute is what tells their requests apart when one peer serves
// both.
HttpPeer::Route AttributesRoute(const std::string& body, const char* requested)
{
    HttpPeer::Route route("/get-printer-attributes");
    route.query = std::string("requested-attributes=") + requested;
    route.body = body;
    return route;
}

// Builds the full request from the account that runs the test, so the comparison holds on any
// machine. The attribute list comes from the caller, since it is the part that differs between the
// sources.
std::string ExpectedRequest(const char* requested)
{
    const User user("PrinterDriver");
    CXString name = user.GetCurrentUserName();
    CXString domain = user.GetCurrentUsersDomain();
    // The encoding changes the string in place, so it must be done before the name is joined to
    // the rest. Its form can be seen in the document format below, where the slash of
    // application/octet-stream is written as _2F.
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(name);
    XHttp::UnderscoreEncodeStringForUseAsUrlParameter(domain);
    return "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-us"
           "&document-format=application_2Foctet-stream&job-originating-user-name=" +
           name.ToUtf8() + "&job-originating-user-domain=" + domain.ToUtf8() + "&requested-attributes=" + requested;
}

// The order of the members matters. The answer is built before the peer that serves it, and
// printer and source exist by the time the constructor body places the source. At the end the
// source goes first, stopping its threads while printer and peer still exist.
class ColourCapabilities : public ::testing::Test {
protected:
    ColourCapabilities() { source.Place(printer, peer.Host()); }

    const std::string answer = FixtureText("tkds-colour-capabilities.xml");
    HttpPeer peer{{AttributesRoute(answer, "color-adjustment-set-supported")}};
    TestPrinter printer;
    Placed<DeviceCapabilitiesTKDS> source;
};

TEST_F(ColourCapabilities, OneRequestGivesAnAnswerWithoutItsCreationTime)
{
    source.Download();
    EXPECT_TRUE(source.Succeeded());
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0], ExpectedRequest(DeviceCapabilitiesTKDS::kRequestedAttributes));
    ByteBuffer record;
    source.ProvideCacheDataBytes(record);
    const std::string cleaned = WithoutCreationTime(answer);
    const std::uint32_t n = static_cast<std::uint32_t>(cleaned.size());
    // A record is the length of the answer in four bytes, lowest byte first, then the text, then a
    // length of zero as the end. An answer of 1000 bytes (0x3E8) starts with E8 03 00 00 and takes
    // 1008 bytes in all.
    const std::string expected = std::string{char(n & 0xFF), char((n >> 8) & 0xFF), char(n >> 16), char(n >> 24)} +
                                 cleaned + std::string(4, '\0');
    EXPECT_EQ(Text(record), expected);
}

// The generation is the printer's count of changed records. Three sources in turn write to the
// same key, and the count may move only when the cleaned answer differs from the stored one.
TEST_F(ColourCapabilities, AnswersDifferingOnlyInTheirCreationTimeGiveTheSameRecordAndNoInvalidation)
{
    source.Download();
    source.Cache();
    const std::uint32_t generation = CacheGeneration(printer.Handle());
    EXPECT_GT(generation, 0u);  // the first record is a change

    std::string later = answer;
    // Nine characters replace nine, so the two answers differ in nothing but the time.
    later.replace(later.find("10:00:00Z"), 9, "11:30:00Z");
    peer.ReplaceRoutes({AttributesRoute(later, "color-adjustment-set-supported")});
    // A new source knows nothing of the first download, so an unchanged generation must come from
    // a comparison with the record kept for the printer.
    Placed<DeviceCapabilitiesTKDS> next;
    next.Place(printer, peer.Host());
    next.Download();
    next.Cache();
    EXPECT_EQ(CacheGeneration(printer.Handle()), generation);

    std::string changed = answer;
    // The new value is as long as the old one, so the length at the start of the record stays the
    // same and the change can be found only by comparing the text.
    changed.replace(changed.find(">none<"), 6, ">swop<");
    peer.ReplaceRoutes({AttributesRoute(changed, "color-adjustment-set-supported")});
    Placed<DeviceCapabilitiesTKDS> third;
    third.Place(printer, peer.Host());
    third.Download();
    third.Cache();
    EXPECT_EQ(CacheGeneration(printer.Handle()), generation + 1);
}

TEST_F(ColourCapabilities, AFailingTransferIsRetriedOnceOnlyWithTheQuickFlag)
{
    HttpPeer::Route failing = AttributesRoute("", "color-adjustment-set-supported");
    failing.status = 503;
    for (const bool quick : {true, false}) {
        peer.ReplaceRoutes({failing});
        // The peer's list of requests may hold those of the earlier pass, so each attempt is
        // measured as a difference: 2 with the quick flag, the first try and one retry, and 1
        // without it.
        const std::size_t before = peer.Requests().size();
        Placed<DeviceCapabilitiesTKDS> attempt;
        attempt.Place(printer, peer.Host(), quick);
        attempt.Download();
        EXPECT_FALSE(attempt.Succeeded());
        EXPECT_EQ(peer.Requests().size() - before, quick ? 2u : 1u) << quick;
    }
}

TEST_F(ColourCapabilities, CacheRecordsUnpackAsFarAsTheirLengthsHold)
{
    // Four zero bytes are a length of zero, the end of a record with no answers in it. This is
    // valid and unpacks to nothing.
    const std::uint8_t zero[] = {0, 0, 0, 0};
    ByteBuffer empty(zero, sizeof zero);
    EXPECT_TRUE(source.UnpackCachedDataBytes(empty));

    // The first length is more than the record holds: nothing is restored.
    const std::uint8_t tooLong[] = {9, 0, 0, 0, 'a', 'b', 0, 0, 0, 0};
    // The length says 9, but only 6 bytes follow it. Unpacking must stop there without reading
    // past the buffer, and it still returns true.
    ByteBuffer bad(tooLong, sizeof tooLong);
    EXPECT_TRUE(source.UnpackCachedDataBytes(bad));
    std::unique_ptr<DataModelManager> model = MakeDataModel();
    RecordingIntegrator integrator(*model);
    // Gives the source the integrator that its imports go to, so it has to come before the update
    // calls below. The recorder stays attached for the second half of the test.
    source.IntegrateSourceData(integrator);
    EXPECT_TRUE(source.UpdateDataModelWithCachedBidiInfo());
    // The update returns true although there was nothing to restore, so the list of imports is
    // what shows that the bad record was dropped.
    EXPECT_TRUE(integrator.imports.empty());

    // A record of one answer and its end restores that answer.
    const std::uint8_t one[] = {2, 0, 0, 0, 'a', 'b', 0, 0, 0, 0};
    ByteBuffer good(one, sizeof one);
    EXPECT_TRUE(source.UnpackCachedDataBytes(good));
    EXPECT_TRUE(source.UpdateDataModelWithCachedBidiInfo());
    ASSERT_EQ(integrator.imports.size(), 1u);
    // The restored bytes are handed on as they are: "ab" is no XML and still reaches the
    // integrator.
    EXPECT_EQ(Text(integrator.imports[0].document), "ab");
}

// Each download is handed over before the next one starts, and the test follows both ways an
// answer can reach the model: straight from the device and through the cache record.
TEST_F(ColourCapabilities, TwoAnswersAreImportedOnceEachAndOnlyTheFirstIsRestoredFromTheCache)
{
    std::unique_ptr<DataModelManager> model = MakeDataModel();
    RecordingIntegrator integrator(*model);
    source.IntegrateSourceData(integrator);
    source.Download();
    ASSERT_TRUE(source.UpdateDataModelWithBidiInfo());
    std::string second = answer;
    second.replace(second.find(">none<"), 6, ">swop<");
    peer.ReplaceRoutes({AttributesRoute(second, "color-adjustment-set-supported")});
    source.Download();
    ASSERT_TRUE(source.UpdateDataModelWithBidiInfo());
    // A hand-over without a new answer imports nothing again.
    EXPECT_FALSE(source.UpdateDataModelWithBidiInfo());
    ASSERT_EQ(integrator.imports.size(), 2u);
    EXPECT_EQ(Text(integrator.imports[0].document), WithoutCreationTime(answer));
    EXPECT_EQ(Text(integrator.imports[1].document), WithoutCreationTime(second));
    EXPECT_FALSE(integrator.imports[0].validate);
    EXPECT_EQ(integrator.imports[0].source, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION);
    // The colour answer is merged into what the model already has, while the installed options of
    // AutoConfigTKDS are imported with E_ACTION_REPLACE.
    EXPECT_EQ(integrator.imports[0].action, E_ACTION_MERGE);

    ByteBuffer record;
    source.ProvideCacheDataBytes(record);
    // This source never downloads, so what it imports can only come from the record. After two
    // answers that is the first one, not the latest.
    Placed<DeviceCapabilitiesTKDS> restored;
    ASSERT_TRUE(restored.UnpackCachedDataBytes(record));
    RecordingIntegrator later(*model);
    restored.IntegrateSourceData(later);
    EXPECT_TRUE(restored.UpdateDataModelWithCachedBidiInfo());
    ASSERT_EQ(later.imports.size(), 1u);
    EXPECT_EQ(Text(later.imports[0].document), WithoutCreationTime(answer));
}

TEST_F(ColourCapabilities, AnAnswerThatIsNoPrinterElementsResponseIsAnEmptyAnswer)
{
    peer.ReplaceRoutes({AttributesRoute("<html>Service unavailable</html>", "color-adjustment-set-supported")});
    source.Download();
    // Success here speaks of the transfer and not of the content: the page arrived, but cleaning
    // leaves nothing of it.
    EXPECT_TRUE(source.Succeeded());
    ByteBuffer record;
    source.ProvideCacheDataBytes(record);
    // Four bytes leave room for the end of the record alone, with no answer before it. An
    // AutoConfigTKDS source gives an empty block in the same case.
    EXPECT_EQ(record.GetSize(), 4u);
    std::unique_ptr<DataModelManager> model = MakeDataModel();
    RecordingIntegrator integrator(*model);
    source.IntegrateSourceData(integrator);
    EXPECT_FALSE(source.UpdateDataModelWithBidiInfo());
}

// Offers what a product's data offer before the device is asked: the
// installable options, a colour feature whose values the device narrows and,
// when asked to, required accounting.
class ProductSource : public DataSource {
public:
    explicit ProductSource(bool accounting) : m_bAccounting(accounting) {}

    // Builds two levels: the features at the top, then the two units below the installable
    // options, each addressed by the pair of parent and unit. The features are listed before the
    // values that belong to them.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const FeatureId options(CXString("installable-options-actual-col"));
        const FeatureId delivery(CXString("installable-output-delivery-unit-actual"));
        const FeatureId punch(CXString("installable-hole-punch-unit-actual"));
        // The RGB feature is offered here without a list of values; the last test expects srgb and
        // none for it once the colour answer is in.
        std::vector<FeatureId> top{options, FeatureId(CXString("undefined-source-rgb-images"))};
        // The switch depends on this feature. Without it the probe finds no choices for the
        // switch, with it the probe finds on and off.
        if (m_bAccounting) {
            top.push_back(FeatureId(CXString("job-accounting-required")));
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), top, true);
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(options), {delivery, punch}, true);
        // The unit is offered as the plain keyword bfm, while the answer in the fixture has blanks
        // around it. The two match only after JoinOutputDeliveryUnit has cleaned the answer.
        capabilities.AddOptionsCapability(SettingIdentifier(options, delivery),
                                          {ValueId(delivery, "not-installed"), ValueId(delivery, "bfm")}, false);
        capabilities.AddOptionsCapability(SettingIdentifier(options, punch),
                                          {ValueId(punch, "not-installed"), ValueId(punch, "punch-2-and-3-hole")},
                                          false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    bool m_bAccounting;
};

// Reads the switch's choices once the sources before it have integrated.
class ChoicesProbe : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        // A fixture may build several models with the same probe, so the choices of an earlier one
        // are dropped first.
        choices.clear();
        integrator.GetCapabilitiesIntegrator().GetSupportedValues(
            SettingIdentifier(FeatureId(CXString("tkdv-job-accounting-required-enabled"))), choices);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    std::vector<ValueId> choices;
};

// The peer starts without routes, and Build brings the answer. Build may be called again in one
// test to try another answer with the same source. The model is declared last, so at the end it
// goes before the sources that filled it.
class WebServiceAutoConfig : public ::testing::Test {
protected:
    // The model is built after the download when downloadFirst is set (the
    // answer then decides the switch), before it otherwise (the answer then
    // arrives at a model that is in use).
    void Build(bool accounting, const std::string& body, bool downloadFirst)
    {
        // The route has to be in place before either of the downloads below, since both run to
        // their end on this thread.
        peer.ReplaceRoutes({AttributesRoute(body, "installable-options-actual-col")});
        source.Place(printer, peer.Host());
        if (downloadFirst) {
            source.Download();
        }
        product = std::make_unique<ProductSource>(accounting);
        // Static, so that it outlives each model built with it, including models from earlier
        // calls.
        static ProductStringLoader strings;
        model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr,
                                                   false, false);
        // This is the order of integration. The product offers its features first, the web-service
        // source then works on them, and the probe comes last so that it sees the switch if one
        // was added.
        std::vector<DataSource*> sources{product.get(), &source, &probe};
        model->PopulateFromSourceData(sources, false);
        if (!downloadFirst) {
            source.Download();
        }
    }
    ValueId Current(const SettingIdentifier& setting)
    {
        ValueId value;
        model->GetCurrentSettingsRef().GetOptionValue(setting, value);
        return value;
    }
    ValueId Switch() { return Current(SettingIdentifier(FeatureId(CXString(kSwitch)))); }
    ValueId SwitchValue(const char* name) { return ValueId(FeatureId(CXString(kSwitch)), name); }

    static constexpr const char* kSwitch = "tkdv-job-accounting-required-enabled";
    const std::string answer = FixtureText("tkds-autoconfig.xml");
    HttpPeer peer{{}};
    TestPrinter printer;
    Placed<AutoConfigTKDS> source;
    std::unique_ptr<ProductSource> product;
    ChoicesProbe probe;
    std::unique_ptr<DataModelManager> model;
};

TEST_F(WebServiceAutoConfig, TheInstalledOptionsOfTheAnswerGoToTheDataModelsImportOnce)
{
    Build(false, answer, false);
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0], ExpectedRequest(AutoConfigTKDS::kRequestedAttributes));
    RecordingIntegrator integrator(*model);
    // The download is already done and the model populated. Integrating again with the recorder
    // puts it in the place of the model's own integrator, so the import ends up in a list the test
    // can read.
    source.IntegrateSourceData(integrator);
    ASSERT_TRUE(source.UpdateDataModelWithBidiInfo());
    // The same download handed over again is not imported again.
    EXPECT_TRUE(source.UpdateDataModelWithBidiInfo());
    // Both hand-overs return true, so only this count shows that the second one did nothing. The
    // colour source differs here and returns false when it has no new answer.
    ASSERT_EQ(integrator.imports.size(), 1u);
    const std::string imported = Text(integrator.imports[0].document);
    // Without its creation time, " bfm " made the one keyword "bfm".
    std::string expected = WithoutCreationTime(answer);
    // The element is found by its blanks: seven characters with them become five without. The rest
    // of the answer must arrive unchanged.
    expected.replace(expected.find("> bfm <"), 7, ">bfm<");
    EXPECT_EQ(imported, expected);
    EXPECT_FALSE(integrator.imports[0].validate);
    EXPECT_EQ(integrator.imports[0].action, E_ACTION_REPLACE);
    // Without the accounting attribute no switch is added.
    EXPECT_TRUE(probe.choices.empty());
}

// Three answers are tried with the accounting feature on offer: the attribute listed as
// unsupported, another attribute listed in its place, and no such list at all. The download comes
// first each time, so the answer is there when the switch is set up.
TEST_F(WebServiceAutoConfig, TheAccountingSwitchFollowsTheUnsupportedAttributes)
{
    Build(true, answer, true);
    EXPECT_EQ(probe.choices, (std::vector<ValueId>{SwitchValue("on"), SwitchValue("off")}));
    // The device does not know the attribute: accounting is required.
    EXPECT_EQ(Switch(), SwitchValue("on"));

    std::string known = answer;
    // The search starts at the list of unsupported attributes, so an earlier mention of the name
    // elsewhere in the answer is left alone. The 23 characters are the length of
    // job-accounting-required.
    known.replace(known.find("job-accounting-required", known.find("<unsupported-attributes>")), 23,
                  "web-link-system");
    Build(true, known, true);
    EXPECT_EQ(Switch(), SwitchValue("off"));

    std::string unmarked = answer;
    // The attribute is still named in the answer, but under an element with another name, so it no
    // longer counts as unsupported. Both tags are renamed to keep the XML well formed.
    unmarked.replace(unmarked.find("<unsupported-attributes>"), 24, "<other-attributes>");
    unmarked.replace(unmarked.find("</unsupported-attributes>"), 25, "</other-attributes>");
    Build(true, unmarked, true);
    EXPECT_EQ(Switch(), SwitchValue("off"));  // the printer default, left alone
}

TEST_F(WebServiceAutoConfig, AnHtmlAnswerImportsNothing)
{
    Build(false, "<html><body>Error 500</body></html>", false);
    EXPECT_TRUE(source.Succeeded());
    EXPECT_FALSE(source.UpdateDataModelWithBidiInfo());
    ByteBuffer block;
    source.ProvideCacheDataBytes(block);
    // Unlike the colour source, which still writes its four-byte end, this source provides no
    // bytes at all for an answer it cannot use.
    EXPECT_EQ(block.GetSize(), 0u);
}

TEST(WebServiceAutoConfigText, AMultiWordDeliveryUnitBecomesOneKeyword)
{
    const std::string opening = "<installable-output-delivery-unit-actual syntax=\"keyword\">";
    const std::string closing = "</installable-output-delivery-unit-actual>";
    struct Case {
        const char* unit;
        const char* joined;
    };
    // The cases are a blank between two words, blanks and a line break around one word, and a
    // keyword that needs no change. So "bfm ftm" becomes "bfmftm", and " bfm" with its line break
    // becomes "bfm".
    for (const Case& c : {Case{"bfm ftm", "bfmftm"}, Case{" bfm\r\n", "bfm"}, Case{"bfm", "bfm"}}) {
        // The outer element shows that the text around the delivery unit is kept as it was.
        const std::string text = "<a>" + opening + c.unit + closing + "</a>";
        EXPECT_EQ(AutoConfigTKDS::JoinOutputDeliveryUnit(CXString::FromUtf8(text)).ToUtf8(),
                  "<a>" + opening + c.joined + closing + "</a>")
            << c.unit;
    }
}

// A web-service device on the HTTP peer, auto-configured and asked for its
// colour capabilities, both answers handed over to a real data model the way
// its sources are integrated: the installed options reach the current
// settings, the colour capabilities the capabilities, and what the answers do
// not ask for (the accounting switch's choices) stays.
TEST(WebServiceDevice, ItsInstalledOptionsAndColourCapabilitiesReachARealDataModel)
{
    // Both routes have the same path, and the requested attribute decides which of the two answers
    // a source gets.
    HttpPeer peer{{AttributesRoute(FixtureText("tkds-autoconfig.xml"), "installable-options-actual-col"),
                   AttributesRoute(FixtureText("tkds-colour-capabilities.xml"), "color-adjustment-set-supported")}};
    TestPrinter printer;
    Placed<AutoConfigTKDS> options;
    Placed<DeviceCapabilitiesTKDS> colour;
    options.Place(printer, peer.Host());
    colour.Place(printer, peer.Host());
    options.Download();
    colour.Download();
    // Both transfers must have worked before the model is built, or the checks below would only
    // show what the product offered.
    ASSERT_TRUE(options.Succeeded());
    ASSERT_TRUE(colour.Succeeded());

    ProductSource product(true);
    static ProductStringLoader strings;
    // Declared after the sources, so it is destroyed before them.
    DataModelManager model(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr, false, false);
    // The product comes first because the two answers refer to features it offers: the installable
    // units, the accounting feature and the RGB images.
    std::vector<DataSource*> sources{&product, &options, &colour};
    // Each source attaches the model to its engine while it is integrated,
    // and the engine hands the downloaded answer over there.
    model.PopulateFromSourceData(sources, false);

    const FeatureId installed(CXString("installable-options-actual-col"));
    const FeatureId delivery(CXString("installable-output-delivery-unit-actual"));
    const FeatureId punch(CXString("installable-hole-punch-unit-actual"));
    const FeatureId accounting(CXString("tkdv-job-accounting-required-enabled"));
    const auto current = [&model](const SettingIdentifier& setting) {
        ValueId value;
        model.GetCurrentSettingsRef().GetOptionValue(setting, value);
        return value;
    };
    EXPECT_EQ(current(SettingIdentifier(installed, delivery)), ValueId(delivery, "bfm"));
    EXPECT_EQ(current(SettingIdentifier(installed, punch)), ValueId(punch, "punch-2-and-3-hole"));
    // The switch is on because the answer lists job-accounting-required among the unsupported
    // attributes, as in the test of the switch above.
    EXPECT_EQ(current(SettingIdentifier(accounting)), ValueId(accounting, "on"));

    std::vector<ValueId> choices;
    model.GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(accounting), choices);
    EXPECT_EQ(choices, (std::vector<ValueId>{ValueId(accounting, "on"), ValueId(accounting, "off")}));
    const FeatureId rgbImages(CXString("undefined-source-rgb-images"));
    std::vector<ValueId> rgb;
    model.GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(rgbImages), rgb);
    // The vectors are compared in order, so srgb has to come before none.
    EXPECT_EQ(rgb, (std::vector<ValueId>{ValueId(rgbImages, "srgb"), ValueId(rgbImages, "none")}));
}

}  // namespace devicecapabilities_test
