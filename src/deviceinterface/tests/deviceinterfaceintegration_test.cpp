// What the device interface adds while a model is populated: the driver's
// features with their values, ranges and printer defaults, and the
// identification of printer and driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "integrationmodeltesting.h"
#include "deviceinterface/productidlists.h"
#include "spooler/printerdriverdirectory.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/registrykey.h"

#include <fstream>
#include <limits.h>

namespace deviceinterfaceintegration_test {

using namespace integrationmodeltesting;
using namespace DataModelValues;

// Names for some of the feature numbers used below. S() turns a number, or a path of numbers, into
// a setting identifier for the model helper, while F() gives the feature on its own for the typed
// getters.
constexpr std::int32_t kJobNotification = 1043;
constexpr std::int32_t kCompanyName = 607;
constexpr std::int32_t kTabShiftUnits = 1095;
constexpr std::int32_t kJobIdentification = 931;

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // Keeps the name as a pointer without copying its text, so the name must outlive the object,
    // as the string literal passed below does. The value is needed during the call alone, because
    // setenv copies it.
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may stop being valid once the environment changes.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        // The last argument lets the new value replace one that is already set.
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        // A variable that was set but empty comes back as empty, and one that was not set is
        // removed again. The optional tells these two apart, which a plain string could not.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Either condition alone brings the feature in. Without both, the feature is unsupported and its
// option list is empty, so the last row checks presence by the driver value and the middle one by
// the product information.
TEST(DeviceInterfaceIntegration, JobNotificationComesOnlyWithJobTracking)
{
    const struct {
        const char* name;
        bool tkds;
        bool mobile;
        bool offered;
    } cases[] = {
        {"no tracking", false, false, false},
        {"a device with the web service", true, false, true},
        {"the mobile-printing driver", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceModel model([&c](ProductData& product, HANDLE printer) {
            if (c.tkds) {
                product.SetInfo("TKDS_SUPPORT", "1");
            }
            // Written in each row, as 0 where the driver is not the mobile one, so that a row does
            // not depend on what the printer's data held before.
            Printer(printer).SetPrinterDataDword("TavikRoamwellDriver", c.mobile ? 1 : 0);
        });
        EXPECT_EQ(model.Supported(S(kJobNotification)), c.offered);
        if (c.offered) {
            // Comparing whole vectors checks the order and the number of the options as well as
            // their presence: on comes first, then off.
            EXPECT_EQ(model.Options(S(kJobNotification)),
                      (std::vector<std::int32_t>{VAL_TKDV_NOTIFICATION_ON, VAL_TKDV_NOTIFICATION_OFF}));
            EXPECT_EQ(model.Default(S(kJobNotification)), VAL_TKDV_NOTIFICATION_ON);
        } else {
            EXPECT_TRUE(model.Options(S(kJobNotification)).empty());
        }
    }
}

// Three partner companies are shown as they are. An unspecified company, the maker itself and a
// value that is no partner here, such as VAL_TKDV_TAMARACK, are all shown as
// VAL_TKDV_PRINTER_COMPANY_NAME_TAVIK.
TEST(DeviceInterfaceIntegration, TheCompanyIsAPartnerOrElseTheMaker)
{
    const struct {
        std::int32_t company;
        std::int32_t shown;
    } cases[] = {
        {VAL_TKDV_PRINTER_COMPANY_NAME_NORVELLA, VAL_TKDV_PRINTER_COMPANY_NAME_NORVELLA},
        {VAL_TKDV_PRINTER_COMPANY_NAME_MARL, VAL_TKDV_PRINTER_COMPANY_NAME_MARL},
        {VAL_TKDV_PRINTER_COMPANY_NAME_VELMAR, VAL_TKDV_PRINTER_COMPANY_NAME_VELMAR},
        {VAL_UNSPECIFIED, VAL_TKDV_PRINTER_COMPANY_NAME_TAVIK},
        {VAL_TKDV_PRINTER_COMPANY_NAME_TAVIK, VAL_TKDV_PRINTER_COMPANY_NAME_TAVIK},
        {VAL_TKDV_TAMARACK, VAL_TKDV_PRINTER_COMPANY_NAME_TAVIK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        DeviceModel model([&c](ProductData& product, HANDLE) { product.SetCompanyName(c.company); });
        // The shown company is the single option as well as the default, so the user has nothing
        // else to choose.
        EXPECT_EQ(model.Options(S(kCompanyName)), std::vector<std::int32_t>{c.shown});
        EXPECT_EQ(model.Default(S(kCompanyName)), c.shown);
    }
}

TEST(DeviceInterfaceIntegration, TabMarginsComeWithTheBypassTrayAndTheirUnitsFollowThePaperSizes)
{
    // The units of the first row are a filler: without the bypass media type the loop goes on to
    // the next row before it reads them.
    const struct {
        const char* name;
        bool bypass;
        const char* paperSizes;
        std::int32_t units;
    } cases[] = {
        {"no bypass tray media type", false, "english", 0},
        {"inch paper sizes", true, "english", VAL_DRV_UNITS_INCHES},
        {"metric paper sizes", true, "metric", VAL_DRV_UNITS_MILLIMETERS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must stand before the model, which is populated in its constructor and has to see the
        // paper sizes of this row. As locals are destroyed in reverse order, the variable also
        // stays set until the model is gone.
        const ScopedEnvironment paper("TAVIK_PAPER_SIZES", c.paperSizes);
        DeviceModel model({}, [&c](SourceDataIntegratorInterfaces& integrator) {
            if (!c.bypass) {
                // Taking feature 859 out of the capabilities makes a printer without the bypass
                // tray media type. The four tab margin features must then be missing together.
                integrator.GetCapabilitiesIntegrator().RemoveFeatureCapability(S(859));
            }
        });
        for (const std::int32_t feature : {1094, 2434, 1093, 1095}) {
            EXPECT_EQ(model.Supported(S(feature)), c.bypass) << feature;
        }
        if (!c.bypass) {
            continue;
        }
        // The paper sizes move the default alone. Both units are offered in the same order,
        // millimetres first, for inch and for metric sizes.
        EXPECT_EQ(model.Options(S(kTabShiftUnits)),
                  (std::vector<std::int32_t>{VAL_DRV_UNITS_MILLIMETERS, VAL_DRV_UNITS_INCHES}));
        EXPECT_EQ(model.Default(S(kTabShiftUnits)), c.units);
        EXPECT_EQ(model.Options(S(2434)),
                  (std::vector<std::int32_t>{VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_NONE, VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_INCHES,
                                             VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_MM,
                                             VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_CUSTOM}));
        EXPECT_EQ(model.Default(S(2434)), VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_NONE);
        // Both bounds start at -1, outside the expected range of 0 to 99, so a call that succeeds
        // without filling them in would still be noticed.
        std::int32_t lower = -1;
        std::int32_t upper = -1;
        EXPECT_TRUE(model.Model().GetCapabilitiesRef().GetIntegerRange(S(1093), lower, upper));
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, 99);
        // Starts at 0, which differs from the expected default of 3, so a read that leaves the
        // variable untouched fails the check.
        std::int32_t count = 0;
        model.Model().GetDefaultSettings().GetIntegerFeature(F(1093)).GetValue(count, DataModelIds::UnsupportedFeatureAssertEnum(4));
        EXPECT_EQ(count, 3);
    }
}

// Some of the expected values are put in by the set-up and must come back unchanged: the model
// name as 542, the product id as 543 and the model version as 544. The remaining ones come from
// the integration or the build.
TEST(DeviceInterfaceIntegration, PrinterAndDriverAreIdentifiedInTheDefaults)
{
    DeviceModel model([](ProductData& product, HANDLE printer) {
        product.SetModelName("tkdv-upd-family_m");
        product.SetPrinterProductUniqueId("KX900");
        Printer(printer).SetPrinterDataDword("PrinterModelVersion", 4);
    });
    const ListOfFeaturesRef defaults = model.Model().GetDefaultSettings();
    // Reads a string default by feature number. The lambda holds a reference to the defaults, so
    // it must not be used after them or after the model they belong to.
    const auto text = [&defaults](std::int32_t feature) {
        CXString value;
        defaults.GetStringFeature(F(feature)).GetValue(value, DataModelIds::UnsupportedFeatureAssertEnum(4));
        return value.ToUtf8();
    };
    const auto number = [&defaults](std::int32_t feature) {
        // A default that is not written shows up as -1, which none of the set-up values uses.
        std::int32_t value = -1;
        defaults.GetIntegerFeature(F(feature)).GetValue(value, DataModelIds::UnsupportedFeatureAssertEnum(4));
        return value;
    };
    EXPECT_EQ(text(542), "tkdv-upd-family_m");
    EXPECT_EQ(text(543), "KX900");
    EXPECT_EQ(text(596), "q73H");
    EXPECT_EQ(number(544), 4);
    // The expected version is taken from the driver's own build constant, split into two 32-bit
    // halves, so this check needs no change when the version moves on. The casts are there because
    // integer features hold signed values.
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    gkoCurrentBuildDriverVersion.GetLongComponents(high, low);
    EXPECT_EQ(number(594), static_cast<std::int32_t>(high));
    EXPECT_EQ(number(595), static_cast<std::int32_t>(low));
    EXPECT_EQ(model.Default(S(421)), VAL_DEVICE_CONNECTION_NONE);
    // The constraint keeps the preview off, whatever the printer default.
    EXPECT_EQ(model.Option(S(963)), VAL_TKDV_PRINTPREVIEW_OFF);
    EXPECT_EQ(model.Default(S(487)), VAL_ADMIN_OVR_DEFAULTS_DISABLED);
    // The controller family is the product's, and the only choice.
    EXPECT_EQ(model.Options(S(285)), std::vector<std::int32_t>{VAL_UNSPECIFIED});
}

TEST(DeviceInterfaceIntegration, TheBannerSheetIsOfferedAndTheDefaultWhereJobSheetsAre)
{
    // Feature 706 is the job sheet capability. With it, the banner sheet heads the list and is the
    // default; without it, the first-page and all-pages choices remain and the default is left
    // unchecked.
    for (const bool jobSheets : {true, false}) {
        SCOPED_TRACE(jobSheets);
        DeviceModel model({}, [jobSheets](SourceDataIntegratorInterfaces& integrator) {
            if (!jobSheets) {
                integrator.GetCapabilitiesIntegrator().RemoveFeatureCapability(S(706));
            }
        });
        // The expected options are listed in enumerator order, since the comparison below depends
        // on order. This is why the banner sheet goes in at the front and not at the end.
        std::vector<std::int32_t> offered{VAL_PRINT_ID_FIRST_PAGE, VAL_PRINT_ID_ALL_PAGES};
        if (jobSheets) {
            offered.insert(offered.begin(), VAL_PRINT_ID_BANNER_SHEET);  // the lowest enumerator
            EXPECT_EQ(model.Default(S(kJobIdentification)), VAL_PRINT_ID_BANNER_SHEET);
        }
        EXPECT_EQ(model.Options(S(kJobIdentification)), offered);
    }
}

// Writes a file of the state folder's temporary folder; returns its path.
CXString WriteTemporaryFile(const char* name, const std::string& text)
{
    const std::string path = OperatingSystem::GetTempPathW().ToUtf8() + "/" + name;
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the path is handed to a model. A file of the same name is overwritten.
    std::ofstream(path) << text;
    return CXString::FromUtf8(path);
}

TEST(DeviceInterfaceIntegration, TheProductsConstraintFileIsImportedUnlessItsPathIsBlank)
{
    // The rule holds always and forces the sides to one-sided, so its effect can be seen on any
    // attempt to choose two-sided. The file is there in both rounds, which leaves the path as the
    // one difference between them.
    const CXString file = WriteTemporaryFile("productconstraints.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<inter-attribute-relationships version="1.0">
  <inter-attribute-relationship relationship-type="restriction" id="one-sided">
    <always/>
    <then>
      <attribute attribute-name="sides"/>
      <operation test-value="equal-to"><value syntax="keyword">one-sided</value></operation>
    </then>
  </inter-attribute-relationship>
</inter-attribute-relationships>
)");
    for (const bool blank : {false, true}) {
        SCOPED_TRACE(blank);
        // The blank path is two spaces and not an empty string, so this covers the case where the
        // path has a length but names nothing.
        DeviceModel model([&](ProductData& product, HANDLE) { product.SetPath(26, blank ? CXString("  ") : file); });
        // One-sided is set first to give both rounds the same start. Asking for two-sided then
        // ends at one-sided if the rule was imported, and at two-sided if it was not.
        model.Set(S(46), VAL_SIDES_ONE_SIDED);
        model.Set(S(46), VAL_TWO_SIDED_LONG_EDGE);
        EXPECT_EQ(model.Option(S(46)) == VAL_SIDES_ONE_SIDED, !blank);
    }
}

// How many constraints the integration adds for the printer set up so.
int ConstraintsFor(const std::function<void(ProductData&, HANDLE)>& setUp)
{
    // The usual product id is set before the caller's set-up runs, so that the set-up can replace
    // it, as the universal driver case below does with KX-UPD.
    const DeviceModel model([&](ProductData& product, HANDLE printer) {
        product.SetPrinterProductUniqueId("KX900");
        setUp(product, printer);
    });
    return model.ConstraintsAdded();
}

TEST(DeviceInterfaceIntegration, ConstraintsOfTheSetUpFileTheFallbackModelAndTheColourChange)
{
    // The count for an ordinary printer is measured and not written as a number. The checks below
    // compare differences, so they hold when the common constraints grow or shrink.
    const int plain = ConstraintsFor([](ProductData&, HANDLE) {});
    // The universal driver's product id gets the eleven rules of its fallback model.
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kUniversalDriver, "KX-UPD");
    EXPECT_EQ(ConstraintsFor([](ProductData& product, HANDLE) { product.SetPrinterProductUniqueId("KX-UPD"); }),
              plain + 11);
    // A product whose documents keep one colour mode.
    EXPECT_EQ(ConstraintsFor([](ProductData& product, HANDLE) { product.SetAllowColorChangeOnDoc(false); }),
              plain + 1);
    // Last, as the set-up file stays: a printer set up as the universal
    // driver offers no configuration file.
    EXPECT_EQ(ConstraintsFor([](ProductData&, HANDLE printer) {
                  char folder[PATH_MAX + 1] = {};
                  DWORD needed = 0;
                  // Null for the server and the environment asks for the local machine's own
                  // driver folder. The size is given in bytes, and the zeroed buffer has one byte
                  // more than PATH_MAX for the terminator.
                  GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder,
                                             &needed);
                  // The subfolder must exist before the next statement, because an output stream
                  // creates a file but not its folders.
                  OperatingSystem::CreateDirectoryW(CXString::FromUtf8(std::string(folder) + "/3"));
                  // The section is named after this printer, so the id applies to it alone. The
                  // stream closes with the statement, which puts the file in place while the
                  // printer is still being set up.
                  std::ofstream(std::string(folder) + "/3/" + Printer::kSetupFileName)
                      << "[" << Utf16ToUtf8(GetPrinterNameFromHandle(printer)) << "]\nPrinterProductUniqueId=UNIV\n";
              }),
              plain + 2);
}

// The driver's colour mode follows the job's colour: always for products
// below job-ticket level 1.0, else only while the user asks for it.
TEST(DeviceInterfaceIntegration, TheDriversColourModeFollowsTheJobsColour)
{
    // With no ticket level the colour is followed even though synchronisation is off. At level 1.0
    // the same setting stops it, and switching synchronisation on brings it back.
    const struct {
        const char* name;
        const char* ticketLevel;
        std::int32_t sync;
        bool follows;
    } cases[] = {
        {"no job tickets", "", VAL_SYNC_BW_OFF, true},
        {"job tickets, synchronised", "1.0", VAL_SYNC_BW_ON, true},
        {"job tickets, not synchronised", "1.0", VAL_SYNC_BW_OFF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceModel model([&c](ProductData& product, HANDLE) { product.SetInfo("TKPT_SUPPORT", c.ticketLevel); },
                          [&c](SourceDataIntegratorInterfaces& integrator) {
                              // PostScript leaves the monochrome rules idle.
                              integrator.GetDefaultSettings().GetOptionFeature(F(231)).SetValue(V(VAL_PDL_PS));
                              integrator.GetDefaultSettings().GetOptionFeature(F(972)).SetValue(V(c.sync));
                              // Features 9 and 115 both start in colour, so a change of 9 to
                              // monochrome can be told from its starting value.
                              integrator.GetDefaultSettings().GetOptionFeature(F(9)).SetValue(V(VAL_COLOR));
                              integrator.GetDefaultSettings().GetOptionFeature(F(115)).SetValue(V(VAL_COLOR));
                          });
        // The last check means something only if the synchronisation value survived population.
        // The assertion therefore ends the test at once if a constraint or another source has
        // changed it.
        ASSERT_EQ(model.Option(S(972)), c.sync);
        // The job's colour, 115, is changed and the driver's mode, 9, is watched. It turns
        // monochrome where the row says it follows and stays different otherwise.
        model.Set(S(115), VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE);
        EXPECT_EQ(model.Option(S(9)) == VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE, c.follows);
    }
}

TEST(DeviceInterfaceIntegration, TheTwoSidedTrimmerOffersTopAndBottomTrimmingInFourPlaces)
{
    for (const bool trimmer : {true, false}) {
        SCOPED_TRACE(trimmer);
        DeviceModel model({}, [trimmer](SourceDataIntegratorInterfaces& integrator) {
            if (trimmer) {
                ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
                // The trimmer needs its surroundings as well: 926, 209 and 739 at the top level,
                // 1103 and 769 inside 209, and 1109 inside 926. Only then is 1109 given the value
                // that says the trimmer is installed.
                capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {F(926), F(209), F(739)}, true);
                capabilities.AddListOfFeaturesSupportedCapability(S(209), {F(1103), F(769)}, true);
                capabilities.AddListOfFeaturesSupportedCapability(S(926), {F(1109)}, true);
                capabilities.AddOptionsCapability(S(926, 1109), {V(VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_INSTALLED)},
                                                  false);
            }
        });
        EXPECT_EQ(model.Supported(S(1100)), trimmer);
        const std::vector<std::int32_t> trim = trimmer ? std::vector<std::int32_t>{VAL_TKDV_TRIM_TOP_BOTTOM}
                                                       : std::vector<std::int32_t>{};
        // The same feature is looked up at the top level, under both members of 209 and under 739.
        // Without the trimmer each of these places must give an empty list.
        for (const SettingIdentifier& place : {S(1100), S(209, 1103, 1100), S(209, 769, 1100), S(739, 1100)}) {
            EXPECT_EQ(model.Options(place), trim);
        }
    }
}

// Stores the product ids of one list as a single string under the settings key. A list must be set
// before the model that should see it is built.
void SetList(const char* list, const char* ids)
{
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true).SetStringValue(list, ids);
}

