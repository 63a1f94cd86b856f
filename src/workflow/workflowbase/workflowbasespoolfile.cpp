// The PostScript spool-file patcher (soft collation): a job spooled to a
// file goes to the printer with its page section once per copy, and
// between two copies a short sequence that finishes the last N-up sheet or
// adds a blank back side and restores the page setup. Files of the
// pass-through languages go unchanged.
//
// The file is never read whole: searches and copies work on 4096-byte
// blocks, and the trailer is looked for in the last block only. A job that
// cannot be copied whole (a read that fails or ends early, a write that
// fails) is reported as a failure, never as sent; an output file that
// cannot be made leaves the spool path as it was.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "spooler/printjobs.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/trace.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"
#include "workflow/workflowbase/softcollationrequest.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

constexpr std::size_t kSpoolBlock = 4096;
constexpr char kSpoolBeginSetup[] = "%%BeginSetup";
constexpr char kSpoolPage[] = "%%Page:";
constexpr char kSpoolTrailer[] = "%%Trailer";
constexpr char kSpoolMySetup[] = "/mysetup";
constexpr char kSpoolMySetupEnd[] = "/$m exch store";

bool SpoolIsValidPrinter(HANDLE printer)
{
    return printer != nullptr && printer != INVALID_HANDLE_VALUE;
}

bool SpoolSeek(HANDLE file, std::int64_t offset)
{
    LONG high = static_cast<LONG>(static_cast<std::uint64_t>(offset) >> 32);
    const DWORD low = ::SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN);
    return !(low == INVALID_SET_FILE_POINTER &&
             (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32 | low) !=
                 static_cast<std::uint64_t>(offset));
}

void SpoolTrace(const char* text)
{
    if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(CXString(text));
    }
}

// Where the output goes: the printer, or a file.
struct SpoolOutput {
    HANDLE printer = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;

    bool Write(const void* bytes, std::size_t count) const
    {
        if (count == 0) {
            return true;
        }
        DWORD done = 0;
        const BOOL ok = file != INVALID_HANDLE_VALUE
                            ? ::WriteFile(file, bytes, static_cast<DWORD>(count), &done, nullptr)
                            : ::WritePrinter(printer, const_cast<void*>(bytes), static_cast<DWORD>(count), &done);
        return ok && done == count;
    }
};

// Copies [from, to) of the spool file; false when a read fails or ends
// before to, or a write fails.
bool SpoolCopyRange(HANDLE file, std::int64_t from, std::int64_t to, const SpoolOutput& output)
{
    if (!SpoolSeek(file, from)) {
        return false;
    }
    std::uint8_t block[kSpoolBlock];
    std::int64_t left = to - from;
    while (left > 0) {
        const DWORD want = static_cast<DWORD>(std::min<std::int64_t>(left, kSpoolBlock));
        DWORD read = 0;
        if (!::ReadFile(file, block, want, &read, nullptr) || read == 0) {
            return false;
        }
        if (!output.Write(block, read)) {
            return false;
        }
        left -= read;
    }
    return true;
}

}  // namespace

std::int64_t WorkflowBase::FindInFile(SoftCollationRequest& request, const char* pattern, std::size_t length,
                                      bool forward, const std::int64_t* from, const std::int64_t* to)
{
    if (pattern == nullptr || length == 0 || length > kSpoolBlock) {
        return -1;
    }
    if (request.fileSize == 0 && !::GetFileSizeEx(request.file, &request.fileSize)) {
        return -1;
    }
    const std::int64_t size = request.fileSize;
    const std::int64_t end = to != nullptr ? *to : size;
    if (end < 0 || end > size) {
        return -1;
    }
    if (forward && from != nullptr && (*from < 0 || *from > size)) {
        return -1;
    }
    if (!forward && from != nullptr && *from != 0) {
        return -1;
    }
    if (size < static_cast<std::int64_t>(length)) {
        return -1;
    }
    std::vector<std::uint8_t> window(kSpoolBlock);
    if (!forward) {
        // Only the last block: the last occurrence in it.
        const std::int64_t start = size > static_cast<std::int64_t>(kSpoolBlock) ? size - kSpoolBlock : 0;
        DWORD read = 0;
        if (!SpoolSeek(request.file, start) ||
            !::ReadFile(request.file, window.data(), static_cast<DWORD>(kSpoolBlock), &read, nullptr) ||
            read < length) {
            return -1;
        }
        for (std::size_t at = read - length + 1; at-- > 0;) {
            if (std::memcmp(window.data() + at, pattern, length) == 0) {
                return start + static_cast<std::int64_t>(at);
            }
        }
        return -1;
    }
    // Forward: windows that overlap by length - 1 bytes, up to the end of
    // the range (a match that begins in a window started at or before the
    // range's end is returned; the callers check the offsets).
    const std::boyer_moore_horspool_searcher searcher(pattern, pattern + length);
    std::int64_t start = from != nullptr ? *from : 0;
    while (start <= end) {
        DWORD read = 0;
        if (!SpoolSeek(request.file, start) ||
            !::ReadFile(request.file, window.data(), static_cast<DWORD>(kSpoolBlock), &read, nullptr) || read == 0) {
            return -1;
        }
        const auto* begin = reinterpret_cast<const char*>(window.data());
        const auto found = std::search(begin, begin + read, searcher);
        if (found != begin + read) {
            return start + (found - begin);
        }
        if (read < length || start + static_cast<std::int64_t>(read) >= size) {
            return -1;
        }
        start += static_cast<std::int64_t>(read - (length - 1));
    }
    return -1;
}

