// Preloaded into a program by a test: when the program ends, its own memory
// map (/proc/self/maps) is copied to the file TAVIK_MAPS_OUT names, so that
// the test sees every library the program had mapped by the end of its work,
// those it loaded on the way included.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((destructor)) static void CopyMapsAtExit(void)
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
