#include "filterpipeline/filterutilities/filteroperation.h"

#include <exception>
#include <new>

#include "toolbelt/executioncontext.h"
#include "toolbelt/tavikexception.h"
#include "win/comapartment.h"

namespace FilterOperation {

HRESULT Run(const char* sourceModule, const char* functionName, int line, const std::function<HRESULT()>& open,
            const std::function<HRESULT()>& run, const std::function<bool()>& hasFinished,
            const std::function<void(HRESULT)>& requestShutdown, const std::function<void()>& filterFinished)
{
    bool entered = false;
    try {
        const BasicExecutionContext context(31642, sourceModule, functionName, line, false, CXString());
        const ExecutionContextLifetime lifetime(context);
        HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        entered = SUCCEEDED(hr);
        if (entered) {
            hr = open();
            if (SUCCEEDED(hr)) {
                hr = run();
            }
        }
        if (FAILED(hr)) {
            if (hasFinished()) {
                hr = S_OK;  // the pipeline asked the filter to stop
            } else {
                requestShutdown(hr);
            }
        }
        if (entered) {
            CoUninitialize();
            entered = false;
        }
        filterFinished();
        return hr;
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, sourceModule, line, CXString(functionName));
    } catch (const std::exception& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, sourceModule, line, CXString(functionName));
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, sourceModule, line, CXString(functionName));
    }
    if (entered) {
        CoUninitialize();
    }
    return E_FAIL;
}

}  // namespace FilterOperation
