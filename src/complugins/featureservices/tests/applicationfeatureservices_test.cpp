// The application feature services over small dictionaries, a printer's
// stored device answers and forms, with and without a data model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/trayhandler.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "devcapsdevicemodel.h"
#include "complugins/tests/servicestesting.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/cforms.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/productdata.h"
#include "toolbelt/productstringloader.h"
#include "win/devicecapabilities.h"

namespace applicationfeatureservices_test {

using namespace servicestesting;
using namespace DataModelIds;

// Turn the plain numbers of the case tables into the model's enum types, so the tables can hold
// integers that print readably when an expectation fails.
constexpr auto V(int value) { return static_cast<tagValueEnum>(value); }
constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }
// Value numbers of page sizes, not Windows paper numbers: Letter is 6430 here and paper 1 in a
// DEVMODE, Legal is 6432 and paper 5.
constexpr int kLetter = 6430;
constexpr int kLedger = 6431;
constexpr int kLegal = 6432;
constexpr int kA3 = 6435;
constexpr int kA4 = 6436;
constexpr int kA5 = 6437;
constexpr int kEnvelope10 = 6441;
constexpr int kEnvelopeDl = 6442;
constexpr int kB5Envelope = 6446;
constexpr int kCustomPlaceholder = 6730;

Dimension Mm(double millimetres)
{
    return Dimension(millimetres, DU_MILLIMETRES);
}

// Reduces page sizes to their value numbers, in order. Comparing two such lists checks which sizes
// were found and in what sequence, but not their names, types or sides.
std::vector<int> Values(const std::vector<PageSize>& sizes)
{
    std::vector<int> values;
    for (const PageSize& size : sizes) {
        values.push_back(size.GetValueId().GetValueEnum());
    }
    return values;
}

// Each test gets a fresh state root, printer and string loader. The services are made inside the
// tests, after the printer's answers are stored, because what they have once read they keep.
class Services : public tavik::test::StateRootTest {
protected:
    // The device's papers as the printer's stored answer gives them: Legal
    // under the printer's form name, one paper of the device's own and one
    // the data model does not offer.
    void StoreDevicePapers() const
    {
        // Sides are in tenths of a millimetre: 2159 by 3556 is Legal, 215.9 by 355.6 mm. Each
        // record also pairs a paper number with the value number of a page size.
        printer.StorePapers({Paper(5, 5, 2159, 3556, kLegal, 25001, "Legal Paper"),
                             Paper(300, 300, 1000, 1500, 20000, 25005, "Device Card"),
                             Paper(301, 301, 1100, 1600, 20001, 25008, "Not Offered")});
    }
    PageSize Size(ApplicationFeatureServices& services, int value) { return services.GetPageSize(ValueId(V(value))); }

    ServicesPrinter printer;
    ProductStringLoader strings;
};

// ---- Standard first, device second ----

TEST_F(Services, LetterA4AndPapers1And9NeverMergeTheDevicesList)
{
    StoreDevicePapers();
    // One question to the services and whether answering it should make them read the device's
    // papers.
    struct Case {
        const char* what;
        std::function<void(ApplicationFeatureServices&)> ask;
        bool merges;
    };
    // The first seven can be answered without the device's list, and the custom number 10000 needs
    // no look-up of a size at all. Legal and paper 5 are not covered by that short cut, so they
    // bring the device's papers in.
    const Case cases[] = {
        {"Letter by value", [](ApplicationFeatureServices& s) { s.GetPageSize(ValueId(V(kLetter))); }, false},
        {"A4 by value", [](ApplicationFeatureServices& s) { s.GetPageSize(ValueId(V(kA4))); }, false},
        {"paper 1", [](ApplicationFeatureServices& s) { s.FindPageSizesForMsPaperId(1, false); }, false},
        {"paper 9", [](ApplicationFeatureServices& s) { s.FindPageSizesForMsPaperId(9, false); }, false},
        {"A4 available", [](ApplicationFeatureServices& s) { s.IsPageSizeAvailable(ValueId(V(kA4))); }, false},
        {"Letter's dimensions",
         [](ApplicationFeatureServices& s) { s.DoesPageSizeExist(Mm(215.9), Mm(279.4)); }, false},
        {"custom paper number", [](ApplicationFeatureServices& s) { s.IsCustomMsPaperId(10000); }, false},
        {"Legal by value", [](ApplicationFeatureServices& s) { s.GetPageSize(ValueId(V(kLegal))); }, true},
        {"paper 5", [](ApplicationFeatureServices& s) { s.FindPageSizesForMsPaperId(5, false); }, true},
    };
    for (const Case& c : cases) {
        // New services for every case: once merged, the papers stay, and a case expecting no merge
        // would fail after one that caused it.
        PrinterServices held(printer.handle, &strings);
        c.ask(held.services);
        EXPECT_EQ(held.services.AreDevicePapersLoaded(), c.merges) << c.what;
        // After a merge the list holds all three stored records, the paper that is not offered
        // among them; before it the list is empty.
        EXPECT_EQ(held.services.GetDevicePapers().size(), c.merges ? 3u : 0u) << c.what;
    }
}

