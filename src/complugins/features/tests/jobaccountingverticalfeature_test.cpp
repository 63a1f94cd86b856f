// Job accounting on populated models: what a device with an accounting
// system gets (and one without gets nothing), the prompt option's values by
// colour, fax and "job-accounting-required", the walk of that list, custom
// prompts that withdraw their value when turned off, the login-name
// placeholder forcing the user id's edit switch, the administrator's
// account-id file switching the account id features, and a renamed printer
// reading its own account-id file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "complugins/features/jobaccountingverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "devicelikemodel.h"
#include "spooler/printerhandle.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/accountidsourcemanager.h"
#include "toolbelt/datasource.h"
#include "toolbelt/productdata.h"
#include "toolbelt/trace.h"
#include "win/statedatabase.h"

namespace jobaccountingverticalfeature_test {

using namespace DataModelIds;

// The cast checks nothing, so a mistyped number still compiles and simply names another feature.
constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// Wraps the number as an enum value first, because the tests compare plain integers while the
// model deals in ValueId. Like F, it accepts a number no enumerator has.
ValueId V(int value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

// Zero for the assert argument of GetValue, shared by the three readers of AccountingModel, so
// that a test may also read a setting the model does not support.
constexpr auto kAssertNothing = static_cast<UnsupportedFeatureAssertEnum>(0);

// The two-part identifiers name a feature inside the list held by 926, the installed options. The
// same number without its parent would be a different setting.
const SettingIdentifier kSystem(F(926), F(239));
// Stands beside the system setting under the same parent: 938 is what the device reports, 239 what
// the model works with. The last test checks when the first is carried over to the second.
const SettingIdentifier kReportedSystem(F(926), F(938));
const SettingIdentifier kFaxInstalled(F(926), F(266));
const SettingIdentifier kPrompt(F(240));
// A list of values rather than a single option, so it is read and written through GetListOfValues,
// and the order of its items counts.
const SettingIdentifier kRequired(F(1006));
const SettingIdentifier kUserId(F(244));
const SettingIdentifier kEdit(F(1010));
const SettingIdentifier kUseLoginName(F(1148));
const SettingIdentifier kCustomPrompts(F(777));
const SettingIdentifier kCustomForColor(F(778));
const SettingIdentifier kPrinterName(F(255));
const SettingIdentifier kConnection(F(421));

// The accounting features of "tkdv-job" this feature may declare.
const std::vector<int> kAccountingFeatures{240, 241, 242, 243,  244,  245,  246,  604, 605, 606, 733, 746, 777, 778,
                                           779, 780, 843, 844, 959, 1002, 1003, 1004, 1005, 1010, 1112, 1113, 1148};

// A device as it would declare itself: the accounting system among its
// installed options (when it has one), fax, the standard accounting
// attributes, "job-accounting-required" and the printer's name.
struct Device {
    // Adds 239 to the installed options. When false, the system field below is not used.
    bool accounting = true;
    bool faxInstalled = false;
    // Adds seven root features, two of which also get options and a default.
    bool standardAttributes = true;
    bool required = false;
    // Default of 239; it has to be one of the four values the device offers: 7620, 7621, 7622 or
    // 7628.
    int system = 7621;
    // Default for both 848 and 849, read only when standardAttributes is true. The values offered
    // there are 8790 and 8795.
    int deviceEncryption = 8795;
    // Not owned. The pointer is copied along with the struct, so the text must outlive each copy;
    // a string literal does.
    const char* printerName = "Office";
};

// Plays the device in the source list. It stands before the accounting feature, so that its
// capabilities and defaults are already in the model when that feature integrates.
class AccountingDevice : public DataSource {
public:
    explicit AccountingDevice(Device device) : m_device(device) {}

    // Works from the outside in: the root list first, then the list under 926, then the options of
    // each feature and its default. An optional feature gets options and a default under the same
    // flag that puts it in its list.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        std::vector<FeatureId> root{FeatureId(F(926)), FeatureId(F(255)), FeatureId(F(421))};
        if (m_device.standardAttributes) {
            // Of these seven, 848 and 849 receive options further down; the other five are only
            // declared as present.
            for (const int feature : {80, 79, 852, 847, 848, 853, 849}) {
                root.emplace_back(F(feature));
            }
        }
        if (m_device.required) {
            root.emplace_back(F(1006));
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), root, true);
        // Declared whether or not there is an accounting system, which lets a test change the
        // reported system on a device that has no 239.
        std::vector<FeatureId> installed{FeatureId(F(938))};
        if (m_device.accounting) {
            installed.emplace_back(F(239));
        }
        if (m_device.faxInstalled) {
            installed.emplace_back(F(266));
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(926)), installed, true);
        const std::vector<ValueId> systems{V(7620), V(7621), V(7622), V(7628)};
        caps.AddOptionsCapability(kReportedSystem, systems, true);
        // Defaults of nested features are reached through the list of their parent, just as the
        // identifiers above carry 926 as their first part.
        const ListOfFeaturesRef installedDefaults = defaults.GetListOfFeatures(FeatureId(F(926)));
        if (m_device.accounting) {
            caps.AddOptionsCapability(kSystem, systems, true);
            installedDefaults.GetOptionFeature(FeatureId(F(239))).SetValue(V(m_device.system), true, false);
        }
        if (m_device.faxInstalled) {
            caps.AddOptionsCapability(kFaxInstalled, {V(7920), V(7921)}, true);
            // Of the two values offered, 7921 is the default, so a device with faxInstalled starts
            // with the fax present and not merely selectable.
            installedDefaults.GetOptionFeature(FeatureId(F(266))).SetValue(V(7921), true, false);
        }
        if (m_device.standardAttributes) {
            // Both get the same default from one field. With the usual 8795, the accounting
            // feature is expected to give 843 and 844 the value 8795 too.
            for (const int feature : {848, 849}) {
                caps.AddOptionsCapability(SettingIdentifier(F(feature)), {V(8790), V(8795)}, true);
                defaults.GetOptionFeature(FeatureId(F(feature))).SetValue(V(m_device.deviceEncryption), true, false);
            }
        }
        if (m_device.required) {
            // Only the permitted items are declared and no default list is given; the tests fill
            // the list through SetRequired.
            caps.AddOptionsCapability(kRequired, {V(10327), V(10328), V(10329), V(10330), V(11285)}, true);
        }
        caps.AddOptionsCapability(kConnection, {V(8200), V(8201), V(8202), V(8203)}, true);
        defaults.GetOptionFeature(FeatureId(F(421))).SetValue(V(8200), true, false);
        OfferPrinterName(caps, m_device.printerName);
        defaults.GetOptionFeature(FeatureId(F(255))).SetValue(OfferPrinterName(caps, m_device.printerName), true, false);
    }
    // The device does not react to changes, so a setting that moves after population was not moved
    // by this source.
    void UpdateCurrentSettings(FeatureServices&) override {}

    // The value of "tkdv-printer-name" that shows the name, offered.
    static ValueId OfferPrinterName(ICapabilitiesIntegrator& caps, const char* name)
    {
        // Kept in a local because its address is handed on as the text to display.
        const CXString display(name);
        // The key carries a prefix the display text lacks: "Lab" is stored under "printer-Lab" but
        // shows "Lab". A test that finds the account ids of "Lab" therefore proves that the shown
        // name is used and not the key.
        const ValueId value = caps.GetOrCreateValue(FeatureId(F(255)), CXString((std::string("printer-") + name).c_str()),
                                                    VALUE_ENUM_UNSPECIFIED, &display);
        // The value has to be offered before a test selects it. This works during integration and
        // also later, on a model already populated.
        caps.AddOptionsCapability(kPrinterName, {value}, true);
        return value;
    }

