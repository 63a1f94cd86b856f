// The public DEVMODE's paper fields made to agree with one page size.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/tests/servicestesting.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/cforms.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/productstringloader.h"

namespace xdevmodepapersize_test {

using namespace servicestesting;
using namespace DataModelIds;
using tavik::test::DevmodeBuilder;

constexpr DWORD kDimensionBits = DM_PAPERLENGTH | DM_PAPERWIDTH;
constexpr DWORD kPaperBits = DM_PAPERSIZE | kDimensionBits | DM_FORMNAME;

// The paper fields as a DEVMODE holds them.
struct PaperFields {
    SHORT paperSize = 0;
    SHORT width = 0;
    SHORT length = 0;
    DWORD bits = 0;  // of kPaperBits
    std::u16string formName;
};

void Apply(DEVMODEW& dm, const PaperFields& fields)
{
    dm.dmPaperSize = fields.paperSize;
    dm.dmPaperWidth = fields.width;
    dm.dmPaperLength = fields.length;
    dm.dmFields = (dm.dmFields & ~kPaperBits) | fields.bits;
    std::memset(dm.dmFormName, 0, sizeof dm.dmFormName);
    std::copy_n(fields.formName.data(), std::min<std::size_t>(fields.formName.size(), CCHFORMNAME), dm.dmFormName);
}

PaperFields Read(const DEVMODEW& dm)
{
    PaperFields fields{dm.dmPaperSize, dm.dmPaperWidth, dm.dmPaperLength, dm.dmFields & kPaperBits, {}};
    for (std::size_t i = 0; i < CCHFORMNAME && dm.dmFormName[i] != u'\0'; ++i) {
        fields.formName.push_back(dm.dmFormName[i]);
    }
    return fields;
}

std::string Describe(const PaperFields& f)
{
    return std::to_string(f.paperSize) + " " + std::to_string(f.width) + "x" + std::to_string(f.length) + " bits " +
           std::to_string(f.bits) + " '" + CXString(f.formName).ToUtf8() + "'";
}

std::u16string U16(const CXString& text)
{
    return text.Str();
}

class PaperSize : public tavik::test::StateRootTest {
protected:
    std::unique_ptr<PrinterServices> Services(const DevmodeBuilder& builder = DevmodeBuilder())
    {
        return std::make_unique<PrinterServices>(printer.handle, &strings, builder);
    }
    std::u16string FormNameOf(ApplicationFeatureServices& services, int value)
    {
        const PageSize size = services.GetPageSize(ValueId(static_cast<tagValueEnum>(value)));
        return U16(!size.GetMsFormName().IsEmpty() ? size.GetMsFormName() : size.GetDisplayString());
    }