TEST_F(Services, TheDevicesPapersMergeIntoTheDeviceDictionary)
{
    StoreDevicePapers();
    // A record naming a value the dictionary does not hold changes nothing:
    // the look-up would have given the Letter entry.
    std::vector<_tag_FormsInfoRec> papers = {Paper(5, 5, 2159, 3556, kLegal, 25001, "Legal Paper"),
                                             Paper(77, 77, 2159, 2794, 19999, 25001, "Not Letter")};
    // Replaces the answer stored above, so these services see two records: Legal and one with
    // Letter's sides but a value number no dictionary has.
    printer.StorePapers(papers);
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    // Asking for Legal is what triggers the merge; the checks after it look at the dictionary as
    // the merge left it.
    const PageSize legal = Size(services, kLegal);
    EXPECT_EQ(legal.GetMsFormName(), CXString("Legal Paper"));
    EXPECT_EQ(legal.GetMsId(), 5);
    // Letter is read straight from the device dictionary. Asked for through GetPageSize it would
    // come from the standard sizes, and a wrong change by the second record would go unseen.
    const PageSize letter = services.GetPageSizeFromDictionary(services.GetDevicePageSizeDictionary(true),
                                                               ValueId(V(kLetter)));
    EXPECT_EQ(letter.GetMsId(), 1);
    EXPECT_NE(letter.GetMsFormName(), CXString("Not Letter"));
    // The record is dropped altogether: its paper number 77 leads to no size either.
    EXPECT_TRUE(services.FindPageSizesForMsPaperId(77, true).empty());
    EXPECT_EQ(Values(services.FindPageSizesByName(CXString("Legal Paper"))), std::vector<int>{kLegal});

    StoreDevicePapers();
    // Fresh services read the three-paper answer stored just before; the earlier ones still hold
    // the two records they read.
    PrinterServices again(printer.handle, &strings);
    const std::vector<PageSize> card = again.services.FindPageSizesForMsPaperId(300, true);
    // The assertion stops the test here if the list is empty, since the next lines read its first
    // element.
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(card[0].GetType(), PAGE_SIZE_TYPE_MS_CUSTOM);
    EXPECT_EQ(card[0].GetDisplayString(), CXString("Device Card"));
    // The card was entered as a custom size, and the merge leaves no entry of the device
    // capabilities type.
    EXPECT_TRUE(again.services.GetPageSizesOfType(PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES).empty());
}

TEST_F(Services, PaperNumbersThroughDictionaryDeviceListAndForms)
{
    CForms forms(printer.handle, true);
    // Form sides are in thousandths of a millimetre: 123000 by 187000 is 123 by 187 mm, the same
    // paper as the 1230 by 1870 tenths in the device record below.
    ASSERT_TRUE(forms.AddFormW(CXString("Postcard Plus"), 123000, 187000, CForms::kPrinterForm));
    // The cases rely on this count: 118 predefined forms come first, so the added form has paper
    // number 119.
    ASSERT_EQ(forms.GetCount(), 119u);
    // The flag says whether the device's own list also has a record with number 119, which takes
    // precedence over the form of that number.
    struct Case {
        const char* what;
        bool deviceRecordFor119;
        int paperId;
        bool found;
    };
    // Paper 119 appears twice. Without a device record the form gives a size; with a record whose
    // page size the model does not offer, nothing is found, though the form is still there.
    const Case cases[] = {
        {"paper 0", false, 0, false},
        {"beyond the forms", false, 500, false},
        {"a form without a page size", false, 119, true},
        {"a form the device does not offer", true, 119, false},
        {"Legal by its number", false, 5, true},
    };
    for (const Case& c : cases) {
        std::vector<_tag_FormsInfoRec> papers = {Paper(5, 5, 2159, 3556, kLegal, 25001, "Legal")};
        if (c.deviceRecordFor119) {
            papers.push_back(Paper(119, 119, 1230, 1870, 20001, 25008, "Postcard Plus"));
        }
        // Stored anew for every case, so a record for 119 does not linger into the next one.
        printer.StorePapers(papers);
        PrinterServices held(printer.handle, &strings);
        const std::vector<PageSize> sizes = held.services.FindPageSizesForMsPaperId(c.paperId, false);
        EXPECT_EQ(!sizes.empty(), c.found) << c.what;
    }
}

