#include "toolbelt/xprocess.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& SourceMutex()
{
    static std::mutex mutex;
    return mutex;
}

XProcess::TokenSource& Source()
{
    static XProcess::TokenSource source;
    return source;
}

}  // namespace

HANDLE XProcess::GetTokenForLoggedInUser()
{
    TokenSource source;
    {
        const std::lock_guard<std::mutex> lock(SourceMutex());
        source = Source();
    }
    return source ? source() : kCurrentProcessToken;
}

void XProcess::SetLoggedInUserTokenSource(TokenSource source)
{
    const std::lock_guard<std::mutex> lock(SourceMutex());
    Source() = std::move(source);
}