private:
    Device m_device;
};

// A source that integrates after the accounting feature and gives the user
// id a default of its own.
class UserIdDefault : public DataSource {
public:
    // Takes the text by value and moves it in, so the source keeps its own copy.
    explicit UserIdDefault(CXString userId) : m_userId(std::move(userId)) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        // Writes into the defaults after the accounting feature has declared 244. The current
        // settings then start with this user id, without a change made by the user.
        integrator.GetDefaultSettings().GetStringFeature(FeatureId(F(244))).SetValue(m_userId);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    CXString m_userId;
};

// Owns what a test needs and keeps it alive together. The feature and the model hold pointers to
// the other members, so the object must stay where it was built; the unique_ptr already rules out
// copying.
struct AccountingModel {
    // The product data is copied, so a temporary such as ColorProduct() may be passed. The printer
    // handle and the extra source are borrowed: the caller declares the source before the model
    // and closes the handle after it.
    explicit AccountingModel(Device device, const ProductData& productData = ProductData(),
                             HANDLE printer = nullptr, DataSource* after = nullptr)
        : product(productData), source(device)
    {
        // Product data and printer handle are set before the model is populated, because the
        // feature integrates during that call.
        feature.SetProductData(&product);
        feature.SetPrinterHandle(printer);
        // The order is the order of integration: the device, the accounting feature, then the
        // optional source that overrides a default.
        std::vector<DataSource*> sources{&source, &feature};
        if (after != nullptr) {
            sources.push_back(after);
        }
        model = devicelikemodel::PopulateModel(sources);
    }
    ICapabilitiesIntegrator& Caps() { return model->GetCapabilitiesIntegrator(); }
    bool Supported(const SettingIdentifier& setting) { return Caps().IsFeatureSupported(setting, true, true); }
    // The result follows the order of kAccountingFeatures, so expected lists must be written in
    // that ascending order to compare equal.
    std::vector<int> SupportedAccountingFeatures()
    {
        std::vector<int> features;
        for (const int feature : kAccountingFeatures) {
            if (Supported(SettingIdentifier(F(feature)))) {
                features.push_back(feature);
            }
        }
        return features;
    }
    // Keeps the order in which the integrator returns the values. Expectations compare whole
    // vectors, so they fix the order as well as the contents.
    std::vector<int> Offered(const SettingIdentifier& setting)
    {
        std::vector<ValueId> values;
        Caps().GetSupportedValues(setting, values);
        std::vector<int> numbers;
        for (const ValueId& value : values) {
            numbers.push_back(value.GetValueEnum());
        }
        return numbers;
    }
    int Current(const SettingIdentifier& setting)
    {
        ValueId value;
        model->GetOptionFeature(setting).GetValue(value, kAssertNothing);
        return value.GetValueEnum();
    }
    bool CurrentBoolean(const SettingIdentifier& setting)
    {
        // Starts as false, which is also the answer should GetValue leave it unwritten.
        bool value = false;
        model->GetBooleanFeature(setting).GetValue(value, kAssertNothing);
        return value;
    }
    CXString CurrentString(const SettingIdentifier& setting)
    {
        CXString value;
        model->GetStringFeature(setting).GetValue(value, kAssertNothing);
        return value;
    }
    void Set(const SettingIdentifier& setting, int value) { model->GetOptionFeature(setting).SetValue(V(value), true, false); }
    void SetBoolean(const SettingIdentifier& setting, bool value) { model->GetBooleanFeature(setting).SetValue(value); }
    // Replaces the list in one change.
    void SetRequired(const std::vector<int>& items)
    {
        ListOfValuesRef list = model->GetListOfValues(kRequired);
        // Holds the change back until EndMassSet. Otherwise the list 10329, 10330 would first be
        // seen as colour jobs alone, and the prompt option could pass through 7644 before reaching
        // 7647.
        model->BeginMassSet();
        // An item made and removed again makes the empty list a change too.
        list.CreateOptionFeature().SetValue(V(10329), true, false);
        // Clears the items of an earlier call as well as the one just made, so the new list starts
        // empty.
        list.DeleteAllItems();
        for (const int item : items) {
            list.CreateOptionFeature().SetValue(V(item), true, false);
        }
        model->EndMassSet();
    }

