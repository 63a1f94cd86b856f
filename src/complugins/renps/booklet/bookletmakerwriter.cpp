// The booklet maker's second pass: the imposed document.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "complugins/renps/booklet/bookletmaker.h"
#include "complugins/renps/renpsresources.h"
#include "win/wstdio.h"

namespace {

// Goes before the first sheet's first pagelet. The known test makes it do nothing unless the job
// has defined the key in userdict.
const char kBookletCoverMedia[] =
    "% Optional booklet cover media\r\nuserdict /BookletCoverMediaSelOverrides known\r\n{\r\n\tfeaturebegin{\r\n"
    "        userdict /BookletCoverMediaSelOverrides get Q7DBMrlspgd\r\n\t}featurecleanup\r\n}if \r\n";
// The same for the second sheet; the sheets after it get no media text.
const char kBookletBodyMedia[] =
    "% Optional booklet body media\r\nuserdict /BookletBodyMediaSelOverrides known\r\n{\r\n\tfeaturebegin{\r\n"
    "        userdict /BookletBodyMediaSelOverrides get Q7DBMrlspgd\r\n\t}featurecleanup\r\n}if \r\n";
// The new definitions take the operands off the stack, six for definenup and two for startnup, and
// do nothing else. The job's own calls thus still run, but lay out no 2-up.
const char kBookletNupUndone[] =
    "%TvkGreenNup\r\n/definenup{pop pop pop pop pop pop}def\r\n/startnup{pop pop}def\r\n/finalpage{}def\r\n"
    "/tavik$GreenNupUndone true def\r\n";
const char kBookletNupKept[] = "%TvkGreenNup\r\n/tavik$GreenNupUndone false def\r\n";

// A run starts in one of the first three modes. The first two lead to IM_BEFORE_PAGES once their
// prolog or orientation line is handled, and the first "%%Page:" line met there leads to
// IM_AFTER_PAGES, in which comments are copied as they come.
enum tagImposeMode { IM_SMART_UNDONE = 0, IM_BOOKLET_PROLOG = 1, IM_BEFORE_PAGES = 2, IM_AFTER_PAGES = 3 };

// The one write step: an empty text counts as written.
std::int32_t BookletWrite(BookletMakerParams& params, const char* bytes, std::size_t count)
{
    // Success can therefore be 0, which is why callers test for a negative result and the main
    // loop turns 0 into 1.
    if (count == 0) {
        return 0;
    }
    if (params.output == nullptr) {
        return BM_WRITE_FAILED;
    }
    const std::size_t done = std::fwrite(bytes, 1, count, params.output);
    if (done == count) {
        return static_cast<std::int32_t>(count);
    }
    // With nothing written and the stream's error flag set it is a failure; any other shortfall
    // counts as a short write.
    return std::ferror(params.output) != 0 && done == 0 ? BM_WRITE_FAILED : BM_WRITE_SHORT;
}

std::int32_t BookletWriteText(BookletMakerParams& params, const std::string& text)
{
    return BookletWrite(params, text.data(), text.size());
}

// The copier's own text writes: nothing while lines are left out.
std::int32_t BookletCopierWrite(BookletMakerParams& params, const char* bytes, std::size_t count)
{
    return params.copier.suppress ? 0 : BookletWrite(params, bytes, count);
}

template <typename... Values>
std::string BookletFormat(const char* format, Values... values)
{
    // Longer results are cut to 511 characters: snprintf returns the length it would have needed,
    // so that is limited to what the buffer holds. "%%%%Page" in a format comes out as "%%Page".
    char text[512];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, length < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
}

bool BookletSeek(std::FILE* input, std::int64_t position)
{
    // The recorded positions came from ftell, which returns a long, so the cast loses nothing.
    return std::fseek(input, static_cast<long>(position), SEEK_SET) == 0;
}

// The viewing orientation that undoes the 2-up turn; empty to keep the line.
const char* BookletSwappedViewingOrientation(const char* line)
{
    // Starting from 0 makes a line without numbers match none of the cases, so it is kept. "0 -1 1
    // 0", for example, becomes the upright "1 0 0 1".
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    std::sscanf(line, "%%%%ViewingOrientation: %d %d %d %d", &a, &b, &c, &d);
    if (a == 0 && b == -1 && c == 1 && d == 0) {
        return "%%ViewingOrientation: 1 0 0 1\r\n";
    }
    if (a == 1 && b == 0 && c == 0 && d == 1) {
        return "%%ViewingOrientation: 0 1 -1 0\r\n";
    }
    if (a == -1 && b == 0 && c == 0 && d == -1) {
        return "%%ViewingOrientation: 0 -1 1 0\r\n";
    }
    return nullptr;
}

std::int32_t BookletSheetOf(std::int32_t k)
{
    // Four pagelets make a sheet, two on each side: k 1 to 4 lie on sheet 1, 5 to 8 on sheet 2.
    return (k + 3) / 4;
}

std::int32_t BookletSheets(const BookletMakerParams& params)
{
    // Rounded up: 10 pages need 3 sheets, with two pagelets left blank.
    return (params.pageCount + 3) / 4;
}

// The "%%Pages:" line that counts the pages of the imposed document, with
// the line's own line end; empty for a line that leaves the count to the
// trailer ("(atend)"), which stays as it is.
std::string BookletPagesLine(const char* comment, std::size_t length, std::int32_t pages)
{
    // The caller must have matched "%%Pages:" first. On a shorter line the start index would lie
    // past the end, and compare would throw.
    const std::string line(comment, length);
    std::size_t value = std::strlen("%%Pages:");
    while (value < line.size() && (line[value] == ' ' || line[value] == '\t')) {
        ++value;
    }
    if (line.compare(value, 7, "(atend)") == 0) {
        return std::string();
    }
    const std::size_t end = line.find_first_of("\r\n");
    // Anything after the old count is dropped, but the line end is kept: for a 10-page booklet
    // "%%Pages: 10 1\r\n" becomes "%%Pages: 6\r\n".
    return "%%Pages: " + std::to_string(pages) + (end == std::string::npos ? std::string() : line.substr(end));
}

// Copies source page s from its recorded position to the next page, the
// trailer or the end of the input.
std::int32_t BookletCopyPage(BookletMakerParams& params, std::FILE* input, std::int32_t s, std::int32_t k)
{
    // The caller has just moved the input, so what the copier's block still holds belongs to
    // another place and must be thrown away.
    bool restart = true;
    bool pageSetupSeen = false;
    // "%%Page:" and "%%Trailer" lines inside an embedded document do not end the page; they count
    // only at depth 0.
    params.nesting = 0;
    for (;;) {
        const std::int32_t copied = CopyToNextComment(params, input, restart);
        restart = false;
        if (copied < 0) {
            return copied;
        }
        // Tested before the comment is looked at, since at the end of the input there is no
        // comment. The last page may simply end with the file.
        if (params.copier.endOfInput) {
            return 1;
        }
        const char* line = params.copier.comment;
        std::int32_t result = 0;
        // Only the page's first page setup gets the booklet's additions, and they must come right
        // after its opening line, ahead of the page's own setup code.
        if (!pageSetupSeen && StartsWith("%%BeginPageSetup", line)) {
            pageSetupSeen = true;
            result = BookletWrite(params, line, params.copier.commentLength);
            if (result >= 0 && params.booklet != 0) {
                const std::uint32_t size = params.pageSizes[static_cast<std::size_t>(s - 1)];
                if (params.pageSizes[0] != 0) {
                    result = BookletWriteText(params, BookletFormat("%%TVKPageletSetup\n<< /PageSize [%u %u] >> setpagedevice\n",
                                                                    size >> 16, size & 0xFFFF));
                }
                if (result >= 0) {
                    // The first operand is true for a pagelet with a source page; WriteImposedPage
                    // passes false for a blank one. The second is the shift of the sheet that
                    // position k lies on, not of the source page.
                    result = BookletWriteText(
                        params, BookletFormat("true %u Q7DBMps\n\n",
                                              static_cast<unsigned>(BookletSheetShift(params, BookletSheetOf(k)))));
                }
            }
        } else {
            if (StartsWith("%%BeginDocument", line)) {
                ++params.nesting;
            } else if (StartsWith("%%EndDocument", line) && params.nesting > 0) {
                // The depth does not fall below 0: an "%%EndDocument" whose beginning lies before
                // this page is copied like any other comment.
                --params.nesting;
            } else if (params.nesting == 0) {
                if (BookletStartsWithNoCase("%%Page:", line)) {
                    // The line that ends the page is not written, as the next page or the trailer
                    // gets a new one. 1 and 2 both mean success.
                    return 1;
                }
                if (StartsWith("%%Trailer", line) || StartsWith("%%EOF", line)) {
                    return 2;
                }
            }
            result = BookletWrite(params, line, params.copier.commentLength);
        }
        if (result < 0) {
            return result;
        }
    }
}

}  // namespace

