// The utility library's process services: the security token of the user
// logged in at the machine, for a thread that must act for that user.
//
// One Linux user runs the print system and its users here, so the logged-in
// user is the user of this process and the token is the pseudo-handle of the
// process's own token: it needs no closing. A host or a test may say who is
// logged in (SetLoggedInUserTokenSource), so that a caller's use of the token
// can be followed.
#pragma once

#include <functional>

#include "win/windows.h"

class XProcess {
public:
    // The process's own token, as the print system names it.
    static inline const HANDLE kCurrentProcessToken = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-4));

    // The logged-in user's token; null when no one is logged in.
    static HANDLE GetTokenForLoggedInUser();

    // Where the tokens come from: the source's answer, until an empty source
    // puts back the process's own token.
    using TokenSource = std::function<HANDLE()>;
    static void SetLoggedInUserTokenSource(TokenSource source);
};