TEST_F(Services, DimensionsWithoutASizeMakeOneThatIsFoundAgain)
{
    // The text has to be set before the services make a name from it; the %s takes the size text.
    strings.SetString(1311, CXString("Generated %s"));
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    // No known size measures 123.4 by 234.5 mm, and the last argument allows one to be made. It is
    // transient and takes a paper number from 10000 up, away from the predefined ones.
    const std::vector<PageSize> made = services.FindPageSizesByDimensions(Mm(123.4), Mm(234.5), true, true);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].GetType(), PAGE_SIZE_TYPE_TRANSIENT);
    EXPECT_GE(made[0].GetMsId(), 10000);
    const CXString sizeText = PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(
        Mm(123.4), Mm(234.5), services.GetDefaultUnits(), true);
    EXPECT_EQ(made[0].GetMsFormName(), TavikUtilities::formatString("Generated %s", sizeText));

    const std::vector<PageSize> again = services.FindPageSizesByDimensions(Mm(123.4), Mm(234.5), true, true);
    // The second request must find the size made by the first: the same value, and still a single
    // transient size in the dictionary.
    EXPECT_EQ(Values(again), Values(made));
    EXPECT_EQ(services.GetPageSizesOfType(PAGE_SIZE_TYPE_TRANSIENT).size(), 1u);
    EXPECT_TRUE(services.FindPageSizesByDimensions(Mm(99.9), Mm(133.3), true, false).empty()) << "create false";

    // A product text that is no pattern for the size text: the size text alone.
    strings.SetString(1311, CXString("Generated %d"));
    // The pattern now asks for a number where a text is supplied. The name is then the size text
    // by itself, without the word Generated.
    PrinterServices other(printer.handle, &strings);
    const std::vector<PageSize> plain = other.services.FindPageSizesByDimensions(Mm(88.8), Mm(177.7), true, true);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].GetMsFormName(), PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(
                                            Mm(88.8), Mm(177.7), other.services.GetDefaultUnits(), true));
}

TEST_F(Services, AFilterWithoutADataModelDropsSizesWithoutAPaperNumberOnlyBesideADeviceList)
{
    // 13 x 18 inches: two sizes of the table, neither with a paper number.
    struct Case {
        bool deviceList;
        std::size_t sizes;
    };
    // The order matters: the first case needs a printer without stored papers, and what the second
    // stores stays with the fixture's printer.
    for (const Case c : {Case{false, 2}, Case{true, 0}}) {
        if (c.deviceList) {
            StoreDevicePapers();
        }
        PrinterServices held(printer.handle, &strings);
        // With the filter on, a device list removes both sizes because neither has a paper number
        // to be found in it. Without such a list there is nothing to filter by, and both stay.
        EXPECT_EQ(held.services.FindPageSizesByDimensions(Mm(330.2), Mm(457.2), true, false).size(), c.sizes)
            << c.deviceList;
        // The same sides with the filter off give both sizes in either case, which shows that the
        // zero above comes from the filter and not from the look-up.
        EXPECT_EQ(held.services.FindPageSizesByDimensions(Mm(330.2), Mm(457.2), false, false).size(), 2u);
    }
}

TEST_F(Services, ADeletedEntryAskedForIsRevivedAsASizeFromDimensions)
{
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    PageSizeDictionary& device = *services.GetDevicePageSizeDictionary(true);
    // Works on a copy: the flag is set there, and the copy then replaces the dictionary's entry
    // for Legal.
    PageSizeDictionaryEntry flagged(device.GetPageSizeEntryRef(ValueId(V(kLegal))));
    flagged.SetFlagForDeletion(true);
    device.ReplaceEntry(device.GetPageSizeEntryRef(ValueId(V(kLegal))), flagged);
    // These two checks come before the size is asked for by value, since that request brings the
    // entry back and would make both fail.
    EXPECT_FALSE(services.IsPageSizeAvailable(ValueId(V(kLegal))));
    EXPECT_TRUE(services.FindPageSizesForMsPaperId(5, true).empty());

    // Asking by value clears the deletion mark, so Legal is available again, but as a transient
    // size and no longer as the standard one.
    const PageSize revived = Size(services, kLegal);
    EXPECT_EQ(revived.GetType(), PAGE_SIZE_TYPE_TRANSIENT);
    EXPECT_TRUE(services.IsPageSizeAvailable(ValueId(V(kLegal))));
    EXPECT_FALSE(device.GetPageSizeEntryRef(ValueId(V(kLegal))).IsFlaggedForDeletion());
    // A value no dictionary holds gives Letter.
    EXPECT_EQ(Size(services, 19999).GetValueId().GetValueEnum(), kLetter);
}

TEST_F(Services, AFormOfLettersSizeUpdatesLetterUnlessItIsTheDevices)
{
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    // The sides are Letter's, and the form is not marked as the device's, so no new size appears:
    // Letter itself takes the form's name.
    const PageSize letter =
        services.AddPageSize(Mm(215.9), Mm(279.4), ValueId(V(7490)), false, 120, CXString("Letter Form"));
    EXPECT_EQ(letter.GetValueId().GetValueEnum(), kLetter);
    EXPECT_EQ(letter.GetDisplayString(), CXString("Letter Form"));
    // Now marked as the device's. The sides are the same, yet a custom size of its own is made,
    // with paper number 121.
    const PageSize device =
        services.AddPageSize(Mm(215.9), Mm(279.4), ValueId(V(7490)), true, 121, CXString("Device Letter"));
    EXPECT_NE(device.GetValueId().GetValueEnum(), kLetter);
    EXPECT_EQ(device.GetType(), PAGE_SIZE_TYPE_MS_CUSTOM);
    EXPECT_EQ(device.GetMsId(), 121);
}

