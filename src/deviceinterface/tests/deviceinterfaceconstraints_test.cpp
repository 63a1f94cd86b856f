// The device interface's code-built constraints acting on a live model: the
// set of every device with its print-processor gate, the universal
// configuration's set and those of the halcyon and tamarack families.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "integrationmodeltesting.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"

namespace deviceinterfaceconstraints_test {

using namespace integrationmodeltesting;
using namespace DataModelValues;

// Builds a fresh DeviceModel for each case and checks what the constraints do to it. Up to two
// callbacks shape the model: one fills the product data or the printer's stored values, the other
// prepares capabilities and defaults through the Support helpers and SetDefault. Some tests then
// change a setting and read back its value, its offered values or its disabled state, while others
// compare ConstraintsAdded() between models. OtherValue supplies a test value that differs from
// the one a constraint would force. Direct writes through Current() are followed by
// NotifyObservers() or Set() before anything is checked.
constexpr std::int32_t kPdl = 231;
constexpr std::int32_t kFitForceToPage = 219;
constexpr std::int32_t kScalingFitTo = 160;
constexpr std::int32_t kAnchorPoint = 161;
constexpr std::int32_t kImageCompression = 1050;
constexpr std::int32_t kPageLayout = 215;
constexpr std::int32_t kInstalledOptions = 926;
constexpr std::int32_t kSides = 46;
constexpr std::int32_t kMediaCol = 210;
constexpr std::int32_t kInputTray = 193;
constexpr std::int32_t kInputTrays = 262;
constexpr std::int32_t kColorSupported = 247;
constexpr std::int32_t kColorEffects = 115;
constexpr std::int32_t kDarkness = 152;
constexpr std::int32_t kColorCapability = 233;
constexpr std::int32_t kDeliveryUnit = 263;
constexpr std::int32_t kHolePunchUnit = 264;
// Values of the delivery and hole-punch units of the installed options.
constexpr std::int32_t kOffsetCatchTray = 7789;
constexpr std::int32_t kSimpleCatchTray = 7790;
constexpr std::int32_t kBasicOfficeFinisher = 7795;
constexpr std::int32_t kPunchThreeHoles = 7832;
constexpr std::int32_t kNoHolePunch = 7831;

// Makes the integer feature of the job root supported with its default.
void SupportInteger(SourceDataIntegratorInterfaces& integrator, std::int32_t feature, std::int32_t lower,
                    std::int32_t upper, std::int32_t initial)
{
    // The three steps belong together: the feature is listed at the job root, which the empty
    // SettingIdentifier stands for, then given its range, then its default. The caller keeps
    // initial within lower and upper, as with 25, 400 and 100 for the scaling.
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {F(feature)}, true);
    capabilities.AddIntegerRangeCapability(S(feature), lower, upper);
    integrator.GetDefaultSettings().GetIntegerFeature(F(feature)).SetValue(initial);
}

// Makes the option of the collection supported with those values, the
// first the default.
void SupportMember(SourceDataIntegratorInterfaces& integrator, std::int32_t collection, std::int32_t feature,
                   std::initializer_list<std::int32_t> values)
{
    // The path is built from the top down: the collection is listed at the job root, then the
    // feature inside the collection, and then the values at S(collection, feature). A second call
    // for the same collection adds another member, which is how the hole-punch test gets both a
    // delivery unit and a punch unit under the installed options.
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {F(collection)}, true);
    capabilities.AddListOfFeaturesSupportedCapability(S(collection), {F(feature)}, true);
    std::vector<ValueId> ids;
    for (const std::int32_t value : values) {
        ids.push_back(V(value));
    }
    capabilities.AddOptionsCapability(S(collection, feature), ids, false);
    // The list must hold at least one value, because front() on an empty vector is undefined. Its
    // order matters to the callers: {kPunchThreeHoles, kNoHolePunch} starts the model with the
    // punch installed, and swapping the two would break the test that relies on it.
    integrator.GetDefaultSettings().GetOptionFeatureFromContext(S(collection, feature)).SetValue(ids.front());
}

