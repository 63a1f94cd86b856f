#include "datamodel/handlers/lanfaxpasscodehandler.h"

LanFaxPasscodeHandler::LanFaxPasscodeHandler(ProductData* productData) : m_pProductData(productData) {}

LanFaxPasscodeHandler::~LanFaxPasscodeHandler() = default;
