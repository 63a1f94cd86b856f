// The accounting prompt: one of seven dialog templates (1 to 7) by the
// device's accounting system and its FDI option, run on a thread of its
// own. The fields filter what may be typed by the device family's rules
// (filter variants 0 to 4), OK is enabled only while the system's required
// ids are there, and OK writes the ids back into the caller's record;
// Cancel warns first, after which the caller cancels the job.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class WorkflowObjectWithReusableDataModel;

struct AccountIdsRecord {
    AccountIdsRecord() = default;
    ~AccountIdsRecord();
    AccountIdsRecord(const AccountIdsRecord&) = delete;
    AccountIdsRecord& operator=(const AccountIdsRecord&) = delete;

    CXString userId;
    CXString accountId;
    // The printer's product unique id: the comma rule of filter variant 0.
    CXString productId;
    CXString configuredAccount;
    std::vector<CXString> configuredAccountList;
    // The account selector replaces the account id field.
    bool listMode = false;
    // 0 default group account, 1 general account, 2 group account, -1 none.
    std::int32_t accountType = -1;
    // Values of the device's accounting settings (data-model values).
    std::int32_t accountingSystem = 0;
    std::int32_t saveIds = 0;
    std::int32_t maskUserId = 0;
    std::int32_t maskAccountId = 0;
    std::int32_t maskBillingId = 0;
    std::int32_t fdiOption = 0;
    CXString billingId;
    CXString userPasscode;
    CXString billingPasscode;
    bool promptSuspension = false;
    bool hideAccountType = false;
    bool hideGroupAccount = false;
    bool enterAtDevice = false;
    // Buffer length, terminator included, for the ids of templates 1 and 7.
    std::int32_t idReadLength = 33;
    bool longIds = false;
    std::int32_t filterVariant = 0;

    // Empties every id and passcode (wiping the passcodes), the account
    // type to -1, enter at the device and the configured account cleared.
    void ClearAfterCancel();
};

// The template for the record's system and FDI option (1 to 7).
std::int32_t AccountingTemplateFor(const AccountIdsRecord& values);

// Runs the template on a thread of its own and waits for it without
// delivering messages; true when it ended with OK. On false the record is
// cleared (AccountIdsRecord::ClearAfterCancel).
bool ShowAccountingDialogOnUiThread(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                    const CXString& helpAddress, AccountIdsRecord& values);