void SetDriverCapability(HANDLE printer, std::uint32_t bits)
{
    Printer(printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, bits);
}

TEST(DeviceInterfaceIntegration, TheListedProductLosesItsBannerSheetWithDriverCapability200)
{
    SetList(ProductIdLists::kNoBannerSheet, "KX900");
    // The list and the capability bit are both needed. The second row keeps the listed product but
    // changes the bit, and the third keeps the bit but takes a product that is not listed; both
    // keep the banner sheet.
    const struct {
        const char* productId;
        std::uint32_t bits;
        bool banner;
    } cases[] = {
        {"KX900", 0x200, false},
        {"KX900", 0x400, true},
        {"KX910", 0x200, true},
    };
    for (const auto& c : cases) {
        // The trace shows the bits in decimal, so 0x200 appears as 512 and 0x400 as 1024.
        SCOPED_TRACE(std::string(c.productId) + " " + std::to_string(c.bits));
        DeviceModel model([&c](ProductData& product, HANDLE printer) {
            product.SetPrinterProductUniqueId(c.productId);
            SetDriverCapability(printer, c.bits);
        });
        EXPECT_EQ(model.Supported(S(706)), c.banner);
        // Losing the banner sheet must show in three places: the job sheet feature 706, the job
        // identification options and the job identification default.
        const std::vector<std::int32_t> offered = model.Options(S(kJobIdentification));
        EXPECT_EQ(std::find(offered.begin(), offered.end(), VAL_PRINT_ID_BANNER_SHEET) != offered.end(), c.banner);
        EXPECT_EQ(model.Default(S(kJobIdentification)) == VAL_PRINT_ID_BANNER_SHEET, c.banner);
    }
}

