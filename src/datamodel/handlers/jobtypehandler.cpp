#include "datamodel/handlers/jobtypehandler.h"

JobTypeHandler::JobTypeHandler() = default;

JobTypeHandler::~JobTypeHandler() = default;