TEST_F(Services, StandardSizesTakeTheirPredefinedFormsNamesAndKeepThemThroughAReset)
{
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    struct Case {
        int value;
        const char* name;
    };
    // Letter and A4 from the standard dictionary, the others from the
    // device dictionary.
    const Case cases[] = {{kLetter, "Letter"}, {kA4, "A4"}, {kLegal, "Legal"}, {kA3, "A3"}, {kA5, "A5"}};
    // Both rounds use the same services, so the second shows that the names are found again after
    // the dictionaries were dropped.
    for (const bool reset : {false, true}) {
        if (reset) {
            // As a model does that drops its page-size data.
            services.ResetPageSizeDictionaries();
        }
        for (const Case& c : cases) {
            const PageSize size = Size(services, c.value);
            EXPECT_EQ(size.GetMsFormName().ToUtf8(), c.name) << c.value << (reset ? " after a reset" : "");
            EXPECT_EQ(size.GetDisplayString().ToUtf8(), c.name) << c.value << (reset ? " after a reset" : "");
        }
    }
    // A paper the printer's answers name keeps that name.
    StoreDevicePapers();
    // New services, because the earlier ones did not read the papers stored just now. The device's
    // name for Legal replaces that of the predefined form.
    PrinterServices named(printer.handle, &strings);
    EXPECT_EQ(Size(named.services, kLegal).GetMsFormName().ToUtf8(), "Legal Paper");
    // Without a printer there are no forms, and no name.
    PrinterServices alone(INVALID_HANDLE_VALUE, &strings);
    EXPECT_TRUE(Size(alone.services, kA4).GetMsFormName().IsEmpty());
}

// ---- Kinds ----

