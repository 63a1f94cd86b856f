/*
 * Sends each trace line to the installed sink or, without one, to stderr when the environment asks
 * for it. One mutex guards the sink and the writing, so lines from several threads go out one at a
 * time.
 */
#include "toolbelt/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "toolbelt/cxstring.h"

namespace {

std::mutex& TraceMutex()
{
    static std::mutex m;
    return m;
}

TavikTrace::Sink& InstalledSink()
{
    static TavikTrace::Sink sink;
    return sink;
}

bool EnvironmentWantsStderr()
{
    const char* v = std::getenv("TAVIK_TRACE");
    return v != nullptr && (std::strcmp(v, "stderr") == 0 || std::strcmp(v, "1") == 0);
}

}  // namespace

namespace TavikTrace {

bool IsEnabled()
{
    std::lock_guard<std::mutex> lock(TraceMutex());
    return static_cast<bool>(InstalledSink()) || EnvironmentWantsStderr();
}

void Write(const CXString& line)
{
    std::lock_guard<std::mutex> lock(TraceMutex());
    if (InstalledSink()) {
        // Runs with the mutex held, and std::mutex is not recursive: a sink must not call back
        // into TavikTrace.
        InstalledSink()(line.ToUtf8());
    } else if (EnvironmentWantsStderr()) {
        const std::string text = line.ToUtf8();
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void SetSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(TraceMutex());
    InstalledSink() = std::move(sink);
}

}  // namespace TavikTrace
