#include "datamodel/handlers/joblevelmediasizehandler.h"

JobLevelMediaSizeHandler::JobLevelMediaSizeHandler() = default;

JobLevelMediaSizeHandler::~JobLevelMediaSizeHandler() = default;