TEST_F(Services, KindsOfPageSizeLists)
{
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    const PageSize letter = Size(services, kLetter);
    const PageSize b5Envelope = Size(services, kB5Envelope);
    const PageSize envelope10 = Size(services, kEnvelope10);
    // A form with sides of its own and, below, a size made from dimensions: the two kinds that the
    // cases set against the standard sizes and envelopes.
    const PageSize form = services.AddPageSize(Mm(101), Mm(202), ValueId(V(7490)), false, 130, CXString("Form"));
    const PageSize made = services.AddCustomPageSize(Mm(103), Mm(204), CXString(), 0, PAGE_SIZE_TYPE_TRANSIENT, false);
    struct Case {
        const char* what;
        std::vector<PageSize> sizes;
        PageSizeTypeEnum kind;
        bool expected;
    };
    // The envelope kind depends on the order: with the B5 envelope in front the list does not
    // count, with it second the list does. For the custom kind one made size anywhere is enough,
    // as Letter followed by the made size shows. An empty list is of no kind.
    const Case cases[] = {
        {"the B5 envelope first", {b5Envelope, envelope10}, PAGE_SIZE_TYPE_TAVIK_ENVELOPE, false},
        {"another envelope first", {envelope10, b5Envelope}, PAGE_SIZE_TYPE_TAVIK_ENVELOPE, true},
        {"the B5 envelope as one of the named", {b5Envelope}, PAGE_SIZE_TYPE_ANY_TAVIK_NAMED, true},
        {"a form among the standard sizes", {form}, PAGE_SIZE_TYPE_ANY_STANDARD_SIZE, true},
        {"a form among the named", {form}, PAGE_SIZE_TYPE_ANY_TAVIK_OR_MS_NAMED, true},
        {"Letter among the custom", {letter}, PAGE_SIZE_TYPE_ANY_CUSTOM, false},
        {"a made size among the custom", {letter, made}, PAGE_SIZE_TYPE_ANY_CUSTOM, true},
        {"Letter as a form", {letter}, PAGE_SIZE_TYPE_MS_STANDARD, false},
        {"no sizes", {}, PAGE_SIZE_TYPE_TAVIK_STANDARD, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(services.IsPageSizeOfKind(c.sizes, c.kind), c.expected) << c.what;
    }
    // True for an empty list whatever the number, and for number 10000 whatever the sizes.
    // Otherwise a custom size in the list decides: Letter with an envelope gives false, Letter
    // with the made size true.
    EXPECT_TRUE(services.ListHasCustomPageSize({}, 5));
    EXPECT_TRUE(services.ListHasCustomPageSize({letter}, 10000));
    EXPECT_FALSE(services.ListHasCustomPageSize({letter, envelope10}, 1));
    EXPECT_TRUE(services.ListHasCustomPageSize({letter, made}, 1));
    EXPECT_TRUE(services.IsCustomMsPaperId(10000));
    EXPECT_FALSE(services.IsCustomMsPaperId(5));
}

// ---- The best match ----

TEST_F(Services, TheBestMatchWithoutADataModel)
{
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    const PageSize placeholder = Size(services, kCustomPlaceholder);
    const PageSize form = services.AddPageSize(Mm(101), Mm(202), ValueId(V(7490)), false, 130, CXString("Form"));
    const PageSize deviceForm =
        services.AddPageSize(Mm(105), Mm(205), ValueId(V(7490)), true, 131, CXString("Device form"));
    // An expected value for a list of candidates, a media type, where 0 stands for unspecified,
    // and the choice by default units.
    struct Case {
        const char* what;
        std::vector<int> candidates;
        int mediaType;
        bool byDefaultUnits;
        int expected;
    };
    // The two forms get their value numbers when they are added, so the table has to read them at
    // run time.
    const int kForm = form.GetValueId().GetValueEnum();
    const int kDeviceForm = deviceForm.GetValueId().GetValueEnum();
    // The cases follow the order of the rules, each leaving out what the rule before would take.
    // In the fifth the envelopes are passed over and no standard size is present, so of the form
    // and the device's form the later one wins.
    const Case cases[] = {
        {"one candidate", {kA5}, 6806, false, kA5},
        {"an envelope for the envelope media type", {kA4, kEnvelopeDl, kEnvelope10}, 6806, false, kEnvelopeDl},
        {"the first standard size otherwise", {kEnvelopeDl, kA3, kA4}, 0, false, kA3},
        {"passing over envelopes and the placeholder", {kEnvelopeDl, kCustomPlaceholder, kA5}, 0, false, kA5},
        {"else the last not passed over", {kEnvelopeDl, kForm, kDeviceForm, kEnvelope10}, 0, false, kDeviceForm},
        {"else the first", {kEnvelopeDl, kCustomPlaceholder}, 0, false, kEnvelopeDl},
        {"by default units without a model: Letter", {kA3, kA5}, 0, true, kLetter},
    };
    for (const Case& c : cases) {
        std::vector<PageSize> candidates;
        for (const int value : c.candidates) {
            // The forms and the placeholder come from the objects kept above, and the other
            // numbers are looked up.
            candidates.push_back(value == kForm         ? form
                                 : value == kDeviceForm ? deviceForm
                                 : value == kCustomPlaceholder ? placeholder
                                                               : Size(services, value));
        }
        // SelectPageSize receives the address of a list it could change, so a copy is kept to show
        // that it does not.
        const std::vector<PageSize> before = candidates;
        // The sides of 1 by 1 mm fit none of the candidates, so the choice rests on the rules and
        // not on the dimensions.
        const PageSize chosen = services.SelectPageSize(Mm(1), Mm(1), ValueId(V(c.mediaType == 0 ? 5001 : c.mediaType)),
                                                        c.byDefaultUnits, &candidates);
        EXPECT_EQ(chosen.GetValueId().GetValueEnum(), c.expected) << c.what;
        EXPECT_EQ(Values(candidates), Values(before)) << c.what << ": the caller's list changed";
    }
    // Without candidates: the sizes of the dimensions.
    EXPECT_EQ(services.SelectPageSize(Mm(210), Mm(297), ValueId(), false, nullptr).GetValueId().GetValueEnum(), kA4);
}

// The rule after the envelope: the size currently chosen, when a model says
// which (the probe reaches the rule the slot applies).
class ChoiceProbe : public ApplicationFeatureServices {
public:
    using ApplicationFeatureServicesBase::ChooseAmongPageSizes;
};

TEST_F(Services, TheCurrentSizeWinsOverTheFirstStandardSizeButNotOverTheEnvelopeRule)
{
    // A4 stands first, Legal is the current size and the DL envelope comes last, so each rule
    // would pick a different candidate.
    PrinterServices held(printer.handle, &strings);
    const std::vector<PageSize> candidates{Size(held.services, kA4), Size(held.services, kLegal),
                                           Size(held.services, kEnvelopeDl)};
    const ValueId legal(V(kLegal));
    // With no media type the current size, Legal, wins over A4. With the envelope media type the
    // DL envelope wins over both. With Letter as the current size, which is not among the
    // candidates, the first standard size, A4, is taken.
    EXPECT_EQ(ChoiceProbe::ChooseAmongPageSizes(candidates, ValueId(), legal).GetValueId().GetValueEnum(), kLegal);
    EXPECT_EQ(ChoiceProbe::ChooseAmongPageSizes(candidates, ValueId(V(6806)), legal).GetValueId().GetValueEnum(),
              kEnvelopeDl);
    EXPECT_EQ(ChoiceProbe::ChooseAmongPageSizes(candidates, ValueId(), ValueId(V(kLetter))).GetValueId().GetValueEnum(),
              kA4);
}

// ---- Units, margins, the XDevmode ----

TEST_F(Services, TheDefaultUnitsAreTakenOnce)
{
    const tavik::test::ScopedEnvironment english("TAVIK_PAPER_SIZES", "english");
    PrinterServices held(printer.handle, &strings);
    // The units are settled by this first request; the environment is changed after it.
    EXPECT_EQ(held.services.GetDefaultUnits().GetValueEnum(), 7492);
    const tavik::test::ScopedEnvironment metric("TAVIK_PAPER_SIZES", "metric");
    // The same object keeps the English units although the environment now says metric; services
    // made later, as below, take the new ones.
    EXPECT_EQ(held.services.GetDefaultUnits().GetValueEnum(), 7492);
    PrinterServices later(printer.handle, &strings);
    EXPECT_EQ(later.services.GetDefaultUnits().GetValueEnum(), 7491);
}

TEST_F(Services, MarginsLiveInTheDeviceDictionary)
{
    PrinterServices held(printer.handle, &strings);
    // Four different widths, so that two sides swapped on the way in or out would show.
    held.services.SetDefaultMargins(Mm(3), Mm(4), Mm(5), Mm(6));
    Dimension left, top, right, bottom;
    held.services.GetDefaultMargins(left, top, right, bottom);
    EXPECT_EQ(std::vector<Dimension>({left, top, right, bottom}), std::vector<Dimension>({Mm(3), Mm(4), Mm(5), Mm(6)}));
}

TEST_F(Services, PointedAtAnotherDevmodeTheXDevmodeIsMadeAgain)
{
    // Held through a pointer, with its DEVMODE in the same object, so that the DEVMODE's memory
    // can be released below while the services go on.
    auto first = std::make_unique<PrinterServices>(
        printer.handle, &strings,
        tavik::test::DevmodeBuilder().StringEntry(XDevmode::kEntryApplicationName, u"first.exe"));
    // Asking for the XDevmode here makes sure there is one for the first DEVMODE, which the
    // rebinding then has to replace.
    ApplicationFeatureServices& services = first->services;
    CXString application;
    ASSERT_TRUE(services.GetXDevmode(false)->GetStringValue(XDevmode::kEntryApplicationName, application));
    EXPECT_EQ(application, CXString("first.exe"));

    std::vector<std::uint8_t> second =
        tavik::test::DevmodeBuilder().StringEntry(XDevmode::kEntryApplicationName, u"second.exe").Build();
    services.Rebind(nullptr, &strings, reinterpret_cast<DEVMODEW*>(second.data()), printer.handle);
    // The first DEVMODE goes; nothing may read it any more.
    std::vector<std::uint8_t>().swap(first->devmode);
    // Swapping with an empty vector has released the first buffer, which clear() need not do.
    // Reading through the old XDevmode would now touch freed memory.
    XDevmode* remade = services.GetXDevmode(false);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->GetDevmode(), reinterpret_cast<DEVMODEW*>(second.data()));
    ASSERT_TRUE(remade->GetStringValue(XDevmode::kEntryApplicationName, application));
    EXPECT_EQ(application, CXString("second.exe"));
    // The tray mapping must work after the rebinding as well: bin 15 still gives its tray value.
    EXPECT_EQ(services.GetTrayValueForMsBinId(15).GetValueEnum(), 7165);
}

