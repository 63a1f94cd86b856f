/*
 * Chooses an accounting dialog template, runs the dialog on a thread of its own and reports
 * whether the user went through with it. The caller's AccountIdsRecord is passed by pointer in the
 * thread record; a cancel resets its entries, and its passcodes are wiped on cancel and on
 * destruction.
 */
#include "complugins/dialogs/accountingdialog.h"

#include "complugins/dialogs/accountingdialogprocedure.h"
#include "complugins/dialogs/printtimedialogsupport.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "toolbelt/secretbytes.h"
#include "win/headlessuser.h"

namespace accountingdialog_detail {

// The systems of template 6, and the template by the FDI option otherwise.
constexpr std::int32_t kUserOnly = 7623;
constexpr std::int32_t kAccountOnly = 7624;
constexpr std::int32_t kBillingOnly = 7625;
constexpr std::int32_t kUserAndAccount = 7626;
constexpr std::int32_t kFdiInstalled = 7643;

}  // namespace accountingdialog_detail

std::int32_t AccountingTemplateFor(const AccountIdsRecord& values)
{
    using namespace accountingdialog_detail;
    switch (values.accountingSystem) {
    case kUserOnly:
        return 3;
    case kAccountOnly:
        return 5;
    case kBillingOnly:
        return 4;
    case kUserAndAccount:
        return 2;
    case 7627:  // accounting-basalt-all
    case 7628:  // local-billing-secure
    case 7629:  // network-billing
    case 7630:  // internal-tallimar
    case 7631:  // billing
        return 6;
    // The FDI option counts only for systems not listed above: 7643 there gives template 7, any
    // other value template 1.
    default:
        return values.fdiOption == kFdiInstalled ? 7 : 1;
    }
}

AccountIdsRecord::~AccountIdsRecord()
{
    using namespace accountingdialog_detail;
    TavikUtilities::WipeSecret(userPasscode);
    TavikUtilities::WipeSecret(billingPasscode);
}

// accountingSystem and fdiOption are left alone, so a later call picks the same template.
void AccountIdsRecord::ClearAfterCancel()
{
    using namespace accountingdialog_detail;
    userId.Empty();
    accountId.Empty();
    billingId.Empty();
    TavikUtilities::WipeSecret(userPasscode);
    TavikUtilities::WipeSecret(billingPasscode);
    accountType = -1;
    enterAtDevice = false;
    configuredAccount.Empty();
}

bool ShowAccountingDialogOnUiThread(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                    const CXString& helpAddress, AccountIdsRecord& values)
{
    using namespace accountingdialog_detail;
    AccountingDialogThreadRecord thread{dataModel, GetThisModuleHandle(), textModule, helpAddress, &values};
    thread.templateId = AccountingTemplateFor(values);
    // The lambda refers to the local record, and cancelled is read right afterwards, so this call
    // must not return before the dialog has ended. The template must be set before it starts.
    PrintTimeDialogSupport::RunOnOwnThread([&thread] { AccountingDialogThread(&thread); }, false);
    if (thread.cancelled != 0) {
        values.ClearAfterCancel();
        return false;
    }
    return true;
}
