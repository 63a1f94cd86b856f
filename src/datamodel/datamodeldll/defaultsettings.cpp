#include "datamodel/datamodeldll/defaultsettings.h"

#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"

using namespace DataModelIds;

DefaultSettings::DefaultSettings(DataModelFeatureServices& services, FeaturePolicies& policies,
                                 FeatureChangeObserverManager& featureManager, EventObserverManager& eventManager)
    : m_pServices(&services),
      m_standard(MakeLayerContext(SETTINGS_DEFAULT, DEFAULT_SETTINGS_STANDARD, policies, featureManager, eventManager)),
      m_overridden(
          MakeLayerContext(SETTINGS_DEFAULT, DEFAULT_SETTINGS_OVERRIDDEN, policies, featureManager, eventManager)),
      m_supplemental(MakeLayerContext(SETTINGS_SUPPLEMENTAL_DEFAULT, DEFAULT_SETTINGS_SUPPLEMENTAL, policies,
                                      featureManager, eventManager)),
      m_printer(
          MakeLayerContext(SETTINGS_PRINTER_DEFAULT, DEFAULT_SETTINGS_PRINTER, policies, featureManager, eventManager))
{
}

DefaultSettings::~DefaultSettings() = default;

SettingsContext DefaultSettings::MakeLayerContext(SettingsEnum instance, DefaultSettingsEnum kind,
                                                  FeaturePolicies& policies,
                                                  FeatureChangeObserverManager& featureManager,
                                                  EventObserverManager& eventManager)
{
    // The upgrade services, the filter creator and the defaults provider
    // are the data model's to hand in once its services offer them.
    return SettingsContext(instance, featureManager, eventManager, true, nullptr, nullptr, nullptr, nullptr, &policies,
                           kind, IOECONTEXT_INCLUSIVE, nullptr);
}

Settings& DefaultSettings::GetSettings(DefaultSettingsEnum kind)
{
    switch (kind == DEFAULT_SETTINGS_ACTIVE ? m_eActiveKind : kind) {
    case DEFAULT_SETTINGS_OVERRIDDEN:
        return m_overridden;
    case DEFAULT_SETTINGS_SUPPLEMENTAL:
        return m_supplemental;
    case DEFAULT_SETTINGS_PRINTER:
        return m_printer;
    default:
        return m_standard;
    }
}

const Settings& DefaultSettings::GetSettings(DefaultSettingsEnum kind) const
{
    return const_cast<DefaultSettings*>(this)->GetSettings(kind);
}

bool DefaultSettings::ChangeActiveDefaultsKind(DefaultSettingsEnum kind)
{
    if ((kind != DEFAULT_SETTINGS_STANDARD && kind != DEFAULT_SETTINGS_OVERRIDDEN) || kind == m_eActiveKind) {
        return false;
    }
    Settings& previous = GetSettings(m_eActiveKind);
    m_eActiveKind = kind;
    if (previous.GetSupportedFeatureNotificationManager() != nullptr) {
        GetSettings(kind).SetSupportedFeatureNotificationManager(previous.GetSupportedFeatureNotificationManager());
    }
    return true;
}

CXString DefaultSettings::GetDebugDisplayString(DefaultSettingsEnum kind)
{
    switch (kind) {
    case DEFAULT_SETTINGS_ACTIVE:
        return CXString("DEFAULT_SETTINGS_ACTIVE");
    case DEFAULT_SETTINGS_STANDARD:
        return CXString("DEFAULT_SETTINGS_STANDARD");
    case DEFAULT_SETTINGS_OVERRIDDEN:
        return CXString("DEFAULT_SETTINGS_OVERRIDDEN");
    case DEFAULT_SETTINGS_SUPPLEMENTAL:
        return CXString("DEFAULT_SETTINGS_SUPPLEMENTAL");
    case DEFAULT_SETTINGS_PRINTER:
        return CXString("DEFAULT_SETTINGS_PRINTER");
    }
    return CXString("UNKNOWN!");
}
