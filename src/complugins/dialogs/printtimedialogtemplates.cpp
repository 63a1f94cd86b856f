#include "complugins/dialogs/printtimedialogtemplates.h"

#include <vector>

#include "win/headlessuser.h"

namespace printtimedialogtemplates_detail {

using Kind = DialogControlKind;

DialogTemplate PrintingProblemsTemplate()
{
    return DialogTemplate{u"Potential Printing Problems Detected", 332, 176,
                          {
                              {1, Kind::kDefaultButton, 275, 159, 50, 14, 0, u"OK"},
                              {2000, Kind::kStatic, 53, 7, 271, 90, 0, u""},
                              {2003, Kind::kBitmap, 7, 7, 9, 9, 0, u""},
                              {2007, Kind::kRadioButton, 53, 112, 271, 10, 0, u"Fix (Recommended)"},
                              {2005, Kind::kRadioButton, 53, 124, 271, 10, 0, u"Do Not Fix"},
                              {2004, Kind::kRadioButton, 53, 136, 271, 10, 0, u"Do Not Fix"},
                              {2006, Kind::kCheckBox, 7, 159, 142, 10, 0, u"Do Not Show This Again"},
                          }};
}

DialogTemplate SecurePrintTemplate()
{
    return DialogTemplate{u"Secure Print", 206, 169,
                          {
                              {1, Kind::kDefaultButton, 96, 152, 50, 13, 0, u"OK"},
                              {2, Kind::kPushButton, 149, 152, 50, 13, 0, u"Cancel"},
                              {1016, Kind::kStatic, 48, 3, 64, 8, 0, u"Passcode:"},
                              {1017, Kind::kEdit, 45, 13, 85, 12, ES_PASSWORD | ES_AUTOHSCROLL, u""},
                              {1025, Kind::kBitmap, 15, 3, 9, 9, 0, u""},
                              {1018, Kind::kStatic, 47, 29, 64, 8, 0, u"Confirm Passcode:"},
                              {1019, Kind::kEdit, 45, 39, 85, 12, ES_PASSWORD | ES_AUTOHSCROLL, u""},
                              {1020, Kind::kStatic, 47, 55, 64, 8, WS_DISABLED, u"User Name:"},
                              {1021, Kind::kEdit, 45, 65, 154, 12, WS_DISABLED | ES_READONLY, u""},
                              {1022, Kind::kStatic, 45, 81, 154, 66, 0, u"Note:  "},
                              {1023, Kind::kStatic, 136, 16, 60, 8, 0, u"(4 Digits)"},
                              {1024, Kind::kStatic, 136, 41, 60, 8, 0, u"(4 Digits)"},
                          }};
}

DialogTemplate LdapAuthenticationTemplate()
{
    return DialogTemplate{u"LDAP Authenticated Printing", 206, 79,
                          {
                              {1020, Kind::kStatic, 47, 4, 64, 8, 0, u"Email Address:"},
                              {1021, Kind::kEdit, 45, 13, 154, 12, ES_AUTOHSCROLL, u""},
                              {1016, Kind::kStatic, 47, 29, 64, 8, 0, u"Password:"},
                              {1017, Kind::kEdit, 45, 39, 154, 12, ES_PASSWORD | ES_AUTOHSCROLL, u""},
                              {1026, Kind::kBitmap, 10, 3, 9, 9, 0, u""},
                              {1, Kind::kDefaultButton, 149, 62, 50, 13, 0, u"OK"},
                          }};
}

// The accounting templates' controls (x, y, w, h in dialog units).
DialogControlTemplate Label(int id, short x, short y, short w, short h)
{
    return {id, Kind::kStatic, x, y, w, h, 0, u""};
}
DialogControlTemplate Field(int id, short x, short y, short w, short h, DWORD style = ES_AUTOHSCROLL)
{
    return {id, Kind::kEdit, x, y, w, h, style, u""};
}
DialogControlTemplate List(int id, short x, short y, short w, short h)
{
    return {id, Kind::kDropDownList, x, y, w, h, 0, u""};
}
std::vector<DialogControlTemplate> Buttons(short y, short helpY)
{
    return {{1, Kind::kDefaultButton, 76, y, 61, 14, 0, u""},
            {2, Kind::kPushButton, 140, y, 61, 14, 0, u""},
            {1006, Kind::kPushButton, 12, helpY, 12, 14, 0, u"?"}};
}

DialogTemplate Accounting(short height, std::vector<DialogControlTemplate> controls,
                          const std::vector<DialogControlTemplate>& buttons)
{
    controls.insert(controls.end(), buttons.begin(), buttons.end());
    return DialogTemplate{u"", 214, height, std::move(controls)};
}

std::vector<DialogControlTemplate> UserAndPasscode()
{
    return {Label(1000, 12, 3, 120, 8), Field(1001, 12, 13, 120, 12), Label(1007, 137, 3, 64, 8),
            Field(1008, 137, 13, 64, 12, ES_PASSWORD | ES_AUTOHSCROLL)};
}

}  // namespace printtimedialogtemplates_detail

