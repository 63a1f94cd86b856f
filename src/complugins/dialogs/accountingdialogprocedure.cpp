#include "complugins/dialogs/accountingdialogprocedure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "complugins/dialogs/accountingdialog.h"
#include "complugins/dialogs/accountinginputfilter.h"
#include "complugins/dialogs/accountingokrule.h"
#include "complugins/dialogs/printtimedialogsupport.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"
#include "win/messagewindow.h"

namespace accountingdialogprocedure_detail {

using namespace PrintTimeDialogSupport;
using Field = AccountingInputFilter::Field;

constexpr const char16_t* kThreadDataProperty = u"TVK_ACCT_UI_THREAD_DATA";
constexpr const char16_t* kSubclassProperty = u"SubClassWin";
constexpr const char16_t* kFilterProperty = u"TVK_ACCT_FILTER";

constexpr int kUserIdLabel = 1000;
constexpr int kUserId = 1001;
constexpr int kTypeSelector = 1002;
constexpr int kTypeLabel = 1003;
constexpr int kAccountIdLabel = 1004;
constexpr int kAccountId = 1005;
constexpr int kHelpButton = 1006;
constexpr int kUserPasscode = 1008;
constexpr int kBillingId = 1010;
constexpr int kBillingPasscode = 1012;
constexpr int kAtDevice = 1013;
constexpr int kHere = 1014;
constexpr int kAccountSelector = 2008;

constexpr std::int32_t kStandard = 7621;
constexpr std::int32_t kAccountOnly = 7624;
constexpr std::int32_t kBillingOnly = 7625;
constexpr std::int32_t kUserAndAccount = 7626;
constexpr std::int32_t kAll = 7627;
constexpr std::int32_t kNetworkBilling = 7629;
constexpr std::int32_t kSaveIdsOn = 7650;
constexpr std::int32_t kSaveIdsOff = 7651;
constexpr std::int32_t kMaskUserIdOn = 7660;
constexpr std::int32_t kMaskAccountIdOn = 7670;
constexpr std::int32_t kMaskBillingIdOn = 10325;

constexpr std::size_t kPasteReadLength = 256;

AccountingDialogThreadRecord* RecordOf(HWND dialog)
{
    return static_cast<AccountingDialogThreadRecord*>(GetPropW(dialog, kThreadDataProperty));
}

bool IsStandard(const AccountIdsRecord& values)
{
    return values.accountingSystem == kStandard;
}

int TypeIndex(HWND dialog)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, kTypeSelector, CB_GETCURSEL, 0, 0));
}

int AccountSelection(HWND dialog)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, kAccountSelector, CB_GETCURSEL, 0, 0));
}

void Enable(HWND dialog, int control, bool enable)
{
    if (const HWND window = GetDlgItem(dialog, control)) {
        EnableWindow(window, enable ? TRUE : FALSE);
    }
}

void Hide(HWND dialog, int control)
{
    if (const HWND window = GetDlgItem(dialog, control)) {
        ShowWindow(window, SW_HIDE);
    }
}

void Limit(HWND dialog, int control, std::size_t limit)
{
    SendDlgItemMessageW(dialog, control, EM_LIMITTEXT, limit, 0);
}

