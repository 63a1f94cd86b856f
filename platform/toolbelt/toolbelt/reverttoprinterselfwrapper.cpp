#include "toolbelt/reverttoprinterselfwrapper.h"

#include "toolbelt/driverloadedcontext.h"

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
    }
}

RevertToPrinterSelfWrapper::RevertToPrinterSelfWrapper(RevertToPrinterSelfWrapper&& other) noexcept
    : m_active(other.m_active)
{
    other.m_active = false;
}

RevertToPrinterSelfWrapper::~RevertToPrinterSelfWrapper()
{
    if (m_active) {
        --t_actingAsItselfDepth;
    }
}
