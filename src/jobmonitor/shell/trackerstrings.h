// The job monitor's own string table (its language texts come from the
// language data, TextResourceLoader): the start of its window class name
// and its main window's title.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

constexpr std::uint32_t kTrackerClassNameText = 507;    // "Tavik Print Watch"
constexpr std::uint32_t kTrackerWindowTitleText = 503;  // "tvktrakr"

// The text of that id; empty for another id.
CXString LoadTrackerProgramString(std::uint32_t id);

// The text with its first "%s" replaced by the value, as text: language
// texts and configured addresses are never used as formats. The text
// itself when it has none.
CXString FillTextPlaceholder(const CXString& text, const CXString& value);
