#include "datamodel/handlers/dfafinisherprofilehandler.h"

DFAFinisherProfileHandler::DFAFinisherProfileHandler() = default;

DFAFinisherProfileHandler::~DFAFinisherProfileHandler() = default;
