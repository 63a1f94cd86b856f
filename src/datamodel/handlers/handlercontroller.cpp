#include "datamodel/handlers/handlercontroller.h"

#include "datamodel/handlers/namedpaperimporteventhandler.h"

HandlerController::HandlerController(ProductStringLoader& productStrings,
                                     ApplicationFeatureServicesBase* applicationServices)
    : m_pProductStrings(&productStrings), m_pApplicationServices(applicationServices)
{
}

HandlerController::~HandlerController() = default;

void HandlerController::ProcessNotification(const INotification& /*notification*/, std::uint32_t /*deliveryNumber*/)
{
}

MediaSizeRangeConditionHandler* HandlerController::GetMediaSizeRangeConditionHandler()
{
    return m_pMediaSizeRangeConditionHandler.get();
}

MediaSizeTypeConditionHandler* HandlerController::GetMediaSizeTypeConditionHandler()
{
    return m_pMediaSizeTypeConditionHandler.get();
}

TrayMediaTypeHandler* HandlerController::GetTrayMediaTypeHandler()
{
    return m_pTrayMediaTypeHandler.get();
}

void HandlerController::ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources)
{
    if (!m_pNamedPaperImportEventHandler) {
        m_pNamedPaperImportEventHandler = TvkSharedPtr<NamedPaperImportEventHandler>(new NamedPaperImportEventHandler(m_pApplicationServices));
    }
    sources.push_back(m_pNamedPaperImportEventHandler.get());
}

void HandlerController::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void HandlerController::IntegrateSourceData(SourceDataIntegratorInterfaces& /*integrator*/) {}

void HandlerController::UpdateCurrentSettings(FeatureServices& /*services*/) {}