void Move(HWND dialog, const std::vector<int>& controls, int pixels)
{
    const int offset = ConvertLayoutOffset(dialog, pixels, true);
    for (const int id : controls) {
        const HWND window = GetDlgItem(dialog, id);
        RECT rect{};
        if (window == nullptr || !GetWindowRect(window, &rect)) {
            continue;
        }
        POINT topLeft{rect.left, rect.top};
        ScreenToClient(dialog, &topLeft);
        MoveWindow(window, topLeft.x, topLeft.y + offset, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

// ---- Input filters: the fields are subclassed ----

// A field's filter, and what it left out of what was typed into the field
// since the field was last filled anew: the dialog's OK refuses a field
// whose text is not what the person typed, so an id is never turned into
// another one.
struct FieldFilter {
    AccountingInputFilter filter;
    bool refusedCharacter = false;
    bool overLimit = false;
};

void ForgetDropped(FieldFilter& filter)
{
    filter.refusedCharacter = false;
    filter.overLimit = false;
}

LRESULT FilteredFieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(field, kSubclassProperty));
    auto* filter = static_cast<FieldFilter*>(GetPropW(field, kFilterProperty));
    if (previous == nullptr) {
        return 0;
    }
    if (message == WM_DESTROY) {
        // The previous procedure goes back first.
        RemovePropW(field, kSubclassProperty);
        RemovePropW(field, kFilterProperty);
        SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        delete filter;
        return CallWindowProcW(previous, field, message, wParam, lParam);
    }
    if (filter != nullptr && message == WM_SETTEXT) {
        ForgetDropped(*filter);
    }
    if (filter != nullptr && message == WM_CHAR && wParam != 8) {
        // Typing over the whole text (or into an empty field) starts anew.
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const auto length = static_cast<DWORD>(GetWindowTextLengthW(field));
        if (length == 0 || (std::min(start, end) == 0 && std::max(start, end) >= length)) {
            ForgetDropped(*filter);
        }
        if (wParam < 32) {
            return 0;
        }
        if (!filter->filter.Accepts(static_cast<char16_t>(wParam))) {
            filter->refusedCharacter = true;
            return 0;
        }
        // A character the field's limit leaves out is dropped too.
        const DWORD selected = std::max(start, end) - std::min(start, end);
        const LRESULT result = CallWindowProcW(previous, field, message, wParam, lParam);
        if (static_cast<DWORD>(GetWindowTextLengthW(field)) != length - std::min(selected, length) + 1) {
            filter->overLimit = true;
        }
        return result;
    }
    if (filter != nullptr && message == WM_PASTE) {
        if (filter->filter.RefusesPaste()) {
            MessageBeep(MB_ICONWARNING);
            return 1;
        }
        CallWindowProcW(previous, field, message, wParam, lParam);
        std::vector<WCHAR> buffer(kPasteReadLength + 1, 0);
        GetWindowTextW(field, buffer.data(), static_cast<int>(kPasteReadLength + 1));
        CXString text(std::u16string(buffer.data()));
        CXString kept = filter->filter.Filtered(text);
        if (kept != text) {
            SetWindowTextW(field, kept.c_str());
            filter->refusedCharacter = true;
        }
        TavikUtilities::WipeSecret(text);
        TavikUtilities::WipeSecret(kept);
        TavikUtilities::WipeSecret(buffer.data(), buffer.size() * sizeof(WCHAR));
        return 1;
    }
    return CallWindowProcW(previous, field, message, wParam, lParam);
}

void Subclass(HWND dialog, int control, const AccountIdsRecord& values, Field field)
{
    const HWND window = GetDlgItem(dialog, control);
    if (window == nullptr || !AccountingInputFilter::IsFiltered(values.filterVariant, field)) {
        return;
    }
    auto* filter = new FieldFilter{AccountingInputFilter(
        values.filterVariant, field, AccountingInputFilter::CommaAllowed(values.longIds, values.productId))};
    SetPropW(window, kFilterProperty, filter);
    const LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FilteredFieldProcedure));
    SetPropW(window, kSubclassProperty, reinterpret_cast<HANDLE>(previous));
}

void SubclassFields(HWND dialog, const AccountIdsRecord& values)
{
    Subclass(dialog, kUserId, values, Field::kUserId);
    Subclass(dialog, kAccountId, values, Field::kAccountId);
    Subclass(dialog, kBillingId, values, Field::kBillingId);
    Subclass(dialog, kUserPasscode, values, Field::kUserPasscode);
    Subclass(dialog, kBillingPasscode, values, Field::kBillingPasscode);
}

// ---- The OK rule ----

