/*
 * Translates feature numbers into words of a DEVMODE's private part and back, using the public
 * fields for the rest. AttachPrivatePart fixes where that part starts and how much of it may be
 * touched, and has to run again when the DEVMODE changes. The constructor picks a table of option
 * offsets by printer language and colour. GetMsFeatureValue and SetMsFeatureValue choose an offset
 * and mask per feature, and the two word helpers check bounds and do the access. Getter and setter
 * mirror each other, so an encoding changed in one must change in the other.
 */
#include "complugins/devmode/msdevmodeusingreverseengineering.h"

#include <algorithm>
#include <iterator>

#include "complugins/compluginsexceptions.h"
#include "toolbelt/throwexception.h"

namespace {

constexpr const char* kReverseEngineeringSource = "complugins/devmode/msdevmodeusingreverseengineering";

// An offset that no private part ever holds: the PostScript-only settings
// asked of the other core's DEVMODE.
constexpr std::uint32_t kNoPrivateOffset = 0xFFFFFFFF;

// The PostScript core's settings.
constexpr std::uint32_t kPsFlagsWord = 4;
// Byte 5 is also the upper byte of the word at 4. Both words are written only through masks, so a
// change to one leaves the other's flags alone.
constexpr std::uint32_t kPsFlagsHighWord = 5;  // the flags double word's bits 0x200 and 0x2000 as 0x02 and 0x20
constexpr std::uint32_t kPsSizeWord = 114;
constexpr std::uint32_t kPsOutputFormat = 124;
constexpr std::uint32_t kPsTrueTypeDownload = 128;
constexpr std::uint32_t kPsPageOrder = 132;
constexpr std::uint32_t kPsLayout = 136;
constexpr std::uint32_t kPsLanguageLevel = 140;
// The other core's settings.
constexpr std::uint32_t kUniSizeWord = 8;
// What the size words record in a part of the cores' own form.
constexpr std::size_t kPsCoreSize = 160;
constexpr std::size_t kUniCoreSize = 80;
constexpr std::uint32_t kUniFlags = 16;
constexpr std::uint32_t kUniPageOrder = 20;
constexpr std::uint32_t kUniLayout = 24;
constexpr std::uint32_t kUniQuality = 28;
constexpr std::uint32_t kUniQualitySign = 30;
constexpr std::uint32_t kUniOptions = 48;

// The layout word's value of a booklet.
constexpr std::uint32_t kBookletLayout = 6;

using OptionOffset = MsDevmodeUsingReverseEngineering::OptionOffset;
// The same option sits at different places: feature 35 is at 48 + 8 = 56 for PCL5 and at 48 + 6 =
// 54 for PCL6. The tables without colour lack 34, and 33 takes its place, so the wrong table would
// read a neighbouring option.
constexpr OptionOffset kPcl5ColourOptions[] = {{31, 4}, {32, 6}, {35, 8}, {34, 10}, {33, 12}};
constexpr OptionOffset kPcl5OtherOptions[] = {{31, 4}, {32, 6}, {35, 8}, {33, 10}};
constexpr OptionOffset kPcl6ColourOptions[] = {{32, 4}, {35, 6}, {34, 8}, {33, 10}};
constexpr OptionOffset kPcl6OtherOptions[] = {{32, 4}, {35, 6}, {33, 8}};

[[noreturn]] void ThrowMsFeatureNotInPrivatePart(const char* method)
{
    ThrowTavikException<ExceptionMicrosoftFeatureNotFound>(kReverseEngineeringSource, __LINE__, method);
}

// The PostScript core's flag of the error handler (26), mirrored (27) and
// negative (28) images; the other core holds none of them.
std::uint16_t PsImageFlagBit(std::int32_t feature, bool postScriptCore, const char* method)
{
    if (!postScriptCore) {
        ThrowMsFeatureNotInPrivatePart(method);
    }
    return feature == 26 ? 0x02 : feature == 27 ? 0x04 : 0x10;
}

}  // namespace

MsDevmodeUsingReverseEngineering::MsDevmodeUsingReverseEngineering(HANDLE printer, DEVMODEW* devmode,
                                                                   std::int32_t usageCode, std::int32_t flag)
    : MsDevmodeBase(printer, devmode), m_iUsageCode(usageCode), m_iFlag(flag)
{
    AttachPrivatePart();
    const bool colour = m_ullColourClass == kColourPrinter;
    // PCL5 is tested first and wins when both bits are set. With neither bit the table stays null
    // with a count of 0, and features 31 to 35 go to the public getter and setter.
    if ((m_ullPdlBits & kPdlPcl5) != 0) {
        m_pOptionOffsets = colour ? kPcl5ColourOptions : kPcl5OtherOptions;
        m_optionOffsetCount = colour ? std::size(kPcl5ColourOptions) : std::size(kPcl5OtherOptions);
    } else if ((m_ullPdlBits & kPdlPcl6) != 0) {
        m_pOptionOffsets = colour ? kPcl6ColourOptions : kPcl6OtherOptions;
        m_optionOffsetCount = colour ? std::size(kPcl6ColourOptions) : std::size(kPcl6OtherOptions);
    }
    RemoveUnsupportedFeatures();
}

