// The data model's services for the device's context-based restrictions:
// they keep the restriction settings and the restrictions built from them,
// import the device's restriction answers, learn the device's clock from
// them, turn every active restriction into default-restriction constraints
// of the engine, and write the texts that explain restrictions.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "constraintengine/iconstraintmsggenerator.h"
#include "datamodel/cbrs/cbrlist.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/utctime.h"

class ByteBuffer;
class CbrConstraintServices;
class CbrDataSource;
class CbrTranslator;
class DataModelObserverInterfaces;
class FeaturePolicies;
class IAttributeFilterCreator;
class IConstraintsIntegratorMkII;
class ProductStringLoader;
class Settings;
class SourceDataIntegratorInterfaces;
class TranslatorUpgradeServices;

class CbrServices : public IConstraintMsgGenerator, public IObserver {
public:
    using Report = std::vector<std::pair<CXString, CXString>>;

    // None of the references is owned; all belong to one data model.
    CbrServices(CbrDataSource& dataSource, SourceDataIntegratorInterfaces& integrator,
                IConstraintsIntegratorMkII& constraintsIntegrator, EventObserverManager& eventObserverManager,
                IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                DataModelObserverInterfaces& observerInterfaces, TranslatorUpgradeServices& upgradeServices,
                ProductStringLoader& strings);
    CbrServices(const CbrServices&) = delete;
    CbrServices& operator=(const CbrServices&) = delete;
    ~CbrServices() override;

    // Reads a restriction answer of the device, rebuilds the restrictions
    // and replaces the constraints of the previous answer by theirs. An
    // answer that holds no document changes nothing. False when the engine
    // had already started and took no constraints: the restrictions are
    // read (and reported) but not enforced.
    bool ImportCbrXmlData(const ByteBuffer& document);

    // The device clock from the imported header, while an import runs.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // IConstraintMsgGenerator
    CXString GenerateMessage(const std::vector<TvkSharedPtr<IConstraintMsgRequest>>& requests) override;
    bool IsEqual(const IConstraintMsgGenerator& other) const override;
    bool LessThan(const IConstraintMsgGenerator& other) const override;

    // One (label, text) pair per group of restrictions, for the job
    // monitor.
    void GetCbrReportForUi(Report& report) const;
    // The restricted values with, when they matter, the times and the
    // applications; a message shows only the parts that matched.
    CXString GetCbrDescriptionForSingleFeature(const FeatureId& feature, const CbrList& restrictions,
                                               bool forMessage) const;
    CXString GetRestrictedValuesDescription(const CbrList& restrictions) const;
    CXString GetDateTimeContextDescription(const CbrList& restrictions) const;
    CXString GetApplicationContextDescription(const CbrList& restrictions) const;

    // The restriction settings (SETTINGS_CBRS).
    Settings& GetCbrSettings() { return *m_pSettings; }
    const CbrList& GetCbrList() const { return m_list; }
    const UtcTime& GetDeviceClock() const { return m_deviceClock; }
    // The time restrictions are judged against; tests set it before an
    // import.
    void SetConstructionTime(const std::tm& now) { m_constructionTime = now; }

    // A clock difference within 210 seconds of whole hours is taken as a
    // time-zone offset and rounded to the hours.
    static std::int32_t GetRoundedDeviceTimeDelta(const std::int32_t& delta);

private:
    std::unique_ptr<CbrTranslator> CreateCbrTranslator(Settings& settings);
    std::unique_ptr<Settings> CreateCbrSpecificSettings(FeatureChangeObserverManager& featureManager,
                                                        EventObserverManager& eventManager);
    CbrConstraintServices& GetCbrConstraintServices();
    ValueId GetCallingApplication();

    CbrDataSource& m_dataSource;
    SourceDataIntegratorInterfaces& m_integrator;
    IConstraintsIntegratorMkII& m_constraintsIntegrator;
    std::unique_ptr<CbrConstraintServices> m_pConstraintServices;
    IAttributeFilterCreator& m_filterCreator;
    DataModelObserverInterfaces& m_observerInterfaces;
    const FeaturePolicies& m_policies;
    TranslatorUpgradeServices& m_upgradeServices;
    ProductStringLoader& m_strings;
    FeatureChangeObserverManager m_featureChangeObserverManager;
    std::tm m_constructionTime{};
    UtcTime m_deviceClock;
    std::unique_ptr<Settings> m_pSettings;
    CbrList m_list;
};
