// The tracker's about box (its help menu's item 5471): the title, a version
// line, the further lines and the brand of the product's company, shown on
// viewkit's AboutBox. A company without a brand shows no box.
#pragma once

#include <optional>

#include "toolbelt/cxstring.h"
#include "viewkit/aboutbox.h"
#include "win/windows.h"

// The program's version and the year of its copyright line.
constexpr const char* kTrackerVersion = "5.645.7.0N 2018.11.30";
constexpr const char* kTrackerCopyrightYear = "2000";

// What the box showed; none for a company without a brand. companyName is
// the value keyword of the product's "tkdv-printer-company-name".
std::optional<_AboutBoxParameters> ShowAboutBox(const CXString& title, const CXString& companyName,
                                                bool productInformation, HWND owner);
