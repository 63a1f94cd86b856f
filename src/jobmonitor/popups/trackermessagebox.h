// The job monitor's message boxes: the language texts of a message and its
// caption. With nobody at a screen the box is one line of standard error,
// and the prompt service records it and takes its scripted answer.
#pragma once

#include <cstdint>

#include "win/windows.h"

void ShowTrackerMessage(HWND owner, std::uint32_t text, std::uint32_t caption, UINT icon = 0);