void PrintTimeDialogTemplates::Register(HMODULE module)
{
    using namespace printtimedialogtemplates_detail;
    HeadlessUser::RegisterDialogTemplate(module, kPrintingProblems, PrintingProblemsTemplate());
    HeadlessUser::RegisterDialogTemplate(module, kSecurePrint, SecurePrintTemplate());
    HeadlessUser::RegisterDialogTemplate(module, kLdapAuthentication, LdapAuthenticationTemplate());

    const DWORD password = ES_PASSWORD | ES_AUTOHSCROLL;
    HeadlessUser::RegisterDialogTemplate(
        module, 1,
        Accounting(122,
                   {Label(1000, 12, 3, 189, 8), Field(1001, 12, 13, 189, 12), Label(1003, 12, 33, 189, 8),
                    List(1002, 13, 43, 186, 51), List(2008, 13, 43, 186, 51), Label(1004, 12, 63, 189, 8),
                    Field(1005, 12, 73, 189, 12)},
                   Buttons(98, 97)));
    std::vector<DialogControlTemplate> two = UserAndPasscode();
    two.insert(two.end(), {Label(1004, 12, 33, 120, 8), Field(1005, 12, 43, 120, 12), List(2008, 13, 43, 186, 51)});
    HeadlessUser::RegisterDialogTemplate(module, 2, Accounting(102, two, Buttons(78, 78)));
    HeadlessUser::RegisterDialogTemplate(module, 3, Accounting(77, UserAndPasscode(), Buttons(53, 53)));
    HeadlessUser::RegisterDialogTemplate(
        module, 4,
        Accounting(77,
                   {Label(1009, 12, 3, 120, 8), Field(1010, 12, 13, 120, 12), Label(1011, 137, 3, 64, 8),
                    Field(1012, 137, 13, 64, 12, password)},
                   Buttons(53, 53)));
    HeadlessUser::RegisterDialogTemplate(
        module, 5,
        Accounting(77, {Label(1004, 12, 3, 189, 8), Field(1005, 12, 13, 189, 12), List(2008, 13, 43, 186, 51)},
                   Buttons(53, 53)));
    std::vector<DialogControlTemplate> six = UserAndPasscode();
    six.insert(six.end(), {Label(1004, 12, 33, 120, 8), Field(1005, 12, 43, 120, 12), List(2008, 13, 43, 186, 51),
                           Label(1009, 12, 63, 120, 8), Field(1010, 12, 73, 120, 12), Label(1011, 137, 63, 64, 8),
                           Field(1012, 137, 73, 64, 12, password)});
    HeadlessUser::RegisterDialogTemplate(module, 6, Accounting(132, six, Buttons(108, 108)));
    HeadlessUser::RegisterDialogTemplate(
        module, 7,
        Accounting(218,
                   {{1013, Kind::kRadioButton, 12, 9, 186, 10, 0, u""}, Label(1015, 27, 26, 170, 34),
                    {1014, Kind::kRadioButton, 12, 66, 186, 10, 0, u""}, Label(1000, 27, 86, 168, 8),
                    Field(1001, 27, 96, 167, 12), Label(1003, 27, 116, 167, 8), List(1002, 27, 126, 165, 51),
                    List(2008, 13, 43, 186, 51), Label(1004, 27, 146, 167, 8), Field(1005, 27, 156, 167, 12)},
                   Buttons(196, 195)));
}