// Reaches option features at the job root only, and changes the default without touching the
// offered values. Tests that never set the language on the live model depend on this call alone to
// choose it.
void SetDefault(SourceDataIntegratorInterfaces& integrator, std::int32_t feature, std::int32_t value)
{
    integrator.GetDefaultSettings().GetOptionFeature(F(feature)).SetValue(V(value));
}

// A value the device offers for the feature, other than the one given
// (the constraints may have taken the others from the capabilities).
std::int32_t OtherValue(DeviceModel&, std::int32_t feature, std::int32_t than)
{
    // Searches the fixed table of device options and not the model, whose parameter is unnamed for
    // that reason. The first match in table order wins, and a feature listed more than once is
    // searched through all its entries. With VAL_UNSPECIFIED as the value to avoid, the result is
    // simply the first specified value.
    for (const devicelikemodel::OptionFeature& option : devicelikemodel::DeviceOptions()) {
        if (option.feature.GetFeatureEnum() != feature) {
            continue;
        }
        for (const ValueId& value : option.values) {
            if (value.GetValueEnum() != than && value.GetValueEnum() != VAL_UNSPECIFIED) {
                return value.GetValueEnum();
            }
        }
    }
    // ADD_FAILURE marks the test as failed but does not end it, so a value must still be returned.
    // The caller then goes on with the very value it wanted to avoid, and its later checks say
    // little; this message is the one to read first.
    ADD_FAILURE() << "feature " << feature << " offers no other value";
    return than;
}

TEST(DeviceInterfaceConstraints, PrintPreviewIsOffAndItsOtherValueIsGone)
{
    DeviceModel model;
    EXPECT_EQ(model.Option(S(963)), VAL_TKDV_PRINTPREVIEW_OFF);
    EXPECT_EQ(model.Options(S(963)), (std::vector<std::int32_t>{VAL_TKDV_PRINTPREVIEW_OFF}));
    // The value is set although it is no longer offered. This shows that the constraint also puts
    // the setting itself back and does more than shorten the list of choices.
    model.Set(S(963), VAL_TKDV_PRINTPREVIEW_ON);
    EXPECT_EQ(model.Option(S(963)), VAL_TKDV_PRINTPREVIEW_OFF);
}

