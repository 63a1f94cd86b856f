// The OpenLDAP entry points the session calls, mapped on first use (see
// win/lazylibrary.h): call them as libldap::ldap_initialize() and
// liblber::ber_free() and so on, after both libraries' Load.
#pragma once

#include <ldap.h>

#include "win/lazylibrary.h"

#define TAVIK_LIBLDAP_ENTRIES(X)                                                                           \
    X(ldap_initialize) X(ldap_connect) X(ldap_set_option) X(ldap_get_option) X(ldap_memfree)               \
    X(ldap_sasl_bind_s) X(ldap_search_ext_s) X(ldap_msgfree) X(ldap_first_entry) X(ldap_next_entry)        \
    X(ldap_get_dn) X(ldap_first_attribute) X(ldap_next_attribute) X(ldap_get_values_len)                   \
    X(ldap_value_free_len) X(ldap_unbind_ext_s)

#define TAVIK_LIBLBER_ENTRIES(X) X(ber_free) X(ber_sockbuf_add_io) X(ber_sockbuf_ctrl)

TAVIK_LAZY_LIBRARY(libldap, TAVIK_LIBLDAP_SONAME, TAVIK_LIBLDAP_ENTRIES)
TAVIK_LAZY_LIBRARY(liblber, TAVIK_LIBLBER_SONAME, TAVIK_LIBLBER_ENTRIES)
