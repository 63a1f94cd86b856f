// JPEG output through a temporary file: the temp-file record with its
// buffered, retrying writes, the libjpeg destination manager that writes
// into it, the error manager that keeps libjpeg from ending the process, and
// wrappers over the libjpeg compressor calls.
//
// libjpeg reports an error by calling error_exit, which must not return. The
// error manager made here leaves through longjmp to the wrapper that made
// the failing call; the wrapper destroys the compressor and answers false
// (or 0 lines). The wrappers are therefore the only way to call libjpeg with
// this error manager installed.
#pragma once

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "win/windows.h"

// The temp file as a plain record. A record is only data: whoever opens a
// file through one also closes it.
struct _T_TEMPFILE {
    HANDLE handle;          // INVALID_HANDLE_VALUE when no file is open
    WCHAR fileName[260];    // the file's path; empty when there is none
    DWORD fileSize;         // the highest file position written so far
    DWORD filePos;          // the file position as this record knows it
    WORD pendingCount;      // bytes waiting in pendingBytes
    BYTE pendingBytes[2048];
    BYTE isOpen;            // 1 while the file is usable
};

// A temp-file record that owns its file: the destructor truncates, closes
// and deletes it. Copying is not offered, so no two objects ever hold one
// file.
class CJPEG : public _T_TEMPFILE {
public:
    CJPEG();
    ~CJPEG();
    CJPEG(const CJPEG&) = delete;
    CJPEG& operator=(const CJPEG&) = delete;

    // Closes and deletes a file this record holds, then returns to the
    // constructed state.
    void init();

    // A record that already holds a file: back to position 0 and truncated.
    // Otherwise a new file made by OperatingSystem::GetTempFileNameW with the
    // prefix "JPG" in the per-user temporary folder. False when no file could
    // be had (no file is left behind then).
    bool TempFileOpen();
    static bool TempFileOpen(_T_TEMPFILE* record);
    // Truncates the file to 0 and marks the record open again.
    void TempFileReset();
    // 1 when the handle is valid and the record open, else -1.
    int TempFileStatus();
    static int TempFileStatus(_T_TEMPFILE* record);
    // Writes what is pending, then moves to position 0.
    bool StartOfFile();
    static bool StartOfFile(_T_TEMPFILE* record);
    // Writes what is pending, then reads up to count bytes at the position.
    // The bytes read, or (DWORD)-1 when not open or on failure.
    DWORD ReadFile(BYTE* buffer, DWORD count);
    static DWORD ReadFile(_T_TEMPFILE* record, BYTE* buffer, DWORD count);
    void TempFileCloseAndDelete();
    // Writes the pending bytes (three attempts). 0 when done or nothing was
    // pending; -1 when not open or all three attempts failed (the bytes stay
    // pending), so that a short file is never taken for a complete one.
    int TempFileFlush();
    // Writes the bytes at the position (three attempts, each continuing with
    // what is left). The bytes written, or -1 when not open.
    int TempFileWrite(const BYTE* bytes, int count);

    // The libjpeg calls, made for this record's compressor. Each answers
    // false (or 0 lines) when libjpeg reported an error; the compressor has
    // then been destroyed.
    jpeg_error_mgr* jpeg_std_error_wrapper(jpeg_error_mgr* errorManager);
    bool jpeg_create_compress_wrapper(j_compress_ptr compressor);
    // Installs the destination that writes the compressed stream into this
    // record's file, from file offset 0.
    bool jpeg_stdio_dest_wrapper(j_compress_ptr compressor);
    bool jpeg_set_defaults_wrapper(j_compress_ptr compressor);
    bool jpeg_set_quality_wrapper(j_compress_ptr compressor, int quality, boolean forceBaseline);
    bool jpeg_start_compress_wrapper(j_compress_ptr compressor, boolean writeAllTables);
    JDIMENSION jpeg_write_scanlines_wrapper(j_compress_ptr compressor, JSAMPARRAY rows, JDIMENSION count);
    bool jpeg_finish_compress_wrapper(j_compress_ptr compressor);
    void jpeg_destroy_compress_wrapper(j_compress_ptr compressor);
};

// The destination the temp file's compressor writes through; allocated once
// per compressor from libjpeg's permanent pool.
struct JpegTempFileDestination {
    jpeg_destination_mgr pub;
    DWORD bytesWritten;   // compressed bytes passed to the file for this image
    CJPEG* owner;         // the record written to
    DWORD destFilePos;    // file offset of the next buffer write
    JOCTET* outputBuffer;  // kJpegOutputBufferSize bytes from the image pool
};

constexpr std::size_t kJpegOutputBufferSize = 4096;
