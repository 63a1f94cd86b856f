/* A plain C client of the rendering plug-in's module (cclient.h). */
#include "complugins/renps/tests/cclient.h"

#include <dlfcn.h>
#include <stddef.h>
#include <string.h>

/* The module reads ids through a pointer to this, so it keeps the platform's GUID layout: 4 + 2 +
   2 + 8 = 16 bytes, no padding. */
typedef struct {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} CGuid;

typedef int32_t CResult;

/* The slots of IUnknown, IClassFactory and IPrintOemPS2, in order. */
typedef struct CFactoryVtbl {
    CResult (*QueryInterface)(void* self, const CGuid* iid, void** object);
    uint32_t (*AddRef)(void* self);
    uint32_t (*Release)(void* self);
    CResult (*CreateInstance)(void* self, void* outer, const CGuid* iid, void** object);
    CResult (*LockServer)(void* self, int32_t lock);
} CFactoryVtbl;

typedef struct {
    uint32_t cbSize;
    void* pdriverobj;
    void* hPrinter;
    void* hModule;
    void* pPublicDMIn;
    void* pPublicDMOut;
    void* pOEMDMIn;
    void* pOEMDMOut;
    uint32_t cbBufSize;
} COemDmParam;

typedef struct CRenderVtbl {
    CResult (*QueryInterface)(void* self, const CGuid* iid, void** object);
    uint32_t (*AddRef)(void* self);
    uint32_t (*Release)(void* self);
    CResult (*GetInfo)(void* self, uint32_t mode, void* buffer, uint32_t size, uint32_t* needed);
    CResult (*DevMode)(void* self, uint32_t mode, COemDmParam* param);
    CResult (*EnableDriver)(void* self, uint32_t version, uint32_t size, void* ded);
    CResult (*DisableDriver)(void* self);
    /* Slots the client doesn't call are bare pointers that only hold their place: dropping or
       moving one would send the later calls to the wrong function. */
    void* EnablePDEV;
    void* DisablePDEV;
    void* ResetPDEV;
    CResult (*PublishDriverInterface)(void* self, void* unknown);
    void* Command;
    void* WritePrinter;
    void* GetPDEVAdjustment;
} CRenderVtbl;

/* An object as C sees it: its first member points to the table, and each call passes the object
   itself as self. */
typedef struct {
    const CFactoryVtbl* vtbl;
} CFactory;
typedef struct {
    const CRenderVtbl* vtbl;
} CRender;

