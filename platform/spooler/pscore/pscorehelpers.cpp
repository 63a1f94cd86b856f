/*
 * Gives the plug-in two objects to call back on: one passes its bytes on to a writer function, the
 * other reads and changes the core's settings in a DEVMODE by keyword. Most keywords are found in
 * a table that ties each to a flag or a word of the core's private part and to its option names,
 * and GetOption and SetOptions both work from it. Orientation and duplex are handled apart because
 * they live in public fields, and the output protocol comes from the environment, not from the
 * DEVMODE. The private part is reached only through a check of the sizes given.
 */
#include "pscorehelpers.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "spooler/coredriverdevmode.h"

namespace {

// One setting of the core's private part: a flag of its flags word, or a
// word whose value indexes the options.
struct PsCoreSetting {
    // Compared exactly, with its case and its leading "%".
    const char* keyword;
    // In bytes from the start of the core's private part.
    std::size_t offset;
    // Zero marks a setting that takes up a whole word; otherwise the bit within the flags word.
    std::uint16_t flag;
    const char* const* options;
    std::size_t optionCount;
    // A word's value of the first option (the language levels count from 1).
    std::uint16_t firstValue;
};

// Index 1 must be the option of a set bit: GetOption and SetOptions both count on it.
constexpr const char* kPsCoreFlagOptions[] = {"False", "True"};
// In this and the lists below the position is what the DEVMODE stores, so reordering one would
// change the meaning of DEVMODEs already made: "EPS" is stored as 2.
constexpr const char* kPsCoreOutputFormats[] = {"Speed", "Portability", "EPS", "Archive"};
constexpr const char* kPsCoreTrueTypeFormats[] = {"Automatic", "Outline", "Bitmap", "NativeTrueType"};
constexpr const char* kPsCorePageOrders[] = {"FrontToBack", "BackToFront"};
constexpr const char* kPsCoreLayouts[] = {"1", "2", "4", "6", "9", "16", "Booklet"};
constexpr const char* kPsCoreLanguageLevels[] = {"1", "2", "3"};

// N comes from the array itself, so the option count follows when a list grows.
template <std::size_t N>
constexpr PsCoreSetting PsCoreWord(const char* keyword, std::size_t offset, const char* const (&options)[N],
                                   std::uint16_t firstValue = 0)
{
    return {keyword, offset, 0, options, N, firstValue};
}
// All flags share the one word at kFlags, so writing one must keep the others.
constexpr PsCoreSetting PsCoreFlag(const char* keyword, std::uint16_t flag)
{
    return {keyword, PsCoreDevmode::kFlags, flag, kPsCoreFlagOptions, 2, 0};
}

constexpr PsCoreSetting kPsCoreSettings[] = {
    PsCoreFlag("%MetafileSpooling", PsCoreDevmode::kFlagMetafileSpooling),
    PsCoreFlag("%PSErrorHandler", PsCoreDevmode::kFlagErrorHandler),
    PsCoreFlag("%Mirroring", PsCoreDevmode::kFlagMirror),
    PsCoreFlag("%Negative", PsCoreDevmode::kFlagNegative),
    PsCoreWord("%OutputFormat", PsCoreDevmode::kOutputFormat, kPsCoreOutputFormats),
    PsCoreWord("%TTDownloadFormat", PsCoreDevmode::kTrueTypeDownload, kPsCoreTrueTypeFormats),
    PsCoreWord("%PageOrder", PsCoreDevmode::kPageOrder, kPsCorePageOrders),
    PsCoreWord("%PagePerSheet", PsCoreDevmode::kLayout, kPsCoreLayouts),
    PsCoreWord("%OutputPSLevel", PsCoreDevmode::kLanguageLevel, kPsCoreLanguageLevels, 1),
};

const PsCoreSetting* FindPsCoreSetting(LPCSTR keyword)
{
    if (keyword == nullptr) {
        return nullptr;
    }
    for (const PsCoreSetting& setting : kPsCoreSettings) {
        if (std::strcmp(setting.keyword, keyword) == 0) {
            return &setting;
        }
    }
    return nullptr;
}

// The core's part of the DEVMODE; null when the sizes given do not hold it.
std::uint8_t* PsCorePrivatePart(const DEVMODEW* devmode, DWORD size)
{
    // dmDriverExtra is read only from a structure of at least full size, and the size the caller
    // gives must cover the public and private parts together.
    if (devmode == nullptr || devmode->dmSize < sizeof(DEVMODEW) || devmode->dmDriverExtra < PsCoreDevmode::kSize ||
        size < DWORD{devmode->dmSize} + devmode->dmDriverExtra) {
        return nullptr;
    }
    // The private part starts right after the public one, at dmSize. The const is cast away so
    // that one function serves both directions; GetOption only reads through the result.
    return const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(devmode)) + devmode->dmSize;
}

