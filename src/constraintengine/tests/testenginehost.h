// An engine host over an in-memory store, for the tests of the engine and
// of the host core: values live in a map, the policy answers come from sets
// the test fills, and what the engine asks the host to do is logged. The
// test drives the passes itself (ProcessPendingWork, EndCycle); nothing is
// delivered by a notification framework.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "datamodel/notifications/defersettingsnotifications.h"

namespace enginetesting {

using namespace DataModelIds;
using settingidtesting::Render;

// Answers the engine's questions from public containers that a test fills beforehand, and records
// its requests as text. Writes of values change the store and add a log line, while requests to
// change capabilities are only logged and leave the policy answers as they were. Values are cloned
// on their way in through SetValue and out through the getters, so the engine never holds the
// stored object itself. Registrations and callback requests go into lists of their own, which
// keeps the log to the remaining actions. EngineWithTestHost joins such a host with an engine and
// keeps a plain pointer to it for the test.
class TestEngineHost : public IConstraintEngineMkIIHost {
public:
    using IConstraintEngineMkIIHost::EndCycle;

    bool IsFeatureApplicableToMode(const SettingIdentifier&) override { return true; }
    bool IsNotStatusFeature(const FeatureId&) override { return true; }
    bool IsFeatureAvailable(const SettingIdentifier&) override { return true; }
    // A setting is supported unless the test lists it as unsupported. The counter lets a test see
    // how often the question was asked.
    bool IsFeatureSupported(const SettingIdentifier& setting) override
    {
        ++supportQueries;
        return unsupported.count(setting) == 0;
    }
    bool IsFeatureRequired(const SettingIdentifier& setting) override { return required.count(setting) != 0; }
    bool IsFeatureUserDefinable(const SettingIdentifier& setting) override { return userDefinable.count(setting) != 0; }
    // Shares one set with IsFeatureImmutable, so in this host a setting is either both fixed and
    // immutable or neither.
    bool IsFeatureFixed(const SettingIdentifier& setting) override { return immutable.count(setting) != 0; }
    bool IsFeatureStateOnly(const SettingIdentifier&) override { return false; }
    bool IsFeatureImmutable(const SettingIdentifier& setting) override { return immutable.count(setting) != 0; }
    // A setting with no entry counts as unspecified. Stored pointers must not be null, since they
    // are used without a check.
    bool IsSettingSpecified(const SettingIdentifier& setting) override
    {
        const auto found = values.find(setting);
        return found != values.end() && found->second->IsSpecified();
    }
    std::uint32_t GetNumberOfListItems(const SettingIdentifier& setting) override
    {
        const auto found = listCounts.find(setting);
        return found != listCounts.end() ? found->second : 0;
    }
    // Returns a clone, so changing the result leaves the store untouched. A setting without an
    // entry gives a null pointer, which differs from a stored value that is unspecified.
    TvkSharedPtr<AttributeValue> GetCurrentValue(const SettingIdentifier& setting) override
    {
        const auto found = values.find(setting);
        if (found == values.end()) {
            return TvkSharedPtr<AttributeValue>();
        }
        return TvkSharedPtr<AttributeValue>(found->second->Clone().release());
    }
    // Looks in defaults alone and returns null if nothing is there; it does not fall back on
    // supplementalDefaults.
    TvkSharedPtr<AttributeValue> GetDefaultValue(const SettingIdentifier& setting) override
    {
        const auto found = defaults.find(setting);
        return found != defaults.end() ? TvkSharedPtr<AttributeValue>(found->second->Clone().release())
                                       : TvkSharedPtr<AttributeValue>();
    }
    TvkSharedPtr<AttributeValue> GetSupplementalDefaultValue(const SettingIdentifier& setting) override
    {
        const auto found = supplementalDefaults.find(setting);
        return found != supplementalDefaults.end() ? TvkSharedPtr<AttributeValue>(found->second->Clone().release())
                                                   : TvkSharedPtr<AttributeValue>();
    }
    // Appends the same contexts whichever feature is asked about, keeping what the caller's vector
    // already holds. queriedFeature remembers just the latest question.
    void GetAllContextsForFeature(FeatureId feature, std::vector<SettingIdentifier>& contexts) override
    {
        ++contextQueries;
        queriedFeature = feature.GetFeatureEnum();
        contexts.insert(contexts.end(), existingContexts.begin(), existingContexts.end());
    }
    // A missing entry gives an empty reference, while an entry with no values gives a reference to
    // an empty list. A test can thus tell "nothing known" from "nothing offered".
    ListOfValuesSettingsReference GetSupportedValues(const SettingIdentifier& setting) override
    {
        const auto found = supportedValues.find(setting);
        if (found == supportedValues.end()) {
            return {};
        }
        auto list = MakeTvkShared<ListOfValues>();
        for (const ValueId& value : found->second) {
            std::unique_ptr<AttributeValue> item = std::make_unique<OptionValue>(value);
            list->AddAttributeValue(item);
        }
        return ListOfValuesSettingsReference(list, true);
    }
    void GetIntegerRanges(const SettingIdentifier& setting,
                          std::vector<std::pair<std::int32_t, std::int32_t>>& ranges) override
    {
        const auto found = integerRanges.find(setting);
        if (found == integerRanges.end()) {
            // Without an entry the whole 32-bit range is allowed. The minimum is written as a
            // subtraction because 2147483648 does not fit a 32-bit int before the minus sign is
            // applied. An entry holding an empty vector adds no range at all.
            ranges.emplace_back(-2147483647 - 1, 2147483647);
        } else {
            ranges.insert(ranges.end(), found->second.begin(), found->second.end());
        }
    }
    void GetDimensionRange(const SettingIdentifier& setting, Dimension& low, Dimension& high) override
    {
        const auto found = dimensionRanges.find(setting);
        // Without an entry both arguments keep the values that the caller passed in.
        if (found != dimensionRanges.end()) {
            low = found->second.first;
            high = found->second.second;
        }
    }
    // The request leaves a trace in the log, but the null result means that no object exists to
    // hold notifications back.
    std::unique_ptr<DeferSettingsNotifications> GetDeferSettingsNotifications() override
    {
        log.push_back("defer");
        return nullptr;
    }
    void SetValue(const SettingIdentifier& setting, const AttributeValue& value, std::uint32_t) override
    {
        // OptionSetting::Writes finds these lines by the prefix "set " with its trailing space, so
        // changing the prefix would empty its result.
        log.push_back("set " + Render(setting) + " " + value.GetDumpDisplayString(false).ToUtf8());
        // Stores a clone, so the caller's value may change or go away afterwards. An existing
        // entry is replaced.
        values[setting] = std::shared_ptr<AttributeValue>(value.Clone().release());
    }
    // Changes the flag on the stored object in place and keeps the value itself. The request is
    // logged even if the setting has no entry, and none is created then.
    void SetSpecifiedState(const SettingIdentifier& setting, bool specified, std::uint32_t, bool) override
    {
        log.push_back("state " + Render(setting) + (specified ? " specified" : " unspecified"));
        const auto found = values.find(setting);
        if (found != values.end()) {
            found->second->SetIsSpecified(specified);
        }
    }
    void SetListOfValues(const SettingIdentifier& setting, const std::vector<ValueId>& list, bool,
                         std::uint32_t) override
    {
        // One line covers the whole list, with the values in the order given: 5420 and 5421 end
        // the line as " 5420 5421". An empty list logs just the setting and stores an empty list.
        std::string text = "list " + Render(setting);
        auto written = std::make_shared<ListOfValues>();
        for (const ValueId& value : list) {
            text += " " + std::to_string(value.GetValueEnum());
            std::unique_ptr<AttributeValue> item = std::make_unique<OptionValue>(value);
            written->AddAttributeValue(item);
        }
        log.push_back(text);
        values[setting] = written;
    }
    // A base is looked up by its setting and its state object then comes from GetFeatureInfo, as
    // for any other setting. Null means that the test has named no base.
    TvkSharedPtr<FeatureInfo> GetBaseFeatureInfo(const SettingIdentifier& setting) override
    {
        const auto base = bases.find(setting);
        return base != bases.end() ? GetFeatureInfo(base->second, true) : TvkSharedPtr<FeatureInfo>();
    }
    void RegisterForFeatureChanges(const FeatureInfo& info) override
    {
        registered.push_back(Render(info.GetSettingIdentifier()));
    }
    void RequestNotifierCallback(std::uint32_t priority, bool registerForPriority) override
    {
        // Priority 3 gives "3 register" when registration is asked for and "3" otherwise. No
        // callback follows from this; the test runs the pending work itself.
        callbacks.push_back(std::to_string(priority) + (registerForPriority ? " register" : ""));
    }
    void SendFeatureChangeNotification(SettingIdentifier&& setting, const FeatureChangeId& change) override
    {
        log.push_back("change " + Render(setting) + " " + std::to_string(change.GetFeatureChangeEnum()));
    }
    void SendFeatureChangeNotification(const SettingIdentifier& setting, const FeatureChangeId& change) override
    {
        // The temporary copy selects the overload above that takes an rvalue. Passing the argument
        // on directly would pick this overload again and recurse without end.
        SendFeatureChangeNotification(SettingIdentifier(setting), change);
    }
    void RemoveListOfRangesCapability(const SettingIdentifier&, const std::vector<RangeOfInteger>&) override {}
    // Only logs the removal: supportedValues stays as it is, so GetSupportedValues goes on
    // offering the removed values.
    void RemoveSupportedValues(const SettingIdentifier& setting, const std::vector<ValueId>& removed) override
    {
        std::string text = "remove " + Render(setting);
        for (const ValueId& value : removed) {
            text += " " + std::to_string(value.GetValueEnum());
        }
        log.push_back(text);
    }
    void RemoveFeatureCapability(const SettingIdentifier& setting) override
    {
        log.push_back("remove capability " + Render(setting));
    }
    // The set named required is not touched, so IsFeatureRequired answers as before.
    void MakeFeatureRequired(const SettingIdentifier& setting) override { log.push_back("require " + Render(setting)); }
    void AddDimensionRangeCapability(const SettingIdentifier& setting, const Dimension& low,
                                     const Dimension& high) override
    {
        log.push_back("length range " + Render(setting) + " " + low.GetStringValue(DU_MILLIMETRES, 3, 0.5, true, false).ToUtf8() +
                      " " + high.GetStringValue(DU_MILLIMETRES, 3, 0.5, true, false).ToUtf8());
    }
    void AddIntegerRangeCapability(const SettingIdentifier& setting, std::int32_t low, std::int32_t high) override
    {
        log.push_back("integer range " + Render(setting) + " " + std::to_string(low) + " " + std::to_string(high));
    }
    // Adds the settings in the order of the vector, so prioritySettings has to be filled before
    // the engine asks for this.
    void RegisterContextSettings(ConstraintEngineMkII& engine) override
    {
        for (const SettingIdentifier& setting : prioritySettings) {
            engine.AddSettingIndex(setting);
        }
    }
    std::unique_ptr<SettingIdentifier> GetSettingInEnclosingCollection(const SettingIdentifier&,
                                                                       const SettingIdentifier&, bool& out,
                                                                       bool) override
    {
        out = false;
        return nullptr;
    }
    // This query and the two ByCapabilities and ByPolicy ones below forward to the plain
    // questions, so a test cannot give the two kinds different answers here.
    bool IsFeatureRequiredByCapabilities(const SettingIdentifier& setting) override
    {
        return IsFeatureRequired(setting);
    }
    bool IsFeatureFixedByCapabilities(const SettingIdentifier& setting) override { return IsFeatureFixed(setting); }
    bool IsFeatureImmutableByPolicy(const SettingIdentifier& setting) override { return IsFeatureImmutable(setting); }
    tagFeatureEnum GetCollectionFeature(const SettingIdentifier&, int& inSpecialPage) override
    {
        inSpecialPage = 0;
        return FEATURE_ENUM_TKDV_JOB;
    }
    // Returns an unchanged copy, whatever collection is asked for.
    std::unique_ptr<SettingIdentifier> RebaseSettingOnCollection(const SettingIdentifier&,
                                                                 const SettingIdentifier& setting) override
    {
        return std::make_unique<SettingIdentifier>(setting);
    }
    // Counts nesting: two begins and one end leave 1. Zero after a pass shows that begins and ends
    // were balanced.
    void BeginMassSet() override { ++massSetDepth; }
    void EndMassSet() override { --massSetDepth; }