// The print quality defaults of the listed products, applied in order: a
// later one wins.
TEST(DeviceInterfaceIntegration, PrintQualityDefaultsFollowTheListsAndTheDriverCapabilities)
{
    // Ids are separated by spaces in this list and by commas in the next, so both forms are
    // covered. KX-DE is on two lists on purpose, to show which one wins.
    SetList(ProductIdLists::kTamarackStandardQuality, "KX-C1 KX-C2");
    SetList(ProductIdLists::kStandardQuality, "KX-D1,KX-D2,KX-DE");
    SetList(ProductIdLists::kEnhancedQuality, "KX-DE");
    // Marks the rows in which no list applies and the device's own default must remain.
    const std::int32_t none = 0;
    // The first list needs the Tamarack family and bit 0x80, so KX-C2 fails once by family and
    // once by bit. The standard list works with 0x40 or 0x400 but not with 0x200. KX-DE becomes
    // enhanced with 0x40, where the later list wins, and stays standard with 0x400, where the
    // enhanced list does not apply.
    const struct {
        const char* productId;
        std::int32_t family;
        std::uint32_t bits;
        std::int32_t quality;
    } cases[] = {
        {"KX-C1", VAL_TKDV_TAMARACK, 0x80, VAL_PRINT_QUALITY_LEVEL_STANDARD},
        {"KX-C2", VAL_TKDV_HALCYON, 0x80, none},
        {"KX-C2", VAL_TKDV_TAMARACK, 0x40, none},
        {"KX-D1", VAL_UNSPECIFIED, 0x40, VAL_PRINT_QUALITY_LEVEL_STANDARD},
        {"KX-D2", VAL_UNSPECIFIED, 0x400, VAL_PRINT_QUALITY_LEVEL_STANDARD},
        {"KX-D2", VAL_UNSPECIFIED, 0x200, none},
        {"KX-DE", VAL_UNSPECIFIED, 0x40, VAL_PRINT_QUALITY_LEVEL_ENHANCED},
        {"KX-DE", VAL_UNSPECIFIED, 0x400, VAL_PRINT_QUALITY_LEVEL_STANDARD},
    };
    // The default without any listed product is read from a model of its own, which is gone again
    // before the rows build theirs.
    std::int32_t deviceDefault = 0;
    {
        const DeviceModel plain;
        deviceDefault = const_cast<DeviceModel&>(plain).Default(S(52));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + " " + std::to_string(c.bits));
        DeviceModel model([&c](ProductData& product, HANDLE printer) {
            product.SetPrinterProductUniqueId(c.productId);
            product.SetControllerFamily(c.family);
            SetDriverCapability(printer, c.bits);
        });
        EXPECT_EQ(model.Default(S(52)), c.quality == none ? deviceDefault : c.quality);
    }
}

}  // namespace deviceinterfaceintegration_test
