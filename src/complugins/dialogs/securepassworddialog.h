// The secure-print passcode dialog (template 104): the passcode twice, the
// user's name for information. The passcode's characters are checked while
// they are typed and its length before it is accepted; the caller sends the
// accepted passcode with the job. OK never takes another passcode than the
// one typed: a character a field did not take (one outside the rule's, or
// past its longest), a length outside the rule or two fields that differ
// are refused with a warning naming the rule, the fields emptied, and the
// dialog stays open for the passcode to be typed again. The dialog runs on a thread of its own;
// the calling thread waits for it, delivering the messages sent to it.
//
// The passcode lives in the record only from the prompt until the caller
// has taken it; the dialog wipes every copy it made of it, and the record's
// texts are wiped by the record itself when it goes.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class WorkflowObjectWithReusableDataModel;

struct SecurePrintPromptData {
    SecurePrintPromptData() = default;
    ~SecurePrintPromptData();
    SecurePrintPromptData(const SecurePrintPromptData&) = delete;
    SecurePrintPromptData& operator=(const SecurePrintPromptData&) = delete;

    CXString userName;
    // In: both fields start with it; out: the accepted passcode, empty
    // when the dialog was cancelled.
    CXString passcode;
    // False: the fields take digits only.
    bool freeCharacters = false;
    CXString allowedCharacters;
    // The last text that passed the character check, one for both fields.
    CXString lastAcceptedText;
    std::int32_t minimumLength = 0;
    std::int32_t maximumLength = 0;
    // The saved-passcode path asks: the cancel message says so.
    bool secondCancelTexts = false;
    // Out: the rule the dialog last refused a passcode by, as its warning
    // said it ("The passcode must be 4 to 8 digits."), or why the two
    // fields were not taken; empty when it refused none.
    CXString refusal;
};

// Runs the dialog; true when the user confirmed with OK. On false the
// record's passcode is empty.
bool ShowSecurePrintDialogOnUiThread(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                     const CXString& helpPath, SecurePrintPromptData& record);
