// Failures of run-time feature and value creation.
#pragma once

#include "toolbelt/tavikexception.h"

// A name from outside that is not a keyword.
TAVIK_DECLARE_EXCEPTION(ExceptionInvalidRunTimeName, TavikException)
// The data model has created as many run-time features or values as it may.
TAVIK_DECLARE_EXCEPTION(ExceptionTooManyRunTimeEntries, TavikException)
