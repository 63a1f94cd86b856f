#include "complugins/tavikui/settingsapi/apientryboundary.h"

#include "toolbelt/cxstring.h"
#include "toolbelt/exceptionboundary.h"

HRESULT ApiEntryException(const char* source, int line, const char* entry, HRESULT failure)
{
    ReportCurrentException(false, source, line, CXString("TavikPrintDriverApiHandler::") + CXString(entry));
    return failure;
}
