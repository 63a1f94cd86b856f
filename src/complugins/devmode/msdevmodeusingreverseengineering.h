// The MS features read and written directly in the DEVMODE: the core
// driver's own settings at the fixed offsets of its private part (the
// PostScript core's or the other one's), the public fields for the rest.
// Every private access stays inside the core's own part: the smaller of
// the size its part records and dmDriverExtra.
#pragma once

#include <cstddef>
#include <cstdint>

#include "complugins/devmode/msdevmodebase.h"

class MsDevmodeUsingReverseEngineering : public MsDevmodeBase {
public:
    MsDevmodeUsingReverseEngineering(HANDLE printer, DEVMODEW* devmode, std::int32_t usageCode);

    void SetDevmode(DEVMODEW* devmode) override;
    std::int32_t GetMsFeatureValue(std::int32_t feature, std::int32_t asValueEnum) override;
    void SetMsFeatureValue(std::int32_t feature, std::int32_t value, std::int32_t isValueEnum) override;
    // Every feature is: the layer reads them all.
    bool IsMsFeatureSupported(std::int32_t feature) override;

    // The word at the offset (mask 0), or 1 when (word AND mask) is not 0;
    // ExceptionMicrosoftPrivateDevmodeOffsetOutOfBounds when the word does
    // not lie wholly inside the private size.
    std::uint32_t GetMsPrivateDmFeatureValue_Helper(std::uint32_t offset, std::uint16_t mask) const;
    // Mask 0: the word becomes the value's low 16 bits; else the mask's bits
    // are set for a non-zero low half and cleared for zero.
    void SetMsPrivateDmFeatureValue_Helper(std::uint32_t offset, std::uint16_t mask, std::uint32_t value);

    std::size_t GetPrivateSize() const { return m_privateSize; }
    // Kept for the caller; this layer does not consult it.
    std::int32_t GetUsageCode() const { return m_iUsageCode; }

    // One PCL option's place: the offset from private offset 48.
    struct OptionOffset {
        std::int32_t feature;
        std::uint32_t offset;
    };

private:
    void AttachPrivatePart();
    // The option's offset in the private part, or nothing.
    bool FindOptionOffset(std::int32_t feature, std::uint32_t& offset) const;
    std::uint32_t LayoutOffset() const;

    std::int32_t m_iUsageCode;
    std::uint8_t* m_pPrivatePart = nullptr;
    std::size_t m_privateSize = 0;
    const OptionOffset* m_pOptionOffsets = nullptr;
    std::size_t m_optionOffsetCount = 0;
};
