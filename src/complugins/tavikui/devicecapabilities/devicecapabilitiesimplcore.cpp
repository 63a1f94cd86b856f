/*
 * Chooses the answer to a capability query from the printer's state and the kind of number, and
 * calls the functions in Parts only where they are needed. Answer first presets *result to the
 * caller's previous result, so a path that has nothing to say leaves that value in place. Numbers
 * served by the capability caches go through setup and then, only on S_OK, through answer; the
 * plug-in's own values are produced here. Counts given to size queries are remembered, so that a
 * later call with a buffer but no previous result can still pass a count on.
 */
#include "complugins/tavikui/devicecapabilities/devicecapabilitiesimplcore.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "complugins/tavikui/devicecapabilities/devicecapabilityelements.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/user.h"
#include "win/statedatabase.h"
#include "win/devicecapabilities.h"

namespace {

constexpr DWORD kImplNoPreviousResult = 0xFFFFFFFFu;

// The DEVMODE's name fields end in a terminator whatever the caller wrote.
void TerminateImplDevmodeStrings(DEVMODEW* devmode)
{
    // The size is checked first because a shorter DEVMODE may end before dmFormName, and the write
    // would then land outside it.
    if (devmode != nullptr && devmode->dmSize >= sizeof(DEVMODEW)) {
        devmode->dmDeviceName[CCHDEVICENAME - 1] = 0;
        devmode->dmFormName[CCHFORMNAME - 1] = 0;
    }
}

bool IsImplAnswered(HRESULT code)
{
    return code == S_OK || code == S_DEVCAPS_LIST_FROM_CACHE;
}

}  // namespace

CXString DeviceCapabilitiesImplCore::GetBaseLowIntegrityFolderPathCreatedAtInstall()
{
    return User::GetBaseLowIntegrityFolderPathCreatedAtInstall();
}

HRESULT DeviceCapabilitiesImplCore::Answer(HANDLE printer, std::uint16_t capability, void* output,
                                           DEVMODEW* devmode, DWORD previousResult, DWORD* result,
                                           const Parts& parts)
{
    TerminateImplDevmodeStrings(devmode);
    const std::int32_t state = PrintDriver::GetInstallationStateFromHandle(printer);
    const bool goodHandle = Printer::TestPrinterHandle(printer);
    *result = previousResult;
    // Only parts.answer receives this value. If a size query was answered with 50 and the buffer
    // call passes 0xFFFFFFFF, the capabilities object is given 50.
    DWORD handedOn = previousResult;
    if (previousResult == kImplNoPreviousResult && output != nullptr && parts.answeredCounts != nullptr) {
        const auto remembered = parts.answeredCounts->find(capability);
        if (remembered != parts.answeredCounts->end()) {
            handedOn = remembered->second;
        }
    }

    const PrivateCapabilityKind kind = GetPrivateCapabilityKind(capability);
    HRESULT code = E_NOTIMPL;
    // State 15 is not yet ready, 16 is. The always answered numbers get in even when the printer
    // handle fails its test.
    if (IsAlwaysAnsweredCapability(capability) || (goodHandle && state > kInstalledAbove)) {
        switch (kind) {
        case PrivateCapabilityKind::Setup:
            // The preparation alone; nothing is remembered.
            return parts.setup(capability);
        case PrivateCapabilityKind::LowIntegrity: {
            const CXString path = GetBaseLowIntegrityFolderPathCreatedAtInstall();
            // The count includes the terminator: a path of 30 characters needs 31, which is 62
            // bytes copied.
            const DWORD needed = static_cast<DWORD>(path.GetLength()) + 1;
            *result = needed;
            code = S_OK;
            if (output != nullptr) {
                // A capacity the caller names (characters) is never overrun.
                if (previousResult != kImplNoPreviousResult && previousResult != 0 && previousResult < needed) {
                    // *result already holds the needed count here, so the caller can see from the
                    // failure how much room to offer.
                    code = E_FAIL;
                } else {
                    std::memcpy(output, path.c_str(), std::size_t{needed} * sizeof(char16_t));
                }
            }
            break;
        }
        case PrivateCapabilityKind::Version:
            *result = kPrivateCapabilityVersion;
            // The version travels in *result alone; a buffer is not written to.
            code = S_OK;
            break;
        case PrivateCapabilityKind::Margins:
            *result = kImageableMarginsBytes;
            code = S_OK;
            // A size query is answered with 16 bytes even without a DEVMODE; only the call with a
            // buffer measures the paper.
            if (output != nullptr) {
                // Without a whole DEVMODE there is no paper to measure: the
                // core driver answers instead.
                std::int32_t margins[4] = {};
                if (devmode == nullptr || devmode->dmSize < sizeof(DEVMODEW) || !parts.margins ||
                    !parts.margins(*devmode, margins)) {
                    *result = previousResult;
                    // *result was set to 16 above and has just been put back, so a declined query
                    // does not look like an answered one.
                    code = E_NOTIMPL;
                } else {
                    std::memcpy(output, margins, sizeof margins);
                }
            }
            break;
        case PrivateCapabilityKind::Unchanged:
            code = S_OK;
            break;
        case PrivateCapabilityKind::Standard:
        case PrivateCapabilityKind::CachedLike:
            // The plug-in's own numbers have no element size, so CachedLike has to be let through
            // before that test.
            if (kind == PrivateCapabilityKind::CachedLike || DeviceCapabilityElementSize(capability).has_value()) {
                code = parts.setup(capability);
                if (code == S_OK) {
                    code = parts.answer(capability, output, handedOn, result);
                }
            } else {
                // A standard number without an element size succeeds with *result unchanged, and
                // the caches are not prepared for it.
                code = S_OK;
            }
            break;
        }
    } else if (output == nullptr) {
        // Room enough for the lists of a printer that is not ready yet.
        if (const auto count = NotReadySizeQueryCount(capability)) {
            *result = *count;
            // A call with a buffer, or a number without such a count, keeps E_NOTIMPL.
            code = S_OK;
        }
    }
    // The counts handed out before the printer was ready are remembered too, until the next
    // answered size query for the same number replaces them.
    if (output == nullptr && IsImplAnswered(code) && parts.answeredCounts != nullptr) {
        (*parts.answeredCounts)[capability] = *result;
    }
    return code;
}
