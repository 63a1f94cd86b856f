/* A plain C client of the user-interface plug-in's module: it reaches the
 * exports by name and the objects through tables of function pointers
 * declared here, slot by slot, as a C caller of the platform's interfaces
 * does. */
#ifndef TAVIKUI_TESTS_CCLIENT_H
#define TAVIKUI_TESTS_CCLIENT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The ids the client names. */
enum {
    TUI_CLASS_OEMUI = 0,
    TUI_CLASS_PTPROVIDER = 1,
    TUI_CLASS_OWN = 2,
    TUI_CLASS_OTHER = 3
};
enum {
    TUI_IID_UNKNOWN = 0,
    TUI_IID_CLASSFACTORY = 1,
    TUI_IID_OEMUI = 2,
    TUI_IID_OEMUI2 = 3,
    TUI_IID_PTPROVIDER = 4,
    TUI_IID_MXDC = 5,
    TUI_IID_SETTINGSHELPER = 6,
    TUI_IID_OTHER = 7
};

/* The module, loaded by path; 0 on failure. */
int tui_open(const char* path);
void tui_close(void);

/* DllGetClassObject for the class and interface; *got receives whether an
 * object came back, which is released at once. */
int32_t tui_get_class_object(int clsid, int iid, int* got);
int32_t tui_can_unload_now(void);
/* The print-time validation export: whether it returned an object (which
 * the client cannot delete: a C caller only ever asks for null). */
int tui_validate_returns_object(void* printer);

/* A class object of the class held by the client. */
int32_t tui_factory_open(int clsid);
int32_t tui_factory_lock(int lock);
/* CreateInstance with an outer object (aggregate) or without, for the
 * interface; the object made is kept as the client's object. */
int32_t tui_factory_create(int aggregate, int iid);
void tui_factory_release(void);

/* The client's object: QueryInterface for an id, the reference released
 * again; *same receives whether the answer is the object's own pointer. */
int32_t tui_object_query(int iid, int* same);
/* GetInfo through the IPrintOemUI table; a null buffer when size is -1, no
 * needed pointer when with_needed is 0. *needed is preset to 0xFFFFFFFF. */
int32_t tui_object_get_info(uint32_t mode, int size, int with_needed, uint32_t* value, uint32_t* needed);
/* AdjustDPI through the IPrintOemUIMXDC table. */
int32_t tui_object_adjust_dpi(void);
/* Release of the client's object: the count left. */
uint32_t tui_object_release(void);

#ifdef __cplusplus
}
#endif

#endif