// The page-composition features pinned for a language, with and without
// page layout: a user's change is put back or kept.
TEST(DeviceInterfaceConstraints, PageCompositionIsNeutralWithoutPageLayoutOrForOtherLanguages)
{
    // Two conditions lead to a pin: page layout is absent, or the language is neither PostScript,
    // XPS nor PDF. The first two rows differ in page layout alone, so they isolate the first
    // condition; the last two keep page layout and isolate the second.
    const struct {
        const char* name;
        bool pageLayout;
        std::int32_t language;
        bool pinned;
    } cases[] = {
        {"no page layout, PostScript", false, VAL_PDL_PS, true},
        {"page layout, PostScript", true, VAL_PDL_PS, false},
        {"page layout, XPS", true, VAL_PDL_XPS, false},
        {"page layout, PDF", true, VAL_PDL_PDF, false},
        {"page layout, PCL 5", true, VAL_PDL_PCL5, true},
        {"page layout, PCL XL", true, VAL_PDL_PCLXL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceModel model({}, [&c](SourceDataIntegratorInterfaces& integrator) {
            // The model has page layout unless it is removed here. The ASSERT after construction
            // confirms both situations, so a row cannot pass because its starting point was wrong.
            if (!c.pageLayout) {
                integrator.GetCapabilitiesIntegrator().RemoveFeatureCapability(S(kPageLayout));
            }
            SupportInteger(integrator, kScalingFitTo, 25, 400, 100);
            SetDefault(integrator, kPdl, c.language);
        });
        ASSERT_EQ(model.Supported(S(kPageLayout)), c.pageLayout);
        // Both values must differ from the neutral ones, otherwise a setting that was put back
        // would look the same as one that was kept.
        const std::int32_t fit = OtherValue(model, kFitForceToPage, VAL_NO_SCALE);
        const std::int32_t anchor = OtherValue(model, kAnchorPoint, VAL_DRV_ANCHOR_POINT_CENTER);
        model.Set(S(kFitForceToPage), fit);
        model.Set(S(kAnchorPoint), anchor);
        // The integer is written straight into the current settings, so the observers have to be
        // notified before the result is read. 150 lies inside the range of 25 to 400 and differs
        // from the neutral 100, which makes the two outcomes distinguishable.
        model.Current().SetIntegerValue(S(kScalingFitTo), 150);
        model.Model().NotifyObservers();
        // Zero matches neither 100 nor 150, so a read that leaves the variable untouched fails the
        // check below.
        std::int32_t scaling = 0;
        model.Current().GetIntegerValue(S(kScalingFitTo), scaling);
        EXPECT_EQ(model.Option(S(kFitForceToPage)), c.pinned ? VAL_NO_SCALE : fit);
        EXPECT_EQ(model.Option(S(kAnchorPoint)), c.pinned ? VAL_DRV_ANCHOR_POINT_CENTER : anchor);
        EXPECT_EQ(scaling, c.pinned ? 100 : 150);
    }
}

TEST(DeviceInterfaceConstraints, ImageCompressionIsOnlyForPclXlAndPostScript)
{
    for (const std::int32_t language : {VAL_PDL_PCLXL, VAL_PDL_PS, VAL_PDL_PCL5, VAL_PDL_XPS, VAL_PDL_PDF}) {
        SCOPED_TRACE(language);
        DeviceModel model({}, [language](SourceDataIntegratorInterfaces& integrator) {
            SetDefault(integrator, kPdl, language);
        });
        const std::int32_t compression = OtherValue(model, kImageCompression, VAL_UNSPECIFIED);
        model.Set(S(kImageCompression), compression);
        const bool kept = language == VAL_PDL_PCLXL || language == VAL_PDL_PS;
        // Held at unspecified, the compression offers none of its values.
        EXPECT_EQ(model.Options(S(kImageCompression)).empty(), !kept);
        // The value is compared only where it should survive, for PCL XL and PostScript. For the
        // other three languages the empty list of choices checked above is the evidence.
        if (kept) {
            EXPECT_EQ(model.Option(S(kImageCompression)), compression);
        }
    }
}

// Which printers get the pins of other languages (five constraints), by
// the print-processor mask, the connection, where "TavikV5Print" is
// installed and whether the next-generation processor is in use.
TEST(DeviceInterfaceConstraints, ThePrintProcessorGateDecidesThePinsOfOtherLanguages)
{
    // The pins are lifted only when three things hold together: bit 16 of the mask is set (0x10000
    // is 1 << 16), the processor is installed on the side that counts, and it is in use. A local
    // printer looks at this machine and a remote one at the server. The last row has it on this
    // machine while the printer is remote, so it stays pinned.
    const struct {
        const char* name;
        std::uint32_t mask;
        bool remote;
        bool onMachine;
        bool onServer;
        bool inUse;
        bool pinned;
    } cases[] = {
        {"bit 16 clear", 0x1, false, true, true, true, true},
        {"local, installed, in use", 0x10000, false, true, false, true, false},
        {"local, installed, not in use", 0x10000, false, true, false, false, true},
        {"local, not installed", 0x10000, false, false, false, true, true},
        {"local, only the server has it", 0x10000, false, false, true, true, true},
        {"remote, server has it, in use", 0x10000, true, false, true, true, false},
        {"remote, only this machine has it", 0x10000, true, true, false, true, true},
    };
    // Set by pinned rows and read by the others, so the table must begin with a pinned row, as it
    // does. With an unpinned row first, the expected count would be 0 - 5 = -5.
    int ungatedCount = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CXString processorKey = CXString(Printer::kPrintProcessorsKey) + CXString("\\TavikV5Print");
        // Registry keys outlive the model, so the key is created or deleted for each row;
        // otherwise the fourth row would still find what the third one created. This happens
        // before the model is constructed, so that the constraints are built against the right
        // state.
        if (c.onMachine) {
            RegistryKey(3, processorKey, KEY_ALL_ACCESS, true);
        } else {
            RegistryKey(3, Printer::kPrintProcessorsKey, KEY_ALL_ACCESS, true).DeleteKeyAndSubkeys("TavikV5Print");
        }
        DeviceModel model(
            [&c](ProductData&, HANDLE printer) {
                // The conditions are stored as data of the printer itself, and the ProductData
                // argument is not needed. The flags are written as 0 as well as 1, so no row
                // depends on a value being absent or on what a previous row left.
                const Printer opened(printer);
                opened.SetPrinterDataDword("PrintProcessorInstalled", c.mask);
                opened.SetPrinterDataDword("RemotePrinterConnection", c.remote ? 1 : 0);
                opened.SetPrinterDataDword("ServerPrintProcessor.TavikV5Print", c.onServer ? 1 : 0);
                opened.SetPrinterDataDword("UsingTavikDovoVivPrintProcessor", c.inUse ? 1 : 0);
            },
            [](SourceDataIntegratorInterfaces& integrator) { SetDefault(integrator, kPdl, VAL_PDL_PCL5); });
        // PCL 5 is pinned even with page layout, as the page-composition test shows, so a fit
        // value that survives here can be credited to the gate.
        const std::int32_t fit = OtherValue(model, kFitForceToPage, VAL_NO_SCALE);
        model.Set(S(kFitForceToPage), fit);
        EXPECT_EQ(model.Option(S(kFitForceToPage)), c.pinned ? VAL_NO_SCALE : fit);
        if (c.pinned) {
            ungatedCount = model.ConstraintsAdded();
        } else {
            // Checks that the pins were left out and not merely inactive: an ungated model carries
            // exactly five constraints more than a gated one.
            EXPECT_EQ(model.ConstraintsAdded(), ungatedCount - 5);
        }
    }
}