    // Declared before the feature that points to it. Members are destroyed in reverse order, so
    // the model goes first, then the feature, the device and last the product data.
    ProductData product;
    AccountingDevice source;
    JobAccountingVerticalFeature feature;
    std::unique_ptr<DataModelManager> model;
};

// Sets what the product is capable of, which is separate from what the device has installed: fax
// prompting needs both fax here and faxInstalled in Device.
ProductData Product(bool color, bool fax)
{
    ProductData product;
    product.SetColorCapable(color);
    product.SetFaxCapable(fax);
    return product;
}

// The plain choice for tests in which fax plays no part; without fax capability, 7645 and 7647
// stay out of the prompt option.
ProductData ColorProduct()
{
    return Product(true, false);
}

TEST(JobAccountingVerticalFeature, ADeviceWithoutAnAccountingSystemGetsNothing)
{
    Device device;
    device.accounting = false;
    device.required = true;
    // The product can do colour and fax and the list of required jobs is declared, so the missing
    // accounting system is the one reason left for the empty result.
    AccountingModel m(device, Product(true, true));
    EXPECT_TRUE(m.SupportedAccountingFeatures().empty());
    // Its notifications find nothing to do.
    m.SetRequired({10328});
    EXPECT_FALSE(m.Supported(kPrompt));

    // Nor is product data needed where there is no accounting, not even
    // when the device reports an accounting system of its own.
    AccountingDevice plain(device);
    // Gets neither product data nor a printer handle, so a step that relied on them would show up
    // as an exception or a trace line.
    JobAccountingVerticalFeature withoutProduct;
    std::vector<DataSource*> sources{&plain, &withoutProduct};
    std::unique_ptr<DataModelManager> model;
    ASSERT_NO_THROW(model = devicelikemodel::PopulateModel(sources));
    std::vector<std::string> traces;
    // The sink refers to the local vector. It is installed after the last ASSERT that could leave
    // the test early, and removed before the vector goes out of scope.
    TavikTrace::SetSink([&](const std::string& line) { traces.push_back(line); });
    // 8201 is a connected state. With an accounting system, the report that follows could be
    // carried over to 239; here there is nothing to carry it to.
    model->GetOptionFeature(kConnection).SetValue(V(8201), true, false);
    EXPECT_NO_THROW(model->GetOptionFeature(kReportedSystem).SetValue(V(7622), true, false));
    TavikTrace::SetSink(TavikTrace::Sink());
    for (const std::string& line : traces) {
        // Lines traced by other parts are allowed; only one that mentions this feature fails the
        // test.
        EXPECT_EQ(line.find("JobAccountingVerticalFeature"), std::string::npos) << line;
    }
    EXPECT_FALSE(model->GetCapabilitiesIntegrator().IsFeatureSupported(kPrompt, true, true));
}

