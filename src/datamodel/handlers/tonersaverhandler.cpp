#include "datamodel/handlers/tonersaverhandler.h"

TonerSaverHandler::TonerSaverHandler(ProductData* productData) : m_pProductData(productData) {}

TonerSaverHandler::~TonerSaverHandler() = default;
