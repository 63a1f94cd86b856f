/* A plain C caller of the settings API object: it reaches the slots only
 * through the interface header's lpVtbl, as a C program does. */
#ifndef TAVIKUI_SETTINGSAPI_TESTS_SETTINGSCCLIENT_H
#define TAVIKUI_SETTINGSAPI_TESTS_SETTINGSCCLIENT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the object, without a session, answers as the header says; else
 * 0 with the failed check's name in reason. */
int settings_c_client_check(void* object, char* reason, size_t size);

#ifdef __cplusplus
}
#endif

#endif
