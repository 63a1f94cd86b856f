/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "datamodel/datamodeldll/upgradeservices.h"

UpgradeServices::~UpgradeServices() = default;