// Each case compares the complete set of declared features, so an additional one fails the test
// just as a missing one does. 1112 and 1113 appear in no case, as they belong to an account-id
// file.
TEST(JobAccountingVerticalFeature, WithAnAccountingSystemTheFeaturesFollowTheDevicesAttributes)
{
    const struct {
        const char* name;
        bool standardAttributes;
        // One flag drives three inputs: the installed fax, the colour capability and the fax
        // capability.
        bool colorFax;
        // The first two cases differ only in this flag, and their expected lists only in 959,
        // which is gone once code 9 is allowed.
        bool code9;
        std::vector<int> features;
    } cases[] = {
        {"standard attributes, colour and fax", true, true, false,
         {240, 241, 242, 243, 244, 245, 246, 604, 605, 606, 733, 746, 777, 778, 779, 780, 843, 844, 959, 1002, 1003,
          1004, 1005, 1010, 1148}},
        {"custom prompts allowed", true, true, true,
         {240, 241, 242, 243, 244, 245, 246, 604, 605, 606, 733, 746, 777, 778, 779, 780, 843, 844, 1002, 1003, 1004,
          1005, 1010, 1148}},
        {"no standard attributes, monochrome", false, false, false, {240, 241, 246, 733, 746, 777, 959}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        device.standardAttributes = c.standardAttributes;
        device.faxInstalled = c.colorFax;
        ProductData product = Product(c.colorFax, c.colorFax);
        product.SetCode9Allowed(c.code9);
        AccountingModel m(device, product);
        EXPECT_EQ(m.SupportedAccountingFeatures(), c.features);
    }
}

TEST(JobAccountingVerticalFeature, TheDefaultsAndTheOptionsOfTheSwitches)
{
    AccountingModel m(Device{}, ColorProduct());
    EXPECT_EQ(m.Current(kPrompt), 7641);
    EXPECT_EQ(m.Current(SettingIdentifier(F(241))), 7650);
    EXPECT_EQ(m.Current(SettingIdentifier(F(242))), 7660);
    EXPECT_EQ(m.Current(SettingIdentifier(F(1002))), 10325);
    EXPECT_EQ(m.Current(SettingIdentifier(F(243))), 7670);
    EXPECT_EQ(m.Current(SettingIdentifier(F(246))), 7680);
    EXPECT_EQ(m.Offered(SettingIdentifier(F(246))), (std::vector<int>{7680, 7681, 7682}));
    // 7651 comes before 7650 here, so the order is not simply numeric.
    EXPECT_EQ(m.Offered(SettingIdentifier(F(241))), (std::vector<int>{7651, 7650}));
    std::int32_t lower = -1;
    std::int32_t upper = -1;
    // Ends the test if there is no range, so that the starting values of -1 are not compared as
    // though they were bounds.
    ASSERT_TRUE(m.Caps().GetIntegerRange(SettingIdentifier(F(733)), lower, upper));
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 120);
    EXPECT_FALSE(m.CurrentBoolean(kCustomForColor));
    EXPECT_EQ(m.CurrentString(kUserId), CXString());
    EXPECT_EQ(m.Offered(kEdit), (std::vector<int>{10095, 10096}));
    EXPECT_EQ(m.Current(kEdit), 10095);
    // The passcodes' encryption follows the device's choice for its own.
    EXPECT_EQ(m.Offered(SettingIdentifier(F(843))), (std::vector<int>{8790, 8795}));
    EXPECT_EQ(m.Current(SettingIdentifier(F(843))), 8795);
    EXPECT_EQ(m.Current(SettingIdentifier(F(844))), 8795);

    // Without an accounting system no encryption is chosen; with one again,
    // one is.
    const auto chosen = [&m](int feature) {
        return m.model->GetOptionFeature(SettingIdentifier(F(feature))).GetValue().GetValueEnum();
    };
    m.Set(kSystem, 7620);
    EXPECT_EQ(chosen(843), 5001);
    EXPECT_EQ(chosen(844), 5001);
    m.Set(kSystem, 7622);
    // Demands only that a choice is made again and leaves open whether it is 8790 or 8795.
    EXPECT_NE(chosen(843), 5001);
    EXPECT_NE(chosen(844), 5001);

    Device plain;
    // Repeats the check with the other value. A fixed default of 8795 would pass above but fail
    // here.
    plain.deviceEncryption = 8790;
    AccountingModel none(plain, ColorProduct());
    EXPECT_EQ(none.Current(SettingIdentifier(F(843))), 8790);
}

