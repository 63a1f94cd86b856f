// The frame both filter bases run StartOperation in: an execution context,
// a single-threaded COM apartment for the call, a shutdown request for a
// failure (unless the filter had already finished), FilterFinished at the
// end, and every escaping exception reported as E_FAIL.
#pragma once

#include <functional>

#include "win/windows.h"

class FilterBase;

namespace FilterOperation {

// open: the stage and the ticket manager; run: the loop and CloseWriter.
// requestShutdown and filterFinished reach the filter's protected calls.
HRESULT Run(const char* sourceModule, const char* functionName, int line, const std::function<HRESULT()>& open,
            const std::function<HRESULT()>& run, const std::function<bool()>& hasFinished,
            const std::function<void(HRESULT)>& requestShutdown, const std::function<void()>& filterFinished);

}  // namespace FilterOperation