bool WorkflowBase::SendSpoolFileToPrinter(HANDLE printer, const CXString& spoolPath)
{
    if (printer == INVALID_HANDLE_VALUE) {
        return false;
    }
    const HANDLE file = ::CreateFileW(spoolPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool sent = true;
    std::uint8_t block[kSpoolBlock];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file, block, static_cast<DWORD>(kSpoolBlock), &read, nullptr)) {
            sent = false;
            break;
        }
        if (read == 0) {
            break;
        }
        DWORD done = 0;
        if (!::WritePrinter(printer, block, read, &done) || done != read) {
            sent = false;
            break;
        }
    }
    ::CloseHandle(file);
    ::DeleteFileW(spoolPath.c_str());
    return sent;
}

HRESULT WorkflowBase::PatchSpoolFile(HANDLE printer, SoftCollationRequest* request, ProductData*,
                                     CXString& spoolFilePath)
{
    if (request == nullptr || !request->pending) {
        return E_NOTIMPL;
    }
    if ((request->languages & SoftCollationRequest::kPostScript) != 0) {
        return PatchAndSendSpoolFile(*request, printer, spoolFilePath) ? S_OK : E_FAIL;
    }
    request->pending = false;
    if ((request->languages & (SoftCollationRequest::kPcl6 | SoftCollationRequest::kPcl5)) != 0) {
        return SendSpoolFileToPrinter(printer, spoolFilePath) ? S_OK : E_FAIL;
    }
    return E_NOTIMPL;
}

