#include "datamodel/handlers/featurecloninghandler.h"

FeatureCloningHandler::FeatureCloningHandler() = default;

FeatureCloningHandler::~FeatureCloningHandler() = default;
