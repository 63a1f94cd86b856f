// The booklet maker's entry and its first pass, the page scan.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

#include "complugins/renps/booklet/bookletmaker.h"
#include "win/wstdio.h"

namespace {

// ScanDscPages looks for this line to learn where the real job starts. Its line number becomes
// separatorLine, the count of lines that WriteImposedDocument drops from the input.
const char kBookletSeparatorLine[] = "%!PS-Adobe-3.0 TVK Separator File End Job Begin\r\n";
// Finding this in the prolog ends the scan with BM_ALREADY_IMPOSED, so that a document is not
// imposed twice.
const char kBookletProcsetMarker[] = "%%TVK Q7DBMIncluded";

// Past leading white space and Ctrl-D bytes.
const char* BookletScanSkip(const char* line)
{
    // The terminating zero is none of the bytes listed here, so the loop stops at the end of the
    // text without a test of its own.
    while (*line == ' ' || *line == '\t' || *line == '\r' || *line == '\n' || *line == '\f' || *line == '\v' ||
           *line == 0x04) {
        ++line;
    }
    return line;
}

// Both tables grow together by 100 entries (new entries zero).
bool BookletGrowTables(BookletMakerParams& params, std::int32_t& failure)
{
    // The extra entry is for the trailer, whose position lies one past the last page's. With a
    // capacity of 100 the tables grow to 201 entries, 0 to 200.
    const std::size_t entries = params.capacity + kBookletTableGrowth + 1;
    try {
        params.pagePositions.resize(entries, 0);
    } catch (const std::bad_alloc&) {
        failure = BM_SCAN_SETUP_EOF;
        return false;
    }
    try {
        params.pageSizes.resize(entries, 0);
    } catch (const std::bad_alloc&) {
        failure = BM_SCAN_SIZE_TABLE;
        return false;
    }
    // Raised only once both tables have grown, so the capacity does not run ahead of either of
    // them.
    params.capacity += kBookletTableGrowth;
    return true;
}

// Reads an integer at text; false when none is there.
bool BookletReadInteger(const char*& text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // strtol leaves end at the start when it finds no digits, which tells a missing number from a
    // real 0.
    if (end == text) {
        return false;
    }
    text = end;
    return true;
}

// The /PageSize request of a line as (width << 16) | length, 0 when none.
std::uint32_t BookletPageSizeOfLine(const char* line)
{
    const char* key = std::strstr(line, "/PageSize");
    if (key == nullptr) {
        return 0;
    }
    const char* text = std::strchr(key, '[');
    if (text == nullptr) {
        return 0;
    }
    ++text;
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    long width = 0;
    if (!BookletReadInteger(text, width)) {
        return 0;
    }
    // Passes over what is left of the width after its integer part: in "[595.2 842]" strtol stops
    // at the point, and this loop skips ".2" so that the length can be read.
    while (*text != '\0' && *text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') {
        ++text;
    }
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    long length = 0;
    if (!BookletReadInteger(text, length)) {
        return 0;
    }
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    // Each side has 16 bits in the packed result. "[612 792]" gives 0x0264 and 0x0318, packed as
    // 0x02640318. As 0 means "none found", a side of 0 makes the whole request count as none.
    const std::uint32_t w = static_cast<std::uint32_t>(width) & 0xFFFF;
    const std::uint32_t l = static_cast<std::uint32_t>(length) & 0xFFFF;
    if (w == 0 || l == 0 || *text != ']') {
        return 0;
    }
    return (w << 16) | l;
}

}  // namespace

bool BookletStartsWithNoCase(const char* prefix, const char* line)
{
    // A line shorter than the prefix ends the loop at its terminating zero, which differs from the
    // prefix character there, so nothing past the line is read.
    for (; *prefix != '\0'; ++prefix, ++line) {
        if (std::tolower(static_cast<unsigned char>(*prefix)) != std::tolower(static_cast<unsigned char>(*line))) {
            return false;
        }
    }
    return true;
}

