#include "toolbelt/driverloadedcontext.h"

#include <atomic>

namespace {

std::atomic<bool> g_isSpooler{false};

}  // namespace

bool DriverLoadedContext::IsSpoolerContext() { return g_isSpooler.load(); }

void DriverLoadedContext::SetSpoolerContext(bool isSpooler) { g_isSpooler.store(isSpooler); }
