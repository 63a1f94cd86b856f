// The device interface living with a data model: what it writes into the
// current settings after population (web links, connection state, device
// features) and how it reacts to the settings it follows (refresh rate, tab
// margin shift, colour access, installable options and their collection).
#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/tables/valueenums.h"
#include "deviceinterface/productidlists.h"
#include "deviceinterfacetesting.h"
#include "toolbelt/dimension.h"
#include "toolbelt/printer.h"

namespace deviceinterfaceregistrations_test {

using namespace deviceinterfacetesting;

// Names for the features the tests read or change. Several of them occur at more than one place in
// the settings, so the feature alone does not say which setting is meant; a SettingIdentifier
// does.
constexpr tagFeatureEnum kRefreshRate = F(571);
constexpr tagFeatureEnum kTabShift = F(1094);
constexpr tagFeatureEnum kTabUnits = F(1095);
constexpr tagFeatureEnum kTabMargin = F(2434);
constexpr tagFeatureEnum kColorAccess = F(658);
constexpr tagFeatureEnum kColorGroups = F(659);
constexpr tagFeatureEnum kPrivilegedColor = F(660);
// This collection holds the trimmer, delivery and hold features. The first two also exist at the
// top level, so SettingIdentifier(kTrimmer) and SettingIdentifier(kOptions, kTrimmer) are two
// settings with values of their own.
constexpr tagFeatureEnum kOptions = F(926);
constexpr tagFeatureEnum kTrimmer = F(1109);
constexpr tagFeatureEnum kDelivery = F(263);
constexpr tagFeatureEnum kHold = F(942);
constexpr tagFeatureEnum kBranding = F(830);
constexpr tagFeatureEnum kLinkSystem = F(828);
constexpr tagFeatureEnum kLinkSupport = F(829);
constexpr tagFeatureEnum kLinkSupplies = F(832);
constexpr tagFeatureEnum kLinkDocumentation = F(833);
constexpr tagFeatureEnum kLinkHomepage = F(834);
constexpr tagFeatureEnum kLinkSavedJobs = F(835);
constexpr tagFeatureEnum kObjectId = F(878);

// Wraps plain enumerator numbers as value ids and keeps their order, so option lists can be
// written as braces.
std::vector<ValueId> Values(std::initializer_list<std::int32_t> values)
{
    std::vector<ValueId> ids;
    for (const std::int32_t value : values) {
        ids.push_back(ValueId(V(value)));
    }
    return ids;
}

// The product's capabilities and defaults of the features the device
// interface follows and writes, as a model's product data would give them.
class ProductSource : public DataSource {
public:
    // Gives the capabilities first and the printer defaults after them. The public fields are read
    // here, at population, so a test must change them before it calls Populate; a later change has
    // no effect on a model that exists.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        using namespace DataModelValues;
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        std::vector<FeatureId> top;
        // The hold feature, 942, is left out here because it is supported inside the option
        // collection alone.
        for (const int feature : {571, 421, 828, 829, 830, 831, 832, 833, 834, 835, 878, 1094, 1095, 2434, 658, 659,
                                  660, 926, 1109, 263, 9, 115, 247}) {
            top.push_back(FeatureId(F(feature)));
        }
        // An empty setting identifier stands for the top level of the settings.
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), top, true);
        capabilities.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(kOptions), {FeatureId(kTrimmer), FeatureId(kDelivery), FeatureId(kHold)}, true);
        // The default of 5 and the 7 that a test sets later both lie within this range of 1 to 60.
        capabilities.AddIntegerRangeCapability(SettingIdentifier(kRefreshRate), 1, 60);
        capabilities.AddOptionsCapability(SettingIdentifier(F(421)),
                                          Values({VAL_DEVICE_CONNECTION_NONE, VAL_DEVICE_CONNECTION_CONNECTED,
                                                  VAL_DEVICE_CONNECTION_CONNECTED_WITH_DATA,
                                                  VAL_DEVICE_CONNECTION_DISCONNECTED}),
                                          false);
        capabilities.AddOptionsCapability(SettingIdentifier(kBranding), Values({VAL_CORVANE_SMART, VAL_GLINT_ESOLUTIONS}),
                                          false);
        // The upper end is 15 mm. Half an inch is 12.7 mm, or 1270 hundredths, so the shifts used
        // in the tests all fit.
        capabilities.AddDimensionRangeCapability(SettingIdentifier(kTabShift), Dimension(0, DU_HUNDREDTHS_OF_MILLIMETRE),
                                                 Dimension(1500, DU_HUNDREDTHS_OF_MILLIMETRE));
        capabilities.AddOptionsCapability(SettingIdentifier(kTabUnits),
                                          Values({VAL_DRV_UNITS_INCHES, VAL_DRV_UNITS_MILLIMETERS}), false);
        capabilities.AddOptionsCapability(
            SettingIdentifier(kTabMargin),
            Values({VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_NONE, VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_INCHES,
                    VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_MM, VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_CUSTOM}),
            false);
        capabilities.AddOptionsCapability(
            SettingIdentifier(kColorAccess),
            Values({VAL_TKDV_AD_COLOR_ACCESS_CONTROL_ENABLED, VAL_TKDV_AD_COLOR_ACCESS_CONTROL_DISABLED}), false);
        capabilities.AddOptionsCapability(
            SettingIdentifier(kPrivilegedColor),
            Values({VAL_TKDV_PRIVILEGED_COLOR_PRINT_YES, VAL_TKDV_PRIVILEGED_COLOR_PRINT_NO}), false);
        // The top-level feature and its item in the collection get the same values, so that
        // whatever an upgrade sets on the first is allowed on the second.
        const std::vector<ValueId> trimmer = Values({VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_INSTALLED,
                                                     VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_NOT_INSTALLED});
        capabilities.AddOptionsCapability(SettingIdentifier(kTrimmer), trimmer, false);
        capabilities.AddOptionsCapability(SettingIdentifier(kOptions, kTrimmer), trimmer, false);
        // The main tray has to be among the values, because for listed products a standard
        // finisher is turned into it.
        const std::vector<ValueId> delivery = Values({VAL_STANDARD_FINISHER_MAIN, VAL_OFFICE_FINISHER, VAL_MAIN_TRAY});
        capabilities.AddOptionsCapability(SettingIdentifier(kDelivery), delivery, false);
        capabilities.AddOptionsCapability(SettingIdentifier(kOptions, kDelivery), delivery, false);
        capabilities.AddOptionsCapability(
            SettingIdentifier(kOptions, kHold),
            Values({VAL_PIN, VAL_INSTALLABLE_HOLD_FOR_AUTHENTICATION_ACTUAL_USER_ID}), false);

        // The colour mode, 9, and the colour effects, 115, share their two values, which lets one
        // be carried over to the other.
        const std::vector<ValueId> colors = Values({VAL_COLOR, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE});
        capabilities.AddOptionsCapability(SettingIdentifier(F(9)), colors, false);
        capabilities.AddOptionsCapability(SettingIdentifier(F(115)), colors, false);

        ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        defaults.GetBooleanFeature(FeatureId(F(247))).SetValue(true);
        // The mode follows the field, but the effects below always start in colour. A test that
        // sets the mode to monochrome can therefore see whether the effects were changed after it.
        defaults.GetOptionFeature(FeatureId(F(9))).SetValue(ValueId(V(colorMode)), true, false);
        defaults.GetOptionFeature(FeatureId(F(115))).SetValue(ValueId(V(VAL_COLOR)), true, false);
        defaults.GetOptionFeature(FeatureId(kBranding)).SetValue(ValueId(V(VAL_CORVANE_SMART)), true, false);
        // Each link gets a text of its own, so a check can tell a link that kept its default from
        // one that was replaced, extended or mixed up with its neighbour.
        defaults.GetStringFeature(FeatureId(kLinkSystem)).SetValue("http://old.example/");
        defaults.GetStringFeature(FeatureId(kLinkSupport)).SetValue("http://support.example/help");
        defaults.GetStringFeature(FeatureId(kLinkSavedJobs)).SetValue("http://old.example/saved");
        defaults.GetStringFeature(FeatureId(kLinkSupplies)).SetValue("http://supplies.example/order");
        defaults.GetStringFeature(FeatureId(kLinkDocumentation)).SetValue("http://docs.example/manual");
        defaults.GetStringFeature(FeatureId(kLinkHomepage)).SetValue("http://home.example/");
        defaults.GetOptionFeature(FeatureId(kTabUnits)).SetValue(ValueId(V(tabUnits)), true, false);
        defaults.GetDimensionFeature(FeatureId(kTabShift)).SetValue(tabShift);
        defaults.GetIntegerFeature(FeatureId(kRefreshRate)).SetValue(refreshRate);
        // Access control starts switched off, so population itself does not limit colour.
        defaults.GetOptionFeature(FeatureId(kColorAccess))
            .SetValue(ValueId(V(VAL_TKDV_AD_COLOR_ACCESS_CONTROL_DISABLED)), true, false);
    }
    // The product gives capabilities and defaults only and writes nothing into the current
    // settings itself.
    void UpdateCurrentSettings(FeatureServices&) override {}

    // Not used by this class: ConnectionSource reads it, after the device interface has had its
    // turn.
    std::int32_t connection = DataModelValues::VAL_DEVICE_CONNECTION_CONNECTED_WITH_DATA;
    std::int32_t tabUnits = DataModelValues::VAL_DRV_UNITS_INCHES;
    Dimension tabShift;
    std::int32_t refreshRate = 5;
    std::int32_t colorMode = DataModelValues::VAL_COLOR;
};

