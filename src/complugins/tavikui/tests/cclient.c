/* A plain C client of the user-interface plug-in's module (cclient.h). */
#include "cclient.h"

#include <dlfcn.h>
#include <stddef.h>
#include <string.h>

typedef struct {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} CGuid;

typedef int32_t CResult;

typedef struct CFactoryVtbl {
    CResult (*QueryInterface)(void* self, const CGuid* iid, void** object);
    uint32_t (*AddRef)(void* self);
    uint32_t (*Release)(void* self);
    CResult (*CreateInstance)(void* self, void* outer, const CGuid* iid, void** object);
    CResult (*LockServer)(void* self, int32_t lock);
} CFactoryVtbl;

/* The first slots of IPrintOemUI. */
typedef struct CUiVtbl {
    CResult (*QueryInterface)(void* self, const CGuid* iid, void** object);
    uint32_t (*AddRef)(void* self);
    uint32_t (*Release)(void* self);
    CResult (*GetInfo)(void* self, uint32_t mode, void* buffer, uint32_t size, uint32_t* needed);
} CUiVtbl;

/* IPrintOemUIMXDC. */
typedef struct CMxdcVtbl {
    CResult (*QueryInterface)(void* self, const CGuid* iid, void** object);
    uint32_t (*AddRef)(void* self);
    uint32_t (*Release)(void* self);
    CResult (*AdjustImageableArea)(void* self, void* printer, uint32_t devmodeSize, const void* devmode,
                                   uint32_t oemSize, const void* oem, void* area);
    CResult (*AdjustImageCompression)(void* self, void* printer, uint32_t devmodeSize, const void* devmode,
                                      uint32_t oemSize, const void* oem, int32_t* compression);
    CResult (*AdjustDPI)(void* self, void* printer, uint32_t devmodeSize, const void* devmode, uint32_t oemSize,
                         const void* oem, int32_t* dpi);
} CMxdcVtbl;

typedef struct {
    const CFactoryVtbl* vtbl;
} CFactory;
typedef struct {
    const CUiVtbl* vtbl;
} CObject;
typedef struct {
    const CMxdcVtbl* vtbl;
} CMxdc;

typedef CResult (*CGetClassObject)(const CGuid* clsid, const CGuid* iid, void** object);
typedef CResult (*CCanUnloadNow)(void);
typedef void* (*CValidate)(void* printer, void* devmode, void* helper);

static const CGuid kClasses[] = {
    {0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}},
    {0x91723892, 0x45D2, 0x48E2, {0x9E, 0xC9, 0x56, 0x23, 0x79, 0xDA, 0xF9, 0x92}},
    {0x4E144300, 0x5B43, 0x4288, {0x93, 0x2A, 0x5E, 0x4D, 0xD6, 0xD8, 0x2B, 0xED}},
    {0x6D6ABF26, 0x9F38, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}},
};