std::int32_t BookletTotalCreep(const BookletMakerParams& params)
{
    // Each sheet after the first adds creepPerSheet tenths of a point. 40 pages make 10 sheets,
    // and a creep of 5 gives 9 * 5 / 10 = 4 points.
    return ((BookletSheets(params) - 1) * params.creepPerSheet) / 10;
}

std::int32_t BookletSheetShift(const BookletMakerParams& params, std::int32_t sheet)
{
    // The shift grows from 0 on sheet 1 to half the total creep on the last sheet. With 10 sheets
    // and a creep of 5, sheet 1 gets (4 - 4) / 2 = 0, sheet 5 gets (4 - 2) / 2 = 1 and sheet 10
    // gets (4 - 0) / 2 = 2. Sheet 1 comes to exactly 0 because both terms are then rounded alike.
    return (BookletTotalCreep(params) - ((BookletSheets(params) - sheet) * params.creepPerSheet) / 10) / 2;
}

// Writes the text up to the next line that starts with '%' and stops with that line in the comment
// buffer, unwritten, so that the caller can copy, change or drop it. Returns 1 for a comment and
// also at the end of the input, where endOfInput is set, or a negative code. The rest of the block
// is kept for the next call, so after a seek the caller must pass restart.
std::int32_t CopyToNextComment(BookletMakerParams& params, std::FILE* input, bool restart)
{
    BookletCopier& c = params.copier;
    if (restart) {
        // Makes a '%' that is the very first byte count as the start of a line.
        c.previousByte = '\n';
        c.blockBytes = 0;
        c.scanPosition = 0;
        c.writtenUpTo = 0;
        c.state = BookletCopier::CS_TEXT;
        c.commentLength = 0;
        c.endOfInput = false;
    }
    // The finished comment is cleared only now, because the caller reads it between the calls.
    if (c.state == BookletCopier::CS_COMPLETE) {
        c.state = BookletCopier::CS_TEXT;
        c.commentLength = 0;
    }
    for (;;) {
        while (c.scanPosition < c.blockBytes) {
            const char byte = c.block[c.scanPosition];
            if (c.state == BookletCopier::CS_TEXT) {
                // A '%' further along a line is ordinary PostScript text. Both '\r' and '\n' count
                // as a line end, so files with either kind work.
                if (byte == '%' && (c.previousByte == '\r' || c.previousByte == '\n')) {
                    const std::int32_t w =
                        BookletCopierWrite(params, c.block.data() + c.writtenUpTo, c.scanPosition - c.writtenUpTo);
                    if (w < 0) {
                        return w;
                    }
                    c.state = BookletCopier::CS_INSIDE;
                    c.commentLength = 0;
                    c.comment[c.commentLength++] = byte;
                    // Moving writtenUpTo along with the scan keeps the comment's bytes out of the
                    // next text write.
                    c.writtenUpTo = ++c.scanPosition;
                } else {
                    ++c.scanPosition;
                }
                c.previousByte = byte;
                continue;
            }
            // Inside a comment: its bytes live in the comment buffer only.
            if (byte == '\0' || c.commentLength >= kBookletCommentBytes) {
                // Not a DSC comment after all: plain text.
                const std::int32_t w = BookletCopierWrite(params, c.comment, c.commentLength);
                if (w < 0) {
                    return w;
                }
                c.commentLength = 0;
                c.state = BookletCopier::CS_TEXT;
                // The byte that ended the attempt has not been consumed. It is looked at again as
                // text and written with what follows.
                c.writtenUpTo = c.scanPosition;
                continue;
            }
            c.comment[c.commentLength++] = byte;
            c.previousByte = byte;
            c.writtenUpTo = ++c.scanPosition;
            if (byte == '\r' || byte == '\n') {
                // A "\r\n" pair is taken as one line end when both bytes are in this block. A '\n'
                // that opens the next block is copied as text instead.
                if (byte == '\r' && c.scanPosition < c.blockBytes && c.block[c.scanPosition] == '\n') {
                    c.comment[c.commentLength++] = '\n';
                    c.previousByte = '\n';
                    c.writtenUpTo = ++c.scanPosition;
                }
                // The buffer has two bytes beyond kBookletCommentBytes for this: a comment of 256
                // bytes ending in '\r' can still take its '\n' and the terminating zero.
                c.comment[c.commentLength] = '\0';
                c.state = BookletCopier::CS_COMPLETE;
                return 1;
            }
        }
        // The next read overwrites the block, so its unwritten text must go out first. A comment
        // cut by the block's end needs no such care: its bytes are in the comment buffer, and it
        // goes on in the next block.
        if (c.state == BookletCopier::CS_TEXT) {
            const std::int32_t w =
                BookletCopierWrite(params, c.block.data() + c.writtenUpTo, c.blockBytes - c.writtenUpTo);
            if (w < 0) {
                return w;
            }
        }
        const std::size_t read = std::fread(c.block.data(), 1, kBookletBlockBytes, input);
        if (read == 0 && std::ferror(input) != 0) {
            return BM_COPY_READ_ERROR;
        }
        c.blockBytes = read;
        c.scanPosition = 0;
        c.writtenUpTo = 0;
        if (read == 0) {
            // A last line without its line end is still the job's text.
            if (c.state == BookletCopier::CS_INSIDE) {
                const std::int32_t w = BookletCopierWrite(params, c.comment, c.commentLength);
                if (w < 0) {
                    return w;
                }
                c.state = BookletCopier::CS_TEXT;
                c.commentLength = 0;
            }
            // An empty comment matches no prefix. The return value is 1 as for a comment, so
            // callers have to look at endOfInput.
            c.comment[0] = '\0';
            c.endOfInput = true;
            return 1;
        }
    }
}

