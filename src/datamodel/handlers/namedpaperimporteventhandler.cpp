#include "datamodel/handlers/namedpaperimporteventhandler.h"

NamedPaperImportEventHandler::NamedPaperImportEventHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

NamedPaperImportEventHandler::~NamedPaperImportEventHandler() = default;