static const CGuid kInterfaces[] = {
    {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
    {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
    {0xC6A7A9D0, 0x774C, 0x11D1, {0x94, 0x7F, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}},
    {0x292515F9, 0xB54B, 0x489B, {0x92, 0x75, 0xBA, 0xB5, 0x68, 0x21, 0x39, 0x5E}},
    {0xBCF5E011, 0xF60A, 0x49FF, {0xAB, 0x2F, 0xE0, 0x6F, 0x4A, 0xBD, 0xF2, 0x81}},
    {0x7349D725, 0xE2C1, 0x4DCA, {0xAF, 0xB5, 0xC1, 0x3E, 0x91, 0xBC, 0x93, 0x06}},
    {0xBEE17DE8, 0x5059, 0x47CA, {0xAD, 0x0C, 0xB9, 0xA0, 0x37, 0x2F, 0x0E, 0xD9}},
    {0x688342B5, 0x8E1A, 0x11D1, {0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}},
};

static void* g_module = NULL;
static CFactory* g_factory = NULL;
static CObject* g_object = NULL;

int tui_open(const char* path)
{
    g_module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    return g_module != NULL;
}

void tui_close(void)
{
    if (g_object != NULL) {
        g_object->vtbl->Release(g_object);
        g_object = NULL;
    }
    tui_factory_release();
    if (g_module != NULL) {
        dlclose(g_module);
        g_module = NULL;
    }
}

int32_t tui_get_class_object(int clsid, int iid, int* got)
{
    CGetClassObject get = (CGetClassObject)dlsym(g_module, "DllGetClassObject");
    void* object = (void*)1;
    CResult result;
    if (get == NULL) {
        return -1;
    }
    result = get(&kClasses[clsid], &kInterfaces[iid], &object);
    *got = object != NULL && object != (void*)1;
    if (*got) {
        ((CFactory*)object)->vtbl->Release(object);
    }
    return result;
}

int32_t tui_can_unload_now(void)
{
    CCanUnloadNow can = (CCanUnloadNow)dlsym(g_module, "DllCanUnloadNow");
    return can != NULL ? can() : -1;
}

int tui_validate_returns_object(void* printer)
{
    CValidate validate = (CValidate)dlsym(g_module, "TavikUiInstantiateDataModelAndValidatePrintTimeDevmode");
    char devmode[256];
    memset(devmode, 0, sizeof devmode);
    return validate == NULL ? -1 : validate(printer, devmode, NULL) != NULL;
}

int32_t tui_factory_open(int clsid)
{
    CGetClassObject get = (CGetClassObject)dlsym(g_module, "DllGetClassObject");
    void* object = NULL;
    CResult result;
    tui_factory_release();
    if (get == NULL) {
        return -1;
    }
    result = get(&kClasses[clsid], &kInterfaces[TUI_IID_CLASSFACTORY], &object);
    g_factory = (CFactory*)object;
    return result;
}

int32_t tui_factory_lock(int lock)
{
    return g_factory->vtbl->LockServer(g_factory, lock);
}

int32_t tui_factory_create(int aggregate, int iid)
{
    void* object = (void*)1;
    CResult result;
    if (g_object != NULL) {
        g_object->vtbl->Release(g_object);
        g_object = NULL;
    }
    result = g_factory->vtbl->CreateInstance(g_factory, aggregate ? (void*)g_factory : NULL, &kInterfaces[iid],
                                             &object);
    g_object = object == (void*)1 ? NULL : (CObject*)object;
    if (object == (void*)1) {
        return -2; /* the output was left as it was */
    }
    return result;
}

void tui_factory_release(void)
{
    if (g_factory != NULL) {
        g_factory->vtbl->Release(g_factory);
        g_factory = NULL;
    }
}

int32_t tui_object_query(int iid, int* same)
{
    void* answer = NULL;
    CResult result = g_object->vtbl->QueryInterface(g_object, &kInterfaces[iid], &answer);
    *same = answer == (void*)g_object;
    if (answer != NULL) {
        ((CObject*)answer)->vtbl->Release(answer);
    }
    return result;
}

int32_t tui_object_get_info(uint32_t mode, int size, int with_needed, uint32_t* value, uint32_t* needed)
{
    uint32_t buffer[2] = {0, 0};
    CResult result;
    *needed = 0xFFFFFFFFu;
    result = g_object->vtbl->GetInfo(g_object, mode, size < 0 ? NULL : buffer, size < 0 ? 0u : (uint32_t)size,
                                     with_needed ? needed : NULL);
    *value = buffer[0];
    return result;
}

int32_t tui_object_adjust_dpi(void)
{
    int32_t dpi = 600;
    CMxdc* mxdc = (CMxdc*)g_object;
    return mxdc->vtbl->AdjustDPI(mxdc, NULL, 0, NULL, 0, NULL, &dpi);
}

uint32_t tui_object_release(void)
{
    uint32_t left = 0;
    if (g_object != NULL) {
        left = g_object->vtbl->Release(g_object);
        g_object = NULL;
    }
    return left;
}
