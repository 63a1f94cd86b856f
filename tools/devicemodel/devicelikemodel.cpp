/*
 * Derives a device's option features from the built-in tables and populates data models with them.
 * DeviceOptions joins the value and capability tables once and caches the result, which
 * DeviceLikeSource then files as capabilities and defaults whenever a model integrates it.
 * PopulateModel makes the manager and runs the population over the sources it is given; it adds no
 * DeviceLikeSource itself, so the caller has to pass one to get these options.
 */
#include "devicelikemodel.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/tables/builtintablerows.h"
#include "toolbelt/productstringloader.h"

namespace devicelikemodel {

namespace {

using namespace DataModelIds;

constexpr std::int32_t kSupportedValues = CAPTYPE_SUPPORTED_VALUES;
// Parts are numbered from 1 and both loops include the last one; rows in a part beyond these
// counts would not be read.
constexpr int kCapabilityParts = 16;
constexpr int kValueParts = 35;

}  // namespace

ProductStringLoader& NoProductStrings()
{
    // One loader serves all the models and lives until the process exits, so the reference stays
    // valid for them.
    static ProductStringLoader loader;
    return loader;
}

const std::vector<OptionFeature>& DeviceOptions()
{
    static const std::vector<OptionFeature> options = [] {
        // Turns the value table round, from features per value to values per feature. A row for
        // value 7 listing features 3 and 5 appends 7 to the lists of both. Table order is kept,
        // and it decides the default, since the first value becomes that.
        std::map<std::int32_t, std::vector<ValueId>> values;
        for (int part = 1; part <= kValueParts; ++part) {
            for (const ValueTableRow& row : GetBuiltinValueRows(part)) {
                for (std::size_t f = 0; f < row.featureCount; ++f) {
                    values[row.features[f]].emplace_back(static_cast<tagValueEnum>(row.value));
                }
            }
        }
        std::vector<OptionFeature> result;
        std::set<std::int32_t> seen;
        for (int part = 1; part <= kCapabilityParts; ++part) {
            for (const CapabilityTableRow& row : GetBuiltinCapabilityRows(part)) {
                const auto feature = static_cast<tagFeatureEnum>(row.feature);
                if (row.capabilityType != kSupportedValues || FeatureId::IsDeprecatedFeature(feature) ||
                    !FeatureId::DoesFeatureIdExist(feature)) {
                    continue;
                }
                const FeatureId id(feature);
                const bool rootOption =
                    id.GetUniqueSyntax() == AttributeValue::AVTE_OPTION && !id.GetNestedAttributeId().HasNestedPart();
                const auto found = values.find(row.feature);
                // The insert comes last, so a feature is marked as seen only once it qualifies,
                // and later rows for it are dropped. An entry in the map has at least one value,
                // because it is created by appending one; front() in IntegrateSourceData relies on
                // that.
                if (!rootOption || found == values.end() || !seen.insert(row.feature).second) {
                    continue;
                }
                result.push_back({id, found->second});
            }
        }
        return result;
    }();
    return options;
}

void DeviceLikeSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    const std::vector<OptionFeature>& options = DeviceOptions();
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    std::vector<FeatureId> features;
    features.reserve(options.size());
    for (const OptionFeature& option : options) {
        features.push_back(option.feature);
    }
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
    for (const OptionFeature& option : options) {
        caps.AddOptionsCapability(SettingIdentifier(option.feature), option.values, false);
    }
    // The defaults object is a handle: it is const here, yet the values set through it land in the
    // integrator's settings.
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    for (const OptionFeature& option : options) {
        defaults.GetOptionFeature(option.feature).SetValue(option.values.front());
    }
    // An empty std::function would throw when called, and the constructor's default hook is empty.
    // Running last, the hook finds the capabilities and defaults in place.
    if (m_afterIntegration) {
        m_afterIntegration(integrator);
    }
}

std::unique_ptr<DataModelManager> PopulateModel(std::vector<DataSource*> sources, PopulationProbe* probe,
                                                ApplicationFeatureServicesBase* services)
{
    // The model reads no data files of its own yet: the root path stays empty.
    auto model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), NoProductStrings(), services,
                                                    false, false);
    // Set before populating, as the phases it is to hear of run inside the next call.
    model->SetPopulationProbe(probe);
    model->PopulateFromSourceData(sources, true);
    return model;
}

}  // namespace devicelikemodel
