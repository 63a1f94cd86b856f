#include "datamodel/handlers/mediaweighthandler.h"

MediaWeightHandler::MediaWeightHandler(ProductStringLoader& productStrings) : m_pProductStrings(&productStrings) {}

MediaWeightHandler::~MediaWeightHandler() = default;
