// The job-level media size handler keeps the application, effective and
// job media sizes of a device-like model in step, with the output-size,
// scaling and advanced-printing options that follow them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/tables/valueenums.h"
#include "datamodel/handlers/tests/pagesizetesting.h"
#include "devicelikemodel.h"

namespace joblevelmediasizehandler_test {

using namespace DataModelIds;
using namespace DataModelValues;

// Lets the case tables carry plain integers. kNone is an outcome of SizeModel::Get and is not
// passed in here.
ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

// Features are addressed by number and cast to the enum, so a changed number makes the tests read
// and write another feature without any compile error.
const auto kMediaSize = static_cast<tagFeatureEnum>(164);
const auto kSizeOption = static_cast<tagFeatureEnum>(168);
const auto kFitForce = static_cast<tagFeatureEnum>(219);
const auto kPdl = static_cast<tagFeatureEnum>(231);
const auto kMsAdv = static_cast<tagFeatureEnum>(23);
const auto kEffectiveCol = static_cast<tagFeatureEnum>(477);
const auto kApplicationCol = static_cast<tagFeatureEnum>(478);
const auto kLastUiSize = static_cast<tagFeatureEnum>(747);
const auto kHonor = static_cast<tagFeatureEnum>(751);
const auto kClientDefaultsCol = static_cast<tagFeatureEnum>(753);
// The three size settings end in the same leaf and differ in the path before it: kA lies in the
// application collection's media collection, kE in the effective one's, and kJ in the media
// collection directly under the root. They are separate settings, and it takes the handler to
// carry a value from one to another.
const SettingIdentifier kA(kApplicationCol, FEATURE_ENUM_MEDIA_COL, kSizeOption);
const SettingIdentifier kE(kEffectiveCol, FEATURE_ENUM_MEDIA_COL, kSizeOption);
const SettingIdentifier kJ(FEATURE_ENUM_MEDIA_COL, kSizeOption);
const SettingIdentifier kFit(kFitForce);
const SettingIdentifier kHonorSize(kHonor);
const SettingIdentifier kLastUi(kLastUiSize);
const SettingIdentifier kDriverPdl(kPdl);
const SettingIdentifier kAdvanced(kMsAdv);

// Get returns this for a setting that is not specified, so an expected kNone, as for kJ below,
// asserts that the handler left the setting empty or cleared it.
constexpr std::int32_t kNone = -1;  // not specified

// The job's, the effective and the application media collections take
// Letter, A4 and mixed sizes; with clientDefaults the client's default
// attributes hold a media size too.
void SupportSizes(SourceDataIntegratorInterfaces& integrator, bool clientDefaults)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    // The path is declared level by level, from the root down to kMediaSize. The two "equal sizes"
    // cases take the same steps and differ in this block alone: without it the job size ends
    // unspecified, with it the job size is Letter.
    if (clientDefaults) {
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kClientDefaultsCol)}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kClientDefaultsCol),
                                                  {FeatureId(FEATURE_ENUM_MEDIA_COL)}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kClientDefaultsCol, FEATURE_ENUM_MEDIA_COL),
                                                  {FeatureId(kMediaSize)}, true);
    }
    // The empty identifier is the root. With clientDefaults it has already been given a list
    // above, and the cases with that flag need both lists to be in force.
    caps.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(), {FeatureId(FEATURE_ENUM_MEDIA_COL), FeatureId(kEffectiveCol), FeatureId(kApplicationCol)},
        true);
    for (const tagFeatureEnum col : {kEffectiveCol, kApplicationCol}) {
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(col), {FeatureId(FEATURE_ENUM_MEDIA_COL)}, true);
    }
    // Each col is the full path of a media collection, and appending kSizeOption to it yields
    // exactly kJ, kE and kA. A size setting added to the tests needs its path here as well as its
    // parents above.
    for (const SettingIdentifier& col : {SettingIdentifier(FEATURE_ENUM_MEDIA_COL),
                                         SettingIdentifier(kEffectiveCol, FEATURE_ENUM_MEDIA_COL),
                                         SettingIdentifier(kApplicationCol, FEATURE_ENUM_MEDIA_COL)}) {
        caps.AddListOfFeaturesSupportedCapability(col, {FeatureId(kSizeOption)}, true);
        caps.AddOptionsCapability(SettingIdentifier(col, kSizeOption),
                                  {V(VAL_NA_LETTER), V(VAL_ISO_A4), V(VAL_MIXED_SIZES)}, true);
    }
}