// Gives the source page for pagelet k, counting from 1. With 8 positions the order is 8 1, 2 7, 6
// 3, 4 5, and with subsequentRotation 1 8, 7 2, 3 6, 5 4. The two pages of a side add up to
// positions + 1. A result above the page count stands for a blank.
std::int32_t GetSourcePageForPosition(const BookletMakerParams& params, std::int32_t positions, std::int32_t k)
{
    if (params.booklet == 0) {
        return k;
    }
    const std::int32_t t = positions;
    // The place on the sheet, 1 to 4; the order repeats with every sheet.
    const std::int32_t d = k % 4 == 0 ? 4 : k % 4;
    if (params.subsequentRotation == 0) {
        switch (d) {
        case 1:
            return t - (k - 1) / 2;
        case 2:
            return k / 2;
        case 3:
            return (k + 1) / 2;
        default:
            return t - (k - 2) / 2;
        }
    }
    switch (d) {
    case 1:
        return (k + 1) / 2;
    case 2:
    case 3:
        return t - (k - 1) / 2;
    default:
        return (k + 1) / 2;
    }
}

std::int32_t WriteImposedPage(BookletMakerParams& params, std::FILE* input, std::int32_t source, std::int32_t k)
{
    // A source outside the document is padding. The test comes before any use of the source as a
    // table index.
    const bool blank = source < 1 || source > params.pageCount;
    if (params.booklet == 0) {
        if (blank) {
            // Without a booklet, padding puts nothing in the output. It still returns 1, because
            // the caller takes 0 or less as a failure.
            return 1;
        }
        if (!BookletSeek(input, params.pagePositions[static_cast<std::size_t>(source - 1)])) {
            return BM_WRITER_PAGE_SEEK;
        }
        const std::int32_t w = BookletWriteText(params, BookletFormat("%%%%Page: %u %u\r\n", source, source));
        return w < 0 ? w : BookletCopyPage(params, input, source, k);
    }
    if (!blank && !BookletSeek(input, params.pagePositions[static_cast<std::size_t>(source - 1)])) {
        return BM_WRITER_PAGE_SEEK;
    }
    const std::int32_t sheet = BookletSheetOf(k);
    const unsigned shift = static_cast<unsigned>(BookletSheetShift(params, sheet));
    std::int32_t w = 0;
    // The two pagelets of a side share one "%%Page:" line, so only odd k writes it. Its second
    // number is the side: k = 7 opens side 4. The first is the source page of the side's first
    // pagelet, or 0 for a blank.
    if (k % 2 == 1) {
        w = BookletWriteText(params, BookletFormat("%%%%Page: %u %u\n", blank ? 0u : static_cast<unsigned>(source),
                                                   static_cast<unsigned>((k + 1) / 2)));
    }
    if (w >= 0) {
        w = BookletWriteText(params, BookletFormat("%%%%TVKPagelet: %u of 2\n", k % 2 == 1 ? 1u : 2u));
    }
    // Once in each pass, ahead of the first pagelet. PostScript operands go by position, so the
    // order of these 13 values must stay as it is. The gutter is widened by the whole creep: 18
    // points with a creep of 4 are passed as 22.
    if (w >= 0 && k == 1) {
        w = BookletWriteText(
            params, BookletFormat("%d %d %d %d %d %d %d %d %d %d %s %s %d Q7DBMi\n\n", params.copies, 0, 0,
                                  params.sheetWidth, params.sheetLength, params.customSize, params.xMargin,
                                  params.yMargin, BookletTotalCreep(params) + params.gutter, params.outlineStyle,
                                  params.sheetTurn != 0 ? "true" : "false", params.pageletTurn != 0 ? "true" : "false",
                                  2));
    }
    // True for the first pagelet of a sheet, so the media text comes before anything on that sheet
    // is drawn.
    if (w >= 0 && k % 4 == 1) {
        if (sheet == 1) {
            w = BookletWrite(params, kBookletCoverMedia, sizeof kBookletCoverMedia - 1);
        } else if (sheet == 2) {
            w = BookletWrite(params, kBookletBodyMedia, sizeof kBookletBodyMedia - 1);
        }
    }
    if (w < 0) {
        return w;
    }
    // A blank pagelet has nothing to copy, so it gets a minimal page of its own: a page setup with
    // the sheet's shift and a showpage, which keeps two pagelets on every side.
    if (blank) {
        w = BookletWriteText(params, "%%BeginPageSetup\n");
        if (w >= 0) {
            w = BookletWriteText(params, BookletFormat("%%TVKPageletSetup\nfalse %u Q7DBMps\n\n", shift));
        }
        if (w >= 0) {
            w = BookletWriteText(params, "%%EndPageSetup\n\n");
        }
        if (w >= 0) {
            w = BookletWriteText(params, "showpage\n\n");
        }
        return w;
    }
    return BookletCopyPage(params, input, source, k);
}