AccountingFieldState ReadState(HWND dialog, const AccountingDialogThreadRecord& thread)
{
    const AccountIdsRecord& values = *thread.values;
    const bool idTemplate = thread.templateId == 1 || thread.templateId == 7;
    const std::size_t idRead = idTemplate ? static_cast<std::size_t>(values.idReadLength) : 31;
    AccountingFieldState state;
    state.userId = ReadField(dialog, kUserId, idTemplate ? idRead : 31);
    state.accountId = ReadField(dialog, kAccountId, idTemplate ? idRead : 31);
    state.billingId = ReadField(dialog, kBillingId, 23);
    state.userPasscode = ReadField(dialog, kUserPasscode, 11);
    state.billingPasscode = ReadField(dialog, kBillingPasscode, 11);
    state.listMode = values.listMode;
    state.accountSelected = AccountSelection(dialog) >= 0;
    state.typeIndex = TypeIndex(dialog);
    state.enterAtDevice = thread.templateId == 7 && IsDlgButtonChecked(dialog, kAtDevice) == BST_CHECKED;
    return state;
}

void SelectConfiguredAccount(HWND dialog, const AccountIdsRecord& values)
{
    for (std::size_t i = 0; i < values.configuredAccountList.size(); ++i) {
        if (values.configuredAccountList[i] == values.configuredAccount) {
            SendDlgItemMessageW(dialog, kAccountSelector, CB_SETCURSEL, i, 0);
            return;
        }
    }
}

void UpdateOkButton(HWND dialog, const AccountingDialogThreadRecord& thread)
{
    const AccountIdsRecord& values = *thread.values;
    if (thread.templateId != 1 && !(thread.templateId == 7 && IsDlgButtonChecked(dialog, kAtDevice) != BST_CHECKED) &&
        values.listMode && AccountSelection(dialog) < 0) {
        SelectConfiguredAccount(dialog, values);
    }
    AccountingFieldState state = ReadState(dialog, thread);
    Enable(dialog, IDOK, AccountingOkRule::IsEnabled(thread.templateId, values.accountingSystem, state));
    TavikUtilities::WipeSecret(state.userPasscode);
    TavikUtilities::WipeSecret(state.billingPasscode);
}

void EnableAccountFields(HWND dialog, const AccountIdsRecord& values)
{
    const bool groupDefault = IsStandard(values) && TypeIndex(dialog) == 0;
    Enable(dialog, kAccountIdLabel, !groupDefault);
    Enable(dialog, kAccountId, !groupDefault);
    if (values.listMode) {
        Enable(dialog, kAccountSelector, !groupDefault);
    }
}

// ---- Start-up ----

void SetTexts(HWND dialog, const AccountIdsRecord& values)
{
    SetLoadedText(dialog, 0, 2715);
    static const struct {
        int control;
        std::uint32_t text;
    } kTexts[] = {{kUserIdLabel, 2252}, {kAccountIdLabel, 2265}, {kHelpButton, 2350}, {1007, 83}, {1011, 83},
                  {1009, 3821},         {kAtDevice, 548},       {kHere, 1747},       {1015, 3812}, {IDOK, 3705},
                  {IDCANCEL, 2433}};
    for (const auto& entry : kTexts) {
        SetLoadedText(dialog, entry.control, entry.text);
    }
    if (IsStandard(values)) {
        SetLoadedText(dialog, kTypeLabel, 2944);
    }
}

void FillTypeSelector(HWND dialog, const AccountIdsRecord& values)
{
    for (const std::uint32_t text : {3553u, 2640u}) {
        SendDlgItemMessageW(dialog, kTypeSelector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(text).c_str()));
    }
    if (!values.hideGroupAccount) {
        SendDlgItemMessageW(dialog, kTypeSelector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(1623).c_str()));
    }
}

void FillAccountSelector(HWND dialog, const AccountIdsRecord& values)
{
    for (const CXString& account : values.configuredAccountList) {
        SendDlgItemMessageW(dialog, kAccountSelector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(account.c_str()));
    }
}

void ApplyMasks(HWND dialog, const AccountIdsRecord& values)
{
    SendDlgItemMessageW(dialog, kUserId, EM_SETPASSWORDCHAR, values.maskUserId == kMaskUserIdOn ? u'*' : 0, 0);
    SendDlgItemMessageW(dialog, kAccountId, EM_SETPASSWORDCHAR, values.maskAccountId == kMaskAccountIdOn ? u'*' : 0,
                        0);
    SendDlgItemMessageW(dialog, kBillingId, EM_SETPASSWORDCHAR, values.maskBillingId == kMaskBillingIdOn ? u'*' : 0,
                        0);
}

