// A library the locator tests load; it says which copy it is.
extern "C" __attribute__((visibility("default"))) const char* ProbeWhere()
{
    return TAVIK_PROBE_WHERE;
}