std::int32_t WriteImposedDocument(BookletMakerParams& params)
{
    // Entry 0 holds page 1's size, or the document setup's when the page names none. If the scan
    // found neither, the caller's sheet size stays.
    if (params.sizeFromDevmode != 0 && params.pageSizes[0] != 0) {
        params.sheetWidth = static_cast<std::int32_t>(params.pageSizes[0] >> 16);
        params.sheetLength = static_cast<std::int32_t>(params.pageSizes[0] & 0xFFFF);
    }
    // The count that positions is rounded up to: a whole sheet of four for a booklet, both sides
    // when printing duplex, a single page otherwise.
    params.pagesPerUnit = params.booklet != 0 ? 4 : (params.duplex == 1 ? 1 : 2);
    char* line = new (std::nothrow) char[kBookletLineBytes];
    if (line == nullptr) {
        return BM_WRITER_NO_LINE_BUFFER;
    }
    params.output = _wfopen(params.outputPath.c_str(), u"wb");
    if (params.output == nullptr) {
        delete[] line;
        return BM_WRITER_CANNOT_CREATE;
    }
    std::FILE* input = _wfopen(params.inputPath.c_str(), u"rb");
    if (input == nullptr) {
        std::fclose(params.output);
        params.output = nullptr;
        delete[] line;
        return BM_WRITER_CANNOT_OPEN;
    }
    const std::int32_t units = params.pagesPerUnit;
    // Rounded up to whole units: a 10-page booklet has 12 positions, and 5 pages printed duplex
    // have 6.
    const std::int32_t positions = ((params.pageCount + units - 1) / units) * units;
    // With driver collation the whole run of pages is written once for each copy.
    const std::int32_t passes = params.driverCollation != 0 && params.copies > 1 ? params.copies : 1;
    // With the default threshold of 2, only a one-page document has its 2-up undone.
    const bool undone = params.smart2Up != 0 && params.pageCount < params.smartUndoThreshold;
    // The sheet sides the imposed document prints on: a booklet's, one
    // "%%Page:" comment each (two pagelets on each), or smart 2-up's, one
    // page a sheet when the 2-up is undone, else two (the core driver's
    // layout, whose "%%Page:" comments stay one a page).
    const std::int32_t imposedPages = params.booklet != 0 ? positions / 2 * passes
                                      : undone            ? params.pageCount * passes
                                                          : (params.pageCount * passes + 1) / 2;
    int mode = params.booklet != 0 ? IM_BOOKLET_PROLOG : (undone ? IM_SMART_UNDONE : IM_BEFORE_PAGES);
    std::int32_t result = 1;
    // The scan's line numbers and positions count from the start of the file, so dropping lines
    // here does not shift the page positions. Reaching the end early is no error by itself.
    for (std::int32_t dropped = 0; dropped < params.separatorLine; ++dropped) {
        if (std::fgets(line, static_cast<int>(kBookletLineBytes), input) == nullptr) {
            if (std::ferror(input) != 0) {
                result = BM_WRITER_SEPARATOR_READ;
            }
            break;
        }
    }
    bool restart = true;
    params.copier.suppress = false;
    while (result > 0) {
        result = CopyToNextComment(params, input, restart);
        restart = false;
        // The copier has already written the text before the end, so there is nothing left to do,
        // and result is still positive.
        if (result < 0 || params.copier.endOfInput) {
            break;
        }
        const char* comment = params.copier.comment;
        const std::size_t length = params.copier.commentLength;
        // Tested in every mode, so a count that stands in the trailer is replaced as well. An
        // empty string means another comment or an "(atend)" line, and the branches below deal
        // with it.
        const std::string pagesLine =
            StartsWith("%%Pages:", comment) ? BookletPagesLine(comment, length, imposedPages) : std::string();
        if (!pagesLine.empty()) {
            // DSC readers count the imposed pages, not the document's.
            result = BookletWriteText(params, pagesLine);
        } else if (mode == IM_SMART_UNDONE && StartsWith("%%OID_ATT_CONTENT_ORIENTATION", comment)) {
            result = BookletWriteText(params, std::strstr(comment, "PORTRAIT") != nullptr
                                                  ? "%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_LANDSCAPE;\r\n"
                                                  : "%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\r\n");
        } else if (mode == IM_SMART_UNDONE && StartsWith("%%ViewingOrientation:", comment)) {
            const char* swapped = BookletSwappedViewingOrientation(comment);
            result = swapped != nullptr ? BookletWriteText(params, swapped) : BookletWrite(params, comment, length);
            // Only the first viewing orientation is swapped; a later one is copied unchanged.
            mode = IM_BEFORE_PAGES;
        } else if (mode == IM_BOOKLET_PROLOG && StartsWith("%%BeginProlog", comment)) {
            // The procedure set goes in right after the prolog's opening line, which puts its
            // definitions ahead of the pages that call them.
            result = BookletWrite(params, comment, length);
            if (result >= 0 && params.embeddedHeader != 0) {
                // Leave out the wrapper up to the embedded document's own prolog.
                params.copier.suppress = true;
                do {
                    result = CopyToNextComment(params, input, false);
                } while (result > 0 && !params.copier.endOfInput && !StartsWith("%%BeginProlog", params.copier.comment));
                params.copier.suppress = false;
                if (result > 0 && params.copier.endOfInput) {
                    result = BM_WRITER_EMBEDDED_PROLOG;
                }
                if (result > 0) {
                    result = BookletWrite(params, params.copier.comment,
                                          std::min<std::size_t>(params.copier.commentLength, 259));
                }
            }
            if (result >= 0) {
                const std::string procset = RenPsFindPsProcResource(static_cast<int>(params.procsetResourceId));
                result = procset.empty() ? BM_WRITER_PROCSET : BookletWrite(params, procset.data(), procset.size());
                if (result >= 0) {
                    result = BookletWrite(params, "\n", 1);
                }
                if (result < 0) {
                    // Whatever went wrong in this step, a missing resource or a failed write, is
                    // reported as the one procedure set code.
                    result = BM_WRITER_PROCSET;
                }
            }
            mode = IM_BEFORE_PAGES;
        } else if (mode == IM_BEFORE_PAGES && BookletStartsWithNoCase("%%Page:", comment)) {
            // All pages are written from here by seeking in the input, so this "%%Page:" line
            // itself is not copied. The mode changes first so that this happens only once.
            mode = IM_AFTER_PAGES;
            std::int32_t last = 1;
            for (std::int32_t pass = 0; pass < passes; ++pass) {
                for (std::int32_t k = 1; k <= positions; ++k) {
                    const std::int32_t s = GetSourcePageForPosition(params, positions, k);
                    // The 2-up text belongs ahead of page 1 wherever the order puts it: in a
                    // booklet that can be the second pagelet, k = 2.
                    if (s == 1) {
                        const std::int32_t w = undone ? BookletWrite(params, kBookletNupUndone, sizeof kBookletNupUndone - 1)
                                                      : BookletWrite(params, kBookletNupKept, sizeof kBookletNupKept - 1);
                        if (w < 0) {
                            last = w;
                            continue;
                        }
                    }
                    // Positions beyond the last page are passed as -1, which WriteImposedPage
                    // takes as blank.
                    last = WriteImposedPage(params, input, s > params.pageCount ? -1 : s, k);
                }
            }
            if (last <= 0) {
                result = last;
                break;
            }
            // Copying goes on from the trailer. Its recorded position lies after the "%%Trailer"
            // line, so the line is written anew. An entry of 0 means there is no single trailer to
            // return to, and the input is moved to its end, where the next call to the copier
            // finishes the loop.
            const std::int64_t trailer = params.pagePositions[static_cast<std::size_t>(params.pageCount)];
            if (trailer != 0) {
                if (!BookletSeek(input, trailer)) {
                    result = BM_WRITER_TRAILER_SEEK;
                    break;
                }
                result = BookletWriteText(params, "%%Trailer\n");
            } else if (std::fseek(input, 0, SEEK_END) != 0) {
                result = BM_WRITER_END_SEEK;
                break;
            }
            // The pages moved both the input and the copier's block, so the copier must start
            // afresh at the new position.
            restart = true;
            if (result >= 0) {
                result = 1;
            }
        } else {
            result = BookletWrite(params, comment, length);
        }
        // A write of nothing gives 0, which would otherwise end the loop as if it had failed.
        if (result == 0) {
            result = 1;
        }
    }
    // fclose writes out what is still buffered, so a full disk may show only here. An earlier
    // error code is kept.
    if (std::fclose(params.output) != 0 && result > 0) {
        result = BM_WRITE_FAILED;
    }
    params.output = nullptr;
    std::fclose(input);
    delete[] line;
    // The caller needs only success or an error code; the page count it returns is the scan's.
    return result > 0 ? 1 : result;
}
