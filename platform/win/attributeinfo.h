// The job attributes a printer driver reports to the spooler
// (QueryJobAttributes): how many pages go on one side of a sheet, who lays
// them out and who makes the copies. Every level's record begins with the
// level-1 fields, which are the ones filled here.
#pragma once

#include "win/windows.h"

struct ATTRIBUTE_INFO_1 {
    DWORD dwJobNumberOfPagesPerSide;
    DWORD dwDrvNumberOfPagesPerSide;
    DWORD dwNupBorderFlags;
    DWORD dwJobPageOrderFlags;
    DWORD dwDrvPageOrderFlags;
    DWORD dwJobNumberOfCopies;
    DWORD dwDrvNumberOfCopies;
};

// dwNupBorderFlags.
constexpr DWORD BORDER_PRINT = 0x00000000;
constexpr DWORD NO_BORDER_PRINT = 0x00000001;
// dwJobPageOrderFlags.
constexpr DWORD BOOKLET_PRINT = 0x00000002;