static const CGuid kRenderClass = {0x6D6ABF26, 0x9F38, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
static const CGuid kOtherClass = {0x6D6ABF27, 0x9F38, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
static const CGuid kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
static const CGuid kClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
static const CGuid kOemPs = {0x688342B5, 0x8E1A, 0x11D1, {0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
static const CGuid kOemPs2 = {0xBECF7F34, 0x51B3, 0x46C9, {0x8A, 0x1C, 0x18, 0x67, 0x9B, 0xD2, 0x1F, 0x36}};

static void* g_module = NULL;
static CResult (*g_getClassObject)(const CGuid*, const CGuid*, void**) = NULL;
static CResult (*g_canUnloadNow)(void) = NULL;
/* The calls below use these two without a null check, so the matching open or create must have
   succeeded first. */
static CFactory* g_factory = NULL;
static CRender* g_object = NULL;

int cclient_open(const char* path)
{
    g_module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (g_module == NULL) {
        return 0;
    }
    *(void**)(&g_getClassObject) = dlsym(g_module, "DllGetClassObject");
    *(void**)(&g_canUnloadNow) = dlsym(g_module, "DllCanUnloadNow");
    return g_getClassObject != NULL && g_canUnloadNow != NULL;
}

/* Unloading leaves pointers into the module stale, so the factory and the object must be released
   before it. */
void cclient_close(void)
{
    if (g_module != NULL) {
        dlclose(g_module);
        g_module = NULL;
    }
}

int32_t cclient_get_class_object(int other_class, int other_iid, int* got)
{
    /* Starts non-null, so that got becomes 0 only when the export itself cleared the pointer. */
    void* object = (void*)&object;
    const CResult result =
        g_getClassObject(other_class ? &kOtherClass : &kRenderClass, other_iid ? &kOemPs2 : &kClassFactory, &object);
    *got = object != NULL;
    /* Release is the third slot of every COM interface's table, so the factory's table serves
       whichever id was asked for. */
    if (object != NULL) {
        ((CFactory*)object)->vtbl->Release(object);
    }
    return result;
}

int32_t cclient_can_unload_now(void)
{
    return g_canUnloadNow();
}

int32_t cclient_factory_open(void)
{
    return g_getClassObject(&kRenderClass, &kClassFactory, (void**)&g_factory);
}

/* A number outside 0 to 2 gives the id of IPrintOemPS. */
static const CGuid* cclient_iid(int which)
{
    switch (which) {
    case 0:
        return &kUnknown;
    case 1:
        return &kClassFactory;
    case 2:
        return &kOemPs2;
    default:
        return &kOemPs;
    }
}

int32_t cclient_factory_query(int which)
{
    void* object = NULL;
    const CResult result = g_factory->vtbl->QueryInterface(g_factory, cclient_iid(which), &object);
    if (object != NULL) {
        ((CFactory*)object)->vtbl->Release(object);
    }
    return result;
}

int32_t cclient_factory_lock(int lock)
{
    return g_factory->vtbl->LockServer(g_factory, lock);
}

int32_t cclient_factory_create(int aggregate, int which)
{
    /* The order differs from cclient_iid and cclient_object_query: 0 is IPrintOemPS2 here but
       IUnknown there. The index is not checked, so which must be 0 to 3. */
    static const CGuid* const kIds[] = {&kOemPs2, &kOemPs, &kUnknown, &kClassFactory};
    void* object = NULL;
    const CResult result =
        g_factory->vtbl->CreateInstance(g_factory, aggregate ? (void*)g_factory : NULL, kIds[which], &object);
    /* A call that brings back no object leaves the one already held in place. */
    if (object != NULL) {
        g_object = (CRender*)object;
    }
    return result;
}

void cclient_factory_release(void)
{
    if (g_factory != NULL) {
        g_factory->vtbl->Release(g_factory);
        g_factory = NULL;
    }
}

int32_t cclient_object_query(int which, int* same)
{
    static const CGuid* const kIds[] = {&kUnknown, &kOemPs, &kOemPs2, &kClassFactory};
    void* object = NULL;
    const CResult result = g_object->vtbl->QueryInterface(g_object, kIds[which], &object);
    *same = object == (void*)g_object;
    /* Gives back the reference the query took, so that it doesn't raise the count
       cclient_object_release reports. */
    if (object != NULL) {
        ((CRender*)object)->vtbl->Release(object);
    }
    return result;
}

int32_t cclient_object_get_info(uint32_t mode, int size, int with_needed, uint32_t* value, uint32_t* needed)
{
    /* Size must not exceed these 8 bytes. They are zeroed because value takes the first four
       whatever the size: with -1 it reads 0. */
    unsigned char buffer[8];
    memset(buffer, 0, sizeof buffer);
    *needed = 0;
    /* A size of -1 passes a null buffer and 0 bytes, while a size of 0 still passes a real buffer,
       so the two cases stay distinct. */
    const CResult result = g_object->vtbl->GetInfo(g_object, mode, size < 0 ? NULL : buffer,
                                                   size < 0 ? 0 : (uint32_t)size, with_needed ? needed : NULL);
    memcpy(value, buffer, sizeof *value);
    return result;
}

int32_t cclient_object_dev_mode(uint32_t mode, void* printer, void* public_in, void* public_out, void* private_in,
                                void* private_out, uint32_t* size)
{
    COemDmParam param;
    /* Members not set below, such as pdriverobj and hModule, reach the module as null. */
    memset(&param, 0, sizeof param);
    param.cbSize = sizeof param;
    param.hPrinter = printer;
    param.pPublicDMIn = public_in;
    param.pPublicDMOut = public_out;
    param.pOEMDMIn = private_in;
    param.pOEMDMOut = private_out;
    /* Goes in as the caller's size and is read back after the call, whatever the result. */
    param.cbBufSize = *size;
    const CResult result = g_object->vtbl->DevMode(g_object, mode, &param);
    *size = param.cbBufSize;
    return result;
}

uint32_t cclient_object_release(void)
{
    /* The pointer is dropped even when the count left isn't 0, so a new create must come before
       the next object call. */
    const uint32_t left = g_object->vtbl->Release(g_object);
    g_object = NULL;
    return left;
}
