// Proving who prints to the directory of a printer with LDAP-authenticated
// printing: with the directory-server mode the dialog (template 1027) asks
// for the e-mail address and the password and checks them before it
// closes; the domain mode checks without a dialog.
//
// The password is in the record only from OK until the directory has
// answered; every copy of it is wiped.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class LDAPPhonebook;
class WorkflowObjectWithReusableDataModel;

struct LdapAuthenticationRecord {
    LdapAuthenticationRecord() = default;
    ~LdapAuthenticationRecord();
    LdapAuthenticationRecord(const LdapAuthenticationRecord&) = delete;
    LdapAuthenticationRecord& operator=(const LdapAuthenticationRecord&) = delete;

    // The e-mail address shown and typed: the identity to authenticate.
    CXString user;
    CXString password;
    bool passwordRequired = true;
    // 1 the directory server, 2 the domain, 0 none.
    std::int32_t authenticationMode = 0;
    // The printer's directory, given its server settings; not owned.
    LDAPPhonebook* directory = nullptr;
    // The administrator lets a job pass when the directory cannot be
    // reached in the domain mode; a refused identity never passes.
    bool passWhenDirectoryUnreachable = false;
};

// The dialog on a thread of its own; true when it ended with OK (the user
// was authenticated). False: cancelled, and the record's user is emptied.
bool ShowLdapAuthenticationDialogOnUiThread(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                            const CXString& helpPath, LdapAuthenticationRecord& record);
// No dialog: the check on the calling thread (the domain mode).
bool ShowLdapAuthenticationDialog(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                  const CXString& helpPath, LdapAuthenticationRecord& record);
