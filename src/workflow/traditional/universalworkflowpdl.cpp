// The universal driver's printer-language check: a device and a driver that
// share no printer language print nothing useful, so the user is told (or
// asked whether to print anyway) through the one prompt service, and the
// answer is remembered per port and model.
#include <vector>

#include "toolbelt/crc32.h"
#include "toolbelt/datacache.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "workflow/traditional/traditionalworkflow.h"

namespace {

// The languages and their names, in the order the driver's language is
// looked for (the last found counts) and the device's are listed.
struct UwpLanguage {
    std::uint64_t bit;
    std::uint32_t name;
};
constexpr UwpLanguage kUwpDriverLanguages[] = {{0x200, 2079}, {0x80, 3042}, {0x40, 2382}, {0x100, 3207}};
constexpr UwpLanguage kUwpDeviceLanguages[] = {{0x200, 2079}, {0x80, 3042}, {0x40, 2382}, {0x100, 3207}, {0x400, 2581}};
constexpr std::uint64_t kUwpXpsOrPdf = 0x400 | 0x80000;

// The texts: the list message, the question, the notice, the title and the joins.
constexpr std::uint32_t kUwpListText = 406;
constexpr std::uint32_t kUwpQuestionText = 420;
constexpr std::uint32_t kUwpNoticeText = 3786;
constexpr std::uint32_t kUwpTitleText = 1373;
constexpr std::uint32_t kUwpMiddleJoinText = 2386;
constexpr std::uint32_t kUwpPairJoinText = 2109;
constexpr std::uint32_t kUwpLastJoinText = 821;

// The port caches of the workflow.
constexpr std::int32_t kUwpPortCacheRoot = 1;

CXString UwpText(std::uint32_t id)
{
    return TextResourceLoader::LoadStringW(id);
}

// The device's languages as one list: the first as it is, each further
// one joined to the list so far.
CXString UwpLanguageList(const std::vector<CXString>& names)
{
    CXString list;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k == 0) {
            list = names[k];
            continue;
        }
        const bool last = k + 1 == names.size();
        const std::uint32_t join = !last ? kUwpMiddleJoinText : names.size() == 2 ? kUwpPairJoinText : kUwpLastJoinText;
        list = TavikUtilities::formatString(UwpText(join), list, names[k]);
    }
    return list;
}

}  // namespace

HRESULT UniversalWorkflow::CheckModelBeforePrinting(bool interactive, bool askYesNo)
{
    if ((m_nDevicePdls & m_nDriverPdls) != 0) {
        return S_OK;
    }
    m_bPdlMismatch = true;
    if (!interactive) {
        return E_FAIL;
    }
    return ShowPdlMessage(GetDesktopWindow(), askYesNo);
}

HRESULT UniversalWorkflow::ShowPdlMessage(HWND owner, bool askYesNo)
{
    const std::uint64_t device = m_bPdlMismatch ? m_nFirstTryDevicePdls : m_nDevicePdls;
    m_bPdlMismatch = false;
    CXString driverLanguage;
    for (const UwpLanguage& language : kUwpDriverLanguages) {
        if ((m_nDriverPdls & language.bit) != 0) {
            driverLanguage = UwpText(language.name);
        }
    }
    if ((m_nDriverPdls & kUwpXpsOrPdf) != 0) {
        return S_OK;
    }
    const UINT style = MB_TOPMOST | MB_SETFOREGROUND | MB_ICONWARNING |
                       (TextResourceLoader::IsRightToLeftLanguage() ? MB_RTLREADING : 0);
    std::vector<CXString> deviceLanguages;
    for (const UwpLanguage& language : kUwpDeviceLanguages) {
        if ((device & language.bit) != 0) {
            deviceLanguages.push_back(UwpText(language.name));
        }
    }
    if (!deviceLanguages.empty()) {
        const CXString text =
            TavikUtilities::formatString(UwpText(kUwpListText), driverLanguage, driverLanguage, UwpLanguageList(deviceLanguages));
        MessageBeep(MB_ICONWARNING);
        MessageBoxW(owner, text.c_str(), UwpText(kUwpTitleText).c_str(), style);
        return E_FAIL;
    }

    // The device says nothing of its languages: the user decides, and the
    // answer is kept for the port and the model.
    const Printer printer(m_hPrinter);
    const CXString port = Printer::GetPrinterPortNameCompatibleWithRegistry(printer.GetPrinterPort());
    const CXString model = m_productData.GetModelName();
    // The model name's CRC as the caches of earlier versions key it: over
    // as many bytes as the name has characters.
    const std::uint32_t crc = Crc32::GetCrc(model.Str().data(), model.Str().size());
    const auto ask = [&] {
        const CXString text = TavikUtilities::formatString(UwpText(askYesNo ? kUwpQuestionText : kUwpNoticeText),
                                                           driverLanguage, driverLanguage);
        return MessageBoxW(owner, text.c_str(), UwpText(kUwpTitleText).c_str(), style | (askYesNo ? MB_YESNO : MB_OK));
    };
    std::int32_t answer = 0;
    bool asked = false;
    try {
        DataCache cache(m_hPrinter, kUwpPortCacheRoot, port.IsEmpty() ? CXString("NoPort") : port, true, crc, true);
        ByteBuffer cached;
        if (askYesNo && cache.GetCachedBytesValue(CXString(kUnsupportedPdlValue), cached, nullptr, false) &&
            cached.GetSize() == 4) {
            answer = cached.getAsIntValue();
        }
        if (!askYesNo || answer == 1) {
            answer = ask();
            asked = true;
            cache.SetCachedValue(CXString(kUnsupportedPdlValue), ByteBuffer::createFromIntValue(answer), false);
        }
    } catch (const TavikException&) {
        // Without a cache the notice is still shown; a question with no
        // answer kept is not asked.
        if (!asked && !askYesNo) {
            answer = ask();
        }
    }
    return answer == IDYES ? S_OK : E_FAIL;
}