std::uint16_t GetPsCoreWord(const std::uint8_t* at)
{
    // Put together byte by byte, low byte first, so the word needs no alignment: 0x34 0x12 reads
    // as 0x1234.
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void PutPsCoreWord(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// "%Orientation" lives in the public part: dmOrientation, with the core's
// flag telling a landscape turned the other way.
constexpr const char* kPsCoreOrientation = "%Orientation";
constexpr short kPsCorePortrait = 1;
constexpr short kPsCoreLandscape = 2;

LPCSTR GetPsCoreOrientation(const DEVMODEW* devmode, const std::uint8_t* part)
{
    // Any value but landscape reads as portrait, an unset 0 too, and the rotation flag then does
    // not count.
    if (devmode->dmOrientation != kPsCoreLandscape) {
        return "Portrait";
    }
    const bool rotated = (GetPsCoreWord(part + PsCoreDevmode::kFlags) & PsCoreDevmode::kFlagRotatedLandscape) != 0;
    return rotated ? "RotatedLandscape" : "Landscape";
}

// False for an option the keyword does not have.
bool SetPsCoreOrientation(DEVMODEW* devmode, std::uint8_t* part, LPCSTR option)
{
    const bool portrait = std::strcmp(option, "Portrait") == 0;
    const bool rotated = std::strcmp(option, "RotatedLandscape") == 0;
    // The option is checked before anything is changed, so an unknown one leaves the DEVMODE as it
    // was.
    if (!portrait && !rotated && std::strcmp(option, "Landscape") != 0) {
        return false;
    }
    devmode->dmOrientation = portrait ? kPsCorePortrait : kPsCoreLandscape;
    devmode->dmFields |= DM_ORIENTATION;
    std::uint8_t* flags = part + PsCoreDevmode::kFlags;
    const std::uint16_t word = GetPsCoreWord(flags);
    // Portrait and plain Landscape clear the rotation flag, so none is left over from an earlier
    // RotatedLandscape; the word's other flags stay.
    PutPsCoreWord(flags, rotated ? static_cast<std::uint16_t>(word | PsCoreDevmode::kFlagRotatedLandscape)
                                 : static_cast<std::uint16_t>(word & ~PsCoreDevmode::kFlagRotatedLandscape));
    return true;
}

// "Duplex" lives in the public part too: dmDuplex 1, 2 and 3.
constexpr const char* kPsCoreDuplex = "Duplex";
constexpr const char* kPsCoreDuplexOptions[] = {"None", "DuplexNoTumble", "DuplexTumble"};

LPCSTR GetPsCoreDuplex(const DEVMODEW* devmode)
{
    // The value counts only when dmFields marks it as set and it is 1 to 3; otherwise the answer
    // is "None". A marked 2 gives index 1, "DuplexNoTumble".
    const bool known = (devmode->dmFields & DM_DUPLEX) != 0 && devmode->dmDuplex >= 1 && devmode->dmDuplex <= 3;
    return kPsCoreDuplexOptions[known ? devmode->dmDuplex - 1 : 0];
}

// False for an option the keyword does not have.
bool SetPsCoreDuplex(DEVMODEW* devmode, LPCSTR option)
{
    for (short index = 0; index < 3; ++index) {
        if (std::strcmp(option, kPsCoreDuplexOptions[index]) == 0) {
            devmode->dmDuplex = static_cast<short>(index + 1);
            devmode->dmFields |= DM_DUPLEX;
            return true;
        }
    }
    return false;
}

}  // namespace

HRESULT PsCoreDriverHelper::DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written)
{
    // Cleared ahead of the checks, so a refused call reports 0 bytes written. A null buffer is
    // accepted when the size is 0.
    if (written != nullptr) {
        *written = 0;
    }
    if (pdevobj == nullptr || (buffer == nullptr && size != 0)) {
        return E_INVALIDARG;
    }
    return m_writer(pdevobj, buffer, size, written);
}

PsCoreSettingsHelper::PsCoreSettingsHelper()
{
    // Read once, when the helper is made: a later change of the variable has no effect on it.
    // Anything but exactly "Binary", or no variable at all, means ASCII.
    const char* protocol = std::getenv("TAVIK_PS_OUTPUT_PROTOCOL");
    m_binary = protocol != nullptr && std::strcmp(protocol, "Binary") == 0;
}