// The product's connection state, seeded after the device interface has
// integrated: its integration gives the state a default of its own.
class ConnectionSource : public DataSource {
public:
    // Keeps a reference and reads the state when it integrates, so a test may change the product's
    // field up to the moment of population. The product must outlive this object.
    explicit ConnectionSource(const ProductSource& product) : m_product(product) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        integrator.GetDefaultSettings().GetOptionFeature(FeatureId(F(421))).SetValue(
            ValueId(V(m_product.connection)), true, false);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    const ProductSource& m_product;
};

// Counts the bidi-failure events and keeps the number they carry.
class FailureObserver : public IObserver {
public:
    // Notifications of other kinds fail the cast and are passed over, as are other events.
    void ProcessNotification(const INotification& notification, std::uint32_t) override
    {
        const auto* event = dynamic_cast<const EventNotification*>(&notification);
        if (event != nullptr && event->GetEventId().GetEventEnum() == DataModelIds::EVENT_BIDI_ATTEMPTS_FAILED) {
            ++count;
            // The parameter is read as a 32-bit number and copied at once, so nothing here points
            // into the notification later. An event without a parameter is recorded as 0.
            carried = event->GetParam() != nullptr ? *static_cast<const std::int32_t*>(event->GetParam()) : 0;
        }
    }
    // Adds up over each model a test populates, because nothing sets it back to 0 within a test.
    int count = 0;
    std::int32_t carried = 0;
};

