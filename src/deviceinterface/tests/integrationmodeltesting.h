// A data model populated by a device-like source and a device interface
// without a device (no address, no queries), for the tests of what the
// device interface adds while a model is populated: its features, defaults
// and code-built constraints, acting on the live model.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "bidisourcetesting.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/optionwithstate.h"
#include "datamodel/translators/tkcaptranslator.h"
#include "constraintengine/interpretedstate.h"
#include "datamodel/tables/valueenums.h"
#include "devicelikemodel.h"
#include "deviceinterface/deviceinterface.h"
#include "toolbelt/printer.h"

namespace integrationmodeltesting {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

inline FeatureId F(std::int32_t feature)
{
    return FeatureId(static_cast<tagFeatureEnum>(feature));
}
inline ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}
inline SettingIdentifier S(std::int32_t feature)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(feature));
}
inline SettingIdentifier S(std::int32_t f1, std::int32_t f2)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(f1), static_cast<tagFeatureEnum>(f2));
}
inline SettingIdentifier S(std::int32_t f1, std::int32_t f2, std::int32_t f3)
{
    return SettingIdentifier(static_cast<tagFeatureEnum>(f1), static_cast<tagFeatureEnum>(f2),
                             static_cast<tagFeatureEnum>(f3));
}

// The driver's own features of the job, which the device-like source must
// leave to the device interface.
inline const std::vector<std::int32_t>& DriverFeatures()
{
    static const std::vector<std::int32_t> features{
        1043, 963, 840, 663, 1126, 2434, 1095, 251, 1054, 1021, 931, 607, 285, 970, 1100, 487,
    };
    return features;
}

// Counts the definitions handed to the engine, passing them on.
class CountingConstraints : public IConstraintsIntegratorMkII {
public:
    explicit CountingConstraints(IConstraintsIntegratorMkII& engine) : m_engine(engine) {}
    void AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override
    {
        ++m_added;
        m_engine.AddConstraint(definition);
    }
    void RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override
    {
        m_engine.RemoveConstraint(definition);
    }
    void AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>& generator) override
    {
        m_engine.AddConstraintMsgGenerator(generator);
    }
    int Added() const { return m_added; }

private:
    IConstraintsIntegratorMkII& m_engine;
    int m_added = 0;
};

// The model's integration interfaces with the constraints counted.
class CountingIntegrator : public SourceDataIntegratorInterfaces {
public:
    explicit CountingIntegrator(SourceDataIntegratorInterfaces& model)
        : m_model(model), m_constraints(model.GetConstraintsIntegrator())
    {
    }
    std::unique_ptr<TkcapTranslator> GetTkcapTranslator(std::int32_t contents) override
    {
        return m_model.GetTkcapTranslator(contents);
    }
    void ImportXmlConstraints(CXString path) override { m_model.ImportXmlConstraints(path); }
    ICapabilitiesIntegrator& GetCapabilitiesIntegrator() override { return m_model.GetCapabilitiesIntegrator(); }
    IConstraintsIntegratorMkII& GetConstraintsIntegrator() override { return m_constraints; }
    ListOfFeaturesRef GetDefaultSettings() override { return m_model.GetDefaultSettings(); }
    int Added() const { return m_constraints.Added(); }

private:
    SourceDataIntegratorInterfaces& m_model;
    CountingConstraints m_constraints;
};

// The device interface as the model's data source, its integration
// counted; the device-like source supports every option of the job root
// but the driver's own features, and the hook changes what it supports.
class DeviceModel {
public:
    using Hook = std::function<void(SourceDataIntegratorInterfaces&)>;

    explicit DeviceModel(const std::function<void(ProductData&, HANDLE)>& setUp = {}, Hook hook = {})
        : m_device([hook](SourceDataIntegratorInterfaces& integrator) {
              ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
              for (const devicelikemodel::OptionFeature& option : devicelikemodel::DeviceOptions()) {
                  const std::vector<std::int32_t>& own = DriverFeatures();
                  if (std::find(own.begin(), own.end(), option.feature.GetFeatureEnum()) != own.end()) {
                      capabilities.RemoveOptionsCapability(SettingIdentifier(option.feature), option.values);
                      capabilities.RemoveFeatureCapability(SettingIdentifier(option.feature));
                  }
              }
              if (hook) {
                  hook(integrator);
              }
          }),
          m_interface(*this)
    {
        if (setUp) {
            setUp(m_printer.Product(), m_printer.Handle());
        }
        m_pDevice = std::make_unique<DeviceInterface>("Tavik Test Printer", CXString(), m_printer.Handle(),
                                                      DeviceInterface::BIDI_FLAG_NO_QUERIES, 2, &m_printer.Product(),
                                                      nullptr, "public", "private", false);
        m_pModel = devicelikemodel::PopulateModel({&m_device, &m_interface});
    }
    ~DeviceModel() { m_pModel.reset(); }

    DataModelManager& Model() { return *m_pModel; }
    Settings& Current() { return m_pModel->GetCurrentSettingsRef(); }
    int ConstraintsAdded() const { return m_added; }

    bool Supported(const SettingIdentifier& setting)
    {
        return m_pModel->GetCapabilitiesRef().IsFeatureSupported(setting, false, false);
    }
    std::vector<std::int32_t> Options(const SettingIdentifier& setting)
    {
        std::vector<ValueId> values;
        m_pModel->GetCapabilitiesRef().GetSupportedValues(setting, values);
        std::vector<std::int32_t> numbers;
        for (const ValueId& value : values) {
            numbers.push_back(value.GetValueEnum());
        }
        // In enumerator order, whatever order they were offered in.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // The printer default of an option.
    std::int32_t Default(const SettingIdentifier& setting)
    {
        return m_pModel->GetDefaultSettings().GetOptionFeatureFromContext(setting).GetValue().GetValueEnum();
    }
    std::int32_t Option(const SettingIdentifier& setting)
    {
        ValueId value;
        Current().GetOptionValue(setting, value);
        return value.GetValueEnum();
    }
    void Set(const SettingIdentifier& setting, std::int32_t value)
    {
        Current().SetOptionValue(setting, V(value));
        m_pModel->NotifyObservers();
    }
    bool Disabled(const SettingIdentifier& setting, std::int32_t value)
    {
        const OptionCapability capability(setting, m_pModel->GetFeaturePoliciesRef(), m_pModel->GetCapabilitiesRef(),
                                          m_pModel->GetStateInfoManagerPtr());
        for (int i = 0; i < capability.GetNumberOfValues(); ++i) {
            const OptionWithState& option = capability.GetOptionWithState(static_cast<unsigned int>(i));
            if (option.GetValueId().GetValueEnum() == value) {
                return option.GetInterpretedState().IsDisabled();
            }
        }
        return false;
    }

private:
    // Integrates the device interface through counting interfaces.
    class CountedInterface : public DataSource {
    public:
        explicit CountedInterface(DeviceModel& owner) : m_owner(owner) {}
        void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
        {
            CountingIntegrator counting(integrator);
            m_owner.m_pDevice->IntegrateSourceData(counting);
            m_owner.m_added = counting.Added();
        }
        void UpdateCurrentSettings(FeatureServices&) override {}

    private:
        DeviceModel& m_owner;
    };

    bidisourcetesting::TestPrinter m_printer;
    devicelikemodel::DeviceLikeSource m_device;
    CountedInterface m_interface;
    std::unique_ptr<DeviceInterface> m_pDevice;
    std::unique_ptr<DataModelManager> m_pModel;
    int m_added = 0;
};

}  // namespace integrationmodeltesting