// The option handed back points to a constant string that the caller must not free. It is null
// whenever the call fails after the pointer check.
HRESULT PsCoreSettingsHelper::GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR feature, LPCSTR* option)
{
    if (option == nullptr || feature == nullptr) {
        return E_POINTER;
    }
    *option = nullptr;
    // Answered before the DEVMODE is looked at, so this keyword works even with a null one.
    if (std::strcmp(feature, "%OutputProtocol") == 0) {
        *option = m_binary ? "Binary" : "ASCII";
        return S_OK;
    }
    const PsCoreSetting* setting = FindPsCoreSetting(feature);
    const std::uint8_t* part = PsCorePrivatePart(devmode, size);
    if (part != nullptr && std::strcmp(feature, kPsCoreOrientation) == 0) {
        *option = GetPsCoreOrientation(devmode, part);
        return S_OK;
    }
    if (part != nullptr && std::strcmp(feature, kPsCoreDuplex) == 0) {
        *option = GetPsCoreDuplex(devmode);
        return S_OK;
    }
    // A DEVMODE the core cannot read is refused whatever is asked; of one
    // it reads, a keyword it does not know is merely not answered.
    if (part == nullptr) {
        return E_INVALIDARG;
    }
    if (setting == nullptr) {
        return E_FAIL;
    }
    const std::uint16_t word = GetPsCoreWord(part + setting->offset);
    // For a language level word of 3 the index is 3 - 1 = 2, option "3". A word of 0 would give
    // -1, a huge index once unsigned, which the range check below turns into the first option,
    // "1".
    std::size_t index = setting->flag != 0 ? ((word & setting->flag) != 0 ? 1 : 0) : word - setting->firstValue;
    if (setting->flag == 0 && (word < setting->firstValue || index >= setting->optionCount)) {
        // A value the core does not know reads as its first option.
        index = 0;
    }
    *option = setting->options[index];
    return S_OK;
}

// Applies the pairs in order, each on its own: one that fails is passed over and the others stay
// written. A keyword given twice counts twice and its later option stays. "%OutputProtocol" can be
// read but not set, as it is not in the table.
HRESULT PsCoreSettingsHelper::SetOptions(DEVMODEW* devmode, DWORD size, BOOL /*resolveConflicts*/,
                                         const PRINT_FEATURE_OPTION* pairs, DWORD pairCount, DWORD* pairsWritten,
                                         DWORD* result)
{
    if (pairsWritten != nullptr) {
        *pairsWritten = 0;
    }
    if (result != nullptr) {
        *result = 0;
    }
    std::uint8_t* part = PsCorePrivatePart(devmode, size);
    // No pairs at all is valid, even with a null array, and gives S_OK.
    if (part == nullptr || (pairs == nullptr && pairCount != 0)) {
        return E_INVALIDARG;
    }
    DWORD written = 0;
    for (DWORD i = 0; i < pairCount; ++i) {
        if (pairs[i].pszFeature != nullptr && pairs[i].pszOption != nullptr &&
            std::strcmp(pairs[i].pszFeature, kPsCoreOrientation) == 0) {
            written += SetPsCoreOrientation(devmode, part, pairs[i].pszOption) ? 1 : 0;
            continue;
        }
        if (pairs[i].pszFeature != nullptr && pairs[i].pszOption != nullptr &&
            std::strcmp(pairs[i].pszFeature, kPsCoreDuplex) == 0) {
            written += SetPsCoreDuplex(devmode, pairs[i].pszOption) ? 1 : 0;
            continue;
        }
        // A pair with a null keyword ends here too, since the search finds nothing for null.
        const PsCoreSetting* setting = FindPsCoreSetting(pairs[i].pszFeature);
        if (setting == nullptr || pairs[i].pszOption == nullptr) {
            continue;
        }
        for (std::size_t index = 0; index < setting->optionCount; ++index) {
            if (std::strcmp(setting->options[index], pairs[i].pszOption) != 0) {
                continue;
            }
            std::uint8_t* at = part + setting->offset;
            if (setting->flag != 0) {
                // The word is read first so that the other flags in it survive.
                const std::uint16_t word = GetPsCoreWord(at);
                PutPsCoreWord(at, index == 1 ? static_cast<std::uint16_t>(word | setting->flag)
                                             : static_cast<std::uint16_t>(word & ~setting->flag));
            } else {
                // The reverse of GetOption's subtraction: level "2" has index 1 and is stored as 1
                // + 1 = 2.
                PutPsCoreWord(at, static_cast<std::uint16_t>(index + setting->firstValue));
            }
            ++written;
            break;
        }
    }
    if (pairsWritten != nullptr) {
        *pairsWritten = written;
    }
    // With two pairs of which one is unknown, written is 1 and the result E_INVALIDARG, yet the
    // valid change remains in the DEVMODE. A caller that needs all or nothing must work on a copy.
    return written == pairCount ? S_OK : E_INVALIDARG;
}
