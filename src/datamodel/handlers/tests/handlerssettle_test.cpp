// Every handler of the controller together on a model populated like a
// device's, with constraints on trays and sizes: one user change of the
// media, the size, the tray or a perfect binding's trim size settles in the
// constraint cycle it starts.
// No constraint reaches its run limit (handlers writing against each
// other would drive one there) and nothing is left for a later cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/handlers/tests/pagesizetesting.h"
#include "datamodel/handlers/tests/perfectbindingtesting.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "devicelikemodel.h"
#include "tavik/expectthrow.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/dimension.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/productdata.h"

namespace handlerssettle_test {

using namespace DataModelIds;
using namespace DataModelValues;
using namespace valuetesting;

constexpr auto kSides = static_cast<tagFeatureEnum>(46);
constexpr auto kSizeOption = static_cast<tagFeatureEnum>(168);
constexpr auto kInputTray = static_cast<tagFeatureEnum>(193);
constexpr auto kMediaType = static_cast<tagFeatureEnum>(175);
const SettingIdentifier kSizePath(FEATURE_ENUM_MEDIA_COL, kSizeOption);
const SettingIdentifier kTrayPath(FEATURE_ENUM_MEDIA_COL, kInputTray);
const SettingIdentifier kTypePath(FEATURE_ENUM_MEDIA_COL, kMediaType);

// Counts the current-settings changes delivered to it.
class ChangeCounter : public IObserver {
public:
    // Counts calls and ignores what changed, because the test asks only whether anything at all
    // was delivered.
    void ProcessNotification(const INotification&, std::uint32_t) override { ++deliveries; }
    int deliveries = 0;
};

// Two restrictions that both act on sides. A tray of type tray-type-tray demands one-sided, and
// any standard size forbids two-sided-short-edge. One-sided satisfies both, so a state exists in
// which the constraints and the handlers can come to rest together.
const char* const kConstraints =
    "<?xml version=\"1.0\"?>\n<inter-attribute-relationships version=\"1.0\">\n"
    "<inter-attribute-relationship relationship-type=\"restriction\" id=\"trays\"><if>"
    "<attribute attribute-name=\"input-tray\"><context>media-col</context></attribute>"
    "<operation test-value=\"equal-to\"><value syntax=\"tray-type\">tray-type-tray</value></operation>"
    "</if><then><attribute attribute-name=\"sides\"/><operation test-value=\"equal-to\">"
    "<value syntax=\"keyword\">one-sided</value></operation></then></inter-attribute-relationship>\n"
    "<inter-attribute-relationship relationship-type=\"restriction\" id=\"sizes\"><if>"
    "<attribute attribute-name=\"tkdv-media-size-option\"><context>media-col</context></attribute>"
    "<operation test-value=\"equal-to\"><value syntax=\"page-size-type\">page-size-type-any-standard-size</value>"
    "</operation></if><then><attribute attribute-name=\"sides\"/><operation test-value=\"not-equal-to\">"
    "<value syntax=\"keyword\">two-sided-short-edge</value></operation></then></inter-attribute-relationship>\n"
    "</inter-attribute-relationships>\n";

// The cases run one after another on a single model, so each change starts from the state the
// previous one settled in. After each, the test looks at the trace, at the changed value, at sides
// and at what a further notification would still deliver.
TEST(HandlersSettle, OneChangeOfMediaSizeOrTraySettlesInOneCycle)
{
    tavik::test::TemporaryFolder folder("tavik-settle");
    const std::string path = folder.Path() + "/constraints.xml";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the import opens it.
    std::ofstream(path, std::ios::binary) << kConstraints;
    ProductData product;
    product.SetDriverSupportsPCL5CustomHalftoning(true);
    // The model is given a pointer to services, and services one to product. Declaring them in
    // this order before the model means that both outlive it.
    pagesizetesting::TablePageSizes services;
    services.m_pProductData = &product;
    // The lambda takes path by reference, so path has to live as long as the device that holds the
    // lambda.
    devicelikemodel::DeviceLikeSource device([&path](SourceDataIntegratorInterfaces& integrator) {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(FEATURE_ENUM_MEDIA_COL)}, true);
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(FEATURE_ENUM_MEDIA_COL),
            {FeatureId(kSizeOption), FeatureId(kInputTray), FeatureId(kMediaType)}, true);
        caps.AddOptionsCapability(kSizePath, Values({VAL_NA_LETTER, VAL_ISO_A4, VAL_NA_LEGAL}), false);
        caps.AddOptionsCapability(kTrayPath, Values({VAL_INPUT_TRAY_TRAY_1, VAL_INPUT_TRAY_TRAY_2}), false);
        caps.AddOptionsCapability(kTypePath, Values({VAL_STATIONERY, VAL_LABELS, VAL_TRANSPARENCY}), false);
        perfectbindingtesting::AddPerfectBinder(caps, true);
        integrator.ImportXmlConstraints(CXString::FromUtf8(path));
    });
    DataModelManager model(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &services, false, false);
    std::vector<DataSource*> sources{&device};
    model.PopulateFromSourceData(sources, true);
    // Without this check a failed import would go unnoticed, since the trace and leftover checks
    // could pass with no constraints loaded. The cast to a reference throws std::bad_cast if the
    // model uses another engine.
    ASSERT_EQ(dynamic_cast<ConstraintEngineMkII&>(model.GetConstraintsIntegrator()).GetConstraints().size(), 2u);
    Settings& job = model.GetCurrentSettingsRef();
    // The starting values are set and notified before the first case, so the work of settling them
    // falls outside any captured trace.
    job.SetOptionValue(kSizePath, Value(VAL_NA_LETTER));
    job.SetOptionValue(kTrayPath, Value(VAL_INPUT_TRAY_TRAY_1));
    job.SetOptionValue(kTypePath, Value(VAL_STATIONERY));
    job.SetOptionValue(perfectbindingtesting::kControlPath, Value(VAL_FULL_BLEED));
    model.NotifyObservers();

    // The order matters. The size goes from Letter to A4 and later to Legal, so both steps are
    // real changes, and the trim size comes last because the check after the loop reads the result
    // it leaves.
    const struct {
        const char* name;
        SettingIdentifier setting;
        std::int32_t value;
    } cases[] = {
        {"size", kSizePath, VAL_ISO_A4},
        {"tray", kTrayPath, VAL_INPUT_TRAY_TRAY_2},
        {"media type", kTypePath, VAL_LABELS},
        {"size back", kSizePath, VAL_NA_LEGAL},
        {"perfect-binding trim size", perfectbindingtesting::kUiSizePath, VAL_ISO_A4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the lines of one change apart from those of the
        // others.
        tavik::test::TraceCapture trace;
        job.SetOptionValue(c.setting, Value(c.value));
        model.NotifyObservers();
        // The run limit is recognised by this piece of the trace message, so the text here and the
        // wording of that message have to change together.
        EXPECT_FALSE(std::any_of(trace.lines.begin(), trace.lines.end(), [](const std::string& line) {
            return line.find("times in this notification cycle") != std::string::npos;
        }));
        // Settling must not be reached by undoing the user's change. The value read back has to be
        // the one just set, for example Legal after "size back".
        ValueId kept;
        job.GetOptionValue(c.setting, kept);
        EXPECT_EQ(kept.GetValueEnum(), c.value);
        // Sides is never set by the test. It has to read one-sided after each case, including
        // those that leave the tray alone, as the trays restriction demands.
        ValueId sides;
        job.GetOptionValue(SettingIdentifier(kSides), sides);
        EXPECT_EQ(sides.GetValueEnum(), VAL_SIDES_ONE_SIDED);

        // Nothing was left over for another cycle.
        ChangeCounter counter;
        // The counter joins after the change has been notified, so it can count only what the next
        // NotifyObservers call delivers. The setting is the wildcard feature, so the check is not
        // tied to the setting the case changed.
        model.RegisterObserver(counter, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(FEATURE_ENUM_ANY),
                               OBSERVER_PRIORITY_DELAYED);
        model.NotifyObservers();
        // The counter is a local of this loop pass, so it must be unregistered, with the same
        // arguments, before it goes out of scope.
        model.UnregisterObserver(counter, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(FEATURE_ENUM_ANY),
                                 OBSERVER_PRIORITY_DELAYED);
        EXPECT_EQ(counter.deliveries, 0);
    }
    // The trim size reached the ticket form: the perfect binding handler took part.
    Dimension trimWidth;
    // The last case chose A4 as the trim size, which is 210 x 297 mm, so the trim width must be
    // specified and equal 210 mm. ASSERT stops here if it is unset, before the value is compared.
    ASSERT_EQ(job.GetDimensionValue(perfectbindingtesting::kTrimWidthPath, trimWidth), SETTING_SPECIFIED);
    EXPECT_TRUE(trimWidth == Dimension(210, DU_MILLIMETRES));
}

}  // namespace handlerssettle_test
