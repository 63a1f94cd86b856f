/*
 * Builds the DeviceCapabilities answers over small in-memory devices and checks the packed records
 * that come out. SmallDevice declares its sizes, trays, resolutions and copies to the data model;
 * Built opens a printer, fills a model from that device and the capabilities builder, and then
 * finishes the builder. The tests copy the finished byte buffers back into records and compare
 * ids, names, order and presence bits. What outlives a Built is the data stored for its printer,
 * so the printer's name decides whether two of them see each other's answers. The cache tests rely
 * on this and put separate readers and writers on the same printer handle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/resolution.h"
#include "datamodel/featureref/resolutionfeatureref.h"
#include "datamodel/handlers/mediahandler.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "tavik/testsupport.h"
#include "toolbelt/cforms.h"
#include "toolbelt/datacache.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"
#include "win/statedatabase.h"

namespace msdevicecapabilitiesbuild_test {

using namespace DataModelIds;

// Lets the tests write features as plain numbers where FeatureId and SettingIdentifier take the
// enum. The cast checks nothing, so a mistyped number still compiles and simply addresses another
// feature.
constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }

// Keeps the order and any repeats of the input. The order matters: the paper and bin tests give
// values out of their final order on purpose, to show that the builder sorts them.
std::vector<ValueId> Values(const std::vector<int>& numbers)
{
    std::vector<ValueId> values;
    for (const int number : numbers) {
        values.emplace_back(static_cast<tagValueEnum>(number));
    }
    return values;
}

// A small device: the sizes, trays, resolutions and copies a test gives.
struct SmallDevice : DataSource {
    // Letter (6430) and A4 (6436), so a default device yields paper ids 1 and 9 plus the user size
    // 256.
    std::vector<int> sizes{6430, 6436};
    // The largest copies; 0: the device offers no copies.
    std::int32_t mostCopies = 0;
    // Just the automatic tray, which comes out as bin 15.
    std::vector<int> trays{7165};
    std::vector<Resolution> resolutions{Resolution(600, 600, 3)};
    // Becomes the default setting whether or not the resolutions above contain it; the resolution
    // tests use this to offer a list that lacks its own default.
    Resolution preferred{600, 600, 3};
    // Custom sizes made before the sizes are declared: width and length in
    // millimetres.
    std::vector<std::pair<int, int>> customSizes;
    // The trays the device reported: tray, fuser position, size, media type
    // (0 for none).
    struct ReportedTray {
        int tray;
        int fuserPosition;
        int size;
        int mediaType;
    };
    // While this is empty the device declares no tray list at all, so the builder gets neither
    // fuser positions nor loaded media from it.
    std::vector<ReportedTray> reported;

    // Declares the whole device in one pass: custom sizes first, then the feature tree with its
    // options, then the default resolution, and copies and reported trays only where the test gave
    // them.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        // Has to run before the options are declared, because each new form gets its value id here
        // and the id must already be in the sizes list when that list is offered. The index in the
        // name gives each form a name of its own. Since the ids are appended to the member, a
        // second pass over the same device would append them again.
        for (std::size_t i = 0; i < customSizes.size(); ++i) {
            const PageSize made = integrator.GetMediaHandler().AddNewMsForm(
                Dimension(customSizes[i].first, DU_MILLIMETRES), Dimension(customSizes[i].second, DU_MILLIMETRES),
                ValueId(), true, 0, CXString(("Custom " + std::to_string(i)).c_str()));
            sizes.push_back(made.GetValueId().GetValueEnum());
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                                  {FeatureId(F(210)), FeatureId(F(477)), FeatureId(F(94))}, true);
        // Feature 210 is reachable both at the top level and inside 477, so both paths need their
        // own capabilities.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(477)), {FeatureId(F(210))}, true);
        // Offers the same sizes and trays under 210 and under 477/210, so a lookup through either
        // path finds the same lists.
        for (const SettingIdentifier& col : {SettingIdentifier(F(210)), SettingIdentifier(F(477), F(210))}) {
            caps.AddListOfFeaturesSupportedCapability(col, {FeatureId(F(168)), FeatureId(F(193))}, true);
            caps.AddOptionsCapability(SettingIdentifier(col, F(168)), Values(sizes), true);
            caps.AddOptionsCapability(SettingIdentifier(col, F(193)), Values(trays), true);
        }
        caps.AddResolutionsCapability(SettingIdentifier(F(94)), resolutions, true);
        // Goes into the default settings and not into the capability list, so it may name a
        // resolution the device does not offer.
        integrator.GetDefaultSettings().GetResolutionFeature(FeatureId(F(94))).SetValue(preferred);
        // With 0 copies the feature is not declared at all, which is different from a range that
        // ends at 1. The presence bit for copies in the device record depends on this difference.
        if (mostCopies > 0) {
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(43))}, true);
            caps.AddIntegerRangeCapability(SettingIdentifier(F(43)), 1, mostCopies);
        }
        if (!reported.empty()) {
            ReportTrays(integrator);
        }
    }
    // Describes the loaded trays as a list in the default settings: the shape of an item is
    // declared first, with the values each field may take, and then one item is created per
    // reported tray.
    void ReportTrays(SourceDataIntegratorInterfaces& integrator)
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const SettingIdentifier trays(F(192));
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(192))}, true);
        caps.AddListOfFeaturesSupportedCapability(trays, {FeatureId(F(710)), FeatureId(F(855)), FeatureId(F(477))},
                                                  true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(trays, F(477)), {FeatureId(F(210))}, true);
        const SettingIdentifier trayMedia(trays, F(477), F(210));
        caps.AddListOfFeaturesSupportedCapability(trayMedia, {FeatureId(F(168)), FeatureId(F(175))}, true);
        // The local identifier named trays hides the member, so the member's list has to be
        // reached through this.
        caps.AddOptionsCapability(SettingIdentifier(trays, F(710)), Values(this->trays), false);
        // The two fuser positions a tray may report: 9849 for after the fuser and 9850 for before
        // it, as the bins test uses them.
        caps.AddOptionsCapability(SettingIdentifier(trays, F(855)), Values({9849, 9850}), false);
        caps.AddOptionsCapability(SettingIdentifier(trayMedia, F(168)), Values(sizes), false);
        caps.AddOptionsCapability(SettingIdentifier(trayMedia, F(175)), Values({6800, 6805}), false);
        const ListOfValuesRef list = integrator.GetDefaultSettings().GetListOfValues(FeatureId(F(192)));
        // Makes an item for each entry without looking for repeats, so a tray reported twice is in
        // the list twice. The media-ready test needs that to show that the builder merges equal
        // pairs.
        for (const ReportedTray& tray : reported) {
            const ListOfFeaturesRef item = list.CreateListOfFeatures();
            item.GetOptionFeature(FeatureId(F(710))).SetValue(ValueId(static_cast<tagValueEnum>(tray.tray)), true, false);
            item.GetOptionFeature(FeatureId(F(855)))
                .SetValue(ValueId(static_cast<tagValueEnum>(tray.fuserPosition)), true, false);
            const ListOfFeaturesRef media = item.GetListOfFeatures(FeatureId(F(477))).GetListOfFeatures(FeatureId(F(210)));
            media.GetOptionFeature(FeatureId(F(168))).SetValue(ValueId(static_cast<tagValueEnum>(tray.size)), true, false);
            // A 0 leaves the media type unset instead of storing a value 0; such a tray later
            // gives a media-ready record with an empty media type name.
            if (tray.mediaType != 0) {
                media.GetOptionFeature(FeatureId(F(175)))
                    .SetValue(ValueId(static_cast<tagValueEnum>(tray.mediaType)), true, false);
            }
        }
    }
    // Nothing to add here: what the device reports is already in the default settings.
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// A printer with a port, and the answers built over a small device.
struct Built {
    // Does the whole build, so the answers can be read as soon as construction ends. With
    // deferWrites 0 they are also stored for the printer by then and their state bits are clear;
    // with 1 they stay pending. Two objects given the same name work on the same printer data, so
    // a test that needs a fresh start passes a name of its own.
    explicit Built(SmallDevice device = SmallDevice(), std::uint8_t deferWrites = 0,
                   const char* name = "Small Device")
        : printer(CXString(name)), device(std::move(device))
    {
        // A printer opened again under a known name may already have its port, which is then left
        // as it is.
        if (printer.GetPrinterPort().IsEmpty()) {
            printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.50"));
        }
        handle = printer.GetPrinterHandle(false);
        // The builder needs the handle before the services and the model are made, since both are
        // built around it.
        builder.Initialize(handle, nullptr, false, 1, 0, deferWrites);
        services = std::make_unique<ApplicationFeatureServices>(nullptr, &devicelikemodel::NoProductStrings(), nullptr,
                                                                handle, &builder);
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(),
                                                   devicelikemodel::NoProductStrings(), services.get(), false, false);
        // The constructor's parameter has been moved from by now, so the list must point at the
        // member. The model gets plain pointers to the device and the builder, both of which
        // belong to this object.
        std::vector<DataSource*> sources{&this->device, &builder};
        model->PopulateFromSourceData(sources, true);
        // Comes last because the answers are completed from the filled model; the tests read them
        // only after this call.
        builder.FinishInitialization();
    }

    // Copies one answer out as typed records. An answer that was never built gives an empty
    // vector, the same as one with a count of 0. The header type must be the one that belongs to
    // the answer, because its size decides where the first record starts: DevCapsPaperHeader for
    // papers, DevCapsListHeader for bins and media-ready pairs, DevCapsResolutionHeader for
    // resolutions.
    template <class Record, class Header>
    std::vector<Record> Records(MSDeviceCapabilities::AnswerKind answer) const
    {
        const ByteBuffer* blob = builder.GetAnswer(answer);
        std::vector<Record> records;
        if (blob == nullptr) {
            return records;
        }
        Header header;
        // Copying the bytes avoids reading structures through a pointer into the buffer, which
        // need not be aligned for them.
        std::memcpy(&header, blob->GetData(), sizeof header);
        records.resize(header.count);
        if (!records.empty()) {
            std::memcpy(records.data(), blob->GetData() + sizeof header, header.count * sizeof(Record));
        }
        return records;
    }
    std::vector<_tag_FormsInfoRec> Papers() const
    {
        return Records<_tag_FormsInfoRec, DevCapsPaperHeader>(MSDeviceCapabilities::kAnswerPapers);
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // model goes before the services, the builder and the device it was given pointers to, and the
    // printer that supplied the handle goes last.
    Printer printer;
    HANDLE handle = nullptr;
    SmallDevice device;
    MSDeviceCapabilities builder;
    std::unique_ptr<ApplicationFeatureServices> services;
    std::unique_ptr<DataModelManager> model;
};

// Reduces the records to their ids so that a whole ordering can be compared in one expectation.
std::vector<int> PaperIds(const std::vector<_tag_FormsInfoRec>& papers)
{
    std::vector<int> ids;
    for (const _tag_FormsInfoRec& paper : papers) {
        ids.push_back(paper.paperId);
    }
    return ids;
}

// ---- Papers ----

TEST(DeviceCapabilitiesPapers, OrderAndTheUserSizeFollowTheLocale)
{
    struct Case {
        const char* sizes;
        std::vector<int> ids;
        // Tenths of a millimetre: 2100 by 2970 is A4 at 210.0 by 297.0 mm, and 2159 by 2794 is
        // Letter at 215.9 by 279.4 mm. The user size thus starts from the usual sheet of the
        // locale.
        std::int32_t userWidth;
        std::int32_t userLength;
    };
    // Letter (1), Legal (5), A4 (9), A5 (11) offered in the model's order A5, Legal, A4, Letter.
    const Case cases[] = {
        {"metric", {9, 11, 1, 5, 256}, 2100, 2970},
        {"english", {1, 5, 9, 11, 256}, 2159, 2794},
    };
    for (const Case& c : cases) {
        // Must be set before Built is made, because the papers are sorted during its construction.
        // It lasts for one turn of the loop, so the next case sets its own value.
        tavik::test::ScopedEnvironment sizes("TAVIK_PAPER_SIZES", c.sizes);
        SmallDevice device;
        device.sizes = {6437, 6432, 6436, 6430};
        const Built built(device);
        const std::vector<_tag_FormsInfoRec> papers = built.Papers();
        EXPECT_EQ(PaperIds(papers), c.ids) << c.sizes;
        // Stops the test here when there are no papers, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(papers.empty());
        EXPECT_EQ(papers.back().type, 25008);
        EXPECT_EQ(papers.back().width, c.userWidth) << c.sizes;
        EXPECT_EQ(papers.back().length, c.userLength) << c.sizes;
    }
}

TEST(DeviceCapabilitiesPapers, AFormNameOtherThanTheDisplayNameGivesASecondEntry)
{
    tavik::test::ScopedEnvironment sizes("TAVIK_PAPER_SIZES", "english");
    Built built;
    // Letter shown under a text of its own and known to the forms under another.
    PageSize letter = built.services->GetPageSize(ValueId(static_cast<tagValueEnum>(6430)));
    // The names are changed after the first build, so they have no effect on the answer until the
    // papers are rebuilt below.
    letter.SetOverrideDisplayString(CXString("Letter (8.5 x 11 in)"));
    letter.SetMsFormName(CXString("Letter Form"));
    built.builder.RebuildAnswers(MSDeviceCapabilities::kBitPapers);
    const std::vector<_tag_FormsInfoRec> papers = built.Papers();
    // Two sizes would give three entries with the user size. Letter's second name adds the fourth:
    // Letter by display name, A4, Letter by form name, user size.
    ASSERT_EQ(papers.size(), 4u);
    EXPECT_EQ(papers[0].paperId, 1);
    EXPECT_EQ(papers[0].type, 25001);
    EXPECT_EQ(GetDevCapsName(papers[0].name, sizeof papers[0].name), CXString("Letter (8.5 x 11 in)"));
    EXPECT_EQ(papers[1].paperId, 9);
    // The second entry sorts after the standard sizes.
    EXPECT_EQ(papers[2].paperId, 1);
    EXPECT_EQ(papers[2].type, 25004);
    EXPECT_EQ(papers[2].formId, 1);
    EXPECT_EQ(GetDevCapsName(papers[2].name, sizeof papers[2].name), CXString("Letter Form"));
    EXPECT_EQ(papers[3].paperId, 256);
    // The rebuilt answer differs from the stored one and RebuildAnswers does not store it, so its
    // bit now marks it as waiting to be written.
    EXPECT_NE(built.builder.GetCacheStateMask() & MSDeviceCapabilities::kBitPapers, 0u);
}

TEST(DeviceCapabilitiesPapers, ARebuildToTheSameAnswerKeepsItsCrcAndBit)
{
    Built built;
    // The rest of the test rests on this start: with the bit clear, a bit seen later can only come
    // from the rebuild.
    ASSERT_EQ(built.builder.GetCacheStateMask() & MSDeviceCapabilities::kBitPapers, 0u) << "written at the end";
    const std::uint32_t crc = built.builder.GetBuiltCrc(MSDeviceCapabilities::kAnswerPapers);
    // Nothing in the model has changed, so both answers come out byte for byte the same. The equal
    // CRC tells the builder that there is nothing to write, and neither bit is raised.
    built.builder.RebuildAnswers(MSDeviceCapabilities::kBitPapers | MSDeviceCapabilities::kBitBins);
    EXPECT_EQ(built.builder.GetBuiltCrc(MSDeviceCapabilities::kAnswerPapers), crc);
    EXPECT_EQ(built.builder.GetCacheStateMask() & (MSDeviceCapabilities::kBitPapers | MSDeviceCapabilities::kBitBins), 0u);
}

TEST(DeviceCapabilitiesPapers, EntriesStopAtTwiceTheValuesPlusOne)
{
    SmallDevice device;
    device.sizes = {6430, 6432, 6436};
    Built built(device);
    // Every size also under a form name: 3 values give room for 7 entries.
    for (const int size : device.sizes) {
        PageSize page = built.services->GetPageSize(ValueId(static_cast<tagValueEnum>(size)));
        page.SetOverrideDisplayString(CXString(("Size " + std::to_string(size)).c_str()));
        page.SetMsFormName(CXString(("Form " + std::to_string(size)).c_str()));
    }
    built.builder.RebuildAnswers(MSDeviceCapabilities::kBitPapers);
    const std::vector<_tag_FormsInfoRec> papers = built.Papers();
    EXPECT_EQ(papers.size(), 7u);
    // The user size still has its place at the end when the room is used up.
    EXPECT_EQ(papers.back().paperId, 256);
}

TEST(DeviceCapabilitiesPapers, AtMost374EntriesAndOnlyPortraitOnes)
{
    SmallDevice device;
    device.sizes = {6430, 6436};
    // Gives 400 different portrait sizes: i = 0 is 100 by 300 mm, i = 123 is 123 by 301 mm and i =
    // 399 is 199 by 303 mm. With Letter, A4 and the landscape size below, 403 sizes are offered,
    // well over the limit of 374.
    for (int i = 0; i < 400; ++i) {
        device.customSizes.emplace_back(100 + i % 100, 300 + i / 100);
    }
    // A landscape size: the page-size dictionary keeps it portrait.
    device.customSizes.emplace_back(420, 297);
    const Built built(device);
    const std::vector<_tag_FormsInfoRec> papers = built.Papers();
    EXPECT_EQ(papers.size(), 374u);
    for (const _tag_FormsInfoRec& paper : papers) {
        EXPECT_LE(paper.width, paper.length) << GetDevCapsName(paper.name, sizeof paper.name).ToUtf8();
    }
}

// ---- Bins and resolutions ----

TEST(DeviceCapabilitiesBins, AutomaticFirstTableNumbersAndNewNumbersFrom257)
{
    SmallDevice device;
    device.trays = {7153, 7147, 7154, 7149};  // tray-1, top, tray-2, middle: no automatic tray
    const Built built(device);
    const auto bins = built.Records<_tag_InputBinCapsRec, DevCapsListHeader>(MSDeviceCapabilities::kAnswerBins);
    std::vector<int> ids;
    std::vector<CXString> names;
    for (const _tag_InputBinCapsRec& bin : bins) {
        ids.push_back(bin.binId);
        names.push_back(GetDevCapsName(bin.name, sizeof bin.name));
    }
    // The automatic bin 15 leads although the device does not list it. Top and middle have fixed
    // numbers, 1 and 3, whatever their place in the device's list, while tray-1 and tray-2 have
    // none and share the new numbers 257 and 258.
    EXPECT_EQ(ids, (std::vector<int>{15, 1, 3, 257, 258}));
    EXPECT_EQ(names.front(), CXString("Automatically Select"));
}

TEST(DeviceCapabilitiesBins, PostFuserTraysAndTheTraysBeforeThemAreLeftOutAndTraysReportMediaReady)
{
    SmallDevice device;
    // Walked from the last: top (not reported, included), tray-2 (post-fuser,
    // left out), tray-1 (pre-fuser, included), automatic (not reported:
    // follows tray-1).
    device.trays = {7165, 7153, 7154, 7147};
    // The first and third entries are equal on purpose. The second has no media type.
    device.reported = {{7153, 9850, 6436, 6800}, {7154, 9849, 6430, 0}, {7153, 9850, 6436, 6800}};
    const Built built(device);
    const auto bins = built.Records<_tag_InputBinCapsRec, DevCapsListHeader>(MSDeviceCapabilities::kAnswerBins);
    std::vector<int> ids;
    for (const _tag_InputBinCapsRec& bin : bins) {
        ids.push_back(bin.binId);
    }
    // The first build, before the current settings are bound, knows no
    // fuser positions: tray-2 took 257 and tray-1 258 then, and the media
    // handler keeps those numbers.
    EXPECT_EQ(ids, (std::vector<int>{15, 1, 258}));

    // One media-ready pair per paper and media type loaded, repeats once.
    const auto ready = built.Records<DevCapsMediaReadyRec, DevCapsListHeader>(MSDeviceCapabilities::kAnswerMediaReady);
    // Three reported trays give two records: the repeated A4 pair is merged, and the Letter in
    // tray-2 stays even though tray-2 itself is left out of the bins. Loaded media is therefore
    // not filtered by fuser position.
    ASSERT_EQ(ready.size(), 2u);
    const CXString a4 =
        built.services->GetPageSize(ValueId(static_cast<tagValueEnum>(6436))).GetDisplayString();
    EXPECT_EQ(GetDevCapsName(ready[0].paperName, sizeof ready[0].paperName), a4);
    EXPECT_FALSE(GetDevCapsName(ready[0].mediaTypeName, sizeof ready[0].mediaTypeName).IsEmpty());
    // This is the tray reported with media type 0.
    EXPECT_TRUE(GetDevCapsName(ready[1].mediaTypeName, sizeof ready[1].mediaTypeName).IsEmpty());
}

TEST(DeviceCapabilitiesResolutions, KindsSortDefaultFirstAnd200By200Last)
{
    struct Case {
        std::vector<Resolution> offered;
        Resolution preferred;
        // Kind 0 is the default, 1 any other resolution and 2 is 200 x 200. The records are sorted
        // by kind, so in the first case 600 moves from last to first and 200 from the middle to
        // the end.
        std::vector<std::vector<int>> expected;  // kind, x, y
        // The header's own flag for 200 x 200, expected to be 1 only where the list contains it.
        int has200;
        const char* firstName;
    };
    const Case cases[] = {
        {{Resolution(1200, 1200, 3), Resolution(200, 200, 3), Resolution(600, 600, 3)},
         Resolution(600, 600, 3),
         {{0, 600, 600}, {1, 1200, 1200}, {2, 200, 200}},
         1,
         "600 x 600 dpi"},
        // Without the default in the list, 600 x 600 stands in for it.
        {{Resolution(300, 300, 3), Resolution(600, 600, 3)},
         Resolution(1200, 1200, 3),
         {{0, 600, 600}, {1, 300, 300}},
         0,
         "600 x 600 dpi"},
        // Without the default and without 600 x 600, the first one listed.
        {{Resolution(1200, 1200, 3), Resolution(300, 300, 3)},
         Resolution(600, 600, 3),
         {{0, 1200, 1200}, {1, 300, 300}},
         0,
         "1200 x 1200 dpi"},
        // A record is the default when its cross-feed value is the default's
        // feed value and its feed value the default's cross-feed value.
        {{Resolution(1200, 600, 3), Resolution(600, 1200, 3)},
         Resolution(1200, 600, 3),
         {{0, 600, 1200}, {1, 1200, 600}},
         0,
         "600 x 1200 dpi"},
        // A resolution in other units than dots per inch is named without them.
        {{Resolution(300, 300, 4)}, Resolution(300, 300, 4), {{0, 300, 300}}, 0, "300 x 300"},
    };
    for (const Case& c : cases) {
        SmallDevice device;
        device.resolutions = c.offered;
        device.preferred = c.preferred;
        const Built built(device);
        const ByteBuffer* blob = built.builder.GetAnswer(MSDeviceCapabilities::kAnswerResolutions);
        ASSERT_NE(blob, nullptr);
        // The flag is in the header, which Records reads but does not return, so it is copied out
        // here separately.
        DevCapsResolutionHeader header;
        std::memcpy(&header, blob->GetData(), sizeof header);
        EXPECT_EQ(header.has200x200, c.has200);
        const auto records =
            built.Records<DevCapsResolutionRec, DevCapsResolutionHeader>(MSDeviceCapabilities::kAnswerResolutions);
        std::vector<std::vector<int>> got;
        for (const DevCapsResolutionRec& r : records) {
            got.push_back({r.kind, r.x, r.y});
        }
        EXPECT_EQ(got, c.expected);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(GetDevCapsName(records[0].text, sizeof records[0].text), CXString(c.firstName));
    }
}

// A model that offers no trays or no resolutions (the user-interface
// plug-in's own, which knows nothing of the device) keeps the bins and the
// resolutions the printer's data holds; a model that offers its own
// replaces them, and with nothing stored the answers are built as usual.
TEST(DeviceCapabilitiesBins, AModelWithoutTraysOrResolutionsKeepsWhatThePrinterHolds)
{
    struct Case {
        const char* what;
        bool stored;  // the device's answers built first, on the same printer
        std::vector<int> trays;
        std::vector<Resolution> resolutions;
        std::vector<int> bins;
        // Only the x values, in record order; the resolutions in these cases are square.
        std::vector<int> resolutionsX;
    };
    const Case cases[] = {
        {"nothing stored", false, {}, {}, {15}, {}},
        {"stored, a model without either", true, {}, {}, {15, 1, 3}, {600, 1200}},
        {"stored, a model with its own", true, {7165}, {Resolution(300, 300, 3)}, {15}, {300}},
    };
    int printerNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own printer, so what one case stores cannot reach the next.
        const std::string name = "Keeping Printer " + std::to_string(++printerNumber);
        if (c.stored) {
            SmallDevice device;
            device.trays = {7165, 7147, 7149};
            device.resolutions = {Resolution(600, 600, 3), Resolution(1200, 1200, 3)};
            // Exists only until the end of this block. The later model can therefore get these
            // bins and resolutions only from what was stored for the printer, not from a builder
            // still in memory.
            const Built first(device, 0, name.c_str());
        }
        SmallDevice bare;
        bare.trays = c.trays;
        bare.resolutions = c.resolutions;
        // Opens the same printer by name. Without any trays the bins come from the store: 15, 1
        // and 3 where the first device left them, or just the automatic 15 where nothing was
        // stored.
        const Built later(bare, 0, name.c_str());

        std::vector<int> bins;
        for (const auto& bin : later.Records<_tag_InputBinCapsRec, DevCapsListHeader>(MSDeviceCapabilities::kAnswerBins)) {
            bins.push_back(bin.binId);
        }
        EXPECT_EQ(bins, c.bins);
        std::vector<int> xs;
        for (const auto& resolution :
             later.Records<DevCapsResolutionRec, DevCapsResolutionHeader>(MSDeviceCapabilities::kAnswerResolutions)) {
            xs.push_back(resolution.x);
        }
        EXPECT_EQ(xs, c.resolutionsX);

        // What the printer's data answers without a model.
        MsCachedDeviceCapabilities cached;
        std::vector<int> storedBins;
        // Reads through a separate object that has only the handle, which shows that the kept
        // answers are also the stored ones and not just held by the later builder.
        for (const _tag_InputBinCapsRec& bin : cached.GetInputBinData(later.handle)) {
            storedBins.push_back(bin.binId);
        }
        EXPECT_EQ(storedBins, c.bins);
        EXPECT_EQ(cached.GetResolutionEnums(later.handle).size(), c.resolutionsX.size());
    }
}

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one. When the answer is absent or of another size, the failure is recorded
// and the caller gets a record of zeros, with no presence bit set.
DevCapsDeviceRec DeviceRecordOf(const MSDeviceCapabilities& builder)
{
    const ByteBuffer* blob = builder.GetAnswer(MSDeviceCapabilities::kAnswerDeviceRecord);
    DevCapsDeviceRec record{};
    EXPECT_TRUE(blob != nullptr && blob->GetSize() == sizeof record);
    if (blob != nullptr && blob->GetSize() == sizeof record) {
        std::memcpy(&record, blob->GetData(), sizeof record);
    }
    return record;
}

TEST(DeviceCapabilitiesDeviceRecord, FieldsAreMarkedPresentOnlyWhereTheModelHasThem)
{
    // The device-like printer: sides and custom-size ranges of 76 to 312 by 127 to 470 mm.
    Printer printer(CXString("Presence Printer"));
    printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.51"));
    MSDeviceCapabilities builder;
    builder.Initialize(printer.GetPrinterHandle(false), nullptr, false, 1, 0, 0);
    ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr,
                                       printer.GetPrinterHandle(false), &builder);
    const devcapsdevicemodel::DevcapsModel model({&builder}, services);
    const DevCapsDeviceRec deviceLike = DeviceRecordOf(builder);
    EXPECT_NE(deviceLike.presence & DevCapsPresence::kHasDuplex, 0u);
    EXPECT_NE(deviceLike.presence & DevCapsPresence::kHasCustomExtents, 0u);
    // Custom extents are in tenths of a millimetre: 76 mm becomes 760 and 470 mm becomes 4700.
    EXPECT_EQ(deviceLike.minCustomWidth, 760);
    EXPECT_EQ(deviceLike.maxCustomLength, 4700);

    // The small device has no copies: that field stays unmarked.
    const Built small;
    const DevCapsDeviceRec record = DeviceRecordOf(small.builder);
    EXPECT_EQ(record.presence & DevCapsPresence::kHasCopies, 0u);
    EXPECT_NE(record.presence & DevCapsPresence::kHasCustomExtents, 0u) << "its media collection is there";
}

// Colour and two-sided printing are always answered: a model without the
// device's "color-supported" (the user-interface plug-in's own) answers
// colour as the product tells a colour device, and one without "sides"
// prints one-sided, so that DeviceCapabilities never fails for them on one
// opening of the printer and answers on another.
TEST(DeviceCapabilitiesDeviceRecord, AModelWithoutColourOrSidesAnswersThemFromTheProduct)
{
    int printerNumber = 0;
    for (const char* colour : {"Color", "Monochrome", ""}) {
        SCOPED_TRACE(colour);
        // A new printer for each colour text, so a device record stored in one turn cannot answer
        // for the next.
        Printer printer(CXString::FromUtf8("Product Colour Printer " + std::to_string(++printerNumber)));
        printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.52"));
        MSDeviceCapabilities builder;
        builder.Initialize(printer.GetPrinterHandle(false), nullptr, false, 1, 0, 0);
        // Has to come before the model is filled, because the builder takes the colour answer from
        // the product data while it builds. Built offers no point between these two steps, so this
        // test puts the parts together itself.
        builder.GetProductData().SetInfo(14, colour);
        ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr,
                                           printer.GetPrinterHandle(false), &builder);
        SmallDevice device;
        DataModelManager model(DM_MODE_DOC_AND_DEVICE, CXString(), devicelikemodel::NoProductStrings(), &services,
                               false, false);
        std::vector<DataSource*> sources{&device, &builder};
        model.PopulateFromSourceData(sources, true);
        builder.FinishInitialization();
        const DevCapsDeviceRec record = DeviceRecordOf(builder);
        // The field is marked present in all three turns, and only its value changes: "Color"
        // gives 1, while "Monochrome" and the empty text give 0.
        EXPECT_NE(record.presence & DevCapsPresence::kHasColor, 0u);
        EXPECT_EQ(record.color, std::string(colour) == "Color" ? 1 : 0);
        EXPECT_NE(record.presence & DevCapsPresence::kHasDuplex, 0u);
        // One-sided is a real answer here: the value is 0 and the bit is set, unlike copies, which
        // stay unmarked when nobody supplies them.
        EXPECT_EQ(record.duplex, 0);
    }
}

// A model without copies (the user-interface plug-in's own) keeps the
// largest copies the printer's data holds, as it keeps its bins; a model
// with a copies range of its own replaces them.
TEST(DeviceCapabilitiesDeviceRecord, AModelWithoutCopiesKeepsThePrintersLargestCopies)
{
    struct Case {
        const char* what;
        bool stored;  // a device of 999 copies built first, on the same printer
        std::int32_t modelCopies;
        bool answered;
        // Compared only where answered is true; in the first case the field has no meaning because
        // its bit is clear.
        std::int32_t maxCopies;
    };
    const Case cases[] = {
        {"nothing stored", false, 0, false, 0},
        {"stored, a model without copies", true, 0, true, 999},
        {"stored, a model with its own", true, 50, true, 50},
    };
    int printerNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Copies Printer " + std::to_string(++printerNumber);
        if (c.stored) {
            SmallDevice device;
            device.mostCopies = 999;
            // Stores 999 for this printer and is gone before the later model opens it, so a kept
            // 999 can only come from the printer's data.
            const Built first(device, 0, name.c_str());
        }
        SmallDevice later;
        later.mostCopies = c.modelCopies;
        const Built built(later, 0, name.c_str());
        const DevCapsDeviceRec record = DeviceRecordOf(built.builder);
        EXPECT_EQ((record.presence & DevCapsPresence::kHasCopies) != 0, c.answered);
        if (c.answered) {
            EXPECT_EQ(record.maxCopies, c.maxCopies);
        }
    }
}

// ---- The caches ----

TEST(DeviceCapabilitiesCaches, ReloadWaitsThreeSecondsOnTheClock)
{
    std::uint64_t now = 1000;
    // The clock reads the local variable by reference, so the test moves time on by adding
    // milliseconds to it and does not have to wait.
    TavikUtilities::SetOccurrenceClock([&now] { return now; });
    const Built built;
    MSDeviceCapabilities reader;
    // A builder of its own on the same printer, without a model: what it answers comes from the
    // stored values, which makes a re-read visible.
    reader.Initialize(built.handle, nullptr, false, 1, 0, 1);
    ASSERT_EQ(reader.LoadCapabilityCache(DC_PAPERS, 0, 0), S_OK);
    const std::size_t before = reader.GetAnswer(MSDeviceCapabilities::kAnswerPapers)->GetSize();

    // Another process stores a shorter answer (its first paper only).
    ByteBuffer shorter(built.builder.GetAnswer(MSDeviceCapabilities::kAnswerPapers)->GetData(),
                       sizeof(DevCapsPaperHeader) + sizeof(_tag_FormsInfoRec));
    const std::uint32_t one = 1;
    // Sets the record count in the copied header to 1, to agree with the single record that
    // follows it.
    std::memcpy(shorter.GetData() + 12, &one, 4);
    MSDeviceCapabilities writer;
    writer.Initialize(built.handle, nullptr, false, 1, 0, 0);
    ASSERT_TRUE(writer.WriteCacheValue(CXString("XPaperCaps"), &shorter));

    // Each load starts the three seconds again.
    now += 2000;
    reader.LoadCapabilityCache(DC_PAPERS, 0, 0);
    EXPECT_EQ(reader.GetAnswer(MSDeviceCapabilities::kAnswerPapers)->GetSize(), before) << "read again too soon";
    now += 3001;
    // The loads happen at 1000, 3000 and 6001. The second is 2000 ms after the first and keeps the
    // old answer; the third is 3001 ms after the second, past the limit, and reads the shorter
    // one.
    reader.LoadCapabilityCache(DC_PAPERS, 0, 0);
    EXPECT_EQ(reader.GetAnswer(MSDeviceCapabilities::kAnswerPapers)->GetSize(), shorter.GetSize());
    // Puts an empty clock back in place of the lambda, which refers to a local variable that ends
    // with this test.
    TavikUtilities::SetOccurrenceClock(TavikUtilities::OccurrenceClock());
}

TEST(DeviceCapabilitiesCaches, DeferredAnswersKeepTheirBitsUntilWritten)
{
    const Built built(SmallDevice(), 1);
    MSDeviceCapabilities& builder = const_cast<MSDeviceCapabilities&>(built.builder);
    // The answer has been built but not written, and the bit is the builder's record of that.
    EXPECT_NE(builder.GetCacheStateMask() & MSDeviceCapabilities::kBitPapers, 0u);
    EXPECT_FALSE(builder.DoesCacheExist(DC_PAPERS, false) && builder.GetWrittenCrc(MSDeviceCapabilities::kAnswerPapers) != 0);
    // Writes the flags alone. The papers are still unwritten, so their bit has to survive, or a
    // later flush would have no sign that they need writing.
    builder.FlushCapsFlags();
    EXPECT_NE(builder.GetCacheStateMask() & MSDeviceCapabilities::kBitPapers, 0u) << "the flush dropped the bit";

    // Forcing must be switched on before the flush, since this builder was set to defer its
    // writes. After the flush the bit is clear because the value is stored.
    builder.ExchangeForceWrites(1);
    builder.FlushCaches();
    EXPECT_EQ(builder.GetCacheStateMask() & MSDeviceCapabilities::kBitPapers, 0u);
    MSDeviceCapabilities reader;
    // Reads with a second builder, so the check goes through the printer's data and not through
    // the memory of the builder that wrote it.
    reader.Initialize(built.handle, nullptr, false, 1, 0, 1);
    EXPECT_EQ(reader.LoadCapabilityCache(DC_PAPERS, 0, 0), S_OK);
}

TEST(DeviceCapabilitiesCaches, CapsFlagsOfAnotherSizeCountAsNone)
{
    const Built built;
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::uint32_t expected;
    };
    // The flags are a 4-byte little-endian number: 00 28 00 00 reads as 0x2800. With 3 or 5 bytes
    // the value is not cut or padded to fit but counts as 0.
    const Case cases[] = {
        {{0x00, 0x28, 0x00}, 0},
        {{0x00, 0x28, 0x00, 0x00, 0x01}, 0},
        {{0x00, 0x28, 0x00, 0x00}, 0x2800},
    };
    for (const Case& c : cases) {
        MSDeviceCapabilities caps;
        caps.Initialize(built.handle, nullptr, false, 1, 0, 0);
        const ByteBuffer flags(c.bytes.data(), c.bytes.size());
        caps.WriteCacheValue(CXString("XCapsFlags"), &flags);
        EXPECT_EQ(caps.GetCapsFlags(), c.expected) << c.bytes.size() << " bytes";
        // Where the expected flags are 0, this demands that loading all caches does not return
        // S_OK. The third case leaves the result of the load open.
        EXPECT_EQ(caps.LoadAllCapabilityCaches(0, 0, false, true) == S_OK && c.expected == 0, false);
    }
}

TEST(DeviceCapabilitiesCaches, ANewFormMakesThePapersStale)
{
    const Built built;
    MSDeviceCapabilities reader;
    reader.Initialize(built.handle, nullptr, false, 1, 0, 1);
    // The starting point: with the forms unchanged since the build, the stored papers load and are
    // not stale.
    ASSERT_EQ(reader.LoadCapabilityCache(DC_PAPERS, 1, 0), S_OK);
    EXPECT_FALSE(reader.ArePapersStale());

    CForms forms(built.handle, true);
    ASSERT_TRUE(forms.AddFormW(CXString("Postcard Plus"), 110000, 160000));
    // A fresh reader, so its verdict comes from comparing the stored papers with the forms as they
    // are now and not from what the first reader already loaded.
    MSDeviceCapabilities later;
    later.Initialize(built.handle, nullptr, false, 1, 0, 1);
    // Stale papers are refused outright, and ArePapersStale then tells the caller why the load
    // failed.
    EXPECT_EQ(later.LoadCapabilityCache(DC_PAPERS, 1, 0), E_FAIL);
    EXPECT_TRUE(later.ArePapersStale());
}

TEST(DeviceCapabilitiesCaches, AnotherCurrentModelReadsOtherValues)
{
    // Built without a name, so the printer is "Small Device", the name spelled out in the state
    // key below; the two must stay the same. Its papers are stored under the model that is current
    // at this moment.
    const Built built;
    // The installer records another current model (a REG_SZ of the printer's data).
    StateDatabase().WriteValue("printer:Small Device", "PrinterDriverData", "xUPDCurrentModel",
                               StateValue::String(u"Another Model"));
    MSDeviceCapabilities reader;
    // The papers stored before still exist, but they belong to the earlier model. The query must
    // answer that it has nothing, E_NOTIMPL, and not hand out the sizes of a different device.
    std::uint32_t result = 0;
    EXPECT_EQ(reader.GetCachedDeviceCapabilities(nullptr, built.handle, nullptr, DC_PAPERS, nullptr, nullptr, nullptr,
                                                 DEVCAPS_UNKNOWN_CAPACITY, &result),
              E_NOTIMPL);
}

}  // namespace msdevicecapabilitiesbuild_test