// 7640 and 7641 are offered in each case. Colour adds 7644, fax adds 7645, the two together add
// 7647 as well, and a list of required jobs adds 11286.
TEST(JobAccountingVerticalFeature, ThePromptOptionOffersWhatColourFaxAndRequiredJobsAllow)
{
    // Without custom prompts the product's own permissions decide whether
    // colour and fax jobs may be prompted for; the values go as soon as the
    // installed options reach the current settings.
    const struct {
        const char* name;
        bool color;
        bool fax;
        bool required;
        // Fills both the colour and the fax permission. The last case shows that 11286 does not
        // depend on them: it stays when the other three values go.
        bool prompting;
        std::vector<int> offered;
    } cases[] = {
        {"monochrome without fax", false, false, false, true, {7640, 7641}},
        {"monochrome with required jobs", false, false, true, true, {7640, 7641, 11286}},
        {"colour", true, false, false, true, {7640, 7641, 7644}},
        {"monochrome with fax", false, true, false, true, {7640, 7641, 7645}},
        {"colour and fax", true, true, false, true, {7640, 7641, 7644, 7645, 7647}},
        {"colour, fax and required jobs", true, true, true, true, {7640, 7641, 7644, 7645, 7647, 11286}},
        {"colour and fax, prompting not allowed", true, true, true, false, {7640, 7641, 11286}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        device.faxInstalled = c.fax;
        device.required = c.required;
        ProductData product = Product(c.color, c.fax);
        product.SetColorAccountingPromptAllowed(c.prompting);
        product.SetFaxAccountingPromptAllowed(c.prompting);
        AccountingModel m(device, product);
        EXPECT_EQ(m.Offered(kPrompt), c.offered);
    }
    // A fax the product cannot send is not prompted for, installed or not.
    Device device;
    // The mirror image of the cases above, where installed fax and fax capability go together:
    // here the device has one but the product does not support it.
    device.faxInstalled = true;
    ProductData product = Product(true, false);
    product.SetColorAccountingPromptAllowed(true);
    product.SetFaxAccountingPromptAllowed(true);
    AccountingModel m(device, product);
    EXPECT_EQ(m.Offered(kPrompt), (std::vector<int>{7640, 7641, 7644}));
}

// The kinds of job found in the list combine. Colour with fax gives 7647 in either order;
// monochrome wins over colour alone, giving 11286, but yields when colour and fax are both
// present.
TEST(JobAccountingVerticalFeature, RequiredJobsSetThePromptOptionByTheListsWalk)
{
    const struct {
        const char* name;
        std::vector<int> items;
        // Differs from the expected result in each case but the last, so the change itself is
        // observed. The empty list keeps 7644, which is not the default, and so shows that nothing
        // was reset.
        int before;
        int after;
    } cases[] = {
        {"none", {10327}, 7641, 7640},
        {"all jobs", {10328}, 7640, 7641},
        {"colour jobs", {10329}, 7641, 7644},
        {"fax jobs", {10330}, 7641, 7645},
        {"colour and fax jobs", {10329, 10330}, 7641, 7647},
        {"fax and colour jobs", {10330, 10329}, 7641, 7647},
        {"monochrome jobs", {11285}, 7641, 11286},
        {"monochrome before colour", {10329, 11285}, 7641, 11286},
        {"monochrome under colour and fax", {11285, 10329, 10330}, 7641, 7647},
        // "none" and "all jobs" act where they stand; a job kind noted
        // anywhere decides after the walk.
        {"none, then colour", {10327, 10329}, 7641, 7644},
        {"colour, then none", {10329, 10327}, 7641, 7644},
        {"fax, then all jobs", {10330, 10328}, 7640, 7645},
        {"all jobs, then none", {10328, 10327}, 7641, 7640},
        {"an empty list", {}, 7644, 7644},
    };
    Device device;
    device.faxInstalled = true;
    device.required = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so that no list or prompt option is left over from the case
        // before.
        AccountingModel m(device, Product(true, true));
        m.Set(kPrompt, c.before);
        // Confirms the starting point; without it, a value that was refused could make the later
        // comparison pass for the wrong reason.
        ASSERT_EQ(m.Current(kPrompt), c.before);
        m.SetRequired(c.items);
        EXPECT_EQ(m.Current(kPrompt), c.after);
    }
}

