// The image overlay handler on a populated model with a device overlay
// database: the database's names are offered once, a chosen name fills the
// job's overlay from its entry, the job's save name is followed, and a tray
// or media type choice clears the overlay.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/datasource.h"

namespace imageoverlayhandler_test {

using namespace DataModelIds;
using namespace DataModelValues;
using valuetesting::Value;
using valuetesting::Values;

// Turns a plain number into the feature enum, so that the setting paths below can be written with
// numbers.
constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// Feature 446 is the job's overlay at the root. The same feature also sits inside each entry of
// the database list 451, so a path has to say which of the two is meant. 452 is the choice of a
// name, a root setting of its own outside the overlay.
const SettingIdentifier kOverlay(F(446));
const SettingIdentifier kSaveName(F(446), F(448));
const SettingIdentifier kSaveType(F(446), F(449));
const SettingIdentifier kMergeMethod(F(446), F(450));
const SettingIdentifier kChoice(F(452));
const SettingIdentifier kTray(F(210), F(193));
const SettingIdentifier kEffectiveType(F(477), F(210), F(175));
// The device offers no other merge method, so this is the value expected whenever the overlay has
// been filled.
constexpr std::int32_t kBlend = 8190;

// Declares what the device supports and seeds the default settings with an overlay database of
// three entries named A, B and A. The repeated A tests that names are offered once, and X is a
// permitted name that no entry uses.
class OverlayDevice : public DataSource {
public:
    explicit OverlayDevice(bool overlaySupported) : m_overlaySupported(overlaySupported) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        std::vector<FeatureId> root{FeatureId(F(451)), FeatureId(F(452)), FeatureId(F(210)), FeatureId(F(477))};
        // The flag decides only whether the root lists the overlay. The database and the choice
        // setting are declared either way, so a model without overlay support can still be given a
        // choice.
        if (m_overlaySupported) {
            root.emplace_back(F(446));
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), root, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(451)), {FeatureId(F(446))}, true);
        // The job's overlay and the one inside a database entry get the same features, save types
        // and merge method, so what an entry holds is also permitted in the job.
        for (const SettingIdentifier& overlay : {kOverlay, SettingIdentifier(F(451), F(446))}) {
            caps.AddListOfFeaturesSupportedCapability(overlay, {FeatureId(F(448)), FeatureId(F(449)), FeatureId(F(450))},
                                                      true);
            caps.AddOptionsCapability(SettingIdentifier(overlay, F(449)),
                                      Values({VAL_OVERLAY_SAVE_TYPE_PUBLIC, VAL_OVERLAY_SAVE_TYPE_PRIVATE}), true);
            caps.AddOptionsCapability(SettingIdentifier(overlay, F(450)), Values({kBlend}), true);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(210)), {FeatureId(F(193))}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(477)), {FeatureId(F(210))}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(477), F(210)), {FeatureId(F(175))}, true);
        caps.AddOptionsCapability(kTray, Values({VAL_INPUT_TRAY_AUTOMATIC, VAL_INPUT_TRAY_TRAY_4}), true);
        caps.AddOptionsCapability(kEffectiveType, Values({VAL_STATIONERY}), true);
        // These values have no enum of their own and are told apart by their text. They are kept
        // as members so that the tests can compare settings with the very values the model was
        // given.
        a = caps.GetOrCreateValue(FeatureId(F(448)), CXString("A"), VALUE_ENUM_UNSPECIFIED, nullptr);
        b = caps.GetOrCreateValue(FeatureId(F(448)), CXString("B"), VALUE_ENUM_UNSPECIFIED, nullptr);
        x = caps.GetOrCreateValue(FeatureId(F(448)), CXString("X"), VALUE_ENUM_UNSPECIFIED, nullptr);
        caps.AddOptionsCapability(SettingIdentifier(F(451), F(446), F(448)), {a, b, x}, true);
        caps.AddOptionsCapability(kSaveName, {a, b, x}, true);
        const ListOfValuesRef database = integrator.GetDefaultSettings().GetListOfValues(FeatureId(F(451)));
        const std::pair<ValueId, std::int32_t> entries[] = {
            {a, VAL_OVERLAY_SAVE_TYPE_PUBLIC}, {b, VAL_OVERLAY_SAVE_TYPE_PRIVATE}, {a, VAL_OVERLAY_SAVE_TYPE_PUBLIC}};
        // Each pass adds one entry to the database and fills the overlay inside it with a name and
        // a save type. The merge method is left unset, so it cannot come from the entry.
        for (const auto& [name, type] : entries) {
            const ListOfFeaturesRef overlay = database.CreateListOfFeatures().GetListOfFeatures(FeatureId(F(446)));
            overlay.GetOptionFeature(FeatureId(F(448))).SetValue(name, true, false);
            overlay.GetOptionFeature(FeatureId(F(449))).SetValue(Value(type), true, false);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    ValueId a, b, x;

private:
    bool m_overlaySupported;
};

// Builds and populates a model in one step. The device is declared before the model, so it is
// constructed first and destroyed last, and the values it created can be read for as long as the
// model exists.
struct OverlayModel {
    explicit OverlayModel(bool overlaySupported = true) : device(overlaySupported)
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr,
                                                   false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    ValueId Get(const SettingIdentifier& s) { return model->GetOptionFeature(s).GetValue(); }
    void Set(const SettingIdentifier& s, const ValueId& v) { model->GetOptionFeature(s).SetValue(v, true, false); }
    // Reads the values the choice setting may take, which are a capability, and not the value it
    // currently has.
    std::vector<ValueId> Offered()
    {
        std::vector<ValueId> values;
        model->GetCapabilitiesIntegrator().GetSupportedValues(kChoice, values);
        return values;
    }

