#include "datamodel/handlers/upgradeimporteddatahandler.h"

UpgradeImportedDataHandler::UpgradeImportedDataHandler() = default;

UpgradeImportedDataHandler::~UpgradeImportedDataHandler() = default;