TEST_F(Services, DeviceCapabilitiesForTheDevmodeComeFromThePrintersAnswers)
{
    StoreDevicePapers();
    PrinterServices held(printer.handle, &strings);
    // The same question is put to the capabilities cache directly, and the services must return
    // the same result and the same count.
    MSDeviceCapabilities direct;
    for (const std::uint16_t index : {DC_PAPERS, DC_BINS, DC_COPIES}) {
        std::uint32_t count = DEVCAPS_UNKNOWN_CAPACITY;
        std::uint32_t directCount = DEVCAPS_UNKNOWN_CAPACITY;
        const HRESULT answer = held.services.GetDeviceCapabilitiesForDevmode(index, nullptr, &count);
        EXPECT_EQ(answer, direct.GetCachedDeviceCapabilities(nullptr, printer.handle, nullptr, index, nullptr,
                                                             nullptr, nullptr, DEVCAPS_UNKNOWN_CAPACITY, &directCount))
            << index;
        EXPECT_EQ(count, directCount) << index;
    }
    std::uint32_t count = 0;
    // A missing count pointer fails even with a valid printer, and so does an invalid printer with
    // a proper count.
    EXPECT_EQ(held.services.GetDeviceCapabilitiesForDevmode(DC_PAPERS, nullptr, nullptr), E_FAIL);
    PrinterServices invalid(INVALID_HANDLE_VALUE, &strings);
    EXPECT_EQ(invalid.services.GetDeviceCapabilitiesForDevmode(DC_PAPERS, nullptr, &count), E_FAIL);
}

TEST_F(Services, WithoutADevmodeThereIsNoXDevmodeAndNoDeviceList)
{
    StoreDevicePapers();
    ApplicationFeatureServices services(nullptr, &strings, nullptr, printer.handle, nullptr);
    // Null even though the argument is true: without a DEVMODE there is nothing to make an
    // XDevmode from.
    EXPECT_EQ(services.GetXDevmode(true), nullptr);
    // Legal is still found by its number, from the dictionary, while the three papers stored for
    // the printer stay unread.
    EXPECT_EQ(Values(services.FindPageSizesForMsPaperId(5, true)), std::vector<int>{kLegal});
    EXPECT_TRUE(services.GetDevicePapers().empty());
    // Set to 7 beforehand to show that the failing call leaves the caller's number alone.
    std::uint32_t result = 7;
    EXPECT_EQ(services.GetDeviceCapabilitiesForDevmode(DC_PAPERS, nullptr, &result), E_FAIL);
    EXPECT_EQ(result, 7u);
}

// ---- Resolutions and the caches ----

TEST_F(Services, ResolutionsFromTheDevicesListWithoutADataModel)
{
    {
        // Before anything is stored the default is 600 by 600. The block ends these services
        // before the printer gets its list.
        PrinterServices held(printer.handle, &strings);
        EXPECT_EQ(held.services.GetDefaultResolution(), Resolution(600, 600, 3));
        EXPECT_FALSE(held.services.IsResolutionSupported(Resolution(1200, 1200, 3)));
    }
    printer.StoreResolutions({ResolutionRecord(1, 600, 600), ResolutionRecord(0, 1200, 1200)});
    PrinterServices held(printer.handle, &strings);
    // The expected default is the second record of the list, the one numbered 0, so the place in
    // the list does not decide.
    EXPECT_EQ(held.services.GetDefaultResolution(), Resolution(1200, 1200, 3));
    EXPECT_TRUE(held.services.IsResolutionSupported(Resolution(600, 600, 3)));
    EXPECT_FALSE(held.services.IsResolutionSupported(Resolution(300, 300, 3)));
}