// The fixture owns a printer, the data sources, the device interface and the model. A test adjusts
// the product, creates the device and then populates; Populate relies on the device being there
// already. Each test gets a fresh fixture, so the product's fields and the failure count start
// anew.
class RegistrationsTest : public ::testing::Test {
protected:
    RegistrationsTest()
    {
        // The timings, the pack repository and the product are set before any device interface
        // exists, so the ones made later start from them.
        SetSnmpTimings(500, 1);
        UseEmptyPackRepository();
        DescribeHalcyonProduct(printer.Product());
    }

    // A device interface without a device, populated with the product.
    void PopulateWithoutDevice()
    {
        // The empty address is what makes this an interface without a device.
        device = MakeDeviceInterface(printer, CXString(), DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH);
        Populate();
    }
    void Populate()
    {
        // Static, so that the loader outlives the models that are given it and is built only once.
        static ProductStringLoader strings;
        model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(), strings, nullptr,
                                                   false, false);
        // The observer has to be registered before the model is populated, because a failed device
        // is already reported during population.
        model->RegisterObserver(failures, EventId(DataModelIds::EVENT_BIDI_ATTEMPTS_FAILED), 26023);
        // The order matters. The product comes first, the device interface second, and the
        // connection source last, so that its state replaces the default the device interface
        // gives. The model receives plain pointers and does not own the sources.
        std::vector<DataSource*> sources{&product, device.get(), &connection};
        model->PopulateFromSourceData(sources, false);
    }
    FeatureServices& Services() { return model->GetFeatureServices(); }
    tagValueEnum Option(const SettingIdentifier& setting)
    {
        return Services().GetOptionFeature(setting).GetValue().GetValueEnum();
    }
    void SetOption(const SettingIdentifier& setting, std::int32_t value)
    {
        Services().GetOptionFeature(setting).SetValue(ValueId(V(value)), true, false);
    }
    std::string Text(tagFeatureEnum feature)
    {
        CXString text;
        Services().GetStringFeature(SettingIdentifier(feature)).GetValue(text, kAssert);
        return text.ToUtf8();
    }

    TestPrinter printer;
    ProductSource product;
    ConnectionSource connection{product};
    FailureObserver failures;
    std::unique_ptr<DeviceInterface> device;
    // Declared last and so destroyed first: the model goes before the device, the observer and the
    // sources it was populated from.
    std::unique_ptr<DataModelManager> model;
};

