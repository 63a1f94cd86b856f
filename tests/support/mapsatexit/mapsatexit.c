// Preloaded into a program by a test: when the program ends, its own memory
// map (/proc/self/maps) is copied to the file TAVIK_MAPS_OUT names, so that
// the test sees every library the program had mapped by the end of its work,
// those it loaded on the way included. A program that ends at once, with
// _Exit, runs no destructor: the copy is made on that way out as well.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

static void CopyMaps(void)
{
    const char* out = getenv("TAVIK_MAPS_OUT");
    if (out == NULL || *out == '\0') {
        return;
    }
    int from = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    int to = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (from >= 0 && to >= 0) {
        char block[8192];
        ssize_t got;
        while ((got = read(from, block, sizeof block)) > 0) {
            if (write(to, block, (size_t)got) != got) {
                break;
            }
        }
    }
    if (from >= 0) {
        close(from);
    }
    if (to >= 0) {
        close(to);
    }
}

__attribute__((destructor)) static void CopyMapsAtExit(void)
{
    CopyMaps();
}

void _Exit(int status)
{
    CopyMaps();
    void (*next)(int) = (void (*)(int))dlsym(RTLD_NEXT, "_Exit");
    if (next != NULL) {
        next(status);
    }
    _exit(status);
}
