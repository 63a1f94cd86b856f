#include "datamodel/handlers/jobnotificationhandler.h"

JobNotificationHandler::JobNotificationHandler() = default;

JobNotificationHandler::~JobNotificationHandler() = default;
