// The per-job record of soft collation: the rendering plug-in fills what
// the job is (copies, languages, pages, sides, pages per sheet, the preset
// flags) and hands it with the spooled job to WorkflowBase::PatchSpoolFile;
// the patcher completes the rest while it works.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

struct SoftCollationRequest {
    // The driver-kind bits of the languages.
    static constexpr std::uint64_t kPostScript = 0x200;
    static constexpr std::uint64_t kPcl6 = 0x40;
    static constexpr std::uint64_t kPcl5 = 0x80;

    // True until the first spool call of the job: only that call patches.
    bool pending = true;
    std::int32_t copies = 1;
    std::uint64_t languages = 0;
    std::uint32_t pages = 0;
    // "sides" (5420 one-sided) and "tkdv-page-layout" (7240 1-up).
    std::int32_t sides = 5420;
    std::int32_t pagesPerSheet = 7240;
    // The two flags below are the caller's and are not computed.
    bool presetFlags = false;
    HANDLE file = INVALID_HANDLE_VALUE;
    std::int64_t firstPageOffset = -1;
    std::int64_t setupOffset = -1;
    std::int64_t trailerOffset = -1;
    // Read on first need; 0: not yet read.
    std::int64_t fileSize = 0;
    std::int32_t blankPagesAdded = 0;
    bool addBlankBackSide = false;
    bool finishNUpSheet = false;
    bool repeatFromSetup = false;
    CXString outputPath;
};