bool WorkflowBase::PatchAndSendSpoolFile(SoftCollationRequest& request, HANDLE printer, CXString& spoolPath)
{
    // 1. Only the job's first spool call patches.
    if (!request.pending) {
        return SendSpoolFileToPrinter(printer, spoolPath);
    }
    request.pending = false;
    request.file = ::CreateFileW(spoolPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (request.file == INVALID_HANDLE_VALUE) {
        return SendSpoolFileToPrinter(printer, spoolPath);
    }
    request.fileSize = 0;
    const auto sendUnchanged = [&]() {
        ::CloseHandle(request.file);
        request.file = INVALID_HANDLE_VALUE;
        return SendSpoolFileToPrinter(printer, spoolPath);
    };
    request.setupOffset = FindInFile(request, kSpoolBeginSetup, sizeof kSpoolBeginSetup - 1, true, nullptr, nullptr);
    if (request.setupOffset < 0) {
        return sendUnchanged();
    }
    // 2. The first page after the setup, the trailer in the last block.
    request.firstPageOffset =
        FindInFile(request, kSpoolPage, sizeof kSpoolPage - 1, true, &request.setupOffset, nullptr);
    request.trailerOffset = FindInFile(request, kSpoolTrailer, sizeof kSpoolTrailer - 1, false, nullptr, nullptr);
    if (request.firstPageOffset < 0 || request.trailerOffset < 0 ||
        request.firstPageOffset >= request.trailerOffset) {
        return sendUnchanged();
    }
    // 3. The setup block sent between two copies.
    std::string setup = "1 setlinecap 1 setlinejoin\n";
    bool mysetup = false;
    const std::int64_t mysetupAt = FindInFile(request, kSpoolMySetup, sizeof kSpoolMySetup - 1, true,
                                              &request.setupOffset, &request.firstPageOffset);
    if (mysetupAt > request.setupOffset && mysetupAt < request.firstPageOffset) {
        std::int64_t blockEnd = FindInFile(request, kSpoolMySetupEnd, sizeof kSpoolMySetupEnd - 1, true, &mysetupAt,
                                           &request.firstPageOffset);
        if (blockEnd >= 0 && blockEnd + static_cast<std::int64_t>(sizeof kSpoolMySetupEnd - 1) <=
                                 request.firstPageOffset) {
            blockEnd += sizeof kSpoolMySetupEnd - 1;
        } else {
            const std::int64_t lineEnd = FindInFile(request, "\n", 1, true, &mysetupAt, &request.firstPageOffset);
            blockEnd = lineEnd >= 0 ? lineEnd + 1 : -1;
        }
        if (blockEnd > mysetupAt && blockEnd <= request.firstPageOffset) {
            std::string bytes(static_cast<std::size_t>(blockEnd - mysetupAt), '\0');
            DWORD read = 0;
            if (SpoolSeek(request.file, mysetupAt) &&
                ::ReadFile(request.file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                read == bytes.size()) {
                setup += bytes;
                setup += "\n";
                mysetup = true;
            }
        }
    }
    // 4. The separator block.
    std::string separator = "%Soft Collation\n";
    if (!request.presetFlags) {
        std::int32_t perSheet = 1;
        switch (request.pagesPerSheet) {
        case 7241:
            perSheet = 2;
            break;
        case 7242:
            perSheet = 4;
            break;
        case 7243:
            perSheet = 6;
            break;
        case 7244:
            perSheet = 9;
            break;
        case 7245:
            perSheet = 16;
            break;
        default:
            break;
        }
        request.finishNUpSheet = perSheet > 1;
        if (request.sides != 5420) {
            const std::uint32_t sheets = (request.pages + static_cast<std::uint32_t>(perSheet) - 1) /
                                         static_cast<std::uint32_t>(perSheet);
            request.addBlankBackSide = (sheets % 2) == 1;
        }
    }
    if (request.finishNUpSheet) {
        separator += "finalpage\n";
    }
    if (request.addBlankBackSide) {
        ++request.blankPagesAdded;
        if (mysetup) {
            separator += "mysetup concat colspRefresh\n";
        }
        separator += "LH\n";
    }
    // 6. The output: the printer, or a new ".prn" file beside the spool file.
    SpoolOutput output;
    output.printer = printer;
    bool outputReady = SpoolIsValidPrinter(printer);
    if (!outputReady) {
        const std::u16string& path = spoolPath.Str();
        const std::size_t slash = path.rfind(u'/');
        const CXString folder = slash == std::u16string::npos ? CXString() : CXString(path.substr(0, slash));
        const CXString temporary = OperatingSystem::GetTempFileNameW(folder, CXString("spl"));
        if (!temporary.IsEmpty() && temporary.Str().size() > 4) {
            CXString prn(temporary.Str().substr(0, temporary.Str().size() - 4) + u".prn");
            output.file = ::CreateFileW(prn.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY,
                                        nullptr);
            ::DeleteFileW(temporary.c_str());
            if (output.file != INVALID_HANDLE_VALUE) {
                request.outputPath = prn;
                outputReady = true;
            }
        }
        if (!outputReady) {
            SpoolTrace("WorkflowBase::PatchSpoolFile: the patched job's file cannot be made; nothing is sent");
        }
    }
    // 5. The bytes before the repeated section, each copy, the trailer on.
    bool whole = outputReady;
    if (whole) {
        const std::int64_t repeatFrom = request.repeatFromSetup ? request.setupOffset : request.firstPageOffset;
        whole = SpoolCopyRange(request.file, 0, repeatFrom, output);
        for (std::int32_t copy = 1; whole && copy <= std::max(request.copies, 1); ++copy) {
            whole = SpoolCopyRange(request.file, repeatFrom, request.trailerOffset, output);
            if (whole && copy < request.copies) {
                whole = output.Write(separator.data(), separator.size()) && output.Write(setup.data(), setup.size());
            }
        }
        whole = whole && SpoolCopyRange(request.file, request.trailerOffset, request.fileSize, output);
        if (!whole) {
            SpoolTrace("WorkflowBase::PatchSpoolFile: the spooled job could not be copied whole; the job fails");
        }
    }
    // 7. The spool file goes; the output file names the job from now on.
    ::CloseHandle(request.file);
    request.file = INVALID_HANDLE_VALUE;
    if (output.file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(output.file);
        if (!whole) {
            ::DeleteFileW(request.outputPath.c_str());
            request.outputPath.Empty();
        }
    }
    if (!outputReady) {
        // Nothing was written: the spooled job stays where it is.
        return false;
    }
    ::DeleteFileW(spoolPath.c_str());
    if (!request.outputPath.IsEmpty()) {
        spoolPath = request.outputPath;
    }
    return whole;
}
