/* A plain C client of the rendering plug-in's module: it reaches the
 * exports by name and the objects through tables of function pointers
 * declared here, slot by slot, as a C caller of the platform's interfaces
 * does. Each call answers one question of the module. */
#ifndef RENPS_TESTS_CCLIENT_H
#define RENPS_TESTS_CCLIENT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The module, loaded by path; 0 on failure. */
int cclient_open(const char* path);
void cclient_close(void);

/* DllGetClassObject for the rendering class (or another class when
 * other_class is set) and the class factory's id (or another id when
 * other_iid is set); *got receives whether an object came back, which is
 * released at once. */
int32_t cclient_get_class_object(int other_class, int other_iid, int* got);
int32_t cclient_can_unload_now(void);

/* A factory held by the client. */
int32_t cclient_factory_open(void);
/* The factory's QueryInterface for IUnknown (which 0), IClassFactory (1)
 * or the rendering object's interface (2); the reference taken is
 * released. */
int32_t cclient_factory_query(int which);
int32_t cclient_factory_lock(int lock);
/* CreateInstance with an outer object (aggregation) or without, for
 * IPrintOemPS2 (which 0) or IPrintOemPS (1) or IUnknown (2) or the class
 * factory's id (3); the object made is kept as the client's object. */
int32_t cclient_factory_create(int aggregate, int which);
void cclient_factory_release(void);

/* The client's object: QueryInterface answers the same pointer for the
 * three ids (which 0 to 2) and none for the fourth (3). */
int32_t cclient_object_query(int which, int* same);
/* GetInfo with a buffer of size bytes (null when size is -1, and no
 * needed pointer when with_needed is 0): the DWORD written and needed. */
int32_t cclient_object_get_info(uint32_t mode, int size, int with_needed, uint32_t* value, uint32_t* needed);
/* DevMode with the printer handle, public DEVMODE and private blocks
 * given; *size receives cbBufSize. */
int32_t cclient_object_dev_mode(uint32_t mode, void* printer, void* public_in, void* public_out, void* private_in,
                                void* private_out, uint32_t* size);
/* Release of the client's object: the count left. */
uint32_t cclient_object_release(void);

#ifdef __cplusplus
}
#endif

#endif