// The product starts as connected with data. Having no device gives exactly one failure event,
// which carries the status update event's number, and moves the state to disconnected.
TEST_F(RegistrationsTest, AFailedDeviceIsReportedAndLosesItsConnectedWithDataState)
{
    PopulateWithoutDevice();
    EXPECT_EQ(failures.count, 1);
    EXPECT_EQ(failures.carried, DataModelIds::EVENT_UPDATE_DATA_MODEL_WITH_STATUS);
    EXPECT_EQ(Option(SettingIdentifier(F(421))), V(DataModelValues::VAL_DEVICE_CONNECTION_DISCONNECTED));
}

TEST_F(RegistrationsTest, AWorkingDeviceBecomesConnectedUnlessItIsConnectedWithData)
{
    // The simulated device must stay alive through both rounds, so it is held outside the loop.
    auto agent = StartHalcyonDevice();
    CatalogueDevice(kHalcyonObjectId, kHalcyonProductId);
    const CXString address = CXString::FromUtf8(agent->Address());
    for (const std::int32_t before : {DataModelValues::VAL_DEVICE_CONNECTION_NONE,
                                      DataModelValues::VAL_DEVICE_CONNECTION_CONNECTED_WITH_DATA}) {
        // Has to be set before Populate, as the connection source reads it there.
        product.connection = before;
        // One-time queries start no status source refreshes, which would set the state too.
        device = MakeDeviceInterface(printer, address, DeviceInterface::BIDI_FLAG_ONE_TIME_QUERIES, 2);
        Populate();
        EXPECT_EQ(failures.count, 0);
        // A printer with no connection state becomes connected. One that is already connected with
        // data keeps that state, since plain connected would say less.
        const std::int32_t expected = before == DataModelValues::VAL_DEVICE_CONNECTION_NONE
                                          ? DataModelValues::VAL_DEVICE_CONNECTION_CONNECTED
                                          : before;
        EXPECT_EQ(Option(SettingIdentifier(F(421))), V(expected)) << before;
        // The object id shows that the device was really queried: the product source gives this
        // feature no default.
        EXPECT_EQ(Text(kObjectId), kHalcyonObjectId);
        // The model is released before the device interface it was populated from. Both are gone
        // before the next round makes new ones.
        model.reset();
        device.reset();
    }
}

// Three situations follow each other: a device that answers, no device at all, and an address with
// queries switched off. Each one starts after the previous model and device interface are
// released.
TEST_F(RegistrationsTest, WebLinksOfADeviceWithoutTheWebServiceAndOfNoDevice)
{
    {
        // The block limits the life of the simulated device, so it has stopped by the time the
        // case without a device runs.
        auto agent = StartHalcyonDevice();
        CatalogueDevice(kHalcyonObjectId, kHalcyonProductId);
        const std::string address = agent->Address();
        device = MakeDeviceInterface(printer, CXString::FromUtf8(address), DeviceInterface::BIDI_FLAG_ONE_TIME_QUERIES,
                                     2);
        Populate();
        // With a device, the system, support and saved jobs links are built from its address. The
        // supplies and documentation links keep their defaults, and the home page keeps its own
        // but gains the language.
        EXPECT_EQ(Text(kLinkSystem), "http://" + address);
        EXPECT_EQ(Text(kLinkSupport), "http://" + address + "/tavik_upr_tech_post");
        EXPECT_EQ(Text(kLinkSupplies), "http://supplies.example/order");
        // Its own default, not the link before it.
        EXPECT_EQ(Text(kLinkDocumentation), "http://docs.example/manual");
        EXPECT_EQ(Text(kLinkHomepage), "http://home.example/?lang=en-us");
        EXPECT_EQ(Text(kLinkSavedJobs), "http://" + address + "/sharedsavedjobs.html");
        model.reset();
        device.reset();
    }
    PopulateWithoutDevice();
    // Without a device there is no address to build from, so the system and saved jobs links stay
    // as the product gave them. The support link now keeps its default too, with the language
    // added.
    EXPECT_EQ(Text(kLinkSystem), "http://old.example/");
    EXPECT_EQ(Text(kLinkSupport), "http://support.example/help?lang=en-us");
    EXPECT_EQ(Text(kLinkDocumentation), "http://docs.example/manual");
    EXPECT_EQ(Text(kLinkHomepage), "http://home.example/?lang=en-us");
    EXPECT_EQ(Text(kLinkSavedJobs), "http://old.example/saved");
    model.reset();
    device.reset();
    // Without queries the system link names the printer's IP address.
    Printer(printer.Handle()).SetCurrentPrinterIPOrHost("fe80::1");
    // The interface is given a host name, yet the link is expected to use the address stored on
    // the printer just before. That is an IPv6 address, which needs square brackets in a link
    // because its colons would otherwise be taken for a port.
    device = MakeDeviceInterface(printer, CXString("printer.example"), DeviceInterface::BIDI_FLAG_NO_QUERIES);
    Populate();
    EXPECT_EQ(Text(kLinkSystem), "http://[fe80::1]");
}

