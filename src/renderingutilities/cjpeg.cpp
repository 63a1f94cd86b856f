/*
 * Keeps one temporary file behind a _T_TEMPFILE record: opened, written, rewound, read back and
 * finally deleted. The TempRecord functions do the work on a plain record; the CJPEG methods hand
 * them either the object itself or a caller's record, and the static ones answer failure for a
 * null pointer. Opening comes first, because writing, flushing, rewinding and reading fail while
 * isOpen is 0. filePos follows the system's file pointer, so that a failed write can be taken up
 * again from a known place.
 */
#include "cjpeg.h"

#include <algorithm>
#include <cstring>

#include "toolbelt/operatingsystem.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"

namespace {

constexpr int kTempFileAttempts = 3;
// 260 characters counting the terminating zero, so the longest path a record takes has 259.
constexpr std::size_t kTempFileNameCapacity = sizeof(_T_TEMPFILE::fileName) / sizeof(WCHAR);

void TempRecordClear(_T_TEMPFILE& record)
{
    record.handle = INVALID_HANDLE_VALUE;
    record.fileName[0] = 0;
    record.fileSize = 0;
    record.filePos = 0;
    record.pendingCount = 0;
    record.isOpen = 0;
}

// Both values mean "no file": INVALID_HANDLE_VALUE is what CreateFileW gives on failure and what
// TempRecordClear stores, null is what a zero-filled record holds.
bool TempRecordHasHandle(const _T_TEMPFILE& record)
{
    return record.handle != INVALID_HANDLE_VALUE && record.handle != nullptr;
}

// Moves the file to an unsigned 32-bit position.
bool TempRecordSeek(_T_TEMPFILE& record, DWORD position)
{
    // With a high part passed, the low part counts as unsigned: position 0x80000000 becomes a
    // negative LONG but still means 2 GiB forward. Without it the move would go backwards.
    LONG high = 0;
    return SetFilePointer(record.handle, static_cast<LONG>(position), &high, FILE_BEGIN) == position && high == 0;
}

// Back to position 0 with the file cut to nothing, open for the next image.
bool TempRecordTruncate(_T_TEMPFILE& record)
{
    record.fileSize = 0;
    record.filePos = 0;
    record.pendingCount = 0;
    // SetEndOfFile cuts at the current position, so it must not run when the seek failed. On
    // failure the handle stays but isOpen is 0, and a later open or reset tries the cut again.
    const bool done = TempRecordSeek(record, 0) && SetEndOfFile(record.handle) != FALSE;
    record.isOpen = done ? 1 : 0;
    return done;
}

// Handle and name are checked separately, because a record may hold a name alone. The handle is
// closed before the delete, since the file was opened without sharing. A second call finds a
// cleared record and does nothing.
void TempRecordCloseAndDelete(_T_TEMPFILE& record)
{
    if (TempRecordHasHandle(record)) {
        TempRecordTruncate(record);
        CloseHandle(record.handle);
    }
    if (record.fileName[0] != 0) {
        DeleteFileW(record.fileName);
    }
    TempRecordClear(record);
}

bool TempRecordOpen(_T_TEMPFILE& record)
{
    if (TempRecordHasHandle(record)) {
        return TempRecordTruncate(record);
    }
    // A name without a handle is a file of ours that is no longer open.
    TempRecordCloseAndDelete(record);
    const CXString path = OperatingSystem::GetTempFileNameW(CXString(), "JPG");
    // A path that does not fit the record would name another file once cut.
    if (path.IsEmpty() || static_cast<std::size_t>(path.GetLength()) >= kTempFileNameCapacity) {
        // The refused path may already exist as a file, so it is deleted to leave nothing behind.
        if (!path.IsEmpty()) {
            DeleteFileW(path.c_str());
        }
        return false;
    }
    std::copy_n(path.c_str(), path.GetLength() + 1, record.fileName);
    record.handle = CreateFileW(record.fileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_FLAG_RANDOM_ACCESS | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (!TempRecordHasHandle(record)) {
        DeleteFileW(record.fileName);
        TempRecordClear(record);
        return false;
    }
    record.fileSize = 0;
    record.filePos = 0;
    record.pendingCount = 0;
    record.isOpen = 1;
    return true;
}

int TempRecordStatus(const _T_TEMPFILE& record)
{
    return TempRecordHasHandle(record) && record.isOpen != 0 ? 1 : -1;
}

void TempRecordAdvance(_T_TEMPFILE& record, DWORD written)
{
    record.filePos += written;
    // Writing after a rewind must not shrink the size: with fileSize 10000, writing 4096 bytes
    // from position 0 leaves it at 10000.
    record.fileSize = std::max(record.fileSize, record.filePos);
}

// All or nothing: filePos moves only once the whole block is written. If 1000 of 2048 bytes go
// out, the pointer returns to filePos and all 2048 are written again over them.
int TempRecordFlush(_T_TEMPFILE& record)
{
    if (record.isOpen == 0) {
        return -1;
    }
    if (record.pendingCount == 0) {
        return 0;
    }
    for (int attempt = 0; attempt < kTempFileAttempts; ++attempt) {
        DWORD written = 0;
        if (WriteFile(record.handle, record.pendingBytes, record.pendingCount, &written, nullptr) != FALSE &&
            written == record.pendingCount) {
            TempRecordAdvance(record, written);
            record.pendingCount = 0;
            return 0;
        }
        TempRecordSeek(record, record.filePos);
    }
    return -1;
}

// Unlike the flush, this keeps partial progress: if a call for 4096 bytes fails after 1000, the
// next attempt writes the other 3096 from bytes + 1000. Pending bytes are not written first, so a
// caller that needs them in order flushes beforehand.
int TempRecordWrite(_T_TEMPFILE& record, const BYTE* bytes, int count)
{
    if (record.isOpen == 0 || count < 0 || (bytes == nullptr && count != 0)) {
        return -1;
    }
    int total = 0;
    for (int attempt = 0; attempt < kTempFileAttempts && total < count; ++attempt) {
        DWORD written = 0;
        const BOOL done =
            WriteFile(record.handle, bytes + total, static_cast<DWORD>(count - total), &written, nullptr);
        total += static_cast<int>(written);
        TempRecordAdvance(record, written);
        // A call that succeeds ends the loop even when it wrote less, so callers compare the
        // result with count.
        if (done != FALSE) {
            break;
        }
        TempRecordSeek(record, record.filePos);
    }
    return total;
}

bool TempRecordStartOfFile(_T_TEMPFILE& record)
{
    // The flush must precede the seek, or the pending bytes would land at the start of the file.
    if (record.isOpen == 0 || TempRecordFlush(record) == -1 || !TempRecordSeek(record, 0)) {
        return false;
    }
    record.filePos = 0;
    return true;
}

DWORD TempRecordRead(_T_TEMPFILE& record, BYTE* buffer, DWORD count)
{
    constexpr DWORD kFailed = static_cast<DWORD>(-1);
    if (record.isOpen == 0) {
        return kFailed;
    }
    const int flushed = TempRecordFlush(record);
    if (flushed == -1) {
        return kFailed;
    }
    // The flush has succeeded here, so this answers 0, and a null buffer is accepted when nothing
    // is asked for.
    if (count == 0) {
        return static_cast<DWORD>(flushed);
    }
    DWORD read = 0;
    if (buffer == nullptr || ::ReadFile(record.handle, buffer, count, &read, nullptr) == FALSE) {
        return kFailed;
    }
    record.filePos += read;
    return read;
}

}  // namespace

CJPEG::CJPEG() : _T_TEMPFILE()
{
    TempRecordClear(*this);
}

CJPEG::~CJPEG()
{
    TempRecordCloseAndDelete(*this);
}

void CJPEG::init()
{
    TempRecordCloseAndDelete(*this);
}

bool CJPEG::TempFileOpen()
{
    return TempRecordOpen(*this);
}

bool CJPEG::TempFileOpen(_T_TEMPFILE* record)
{
    return record != nullptr && TempRecordOpen(*record);
}

void CJPEG::TempFileReset()
{
    // Without a handle nothing happens; only TempFileOpen obtains a file.
    if (TempRecordHasHandle(*this)) {
        TempRecordTruncate(*this);
    }
}

int CJPEG::TempFileStatus()
{
    return TempRecordStatus(*this);
}

int CJPEG::TempFileStatus(_T_TEMPFILE* record)
{
    return record != nullptr ? TempRecordStatus(*record) : -1;
}

bool CJPEG::StartOfFile()
{
    return TempRecordStartOfFile(*this);
}

bool CJPEG::StartOfFile(_T_TEMPFILE* record)
{
    return record != nullptr && TempRecordStartOfFile(*record);
}

DWORD CJPEG::ReadFile(BYTE* buffer, DWORD count)
{
    return TempRecordRead(*this, buffer, count);
}

DWORD CJPEG::ReadFile(_T_TEMPFILE* record, BYTE* buffer, DWORD count)
{
    return record != nullptr ? TempRecordRead(*record, buffer, count) : static_cast<DWORD>(-1);
}

void CJPEG::TempFileCloseAndDelete()
{
    TempRecordCloseAndDelete(*this);
}

int CJPEG::TempFileFlush()
{
    return TempRecordFlush(*this);
}

int CJPEG::TempFileWrite(const BYTE* bytes, int count)
{
    return TempRecordWrite(*this, bytes, count);
}