// One populated model per case. A case drives it through Set, SetBoth, Unspecify and ImportEvent,
// which end by notifying the observers, and Get then reads what the handler made of it.
struct SizeModel {
    explicit SizeModel(bool clientDefaults = false)
        : device([clientDefaults](SourceDataIntegratorInterfaces& integrator) {
              SupportSizes(integrator, clientDefaults);
          }),
          model(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &pageSizes, false, false)
    {
        std::vector<DataSource*> sources{&device};
        // No handler is created in this file. The true asks for the model's internal sources as
        // well, and the handler under test comes with them.
        model.PopulateFromSourceData(sources, true);
    }
    void Set(const SettingIdentifier& setting, std::int32_t value)
    {
        // The write alone does not run the handler; the notification after it does. Consecutive
        // Set calls are therefore separate changes, and their order within a case matters.
        model.GetCurrentSettingsRef().SetOptionValue(setting, V(value));
        model.NotifyObservers();
    }
    // Both in one change, so that the handler sees them in one bundle.
    void SetBoth(const SettingIdentifier& first, std::int32_t firstValue, const SettingIdentifier& second,
                 std::int32_t secondValue)
    {
        // With two Set calls the handler would act on a half-changed state, for example
        // application A4 while the effective size is still Letter.
        model.GetCurrentSettingsRef().SetOptionValue(first, V(firstValue));
        model.GetCurrentSettingsRef().SetOptionValue(second, V(secondValue));
        model.NotifyObservers();
    }
    void Unspecify(const SettingIdentifier& setting)
    {
        // The false marks the setting as not specified, so that Get takes its kNone branch
        // whatever value is stored with it.
        model.GetCurrentSettingsRef().SetOptionValue(setting, V(VALUE_ENUM_UNSPECIFIED), false);
        model.NotifyObservers();
    }
    void ImportEvent()
    {
        // No settings are imported here: the event alone is sent, and the notification after it
        // delivers the changes it led to.
        model.ProcessEvent(EventNotification(EventId(EVENT_POST_IMPORT_SAVED_SETTINGS_PRE_NOTIFICATION)));
        model.NotifyObservers();
    }
    // The specified value, kNone when the setting holds none specified.
    std::int32_t Get(const SettingIdentifier& setting)
    {
        ValueId value;
        // Every state other than SETTING_SPECIFIED becomes kNone, so an expectation cannot tell an
        // unsupported setting from an unspecified one.
        if (model.GetCurrentSettingsRef().GetOptionValue(setting, value) != SETTING_SPECIFIED) {
            return kNone;
        }
        return value.GetValueEnum();
    }

    // The order of these members matters: model is built with the address of pageSizes and
    // populated from device, so both are declared before it and outlive it on destruction.
    pagesizetesting::TablePageSizes pageSizes;
    devicelikemodel::DeviceLikeSource device;
    DataModelManager model;
};

struct Expected {
    SettingIdentifier setting;
    std::int32_t value;
};

// One row of a test: steps run on a fresh model, then the expected settings are compared.
// clientDefaults comes last and has a default, so that a row can leave it out.
struct SizeCase {
    const char* name;
    std::function<void(SizeModel&)> steps;
    std::vector<Expected> expected;
    bool clientDefaults = false;
};

void RunCases(const std::vector<SizeCase>& cases)
{
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps recorded sizes and switches of one case from leaking
        // into the next.
        SizeModel m(c.clientDefaults);
        c.steps(m);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // EXPECT lets the remaining settings of the case be checked after a mismatch. The
            // index in the message counts from 0 and tells which entry of the row failed.
            EXPECT_EQ(m.Get(c.expected[i].setting), c.expected[i].value) << "expectation " << i;
        }
    }
}

