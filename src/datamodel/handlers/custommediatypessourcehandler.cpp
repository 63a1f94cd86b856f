#include "datamodel/handlers/custommediatypessourcehandler.h"

CustomMediaTypesSourceHandler::CustomMediaTypesSourceHandler(void* printer) : m_hPrinter(printer) {}

CustomMediaTypesSourceHandler::~CustomMediaTypesSourceHandler() = default;