// 7644 can be offered for two reasons: the product allows colour prompting, or standard accounting
// has custom prompts and the one for colour is on. Turning the prompt off removes the second
// reason only, so the value stays where the first still holds.
TEST(JobAccountingVerticalFeature, TurningACustomPromptOffWithdrawsItsValue)
{
    const struct {
        const char* name;
        int system;
        bool tksaCode9;
        bool colorPromptAllowed;
        bool offeredWhenOn;
        bool offeredWhenOff;
    } cases[] = {
        {"no custom prompts, no colour prompting", 7621, false, false, false, false},
        {"no custom prompts, colour prompting allowed", 7621, false, true, true, true},
        {"standard accounting with custom prompts", 7621, true, false, true, false},
        {"custom prompts of standard accounting under network accounting", 7622, true, true, true, true},
    };
    // Looks for one value instead of comparing the list, since only 7644 matters here.
    const auto offers = [](AccountingModel& m, int value) {
        const std::vector<int> offered = m.Offered(kPrompt);
        return std::find(offered.begin(), offered.end(), value) != offered.end();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        device.system = c.system;
        ProductData product = ColorProduct();
        product.SetTKSACode9Allowed(c.tksaCode9);
        product.SetColorAccountingPromptAllowed(c.colorPromptAllowed);
        AccountingModel m(device, product);
        m.SetBoolean(kCustomForColor, true);
        EXPECT_EQ(offers(m, 7644), c.offeredWhenOn);
        // In the first case 7644 is not offered, yet it can still be set, as the next line
        // confirms. Turning the prompt off must therefore replace it with 7641 there too.
        m.Set(kPrompt, 7644);
        ASSERT_EQ(m.Current(kPrompt), 7644);

        m.SetBoolean(kCustomForColor, false);
        EXPECT_EQ(offers(m, 7644), c.offeredWhenOff);
        // Withdrawn, the prompt option goes back to its default.
        EXPECT_EQ(m.Current(kPrompt), c.offeredWhenOff ? 7644 : 7641);
    }
}

