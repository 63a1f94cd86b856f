/* The driver settings API: ITavikDriverSettingsHelper, the interface another
 * program reads and changes a printer's driver settings through, without the
 * property sheets. The user-interface plug-in's class object hands it out for
 * IID_ITavikDriverSettingsHelper (docs/settings-api.md).
 *
 * The 58 slots keep the order below and the platform's binary form: no
 * virtual destructor, so a C caller reaches them through lpVtbl, slot by
 * slot. Flags are BOOL (32-bit), counts DWORD, values LONG (32-bit signed);
 * texts are NUL-terminated UTF-16 and belong to the object until it is
 * released. An answer list is a block of 8-byte text pointers closed by a
 * null entry, its count returned apart; it stays readable until the next
 * answer under the same key.
 *
 * Example (C):
 *   ITavikDriverSettingsHelper* api = ...;  (from the class object)
 *   api->lpVtbl->CreatePrintingPreferencesSessionObject(api, TAVIK_SETTINGS_CLIENT_READ_WRITE, name);
 *   api->lpVtbl->SetIntValue(api, u"tkdv-ms-copies", 3);
 *   api->lpVtbl->Apply(api);
 *   api->lpVtbl->Release(api);
 */
#ifndef TAVIKUI_SETTINGSAPI_ITAVIKDRIVERSETTINGSHELPER_H
#define TAVIKUI_SETTINGSAPI_ITAVIKDRIVERSETTINGSHELPER_H

#ifdef __cplusplus
#include "win/devmode.h"
#include "win/unknwn.h"
#define TAVIK_SETTINGS_WCHAR WCHAR
#define TAVIK_SETTINGS_DEVMODE DEVMODEW
#else
#include <stdint.h>
#define TAVIK_SETTINGS_WCHAR uint16_t
/* A C caller hands the DEVMODE over as its bytes. */
#define TAVIK_SETTINGS_DEVMODE void
typedef int32_t HRESULT;
typedef int32_t BOOL;
typedef int32_t LONG;
typedef uint32_t DWORD;
typedef uint32_t ULONG;
typedef uint8_t BYTE;
typedef uint16_t WORD;
#endif

/* The client codes a session is opened with: two open it read-write, the
 * last read-only. Any other code is refused with
 * TAVIK_SETTINGS_E_UNKNOWN_CLIENT. */
#define TAVIK_SETTINGS_CLIENT_READ_WRITE 0x5456A001u
#define TAVIK_SETTINGS_CLIENT_READ_WRITE_2 0x5456A002u
#define TAVIK_SETTINGS_CLIENT_READ_ONLY 0x5456A0FFu

/* The interface's own results (docs/settings-api.md has the whole table). */
#define TAVIK_SETTINGS_E_UNKNOWN_CLIENT ((HRESULT)0x80580003u)
#define TAVIK_SETTINGS_E_EXCEPTION ((HRESULT)0x80580004u)
#define TAVIK_SETTINGS_E_NO_SESSION ((HRESULT)0x80580005u)
#define TAVIK_SETTINGS_E_READ_ONLY ((HRESULT)0x80580006u)
#define TAVIK_SETTINGS_E_NO_DATA_MODEL ((HRESULT)0x80580007u)
#define TAVIK_SETTINGS_E_UNKNOWN_KEYWORD ((HRESULT)0x80580008u)
#define TAVIK_SETTINGS_E_NOT_SUPPORTED ((HRESULT)0x80580009u)
#define TAVIK_SETTINGS_E_UNKNOWN_VALUE ((HRESULT)0x8058000Au)
#define TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED ((HRESULT)0x8058000Bu)
#define TAVIK_SETTINGS_E_OUT_OF_RANGE ((HRESULT)0x8058000Cu)
#define TAVIK_SETTINGS_E_READ_ONLY_VALUE ((HRESULT)0x8058000Du)
#define TAVIK_SETTINGS_E_WRONG_TYPE ((HRESULT)0x8058000Eu)
#define TAVIK_SETTINGS_E_NOT_READABLE ((HRESULT)0x80580010u)
#define TAVIK_SETTINGS_E_MOBILE_DRIVER ((HRESULT)0x80580011u)
#define TAVIK_SETTINGS_E_BAD_IDENTITY ((HRESULT)0x80580012u)
#define TAVIK_SETTINGS_E_UNKNOWN_PRODUCT ((HRESULT)0x80580013u)
#define TAVIK_SETTINGS_E_NOT_PROPERTIES_SESSION ((HRESULT)0x80580016u)
#define TAVIK_SETTINGS_E_NO_CONTROLLER ((HRESULT)0x80580018u)