    OverlayDevice device;
    std::unique_ptr<DataModelManager> model;
};

// The database holds A, B, A, so the offer must be A, B: the second A adds nothing and first
// appearance sets the order. X is missing because no entry has it, although it is a permitted
// name.
TEST(ImageOverlayHandler, TheDatabaseNamesAreOfferedOnceInOrder)
{
    OverlayModel m;
    // The capability holds each name once.
    const std::vector<ValueId> names{m.device.a, m.device.b};
    EXPECT_EQ(m.Offered(), names);
    // A later change of the default database offers nothing more.
    m.model->GetDefaultSettings()
        .GetListOfValues(FeatureId(F(451)))
        .CreateListOfFeatures()
        .GetListOfFeatures(FeatureId(F(446)))
        .GetOptionFeature(FeatureId(F(448)))
        .SetValue(m.device.x, true, false);
    // Pending changes are delivered first, so that a handler still listening to the database would
    // have had its chance to add X.
    m.model->NotifyObservers();
    EXPECT_EQ(m.Offered(), names);
}

// Each case starts a new model with the tray moved to tray 4, so the return to automatic is
// visible. The name in no entry still fills the overlay with the name and merge method, but there
// is no save type to copy and it reads 5001.
TEST(ImageOverlayHandler, AChosenNameFillsTheOverlayFromItsEntry)
{
    const struct {
        const char* name;
        // An index is used because the name values do not exist until a model has been populated,
        // which happens inside the loop.
        int chosen;  // 1 a, 2 b, 3 x (in no entry)
        std::int32_t saveType;
    } cases[] = {
        {"B", 2, VAL_OVERLAY_SAVE_TYPE_PRIVATE},
        {"A", 1, VAL_OVERLAY_SAVE_TYPE_PUBLIC},
        {"in no entry", 3, 5001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayModel m;
        m.Set(kTray, Value(VAL_INPUT_TRAY_TRAY_4));
        const ValueId chosen = c.chosen == 1 ? m.device.a : c.chosen == 2 ? m.device.b : m.device.x;
        m.Set(kChoice, chosen);
        EXPECT_TRUE(m.model->GetListOfFeatures(kOverlay).IsSpecified());
        EXPECT_EQ(m.Get(kSaveName), chosen);
        EXPECT_EQ(m.Get(kMergeMethod).GetValueEnum(), kBlend);
        EXPECT_EQ(m.Get(kSaveType).GetValueEnum(), c.saveType);
        // Choosing an overlay puts the tray back to automatic and leaves the effective media type
        // at 5001.
        EXPECT_EQ(m.Get(kTray).GetValueEnum(), VAL_INPUT_TRAY_AUTOMATIC);
        EXPECT_EQ(m.Get(kEffectiveType).GetValueEnum(), 5001);
        // The choice must survive the handler's own writes. It has just changed the tray, and a
        // tray change is also what can clear an overlay.
        EXPECT_EQ(m.Get(kChoice), chosen);
    }
}

// Here the save name is written directly and the choice has to follow, the reverse of the test
// above. X comes first to show that a name without a database entry is followed too.
TEST(ImageOverlayHandler, TheChoiceFollowsTheJobsSaveName)
{
    OverlayModel m;
    // The overlay itself is marked specified before a name is set inside it.
    m.model->GetListOfFeatures(kOverlay).SetIsSpecified(true, false);
    m.Set(kSaveName, m.device.x);
    EXPECT_EQ(m.Get(kChoice), m.device.x);
    m.Set(kSaveName, m.device.b);
    EXPECT_EQ(m.Get(kChoice), m.device.b);
}

// Each case starts with B chosen and then sets the tray and perhaps the media type. Tray 4 clears
// the overlay, and so does a media type while the tray stays automatic. Setting automatic alone
// clears nothing, nor does either change when the overlay is not supported.
TEST(ImageOverlayHandler, ATrayOrMediaTypeChoiceClearsTheOverlay)
{
    const struct {
        const char* name;
        bool supported;
        std::int32_t tray;
        std::int32_t mediaType;  // 0: not changed
        bool cleared;
    } cases[] = {
        {"a tray", true, VAL_INPUT_TRAY_TRAY_4, 0, true},
        {"a media type", true, VAL_INPUT_TRAY_AUTOMATIC, VAL_STATIONERY, true},
        {"automatic, no media type", true, VAL_INPUT_TRAY_AUTOMATIC, 0, false},
        {"without overlay support", false, VAL_INPUT_TRAY_TRAY_4, VAL_STATIONERY, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayModel m(c.supported);
        m.Set(kChoice, m.device.b);
        // Confirms that there is a choice to lose. Without it the cases that expect clearing could
        // pass on a choice that was never made.
        ASSERT_EQ(m.Get(kChoice), m.device.b);
        m.Set(kTray, Value(c.tray));
        // Zero marks a case that leaves the media type alone, so the tray is then the only thing
        // changed after the choice.
        if (c.mediaType != 0) {
            m.Set(kEffectiveType, Value(c.mediaType));
        }
        // Choice and overlay are held against the same flag because they must be cleared together
        // or kept together. Where cleared is false, the overlay must still be specified, also in
        // the case where the root does not list it.
        EXPECT_EQ(m.Get(kChoice).GetValueEnum() == 5001, c.cleared);
        EXPECT_EQ(!m.model->GetListOfFeatures(kOverlay).IsSpecified(), c.cleared);
    }
}

}  // namespace imageoverlayhandler_test
