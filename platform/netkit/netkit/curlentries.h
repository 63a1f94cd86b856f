// The libcurl entry points netkit calls, mapped on first use (see
// win/lazylibrary.h): call them as libcurl::curl_easy_init() and so on,
// after libcurl::Load.
#pragma once

#include <curl/curl.h>

// curl.h wraps these two in macros of the same names (type checks, or a
// guard against calling them unprototyped); the lazy entries take their place.
#undef curl_easy_setopt
#undef curl_easy_getinfo

#include "win/lazylibrary.h"

#define TAVIK_LIBCURL_ENTRIES(X)                                                                           \
    X(curl_global_init) X(curl_free) X(curl_url) X(curl_url_set) X(curl_url_get) X(curl_url_cleanup)       \
    X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_easy_cleanup)  \
    X(curl_multi_init) X(curl_multi_add_handle) X(curl_multi_perform) X(curl_multi_poll)                   \
    X(curl_multi_info_read) X(curl_multi_remove_handle) X(curl_multi_cleanup)

TAVIK_LAZY_LIBRARY(libcurl, TAVIK_LIBCURL_SONAME, TAVIK_LIBCURL_ENTRIES)