TEST_F(Services, TheResolutionRecordsAreReadOnceUntilTheListIsReset)
{
    printer.StoreResolutions({ResolutionRecord(0, 300, 300)});
    PrinterServices held(printer.handle, &strings);
    ApplicationFeatureServices& services = held.services;
    // Making the services reads nothing; the records come with the load call.
    EXPECT_FALSE(services.AreDeviceResolutionsLoaded());
    services.LoadResolutionRecords(true);
    ASSERT_TRUE(services.AreDeviceResolutionsLoaded());
    ASSERT_EQ(services.GetDeviceResolutions().size(), 1u);
    EXPECT_EQ(services.GetDeviceResolutions()[0].x, 300);
    // Another answer stored later is not read while the first is held.
    printer.StoreResolutions({ResolutionRecord(0, 1200, 1200), ResolutionRecord(1, 600, 600)});
    services.LoadResolutionRecords(true);
    // Still the one record of the first answer, although two are stored by now. After the reset
    // the next load reads both.
    EXPECT_EQ(services.GetDeviceResolutions().size(), 1u);
    services.ResetResolutionList();
    services.LoadResolutionRecords(true);
    EXPECT_EQ(services.GetDeviceResolutions().size(), 2u);
    // Without a valid printer nothing is read.
    PrinterServices invalid(INVALID_HANDLE_VALUE, &strings);
    invalid.services.LoadResolutionRecords(true);
    EXPECT_FALSE(invalid.services.AreDeviceResolutionsLoaded());
    EXPECT_TRUE(invalid.services.GetDeviceResolutions().empty());
}

TEST_F(Services, CacheSwitchesAnswerTheirPreviousValue)
{
    PrinterServices held(printer.handle, &strings);
    // Each switch starts off, so the first call answers false; the second answers true, the value
    // the first has set.
    EXPECT_FALSE(held.services.SetDeferDeviceCapsCacheWrites(true));
    EXPECT_TRUE(held.services.SetDeferDeviceCapsCacheWrites(false));
    EXPECT_FALSE(held.services.SetForceDeviceCapsCacheWrites(true));
    EXPECT_TRUE(held.services.SetForceDeviceCapsCacheWrites(false));
}

// ---- With a data model ----

// The default of the media collection's size units.
struct UnitsDefault : DataSource {
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        // With units at 0 the source adds nothing, and the model keeps its own default.
        if (units != 0) {
            integrator.GetDefaultSettings()
                .GetOptionFeatureFromContext(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, F(238)))
                .SetValue(ValueId(V(units)));
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
    int units = 0;
};

class BoundServices : public Services {
protected:
    // New services bound to a new model of the device.
    ApplicationFeatureServices& Bind()
    {
        // The old model goes before its services are replaced, because it still unbinds them on
        // its way out.
        model.reset();
        held = std::make_unique<PrinterServices>(printer.handle, &strings);
        return BindAgain();
    }
    // The services there are, bound to a new model.
    ApplicationFeatureServices& BindAgain()
    {
        // Emptied first on purpose. Assigning straight away would build and bind the new model and
        // then destroy the old one, whose unbinding would undo the new binding.
        model.reset();
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), strings, &held->services, false,
                                                   false);
        // The units source comes after the device, so its default is set on settings the device
        // has already filled.
        std::vector<DataSource*> sources{&device, &unitsDefault};
        model->PopulateFromSourceData(sources, true);
        return held->services;
    }

    devcapsdevicemodel::DevcapsDeviceSource device;
    UnitsDefault unitsDefault;
    // The model unbinds the services when it goes, so it goes first.
    std::unique_ptr<PrinterServices> held;
    std::unique_ptr<DataModelManager> model;
};

TEST_F(BoundServices, ABoundObjectDoesNotAskTheDeviceUnlessReloaded)
{
    StoreDevicePapers();
    ApplicationFeatureServices& services = Bind();
    EXPECT_NE(services.GetFeatureServices(), nullptr);
    services.GetPageSize(ValueId(V(kLegal)));
    // Loaded and yet empty: bound services mark the list as read without asking the device. The
    // explicit reload below is what brings the three stored papers in.
    EXPECT_TRUE(services.AreDevicePapersLoaded());
    EXPECT_TRUE(services.GetDevicePapers().empty());

    // Kept as an address to compare with later; after the reload it must not be used to reach the
    // handler.
    TrayHandler* before = services.GetTrayHandler(false);
    services.ResetAndReloadDeviceCapabilities();
    EXPECT_EQ(services.GetDevicePapers().size(), 3u);
    EXPECT_NE(services.GetTrayHandler(false), before) << "the tray handler is made again";
    // The model unbinds the services when it goes.
    model.reset();
    EXPECT_EQ(services.GetFeatureServices(), nullptr);
    EXPECT_EQ(services.GetDataModelFeatureServices(), nullptr);
}