bool StartsWith(const char* prefix, const char* line)
{
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

std::int32_t FindSetupPageSize(std::FILE* file, char* buffer, const char* endMarker, std::int32_t* lines)
{
    std::uint32_t size = 0;
    bool inputSlot = false;
    for (;;) {
        if (std::fgets(buffer, static_cast<int>(kBookletLineBytes), file) == nullptr) {
            return BM_FIND_SETUP_EOF;
        }
        // A line longer than the buffer arrives in pieces, and each piece counts as a line. The
        // writer drops lines with a buffer of the same size, so both passes count alike.
        if (lines != nullptr) {
            ++*lines;
        }
        const char* line = BookletScanSkip(buffer);
        if (StartsWith(endMarker, line)) {
            return static_cast<std::int32_t>(size);
        }
        // A /PageSize between an input slot feature's begin and end lines does not count as the
        // page's size.
        if (StartsWith("%%BeginFeature: *XInputSlot", line)) {
            inputSlot = true;
        } else if (StartsWith("%%EndFeature", line)) {
            inputSlot = false;
        } else if (!inputSlot) {
            const std::uint32_t found = BookletPageSizeOfLine(line);
            if (found != 0) {
                // A later request replaces an earlier one, as it would when the setup code runs.
                size = found;
            }
        }
    }
}

// A state machine over the lines: 0 waits for "%!", 1 for the prolog, 2 is the prolog up to the
// setup's end, 3 looks for pages, trailers and embedded documents, 4 follows a "%%Page:" line
// until its page setup is read, and 5 is inside an embedded document. It fills the tables that the
// writer seeks by: page n has entry n - 1, the trailer entry pageCount.
std::int32_t ScanDscPages(BookletMakerParams& params)
{
    char* buffer = new (std::nothrow) char[kBookletLineBytes];
    if (buffer == nullptr) {
        return BM_SCAN_NO_LINE_BUFFER;
    }
    std::FILE* file = _wfopen(params.inputPath.c_str(), u"rb");
    if (file == nullptr) {
        delete[] buffer;
        return BM_SCAN_CANNOT_OPEN;
    }
    int state = 0;
    std::int32_t lineNumber = 0;
    std::int32_t nesting = 0;
    std::int32_t trailers = 0;
    bool firstEmbeddedLine = false;
    std::int32_t result = 0;
    auto position = [&](std::int64_t& where) {
        // fgets has already consumed the line, so the position is that of the text after it. This
        // is why the writer puts out its own "%%Page:" and "%%Trailer" lines.
        const long at = std::ftell(file);
        if (at < 0) {
            return false;
        }
        where = at;
        return true;
    };
    while (result == 0 && std::fgets(buffer, static_cast<int>(kBookletLineBytes), file) != nullptr) {
        ++lineNumber;
        const char* line = BookletScanSkip(buffer);
        // Only the first separator counts. Whatever was found before it belongs to the part the
        // writer drops, so pages, sizes and trailers start again from nothing.
        if (params.separatorLine == 0 && StartsWith(kBookletSeparatorLine, line)) {
            params.separatorLine = lineNumber;
            params.pageCount = 0;
            std::fill(params.pagePositions.begin(), params.pagePositions.end(), 0);
            std::fill(params.pageSizes.begin(), params.pageSizes.end(), 0);
            params.embeddedHeader = 0;
            trailers = 0;
            state = 0;
            continue;
        }
        if (state == 0) {
            if (std::strstr(buffer, "%!") != nullptr) {
                state = 1;
            }
            continue;
        }
        if (*line != '%') {
            continue;
        }
        if (state == 1) {
            if (StartsWith("%%BeginProlog", line)) {
                state = 2;
            }
            continue;
        }
        if (state == 2) {
            if (StartsWith(kBookletProcsetMarker, line)) {
                result = BM_ALREADY_IMPOSED;
                break;
            }
            if (StartsWith("%%BeginSetup", line)) {
                // The call reads on in the same buffer, so line no longer holds the setup comment
                // afterwards; hence the continue. The size goes to entry 0, where page 1 keeps it
                // unless its own page setup names another.
                const std::int32_t size = FindSetupPageSize(file, buffer, "%%EndSetup", &lineNumber);
                if (size < 0) {
                    result = BM_SCAN_SETUP_EOF;
                    break;
                }
                if (size != 0) {
                    params.pageSizes[0] = static_cast<std::uint32_t>(size);
                }
                state = 3;
                continue;
            }
        }
        if (state == 5) {
            // Only lines that start with '%' get this far, so this is the first comment line after
            // "%%BeginDocument". With a PostScript header there, the embedded document's pages
            // count as the job's own; otherwise everything up to the matching "%%EndDocument" is
            // skipped.
            if (firstEmbeddedLine) {
                firstEmbeddedLine = false;
                if (BookletStartsWithNoCase("%!PS-Adobe-", line)) {
                    if (params.embeddedHeader == 0 && params.pageCount == 1) {
                        // The outer page only wraps an embedded document.
                        params.pageCount = 0;
                        params.embeddedHeader = 1;
                    } else {
                        const std::int32_t size = FindSetupPageSize(file, buffer, "%%EndSetup", &lineNumber);
                        if (size < 0) {
                            result = BM_SCAN_EMBEDDED_SETUP_EOF;
                            break;
                        }
                        if (size != 0) {
                            // The page count is also the index of the next page, so the embedded
                            // document's setup size goes to the page that follows.
                            params.pageSizes[params.pageCount] = static_cast<std::uint32_t>(size);
                        }
                    }
                    state = 3;
                    continue;
                }
            }
            if (StartsWith("%%BeginDocument", line)) {
                ++nesting;
            } else if (StartsWith("%%EndDocument", line) && --nesting <= 0) {
                nesting = 0;
                state = 3;
            }
            continue;
        }
        if (state == 4) {
            if (StartsWith("%%BeginPageSetup", line)) {
                const std::int32_t size = FindSetupPageSize(file, buffer, "%%EndPageSetup", &lineNumber);
                if (size < 0) {
                    result = BM_SCAN_PAGE_SETUP_EOF;
                    break;
                }
                // The page was counted at its "%%Page:" line, so its own entry is one below the
                // count. A page setup without a size takes the previous page's, unless the entry
                // already holds one.
                const std::int32_t current = params.pageCount - 1;
                if (size != 0) {
                    params.pageSizes[current] = static_cast<std::uint32_t>(size);
                } else if (params.pageSizes[current] == 0 && current > 0) {
                    params.pageSizes[current] = params.pageSizes[current - 1];
                }
                state = 3;
                continue;
            }
            // A page without a page setup: its successor and the trailer still count.
            if (!BookletStartsWithNoCase("%%Page:", line) && !StartsWith("%%Trailer", line)) {
                continue;
            }
        }
        // State 3 (and state 2 for everything else).
        if (BookletStartsWithNoCase("%%Page:", line)) {
            if (!position(params.pagePositions[params.pageCount])) {
                result = BM_SCAN_PAGE_POSITION;
                break;
            }
            ++params.pageCount;
            // The entry at index pageCount must exist for the next page or the trailer, so the
            // tables grow as soon as the count reaches the capacity, here at page 100.
            if (static_cast<std::uint32_t>(params.pageCount) >= params.capacity &&
                !BookletGrowTables(params, result)) {
                break;
            }
            state = 4;
        } else if (StartsWith("%%Trailer", line)) {
            // The first trailer's position closes the last page. A further trailer sets the entry
            // to 0, which makes the writer go to the end of the input instead of to a trailer.
            if (trailers++ == 0) {
                if (!position(params.pagePositions[params.pageCount])) {
                    result = BM_SCAN_TRAILER_POSITION;
                    break;
                }
            } else {
                params.pagePositions[params.pageCount] = 0;
            }
        } else if (StartsWith("%%BeginDocument", line)) {
            ++nesting;
            firstEmbeddedLine = true;
            state = 5;
        }
    }
    // fgets returns null both at the end of the file and on an error; ferror tells them apart. A
    // job without pages gives 0, and RunBookletMaker then writes nothing.
    if (result == 0) {
        result = std::ferror(file) != 0 ? BM_SCAN_READ_ERROR : params.pageCount;
    }
    std::fclose(file);
    delete[] buffer;
    return result;
}

// Resets the tables and counts, scans, and writes only when there is at least one page. The scan's
// page count is the result unless the writer fails, whose code then replaces it.
std::int32_t RunBookletMaker(BookletMakerParams& params)
{
    params.capacity = kBookletTableGrowth;
    params.pageCount = 0;
    params.separatorLine = 0;
    params.pagesPerUnit = 1;
    try {
        params.copier.block.assign(kBookletBlockBytes, 0);
        params.pagePositions.assign(params.capacity + 1, 0);
        params.pageSizes.assign(params.capacity + 1, 0);
    } catch (const std::bad_alloc&) {
        params.copier.block.clear();
        params.pagePositions.clear();
        params.pageSizes.clear();
        return BM_NO_MEMORY;
    }
    // A right-hand fold reverses both turns, whatever the caller set: 0 becomes 1, and any other
    // value 0. The change is made in params itself, before the writer reads them.
    if (params.rightHandFold != 0) {
        params.sheetTurn = params.sheetTurn != 0 ? 0 : 1;
        params.pageletTurn = params.pageletTurn != 0 ? 0 : 1;
    }
    std::int32_t result = ScanDscPages(params);
    if (result >= 1) {
        const std::int32_t written = WriteImposedDocument(params);
        if (written < 0) {
            result = written;
        }
    }
    params.pagePositions.clear();
    params.pageSizes.clear();
    params.copier.block.clear();
    return result;
}
