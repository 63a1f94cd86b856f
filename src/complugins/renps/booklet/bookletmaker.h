// The booklet maker: a self-contained engine over DSC-structured PostScript
// text. Its first pass (ScanDscPages) finds every page of a spooled job, its
// file position and its page size; its second pass (WriteImposedDocument)
// writes the imposed document: for a booklet the pages in saddle-stitch
// order, two pagelets a sheet side, placed by the booklet procedure set;
// for smart 2-up the pages in their own order, with the core driver's 2-up
// layout switched off when the document is too short for it.
//
// Every count is the caller's record; nothing survives RunBookletMaker but
// the output file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

// The maker's result codes: a page count (> 0), 0 for no pages, or one of these.
enum tagBookletMakerResult : std::int32_t {
    BM_WRITE_SHORT = -1,              // a write wrote fewer bytes than asked
    BM_WRITE_FAILED = -2,             // a write failed
    BM_SCAN_NO_LINE_BUFFER = -101,    // no memory for the scan's line buffer
    BM_SCAN_CANNOT_OPEN = -102,       // the spool file cannot be opened
    BM_SCAN_READ_ERROR = -103,        // read error during the scan
    BM_ALREADY_IMPOSED = -104,        // the document holds the booklet procedure set
    BM_SCAN_SETUP_EOF = -105,         // end of file in the setup, or the position table cannot grow
    BM_SCAN_SIZE_TABLE = -106,        // the page-size table cannot grow
    BM_SCAN_PAGE_POSITION = -107,     // no file position after a "%%Page:" line
    BM_SCAN_TRAILER_POSITION = -108,  // no file position after "%%Trailer"
    BM_SCAN_EMBEDDED_SETUP_EOF = -109,  // end of file in an embedded document's setup
    BM_SCAN_PAGE_SETUP_EOF = -110,    // end of file in a page setup
    BM_WRITER_NO_LINE_BUFFER = -201,  // no memory for the writer's line buffer
    BM_WRITER_CANNOT_CREATE = -202,   // the output file cannot be created
    BM_WRITER_CANNOT_OPEN = -204,     // the input cannot be opened
    BM_WRITER_SEPARATOR_READ = -205,  // read error while dropping the separator lines
    BM_WRITER_EMBEDDED_PROLOG = -206,  // end of file before the embedded document's prolog
    BM_WRITER_PROCSET = -207,         // the procedure set cannot be found, loaded or written
    BM_WRITER_TRAILER_SEEK = -209,    // the input cannot be set to the trailer
    BM_WRITER_END_SEEK = -210,        // the input cannot be set to its end
    BM_WRITER_PAGE_SEEK = -301,       // the input cannot be set to a source page
    BM_FIND_SETUP_EOF = -401,         // FindSetupPageSize reached the end of the file
    BM_COPY_READ_ERROR = -501,        // read error while copying
    BM_NO_MEMORY = -1002,             // no memory for the tables or the block buffer
};

constexpr std::uint32_t kBookletTableGrowth = 100;
constexpr std::size_t kBookletLineBytes = 1024;
constexpr std::size_t kBookletBlockBytes = 4096;
constexpr std::size_t kBookletCommentBytes = 256;

// The copier's state (CopyToNextComment).
struct BookletCopier {
    enum tagCommentState { CS_TEXT, CS_INSIDE, CS_COMPLETE };
    std::vector<char> block;  // kBookletBlockBytes
    std::size_t blockBytes = 0;
    std::size_t scanPosition = 0;
    std::size_t writtenUpTo = 0;
    char previousByte = '\n';
    tagCommentState state = CS_TEXT;
    char comment[kBookletCommentBytes + 2] = {};
    std::size_t commentLength = 0;
    bool endOfInput = false;
    // Set while the writer leaves lines out (the wrapper of an embedded document).
    bool suppress = false;
};

struct BookletMakerParams {
    // Settings, filled by the front end.
    HMODULE procsetModule = nullptr;
    std::uint32_t procsetResourceId = 0;
    CXString inputPath;
    CXString outputPath;
    std::int32_t duplex = 1;
    std::int32_t booklet = 0;
    std::int32_t smart2Up = 0;
    std::int32_t copies = 1;
    std::int32_t collate = 0;
    std::int32_t sizeFromDevmode = 1;
    std::int32_t sheetWidth = 0;
    std::int32_t sheetLength = 0;
    std::int32_t customSize = 0;
    std::int32_t xMargin = 0;
    std::int32_t yMargin = 0;
    std::int32_t gutter = 0;
    std::int32_t creepPerSheet = 0;  // tenths of a point
    std::int32_t rightHandFold = 0;
    std::int32_t outlineStyle = 0;
    std::int32_t sheetTurn = 0;
    std::int32_t pageletTurn = 0;
    std::int32_t pageletsPerSide = 2;
    std::int32_t smartUndoThreshold = 2;
    std::int32_t driverCollation = 0;
    std::int32_t subsequentRotation = 0;

    // Working state of the scan.
    std::int32_t pageCount = 0;
    std::int32_t embeddedHeader = 0;
    std::vector<std::int64_t> pagePositions;  // capacity + 1 entries
    std::vector<std::uint32_t> pageSizes;     // (width << 16) | length
    std::uint32_t capacity = kBookletTableGrowth;
    std::int32_t separatorLine = 0;

    // Working state of the writer.
    std::FILE* output = nullptr;
    BookletCopier copier;
    std::int32_t pagesPerUnit = 1;
    std::int32_t nesting = 0;
};

// The line begins with every character of the prefix (case-sensitive).
bool StartsWith(const char* prefix, const char* line);
// The same, whatever the letter case.
bool BookletStartsWithNoCase(const char* prefix, const char* line);

std::int32_t RunBookletMaker(BookletMakerParams& params);
std::int32_t ScanDscPages(BookletMakerParams& params);
// The last /PageSize before the end marker as (width << 16) | length, 0 when
// none, BM_FIND_SETUP_EOF at the end of the file. buffer holds kBookletLineBytes.
// lines, when given, counts the lines read, so that the scan's line numbers
// stay those the writer drops by.
std::int32_t FindSetupPageSize(std::FILE* file, char* buffer, const char* endMarker, std::int32_t* lines = nullptr);

std::int32_t WriteImposedDocument(BookletMakerParams& params);
std::int32_t CopyToNextComment(BookletMakerParams& params, std::FILE* input, bool restart);
std::int32_t GetSourcePageForPosition(const BookletMakerParams& params, std::int32_t positions, std::int32_t k);
std::int32_t WriteImposedPage(BookletMakerParams& params, std::FILE* input, std::int32_t source, std::int32_t k);
// The sheet shift of sheet n, in points.
std::int32_t BookletSheetShift(const BookletMakerParams& params, std::int32_t sheet);
// The total creep, in points.
std::int32_t BookletTotalCreep(const BookletMakerParams& params);
