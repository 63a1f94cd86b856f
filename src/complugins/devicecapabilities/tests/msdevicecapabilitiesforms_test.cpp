#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/handlers/mediahandler.h"
#include "devicelikemodel.h"
#include "tavik/testsupport.h"
#include "toolbelt/cforms.h"
#include "toolbelt/crc32.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/textresourceloader.h"
#include "win/statedatabase.h"

namespace msdevicecapabilitiesforms_test {

using namespace DataModelIds;

constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto V(int value) { return static_cast<tagValueEnum>(value); }

const SettingIdentifier kSizeOption(F(210), F(168));

// Offers the sizes under "media-col" (forms name only offered sizes); the
// hook may shape the device dictionary first, while the model is
// populated, and offer what it made.
struct OfferedSizes : DataSource {
    std::vector<int> sizes{6430, 6436, 6431, 6437, 6443, 6446, 6448, 6455, 6460, 6526};
    std::function<void(PageSizeDictionary&, std::vector<int>&)> shape;

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        if (shape) {
            shape(*integrator.GetMediaHandler().GetApplicationFeatureServicesBase()->GetDevicePageSizeDictionary(true),
                  sizes);
        }
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        // The paper answer is built from the effective sizes.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(210)), FeatureId(F(477))}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(477)), {FeatureId(F(210))}, true);
        std::vector<ValueId> values;
        for (const int size : sizes) {
            values.emplace_back(V(size));
        }
        for (const SettingIdentifier& col : {SettingIdentifier(F(210)), SettingIdentifier(F(477), F(210))}) {
            caps.AddListOfFeaturesSupportedCapability(col, {FeatureId(F(168))}, true);
            caps.AddOptionsCapability(SettingIdentifier(col, F(168)), values, true);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// A printer with a port.
struct FormsPrinter {
    FormsPrinter() : printer(CXString("Forms Device"))
    {
        if (printer.GetPrinterPort().IsEmpty()) {
            printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.60"));
        }
        handle = printer.GetPrinterHandle(false);
    }
    void AddForm(const char* name, std::int32_t width, std::int32_t length, std::uint32_t flags,
                 const char* secondName = "") const
    {
        ASSERT_TRUE(CForms(handle, true).AddFormW(CXString(name), width, length, flags, CXString(secondName))) << name;
    }

    Printer printer;
    HANDLE handle = nullptr;
};

// One data model over the printer, with its answers as a data source.
struct FormsModel {
    explicit FormsModel(HANDLE handle, OfferedSizes offered = OfferedSizes(), std::int32_t workflowType = 0)
        : offered(std::move(offered)), services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, handle, nullptr)
    {
        if (workflowType != 0) {
            builder.Initialize(handle, nullptr, false, 2, workflowType, 0);
        } else {
            builder.Initialize(handle, nullptr, false, 1, 0, 0);
        }
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(),
                                                   devicelikemodel::NoProductStrings(), &services, false, false);
        std::vector<DataSource*> sources{&this->offered, &builder};
        model->PopulateFromSourceData(sources, true);
        builder.FinishInitialization();
    }
    PageSize Size(int value) { return services.GetPageSize(ValueId(V(value))); }
    // The sizes that carry the paper number (the dictionary alone).
    std::vector<PageSize> SizesNumbered(int number) { return services.FindPageSizesForMsPaperId(number, true); }
    bool IsOffered(const ValueId& value)
    {
        std::vector<ValueId> values;
        model->GetCapabilitiesRef().GetSupportedValues(kSizeOption, values);
        return std::find(values.begin(), values.end(), value) != values.end();
    }

