#include "toolbelt/tavikcomexception.h"

TavikComException GetTavikComException(const CXString& message, const char* sourceFile, int line,
                                       const CXString& method, const ExecutionContextStack& contexts, HRESULT hr)
{
    return TavikComException(TavikComException::StaticClassName(), message, sourceFile, line, method, contexts, hr);
}
