/*
 * Warns the user about a reader setting before a job is printed, and lets the user stop the job. A
 * chain of cheap tests on the job, the product, the application and the driver comes first, and
 * each failed test lets the job pass. Then the stored preference, the application's version and
 * the reader's registry key decide whether the dialog is shown. The dialog's answers decide about
 * the job and about later warnings.
 */
#include "complugins/features/printwarningverticalfeature.h"

#include <cstdint>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/dialogs/printingproblemsdialog.h"
#include "complugins/features/printtimehookgate.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "toolbelt/application.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"
#include "win/promptservice.h"

namespace printwarningverticalfeature_detail {

constexpr std::int32_t kColorInformationItem = 14;
constexpr std::uint16_t kCallingApplicationEntry = 2;
constexpr std::uint64_t kPostScriptDriver = 0x200;
constexpr std::uint64_t kDriverKindMask = 0x807C0;
// The per-user key root the reader keeps its settings under.
constexpr std::int32_t kReaderSettingsRoot = 9;

// Empty parts are kept and the result has at least one: "9.5.0" gives three parts, "9." gives two,
// and an empty text gives one empty part.
std::vector<CXString> SplitAtFullStops(const CXString& text)
{
    std::vector<CXString> parts(1);
    for (const char16_t c : text.Str()) {
        if (c == u'.') {
            parts.emplace_back();
        } else {
            parts.back().Str().push_back(c);
        }
    }
    return parts;
}

}  // namespace printwarningverticalfeature_detail

// True lets the job go on; false comes only from the dialog.
bool PrintWarningVerticalFeature::CheckAcrobatReaderSettings(HDC dc, DWORD /*jobId*/, XDevmode& jobSettings,
                                                             bool interactive)
{
    using namespace printwarningverticalfeature_detail;
    if (!interactive || PrintTimeHookGate::LeaveJobAlone(dc, m_hPrinter)) {
        return true;
    }
    if (m_productData.GetInfo(kColorInformationItem) != CXString("Color")) {
        return true;
    }
    CXString application;
    if (!jobSettings.GetStringValue(kCallingApplicationEntry, application) ||
        application != CXString("acrord32.exe")) {
        return true;
    }
    // The null test must come first, as the capability is asked of the handle.
    if (m_hPrinter == nullptr || (PrintDriver::GetDriverCapability(m_hPrinter, kDriverKindMask) & kPostScriptDriver) == 0) {
        return true;
    }
    try {
        User user("PrinterDriver");
        // Not 0 once the user has turned the warning off. If the preference cannot be read, the
        // warning is skipped too.
        if (user.GetUserDataLongFromRegistry(m_strWarningKey, m_strPreferenceValue, 0) != 0) {
            return true;
        }
    } catch (const TavikException&) {
        return true;
    }
    const std::vector<CXString> parts = SplitAtFullStops(Application::GetCallingApplicationOrDllVersionString());
    if (parts.size() < 3) {
        return true;
    }
    if (parts[0] == CXString("10") || parts[0] == CXString("11")) {
        // Versions 10 and 11 get no warning, but the number is still kept: "11.0.3" leaves "11.0"
        // in m_strReserved.
        m_strReserved = TavikUtilities::formatString("%s.%s", parts[0], parts[1]);
        return true;
    }
    if (parts[0] != CXString("9")) {
        return true;
    }
    m_strReserved = TavikUtilities::formatString("9.%s", parts[1]);
    try {
        const RegistryKey reader(
            kReaderSettingsRoot,
            TavikUtilities::formatString("Software\\Adobe\\Acrobat Reader\\%s\\Originals", m_strReserved), KEY_READ);
        // The value's presence is enough; its content is not read.
        if (reader.IsOpen() && reader.DoesValueExist(CXString("sPrinterSpace"))) {
            return true;
        }
    } catch (const TavikException&) {
        // An unreadable key: as if the setting were missing.
    }
    std::uint8_t answer[2] = {0, 0};
    PrintingProblemsDialogRecord record;
    record.templateModule = GetThisModuleHandle();
    record.textModule = GetThisModuleHandle();
    record.result = answer;
    const INT_PTR shown = ShowPrintingProblemsDialog(record);
    // Cancel returns before the preference is stored, so a choice not to be warned again is lost
    // with it.
    if (shown == IDCANCEL) {
        return false;
    }
    if (answer[1] != 0) {
        try {
            User user("PrinterDriver");
            user.StoreUserDataLongInRegistry(m_strWarningKey, m_strPreferenceValue, 1);
        } catch (const TavikException&) {
            // Not remembered: the warning comes again.
        }
    }
    // The first byte starts at 0, so the job goes on unless the dialog has set it.
    return answer[0] == 0;
}
