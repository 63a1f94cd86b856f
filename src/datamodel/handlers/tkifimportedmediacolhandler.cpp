#include "datamodel/handlers/tkifimportedmediacolhandler.h"

TkifImportedMediaColHandler::TkifImportedMediaColHandler() = default;

TkifImportedMediaColHandler::~TkifImportedMediaColHandler() = default;
