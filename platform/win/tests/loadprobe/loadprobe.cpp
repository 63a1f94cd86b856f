// A library for the loading tests to copy and load.
namespace {

// What the library calls when it is unloaded: a test waits on it instead
// of asking over and over whether the library is still there.
void (*g_onUnload)(void*) = nullptr;
void* g_onUnloadContext = nullptr;

struct UnloadHook {
    ~UnloadHook()
    {
        if (g_onUnload != nullptr) {
            g_onUnload(g_onUnloadContext);
        }
    }
} g_unloadHook;

}  // namespace

extern "C" __attribute__((visibility("default"))) int TavikWinLoadProbe()
{
    return 62;
}

// The callback runs once, from the thread whose free unloads the library.
extern "C" __attribute__((visibility("default"))) void TavikWinLoadProbeOnUnload(void (*callback)(void*),
                                                                                 void* context)
{
    g_onUnload = callback;
    g_onUnloadContext = context;
}