TEST_F(RegistrationsTest, TheRefreshRateCountsInTenthsOfAMinuteAndOnlyItsFirstValueCounts)
{
    // The printer default reaches the current settings while the model is populated.
    PopulateWithoutDevice();
    // SetRefreshInterval returns the interval that was in force before the call. The default rate
    // of 5 tenths of a minute is 30 seconds, so the first call gives 30000 and leaves 1000 behind.
    EXPECT_EQ(device->SetRefreshInterval(1000, 1000), 30000);
    // A rate of 7 would be 42 seconds, or 42000. The next call still returns the 1000 set above,
    // so this later value was ignored.
    Services().GetIntegerFeature(SettingIdentifier(kRefreshRate)).SetValue(7);
    EXPECT_EQ(device->SetRefreshInterval(1000, 1000), 1000);
}

TEST_F(RegistrationsTest, ARefreshRateWithoutAValueOfItsOwnChangesNothing)
{
    PopulateWithoutDevice();
    // Confirms the 30000 from the printer default and replaces it with 3000, a number that the
    // rate could not give by chance in the check below.
    EXPECT_EQ(device->SetRefreshInterval(3000, 3000), 30000);
    // Takes away the feature's own value and then delivers a change notification by hand. The
    // interval must remain at 3000, whatever value the feature would still report.
    Services().GetIntegerFeature(SettingIdentifier(kRefreshRate)).SetIsSpecified(false, false);
    device->ProcessNotification(FeatureChangeNotification(DataModelIds::SETTINGS_CURRENT,
                                                          SettingIdentifier(kRefreshRate),
                                                          DataModelIds::FEAT_CHANGE_VALUE_CHANGED),
                                0);
    EXPECT_EQ(device->SetRefreshInterval(3000, 3000), 3000);
}

TEST_F(RegistrationsTest, TheTabMarginShiftNamesItsBypassMarginByTheShiftInTheChosenUnits)
{
    using namespace DataModelValues;
    struct Row {
        std::int32_t units;
        Dimension shift;
        std::int32_t margin;
    };
    // The rows use 12.7 mm and 0.5 inch, which are the same length, so the chosen units decide
    // between the millimetre and the inch margin and the units of the shift do not. Zero means no
    // margin. Other lengths are custom, even one as small as 0.6 mm, which must not be taken for
    // zero.
    const Row rows[] = {
        {VAL_DRV_UNITS_MILLIMETERS, Dimension(12.7, DU_MILLIMETRES), VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_MM},
        {VAL_DRV_UNITS_INCHES, Dimension(0.5, DU_INCHES), VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_INCHES},
        {VAL_DRV_UNITS_MILLIMETERS, Dimension(0.5, DU_INCHES), VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_MM},
        {VAL_DRV_UNITS_INCHES, Dimension(12.7, DU_MILLIMETRES), VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_INCHES},
        {VAL_DRV_UNITS_MILLIMETERS, Dimension(0, DU_MILLIMETRES), VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_NONE},
        {VAL_DRV_UNITS_INCHES, Dimension(3, DU_MILLIMETRES), VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_CUSTOM},
        {VAL_DRV_UNITS_MILLIMETERS, Dimension(0.6, DU_MILLIMETRES), VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_CUSTOM},
    };
    // The shift is followed while the model takes its printer defaults.
    for (const Row& row : rows) {
        // Units and shift go in as printer defaults before population, and each row builds a new
        // model to take them in.
        product.tabUnits = row.units;
        product.tabShift = row.shift;
        PopulateWithoutDevice();
        EXPECT_EQ(Option(SettingIdentifier(kTabMargin)), V(row.margin))
            << row.units << " " << row.shift.GetDumpDisplayString(false).ToUtf8();
    }
}

