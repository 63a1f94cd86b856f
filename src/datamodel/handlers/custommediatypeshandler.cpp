#include "datamodel/handlers/custommediatypeshandler.h"

CustomMediaTypesHandler::CustomMediaTypesHandler() = default;

CustomMediaTypesHandler::~CustomMediaTypesHandler() = default;
