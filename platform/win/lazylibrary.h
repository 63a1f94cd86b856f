// A system library that a stand-in maps on its first use rather than at
// start. The network stack (libcurl, net-snmp, OpenLDAP) and the drawing
// stack (Cairo) pull in some forty libraries between them; linked directly,
// every process that loads the driver would map and relocate all of them,
// although most jobs reach no device and draw nothing.
//
// A stand-in's source lists the library's entry points once and declares,
// in a namespace named after the library:
//
//   #define LIBCURL_ENTRIES(X) X(curl_easy_init) X(curl_easy_cleanup)
//   TAVIK_LAZY_LIBRARY(libcurl, TAVIK_LIBCURL_SONAME, LIBCURL_ENTRIES)
//
// which gives libcurl::curl_easy_init(...) and the like, with the library's
// own signatures, resolved through the platform's delayed-import helper on
// their first call, and libcurl::Load(why), which maps the library and
// resolves every listed entry at once: false, with the reason in why, when
// the library cannot be had. A caller asks Load first, so that a missing
// library is a failed request rather than an exception in the middle of one.
// An entry that is called without being listed does not link, since the
// library itself is not linked.
#pragma once

#include <string>
#include <utility>

#include "win/delayimp.h"

namespace lazylibrary {

template <typename Entry>
Entry Resolve(const char* library, const char* name)
{
    return reinterpret_cast<Entry>(DelayLoadProcAddress(library, name));
}

}  // namespace lazylibrary

#define TAVIK_LAZY_LIBRARY_ENTRY(name)                                                                 \
    inline decltype(&::name) name##_entry()                                                            \
    {                                                                                                  \
        static const auto entry = ::lazylibrary::Resolve<decltype(&::name)>(kLibraryName, #name);      \
        return entry;                                                                                  \
    }                                                                                                  \
    template <typename... Args>                                                                        \
    inline auto name(Args&&... args)                                                                   \
    {                                                                                                  \
        return name##_entry()(std::forward<Args>(args)...);                                            \
    }

#define TAVIK_LAZY_LIBRARY_RESOLVE(name) static_cast<void>(name##_entry());

#define TAVIK_LAZY_LIBRARY(space, soname, ENTRIES)                                                     \
    namespace space {                                                                                  \
    inline constexpr const char kLibraryName[] = soname;                                               \
    ENTRIES(TAVIK_LAZY_LIBRARY_ENTRY)                                                                  \
    inline bool Load(std::string& why)                                                                 \
    {                                                                                                  \
        try {                                                                                          \
            ENTRIES(TAVIK_LAZY_LIBRARY_RESOLVE)                                                        \
            return true;                                                                               \
        } catch (const DelayLoadFailure& failure) {                                                    \
            why = failure.what();                                                                      \
            return false;                                                                              \
        }                                                                                              \
    }                                                                                                  \
    }