// Follows a chain: 777 goes off and takes 778 with it, 7644 is then no longer offered, and the
// prompt option falls back from 7644 to 7641.
TEST(JobAccountingVerticalFeature, CustomPromptsOffTurnEachPromptOff)
{
    ProductData product = ColorProduct();
    product.SetTKSACode9Allowed(true);
    AccountingModel m(Device{}, product);
    m.SetBoolean(kCustomPrompts, true);
    m.SetBoolean(kCustomForColor, true);
    m.Set(kPrompt, 7644);
    // Makes sure the colour prompt is on, since the check for false below would mean nothing
    // otherwise.
    ASSERT_TRUE(m.CurrentBoolean(kCustomForColor));

    m.SetBoolean(kCustomPrompts, false);
    EXPECT_FALSE(m.CurrentBoolean(kCustomForColor));
    EXPECT_EQ(m.Offered(kPrompt), (std::vector<int>{7640, 7641}));
    EXPECT_EQ(m.Current(kPrompt), 7641);
    // And on again, the colour prompt is offered once more.
    m.SetBoolean(kCustomPrompts, true);
    // Has to be set again by hand, because turning 777 off cleared it.
    m.SetBoolean(kCustomForColor, true);
    EXPECT_EQ(m.Offered(kPrompt), (std::vector<int>{7640, 7641, 7644}));
}