TEST_F(BoundServices, AMadeSizeBecomesASupportedOption)
{
    ApplicationFeatureServices& services = Bind();
    // Making the size also has to add its value to the options the model supports for the media
    // size. The filter of a later request would otherwise drop it.
    const std::vector<PageSize> made = services.FindPageSizesByDimensions(Mm(111), Mm(222), true, true);
    ASSERT_EQ(made.size(), 1u);
    std::vector<ValueId> supported;
    services.GetCapabilitiesIntegrator()->GetSupportedValues(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, F(168)),
                                                                  supported);
    EXPECT_NE(std::find(supported.begin(), supported.end(), made[0].GetValueId()), supported.end());
    // The filter keeps only what the model supports.
    EXPECT_EQ(Values(services.FindPageSizesByDimensions(Mm(111), Mm(222), true, true)), Values(made));
}

TEST_F(BoundServices, TheBestMatchByDefaultUnitsIsLetterOrA4WhateverTheCandidates)
{
    for (const int units : {7492, 7491}) {
        // Set before Bind, because the source hands the units over while the new model is
        // populated.
        unitsDefault.units = units;
        ApplicationFeatureServices& services = Bind();
        const int expected = units == 7491 ? kA4 : kLetter;
        // Makes sure the units have reached the model; otherwise the choice below could be right
        // by chance.
        ASSERT_EQ(model->GetOptionFeature(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, F(238))).GetDefaultValue(),
                  ValueId(V(units)));
        // Neither Letter nor A4 is a candidate, so the expected answer cannot come from this list.
        std::vector<PageSize> candidates{Size(services, kLegal), Size(services, kA5)};
        EXPECT_EQ(services.SelectPageSize(Mm(1), Mm(1), ValueId(), true, &candidates).GetValueId().GetValueEnum(),
                  expected)
            << units;
    }
}

TEST_F(BoundServices, ResolutionsFromTheDataModel)
{
    // The printer's list contradicts the model on purpose. With 600 as the default, 1200 supported
    // and 300 not, the answers can come from the model alone.
    printer.StoreResolutions({ResolutionRecord(0, 300, 300)});
    ApplicationFeatureServices& services = Bind();
    EXPECT_EQ(services.GetDefaultResolution(), Resolution(600, 600, 3));
    EXPECT_TRUE(services.IsResolutionSupported(Resolution(1200, 1200, 3)));
    EXPECT_FALSE(services.IsResolutionSupported(Resolution(300, 300, 3)));
}

TEST_F(BoundServices, TraysNamedLikeSupportedMediaTypesBecomeTraysWhereTheProductAllowsIt)
{
    for (const bool allowed : {false, true}) {
        // Lives for one pass of the loop while the string loader keeps a pointer to it, hence the
        // clean-up at the end of the pass.
        ProductData product;
        product.SetMediaTypeInTraysAllowed(allowed);
        strings.SetProductData(&product);
        ApplicationFeatureServices& services = Bind();
        // A tray the device named like the media type "labels".
        const ValueId labelsTray = model->GetCapabilitiesRef().GetValueIdForStringValue(
            FeatureId(F(193)), CXString("labels"), CXString("Labels drawer"));
        ASSERT_NE(labelsTray.GetValueEnum(), VALUE_ENUM_UNSPECIFIED);
        // The tray is recognised as a media type in both passes; the product's permission decides
        // just whether the rebuilt mappings offer it as a tray.
        EXPECT_TRUE(services.IsTrayMediaType(labelsTray));
        EXPECT_EQ(services.GetTrayMediaType(labelsTray), V(6805));
        services.RebuildTrayMappings();
        std::vector<ValueId> trays;
        model->GetCapabilitiesRef().GetSupportedValues(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, F(193)), trays);
        EXPECT_EQ(std::find(trays.begin(), trays.end(), labelsTray) != trays.end(), allowed) << allowed;
        // The model goes first, then the loader's pointer is cleared, and after that the product
        // data ends with the pass.
        model.reset();
        strings.SetProductData(nullptr);
    }
}

TEST_F(BoundServices, AResetDropsUserRecordsOfTraysTheModelDoesNotOffer)
{
    // Made by hand and not through Bind, since the mappings have to be saved before a model
    // exists; BindAgain then keeps these same services.
    held = std::make_unique<PrinterServices>(printer.handle, &strings);
    ASSERT_TRUE(held->services.SetTrayMappings(
        CXString("Offered"), {Bin(1, 7147, "Top"), Bin(2, 7153, "Tray one"), Bin(3, 7151, "Bypass")}));
    BindAgain();
    TrayHandler& handler = *held->services.GetTrayHandler(false);
    handler.Reset();
    // Of bins 1, 2 and 3 the second maps to a tray the model lacks. The reset drops it, so bin 3
    // moves up to index 1.
    ASSERT_EQ(handler.GetUserMappings().size(), 2u) << "tray-1 is not offered";
    EXPECT_EQ(handler.GetUserMappings()[1].binId, 3);
    // The printer data keeps all three until the next save.
    PrinterServices reader(printer.handle, &strings);
    std::vector<_tag_InputBinRec> stored;
    reader.services.GetTrayMappings(stored);
    EXPECT_EQ(stored.size(), 3u);
}

}  // namespace applicationfeatureservices_test
