/*
 * Counts, per thread, the guards that make the thread act as itself, and keeps the thread's token
 * in the guard meanwhile. Guards must end on the thread that made them and in reverse order,
 * because the depth and the token are both thread-local.
 */
#include "toolbelt/reverttoprinterselfwrapper.h"

#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/setthreadtokenwrapper.h"

namespace {

thread_local int t_actingAsItselfDepth = 0;

}  // namespace

RevertToPrinterSelfWrapper RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler()
{
    return RevertToPrinterSelfWrapper(DriverLoadedContext::IsSpoolerContext());
}

RevertToPrinterSelfWrapper RevertToPrinterSelfWrapper::RemoveImpersonationToken()
{
    return RevertToPrinterSelfWrapper(true);
}

bool RevertToPrinterSelfWrapper::IsThreadActingAsItself()
{
    return t_actingAsItselfDepth > 0;
}

RevertToPrinterSelfWrapper::RevertToPrinterSelfWrapper(bool active) : m_active(active)
{
    if (m_active) {
        ++t_actingAsItselfDepth;
        // For a guard directly inside another the token found is already null, so only the outer
        // one restores the client's token.
        m_token = SetThreadTokenWrapper::ExchangeThreadToken(nullptr);
    }
}

RevertToPrinterSelfWrapper::RevertToPrinterSelfWrapper(RevertToPrinterSelfWrapper&& other) noexcept
    : m_active(other.m_active), m_token(other.m_token)
{
    // The source must go inactive, or both destructors would lower the depth and restore the
    // token.
    other.m_active = false;
    other.m_token = nullptr;
}

RevertToPrinterSelfWrapper::~RevertToPrinterSelfWrapper()
{
    if (m_active) {
        --t_actingAsItselfDepth;
        SetThreadTokenWrapper::ExchangeThreadToken(m_token);
    }
}
