#include "datamodel/handlers/tkifcapabilitieshandler.h"

TkifCapabilitiesHandler::TkifCapabilitiesHandler(ProductData* productData) : m_pProductData(productData) {}

TkifCapabilitiesHandler::~TkifCapabilitiesHandler() = default;