// Only a device that saves no ids starts the dialog empty. The prompt that
// follows the device's suspension of it offers the ids of the last accounted
// job again, so the suspension does not empty it.
bool StartsEmpty(const AccountIdsRecord& values)
{
    return values.saveIds != kSaveIdsOn && values.saveIds != kSaveIdsOff;
}

// Shows the stored id when it fits the field's limit; a longer one is not
// shown and is emptied in the record.
void ShowId(HWND dialog, int control, CXString& id, std::size_t limit)
{
    if (id.Str().size() > limit) {
        id.Empty();
    }
    SetDlgItemTextW(dialog, control, id.c_str());
}

void InitIdTemplate(HWND dialog, AccountingDialogThreadRecord& thread)
{
    AccountIdsRecord& values = *thread.values;
    if (values.listMode) {
        Hide(dialog, kAccountId);
        FillAccountSelector(dialog, values);
    } else {
        Hide(dialog, kAccountSelector);
    }
    if (IsStandard(values)) {
        if (values.hideAccountType) {
            Hide(dialog, kTypeLabel);
            Hide(dialog, kTypeSelector);
            Move(dialog, {kAccountIdLabel, kAccountId}, -48);
        }
        FillTypeSelector(dialog, values);
        Move(dialog, {kAccountSelector}, 50);
    } else {
        Hide(dialog, kTypeLabel);
        Hide(dialog, kTypeSelector);
        Move(dialog, {kAccountIdLabel, kAccountId}, -48);
    }
    ApplyMasks(dialog, values);
    if (thread.templateId == 7) {
        if (values.enterAtDevice) {
            CheckDlgButton(dialog, kAtDevice, BST_CHECKED);
            for (const int id : {kAccountIdLabel, kAccountId, kUserIdLabel, kUserId, kTypeLabel, kTypeSelector}) {
                Enable(dialog, id, false);
            }
        } else {
            CheckDlgButton(dialog, kHere, BST_CHECKED);
        }
    }
    std::size_t userLimit = 0;
    std::size_t accountLimit = 0;
    if (StartsEmpty(values)) {
        SetDlgItemTextW(dialog, kUserId, u"");
        if (!values.listMode) {
            SetDlgItemTextW(dialog, kAccountId, u"");
        }
        if (IsStandard(values)) {
            SendDlgItemMessageW(dialog, kTypeSelector, CB_SETCURSEL, 0, 0);
            Enable(dialog, kAccountIdLabel, false);
            Enable(dialog, kAccountId, false);
            userLimit = values.longIds ? 32 : 12;
            accountLimit = 5;
        } else {
            userLimit = accountLimit = values.longIds ? 64 : 32;
        }
    } else {
        if (IsStandard(values)) {
            const int shown = values.hideAccountType                                     ? 1
                              : values.accountType >= 0 && values.accountType <= 2 ? values.accountType
                                                                                      : 0;
            SendDlgItemMessageW(dialog, kTypeSelector, CB_SETCURSEL, static_cast<WPARAM>(shown), 0);
            if (shown == 0) {
                if (values.listMode) {
                    Enable(dialog, kAccountSelector, false);
                }
                Enable(dialog, kAccountIdLabel, false);
                Enable(dialog, kAccountId, false);
            }
            userLimit = values.longIds ? 32 : 12;
            accountLimit = values.longIds ? 32 : (shown == 2 ? 3 : 5);
        } else {
            userLimit = accountLimit = values.longIds ? 64 : 32;
        }
        ShowId(dialog, kUserId, values.userId, userLimit);
        ShowId(dialog, kAccountId, values.accountId, accountLimit);
        if (values.listMode) {
            SelectConfiguredAccount(dialog, values);
        }
    }
    UpdateOkButton(dialog, thread);
    Limit(dialog, kUserId, userLimit);
    Limit(dialog, kAccountId, accountLimit);
    SubclassFields(dialog, values);
}

