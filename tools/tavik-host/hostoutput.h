// Where tavik-host's commands put what they make, said the same way by
// every command when it cannot go there: a file a person names (-o FILE,
// --out FILE, ...) and standard output. A command whose output did not go
// out whole has failed: it says so in one line naming the output and the
// system's reason ("job.prn: cannot be written (No space left on device)",
// "standard output: cannot be written (No space left on device)") and
// ends with status 1, never with the summary of a job that nobody has.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Standard output as the commands write to it: a stream over descriptor 1
// that keeps the system's reason for the first write that failed, which a
// plain stream forgets by the time it is asked. Line-buffered on a terminal,
// as the C library's own standard output is.
std::FILE* OpenStandardOutput();

// Flushes the stream; empty when everything written to it has gone out,
// else "standard output: cannot be written (REASON)", the reason of the
// first write that failed when the stream is OpenStandardOutput's.
std::string StandardOutputFailure(std::FILE* out);

// Writes the bytes to the stream and flushes it: StandardOutputFailure's
// answer after that.
std::string WriteOutputStream(std::FILE* out, const void* bytes, std::size_t size);

inline std::string WriteOutputStream(std::FILE* out, const std::string& bytes)
{
    return WriteOutputStream(out, bytes.data(), bytes.size());
}

// Writes the bytes as the file a person named, owner-only (mode 0600, as
// the spool's job files are: a job, a ticket or a DEVMODE may carry a
// passcode or a pass phrase, and which ones do is not the person's to
// know); empty once the file holds them whole, else why not ("PATH: cannot
// be written (REASON)"). A regular file (or one that does not exist yet) is
// written whole to the disk beside its place and then takes its name
// (PlaceFileAtomically), so a write that fails leaves no partial file
// there, and the file that was there stays as it was; a symbolic link is
// followed to its file. A device or a pipe (/dev/stdout, a FIFO) is
// written where it stands.
std::string WriteOutputFile(const std::string& path, const void* bytes, std::size_t size);

inline std::string WriteOutputFile(const std::string& path, const std::string& bytes)
{
    return WriteOutputFile(path, bytes.data(), bytes.size());
}
