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
    // The flag is the caller's and kept as it is.
    MsDevmodeUsingReverseEngineering(HANDLE printer, DEVMODEW* devmode, std::int32_t usageCode,
                                     std::int32_t flag = 0);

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
    std::int32_t GetFlag() const { return m_iFlag; }
    // Whether the core's part (at DEVMODE + dmSize) is of the core's own
    // form: long enough for its size word, which records the core's size
    // (160 on the PostScript core, at private offset 114; 80 on the other,
    // at offset 8). The word is 0 when dmDriverExtra cannot hold it.
    bool IsCorePartValid() const { return m_bCorePartValid; }
    const std::uint8_t* GetCorePart() const { return m_pPrivatePart; }
    std::uint16_t GetCoreSizeWord() const { return m_wCoreSizeWord; }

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
    std::int32_t m_iFlag;
    bool m_bCorePartValid = false;
    std::uint16_t m_wCoreSizeWord = 0;
    std::uint8_t* m_pPrivatePart = nullptr;
    std::size_t m_privateSize = 0;
    const OptionOffset* m_pOptionOffsets = nullptr;
    std::size_t m_optionOffsetCount = 0;
};
