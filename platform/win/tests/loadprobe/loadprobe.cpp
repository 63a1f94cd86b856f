// A library for the loading tests to copy and load.
extern "C" __attribute__((visibility("default"))) int TavikWinLoadProbe()
{
    return 62;
}