TEST_F(RegistrationsTest, ColourAccessControlLimitsColourToTheListedGroups)
{
    using namespace DataModelValues;
    PopulateWithoutDevice();
    // The effective group of the running process is one it certainly belongs to, which makes the
    // test independent of the machine's accounts.
    const group* own = getgrgid(getegid());
    // The lookup gives null when the group id has no entry in the group database. The test then
    // stops here, before the rows use the name.
    ASSERT_NE(own, nullptr);
    struct Row {
        std::int32_t control;
        std::string groups;
        std::int32_t privileged;
    };
    // With control on, colour is refused if no listed group fits and allowed if one does, even as
    // the second entry after a semicolon. With control off the list is not applied, and with an
    // empty list nobody is shut out.
    const Row rows[] = {
        {VAL_TKDV_AD_COLOR_ACCESS_CONTROL_ENABLED, "tavik-nosuchgroup", VAL_TKDV_PRIVILEGED_COLOR_PRINT_NO},
        {VAL_TKDV_AD_COLOR_ACCESS_CONTROL_ENABLED, std::string("tavik-nosuchgroup; ") + own->gr_name,
         VAL_TKDV_PRIVILEGED_COLOR_PRINT_YES},
        {VAL_TKDV_AD_COLOR_ACCESS_CONTROL_DISABLED, "tavik-nosuchgroup", VAL_TKDV_PRIVILEGED_COLOR_PRINT_YES},
        {VAL_TKDV_AD_COLOR_ACCESS_CONTROL_ENABLED, "", VAL_TKDV_PRIVILEGED_COLOR_PRINT_YES},
    };
    for (const Row& row : rows) {
        // The groups must be in place before access control changes, because that change is what
        // makes the device interface decide.
        Services().GetStringFeature(SettingIdentifier(kColorGroups)).SetValue(CXString::FromUtf8(row.groups));
        // Puts the result back to no, so that a yes left by an earlier row cannot pass for this
        // row's answer.
        SetOption(SettingIdentifier(kPrivilegedColor), VAL_TKDV_PRIVILEGED_COLOR_PRINT_NO);
        // Sets the opposite value first, so that the next line is a real change. The second row,
        // for example, asks for enabled when the first has already left it enabled, and setting it
        // again might notify nobody.
        SetOption(SettingIdentifier(kColorAccess), row.control == VAL_TKDV_AD_COLOR_ACCESS_CONTROL_ENABLED
                                                       ? VAL_TKDV_AD_COLOR_ACCESS_CONTROL_DISABLED
                                                       : VAL_TKDV_AD_COLOR_ACCESS_CONTROL_ENABLED);
        SetOption(SettingIdentifier(kColorAccess), row.control);
        EXPECT_EQ(Option(SettingIdentifier(kPrivilegedColor)), V(row.privileged)) << row.groups;
    }
}