/* The version record GetVersionInfo points at: 30 bytes, no gaps. */
#pragma pack(push, 1)
typedef struct TAVIK_SETTINGS_VERSION_INFO {
    DWORD dwRecordVersion;   /* 1 */
    DWORD dwReserved;        /* 0 */
    WORD wInterfaceMajor;    /* 3 */
    WORD wInterfaceMinor;    /* 4 */
    DWORD dwReserved2;       /* 0 */
    WORD awDriverVersion[7]; /* from the driver's version text */
} TAVIK_SETTINGS_VERSION_INFO;
#pragma pack(pop)

/* The slots after IUnknown's, in order: X(name, arguments). The entries
 * that answer E_NOTIMPL take no arguments a caller may rely on. */
#define TAVIK_SETTINGS_HELPER_SLOTS(X, N)                                                                    \
    X(CreatePrintingPreferencesSessionObject, DWORD clientCode, const TAVIK_SETTINGS_WCHAR* printerName)  \
    X(CreatePrintingDefaultsSessionObject, DWORD clientCode, const TAVIK_SETTINGS_WCHAR* printerName)     \
    X(CreatePrinterPropertiesSessionObject, DWORD clientCode, const TAVIK_SETTINGS_WCHAR* printerName)    \
    X(CreateDevmodeSessionObject, DWORD clientCode, const TAVIK_SETTINGS_WCHAR* printerName,              \
      TAVIK_SETTINGS_DEVMODE* devmode)                                                                     \
    X(GetStringOrKeywordValue, const TAVIK_SETTINGS_WCHAR* keyword, const TAVIK_SETTINGS_WCHAR** value,    \
      BOOL* isSpecified)                                                                                   \
    X(SetStringOrKeywordValue, const TAVIK_SETTINGS_WCHAR* keyword, const TAVIK_SETTINGS_WCHAR* value)    \
    X(GetIntValue, const TAVIK_SETTINGS_WCHAR* keyword, LONG* value, BOOL* isSpecified)                    \
    X(SetIntValue, const TAVIK_SETTINGS_WCHAR* keyword, LONG value)                                        \
    X(GetBooleanValue, const TAVIK_SETTINGS_WCHAR* keyword, BOOL* value, BOOL* isSpecified)                \
    X(SetBooleanValue, const TAVIK_SETTINGS_WCHAR* keyword, BOOL value)                                    \
    X(UnspecifyAttribute, const TAVIK_SETTINGS_WCHAR* keyword)                                             \
    N(Apply)                                                                                               \
    N(BeginMassSet)                                                                                        \
    N(EndMassSet)                                                                                          \
    N(RestoreDefaults)                                                                                     \
    X(GetVersionInfo, const TAVIK_SETTINGS_VERSION_INFO** version)                                        \
    X(IsFeatureSupported, const TAVIK_SETTINGS_WCHAR* keyword, BOOL* isSupported)                          \
    X(GetSupportedKeywordValues, const TAVIK_SETTINGS_WCHAR* keyword, BYTE** answer, DWORD* count)         \
    N(NotImplemented21)                                                                                    \
    X(GetSupportedIntValues, const TAVIK_SETTINGS_WCHAR* keyword, LONG* minimum, LONG* maximum)            \
    X(GetSupportedFeatures, const TAVIK_SETTINGS_WCHAR* key, BYTE** answer, DWORD* count)                  \
    X(GetSupportedStaplingFinishers, const TAVIK_SETTINGS_WCHAR* key, BYTE** answer, DWORD* count)         \
    X(GetSysObjectIdsFromPrinterModel, const TAVIK_SETTINGS_WCHAR* model, BYTE** answer, DWORD* count)     \
    X(GetPrinterModelFromSysObjectId, const TAVIK_SETTINGS_WCHAR* sysObjectId,                            \
      const TAVIK_SETTINGS_WCHAR** model)                                                                  \
    X(UpdateDCPs, const TAVIK_SETTINGS_WCHAR* repositoryFolder)                                           \
    X(GetPrinterControllerFromSysObjectId, const TAVIK_SETTINGS_WCHAR* sysObjectId,                       \
      const TAVIK_SETTINGS_WCHAR** controller)                                                             \
    X(GetPrinterControllerFromModel, const TAVIK_SETTINGS_WCHAR* model, const TAVIK_SETTINGS_WCHAR** controller) \
    X(GetPrinterColorModeSupportedFromSysObjectId, const TAVIK_SETTINGS_WCHAR* sysObjectId,               \
      const TAVIK_SETTINGS_WCHAR** colorMode)                                                              \
    X(GetPrinterColorModeSupportedFromModel, const TAVIK_SETTINGS_WCHAR* model,                           \
      const TAVIK_SETTINGS_WCHAR** colorMode)                                                              \
    X(GetSupportedModelsFromController, const TAVIK_SETTINGS_WCHAR* controller, BYTE** answer, DWORD* count) \
    X(GetSupportedPDLsFromSysObjectId, const TAVIK_SETTINGS_WCHAR* sysObjectId, BYTE** answer, DWORD* count) \
    X(GetSupportedPDLsFromModel, const TAVIK_SETTINGS_WCHAR* model, BYTE** answer, DWORD* count)           \
    X(GetSupportedCharacters, const TAVIK_SETTINGS_WCHAR* keyword, const TAVIK_SETTINGS_WCHAR** characters) \
    N(NotImplemented36) N(NotImplemented37) N(NotImplemented38) N(NotImplemented39) N(NotImplemented40)     \
    N(NotImplemented41) N(NotImplemented42) N(NotImplemented43) N(NotImplemented44) N(NotImplemented45)     \
    N(NotImplemented46) N(NotImplemented47) N(NotImplemented48) N(NotImplemented49) N(NotImplemented50)     \
    N(NotImplemented51) N(NotImplemented52) N(NotImplemented53) N(NotImplemented54) N(NotImplemented55)     \
    N(NotImplemented56) N(NotImplemented57)

