// What the settings validator found wrong in a collection, kept until the
// collection is repaired: so far only a member feature that the
// capabilities do not support.
#pragma once

#include <cstdint>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class SettingsValidatorProblem {
public:
    SettingsValidatorProblem(const SettingsValidatorProblem&) = delete;
    SettingsValidatorProblem& operator=(const SettingsValidatorProblem&) = delete;
    virtual ~SettingsValidatorProblem();

    virtual CXString GetDisplayString() const = 0;
    virtual void Dump() const = 0;

    // The collection the feature was found in, as the settings name it.
    const SettingIdentifier& GetContext() const { return m_context; }
    const FeatureId& GetFeature() const { return *m_pFeature; }
    // The member inside that collection.
    const SettingIdentifier& GetFeatureIdentifier() const { return m_featureIdentifier; }

protected:
    SettingsValidatorProblem(const SettingIdentifier& context, const TvkSharedPtr<const FeatureId>& feature,
                             const SettingIdentifier& featureIdentifier);

private:
    SettingIdentifier m_context;
    TvkSharedPtr<const FeatureId> m_pFeature;
    SettingIdentifier m_featureIdentifier;
};

class UnsupportedFeatureProblem : public SettingsValidatorProblem {
public:
    enum KindEnum : std::int32_t {
        // The member's value, or a collection above it, is unspecified.
        UNSUPPORTED_AND_NOT_IN_EFFECT = 1,
        // The member is specified and in effect: removing it is a change.
        UNSUPPORTED_AND_IN_EFFECT = 2,
    };

    UnsupportedFeatureProblem(const SettingIdentifier& context, const TvkSharedPtr<const FeatureId>& feature,
                              const SettingIdentifier& featureIdentifier, std::int32_t kind);
    ~UnsupportedFeatureProblem() override;

    CXString GetDisplayString() const override { return CXString(); }
    void Dump() const override {}

    std::int32_t GetKind() const { return m_kind; }

private:
    std::int32_t m_kind;
};
