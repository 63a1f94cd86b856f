// The escapes sent to printer DCs, kept for whoever asks (tests, the host):
// while a recording is under way, every printer DC that CreateDCW makes gets
// a recorder as its device, which keeps each escape's code, input size and
// input bytes and answers 0 (not known), as a DC without a device does. A
// device registered for the DC later (the rendering side) replaces it.
#pragma once

#include <vector>

#include "gdi/wingdi.h"

struct RecordedEscape {
    ULONG code;
    ULONG inputSize;
    std::vector<BYTE> input;
};

// Records for its lifetime; one recording at a time (a second one nests
// and shares the same list).
class ScopedEscapeRecording {
public:
    ScopedEscapeRecording();
    ~ScopedEscapeRecording();
    ScopedEscapeRecording(const ScopedEscapeRecording&) = delete;
    ScopedEscapeRecording& operator=(const ScopedEscapeRecording&) = delete;

    // The escapes recorded so far, oldest first.
    std::vector<RecordedEscape> Escapes() const;
};

namespace gdi {
// Called by CreateDCW and DeleteDC for printer DCs.
void EscapeRecordingDcMade(HDC dc);
void EscapeRecordingDcDeleted(HDC dc);
}  // namespace gdi
