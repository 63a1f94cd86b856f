// The job password as the job-level header lines carry it: scrambled for
// the device, and only when the scrambled form is one a quoted PJL value
// can hold whole. A form that would hold a line end, an escape, a quote or
// another control character is refused rather than cut, so the device never
// receives a different password than the user gave.
#include "jobheaderencoders.h"
#include "toolbelt/trace.h"
#include "xpsinsertioncode.h"

bool XPSInsertionCode::ScrambleHeaderPassword(const CXString& password, CXString& out)
{
    out.Empty();
    if (password.IsEmpty()) {
        return false;
    }
    const CXString scrambled = ScrambleJobHeaderValue(password);
    if (scrambled.IsEmpty() || scrambled.GetLength() != password.GetLength() ||
        CleanHeaderName(scrambled) != scrambled) {
        TavikTrace::Write(CXString("RenPS: the scrambled job password holds a character a PJL value cannot carry; "
                                   "the job's header carries no password"));
        return false;
    }
    out = scrambled;
    return true;
}
