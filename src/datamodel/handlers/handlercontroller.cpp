/*
 * Creates the rule handlers on demand and passes them to the data model as raw pointers, while
 * shared pointers in the controller keep them alive. The constructor just stores its two
 * arguments; the handlers are built in ProvideAdditionalDataSourceObjects, which reads those
 * arguments then. A repeated call appends the same objects again. The controller's own observer
 * and data source methods are empty, because the handlers take part in population themselves.
 */
#include "datamodel/handlers/handlercontroller.h"

#include <utility>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/handlers/appmediatypehandler.h"
#include "datamodel/handlers/clearmedianameifmediacolattributechangedhandler.h"
#include "datamodel/handlers/coatingcapabilitieshandler.h"
#include "datamodel/handlers/custommediatypeshandler.h"
#include "datamodel/handlers/custommediatypessourcehandler.h"
#include "datamodel/handlers/customsizedimensionsdefaulthandler.h"
#include "datamodel/handlers/customsizeeventhandler.h"
#include "datamodel/handlers/effectivecapabilitieshandler.h"
#include "datamodel/handlers/effectivecolrequiredfeaturecapabilitieshandler.h"
#include "datamodel/handlers/effectivemediatypehandler.h"
#include "datamodel/handlers/featurecloninghandler.h"
#include "datamodel/handlers/fittonewsizecapabilitieshandler.h"
#include "datamodel/handlers/installableoptionscapabilityhandler.h"
#include "datamodel/handlers/joblevelmediasizehandler.h"
#include "datamodel/handlers/jobnotificationhandler.h"
#include "datamodel/handlers/mediacoatingchangedsettingshandler.h"
#include "datamodel/handlers/medianamecapabilitieshandler.h"
#include "datamodel/handlers/medianamechangedsettingshandler.h"
#include "datamodel/handlers/mediasizerangeconditionhandler.h"
#include "datamodel/handlers/mediasizetypeconditionhandler.h"
#include "datamodel/handlers/namedpaperimporteventhandler.h"
#include "datamodel/handlers/processpagesizechangehandler.h"
#include "datamodel/handlers/tkifimportedmediacolhandler.h"
#include "datamodel/handlers/tonersaverhandler.h"
#include "datamodel/handlers/traymediatypehandler.h"
#include "datamodel/handlers/updatescalevaluehandler.h"
#include "datamodel/handlers/userdefinablefeatureschangedhandler.h"

namespace {

// Makes the slot's handler when it has none, then appends it.
template <class Handler, class... Args>
void Provide(TvkSharedPtr<Handler>& slot, std::vector<DataSource*>& sources, Args&&... args)
{
    // An occupied slot keeps its handler, and the arguments of a later call are then ignored.
    if (!slot) {
        slot = TvkSharedPtr<Handler>(new Handler(std::forward<Args>(args)...));
    }
    // The list borrows the pointer; it is valid as long as the slot's handler lives, so the list
    // must not outlast the controller or delete its entries.
    sources.push_back(slot.get());
}

}  // namespace

// Both objects are used after construction, when the handlers are made, so they have to outlive
// that call at least.
HandlerController::HandlerController(ProductStringLoader& productStrings,
                                     ApplicationFeatureServicesBase* applicationServices)
    : m_pProductStrings(&productStrings), m_pApplicationServices(applicationServices)
{
}

// Defined here, where the handler types are complete; the header merely declares them.
HandlerController::~HandlerController() = default;

// Nothing to do: the controller registers itself for no changes.
void HandlerController::ProcessNotification(const INotification& /*notification*/, std::uint32_t /*deliveryNumber*/)
{
}

// The pointer stays owned by the slot, as with the two getters below; callers must not delete it.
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
    // In this order, which is also the order in which population takes
    // them through its phases.
    Provide(m_pEffectiveCapabilitiesHandler, sources);
    Provide(m_pCoatingCapabilitiesHandler, sources);
    Provide(m_pEffectiveMediaTypeHandler, sources);
    // The printer handle is read from the application's services when they exist and is null
    // otherwise. The handler gets the value of the first call; a handle changed later is not
    // passed on.
    Provide(m_pCustomMediaTypesSourceHandler, sources, m_pApplicationServices != nullptr ? m_pApplicationServices->m_hPrinter : nullptr);
    // Made right after the source handler, yet its slot is the last handler slot declared, so on
    // destruction it is released first. The order of release follows the declarations, not the
    // calls here.
    Provide(m_pCustomMediaTypesHandler, sources);
    Provide(m_pMediaNameCapabilitiesHandler, sources);
    Provide(m_pFeatureCloningHandler, sources);
    Provide(m_pUserDefinableFeaturesChangedHandler, sources);
    // The services pointer is passed on unchecked, here and in the calls below that take it, so
    // these constructors have to accept null.
    Provide(m_pEffectiveColRequiredFeatureCapabilitiesHandler, sources, m_pApplicationServices);
    Provide(m_pTkifImportedMediaColHandler, sources);
    Provide(m_pJobLevelMediaSizeHandler, sources);
    Provide(m_pClearMediaNameIfMediaColAttributeChangedHandler, sources);
    Provide(m_pMediaSizeRangeConditionHandler, sources, m_pApplicationServices);
    Provide(m_pMediaSizeTypeConditionHandler, sources, m_pApplicationServices);
    Provide(m_pTrayMediaTypeHandler, sources, m_pApplicationServices);
    Provide(m_pInstallableOptionsCapabilityHandler, sources);
    Provide(m_pMediaCoatingChangedSettingsHandler, sources);
    Provide(m_pMediaNameChangedSettingsHandler, sources);
    Provide(m_pCustomSizeDimensionsDefaultHandler, sources, m_pApplicationServices);
    Provide(m_pUpdateScaleValueHandler, sources, m_pApplicationServices);
    Provide(m_pProcessPageSizeChangeHandler, sources, m_pApplicationServices);
    Provide(m_pNamedPaperImportEventHandler, sources, m_pApplicationServices);
    // The one handler that takes the product strings. They are passed by reference and came in as
    // a reference, so no null test is needed.
    Provide(m_pCustomSizeEventHandler, sources, *m_pProductStrings, m_pApplicationServices);
    Provide(m_pJobNotificationHandler, sources);
    // In its integration phase this handler asks whether three layout features are supported, so
    // moving it can change which capabilities it finds already added.
    Provide(m_pFitToNewSizeCapabilitiesHandler, sources);
    Provide(m_pAppMediaTypeHandler, sources, m_pApplicationServices);
    // As with the printer handle, the product data is null when there are no application services.
    Provide(m_pTonerSaverHandler, sources, m_pApplicationServices != nullptr ? m_pApplicationServices->m_pProductData : nullptr);
}

void HandlerController::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& /*observerInterfaces*/) {}

void HandlerController::IntegrateSourceData(SourceDataIntegratorInterfaces& /*integrator*/) {}

void HandlerController::UpdateCurrentSettings(FeatureServices& /*services*/) {}
