// The device's context-based restrictions as read from the restriction
// settings, in the order built, with the restrictions derived for saved
// jobs.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "datamodel/cbrs/cbrinstance.h"
#include "toolbelt/tvksharedptr.h"

class ProductStringLoader;
class Settings;
class SourceDataIntegratorInterfaces;
struct CbrFeatureGroup;

class CbrList {
public:
    using Instances = std::vector<TvkSharedPtr<CbrInstance>>;

    explicit CbrList(SourceDataIntegratorInterfaces* integrator) : m_pIntegrator(integrator) {}

    // ExceptionIndexOutOfBounds at or past the count.
    const TvkSharedPtr<CbrInstance>& GetCbrInstance(std::size_t index) const;
    std::size_t GetCount() const { return m_instances.size(); }
    const Instances& GetInstances() const { return m_instances; }
    void Append(const TvkSharedPtr<CbrInstance>& instance) { m_instances.push_back(instance); }

    // Fills the list from "context-based-restrictions" under the root;
    // restrictions without a context or without anything restricted are
    // dropped. now is the computer's local time.
    void BuildFromSettings(const SettingIdentifier& root, const Settings& settings, std::int32_t delta,
                           const ValueId& callingApplication, const std::tm& now);

    // Copies of the restrictions, grouped by the display name of their
    // first restricted feature, groups in the order first seen.
    void GroupByRestrictedFeature(const ProductStringLoader& strings, std::vector<CbrFeatureGroup>& groups) const;
    SourceDataIntegratorInterfaces* GetIntegrator() const { return m_pIntegrator; }

private:
    void DeriveSavedJobRestrictions();

    SourceDataIntegratorInterfaces* m_pIntegrator;  // not owned
    Instances m_instances;
};
