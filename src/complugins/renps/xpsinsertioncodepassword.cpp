// The job password as the job-level header lines carry it: scrambled for
// the device, and only when the scrambled form is one a quoted PJL value
// can hold whole. A form that would hold a line end, an escape, a quote or
// another control character is refused rather than cut, so the device never
// receives a different password than the user gave.
#include "toolbelt/trace.h"
#include "xpsinsertioncode.h"

bool XPSInsertionCode::ScrambleHeaderPassword(const CXString& password, CXString& out)
{
    out.Empty();
    if (password.IsEmpty()) {
        return false;
    }
    // The scrambler comes with the job-header value encoders; until then no
    // header line carries a password.
    TavikTrace::Write(CXString("RenPS: no scrambler for the job password; the header carries none"));
    return false;
}
