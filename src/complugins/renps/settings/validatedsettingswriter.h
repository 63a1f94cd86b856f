// The job's validated settings (the persisted state of its document
// properties) written into the DEVMODE of every injection call after a
// validated start of the stream. The calls of one job mostly bring the same
// DEVMODE, so the last DEVMODE found and what it became are kept: an equal
// DEVMODE takes those bytes without being written again.
#pragma once

#include "toolbelt/bytebuffer.h"

class XDevmode;

class ValidatedSettingsWriter {
public:
    // The settings to write from now on; the kept DEVMODE goes with the old ones.
    void SetSettings(const ByteBuffer& state);
    void Clear();
    bool HasSettings() const { return m_settings.GetSize() != 0; }

    // Attaches the DEVMODE the bytes hold (their sizes already checked) to
    // the reader and writes the settings into it, in place: what holds the
    // DEVMODE's address keeps it.
    void WriteInto(ByteBuffer& devmode, XDevmode& reader);

private:
    ByteBuffer m_settings;
    ByteBuffer m_found;
    ByteBuffer m_written;
};
