// A broken-down date and time as the utility library formats it.
#pragma once

#include <ctime>

#include "toolbelt/cxstring.h"

class XDateTime {
public:
    explicit XDateTime(const std::tm& fields) : m_fields(fields) {}

    // strftime conversions ("%Y-%m-%dT%H:%M:%S"); the fields are taken as
    // they stand, without normalising or converting them. A "#" after "%"
    // drops leading zeros, as the platform's formatter does ("%#I" gives
    // "9" for 09). Empty when the result would not fit 256 characters.
    CXString FormatTime(const CXString& format) const;

    // Now, as local calendar time.
    static XDateTime GetTickCount();
    const std::tm& GetFields() const { return m_fields; }
    std::tm& GetFields() { return m_fields; }

private:
    std::tm m_fields;
};
