#include "win/gdiplus.h"

#include <atomic>
#include <mutex>
#include <set>

namespace Gdiplus {
namespace {

struct GdiplusTokens {
    std::mutex lock;
    std::set<ULONG_PTR> open;
    ULONG_PTR next = 1;
    Status nextFailure = Ok;
};

GdiplusTokens& TheGdiplusTokens()
{
    static GdiplusTokens tokens;
    return tokens;
}

}  // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*)
{
    if (token == nullptr || input == nullptr) {
        return InvalidParameter;
    }
    GdiplusTokens& tokens = TheGdiplusTokens();
    std::lock_guard<std::mutex> hold(tokens.lock);
    *token = 0;
    if (tokens.nextFailure != Ok) {
        const Status failure = tokens.nextFailure;
        tokens.nextFailure = Ok;
        return failure;
    }
    if (input->GdiplusVersion != 1) {
        return UnsupportedGdiplusVersion;
    }
    *token = tokens.next++;
    tokens.open.insert(*token);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    GdiplusTokens& tokens = TheGdiplusTokens();
    std::lock_guard<std::mutex> hold(tokens.lock);
    tokens.open.erase(token);
}

std::int32_t GdiplusOpenTokenCount()
{
    GdiplusTokens& tokens = TheGdiplusTokens();
    std::lock_guard<std::mutex> hold(tokens.lock);
    return static_cast<std::int32_t>(tokens.open.size());
}

void GdiplusFailNextStartup(Status status)
{
    GdiplusTokens& tokens = TheGdiplusTokens();
    std::lock_guard<std::mutex> hold(tokens.lock);
    tokens.nextFailure = status;
}

}  // namespace Gdiplus