// ---- The universal configuration and the families ----

// How many constraints the integration adds for a product id and family.
int ConstraintsFor(const char* productId, std::int32_t family)
{
    // The total includes the constraints that do not depend on the product, so a single result
    // means little by itself. Callers compare it with the count of a plain product. No integrator
    // callback is given, which keeps capabilities and defaults the same for all the models
    // counted.
    const DeviceModel model([&](ProductData& product, HANDLE) {
        product.SetPrinterProductUniqueId(productId);
        product.SetControllerFamily(family);
    });
    return model.ConstraintsAdded();
}

// The universal set (four), the halcyon set (two) and the tamarack set
// (three) only for "UNIV", compared exactly; other families add none.
TEST(DeviceInterfaceConstraints, TheUniversalAndFamilySetsAreAddedForTheUniversalProductOnly)
{
    // The baseline is a product that is not universal and has no family. The KX900 rows with a
    // family must come out equal to it, which shows that the family by itself adds nothing.
    const int plain = ConstraintsFor("KX900", VAL_UNSPECIFIED);
    const struct {
        const char* productId;
        std::int32_t family;
        int more;
    } cases[] = {
        {"UNIV", VAL_UNSPECIFIED, 4},
        {"univ", VAL_UNSPECIFIED, 0},
        {"", VAL_UNSPECIFIED, 0},
        {"UNIV", VAL_TKDV_HALCYON, 4 + 2},
        {"KX900", VAL_TKDV_HALCYON, 0},
        {"UNIV", VAL_TKDV_TAMARACK, 4 + 3},
        {"KX900", VAL_TKDV_TAMARACK, 0},
        {"UNIV", VAL_TKDV_QUILLN, 4},
        {"UNIV", VAL_TKDV_BASALT, 4},
        {"UNIV", VAL_TKDV_OBELISK, 4},
        {"UNIV", VAL_TKDV_LUDGATE, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + " " + std::to_string(c.family));
        // The production family has no black-and-white synchronisation.
        const int sync = c.family == VAL_TKDV_QUILLN ? 2 : 0;
        // For "UNIV" with the tamarack family this expects plain + 7. For "UNIV" with
        // VAL_TKDV_QUILLN it is plain + 4 - 2, a net gain of two, because two common constraints
        // are missing there.
        EXPECT_EQ(ConstraintsFor(c.productId, c.family), plain + c.more - sync);
    }
}