TEST(JobAccountingVerticalFeature, TheLoginNamePlaceholderForcesTheEditSwitch)
{
    const CXString placeholder = JobAccountingVerticalFeature::GetLoginNamePlaceholder();
    // An empty placeholder would make the first and third cases the same input with opposite
    // expectations.
    ASSERT_FALSE(placeholder.IsEmpty());
    const struct {
        const char* name;
        CXString userId;
        int edit;
        bool useLoginName;
    } cases[] = {
        {"the placeholder", placeholder, 10096, true},
        {"a user id", CXString("jdoe"), 10095, false},
        {"no user id", CXString(), 10095, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the model, which keeps a pointer to it, and so destroyed after it.
        UserIdDefault userId(c.userId);
        AccountingModel m(Device{}, ColorProduct(), nullptr, &userId);
        EXPECT_EQ(m.Current(kEdit), c.edit);
        EXPECT_EQ(m.CurrentBoolean(kUseLoginName), c.useLoginName);
    }

    // Disallowing the edit later puts the placeholder in; allowing it takes
    // the login name off.
    UserIdDefault userId(CXString("jdoe"));
    AccountingModel m(Device{}, ColorProduct(), nullptr, &userId);
    // 10096 disallows the edit. The user id "jdoe" is replaced by the placeholder, the same state
    // the first case reaches from its default.
    m.Set(kEdit, 10096);
    EXPECT_EQ(m.CurrentString(kUserId), placeholder);
    EXPECT_TRUE(m.CurrentBoolean(kUseLoginName));
    m.Set(kEdit, 10095);
    // Only the login-name switch is checked after the edit is allowed again; what the user id then
    // holds is left open.
    EXPECT_FALSE(m.CurrentBoolean(kUseLoginName));
}

// Gives each test its own folder for account-id files and the means to tie a file to a printer
// name.
class AccountIdFiles : public ::testing::Test {
protected:
    // The ids go into the XML as they are, so they must not contain characters such as an
    // ampersand or an angle bracket. An empty list still writes a valid file with no entries.
    std::string WriteIds(const std::string& name, const std::vector<std::string>& ids)
    {
        const std::string path = m_folder.Path() + "/" + name;
        std::ofstream file(path);
        file << "<account-ids>";
        for (const std::string& id : ids) {
            file << "<account-id>" << id << "</account-id>";
        }
        file << "</account-ids>\n";
        // The stream is closed as the function returns, so the contents are on disk before a
        // caller can use the path.
        return path;
    }
    // Stores the path in the driver data of the named printer. The tests do this before they build
    // the model; an empty path stands for no file.
    static void NameFile(const std::string& printer, const std::string& path)
    {
        StateDatabase().WriteValue("printer:" + printer, "PrinterDriverData", AccountIDSourceManager::kAccountIDFileValue,
                                   StateValue::String(CXString::FromUtf8(path).Str()));
    }
    // Converts to UTF-8 strings, so that the lists compare directly with the literals in the
    // tests.
    static std::vector<std::string> Ids(JobAccountingVerticalFeature& feature)
    {
        std::vector<std::string> ids;
        for (const CXString& id : feature.GetAccountIdList()) {
            ids.push_back(id.ToUtf8());
        }
        return ids;
    }

    tavik::test::TemporaryFolder m_folder{"account-id-files"};
};

TEST_F(AccountIdFiles, AFileWithIdsTakesThePlaceOfTheFreeAccountId)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(u"Front Desk", &printer, nullptr));
    const struct {
        const char* name;
        std::vector<std::string> ids;  // empty: no file named
        bool named;
        bool fileFeatures;
    } cases[] = {
        {"no file", {}, false, false},
        {"a file with ids", {"1001", "Marketing 7"}, true, true},
        {"a file without ids", {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is written in the unnamed case too, with an empty path, so a file named
        // earlier for this printer cannot carry over.
        NameFile("Front Desk", c.named ? WriteIds(std::string(c.name) + ".xml", c.ids) : std::string());
        // The device calls itself "Office", while the handle belongs to "Front Desk" and only that
        // name was given a file. Finding the ids shows that the handle decides.
        AccountingModel m(Device{}, ColorProduct(), printer);
        EXPECT_EQ(m.Supported(SettingIdentifier(F(1112))), c.fileFeatures);
        EXPECT_EQ(m.Supported(SettingIdentifier(F(1113))), c.fileFeatures);
        // The free account id is the counterpart of the two file features: 245 is present exactly
        // when 1112 and 1113 are not. A file without ids counts as no file.
        EXPECT_EQ(m.Supported(SettingIdentifier(F(245))), !c.fileFeatures);
        EXPECT_EQ(Ids(m.feature), c.ids);
    }
    // Closed after the loop, when the models that were given the handle are gone.
    ClosePrinter(printer);
}

TEST_F(AccountIdFiles, ARenamedPrinterGetsANewIdSource)
{
    // The two files hold different ids, and a different number of them, so the result tells which
    // printer name was used.
    NameFile("Office", WriteIds("office.xml", {"O-1"}));
    NameFile("Lab", WriteIds("lab.xml", {"L-1", "L-2"}));
    AccountingModel m(Device{}, ColorProduct());
    // Without a printer handle the name is the one "tkdv-printer-name" shows.
    EXPECT_EQ(Ids(m.feature), (std::vector<std::string>{"O-1"}));

    // Offers the new name on the populated model first; the next line then selects it, which is
    // the renaming.
    const ValueId lab = AccountingDevice::OfferPrinterName(m.Caps(), "Lab");
    m.model->GetOptionFeature(kPrinterName).SetValue(lab, true, false);
    EXPECT_EQ(Ids(m.feature), (std::vector<std::string>{"L-1", "L-2"}));

    // A name differing only in letter case is the same printer: the source
    // made for "Lab" stays.
    const ValueId upper = AccountingDevice::OfferPrinterName(m.Caps(), "LAB");
    m.model->GetOptionFeature(kPrinterName).SetValue(upper, true, false);
    EXPECT_EQ(Ids(m.feature), (std::vector<std::string>{"L-1", "L-2"}));
}

// The report is taken over only when the connection is one of the connected states and the
// settings service is there. In the other cases 239 keeps the 7621 it has by default from Device.
TEST(JobAccountingVerticalFeature, AConnectedDeviceReportsItsAccountingSystem)
{
    const struct {
        const char* name;
        int connection;
        // A single space counts as no settings service, while both "1.0" and "2" count as having
        // one.
        const char* settingsService;
        int system;
    } cases[] = {
        {"connected, with the settings service", 8201, "1.0", 7622},
        {"connected with data", 8202, "2", 7622},
        {"not connected", 8203, "1.0", 7621},
        {"without the settings service", 8201, " ", 7621},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProductData product = ColorProduct();
        product.SetInfo("TKDS_SUPPORT", c.settingsService);
        AccountingModel m(Device{}, product);
        // Set before the report, so that the connection is already in force when the reported
        // system changes.
        m.Set(kConnection, c.connection);
        m.Set(kReportedSystem, 7622);
        EXPECT_EQ(m.Current(kSystem), c.system);
    }
}

}  // namespace jobaccountingverticalfeature_test
