/* A plain C caller of the settings API object through the interface
 * header's table of slots (settingscclient.h). */
#include "settingscclient.h"

#include <string.h>

#include "complugins/tavikui/settingsapi/itavikdriversettingshelper.h"

/* The keyword is spelled out in 16-bit units with its own closing 0, because a wide literal in C
   takes the platform's wchar_t, which may be broader than the units the slots read. */
static const uint16_t kCopies[] = {'t', 'k', 'd', 'v', '-', 'm', 's', '-', 'c', 'o', 'p', 'i', 'e', 's', 0};

int settings_c_client_check(void* object, char* reason, size_t size)
{
    ITavikDriverSettingsHelper* api = (ITavikDriverSettingsHelper*)object;
    const TAVIK_SETTINGS_VERSION_INFO* version = 0;
    LONG value = 5;
    BOOL specified = 1;
    BYTE* answer = 0;
    /* The nonzero start matters: the stapling check below wants 0, which can then come only from
       the call. */
    DWORD count = 9;
    /* The null test stands before the field tests, so a call that succeeds without giving a record
       fails here instead of being dereferenced. */
    if (api->lpVtbl->GetVersionInfo(api, &version) != 0 || version == 0 || version->dwRecordVersion != 1 ||
        version->wInterfaceMajor != 3 || version->awDriverVersion[1] != 645) {
        /* strncpy adds no terminator when the text fills size, so the caller passes a zeroed
           buffer and keeps its last byte back. */
        strncpy(reason, "the version record", size);
        return 0;
    }
    if (api->lpVtbl->GetIntValue(api, kCopies, &value, &specified) != TAVIK_SETTINGS_E_NO_SESSION) {
        strncpy(reason, "a read without a session", size);
        return 0;
    }
    if (api->lpVtbl->SetIntValue(api, kCopies, 2) != TAVIK_SETTINGS_E_READ_ONLY) {
        strncpy(reason, "a write without a session", size);
        return 0;
    }
    /* Unlike the read above, this list succeeds without a session: no entries, but still a pointer
       that isn't null. */
    if (api->lpVtbl->GetSupportedStaplingFinishers(api, kCopies, &answer, &count) != 0 || count != 0 || answer == 0) {
        strncpy(reason, "the stapling finishers without a session", size);
        return 0;
    }
    if (api->lpVtbl->NotImplemented21(api) != (HRESULT)0x80004001u ||
        api->lpVtbl->NotImplemented57(api) != (HRESULT)0x80004001u) {
        strncpy(reason, "the slots not offered", size);
        return 0;
    }
    if (api->lpVtbl->CreatePrinterPropertiesSessionObject(api, 0x1234u, kCopies) != TAVIK_SETTINGS_E_UNKNOWN_CLIENT) {
        strncpy(reason, "an unknown client code", size);
        return 0;
    }
    return 1;
}