TEST(DeviceInterfaceConstraints, TamarackUniversalPrintsOneSidedWithoutADuplexUnit)
{
    const struct {
        const char* productId;
        std::int32_t duplex;
        bool oneSided;
    } cases[] = {
        {"UNIV", VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_NOT_INSTALLED, true},
        {"UNIV", VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_INSTALLED, false},
        {"KX900", VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_NOT_INSTALLED, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + " " + std::to_string(c.duplex));
        DeviceModel model(
            [&c](ProductData& product, HANDLE) {
                product.SetPrinterProductUniqueId(c.productId);
                product.SetControllerFamily(VAL_TKDV_TAMARACK);
            },
            [&c](SourceDataIntegratorInterfaces& integrator) {
                // A list of one value makes that value both the default and the sole choice, so
                // the model starts with the duplex unit in the state of the row and the test has
                // only the sides to change.
                SupportMember(integrator, kInstalledOptions, 271, {c.duplex});
            });
        // The sides are moved away from one-sided first; without that, a device that starts
        // one-sided would pass whether or not the constraint acted.
        model.Set(S(kSides), OtherValue(model, kSides, VAL_SIDES_ONE_SIDED));
        EXPECT_EQ(model.Option(S(kSides)) == VAL_SIDES_ONE_SIDED, c.oneSided);
    }
}

TEST(DeviceInterfaceConstraints, TheBuiltInSavedSettingIsNotForPostScriptOnTheListedProducts)
{
    // The list is stored before the loop, so that all the models built in it find the same two
    // product ids.
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kNoBuiltInSavedSettingWithPostScript, "KX900, KX910");
    const CXString name = TextResourceLoader::LoadStringW(1337);
    for (const char* productId : {"KX900", "KX910", "KX920", "UNIV"}) {
        for (const std::int32_t language : {VAL_PDL_PS, VAL_PDL_PCL5}) {
            SCOPED_TRACE(std::string(productId) + " " + std::to_string(language));
            // Filled inside the integrator callback and read after the model exists, which is why
            // the callback captures by reference. The value is looked up by its name from the text
            // resource, so its number is not known beforehand.
            ValueId builtIn;
            DeviceModel model(
                [productId](ProductData& product, HANDLE) {
                    product.SetPrinterProductUniqueId(productId);
                    product.SetControllerFamily(VAL_TKDV_TAMARACK);
                },
                [&](SourceDataIntegratorInterfaces& integrator) {
                    builtIn = ValueId::GetValueIdForStringValueHelper(F(220), name, nullptr);
                    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
                    capabilities.AddOptionsCapability(S(220), {builtIn}, true);
                    SetDefault(integrator, kPdl, language);
                });
            EXPECT_TRUE(ValueId::DoesValueIdExist(F(220), name));
            model.Set(S(220), builtIn.GetValueEnum());
            // rfind with position 0 is a prefix test. KX900 and KX910 pass it and are restricted
            // for PostScript; KX920 shares the prefix but is not in the stored list, so it is
            // excluded by name, and "UNIV" fails the prefix.
            const bool restricted = language == VAL_PDL_PS && std::string(productId).rfind("KX9", 0) == 0 &&
                                    std::string(productId) != "KX920";
            EXPECT_EQ(model.Option(S(220)) == builtIn.GetValueEnum(), !restricted);
            // The restriction does not take the value from the capabilities.
            const std::vector<std::int32_t> offered = model.Options(S(220));
            EXPECT_NE(std::find(offered.begin(), offered.end(), builtIn.GetValueEnum()), offered.end());
        }
    }
}

// The product of a printer with that product id, family and model name.
std::function<void(ProductData&, HANDLE)> Product(const char* productId, std::int32_t family,
                                                  const char* modelName = "")
{
    // The capture copies the pointers and not the characters, so the strings must outlive the
    // returned function. The callers pass string literals, which do; a c_str() of a temporary
    // would dangle.
    return [=](ProductData& product, HANDLE) {
        product.SetPrinterProductUniqueId(productId);
        product.SetControllerFamily(family);
        product.SetModelName(modelName);
    };
}