void MsDevmodeUsingReverseEngineering::AttachPrivatePart()
{
    // Everything is reset first, so a null DEVMODE leaves a size of 0 and later private accesses
    // throw instead of touching the previous buffer.
    m_pPrivatePart = nullptr;
    m_privateSize = 0;
    m_bCorePartValid = false;
    m_wCoreSizeWord = 0;
    if (m_pDevmode == nullptr) {
        return;
    }
    m_pPrivatePart = reinterpret_cast<std::uint8_t*>(m_pDevmode) + m_pDevmode->dmSize;
    const std::size_t extra = m_pDevmode->dmDriverExtra;
    const std::uint32_t sizeWord = m_bPostScriptCore ? kPsSizeWord : kUniSizeWord;
    const std::size_t threshold = m_bPostScriptCore ? 116 : 10;
    // The size word must fit before it is read: it ends at byte 116 (114 + 2) or 10 (8 + 2). If
    // dmDriverExtra is not larger than that, the private size stays 0.
    if (extra > threshold) {
        const std::size_t recorded = m_pPrivatePart[sizeWord] | (m_pPrivatePart[sizeWord + 1] << 8);
        // The recorded size comes from the buffer itself, so it is capped: 160 recorded with 1000
        // extra gives 160, and 500 recorded with 300 extra gives 300.
        m_privateSize = std::min(recorded, extra);
        m_wCoreSizeWord = static_cast<std::uint16_t>(recorded);
        m_bCorePartValid = recorded == (m_bPostScriptCore ? kPsCoreSize : kUniCoreSize);
    }
}

void MsDevmodeUsingReverseEngineering::SetDevmode(DEVMODEW* devmode)
{
    // The base takes the new DEVMODE first because AttachPrivatePart works from m_pDevmode.
    // Without the second call the private pointer and size would still describe the old buffer.
    MsDevmodeBase::SetDevmode(devmode);
    AttachPrivatePart();
}

bool MsDevmodeUsingReverseEngineering::IsMsFeatureSupported(std::int32_t /*feature*/)
{
    return true;
}

std::uint32_t MsDevmodeUsingReverseEngineering::GetMsPrivateDmFeatureValue_Helper(std::uint32_t offset,
                                                                                  std::uint16_t mask) const
{
    // The marker is compared by itself because, where size_t has 32 bits, 0xFFFFFFFF + 2 wraps to
    // 1 and would pass the size test.
    if (offset == kNoPrivateOffset || std::size_t{offset} + 2 > m_privateSize) {
        ThrowTavikException<ExceptionMicrosoftPrivateDevmodeOffsetOutOfBounds>(
            kReverseEngineeringSource, __LINE__, "MsDevmodeUsingReverseEngineering::GetMsPrivateDmFeatureValue_Helper");
    }
    // Put together from two bytes, low byte first, because an offset such as 5 is odd and a 16-bit
    // load there would be unaligned.
    const std::uint16_t word = static_cast<std::uint16_t>(m_pPrivatePart[offset] | (m_pPrivatePart[offset + 1] << 8));
    if (mask == 0) {
        return word;
    }
    return (word & mask) != 0 ? 1 : 0;
}

void MsDevmodeUsingReverseEngineering::SetMsPrivateDmFeatureValue_Helper(std::uint32_t offset, std::uint16_t mask,
                                                                         std::uint32_t value)
{
    if (offset == kNoPrivateOffset || std::size_t{offset} + 2 > m_privateSize) {
        ThrowTavikException<ExceptionMicrosoftPrivateDevmodeOffsetOutOfBounds>(
            kReverseEngineeringSource, __LINE__, "MsDevmodeUsingReverseEngineering::SetMsPrivateDmFeatureValue_Helper");
    }
    // The word is read first so that a masked write keeps the other bits: 0x0011 with mask 0x02
    // and value 1 becomes 0x0013. Only the value's low half counts, so 0x10000 clears the bits.
    std::uint16_t word = static_cast<std::uint16_t>(m_pPrivatePart[offset] | (m_pPrivatePart[offset + 1] << 8));
    const auto low = static_cast<std::uint16_t>(value & 0xFFFF);
    if (mask == 0) {
        word = low;
    } else if (low != 0) {
        word = static_cast<std::uint16_t>(word | mask);
    } else {
        word = static_cast<std::uint16_t>(word & ~mask);
    }
    m_pPrivatePart[offset] = static_cast<std::uint8_t>(word);
    m_pPrivatePart[offset + 1] = static_cast<std::uint8_t>(word >> 8);
}

