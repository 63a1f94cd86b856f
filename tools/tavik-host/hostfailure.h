// What tavik-host tells a person when something fails inside the system.
//
// An exception of the system carries its class, method, source file and
// line: those are for whoever debugs, so DescribeFailure writes them to the
// trace (TAVIK_TRACE) and the person gets the exception's message, or when it has none, the
// words of its class name ("ExceptionPrivateDevmodeBlockFull" becomes
// "private devmode block full"). Never empty, and printable: control
// characters are escaped as PrintableText does.
#pragma once

#include <exception>
#include <string>

#include "toolbelt/tavikexception.h"

std::string DescribeFailure(const TavikException& failure);
std::string DescribeFailure(const std::exception& failure);

// The text with the system's reason for the error number after it, as every
// failure line that names a file gives it: "PATH: cannot be read" becomes
// "PATH: cannot be read (Permission denied)"; an error number of 0 adds
// nothing.
std::string WithSystemReason(const std::string& text, int error);

// Text the caller gave (an argument, a value, a file name) as a message may
// quote it: printable and cut to about 80 characters, with "..." where it
// was cut, so a huge argument is not echoed whole.
std::string QuotedInput(const std::string& utf8);
