// The constraint engine's working state for one setting of the live data
// model: one object per setting path that some constraint involves, shared
// by the host's registry and the conditions bound to it.
//
// So far it holds what it stands for: its kind, its setting path and the
// engine that made it.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/settingidentifier.h"

class ConstraintEngineMkII;

class FeatureInfo {
public:
    enum DerivedClassEnum : std::int32_t {
        FIDC_BOOLEAN = 0,
        FIDC_CONTEXT = 1,
        FIDC_DIMENSION = 2,
        FIDC_INTEGER = 3,
        FIDC_OPTION = 4,
        FIDC_MULTI_OPTION = 5,
        FIDC_STRING = 6,
        FIDC_BYTES = 7,
        FIDC_DATE_TIME = 8,
    };

    virtual ~FeatureInfo();
    FeatureInfo(const FeatureInfo&) = delete;
    FeatureInfo& operator=(const FeatureInfo&) = delete;

    DerivedClassEnum GetDerivedClassEnum() const { return m_eDerivedClass; }
    const SettingIdentifier& GetSettingIdentifier() const { return m_setting; }
    ConstraintEngineMkII* GetConstraintEngineMkII() const { return m_pEngine; }

protected:
    FeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII* engine);

private:
    DerivedClassEnum m_eDerivedClass;
    SettingIdentifier m_setting;
    ConstraintEngineMkII* m_pEngine;  // not owned
};