TEST(JobLevelMediaSizeHandler, TheEffectiveSizeFollowsTheApplicationSizeUnlessTheOutputSizeIsHonored)
{
    RunCases({
        {"followed and recorded",
         [](SizeModel& m) {
             // The effective size is put on A4 first, so that its change to Letter can come from
             // nothing but the application size set last.
             m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_FALSE);
             m.Set(kE, VAL_ISO_A4);
             m.Set(kA, VAL_NA_LETTER);
         },
         {{kE, VAL_NA_LETTER}, {kLastUi, VAL_NA_LETTER}}},
        {"the output size honored",
         [](SizeModel& m) {
             m.Set(kLastUi, VAL_ISO_A4);
             m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE);
             m.Set(kE, VAL_ISO_A4);
             m.Set(kA, VAL_NA_LETTER);
         },
         {{kE, VAL_ISO_A4}, {kLastUi, VAL_ISO_A4}}},
        {"a size already recorded is not followed again",
         [](SizeModel& m) {
             // The recorded size is already Letter when the application size becomes Letter, so
             // the handler finds nothing new and the effective size stays A4. In the first case no
             // step had recorded a size, and the same last step moved it to Letter.
             m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_FALSE);
             m.Set(kLastUi, VAL_NA_LETTER);
             m.Set(kE, VAL_ISO_A4);
             m.Set(kA, VAL_NA_LETTER);
         },
         {{kE, VAL_ISO_A4}, {kLastUi, VAL_NA_LETTER}}},
    });
}

TEST(JobLevelMediaSizeHandler, TheSizesAreReconciled)
{
    // Without automatic scaling, and with the output size honored so that the
    // effective size does not follow the application's on its own.
    const auto unscaled = [](SizeModel& m) {
        // Scaling and honoring are set before any size, because the handler reacts to each size as
        // it arrives and has to find both in place.
        m.Set(kFit, VAL_NO_SCALE);
        m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE);
    };
    const auto equalSizes = [unscaled](SizeModel& m) {
        unscaled(m);
        // The sizes become equal with the second call. The handler then switches honoring back
        // off, so a case that starts from equalSizes goes on with kHonorSize false, although
        // unscaled had set it to true.
        m.Set(kA, VAL_NA_LETTER);
        m.Set(kE, VAL_NA_LETTER);
    };
    // Mixed sizes travel from the effective size to the application size, against the direction
    // the test above shows.
    RunCases({
        {"mixed sizes printed", [](SizeModel& m) { m.Set(kE, VAL_MIXED_SIZES); }, {{kA, VAL_MIXED_SIZES}}},
        {"equal sizes without automatic scaling", equalSizes,
         {{kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_FALSE}, {kJ, kNone}}},
        {"equal sizes, the client's default attributes holding a size", equalSizes,
         {{kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_FALSE}, {kJ, VAL_NA_LETTER}},
         true},
        {"different sizes without automatic scaling",
         [unscaled](SizeModel& m) {
             // With A4 against Letter the job size takes the effective one, A4, and honoring stays
             // on. Equal sizes would have cleared both.
             unscaled(m);
             m.Set(kE, VAL_ISO_A4);
             m.Set(kA, VAL_NA_LETTER);
         },
         {{kJ, VAL_ISO_A4}, {kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE}}},
        {"automatic scaling: the job takes the effective size",
         [](SizeModel& m) {
             // The sizes are those of equalSizes, but with automatic scaling the job size stays
             // specified as Letter and honoring is not switched off.
             m.Set(kFit, VAL_AUTO_SCALE);
             m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE);
             m.Set(kA, VAL_NA_LETTER);
             m.Set(kE, VAL_NA_LETTER);
         },
         {{kJ, VAL_NA_LETTER}, {kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE}}},
        {"the job size set",
         [equalSizes](SizeModel& m) {
             // This starts with no job size and honoring off, so the A4 found in the effective
             // size can only have come from the job size.
             equalSizes(m);
             m.Set(kJ, VAL_ISO_A4);
         },
         {{kE, VAL_ISO_A4}, {kJ, VAL_ISO_A4}}},
        {"the job size cleared",
         [unscaled](SizeModel& m) {
             // The steps before the clearing leave the job size on A4, as the case of different
             // sizes shows. Clearing it gives the effective size back to the application's Letter
             // and ends the honoring.
             unscaled(m);
             m.Set(kE, VAL_ISO_A4);
             m.Set(kA, VAL_NA_LETTER);
             m.Unspecify(kJ);
         },
         {{kE, VAL_NA_LETTER}, {kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_FALSE}, {kJ, kNone}}},
    });
}