#ifdef __cplusplus

struct ITavikDriverSettingsHelper : public IUnknown {
    static constexpr IID kIid = {0xBEE17DE8, 0x5059, 0x47CA, {0xAD, 0x0C, 0xB9, 0xA0, 0x37, 0x2F, 0x0E, 0xD9}};

#define TAVIK_SETTINGS_SLOT(name, ...) virtual HRESULT name(__VA_ARGS__) = 0;
#define TAVIK_SETTINGS_SLOT0(name) virtual HRESULT name() = 0;
    TAVIK_SETTINGS_HELPER_SLOTS(TAVIK_SETTINGS_SLOT, TAVIK_SETTINGS_SLOT0)
#undef TAVIK_SETTINGS_SLOT
#undef TAVIK_SETTINGS_SLOT0

protected:
    ~ITavikDriverSettingsHelper() = default;
};

inline constexpr IID IID_ITavikDriverSettingsHelper = ITavikDriverSettingsHelper::kIid;
static_assert(sizeof(TAVIK_SETTINGS_VERSION_INFO) == 30);

#else

typedef struct ITavikDriverSettingsHelper ITavikDriverSettingsHelper;
typedef struct ITavikDriverSettingsHelperVtbl {
    HRESULT (*QueryInterface)(ITavikDriverSettingsHelper* self, const void* iid, void** object);
    ULONG (*AddRef)(ITavikDriverSettingsHelper* self);
    ULONG (*Release)(ITavikDriverSettingsHelper* self);
#define TAVIK_SETTINGS_SLOT(name, ...) HRESULT (*name)(ITavikDriverSettingsHelper * self, __VA_ARGS__);
#define TAVIK_SETTINGS_SLOT0(name) HRESULT (*name)(ITavikDriverSettingsHelper * self);
    TAVIK_SETTINGS_HELPER_SLOTS(TAVIK_SETTINGS_SLOT, TAVIK_SETTINGS_SLOT0)
#undef TAVIK_SETTINGS_SLOT
#undef TAVIK_SETTINGS_SLOT0
} ITavikDriverSettingsHelperVtbl;
struct ITavikDriverSettingsHelper {
    const ITavikDriverSettingsHelperVtbl* lpVtbl;
};

#endif

#endif