void InitBasaltTemplate(HWND dialog, AccountingDialogThreadRecord& thread)
{
    AccountIdsRecord& values = *thread.values;
    if (values.listMode) {
        if (values.accountingSystem == kAccountOnly) {
            Move(dialog, {kAccountSelector}, -35);
        } else if (values.accountingSystem == kUserAndAccount) {
            Move(dialog, {kAccountSelector}, 2);
        }
        Hide(dialog, kAccountId);
        FillAccountSelector(dialog, values);
    } else {
        Hide(dialog, kAccountSelector);
    }
    ApplyMasks(dialog, values);
    if (StartsEmpty(values)) {
        for (const int id : {kUserId, kAccountId, kBillingId, kUserPasscode, kBillingPasscode}) {
            SetDlgItemTextW(dialog, id, u"");
        }
        Enable(dialog, IDOK, false);
    } else {
        SetDlgItemTextW(dialog, kUserId, values.userId.c_str());
        SetDlgItemTextW(dialog, kAccountId, values.accountId.c_str());
        SetDlgItemTextW(dialog, kBillingId, values.billingId.c_str());
        SetDlgItemTextW(dialog, kUserPasscode, values.userPasscode.c_str());
        SetDlgItemTextW(dialog, kBillingPasscode, values.billingPasscode.c_str());
        if (values.listMode) {
            SelectConfiguredAccount(dialog, values);
        }
        const bool selected = values.listMode && AccountSelection(dialog) >= 0;
        bool enable = true;
        switch (values.accountingSystem) {
        case 7623:
            enable = AccountingOkRule::IsGiven(values.userId);
            break;
        case kAccountOnly:
            enable = selected || AccountingOkRule::IsGiven(values.accountId);
            break;
        case kBillingOnly:
            enable = AccountingOkRule::IsGiven(values.billingId);
            break;
        case kUserAndAccount:
            enable = selected || (AccountingOkRule::IsGiven(values.userId) && AccountingOkRule::IsGiven(values.accountId));
            break;
        case kAll:
            enable = selected || (AccountingOkRule::IsGiven(values.userId) &&
                                  AccountingOkRule::IsGiven(values.accountId) &&
                                  AccountingOkRule::IsGiven(values.billingId));
            break;
        default:
            break;
        }
        Enable(dialog, IDOK, enable);
    }
    Limit(dialog, kUserId, 32);
    Limit(dialog, kAccountId, 32);
    Limit(dialog, kBillingId, 24);
    Limit(dialog, kUserPasscode, 12);
    Limit(dialog, kBillingPasscode, 12);
    SubclassFields(dialog, values);
    AccountingOkRule::FieldUse use{};
    if (AccountingOkRule::TableFieldUse(values.accountingSystem, use)) {
        const struct {
            AccountingOkRule::Use use;
            int control;
        } kFields[] = {{use.userId, kUserId},
                       {use.userPasscode, kUserPasscode},
                       {use.billingId, kBillingId},
                       {use.billingPasscode, kBillingPasscode}};
        for (const auto& entry : kFields) {
            if (entry.use == AccountingOkRule::Use::kNotUsed) {
                SetDlgItemTextW(dialog, entry.control, u"");
                Enable(dialog, entry.control, false);
            }
        }
        if (use.accountId == AccountingOkRule::Use::kNotUsed) {
            if (values.listMode) {
                SendDlgItemMessageW(dialog, kAccountSelector, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                Enable(dialog, kAccountSelector, false);
            } else {
                SetDlgItemTextW(dialog, kAccountId, u"");
                Enable(dialog, kAccountId, false);
            }
        }
    }
}

void InitDialog(HWND dialog, AccountingDialogThreadRecord& thread)
{
    SetPropW(dialog, kThreadDataProperty, &thread);
    PostMessageW(dialog, kForegroundMessage, 0, 0);
    SetTexts(dialog, *thread.values);
    Enable(dialog, kUserPasscode, false);
    Enable(dialog, kBillingPasscode, false);
    if (thread.templateId == 1 || thread.templateId == 7) {
        InitIdTemplate(dialog, thread);
    } else {
        InitBasaltTemplate(dialog, thread);
    }
}

// ---- Ends ----

CXString ReadInto(HWND dialog, int control, std::size_t characters)
{
    return ReadField(dialog, control, characters + 1);
}

// The fields whose text its filter or its limit left short of what was
// typed, said in one warning and emptied: OK takes no id but the one typed.
// True when there was one.
bool RefuseDroppedInput(HWND dialog, AccountingDialogThreadRecord& thread)
{
    static const struct {
        int control;
        std::uint32_t name;
    } kFields[] = {{kUserId, 4763}, {kAccountId, 4764}, {kBillingId, 4765}, {kUserPasscode, 4766},
                   {kBillingPasscode, 4767}};
    CXString message;
    for (const auto& entry : kFields) {
        const HWND field = GetDlgItem(dialog, entry.control);
        auto* filter = field != nullptr ? static_cast<FieldFilter*>(GetPropW(field, kFilterProperty)) : nullptr;
        if (filter == nullptr || (!filter->refusedCharacter && !filter->overLimit)) {
            continue;
        }
        message += (message.IsEmpty() ? CXString() : CXString(" ")) +
                   (filter->overLimit
                        ? TavikUtilities::formatString(LoadText(4762), LoadText(entry.name),
                                                       static_cast<int>(SendMessageW(field, EM_GETLIMITTEXT, 0, 0)))
                        : TavikUtilities::formatString(LoadText(4761), LoadText(entry.name),
                                                       filter->filter.DescribeAccepted()));
        SetDlgItemTextW(dialog, entry.control, u"");
        ForgetDropped(*filter);
    }
    if (message.IsEmpty()) {
        return false;
    }
    ShowWarning(dialog, LoadText(2715), message + CXString(" ") + LoadText(4768));
    UpdateOkButton(dialog, thread);
    return true;
}

void OnOk(HWND dialog, AccountingDialogThreadRecord& thread)
{
    AccountIdsRecord& values = *thread.values;
    if (RefuseDroppedInput(dialog, thread)) {
        return;
    }
    if (thread.templateId == 1 || thread.templateId == 7) {
        const auto length = static_cast<std::size_t>(values.idReadLength > 0 ? values.idReadLength - 1 : 0);
        values.userId = ReadInto(dialog, kUserId, length);
        values.accountId = ReadInto(dialog, kAccountId, length);
        values.accountType = TypeIndex(dialog);
        if (IsStandard(values) && values.hideAccountType) {
            values.accountType = 1;
        }
        if (values.listMode && AccountSelection(dialog) >= 0) {
            values.configuredAccount = values.configuredAccountList[static_cast<std::size_t>(AccountSelection(dialog))];
        }
        if (thread.templateId == 7) {
            values.enterAtDevice = IsDlgButtonChecked(dialog, kAtDevice) == BST_CHECKED;
        }
        RemovePropW(dialog, kThreadDataProperty);
        EndDialog(dialog, IDOK);
        return;
    }
    const int t = thread.templateId;
    if (t == 2 || t == 3 || t == 6) {
        values.userId = ReadInto(dialog, kUserId, 32);
        TavikUtilities::WipeSecret(values.userPasscode);
        values.userPasscode = ReadInto(dialog, kUserPasscode, 12);
    }
    if (t == 2 || t == 5 || t == 6) {
        values.accountId = ReadInto(dialog, kAccountId, 32);
    }
    if (t == 4 || t == 6) {
        values.billingId = ReadInto(dialog, kBillingId, 24);
        TavikUtilities::WipeSecret(values.billingPasscode);
        values.billingPasscode = ReadInto(dialog, kBillingPasscode, 12);
    }
    const auto isShort = [](const CXString& passcode) {
        return !passcode.IsEmpty() && passcode.Str().size() <= 3;
    };
    if (isShort(values.userPasscode) || isShort(values.billingPasscode)) {
        ShowWarning(dialog, LoadText(2412), LoadText(1232));
        return;
    }
    if (values.listMode && AccountSelection(dialog) >= 0) {
        values.configuredAccount = values.configuredAccountList[static_cast<std::size_t>(AccountSelection(dialog))];
    }
    RemovePropW(dialog, kThreadDataProperty);
    EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog)
{
    ShowWarning(dialog, LoadText(3540), LoadText(1319));
    RemovePropW(dialog, kThreadDataProperty);
    EndDialog(dialog, IDCANCEL);
}

void OnHelp(HWND, const AccountingDialogThreadRecord& thread)
{
    const CXString address = AccountingHelpAddress(thread.helpAddress);
    if (address.IsEmpty()) {
        ShowWarning(nullptr, LoadText(1312), LoadText(1768));
        return;
    }
    ShellExecuteW(nullptr, u"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- Notifications ----

void OnCommand(HWND dialog, AccountingDialogThreadRecord& thread, int control, WORD code)
{
    const AccountIdsRecord& values = *thread.values;
    switch (control) {
    case kUserId:
        if (code == EN_UPDATE) {
            UpdateOkButton(dialog, thread);
        } else if (GetWindowTextLengthW(GetDlgItem(dialog, kUserId)) > 0) {
            Enable(dialog, kUserPasscode, values.accountingSystem != kNetworkBilling);
        } else {
            SetDlgItemTextW(dialog, kUserPasscode, u"");
            Enable(dialog, kUserPasscode, false);
        }
        return;
    case kBillingId:
        if (code == EN_UPDATE) {
            UpdateOkButton(dialog, thread);
        } else if (GetWindowTextLengthW(GetDlgItem(dialog, kBillingId)) > 0) {
            Enable(dialog, kBillingPasscode, true);
        } else {
            SetDlgItemTextW(dialog, kBillingPasscode, u"");
            Enable(dialog, kBillingPasscode, false);
        }
        return;
    case kAccountId:
    case kUserPasscode:
    case kBillingPasscode:
        if (code == EN_UPDATE) {
            UpdateOkButton(dialog, thread);
        }
        return;
    case kAtDevice:
    case kHere:
        if (code == BN_CLICKED) {
            const bool here = control == kHere;
            for (const int id : {kAccountIdLabel, kAccountId, kUserIdLabel, kUserId, kTypeLabel, kTypeSelector}) {
                Enable(dialog, id, here);
            }
            if (here && IsStandard(values) && TypeIndex(dialog) == 0) {
                Enable(dialog, kAccountIdLabel, false);
                Enable(dialog, kAccountId, false);
            }
            UpdateOkButton(dialog, thread);
        }
        return;
    case kTypeSelector:
        if (code == CBN_SELCHANGE) {
            if (!values.longIds) {
                SetDlgItemTextW(dialog, kAccountId, u"");
                Limit(dialog, kAccountId, IsStandard(values) && TypeIndex(dialog) == 2 ? 3 : 5);
            } else {
                Limit(dialog, kAccountId, 32);
            }
            UpdateOkButton(dialog, thread);
            EnableAccountFields(dialog, values);
        }
        return;
    case kAccountSelector:
        if (code == CBN_SELCHANGE) {
            if (values.longIds) {
                Limit(dialog, kAccountId, 32);
            }
            UpdateOkButton(dialog, thread);
            EnableAccountFields(dialog, values);
        }
        return;
    case IDOK:
        OnOk(dialog, thread);
        return;
    case IDCANCEL:
        OnCancel(dialog);
        return;
    case kHelpButton:
        OnHelp(dialog, thread);
        return;
    default:
        return;
    }
}

INT_PTR AccountingDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        InitDialog(dialog, *reinterpret_cast<AccountingDialogThreadRecord*>(lParam));
        return TRUE;
    }
    AccountingDialogThreadRecord* thread = RecordOf(dialog);
    if (thread == nullptr) {
        return FALSE;
    }
    switch (message) {
    case kForegroundMessage:
        BringToFront(dialog);
        return TRUE;
    case WM_HOTKEY:
        AnswerHotKey(dialog, wParam, thread->hotKeyId);
        return TRUE;
    case WM_CLOSE:
        OnCancel(dialog);
        return TRUE;
    case WM_HELP:
    case WM_CONTEXTMENU: {
        const HWND control = message == WM_CONTEXTMENU ? reinterpret_cast<HWND>(wParam) : reinterpret_cast<HWND>(lParam);
        const int id = GetDlgCtrlID(control);
        if ((id == kUserId || id == kAccountId) && !thread->helpAddress.IsEmpty()) {
            WinHelpW(control, thread->helpAddress.c_str(), HELP_CONTEXTPOPUP, 2);
        }
        return TRUE;
    }
    case WM_COMMAND:
        OnCommand(dialog, *thread, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace accountingdialogprocedure_detail

int ConvertLayoutOffset(HWND dialog, int offset, bool vertical)
{
    using namespace accountingdialogprocedure_detail;
    RECT screen{};
    GetWindowRect(dialog, &screen);
    RECT mapped{screen.left + 200, screen.top + 200, screen.right, screen.bottom};
    const LONG original = vertical ? mapped.top : mapped.left;
    MapDialogRect(dialog, &mapped);
    const LONG scaled = vertical ? mapped.top : mapped.left;
    // A window at -200 gives a zero divisor: keep the reference scale then.
    const double factor = original == 0 ? 1.0 : (static_cast<double>(scaled) / original) / (vertical ? 1.62 : 1.5);
    return static_cast<int>(std::trunc(offset * factor));
}

CXString AccountingHelpAddress(const CXString& helpAddress)
{
    using namespace accountingdialogprocedure_detail;
    const std::u16string& format = helpAddress.Str();
    static const std::u16string kHttps = u"https://";
    if (format.size() <= kHttps.size()) {
        return CXString();
    }
    for (std::size_t i = 0; i < kHttps.size(); ++i) {
        const char16_t c = format[i];
        if ((c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c) != kHttps[i]) {
            return CXString();
        }
    }
    // The address is configuration, never a format: its first "%s" is
    // replaced by the topic, as text.
    std::u16string address = format;
    if (const std::size_t placeholder = address.find(u"%s"); placeholder != std::u16string::npos) {
        address.replace(placeholder, 2, u"db_accounting");
    }
    // What a URL may not hold goes percent-encoded (as UTF-8).
    static const std::u16string kKept = u"-._~:/?#[]@!$&'()*+,;=%";
    CXString encoded;
    static const char* const kHex = "0123456789ABCDEF";
    const auto append = [&encoded](unsigned value) {
        encoded.Str().push_back(u'%');
        encoded.Str().push_back(static_cast<char16_t>(kHex[(value >> 4) & 0xF]));
        encoded.Str().push_back(static_cast<char16_t>(kHex[value & 0xF]));
    };
    for (std::size_t i = 0; i < address.size(); ++i) {
        std::uint32_t c = address[i];
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
            kKept.find(static_cast<char16_t>(c)) != std::u16string::npos) {
            encoded.Str().push_back(static_cast<char16_t>(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < address.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (address[++i] - 0xDC00);
        }
        if (c < 0x80) {
            append(c);
        } else if (c < 0x800) {
            append(0xC0 | (c >> 6));
            append(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            append(0xE0 | (c >> 12));
            append(0x80 | ((c >> 6) & 0x3F));
            append(0x80 | (c & 0x3F));
        } else {
            append(0xF0 | (c >> 18));
            append(0x80 | ((c >> 12) & 0x3F));
            append(0x80 | ((c >> 6) & 0x3F));
            append(0x80 | (c & 0x3F));
        }
    }
    return encoded;
}

DWORD AccountingDialogThread(AccountingDialogThreadRecord* thread)
{
    using namespace accountingdialogprocedure_detail;
    // There is no activation context to enter on this platform.
    // Only OK gives ids.
    if (!PrintTimeDialogSupport::ShowDialogEndedWithOk(thread->templateModule, thread->templateId,
                                                       &AccountingDialogProcedure, reinterpret_cast<LPARAM>(thread))) {
        thread->cancelled = 1;
    }
    return 0;
}