// Trays beyond those installed are taken from the job's media collection
// when the installed trays change.
TEST(DeviceInterfaceConstraints, HalcyonUniversalTakesTheTraysBeyondThoseInstalled)
{
    const struct {
        const char* productId;
        std::int32_t installed;
        bool tray4;
        bool tray5;
    } cases[] = {
        {"UNIV", VAL_2_TRAYS, false, true},
        {"UNIV", VAL_3_TRAYS, true, true},
        {"UNIV", VAL_4_TRAYS, false, false},
        {"KX900", VAL_2_TRAYS, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + " " + std::to_string(c.installed));
        DeviceModel model(Product(c.productId, VAL_TKDV_HALCYON), [](SourceDataIntegratorInterfaces& integrator) {
            // VAL_1_EXTRA_TRAY comes first and so is the default. No row uses it, so setting the
            // installed trays below is a real change in all of them, and that change is what makes
            // the constraint act.
            SupportMember(integrator, kInstalledOptions, kInputTrays, {VAL_1_EXTRA_TRAY, VAL_2_TRAYS, VAL_3_TRAYS,
                                                                       VAL_4_TRAYS});
            SupportMember(integrator, kMediaCol, kInputTray,
                          {VAL_INPUT_TRAY_TRAY_1, VAL_INPUT_TRAY_TRAY_2, VAL_INPUT_TRAY_TRAY_4, VAL_TRAY_5});
        });
        // A job whose media collection is set, as the driver's own would be.
        model.Current().SetSettingState(S(kMediaCol), true);
        // Tray 5 is chosen before the installed trays change, so that the last check can see a
        // selected tray being displaced and not just disabled for later choices.
        model.Set(S(kMediaCol, kInputTray), VAL_TRAY_5);
        model.Set(S(kInstalledOptions, kInputTrays), c.installed);
        EXPECT_EQ(model.Disabled(S(kMediaCol, kInputTray), VAL_INPUT_TRAY_TRAY_4), c.tray4);
        EXPECT_EQ(model.Disabled(S(kMediaCol, kInputTray), VAL_TRAY_5), c.tray5);
        EXPECT_EQ(model.Option(S(kMediaCol, kInputTray)) == VAL_TRAY_5, !c.tray5);
    }
}

TEST(DeviceInterfaceConstraints, TamarackUniversalPrintsGreyScaleOnceTheDeviceHasNoColour)
{
    for (const char* productId : {"UNIV", "KX900"}) {
        SCOPED_TRACE(productId);
        DeviceModel model(Product(productId, VAL_TKDV_TAMARACK), [](SourceDataIntegratorInterfaces& integrator) {
            integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(
                SettingIdentifier(), {F(kColorSupported)}, true);
            integrator.GetDefaultSettings().GetBooleanFeature(F(kColorSupported)).SetValue(true);
        });
        // Colour is selected while the device still supports it, and the ASSERT holds that as the
        // starting point. The grey scale found afterwards can then be traced to the loss of colour
        // support.
        model.Set(S(kColorEffects), VAL_COLOR);
        ASSERT_EQ(model.Option(S(kColorEffects)), VAL_COLOR);
        model.Current().SetBooleanValue(S(kColorSupported), false);
        model.Model().NotifyObservers();
        const bool universal = std::string(productId) == "UNIV";
        EXPECT_EQ(model.Option(S(kColorEffects)),
                  universal ? VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE : VAL_COLOR);
        EXPECT_EQ(model.Disabled(S(kColorEffects), VAL_COLOR), universal);
    }
}

