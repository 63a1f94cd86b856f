// The job password as the job-level header lines carry it: scrambled for
// the device, and only when the scrambled form is one a quoted PJL value
// can hold whole. A form that would hold a line end, an escape, a quote or
// another control character is refused rather than cut, so the device never
// receives a different password than the user gave.
//
// A job the device is to hold for its password never goes out without it:
// when the header cannot carry the password, the job is refused
// (RefuseHeldJob) rather than printed unheld for anyone to take.
#include "complugins/renps/injection/jobheaderencoders.h"
#include "complugins/renbase/renbase.h"
#include "toolbelt/trace.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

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

XPSInsertionCode::HeldJobRefusal XPSInsertionCode::HeldJobRefusalOf(const CXString& password)
{
    if (password.IsEmpty()) {
        return HeldJobRefusal::kNoPassword;
    }
    return password.GetLength() < kShortestHeaderPassword ? HeldJobRefusal::kTooShort : HeldJobRefusal::kNotCarried;
}

void XPSInsertionCode::RefuseHeldJob(HANDLE printer, XOemPdevPs& pdev, HeldJobRefusal refusal) const
{
    const char* reason = nullptr;
    switch (refusal) {
    case HeldJobRefusal::kNoPassword:
        reason = "the held job needs a passcode and has none; it was not sent unheld";
        break;
    case HeldJobRefusal::kTooShort:
        reason = "the held job's passcode has fewer than 4 characters, which the job header needs; it was not sent "
                 "unheld";
        break;
    case HeldJobRefusal::kTooLong:
        reason = "the held job's passcode is longer than the job header can carry; it was not sent unheld";
        break;
    case HeldJobRefusal::kNotCarried:
        reason = "the job header cannot carry a character of the held job's passcode as the device reads it; it was "
                 "not sent unheld";
        break;
    }
    TavikTrace::Write(CXString("RenPS: the held job is refused: ") + CXString(reason));
    // The job stays in the queue with its reason, for the application and
    // whoever looks at the queue.
    RenBase::RefuseJob(printer, pdev, CXString(reason));
}