bool MsDevmodeUsingReverseEngineering::FindOptionOffset(std::int32_t feature, std::uint32_t& offset) const
{
    for (std::size_t i = 0; i < m_optionOffsetCount; ++i) {
        if (m_pOptionOffsets[i].feature == feature) {
            offset = kUniOptions + m_pOptionOffsets[i].offset;
            return true;
        }
    }
    return false;
}

std::uint32_t MsDevmodeUsingReverseEngineering::LayoutOffset() const
{
    return m_bPostScriptCore ? kPsLayout : kUniLayout;
}

std::int32_t MsDevmodeUsingReverseEngineering::GetMsFeatureValue(std::int32_t feature, std::int32_t asValueEnum)
{
    constexpr const char* kMethod = "MsDevmodeUsingReverseEngineering::GetMsFeatureValue";
    const bool ps = m_bPostScriptCore;
    std::uint32_t optionOffset = 0;
    std::int32_t raw = 0;
    switch (feature) {
    case 3:
        raw = m_pDevmode->dmOrientation;
        // Orientation 3 is held as dmOrientation 2 plus a private bit, so the bit is looked at
        // only when the public field says 2.
        if ((m_ullPdlBits & kPdlPostScript) != 0 && raw == 2 &&
            GetMsPrivateDmFeatureValue_Helper(kPsFlagsHighWord, 0x02) != 0) {
            raw = 3;
        }
        break;
    case 19: {
        const std::uint32_t layout = GetMsPrivateDmFeatureValue_Helper(LayoutOffset(), 0);
        // One word holds both n-up and booklet: 6 reads as 0 here and as 1 for feature 20, while 2
        // reads as 2 here and as 0 there.
        raw = layout == kBookletLayout ? 0 : static_cast<std::int32_t>(layout);
        break;
    }
    case 20: raw = GetMsPrivateDmFeatureValue_Helper(LayoutOffset(), 0) == kBookletLayout ? 1 : 0; break;
    case 21: raw = static_cast<std::int32_t>(GetMsPrivateDmFeatureValue_Helper(ps ? kPsPageOrder : kUniPageOrder, 0)); break;
    case 22:
        if (ps) {
            ThrowMsFeatureNotInPrivatePart(kMethod);
        }
        // The signed cast brings negative qualities back: 0xFFFF reads as -1, not 65535.
        raw = static_cast<std::int16_t>(GetMsPrivateDmFeatureValue_Helper(kUniQuality, 0));
        break;
    case 23:
        // The cores store this in opposite senses: a set bit reads as 1 on the PostScript core and
        // as 0 on the other.
        raw = ps ? static_cast<std::int32_t>(GetMsPrivateDmFeatureValue_Helper(kPsFlagsHighWord, 0x20))
                 : (GetMsPrivateDmFeatureValue_Helper(kUniFlags, 0x10) != 0 ? 0 : 1);
        break;
    // On the other core the marker offset makes the helper throw its out-of-bounds exception,
    // whereas features 26 to 28 throw ExceptionMicrosoftFeatureNotFound there.
    case 24: raw = static_cast<std::int32_t>(GetMsPrivateDmFeatureValue_Helper(ps ? kPsOutputFormat : kNoPrivateOffset, 0)); break;
    case 25: raw = static_cast<std::int32_t>(GetMsPrivateDmFeatureValue_Helper(ps ? kPsLanguageLevel : kNoPrivateOffset, 0)); break;
    case 26:
    case 27:
    case 28:
        raw = static_cast<std::int32_t>(
            GetMsPrivateDmFeatureValue_Helper(kPsFlagsWord, PsImageFlagBit(feature, ps, kMethod)));
        break;
    case 29: raw = static_cast<std::int32_t>(GetMsPrivateDmFeatureValue_Helper(ps ? kPsTrueTypeDownload : kNoPrivateOffset, 0)); break;
    case 30:
        if (ps) {
            ThrowMsFeatureNotInPrivatePart(kMethod);
        }
        raw = GetMsPrivateDmFeatureValue_Helper(kUniFlags, 0x02) != 0 ? 0 : 1;
        break;
    default:
        if (!ps && FindOptionOffset(feature, optionOffset)) {
            raw = static_cast<std::int32_t>(GetMsPrivateDmFeatureValue_Helper(optionOffset, 0));
            break;
        }
        // The public reader gets asValueEnum itself, so its result must not pass through
        // GetDmValue again below.
        return GetPublicDevmodeValue(m_pDevmode, feature, asValueEnum, nullptr);
    }
    return asValueEnum == 1 ? GetDmValue(feature, raw) : raw;
}