    OfferedSizes offered;
    ApplicationFeatureServices services;
    MSDeviceCapabilities builder;
    std::unique_ptr<DataModelManager> model;
};

struct SizeExpectation {
    int value;
    int msId;
    const char* formName;
    const char* why;
};

void ExpectSizes(FormsModel& model, const std::vector<SizeExpectation>& expectations)
{
    for (const SizeExpectation& e : expectations) {
        const PageSize size = model.Size(e.value);
        EXPECT_EQ(size.GetMsId(), e.msId) << e.value << ": " << e.why;
        EXPECT_EQ(size.GetMsFormName().ToUtf8(), e.formName) << e.value << ": " << e.why;
    }
}

// ---- The predefined forms against the built-in sizes ----

TEST(PrinterFormsMatch, PredefinedFormsNumberAndNameTheModelsSizes)
{
    FormsPrinter printer;
    FormsModel model(printer.handle);
    ExpectSizes(model, {
        {6430, 1, "Letter", "the first form of Letter's size names it; the later ones find it named"},
        {6431, 17, "11x17", "form 3 (Tabloid) is never matched, so form 17 names the size"},
        {6446, 34, "Envelope B5", "an envelope form names only the envelope of its size"},
        {6455, 0, "", "the plain size of the envelope's dimensions is left alone"},
        {6448, 33, "Envelope B4", "the one size of its dimensions is named whatever its kind"},
        {6443, 28, "Envelope C5", "a size with a number and no name gets the name"},
        {6526, 28, "Envelope C5", "a size without a number gets number and name"},
        {6460, 98, "PRC Envelope #3", "form 35 (Envelope B6, landscape) is never matched"},
    });
}

TEST(PrinterFormsMatch, AnEnvelopeFormNumbersOnlyEnvelopesAndAPlainFormOnlyPlainSizes)
{
    // A5 (form 11) and Envelope B5 (form 34) each meet a plain size and an
    // envelope of their dimensions; the model's twins have no number yet.
    struct Twin {
        const char* name;
        int width;
        int length;
        PageSizeTypeEnum type;
    };
    const Twin twins[] = {
        {"A5 Envelope Twin", 148000, 210000, PAGE_SIZE_TYPE_TAVIK_ENVELOPE},
        {"B5 Plain Twin", 176000, 250000, PAGE_SIZE_TYPE_TAVIK_STANDARD},
    };
    std::vector<int> twinValues;
    FormsPrinter printer;
    OfferedSizes offered;
    offered.shape = [&](PageSizeDictionary& dictionary, std::vector<int>& sizes) {
        for (const Twin& twin : twins) {
            const PageSizeDictionaryEntry& made =
                dictionary.AddNewEntry(Dimension(twin.width, DU_MICROMETRES), Dimension(twin.length, DU_MICROMETRES),
                                       ValueId(V(7491)), PAGE_SIZE_TYPE_TAVIK_CUSTOM, CXString(), 0,
                                       CXString(twin.name));
            PageSize(dictionary, made).SetType(twin.type);
            twinValues.push_back(made.GetValueId().GetValueEnum());
            sizes.push_back(twinValues.back());
        }
    };
    FormsModel model(printer.handle, offered);
    ExpectSizes(model, {
        {6437, 11, "A5", "the plain form numbers and names the plain size"},
        {twinValues[0], 0, "A5 Envelope Twin", "the envelope of A5's size is not touched by the plain form"},
        {6446, 34, "Envelope B5", "the envelope form names the envelope"},
        {twinValues[1], 0, "B5 Plain Twin", "the plain size of Envelope B5's size is not touched"},
    });
}

TEST(PrinterFormsMatch, EnvelopeWordsIncludeTheTwoTexts)
{
    const CXString envelope = TextResourceLoader::LoadStringW(2189);
    const CXString shortEnvelope = TextResourceLoader::LoadStringW(1930);
    ASSERT_FALSE(envelope.IsEmpty());
    ASSERT_FALSE(shortEnvelope.IsEmpty());
    struct Case {
        CXString name;
        bool envelope;
    };
    const Case cases[] = {
        {CXString("Envelope #10"), true},
        {CXString("Env. Kaku 2"), true},
        {CXString("Small ") + envelope, true},
        {shortEnvelope + "Monarch", true},
        {CXString("ENVELOPE"), false},  // the words are matched as written
        {CXString("Envel"), false},
        {CXString("A4"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MSDeviceCapabilities::IsEnvelopeFormName(c.name), c.envelope) << c.name.ToUtf8();
    }
}

TEST(PrinterFormsMatch, UserFormsBecomeCustomSizesUnlessTheyAreLandscape)
{
    FormsPrinter printer;
    // Printer forms come after the 118 predefined ones, in the order of their names.
    printer.AddForm("Card Landscape", 90000, 50000, CForms::kUserForm);   // 119
    printer.AddForm("Card Portrait", 50000, 90000, CForms::kUserForm);    // 120
    FormsModel model(printer.handle);

    struct Case {
        int number;
        bool madeSize;
        const char* why;
    };
    const Case cases[] = {
        {119, false, "a landscape user form is never made a size"},
        {120, true, "a portrait user form becomes a custom size with its number"},
        {48, false, "form 48 is skipped"},
        {49, false, "form 49 is skipped"},
        {52, false, "form 52 (no built-in size has its dimensions) is skipped"},
    };
    for (const Case& c : cases) {
        const std::vector<PageSize> sizes = model.SizesNumbered(c.number);
        EXPECT_EQ(!sizes.empty(), c.madeSize) << c.number << ": " << c.why;
    }
    const std::vector<PageSize> card = model.SizesNumbered(120);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(card[0].GetType(), PAGE_SIZE_TYPE_MS_CUSTOM);
    EXPECT_EQ(card[0].GetWidth().GetValue(DU_MILLIMETRES).GetIntValue(0.5), 50);
    EXPECT_EQ(card[0].GetLength().GetValue(DU_MILLIMETRES).GetIntValue(0.5), 90);
    EXPECT_TRUE(model.IsOffered(card[0].GetValueId())) << "the user's size is offered";
}

TEST(PrinterFormsMatch, APredefinedFormWithoutASizeBecomesANewSizeThatIsNotOffered)
{
    FormsPrinter printer;
    FormsModel model(printer.handle);
    // Form 58 (Super B, 305 x 487 mm) has no built-in size.
    const std::vector<PageSize> superB = model.SizesNumbered(58);
    ASSERT_EQ(superB.size(), 1u);
    EXPECT_EQ(superB[0].GetDisplayString(), CXString("Super B"));
    EXPECT_FALSE(model.IsOffered(superB[0].GetValueId()));
}

TEST(PrinterFormsMatch, LaterFormsNumberSizesAndTheDriversKeywordFormWins)
{
    struct Case {
        const char* driverManufacturer;  // nullptr: not recorded
        const char* deviceManufacturer;  // nullptr: not recorded
        int letterNumber;
        const char* why;
    };
    const Case cases[] = {
        {"Tavik", nullptr, 119, "the keyword of form 119 names the driver's manufacturer"},
        {nullptr, "\"Tavik\"", 119, "the device setting counts without its double quotes"},
        {"Another Maker", "Tavik", 1, "the driver's manufacturer comes first and names another keyword"},
        {nullptr, nullptr, 1, "no manufacturer: no keyword matches"},
    };
    for (const Case& c : cases) {
        FormsPrinter printer;
        const auto record = [&](const char* name, const char* text) {
            if (text != nullptr) {
                StateDatabase().WriteValue("printer:Forms Device", "PrinterDriverData", name,
                                           StateValue::String(CXString(text).Str()));
            } else {
                StateDatabase().DeleteValue("printer:Forms Device", "PrinterDriverData", name);
            }
        };
        record(PrintDriver::kDriverManufacturerValue, c.driverManufacturer);
        record("xManufacturer", c.deviceManufacturer);
        // 119 carries the driver's keyword of Letter; 120 has Letter's size too.
        printer.AddForm("Driver Letter", 215900, 279400, CForms::kPrinterForm, "NorthAmericaLetter:Tavik");
        printer.AddForm("Extra Letter", 215900, 279400, CForms::kPrinterForm);
        printer.AddForm("Plain B5", 176000, 250000, CForms::kPrinterForm);
        FormsModel model(printer.handle);
        EXPECT_EQ(model.Size(6430).GetMsId(), c.letterNumber) << c.why;
        // A later form gives its number to the sizes of its dimensions that have none.
        EXPECT_EQ(model.Size(6455).GetMsId(), 121) << c.why;
        EXPECT_EQ(model.Size(6446).GetMsId(), 34) << c.why;
        for (const char* name : {"Driver Letter", "Extra Letter", "Plain B5"}) {
            StateDatabase().DeleteValue("printer:Forms Device", CForms::kFormsKey, name);
        }
    }
}

// ---- Adding the model's sizes to the printer's forms ----

struct SpoolerContext {
    SpoolerContext() { DriverLoadedContext::SetSpoolerContext(true); }
    ~SpoolerContext() { DriverLoadedContext::SetSpoolerContext(false); }
};

TEST(PrinterFormsAdd, TheSpoolerAddsTheNamedSizesOnceAsPrinterForms)
{
    FormsPrinter printer;
    const SpoolerContext spooler;
    std::size_t before = CForms(printer.handle, true).GetCount();
    {
        FormsModel model(printer.handle);
        EXPECT_NE(model.builder.GetStateFlags() & MSDeviceCapabilities::kStateFormsSettled, 0u);
        const CForms forms(printer.handle, true);
        ASSERT_GT(forms.GetCount(), before);
        // The named sizes missing from the forms are there now, in
        // micrometres, printable to their edges; of sizes shown under one
        // name the first gave the form.
        std::set<CXString> named;
        for (const PageSize& size : model.services.GetPageSizesOfType(PAGE_SIZE_TYPE_ANY_TAVIK_NAMED)) {
            const CFormRecord* form = forms.GetFormW(size.GetDisplayString());
            ASSERT_NE(form, nullptr) << size.GetDisplayString().ToUtf8();
            if (form->wNumber <= CForms::kPredefinedFormCount || !named.insert(size.GetDisplayString()).second) {
                continue;
            }
            EXPECT_EQ(form->dwFlags, CForms::kPrinterForm);
            EXPECT_EQ(form->width, size.GetWidth().GetValue(DU_MICROMETRES).GetIntValue(0.499999));
            EXPECT_EQ(form->length, size.GetLength().GetValue(DU_MICROMETRES).GetIntValue(0.499999));
            EXPECT_EQ(form->imageableLeft, 0);
            EXPECT_EQ(form->imageableRight, form->width);
            EXPECT_EQ(form->imageableBottom, form->length);
        }
        before = forms.GetCount();
    }
    // The settled state survives in the printer data: a form removed since
    // is not added again.
    const CFormRecord removed = CForms(printer.handle, true).GetForms().back();
    StateDatabase().DeleteValue("printer:Forms Device", CForms::kFormsKey,
                                CXString(removed.name).ToUtf8());
    FormsModel again(printer.handle);
    EXPECT_EQ(CForms(printer.handle, true).GetCount(), before - 1);
}

TEST(PrinterFormsAdd, OutsideTheSpoolerOrWithoutAModelNoFormIsAdded)
{
    FormsPrinter printer;
    const std::size_t before = CForms(printer.handle, true).GetCount();
    {
        FormsModel model(printer.handle);
        EXPECT_NE(model.builder.GetStateFlags() & MSDeviceCapabilities::kStateFormsSettled, 0u);
    }
    EXPECT_EQ(CForms(printer.handle, true).GetCount(), before);

    const SpoolerContext spooler;
    struct Case {
        HANDLE handle;
        const char* why;
    };
    const Case cases[] = {
        {printer.handle, "a printer but no model"},
        {nullptr, "no printer"},
    };
    for (const Case& c : cases) {
        MSDeviceCapabilities caps;
        if (c.handle != nullptr) {
            caps.Initialize(c.handle, nullptr, false, 1, 0, 0);
        }
        caps.AddMissingFormsToSpooler();
        EXPECT_NE(caps.GetStateFlags() & MSDeviceCapabilities::kStateFormsSettled, 0u) << c.why;
        EXPECT_EQ(CForms(printer.handle, true).GetCount(), before) << c.why;
    }
}

// ---- The cached paper answer ----

// The paper answer the first model wrote, with its records replaced and
// its CRC made again under the cache's seed.
ByteBuffer ReplacePaperRecords(const ByteBuffer& written, const std::vector<_tag_FormsInfoRec>& records,
                               std::uint32_t seed)
{
    DevCapsPaperHeader header;
    std::memcpy(&header, written.GetData(), sizeof header);
    header.crc = 0;
    header.count = static_cast<std::uint32_t>(records.size());
    ByteBuffer blob(sizeof header + records.size() * sizeof(_tag_FormsInfoRec));
    std::memcpy(blob.GetData(), &header, sizeof header);
    if (!records.empty()) {
        std::memcpy(blob.GetData() + sizeof header, records.data(), records.size() * sizeof(_tag_FormsInfoRec));
    }
    header.crc = Crc32::GetCrc(blob.GetData(), blob.GetSize(), seed);
    std::memcpy(blob.GetData(), &header, sizeof header);
    return blob;
}

_tag_FormsInfoRec PaperRecord(int paperId, int value, int type, const char* name, int width = 0, int length = 0)
{
    _tag_FormsInfoRec record{};
    record.paperId = static_cast<std::uint16_t>(paperId);
    record.mediaSize = value;
    record.type = type;
    record.width = width;
    record.length = length;
    record.units = 7491;
    SetDevCapsName(record.name, sizeof record.name, CXString(name));
    return record;
}

TEST(PrinterFormsCached, TheFirstWorkflowTakesNumbersAndNamesFromTheCachedPapers)
{
    FormsPrinter printer;
    {
        const FormsModel first(printer.handle);
    }
    MSDeviceCapabilities writer;
    writer.Initialize(printer.handle, nullptr, false, 1, 0, 0);
    const std::unique_ptr<ByteBuffer> written = writer.GetCachedBytes(CXString("XPaperCaps"), false);
    ASSERT_NE(written, nullptr);
    const ByteBuffer cached = ReplacePaperRecords(
        *written,
        {
            PaperRecord(77, 6455, 25001, "Cached B5"),
            PaperRecord(3, 6437, 25001, "Cached Tabloid"),     // paper number 3 is never applied
            PaperRecord(5, 5001, 25001, "Not A Size"),        // no size of the model: nothing is named
            PaperRecord(12, 6438, 25008, "Device Only"),      // a device paper: nothing is named
            PaperRecord(10400, 11400, 25005, "Cached Card", 500, 900),
            PaperRecord(10401, 11401, 25003, "Named Custom", 600, 900),
            PaperRecord(10402, 11402, 25005, "No Width", 0, 900),  // no size without both sides
        },
        writer.GetCrcSeed());
    ASSERT_TRUE(writer.WriteCacheValue(CXString("XPaperCaps"), &cached));

    struct Case {
        std::int32_t workflowType;
        bool fromCache;
    };
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        FormsModel model(printer.handle, OfferedSizes(), c.workflowType);
        const char* why = c.fromCache ? "workflow 1 applies the cached papers" : "workflow 3 matches the forms";
        if (c.fromCache) {
            // The sizes no cached record names keep the names of the
            // predefined forms of their paper numbers.
            ExpectSizes(model, {
                {6455, 77, "Cached B5", why},
                {6437, 11, "A5", why},
                {6430, 1, "Letter", why},
                {6438, 12, "B4 (JIS)", why},
            });
            const std::vector<PageSize> card = model.SizesNumbered(10400);
            ASSERT_EQ(card.size(), 1u);
            EXPECT_EQ(card[0].GetType(), PAGE_SIZE_TYPE_MS_CUSTOM);
            EXPECT_EQ(card[0].GetWidth().GetValue(DU_TENTHS_OF_MILLIMETRE).GetIntValue(0.5), 500);
            EXPECT_TRUE(model.IsOffered(card[0].GetValueId()));
            EXPECT_TRUE(model.SizesNumbered(10401).empty());
            EXPECT_TRUE(model.SizesNumbered(10402).empty());
        } else {
            ExpectSizes(model, {{6455, 0, "", why}, {6437, 11, "A5", why}, {6430, 1, "Letter", why}});
            EXPECT_TRUE(model.SizesNumbered(10400).empty());
        }
    }
}

TEST(PrinterFormsCached, NoCachedPaperOrNoRecordAnswersFalse)
{
    FormsPrinter printer;
    FormsModel model(printer.handle);
    ICapabilitiesIntegrator& caps = model.model->GetCapabilitiesRef();
    MSDeviceCapabilities fresh;
    EXPECT_FALSE(fresh.ApplyCachedPaperNamesAndIds(caps)) << "nothing cached";
    fresh.Initialize(printer.handle, nullptr, false, 1, 0, 0);
    const std::unique_ptr<ByteBuffer> written = fresh.GetCachedBytes(CXString("XPaperCaps"), false);
    ASSERT_NE(written, nullptr);
    const ByteBuffer empty = ReplacePaperRecords(*written, {}, fresh.GetCrcSeed());
    ASSERT_TRUE(fresh.WriteCacheValue(CXString("XPaperCaps"), &empty));
    EXPECT_FALSE(fresh.ApplyCachedPaperNamesAndIds(caps)) << "no record";
    // A count that runs past the blob counts as no answer.
    ByteBuffer cut = ReplacePaperRecords(*written, {PaperRecord(77, 6455, 25001, "Cut")}, fresh.GetCrcSeed());
    const std::uint32_t count = 2;
    std::memcpy(cut.GetData() + 12, &count, sizeof count);
    ASSERT_TRUE(fresh.WriteCacheValue(CXString("XPaperCaps"), &cut));
    EXPECT_FALSE(fresh.ApplyCachedPaperNamesAndIds(caps)) << "records past the end";
    EXPECT_EQ(model.Size(6455).GetMsId(), 0);
}

// ---- The size text ----

TEST(PaperSizeText, UnitsFollowTheCallerOrTheLocale)
{
    struct Case {
        const char* sizes;
        int units;
        const char* text;
    };
    const Case cases[] = {
        {"english", 7490, "8.50 x 11.00 inches"},
        {"metric", 7490, "215.9 x 279.4 mm"},
        {"english", 7491, "215.9 x 279.4 mm"},
        {"metric", 7492, "8.50 x 11.00 inches"},
        {"metric", 5001, "215.9 x 279.4 mm"},
    };
    for (const Case& c : cases) {
        tavik::test::ScopedEnvironment sizes("TAVIK_PAPER_SIZES", c.sizes);
        EXPECT_EQ(MSDeviceCapabilities::FormatPaperSizeText(Dimension(215900, DU_MICROMETRES),
                                                            Dimension(279400, DU_MICROMETRES), ValueId(V(c.units))),
                  CXString(c.text))
            << c.sizes << " " << c.units;
    }
}

}  // namespace msdevicecapabilitiesforms_test
