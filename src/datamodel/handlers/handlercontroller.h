// Makes and owns the rule handlers that keep the data model's dependent
// settings consistent, and hands them to the data model as further data
// sources. It makes its 27 handlers the first time the data model asks for
// further sources, in a fixed order, and owns them for the model's life;
// the getters answer null until then.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class AppMediaTypeHandler;
class ApplicationFeatureServicesBase;
class ClearMediaNameIfMediaColAttributeChangedHandler;
class CoatingCapabilitiesHandler;
class CustomMediaTypesHandler;
class CustomMediaTypesSourceHandler;
class CustomSizeDimensionsDefaultHandler;
class CustomSizeEventHandler;
class EffectiveCapabilitiesHandler;
class EffectiveColRequiredFeatureCapabilitiesHandler;
class EffectiveMediaTypeHandler;
class FeatureCloningHandler;
class FitToNewSizeCapabilitiesHandler;
class InstallableOptionsCapabilityHandler;
class JobLevelMediaSizeHandler;
class JobNotificationHandler;
class MediaCoatingChangedSettingsHandler;
class MediaNameCapabilitiesHandler;
class MediaNameChangedSettingsHandler;
class MediaSizeRangeConditionHandler;
class MediaSizeTypeConditionHandler;
class NamedPaperImportEventHandler;
class ProcessPageSizeChangeHandler;
class ProductStringLoader;
class TkifImportedMediaColHandler;
class TonerSaverHandler;
class TrayMediaTypeHandler;
class UpdateScaleValueHandler;
class UserDefinableFeaturesChangedHandler;

class HandlerController : public IObserver, public DataSource {
public:
    // Neither argument is owned; the application's services may be null.
    HandlerController(ProductStringLoader& productStrings, ApplicationFeatureServicesBase* applicationServices);
    HandlerController(const HandlerController&) = delete;
    HandlerController& operator=(const HandlerController&) = delete;
    ~HandlerController() override;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    // The handlers of those slots; null until they are made.
    virtual MediaSizeRangeConditionHandler* GetMediaSizeRangeConditionHandler();
    virtual MediaSizeTypeConditionHandler* GetMediaSizeTypeConditionHandler();
    virtual TrayMediaTypeHandler* GetTrayMediaTypeHandler();

    // Makes the handlers it does not hold yet, then appends all 27.
    void ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources) override;
    // The controller itself takes no part in these phases; its handlers do.
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;

    ProductStringLoader& GetProductStringLoader() const { return *m_pProductStrings; }
    ApplicationFeatureServicesBase* GetApplicationFeatureServicesBase() const { return m_pApplicationServices; }

private:
    // One slot per handler; released in the reverse of this order.
    TvkSharedPtr<EffectiveCapabilitiesHandler> m_pEffectiveCapabilitiesHandler;
    TvkSharedPtr<CoatingCapabilitiesHandler> m_pCoatingCapabilitiesHandler;
    TvkSharedPtr<EffectiveMediaTypeHandler> m_pEffectiveMediaTypeHandler;
    TvkSharedPtr<CustomMediaTypesSourceHandler> m_pCustomMediaTypesSourceHandler;
    TvkSharedPtr<MediaNameCapabilitiesHandler> m_pMediaNameCapabilitiesHandler;
    TvkSharedPtr<FeatureCloningHandler> m_pFeatureCloningHandler;
    TvkSharedPtr<UserDefinableFeaturesChangedHandler> m_pUserDefinableFeaturesChangedHandler;
    TvkSharedPtr<EffectiveColRequiredFeatureCapabilitiesHandler> m_pEffectiveColRequiredFeatureCapabilitiesHandler;
    TvkSharedPtr<TkifImportedMediaColHandler> m_pTkifImportedMediaColHandler;
    TvkSharedPtr<JobLevelMediaSizeHandler> m_pJobLevelMediaSizeHandler;
    TvkSharedPtr<ClearMediaNameIfMediaColAttributeChangedHandler> m_pClearMediaNameIfMediaColAttributeChangedHandler;
    TvkSharedPtr<MediaSizeRangeConditionHandler> m_pMediaSizeRangeConditionHandler;
    TvkSharedPtr<MediaSizeTypeConditionHandler> m_pMediaSizeTypeConditionHandler;
    TvkSharedPtr<TrayMediaTypeHandler> m_pTrayMediaTypeHandler;
    TvkSharedPtr<InstallableOptionsCapabilityHandler> m_pInstallableOptionsCapabilityHandler;
    TvkSharedPtr<MediaCoatingChangedSettingsHandler> m_pMediaCoatingChangedSettingsHandler;
    TvkSharedPtr<MediaNameChangedSettingsHandler> m_pMediaNameChangedSettingsHandler;
    TvkSharedPtr<CustomSizeDimensionsDefaultHandler> m_pCustomSizeDimensionsDefaultHandler;
    TvkSharedPtr<UpdateScaleValueHandler> m_pUpdateScaleValueHandler;
    TvkSharedPtr<ProcessPageSizeChangeHandler> m_pProcessPageSizeChangeHandler;
    TvkSharedPtr<NamedPaperImportEventHandler> m_pNamedPaperImportEventHandler;
    TvkSharedPtr<CustomSizeEventHandler> m_pCustomSizeEventHandler;
    TvkSharedPtr<JobNotificationHandler> m_pJobNotificationHandler;
    TvkSharedPtr<FitToNewSizeCapabilitiesHandler> m_pFitToNewSizeCapabilitiesHandler;
    TvkSharedPtr<TonerSaverHandler> m_pTonerSaverHandler;
    TvkSharedPtr<AppMediaTypeHandler> m_pAppMediaTypeHandler;
    TvkSharedPtr<CustomMediaTypesHandler> m_pCustomMediaTypesHandler;
    ProductStringLoader* m_pProductStrings;
    ApplicationFeatureServicesBase* m_pApplicationServices;
};