    // Sets up a value directly in the store. Unlike SetValue it adds no log line, so preparing a
    // test does not mix with what the engine writes.
    void SetInteger(const SettingIdentifier& setting, std::int32_t value)
    {
        values[setting] = std::make_shared<IntegerValue>(value);
    }

    std::map<SettingIdentifier, std::shared_ptr<AttributeValue>> values;
    std::map<SettingIdentifier, std::shared_ptr<AttributeValue>> defaults;
    std::map<SettingIdentifier, std::shared_ptr<AttributeValue>> supplementalDefaults;
    std::map<SettingIdentifier, std::vector<std::pair<std::int32_t, std::int32_t>>> integerRanges;
    // Unset: both ends 0 mm.
    std::map<SettingIdentifier, std::pair<Dimension, Dimension>> dimensionRanges;
    std::map<SettingIdentifier, std::uint32_t> listCounts;
    std::map<SettingIdentifier, SettingIdentifier> bases;
    std::set<SettingIdentifier> unsupported;
    std::set<SettingIdentifier> required;
    std::set<SettingIdentifier> immutable;
    std::set<SettingIdentifier> userDefinable;
    std::map<SettingIdentifier, std::vector<ValueId>> supportedValues;
    std::vector<SettingIdentifier> existingContexts;
    std::vector<SettingIdentifier> prioritySettings;
    std::vector<std::string> log;
    std::vector<std::string> registered;
    std::vector<std::string> callbacks;
    int massSetDepth = 0;
    int contextQueries = 0;
    int supportQueries = 0;
    int queriedFeature = 0;
};

// An engine over a test host it owns. Attached: the host knows the engine,
// as after the engine has been started.
struct EngineWithTestHost {
    // With false, the engine exists but SetConstraintEngine has not been called on the host, for
    // tests of the state before the start.
    explicit EngineWithTestHost(bool attached = true)
        : host(new TestEngineHost()), engine(TvkSharedPtr<IConstraintEngineMkIIHost>(host))
    {
        if (attached) {
            // The engine is a member of this struct, so its lifetime is not this pointer's to
            // manage. The host now knows the engine by address, so the struct has to stay in place
            // while in use.
            host->SetConstraintEngine(TvkSharedPtr<IConstraintsIntegratorMkII>(&engine, false));
        }
    }

    // Must stay declared before engine: members are initialised in declaration order, and the
    // engine's initialiser reads this pointer. It is valid only as long as the engine keeps the
    // host.
    TestEngineHost* host;  // owned by the engine
    ConstraintEngineMkII engine;
};

}  // namespace enginetesting
