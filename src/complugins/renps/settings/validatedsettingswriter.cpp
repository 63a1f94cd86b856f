/*
 * Puts stored settings into a DEVMODE buffer, and repeats the last result by a plain copy when the
 * incoming bytes equal those found before that write.
 */
#include "complugins/renps/settings/validatedsettingswriter.h"

#include <cstring>

#include "complugins/devmode/xdevmode.h"

void ValidatedSettingsWriter::SetSettings(const ByteBuffer& state)
{
    m_settings = state;
    m_found.Clear();
    m_written.Clear();
}

void ValidatedSettingsWriter::Clear()
{
    SetSettings(ByteBuffer());
}

void ValidatedSettingsWriter::WriteInto(ByteBuffer& devmode, XDevmode& reader)
{
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.GetData());
    if (m_written.GetSize() != 0 && m_written.GetSize() == devmode.GetSize() && devmode == m_found) {
        std::memcpy(devmode.GetData(), m_written.GetData(), devmode.GetSize());
        reader.AttachDevmode(dm);
        return;
    }
    // Copied before the write, which changes the buffer in place and would lose the bytes to
    // compare.
    m_found = devmode;
    m_written.Clear();
    reader.AttachDevmode(dm);
    reader.SetBytesValueAndWrite(XDevmode::kEntryPersistedSettings, m_settings);
    m_written = devmode;
}
