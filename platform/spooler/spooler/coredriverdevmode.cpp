#include "spooler/coredriverdevmode.h"

#include <algorithm>
#include <cstring>

#include "win/devmode.h"
#include "win/winnls.h"

namespace {

void PutCoreWord(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutCoreDword(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// field is one of the 32-character name fields; the name is cut to 31
// characters and terminated.
void CopyCoreName(void* field, const std::u16string& text)
{
    WCHAR name[32] = {};
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 31), name);
    std::memcpy(field, name, sizeof name);
}

// The user's paper, as the locale settings give it: Letter or A4.
bool CoreDefaultPaperIsLetter()
{
    WCHAR paper[3] = {};
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, paper, 3) == 2 && paper[0] == u'1';
}

}  // namespace

bool IsPostScriptCoreDriver(std::uint64_t baseDriverBits)
{
    return (baseDriverBits & 0x6) != 0;
}

std::vector<std::uint8_t> MakeCoreDriverDefaultDevmode(const std::u16string& printerName, std::uint64_t baseDriverBits,
                                                       std::uint64_t colourClass)
{
    const bool postScript = IsPostScriptCoreDriver(baseDriverBits);
    const std::size_t coreSize = postScript ? PsCoreDevmode::kSize : UnidrvCoreDevmode::kSize;
    std::vector<std::uint8_t> bytes(sizeof(DEVMODEW) + coreSize + PluginDevmodeBlock::kSize, 0);

    DEVMODEW publicPart{};
    CopyCoreName(publicPart.dmDeviceName, printerName);
    publicPart.dmSpecVersion = DM_SPECVERSION;
    publicPart.dmDriverVersion = 0x0600;
    publicPart.dmSize = sizeof(DEVMODEW);
    publicPart.dmDriverExtra = static_cast<WORD>(coreSize + PluginDevmodeBlock::kSize);
    publicPart.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY |
                          DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_TTOPTION | DM_COLLATE | DM_FORMNAME;
    publicPart.dmOrientation = 1;
    const bool letter = CoreDefaultPaperIsLetter();
    publicPart.dmPaperSize = letter ? 1 : 9;
    publicPart.dmPaperLength = letter ? 2794 : 2970;
    publicPart.dmPaperWidth = letter ? 2159 : 2100;
    publicPart.dmScale = 100;
    publicPart.dmCopies = 1;
    publicPart.dmDefaultSource = postScript ? 15 : 7;  // the form's source, automatic selection
    publicPart.dmPrintQuality = 600;
    publicPart.dmColor = (colourClass & 0x800) != 0 ? 2 : 1;
    publicPart.dmDuplex = 1;
    publicPart.dmYResolution = 600;
    publicPart.dmTTOption = 3;
    publicPart.dmCollate = 1;
    CopyCoreName(publicPart.dmFormName, letter ? u"Letter" : u"A4");
    if ((colourClass & 0x800) != 0) {
        publicPart.dmFields |= DM_ICMMETHOD | DM_ICMINTENT;
        publicPart.dmICMMethod = 1;
        publicPart.dmICMIntent = 2;
    }
    std::memcpy(bytes.data(), &publicPart, sizeof publicPart);

    std::uint8_t* core = bytes.data() + sizeof(DEVMODEW);
    if (postScript) {
        PutCoreDword(core + PsCoreDevmode::kFlags, PsCoreDevmode::kFlagErrorHandler | PsCoreDevmode::kFlagMetafileSpooling);
        PutCoreWord(core + PsCoreDevmode::kPluginOffset, static_cast<std::uint16_t>(coreSize));
        PutCoreWord(core + PsCoreDevmode::kLanguageLevel, 3);
    } else {
        PutCoreWord(core + UnidrvCoreDevmode::kPluginOffset, static_cast<std::uint16_t>(coreSize));
    }

    std::uint8_t* block = core + coreSize;
    PutCoreDword(block, PluginDevmodeBlock::kSize);
    PutCoreDword(block + 4, PluginDevmodeBlock::kSignature);
    PutCoreDword(block + 8, PluginDevmodeBlock::kVersion);
    PutCoreDword(block + 12, PluginDevmodeBlock::kPayloadSize);
    return bytes;
}

std::uint8_t* PluginDevmodeBlockAtRecordedOffset(DEVMODEW* devmode, std::size_t wordOffset)
{
    auto* privatePart = reinterpret_cast<std::uint8_t*>(devmode) + devmode->dmSize;
    const std::size_t extra = devmode->dmDriverExtra;
    const std::size_t offset = static_cast<std::size_t>(privatePart[wordOffset] | (privatePart[wordOffset + 1] << 8));
    if (offset == 0 || offset + 12 >= extra || extra < offset + PluginDevmodeBlock::kSize) {
        return nullptr;
    }
    std::uint8_t* block = privatePart + offset;
    std::uint32_t size = 0;
    std::uint32_t signature = 0;
    std::memcpy(&size, block, 4);
    std::memcpy(&signature, block + 4, 4);
    if (size != PluginDevmodeBlock::kSize || signature != PluginDevmodeBlock::kSignature) {
        return nullptr;
    }
    return block;
}

std::uint8_t* PluginDevmodeBlockOfPsCoreDevmode(std::vector<std::uint8_t>& devmode)
{
    if (devmode.size() < sizeof(DEVMODEW)) {
        return nullptr;
    }
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    if (dm->dmSize < sizeof(DEVMODEW) || static_cast<std::size_t>(dm->dmSize) + dm->dmDriverExtra > devmode.size() ||
        dm->dmDriverExtra <= PsCoreDevmode::kPluginOffset + 2) {
        return nullptr;
    }
    return PluginDevmodeBlockAtRecordedOffset(dm, PsCoreDevmode::kPluginOffset);
}
