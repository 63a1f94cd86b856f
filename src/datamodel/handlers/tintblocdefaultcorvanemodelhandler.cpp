#include "datamodel/handlers/tintblocdefaultcorvanemodelhandler.h"

TintblocDefaultCorvaneModelHandler::TintblocDefaultCorvaneModelHandler(ProductData* productData) : m_pProductData(productData) {}

TintblocDefaultCorvaneModelHandler::~TintblocDefaultCorvaneModelHandler() = default;
