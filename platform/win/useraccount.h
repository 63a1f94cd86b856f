// Whether the process's user is an administrator of this machine: the
// environment's TAVIK_ADMIN ("1" yes, "0" no) when set, else whether the
// process runs as root. The print system's access checks and the utility
// library's user both ask here, so a test or a person can play a user
// without administrative rights.
#pragma once

bool IsAdministratorAccount();
