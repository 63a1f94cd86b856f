/*
 * Builds a printer, a DEVMODE and a data model around one MsFeatureManager and checks how settings
 * travel between the DEVMODE and the model. ManagedModel does the wiring in its constructor, where
 * the model is populated from three sources, the manager being the last. A test then changes
 * either the model or the DEVMODE bytes in place, calls one of the manager's transfer methods
 * where it needs one, and reads the other side. The DEVMODE bytes are shared state: the manager
 * corrects them while the model is set up, and tests edit the same memory later.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "spooler/devicecapabilities.h"
#include "tavik/devmodebuilder.h"
#include "tavik/testsupport.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace msfeaturemanager_test {

using namespace DataModelIds;
using tavik::test::CoreLayout;
using tavik::test::DevmodeBuilder;

// The tests name features and values by number; these casts give the numbers the enum types that
// SettingIdentifier, FeatureId and ValueId take.
constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto V(int value) { return static_cast<tagValueEnum>(value); }

// What the device says of copies and booklets besides the device-like model.
struct CopiesAndBooklet : DataSource {
    // Tests that pass no device of their own get 1 to 999. The copies test overwrites both fields
    // before it hands the struct to ManagedModel.
    std::int32_t lowestCopies = 1;
    std::int32_t highestCopies = 999;

    // Declares features 43 and 216 as supported and gives each a default, 1 and false, so that
    // tests start from a known state. The range goes on feature 43, while the copies test reads
    // its outcome on feature 5.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(43)), FeatureId(F(216))}, true);
        caps.AddIntegerRangeCapability(SettingIdentifier(F(43)), lowestCopies, highestCopies);
        integrator.GetDefaultSettings().GetIntegerFeature(FeatureId(F(43))).SetValue(1);
        integrator.GetDefaultSettings().GetBooleanFeature(FeatureId(F(216))).SetValue(false);
    }
    // Left empty because this source contributes capabilities and defaults and has no current
    // settings to bring in.
    void UpdateCurrentSettings(FeatureServices&) override {}
};

// A printer, its DEVMODE, services over both, the manager and a model it
// is a source of.
struct ManagedModel {
    // The services are first constructed without a DEVMODE or a printer, since the bytes are only
    // built in the body; Rebind then supplies both. The manager needs the bound services, and the
    // model needs the manager as a source, so the steps below cannot change places.
    ManagedModel(std::uint32_t capability, const DevmodeBuilder& builder, CopiesAndBooklet device = {})
        : printer(CXString("Managed Printer")), copies(device), services(nullptr, &devicelikemodel::NoProductStrings(),
                                                                          nullptr, nullptr, nullptr)
    {
        // Stored before the manager and the model are created, so that a read of the printer's
        // capability value during their setup finds the word the test chose.
        printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, capability);
        bytes = builder.Build();
        // From here on pointers into the byte vector are handed out. The vector must not be
        // resized afterwards, because a reallocation would leave them dangling.
        devmode = std::make_unique<XDevmode>(Dm());
        services.Rebind(nullptr, &devicelikemodel::NoProductStrings(), Dm(), printer.GetPrinterHandle(false));
        CreateMsFeatureManager(manager, printer.GetPrinterHandle(false), devmode.get(), 0, nullptr, &services);
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(),
                                                   devicelikemodel::NoProductStrings(), &services, false, false);
        // The constructor's parameter hides the member of the same name, hence the explicit this.
        // The parameter itself has already gone into the copies member.
        std::vector<DataSource*> sources{&this->device, &copies, manager.get()};
        model->PopulateFromSourceData(sources, true);
    }
    // Points into the vector itself, so a write through it changes the DEVMODE that the manager
    // was set up with, and a test can see what the manager wrote.
    DEVMODEW* Dm() { return reinterpret_cast<DEVMODEW*>(bytes.data()); }
    int Option(const SettingIdentifier& setting) { return model->GetOptionFeature(setting).GetValue().GetValueEnum(); }
    int Integer(int feature)
    {
        // Starts at zero, so a read that stores nothing shows up as 0 in the comparison.
        std::int32_t value = 0;
        model->GetIntegerFeature(SettingIdentifier(F(feature))).GetValue(value, static_cast<UnsupportedFeatureAssertEnum>(4));
        return value;
    }

    // The declaration order matters: members are built from top to bottom and destroyed from
    // bottom to top. The model goes first, then the manager it was filled from, then the services,
    // and only after them the DEVMODE and the printer they were given.
    Printer printer;
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<XDevmode> devmode;
    devcapsdevicemodel::DevcapsDeviceSource device;
    CopiesAndBooklet copies;
    ApplicationFeatureServices services;
    std::unique_ptr<MsFeatureManager> manager;
    std::unique_ptr<DataModelManager> model;
};

// The two capability words share 0x200 and 0x2 and differ in one bit: 0x800 makes this one 0xA02,
// 0x1000 makes the other 0x1202.
constexpr std::uint32_t kPostScriptColour = 0x200 | 0x800 | 0x2;
constexpr std::uint32_t kPostScriptMono = 0x200 | 0x1000 | 0x2;

class FeatureManagerTest : public tavik::test::StateRootTest {};

TEST_F(FeatureManagerTest, ABinThePrinterDoesNotKnowLetsThePrinterChoose)
{
    struct Case {
        short bin;
        short after;
    };
    // The user maps bin 261 to the top tray.
    {
        _tag_InputBinRec top{};
        top.binId = 261;
        top.trayValue = 7147;
        SetDevCapsName(top.name, sizeof top.name, CXString("Top"));
        Printer printer(CXString("Managed Printer"));
        // Opens the printer under the same name that ManagedModel uses, so the mapping saved here
        // is in the printer data when the manager is built. The enclosing block ends the saver
        // before that happens.
        ApplicationFeatureServices saver(nullptr, nullptr, nullptr, printer.GetPrinterHandle(false), nullptr);
        ASSERT_TRUE(saver.SetTrayMappings(CXString("Mapped"), {top}));
    }
    // Bins 260 and 7 have neither a user record nor a device bin here and turn into 15. Bin 15
    // stays as it is, and 261 survives because of the mapping saved above.
    for (const Case c : {Case{260, 15}, Case{7, 15}, Case{15, 15}, Case{261, 261}}) {
        ManagedModel managed(kPostScriptColour, DevmodeBuilder(CoreLayout::PostScript).Public([&](DEVMODEW& dm) {
            dm.dmDefaultSource = c.bin;
            dm.dmFields |= DM_DEFAULTSOURCE;
        }));
        // No load is asked for: building the fixture is enough to have the bin corrected in the
        // DEVMODE.
        EXPECT_EQ(managed.Dm()->dmDefaultSource, c.after) << c.bin;
    }
}

// The DEVMODE's copies keep to the device's range, at most 9999; a device
// that reports none leaves them to the core driver, whose largest number of
// copies (its DC_COPIES answer) they then take.
TEST_F(FeatureManagerTest, CopiesTakeTheDevicesRangeWithinOneTo9999ElseTheCoreDriversAndScaleTenTo400)
{
    // The first pair is what the device reports, the second what the model must offer for the
    // DEVMODE's copies.
    struct Case {
        std::int32_t lowest;
        std::int32_t highest;
        std::int32_t copiesLow;
        std::int32_t copiesHigh;
    };
    // In the second row both ends are pulled in: 0 rises to 1 and 20000 drops to 9999. In the last
    // row 5 to 50 lies inside the limits and passes through unchanged.
    const Case cases[] = {
        {1, 999, 1, 999},
        {0, 20000, 1, 9999},
        {-5, 0, 1, kCoreDriverMaxCopies},  // a maximum below one counts as none
        {5, 50, 5, 50},
    };
    for (const Case& c : cases) {
        CopiesAndBooklet device;
        device.lowestCopies = c.lowest;
        device.highestCopies = c.highest;
        ManagedModel managed(kPostScriptColour, DevmodeBuilder(CoreLayout::PostScript), device);
        std::int32_t low = 0;
        std::int32_t high = 0;
        // Feature 5 is the DEVMODE's copies, whose range is derived from the device's range on
        // feature 43. The range is asserted to exist first, because otherwise low and high would
        // say nothing.
        ASSERT_TRUE(managed.model->GetCapabilitiesRef().GetIntegerRange(SettingIdentifier(F(5)), low, high));
        EXPECT_EQ(low, c.copiesLow) << c.lowest << ".." << c.highest;
        EXPECT_EQ(high, c.copiesHigh) << c.lowest << ".." << c.highest;
        // The scale is a percentage from 10 to 400, whichever copies range the device has.
        ASSERT_TRUE(managed.model->GetCapabilitiesRef().GetIntegerRange(SettingIdentifier(F(4)), low, high));
        EXPECT_EQ(low, 10);
        EXPECT_EQ(high, 400);
    }
}

// Both modes bring in orientation, scale and paper size. Mode 0 also brings in copies, bin and
// duplex, which kLoadBasics leaves as the model has them.
TEST_F(FeatureManagerTest, LoadingAllOrTheBasicsOfTheDevmode)
{
    struct Case {
        std::int32_t mode;
        int copies;
        int tray;
        int sides;
    };
    // The DEVMODE: landscape, 50 %, 3 copies, A4, the printer's choice of
    // bin, short-edge duplex. The model had the top tray and one side.
    for (const Case c : {Case{MsFeatureManager::kLoadBasics, 1, 7147, 5420}, Case{0, 3, 7165, 5422}}) {
        ManagedModel managed(kPostScriptColour, DevmodeBuilder(CoreLayout::PostScript).Public([](DEVMODEW& dm) {
            dm.dmOrientation = 2;
            dm.dmScale = 50;
            dm.dmCopies = 3;
            dm.dmPaperSize = 9;
            dm.dmDefaultSource = 15;
            dm.dmDuplex = 3;
            // By the DEVMODE convention a field counts only when its bit in dmFields is set, so
            // scale, bin and duplex get their bits together with their values.
            dm.dmFields |= DM_SCALE | DM_DEFAULTSOURCE | DM_DUPLEX;
        }));
        // Set before the load to values the DEVMODE does not hold, so that kept and loaded
        // settings can be told apart. The basics leave 7147 and 5420 in place; mode 0 replaces
        // them with 7165, for bin 15, and 5422, for dmDuplex 3.
        managed.model->GetOptionFeature(SettingIdentifier(F(210), F(193))).SetValue(ValueId(V(7147)));
        managed.model->GetOptionFeature(SettingIdentifier(F(46))).SetValue(ValueId(V(5420)));
        managed.manager->SetCurrentMsPublicAndPrivateDmSettingsInDataModel(*managed.model, c.mode);
        EXPECT_EQ(managed.Option(SettingIdentifier(F(3))), 5011) << c.mode;
        EXPECT_EQ(managed.Integer(4), 50) << c.mode;
        EXPECT_EQ(managed.Option(SettingIdentifier(F(478), F(210), F(168))), 6436) << c.mode;
        EXPECT_EQ(managed.Integer(5), c.copies) << c.mode;
        EXPECT_EQ(managed.Option(SettingIdentifier(F(210), F(193))), c.tray) << c.mode;
        EXPECT_EQ(managed.Option(SettingIdentifier(F(46))), c.sides) << c.mode;
    }
}

TEST_F(FeatureManagerTest, AFormNameNoSizeHasWritesNoSize)
{
    ManagedModel managed(kPostScriptColour, DevmodeBuilder(CoreLayout::PostScript));
    const int before = managed.Option(SettingIdentifier(F(478), F(210), F(168)));
    DEVMODEW& dm = *managed.Dm();
    // The size bits are cleared so that the form name is the only field left that describes the
    // paper. With DM_PAPERSIZE still set, the paper could come from dmPaperSize and the test would
    // not reach the name.
    dm.dmFields = (dm.dmFields & ~(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_FORMNAME;
    const char16_t name[] = u"No Such Form";
    // sizeof counts the terminator too: 13 units of two bytes, 26 bytes in all, which fits the 32
    // units of dmFormName.
    std::memcpy(dm.dmFormName, name, sizeof name);
    // Calls the paper step alone, not a whole load, so the unchanged paper can only be due to how
    // this step treats an unknown form.
    managed.manager->SetMediaSizeFromMsPaperFields(managed.model->GetFeatures(),
                                                   managed.model->GetMediaHandlerRef());
    EXPECT_EQ(managed.Option(SettingIdentifier(F(478), F(210), F(168))), before);
}

// Notes, as a rule that holds only while the output paper is the
// application's does (the job watermark's), every delivery of a paper
// change that finds the two apart.
class PaperPairWatcher : public IObserver {
public:
    // Keeps a reference, so the model has to outlive the watcher. In the test the watcher is
    // declared after the model's owner and therefore goes first.
    explicit PaperPairWatcher(DataModelManager& model) : m_model(model) {}
    void ProcessNotification(const INotification&, std::uint32_t) override
    {
        // Reads both papers from the model at the moment of delivery and ignores what the
        // notification carries. A pair that is apart for a moment during the load and equal again
        // at the end is therefore still counted.
        if (Paper(477) != Paper(478)) {
            ++apart;
        }
    }
    int Paper(int collection)
    {
        return m_model.GetOptionFeature(SettingIdentifier(F(collection), F(210), F(168))).GetValue().GetValueEnum();
    }
    int apart = 0;

private:
    DataModelManager& m_model;
};

TEST_F(FeatureManagerTest, TheOutputPaperTakesTheDevmodesPaperWithTheApplicationsUnlessItIsItsOwn)
{
    // With 7261 and 9686 the output paper follows from 6436 to 6430. With 7260 and 9685 it stays
    // at 6436 while the application's paper moves to 6430.
    struct Case {
        const char* name;
        int fit;
        int honour;
        int output;
    };
    // "tkdv-fit-force-to-page" no-scale or auto-scale; the output size
    // honoured (9685) or not (9686); the output paper after Letter came.
    for (const Case c : {Case{"the application's output paper", 7261, 9686, 6430},
                         Case{"an output paper of its own", 7260, 9685, 6436}}) {
        SCOPED_TRACE(c.name);
        ManagedModel managed(kPostScriptColour, DevmodeBuilder(CoreLayout::PostScript).Public([](DEVMODEW& dm) {
            dm.dmPaperSize = 9;
        }));
        // The first load puts A4 on both papers, which the two assertions below confirm. Without
        // an equal start, a difference found later would prove nothing about the second load.
        managed.manager->SetCurrentMsPublicAndPrivateDmSettingsInDataModel(*managed.model, 0);
        PaperPairWatcher watcher(*managed.model);
        ASSERT_EQ(watcher.Paper(477), 6436);
        ASSERT_EQ(watcher.Paper(478), 6436);
        // Both options are set between the two loads, so that they decide how the change to Letter
        // is treated and not how A4 arrived.
        managed.model->GetOptionFeature(SettingIdentifier(F(219))).SetValue(ValueId(V(c.fit)));
        managed.model->GetOptionFeature(SettingIdentifier(F(751))).SetValue(ValueId(V(c.honour)));

        DEVMODEW& dm = *managed.Dm();
        dm.dmPaperSize = 1;
        // Leaves dmPaperSize as the only description of the paper; explicit dimensions or a form
        // name would otherwise compete with Letter.
        dm.dmFields = (dm.dmFields | DM_PAPERSIZE) & ~(DM_PAPERWIDTH | DM_PAPERLENGTH | DM_FORMNAME);
        // The wildcard in the first place lets one registration cover the paper of both
        // collections, 477 and 478.
        const SettingIdentifier paperChange(FEATURE_ENUM_ANY, F(210), F(168));
        // Registered only now, so the changes made while the test was being prepared do not reach
        // the counter.
        managed.model->RegisterObserver(watcher, SettingsInstanceId(SETTINGS_CURRENT), paperChange,
                                        OBSERVER_PRIORITY_FEATURE_DEFAULT);
        managed.manager->SetCurrentMsPublicAndPrivateDmSettingsInDataModel(*managed.model, 0);
        // Takes the same settings instance, setting and priority as the registration. It has to
        // happen before the watcher goes out of scope, which is earlier than the model does.
        managed.model->UnregisterObserver(watcher, SettingsInstanceId(SETTINGS_CURRENT), paperChange,
                                          OBSERVER_PRIORITY_FEATURE_DEFAULT);
        EXPECT_EQ(watcher.Paper(478), 6430);
        EXPECT_EQ(watcher.Paper(477), c.output);
        // The count means something only where the output paper follows the application's. In the
        // other case the two are supposed to end up different, so deliveries that find them apart
        // are expected.
        if (c.output == 6430) {
            EXPECT_EQ(watcher.apart, 0) << "a rule saw the output paper behind the application's";
        }
    }
}

TEST_F(FeatureManagerTest, ABookletIsNeverPrintedNegative)
{
    ManagedModel mono(kPostScriptMono, DevmodeBuilder(CoreLayout::PostScript));
    mono.model->GetOptionFeature(SettingIdentifier(F(28))).SetValue(ValueId(V(5201)));
    // Shows that 5201 is accepted while the booklet is off, so the 5200 below can be put down to
    // the booklet.
    EXPECT_EQ(mono.Option(SettingIdentifier(F(28))), 5201);
    // No manager method is called after this: changing the setting in the model must be enough to
    // trigger the rule.
    mono.model->GetBooleanFeature(SettingIdentifier(F(216))).SetValue(true);
    EXPECT_EQ(mono.Option(SettingIdentifier(F(28))), 5200);
}

TEST_F(FeatureManagerTest, TheModelsSettingsGoBackIntoTheDevmode)
{
    ManagedModel managed(kPostScriptColour, DevmodeBuilder(CoreLayout::PostScript));
    managed.model->GetOptionFeature(SettingIdentifier(F(3))).SetValue(ValueId(V(5011)));
    managed.model->GetIntegerFeature(SettingIdentifier(F(5))).SetValue(4);
    managed.model->GetOptionFeature(SettingIdentifier(F(46))).SetValue(ValueId(V(5421)));
    managed.model->GetOptionFeature(SettingIdentifier(F(478), F(210), F(168))).SetValue(ValueId(V(6436)));
    // Nothing set above is checked in the DEVMODE before this call; it carries orientation,
    // copies, sides and paper over together.
    managed.manager->WriteDataModelSettingsToMsDevmode(*managed.model, MsDevmodeValueMapper::kWriteAll, true);
    EXPECT_EQ(managed.Dm()->dmOrientation, 2);
    EXPECT_EQ(managed.Dm()->dmCopies, 4);
    EXPECT_EQ(managed.Dm()->dmDuplex, 2);
    EXPECT_EQ(managed.Dm()->dmPaperSize, 9);
    // The one paper value 6436 fills three fields: size 9 and the A4 dimensions in tenths of a
    // millimetre, so 2100 stands for 210 mm.
    EXPECT_EQ(managed.Dm()->dmPaperWidth, 2100);
    EXPECT_EQ(managed.Dm()->dmPaperLength, 2970);
}

TEST_F(FeatureManagerTest, AnotherDevmodeIsTakenWithoutLosingTheModel)
{
    ManagedModel managed(kPostScriptColour, DevmodeBuilder(CoreLayout::PostScript));
    // This vector owns the bytes the manager is about to be pointed at, so it must stay alive and
    // unmoved while the manager is used with them.
    std::vector<std::uint8_t> other = DevmodeBuilder(CoreLayout::PostScript).Public([](DEVMODEW& dm) {
        dm.dmCopies = 7;
    }).Build();
    auto* dm = reinterpret_cast<DEVMODEW*>(other.data());
    EXPECT_TRUE(managed.manager->SetDevmode(dm));
    // Compares addresses, not contents: the services must refer to the caller's DEVMODE and not to
    // the one they were bound to before.
    EXPECT_EQ(managed.services.GetDevmode(), dm);
    ASSERT_NE(managed.services.GetXDevmode(false), nullptr);
    EXPECT_EQ(managed.services.GetXDevmode(false)->GetDevmode(), dm) << "the services read the new DEVMODE";
    EXPECT_NE(managed.services.GetFeatureServices(), nullptr) << "the model stays bound";
    // The manager answers from the new DEVMODE at once, whereas the model is checked for the 7
    // only after the load below.
    EXPECT_EQ(managed.manager->GetMsFeatureValue(5), 7);
    managed.manager->SetCurrentMsPublicAndPrivateDmSettingsInDataModel(*managed.model, 0);
    EXPECT_EQ(managed.Integer(5), 7);
}

}  // namespace msfeaturemanager_test
