// The device-capabilities object of the imageable area in the
// user-interface build. It holds nothing: its destructor has nothing to
// release and its one operation does nothing; the imageable area itself
// comes from the layout feature manager's table.
#pragma once

class ImageableAreaDeviceCapabilities {
public:
    ImageableAreaDeviceCapabilities() = default;
    virtual ~ImageableAreaDeviceCapabilities();
    ImageableAreaDeviceCapabilities(const ImageableAreaDeviceCapabilities&) = delete;
    ImageableAreaDeviceCapabilities& operator=(const ImageableAreaDeviceCapabilities&) = delete;

    virtual void Reserved() {}
};
