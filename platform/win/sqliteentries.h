// The SQLite entry points of the state database, mapped when the process
// opens its first connection (see win/lazylibrary.h): a command that reads
// no state does not map and relocate the library. Call them as
// libsqlite3::sqlite3_open_v2() and so on, after libsqlite3::Load.
#pragma once

#include <sqlite3.h>

#include "win/lazylibrary.h"

#define TAVIK_LIBSQLITE3_ENTRIES(X)                                                                         \
    X(sqlite3_open_v2) X(sqlite3_close) X(sqlite3_errmsg) X(sqlite3_db_filename) X(sqlite3_exec)           \
    X(sqlite3_extended_result_codes) X(sqlite3_busy_timeout) X(sqlite3_prepare_v3) X(sqlite3_finalize)     \
    X(sqlite3_reset) X(sqlite3_clear_bindings) X(sqlite3_bind_text) X(sqlite3_bind_int64)                   \
    X(sqlite3_bind_zeroblob) X(sqlite3_bind_blob) X(sqlite3_step) X(sqlite3_column_text)                   \
    X(sqlite3_column_bytes) X(sqlite3_column_int64) X(sqlite3_column_blob) X(sqlite3_get_autocommit)       \
    X(sqlite3_total_changes64) X(sqlite3_changes) X(sqlite3_file_control) X(sqlite3_system_errno)

TAVIK_LAZY_LIBRARY(libsqlite3, TAVIK_LIBSQLITE3_SONAME, TAVIK_LIBSQLITE3_ENTRIES)
