// Reads the colour modes downloaded into a Tamarack device (CMYK or RGB,
// each with a name and a slot) and shows them in the data model: of the
// twenty placeholder values "tkdv-custom-vcd-1" to "tkdv-custom-vcd-20" it
// keeps those that match a colour mode, with the device's names as display
// texts, and removes the others from the colour-output correction and the
// colour settings for undefined sources. Without a device query the
// placeholders get default display texts.
//
// The cache block keeps no slot numbers; colour modes restored from it
// stand in the slots of their positions.
#pragma once

#include <cstdint>
#include <list>

#include "deviceinterface/threadedbidi.h"

class TamarackVCDs : public ThreadedBidi {
public:
    static constexpr std::uint32_t kDownloadContextId = 31614;
    static constexpr int kPlaceholders = 20;

    struct _ColorMode {
        CXString m_strName;
        // 0 CMYK, 1 RGB.
        std::int32_t m_iColorSpace = 0;
        std::int32_t m_iSequenceNumber = 0;
        std::int32_t m_iSlotNumber = 0;
    };

    TamarackVCDs();
    ~TamarackVCDs() override;

    bool ProceedWithBidi() override;
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override;
    bool UpdateDataModelWithCachedBidiInfo() override;
    // A 32-bit count, then each name as a persisted byte buffer followed by
    // its colour space as a 32-bit number.
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override;

    void IntegrateFromProductData(const ProductData& productData, ICapabilitiesIntegrator* capabilitiesIntegrator);

protected:
    void Download();
    void ApplyColorModes(const std::list<_ColorMode>& modes);

    std::list<_ColorMode> downloadedColorModes;
    std::list<_ColorMode> cachedColorModes;
};
