#include "datamodel/handlers/imageoverlayhandler.h"

ImageOverlayHandler::ImageOverlayHandler() = default;

ImageOverlayHandler::~ImageOverlayHandler() = default;