// The black-and-white darkness, set on a monochrome PCL 5 device, is
// dropped when the language or the colour capability changes to one it
// is not for.
TEST(DeviceInterfaceConstraints, UniversalDarknessIsOnlyForPclOnMonochromeDevices)
{
    // For "UNIV" the darkness survives only with PCL 5 or PCL XL on a monochrome device. The rows
    // break one condition at a time, apart from the fifth, which shows that PCL XL does not make
    // up for a colour device. The last row breaks both for another product and expects no effect.
    const struct {
        const char* productId;
        std::int32_t language;
        std::int32_t capability;
        bool dropped;
    } cases[] = {
        {"UNIV", VAL_PDL_PCL5, VAL_DRV_COLORCAP_MONO, false},
        {"UNIV", VAL_PDL_PCLXL, VAL_DRV_COLORCAP_MONO, false},
        {"UNIV", VAL_PDL_PS, VAL_DRV_COLORCAP_MONO, true},
        {"UNIV", VAL_PDL_PCL5, VAL_DRV_COLORCAP_COLOR, true},
        {"UNIV", VAL_PDL_PCLXL, VAL_DRV_COLORCAP_COLOR, true},
        {"KX900", VAL_PDL_PS, VAL_DRV_COLORCAP_COLOR, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + " " + std::to_string(c.language) + " " + std::to_string(c.capability));
        DeviceModel model(Product(c.productId, VAL_UNSPECIFIED), [](SourceDataIntegratorInterfaces& integrator) {
            SupportInteger(integrator, kDarkness, -5, 5, 0);
            SetDefault(integrator, kPdl, VAL_PDL_PCL5);
            SetDefault(integrator, kColorCapability, VAL_DRV_COLORCAP_MONO);
        });
        // 3 differs from the default of 0 and is set while both conditions hold, so there is a
        // specified value to lose.
        model.Current().SetIntegerValue(S(kDarkness), 3);
        model.Model().NotifyObservers();
        ASSERT_TRUE(model.Supported(S(kDarkness)));
        // The model already starts with PCL 5 and monochrome, so a row that names one of these
        // again changes nothing in that step. For PostScript on a monochrome device it is the
        // first call that triggers the drop; for PCL 5 on a colour device it is the second.
        model.Set(S(kPdl), c.language);
        model.Set(S(kColorCapability), c.capability);
        EXPECT_EQ(model.Supported(S(kDarkness)), !c.dropped);
        // Being dropped has two sides: the feature is no longer supported, and the 3 is gone from
        // the current settings. Checking support alone would miss a stale value left in the job.
        EXPECT_EQ(model.Current().IsSettingSpecified(S(kDarkness)), !c.dropped);
    }
}

// The hole-punch unit of the two family-e models goes once one of the
// listed output units is installed; both parts of the trigger count.
TEST(DeviceInterfaceConstraints, UniversalFamilyEHasNoHolePunchBehindTheListedOutputUnits)
{
    // The punch is held off when the product is "UNIV", the model is one of the two family_e names
    // and the delivery unit is one of the three listed ones. The last three rows each change one
    // of these and expect the punch to stay.
    const struct {
        const char* productId;
        const char* modelName;
        std::int32_t delivery;
        bool held;
    } cases[] = {
        {"UNIV", "tkdv-upd-family_e", kOffsetCatchTray, true},
        {"UNIV", "tkdv-upd-family_e_mono", kBasicOfficeFinisher, true},
        {"UNIV", "tkdv-upd-family_e_mono", VAL_OFFICE_FINISHER, true},
        {"UNIV", "tkdv-upd-family_e", kSimpleCatchTray, false},
        {"UNIV", "tkdv-upd-family_m", kOffsetCatchTray, false},
        {"KX900", "tkdv-upd-family_e", kOffsetCatchTray, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + " " + c.modelName + " " + std::to_string(c.delivery));
        DeviceModel model(Product(c.productId, VAL_UNSPECIFIED, c.modelName),
                          [](SourceDataIntegratorInterfaces& integrator) {
                              SupportMember(integrator, kInstalledOptions, kDeliveryUnit,
                                            {kSimpleCatchTray, kOffsetCatchTray, VAL_OFFICE_FINISHER,
                                             kBasicOfficeFinisher});
                              SupportMember(integrator, kInstalledOptions, kHolePunchUnit,
                                            {kPunchThreeHoles, kNoHolePunch});
                          });
        ASSERT_EQ(model.Option(S(kInstalledOptions, kHolePunchUnit)), kPunchThreeHoles);
        // kSimpleCatchTray is the first delivery value and therefore the default, so its row sets
        // what is already in force and the punch must stay as it was.
        model.Set(S(kInstalledOptions, kDeliveryUnit), c.delivery);
        EXPECT_EQ(model.Option(S(kInstalledOptions, kHolePunchUnit)), c.held ? kNoHolePunch : kPunchThreeHoles);
        // Beyond the switch to kNoHolePunch, the three-hole value must be disabled, so that it
        // cannot simply be chosen again while the output unit is installed.
        EXPECT_EQ(model.Disabled(S(kInstalledOptions, kHolePunchUnit), kPunchThreeHoles), c.held);
    }
}

}  // namespace deviceinterfaceconstraints_test
