/*
 * Defines the virtual destructor out of line, in this one translation unit.
 */
#include "complugins/devicecapabilities/imageableareadevicecapabilities.h"

ImageableAreaDeviceCapabilities::~ImageableAreaDeviceCapabilities() = default;
