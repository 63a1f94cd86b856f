// The dialog templates of the print-time prompts, as the user-interface
// plug-in's resources carry them: 8 (printing problems), 104 (secure-print
// passcode), 1027 (LDAP authentication) and 1 to 7 (accounting). The
// plug-in registers them for its module when it is loaded.
#pragma once

#include "win/windows.h"

namespace PrintTimeDialogTemplates {

constexpr int kPrintingProblems = 8;
constexpr int kSecurePrint = 104;
constexpr int kLdapAuthentication = 1027;

void Register(HMODULE module);

}  // namespace PrintTimeDialogTemplates
