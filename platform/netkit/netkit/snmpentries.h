// The net-snmp entry points netkit calls, mapped on first use (see
// win/lazylibrary.h): call them as libnetsnmp::snmp_sess_open() and so on,
// after libnetsnmp::Load. The library's fd-set macros name functions of
// their own, so callers use those functions here directly.
#pragma once

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/library/large_fd_set.h>

#include "win/lazylibrary.h"

#define TAVIK_LIBNETSNMP_ENTRIES(X)                                                                        \
    X(netsnmp_ds_set_boolean) X(snmp_sess_init) X(snmp_sess_open) X(snmp_sess_close) X(snmp_sess_send)     \
    X(snmp_sess_read2) X(snmp_sess_select_info2) X(snmp_sess_timeout) X(snmp_sess_transport)               \
    X(snmp_pdu_create) X(snmp_add_null_var) X(snmp_pdu_add_variable) X(snmp_free_pdu)                      \
    X(netsnmp_large_fd_set_init) X(netsnmp_large_fd_set_cleanup) X(netsnmp_large_fd_setfd)                \
    X(snmp_errstring) X(snmp_api_errstring)

TAVIK_LAZY_LIBRARY(libnetsnmp, TAVIK_LIBNETSNMP_SONAME, TAVIK_LIBNETSNMP_ENTRIES)
