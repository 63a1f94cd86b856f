// The services through which clients work on the special pages (covers,
// exception pages, inserted sheets) of one settings instance. So far they
// know their settings and the feature-reference components they work with;
// the page lists come with the special-pages rules.
#pragma once

#include "datamodel/featureref/featurerefcomponents.h"

class Settings;

class SpecialPagesServices {
public:
    // Over the components' own (current) settings.
    explicit SpecialPagesServices(const FeatureRefComponents& components);
    // Over another settings instance of the same model.
    SpecialPagesServices(const FeatureRefComponents& components, Settings& target);
    SpecialPagesServices(const SpecialPagesServices&) = delete;
    SpecialPagesServices& operator=(const SpecialPagesServices&) = delete;
    virtual ~SpecialPagesServices();

    const FeatureRefComponents& GetFeatureRefComponents() const { return m_components; }
    Settings& GetSettings() const { return *m_components.m_pCurrentSettings; }

private:
    FeatureRefComponents m_components;
};