TEST_F(RegistrationsTest, InstallableOptionUpgradesReachTheirItemsInDefaultAndCurrentSettings)
{
    using namespace DataModelValues;
    // The list must name the product before the device interface is created and populated. Without
    // this entry the standard finisher would not be expected to become the main tray.
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kFinisherAsMainTray, kHalcyonProductId);
    PopulateWithoutDevice();
    // Delivers by hand the notification that a feature was imported. The settings instance in it
    // says whether the item is to be updated in the defaults or in the current settings.
    const auto upgraded = [this](DataModelIds::SettingsEnum instance, tagFeatureEnum feature) {
        device->ProcessNotification(FeatureChangeNotification(instance, SettingIdentifier(feature),
                                                              DataModelIds::FEAT_CHANGE_FEATURE_IMPORTED),
                                    0);
    };

    ListOfFeaturesRef defaults = model->GetDefaultSettings();
    // Only the top-level feature is set here. The check after the notification reads the item
    // inside the collection, which shows that the value was carried across.
    defaults.GetOptionFeature(FeatureId(kTrimmer))
        .SetValue(ValueId(V(VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_INSTALLED)), true, false);
    upgraded(DataModelIds::SETTINGS_DEFAULT, kTrimmer);
    EXPECT_EQ(defaults.GetOptionFeatureFromContext(SettingIdentifier(kOptions, kTrimmer)).GetValue().GetValueEnum(),
              V(VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_INSTALLED));

    // The current settings use the opposite value from the defaults, so a value taken from the
    // wrong instance would be caught.
    SetOption(SettingIdentifier(kTrimmer), VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_NOT_INSTALLED);
    upgraded(DataModelIds::SETTINGS_CURRENT, kTrimmer);
    EXPECT_EQ(Option(SettingIdentifier(kOptions, kTrimmer)), V(VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_NOT_INSTALLED));

    // The listed products' standard finisher is their main tray.
    SetOption(SettingIdentifier(kDelivery), VAL_STANDARD_FINISHER_MAIN);
    upgraded(DataModelIds::SETTINGS_CURRENT, kDelivery);
    EXPECT_EQ(Option(SettingIdentifier(kOptions, kDelivery)), V(VAL_MAIN_TRAY));
    // The replacement applies to the standard finisher alone: an office finisher reaches its item
    // unchanged, even for a listed product.
    SetOption(SettingIdentifier(kDelivery), VAL_OFFICE_FINISHER);
    upgraded(DataModelIds::SETTINGS_CURRENT, kDelivery);
    EXPECT_EQ(Option(SettingIdentifier(kOptions, kDelivery)), V(VAL_OFFICE_FINISHER));
}

TEST_F(RegistrationsTest, AnUpgradedOptionCollectionGetsAPinHoldUnlessItNamesOne)
{
    using namespace DataModelValues;
    PopulateWithoutDevice();
    // The notification names the collection itself and not one of its members, which is the case
    // that fills in the hold.
    const auto upgraded = [this] {
        device->ProcessNotification(FeatureChangeNotification(DataModelIds::SETTINGS_CURRENT,
                                                              SettingIdentifier(kOptions),
                                                              DataModelIds::FEAT_CHANGE_FEATURE_IMPORTED),
                                    0);
    };
    const SettingIdentifier hold(kOptions, kHold);
    // No source gives the hold a value, so the first upgrade adds the PIN hold. After a user id
    // hold is set, the second upgrade must leave it alone.
    upgraded();
    EXPECT_EQ(Option(hold), V(VAL_PIN));
    SetOption(hold, VAL_INSTALLABLE_HOLD_FOR_AUTHENTICATION_ACTUAL_USER_ID);
    upgraded();
    EXPECT_EQ(Option(hold), V(VAL_INSTALLABLE_HOLD_FOR_AUTHENTICATION_ACTUAL_USER_ID));
}

TEST_F(RegistrationsTest, TheApplicationsColourModeSetsTheColourEffectsOfAColourDevice)
{
    using namespace DataModelValues;
    struct Row {
        const char* ticketLevel;
        const char* excluded;
        std::int32_t effects;
    };
    // Only drivers below job-ticket level 1 follow the application here (the
    // synchronisation features are not offered), and never the listed products.
    const Row rows[] = {
        {"", "", VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE},
        {"0.5", "", VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE},
        {"1.5", "", VAL_COLOR},
        {"", kHalcyonProductId, VAL_COLOR},
    };
    // The mode is monochrome while the effects default to colour, so the effects can only turn
    // monochrome by following the mode. Where the row expects VAL_COLOR, they were left alone.
    product.colorMode = VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE;
    for (const Row& row : rows) {
        // The ticket level and the exclusion list are both written in each row before populating,
        // because the printer and the registry value outlast a single round.
        printer.Product().SetInfo("TKPT_SUPPORT", row.ticketLevel);
        RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
            .SetStringValue(ProductIdLists::kNoColorModeSync, row.excluded);
        PopulateWithoutDevice();
        EXPECT_EQ(Option(SettingIdentifier(F(115))), V(row.effects)) << row.ticketLevel << " " << row.excluded;
    }
}

}  // namespace deviceinterfaceregistrations_test