TEST(JobLevelMediaSizeHandler, AdvancedPrintingIsSwitchedOnForUnscaledDifferentSizesOutsidePostScriptAndXps)
{
    // Both sizes change in one go from equal Letter sizes, under the scaling
    // and the language given.
    const auto sizes = [](std::int32_t pdl, std::int32_t fit, std::int32_t application, std::int32_t effective) {
        // The returned function runs after this call has ended, so it copies the four arguments
        // instead of referring to them.
        return [=](SizeModel& m) {
            m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE);
            m.Set(kA, VAL_NA_LETTER);
            m.Set(kE, VAL_NA_LETTER);
            m.Set(kFit, fit);
            m.Set(kDriverPdl, pdl);
            // Switched off right before the change under test: whatever the steps above did to the
            // option, a final "on" results from SetBoth.
            m.Set(kAdvanced, VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_OFF);
            m.SetBoth(kA, application, kE, effective);
        };
    };
    const std::int32_t on = VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_ON;
    const std::int32_t off = VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_OFF;
    // The PCL row moves the application size to A4 and writes Letter again to the effective one,
    // and the PDF row does the reverse, so a change on either side is enough. The PostScript and
    // XPS rows repeat the PCL sizes and differ in the language alone; the last two rows differ
    // from PCL in the effective size or the scaling.
    RunCases({
        {"PCL", sizes(VAL_PDL_PCL5, VAL_NO_SCALE, VAL_ISO_A4, VAL_NA_LETTER), {{kAdvanced, on}}},
        {"PDF", sizes(VAL_PDL_PDF, VAL_NO_SCALE, VAL_NA_LETTER, VAL_ISO_A4), {{kAdvanced, on}}},
        {"PostScript", sizes(VAL_PDL_PS, VAL_NO_SCALE, VAL_ISO_A4, VAL_NA_LETTER), {{kAdvanced, off}}},
        {"XPS", sizes(VAL_PDL_XPS, VAL_NO_SCALE, VAL_ISO_A4, VAL_NA_LETTER), {{kAdvanced, off}}},
        {"equal sizes", sizes(VAL_PDL_PCL5, VAL_NO_SCALE, VAL_ISO_A4, VAL_ISO_A4), {{kAdvanced, off}}},
        {"automatic scaling", sizes(VAL_PDL_PCL5, VAL_AUTO_SCALE, VAL_ISO_A4, VAL_NA_LETTER), {{kAdvanced, off}}},
    });
}

TEST(JobLevelMediaSizeHandler, AnImportOfSavedSettingsRestoresTheEffectiveSize)
{
    RunCases({
        {"output size not honored",
         [](SizeModel& m) {
             // Honoring is on while the sizes are set, which keeps the effective size on A4 when
             // the application size becomes Letter. Without it the two would agree before the
             // event, and the case would prove nothing.
             m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE);
             m.Set(kE, VAL_ISO_A4);
             m.Set(kA, VAL_NA_LETTER);
             m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_FALSE);
             m.ImportEvent();
         },
         {{kE, VAL_NA_LETTER}}},
        {"output size honored",
         [](SizeModel& m) {
             // The same start, but honoring is still on when the event arrives, so the effective
             // size keeps its A4.
             m.Set(kHonorSize, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE);
             m.Set(kE, VAL_ISO_A4);
             m.Set(kA, VAL_NA_LETTER);
             m.ImportEvent();
         },
         {{kE, VAL_ISO_A4}}},
    });
}

}  // namespace joblevelmediasizehandler_test