void MsDevmodeUsingReverseEngineering::SetMsFeatureValue(std::int32_t feature, std::int32_t value,
                                                         std::int32_t isValueEnum)
{
    constexpr const char* kMethod = "MsDevmodeUsingReverseEngineering::SetMsFeatureValue";
    const bool ps = m_bPostScriptCore;
    const std::int32_t dmValue = isValueEnum == 1 ? GetMsDmValueFromValueEnum_Helper(feature, value) : value;
    const auto low = static_cast<std::uint32_t>(dmValue) & 0xFFFF;
    std::uint32_t optionOffset = 0;
    switch (feature) {
    case 3:
        if ((m_ullPdlBits & kPdlPostScript) != 0) {
            // The private bit goes first: if the part is too short the helper throws with
            // dmOrientation unchanged. Writing 2 has to clear the bit, or the next read would give
            // 3.
            SetMsPrivateDmFeatureValue_Helper(kPsFlagsHighWord, 0x02, dmValue == 3 ? 1 : 0);
            SetPublicDevmodeValue(m_pDevmode, 3, dmValue == 3 ? 2 : dmValue, 0);
        } else {
            SetPublicDevmodeValue(m_pDevmode, 3, dmValue, 0);
        }
        break;
    case 19:
        // A booklet layout stays when n-up goes back to 1-up.
        if (!(low == 0 && GetMsPrivateDmFeatureValue_Helper(LayoutOffset(), 0) == kBookletLayout)) {
            SetMsPrivateDmFeatureValue_Helper(LayoutOffset(), 0, low);
        }
        break;
    case 20:
        // Switching the booklet off clears the word only if it holds 6, so an n-up of 4 survives a
        // 0 here. Values other than 0 and 1 change nothing.
        if (dmValue == 1) {
            SetMsPrivateDmFeatureValue_Helper(LayoutOffset(), 0, kBookletLayout);
        } else if (dmValue == 0 && GetMsPrivateDmFeatureValue_Helper(LayoutOffset(), 0) == kBookletLayout) {
            SetMsPrivateDmFeatureValue_Helper(LayoutOffset(), 0, 0);
        }
        break;
    case 21: SetMsPrivateDmFeatureValue_Helper(ps ? kPsPageOrder : kUniPageOrder, 0, low); break;
    case 22:
        if (ps) {
            ThrowMsFeatureNotInPrivatePart(kMethod);
        }
        SetMsPrivateDmFeatureValue_Helper(kUniQuality, 0, low);
        // -1 fills both words with 0xFFFF, while 600 stores 600 and then 0 in the second word.
        SetMsPrivateDmFeatureValue_Helper(kUniQualitySign, 0, low == 0xFFFF ? 0xFFFF : 0);
        break;
    case 23:
        if (ps) {
            SetMsPrivateDmFeatureValue_Helper(kPsFlagsHighWord, 0x20, low != 0 ? 1 : 0);
        } else {
            SetMsPrivateDmFeatureValue_Helper(kUniFlags, 0x10, low == 0 ? 1 : 0);
        }
        break;
    case 24: SetMsPrivateDmFeatureValue_Helper(ps ? kPsOutputFormat : kNoPrivateOffset, 0, low); break;
    case 25: SetMsPrivateDmFeatureValue_Helper(ps ? kPsLanguageLevel : kNoPrivateOffset, 0, low); break;
    case 26:
    case 27:
    case 28:
        SetMsPrivateDmFeatureValue_Helper(kPsFlagsWord, PsImageFlagBit(feature, ps, kMethod), low != 0 ? 1 : 0);
        break;
    case 29: SetMsPrivateDmFeatureValue_Helper(ps ? kPsTrueTypeDownload : kNoPrivateOffset, 0, low); break;
    case 30:
        if (ps) {
            ThrowMsFeatureNotInPrivatePart(kMethod);
        }
        SetMsPrivateDmFeatureValue_Helper(kUniFlags, 0x02, low == 0 ? 1 : 0);
        break;
    default:
        if (!ps && FindOptionOffset(feature, optionOffset)) {
            // The colour printing mode also sets dmColor to the same colour
            // choice, leaving dmFields as it is.
            std::int32_t colour = 0;
            const bool setsColour = feature == 34;
            if (setsColour) {
                // The colour is worked out before any write, so a conversion that throws leaves
                // both places unchanged. dmColor follows only after the private write has passed
                // its bounds check.
                colour = GetMsDmValueFromValueEnum_Helper(9, GetDmValue(34, dmValue));
            }
            SetMsPrivateDmFeatureValue_Helper(optionOffset, 0, low);
            if (setsColour) {
                m_pDevmode->dmColor = static_cast<SHORT>(colour);
            }
            break;
        }
        SetPublicDevmodeValue(m_pDevmode, feature, dmValue, 0);
        break;
    }
}
