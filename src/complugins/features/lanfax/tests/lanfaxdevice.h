// What a fax device declares beside the option features of the device-like
// source (the fax collection with its passcode, confirmation and
// recipients, copies, scaling, the printed sizes, booklet, the watermark
// preview switch), and a source that keeps changing the job type's
// capabilities while a model is populated. The tests and the benchmarks
// build on them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"

namespace lanfaxtesting {

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

inline ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

inline std::vector<ValueId> Values(const std::vector<std::int32_t>& numbers)
{
    std::vector<ValueId> values;
    for (const std::int32_t number : numbers) {
        values.push_back(V(number));
    }
    return values;
}

// What the device supports beside the option features.
struct FaxDevice {
    // The fax collection, and with it the fax job type.
    bool offersFax = true;
    // The fax sizes the device reports itself; none when empty.
    std::vector<std::int32_t> faxSizes;
    // The fax passcode of the job.
    bool passcode = true;
    // Features the device does not support after all.
    std::vector<tagFeatureEnum> withheld;
};

inline void DeclareFaxDevice(SourceDataIntegratorInterfaces& integrator, const FaxDevice& device)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const auto features = [](std::initializer_list<tagFeatureEnum> list) {
        return std::vector<FeatureId>(list.begin(), list.end());
    };
    caps.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(),
        features({lfx::kMsCopies, lfx::kMsScale, lfx::kBwDarkness, lfx::kBooklet, lfx::kWatermarkPreviewOn,
                  lfx::kEffectiveCol, lfx::kApplicationCol, lfx::kMaxRecipients, lfx::kHelpPath, lfx::kWatermarkPreview,
                  lfx::kWatermarkPaperSizeOptions}),
        true);
    caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kMsCopies), 1, 999);
    caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kMsScale), 25, 400);
    caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kBwDarkness), -3, 3);
    caps.AddIntegerRangeCapability(SettingIdentifier(lfx::kMaxRecipients), 1, 250);
    const std::vector<ValueId> printedSizes =
        Values({VAL_NA_LETTER, VAL_NA_LEGAL, VAL_ISO_A4, VAL_ISO_A3, VAL_ISO_A5, VAL_LEDGER, VAL_SA_216X343_OFICIO});
    for (const tagFeatureEnum collection : {lfx::kEffectiveCol, lfx::kApplicationCol}) {
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(collection), {FeatureId(FEATURE_ENUM_MEDIA_COL)},
                                                  true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(collection, FEATURE_ENUM_MEDIA_COL),
                                                  {FeatureId(lfx::kMediaSizeOption)}, true);
        caps.AddOptionsCapability(SettingIdentifier(collection, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption),
                                  printedSizes, false);
    }
    if (device.offersFax) {
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features({lfx::kFaxOutCol}), true);
        std::vector<FeatureId> members = features({lfx::kConfirmationEmail, lfx::kNotificationEmail,
                                                   lfx::kRecipientsCol});
        if (device.passcode) {
            members.emplace_back(lfx::kJobPassword);
            members.emplace_back(lfx::kJobPasswordEncryption);
            caps.AddOptionsCapability(SettingIdentifier(lfx::kFaxOutCol, lfx::kJobPasswordEncryption),
                                      {V(VAL_TAVIK_SIMPLE_1)}, false);
        }
        if (!device.faxSizes.empty()) {
            members.emplace_back(FEATURE_ENUM_MEDIA_COL);
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(lfx::kFaxOutCol, FEATURE_ENUM_MEDIA_COL),
                                                      {FeatureId(lfx::kMediaSizeOption)}, true);
            caps.AddOptionsCapability(
                SettingIdentifier(lfx::kFaxOutCol, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption),
                Values(device.faxSizes), false);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(lfx::kFaxOutCol), members, true);
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol),
            features({lfx::kRecipientName, lfx::kDestination, lfx::kRecipientOrganization, lfx::kRecipientVoicePhone,
                      lfx::kRecipientEmail, lfx::kRecipientMailbox}),
            true);
    }
    for (const tagFeatureEnum feature : device.withheld) {
        caps.RemoveFeatureCapability(SettingIdentifier(feature));
    }
    // A job as it is before it becomes a fax job: two-sided, in colour,
    // three copies at 90 %, on ledger paper, two pages a sheet.
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetOptionFeature(FeatureId(lfx::kSides)).SetValue(V(VAL_TWO_SIDED_LONG_EDGE));
    defaults.GetOptionFeature(FeatureId(lfx::kColorEffectsType)).SetValue(V(VAL_COLOR));
    defaults.GetOptionFeature(FeatureId(lfx::kPageLayout)).SetValue(V(VAL_2_UP));
    defaults.GetOptionFeature(FeatureId(lfx::kDriverPdl)).SetValue(V(VAL_PDL_PS));
    defaults.GetIntegerFeature(FeatureId(lfx::kMsCopies)).SetValue(3);
    defaults.GetIntegerFeature(FeatureId(lfx::kMsScale)).SetValue(90);
    defaults.GetIntegerFeature(FeatureId(lfx::kBwDarkness)).SetValue(2);
    defaults.GetIntegerFeature(FeatureId(lfx::kMaxRecipients)).SetValue(20);
    defaults.GetBooleanFeature(FeatureId(lfx::kBooklet)).SetValue(false);
    defaults.GetBooleanFeature(FeatureId(lfx::kWatermarkPreviewOn)).SetValue(true);
    for (const tagFeatureEnum collection : {lfx::kEffectiveCol, lfx::kApplicationCol}) {
        defaults.GetOptionFeatureFromContext(SettingIdentifier(collection, FEATURE_ENUM_MEDIA_COL, lfx::kMediaSizeOption))
            .SetValue(V(VAL_LEDGER));
    }
}

// Changes the job type's capabilities again each time they change, a given
// number of times, while the model is populated (it hears of them after
// the fax feature does, which then hears of its change), keeping fax among
// them; it counts what it heard.
// Each change may also do what a source decides then (given the model).
class JobTypeAnnouncer : public DataSource, public IObserver {
public:
    using Reaction = std::function<void(SourceDataIntegratorInterfaces&)>;
    explicit JobTypeAnnouncer(int changes, Reaction reaction = Reaction())
        : m_remaining(changes), m_reaction(std::move(reaction))
    {
    }
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observers) override
    {
        observers.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(lfx::kJobType),
                                   FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
    }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override { m_pIntegrator = &integrator; }
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observers) override
    {
        observers.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(lfx::kJobType),
                                     FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_DELAYED);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
    void ProcessNotification(const INotification&, std::uint32_t) override
    {
        ++m_heard;
        if (m_remaining == 0 || m_pIntegrator == nullptr) {
            return;
        }
        --m_remaining;
        if (m_reaction) {
            m_reaction(*m_pIntegrator);
        }
        ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
        std::vector<ValueId> jobTypes;
        caps.GetSupportedValues(SettingIdentifier(lfx::kJobType), jobTypes);
        if (jobTypes.size() > 1) {
            std::rotate(jobTypes.begin(), jobTypes.begin() + 1, jobTypes.end());
            caps.AddOptionsCapability(SettingIdentifier(lfx::kJobType), jobTypes, false);
        }
    }
    int Heard() const { return m_heard; }
    int Remaining() const { return m_remaining; }

private:
    int m_remaining;
    Reaction m_reaction;
    int m_heard = 0;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
};

}  // namespace lanfaxtesting