    ServicesPrinter printer;
    ProductStringLoader strings;
};

TEST_F(PaperSize, FieldsResolvedThroughThePaperNumberTheNameOrTheDimensions)
{
    printer.StorePapers({Paper(5, 5, 2159, 3556, 6432, 25001, "Legal Paper")});
    const std::u16string thirtyTwo(32, u'Z');
    struct Case {
        const char* what;
        PaperFields in;
        PaperFields out;  // formName "=" stands for the page size's own name
        int namedAfter;
    };
    const Case cases[] = {
        {"3 becomes 17", {3, 0, 0, DM_PAPERSIZE, u""}, {17, 2794, 4318, DM_PAPERSIZE, u"="}, 6431},
        {"the dimensions swapped", {0, 2970, 2100, 0, u""}, {9, 2100, 2970, DM_PAPERSIZE, u"="}, 6436},
        {"a custom size keeps 256",
         {256, 2100, 2970, kPaperBits, u"Junk"},
         {256, 2100, 2970, kDimensionBits, u""},
         0},
        {"by the form name",
         {0, 0, 0, DM_FORMNAME, u"Legal Paper"},
         {5, 2159, 3556, DM_PAPERSIZE | DM_FORMNAME, u"="},
         6432},
        {"an unknown number, then its form name",
         {250, 0, 0, DM_PAPERSIZE, u"Legal Paper"},
         {5, 2159, 3556, DM_PAPERSIZE, u"="},
         6432},
        {"a form name filling its field is read within it",
         {0, 2159, 2794, DM_FORMNAME, thirtyTwo},
         {1, 2159, 2794, DM_PAPERSIZE | DM_FORMNAME, u"="},
         6430},
    };
    for (const Case& c : cases) {
        auto held = Services();
        Apply(*held->Devmode(), c.in);
        ASSERT_TRUE(XDevmode::ResolvePaperSize(printer.handle, held->Devmode(), &held->services)) << c.what;
        PaperFields expected = c.out;
        if (expected.formName == u"=") {
            expected.formName = FormNameOf(held->services, c.namedAfter);
        }
        EXPECT_EQ(Describe(Read(*held->Devmode())), Describe(expected)) << c.what;
    }
}

TEST_F(PaperSize, DimensionsOfNoSizeMakeACustomSize)
{
    auto held = Services();
    Apply(*held->Devmode(), {0, 1234, 1876, DM_FORMNAME, u"Old name"});
    ASSERT_TRUE(XDevmode::ResolvePaperSize(printer.handle, held->Devmode(), &held->services));
    const PaperFields out = Read(*held->Devmode());
    EXPECT_GE(out.paperSize, 10000);
    EXPECT_EQ(out.width, 1234);
    EXPECT_EQ(out.length, 1876);
    EXPECT_EQ(out.bits, DM_PAPERSIZE | kDimensionBits) << "no form name for a custom size";
    EXPECT_TRUE(out.formName.empty());
    // Found again by its number.
    Apply(*held->Devmode(), {out.paperSize, 0, 0, DM_PAPERSIZE, u""});
    ASSERT_TRUE(XDevmode::ResolvePaperSize(printer.handle, held->Devmode(), &held->services));
    EXPECT_EQ(Describe(Read(*held->Devmode())), Describe(out));
}

TEST_F(PaperSize, AFormNameIsCutTo31CharactersAndTerminated)
{
    const std::string forty = "A paper name of forty characters, 123456";
    ASSERT_EQ(forty.size(), 40u);
    auto held = Services();
    held->services.AddPageSize(Dimension(150, DU_MILLIMETRES), Dimension(200, DU_MILLIMETRES),
                               ValueId(static_cast<tagValueEnum>(7490)), true, 300, CXString(forty.c_str()));
    DEVMODEW& dm = *held->Devmode();
    Apply(dm, {300, 0, 0, DM_PAPERSIZE, u""});
    ASSERT_TRUE(XDevmode::ResolvePaperSize(printer.handle, &dm, &held->services));
    EXPECT_EQ(CXString(Read(dm).formName).ToUtf8(), forty.substr(0, 31));
    EXPECT_EQ(dm.dmFormName[31], u'\0');
    EXPECT_EQ(dm.dmPaperSize, 300);
}

TEST_F(PaperSize, NothingFoundGivesTheLocalesPaperWithServicesAndFalseWithout)
{
    struct Case {
        const char* locale;
        PaperFields out;
    };
    const Case cases[] = {
        {"english", {1, 2159, 2794, DM_PAPERSIZE, u""}},
        {"metric", {9, 2100, 2970, DM_PAPERSIZE, u""}},
    };
    const PaperFields unknown{250, 0, 0, DM_PAPERSIZE | kDimensionBits | DM_FORMNAME, u""};
    for (const Case& c : cases) {
        const tavik::test::ScopedEnvironment sizes("TAVIK_PAPER_SIZES", c.locale);
        auto held = Services();
        Apply(*held->Devmode(), unknown);
        EXPECT_FALSE(XDevmode::ResolvePaperSize(printer.handle, held->Devmode(), nullptr));
        EXPECT_EQ(Describe(Read(*held->Devmode())), Describe(unknown)) << c.locale;

        ASSERT_TRUE(XDevmode::ResolvePaperSize(printer.handle, held->Devmode(), &held->services));
        PaperFields expected = c.out;
        expected.formName = FormNameOf(held->services, expected.paperSize == 1 ? 6430 : 6436);
        EXPECT_EQ(Describe(Read(*held->Devmode())), Describe(expected)) << c.locale;
    }
}

TEST_F(PaperSize, WithoutServicesOnlyTheNumberAndTheOrderChange)
{
    auto held = Services();
    Apply(*held->Devmode(), {3, 4318, 2794, DM_PAPERSIZE, u"Tabloid"});
    EXPECT_FALSE(XDevmode::ResolvePaperSize(printer.handle, held->Devmode(), nullptr));
    EXPECT_EQ(Describe(Read(*held->Devmode())), Describe({17, 2794, 4318, DM_PAPERSIZE, u"Tabloid"}));
    EXPECT_FALSE(XDevmode::ResolvePaperSize(printer.handle, nullptr, &held->services));
}

TEST_F(PaperSize, TheSpreadsheetFormNumberFallbackNeedsTheDeviceSettingTheApplicationAndABuiltInForm)
{
    struct Case {
        const char* what;
        bool deviceSetting;
        const char16_t* application;  // null: no private block entry
        std::uint32_t formFlags;
        const char* locale;
        bool replaced;
    };
    const Case cases[] = {
        {"metric", true, u"excel.exe", CForms::kPrinterForm, "metric", true},
        {"english", true, u"excel.exe", CForms::kPrinterForm, "english", true},
        {"without the device setting", false, u"excel.exe", CForms::kPrinterForm, "metric", false},
        {"a user form", true, u"excel.exe", CForms::kUserForm, "metric", false},
        {"another application", true, u"winword.exe", CForms::kPrinterForm, "metric", false},
        {"no application", true, nullptr, CForms::kPrinterForm, "metric", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const tavik::test::ScopedEnvironment sizes("TAVIK_PAPER_SIZES", c.locale);
        const ServicesPrinter own(("Spreadsheet Printer " + std::to_string(++n)).c_str());
        CForms forms(own.handle, true);
        ASSERT_TRUE(forms.AddFormW(CXString("Odd Form"), 123000, 187000, c.formFlags)) << c.what;
        ASSERT_EQ(forms.GetCount(), 119u);
        AttributeBytesRawList settings;
        settings.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(720),
                                                  std::make_unique<AttributeBytesBooleanValue>(c.deviceSetting, true)));
        own.printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                        settings.GetAttributeBytesRawListState());
        DevmodeBuilder builder;
        if (c.application != nullptr) {
            builder.StringEntry(XDevmode::kEntryApplicationName, c.application);
        }
        PrinterServices held(own.handle, &strings, builder);
        Apply(*held.Devmode(), {119, 0, 0, DM_PAPERSIZE, u""});
        ASSERT_TRUE(XDevmode::ResolvePaperSize(own.handle, held.Devmode(), &held.services)) << c.what;
        const SHORT standard = std::string(c.locale) == "metric" ? 9 : 1;
        if (c.replaced) {
            EXPECT_EQ(held.Devmode()->dmPaperSize, standard) << c.what;
        } else {
            // The form's number was searched: its size made a custom size.
            EXPECT_GE(held.Devmode()->dmPaperSize, 10000) << c.what;
        }
    }
}

}  // namespace xdevmodepapersize_test
