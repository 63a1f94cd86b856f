#include "constraintscommand.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "constraintengine/xmlliteconstraintparser.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/optioncapability.h"
#include "constraintengine/interpretedstate.h"
#include "constraintengine/istateinfomanager.h"
#include "constraintscheck.h"
#include "datamodel/featureref/optionwithstate.h"
#include "devicelikemodel.h"
#include "dictionaryapplicationfeatureservices.h"
#include "hostfailure.h"
#include "printabletext.h"
#include "rulenote.h"
#include "ticketcommand.h"
#include "toolbelt/tavikexception.h"

namespace {

// What the command compares before and after a change: each option's
// value and its disabled values.
struct OptionState {
    ValueId value;
    std::set<std::int32_t> disabled;
};

std::map<std::int32_t, OptionState> ReadOptionStates(DataModelManager& model)
{
    std::map<std::int32_t, OptionState> states;
    const Settings& current = model.GetCurrentSettingsRef();
    for (const devicelikemodel::OptionFeature& option : devicelikemodel::DeviceOptions()) {
        const SettingIdentifier setting(option.feature);
        OptionState& state = states[option.feature.GetFeatureEnum()];
        // A setting the constraints left unspecified keeps its old value
        // id in the settings: it is shown as "unspecified".
        if (current.GetOptionValue(setting, state.value) != SETTING_SPECIFIED) {
            state.value = ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED);
        }
        const OptionCapability capability(setting, model.GetFeaturePoliciesRef(), model.GetCapabilitiesRef(),
                                          model.GetStateInfoManagerPtr());
        for (int i = 0; i < capability.GetNumberOfValues(); ++i) {
            const OptionWithState& value = capability.GetOptionWithState(static_cast<unsigned int>(i));
            if (value.GetInterpretedState().IsDisabled()) {
                state.disabled.insert(value.GetValueId().GetValueEnum());
            }
        }
    }
    return states;
}

std::string Keyword(std::int32_t feature)
{
    return FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)).GetAsCpssString().ToUtf8();
}

std::string ValueName(std::int32_t value)
{
    if (value == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
        return "unspecified";
    }
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetAsCpssString().ToUtf8();
}

void PrintDifferences(const DataModelManager& model, const std::map<std::int32_t, OptionState>& before,
                      const std::map<std::int32_t, OptionState>& after, std::int32_t changed, std::FILE* out)
{
    const IStateInfoManager* states = model.GetStateInfoManagerPtr();
    for (const auto& [feature, state] : after) {
        const OptionState& old = before.at(feature);
        const SettingIdentifier setting(FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)));
        if (feature != changed && state.value != old.value) {
            std::vector<CXString> rule;
            if (states != nullptr && !states->GetRuleOfLastChange(setting).IsEmpty()) {
                rule.push_back(states->GetRuleOfLastChange(setting));
            }
            std::fprintf(out, "%s=%s%s\n", Keyword(feature).c_str(), ValueName(state.value.GetValueEnum()).c_str(),
                         RuleNote(rule).c_str());
        }
        for (const std::int32_t value : state.disabled) {
            if (old.disabled.count(value) == 0) {
                const ValueId excluded(static_cast<DataModelIds::tagValueEnum>(value));
                const std::vector<CXString> rules =
                    states != nullptr ? states->GetRulesExcludingValue(setting, excluded) : std::vector<CXString>();
                std::fprintf(out, "disabled %s %s%s\n", Keyword(feature).c_str(), ValueName(value).c_str(),
                             RuleNote(rules).c_str());
            }
        }
    }
}

// The paper a job's pages take (the page size of its media collection, every
// size the job root takes) and the booklet switch, which a device's
// constraints test as often as the job root's options.
void AddJobMediaAndBooklet(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const FeatureId media(CXString("media-col"));
    const FeatureId size(CXString("tkdv-media-size-option"));
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {media, FeatureId(CXString("tkdv-booklet"))}, true);
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(media), {size}, true);
    std::vector<ValueId> sizes;
    caps.GetSupportedValues(SettingIdentifier(size), sizes);
    caps.AddOptionsCapability(SettingIdentifier(media, size), sizes, false);
}

}  // namespace

int RunConstraintsCommand(const std::vector<std::string>& given, std::FILE* out, std::FILE* err)
{
    std::vector<std::string> arguments = given;
    bool strict = false;
    while (!arguments.empty() && arguments.front().rfind("--", 0) == 0) {
        if (arguments.front() != "--strict") {
            std::fprintf(err, "tavik-host constraints: unknown option \"%s\"; usage: tavik-host constraints "
                              "[--strict] FILE [KEYWORD=VALUE ...]\n",
                         QuotedInput(arguments.front()).c_str());
            return 1;
        }
        strict = true;
        arguments.erase(arguments.begin());
    }
    if (arguments.empty()) {
        std::fprintf(err, "tavik-host constraints: usage: tavik-host constraints [--strict] FILE [KEYWORD=VALUE ...]\n");
        return 1;
    }
    try {
        if (const std::string refusal = ConstraintsFileRefusal(arguments.front()); !refusal.empty()) {
            std::fprintf(err, "tavik-host constraints: %s\n", refusal.c_str());
            return 1;
        }
        // Before the import, which teaches the dictionary what it meets.
        const std::vector<std::string> warnings = CheckConstraintNames(arguments.front());
        for (const std::string& warning : warnings) {
            std::fprintf(err, "tavik-host constraints: %s\n", warning.c_str());
        }
        if (strict && !warnings.empty()) {
            return 1;
        }
        const CXString path = CXString::FromUtf8(arguments.front());
        CXString failure;
        bool imported = false;
        devicelikemodel::DeviceLikeSource device([&](SourceDataIntegratorInterfaces& integrator) {
            AddJobMediaAndBooklet(integrator);
            auto& model = dynamic_cast<DataModelManager&>(integrator);
            imported = XmlLiteConstraintParser::ImportFromFile(model.GetXmlConstraintServices(), path, &failure);
        });
        // Page sizes for the media collection's conditions.
        DictionaryApplicationFeatureServices pageSizes;
        const std::unique_ptr<DataModelManager> model = devicelikemodel::PopulateModel({&device}, nullptr, &pageSizes);
        if (!imported) {
            std::fprintf(err, "tavik-host constraints: %s\n", PrintableText(failure).c_str());
            return 1;
        }
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            const std::map<std::int32_t, OptionState> before = ReadOptionStates(*model);
            const std::string refused = ApplyUserChange(*model, arguments[i]);
            if (!refused.empty()) {
                std::fprintf(err, "tavik-host constraints: %s\n", TerminalSafeText(refused).c_str());
                return 1;
            }
            model->NotifyObservers();
            // Several changes: each one's lines under its own heading.
            if (arguments.size() > 2) {
                std::fprintf(out, "after %s:\n", PrintableText(arguments[i]).c_str());
            }
            // A member of a collection (media-col/...) is no job-root option:
            // every job-root option that moved is shown.
            const std::string keyword = arguments[i].substr(0, arguments[i].find('='));
            const std::int32_t changed = keyword.find('/') == std::string::npos
                                             ? FeatureId(CXString::FromUtf8(keyword)).GetFeatureEnum()
                                             : std::int32_t(DataModelIds::FEATURE_ENUM_TKDV_JOB);
            PrintDifferences(*model, before, ReadOptionStates(*model), changed, out);
        }
        return 0;
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host constraints: %s\n", DescribeFailure(e).c_str());
        return 1;
    }
}
