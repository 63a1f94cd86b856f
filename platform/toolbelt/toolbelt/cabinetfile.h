// Unpacking of cabinet files (libmspack). A cabinet comes from outside, so
// its names and sizes are checked before anything is written: an absolute
// name, a drive or a "." or ".." component, a control character, a
// duplicate name, more than kMaxEntries files or more than kMaxUnpackedBytes
// in all refuse the whole cabinet. The files are unpacked into a new
// owner-only folder inside the destination; only when every file is out and
// the tree holds nothing but plain files and folders does each top-level
// entry take its place in the destination (an entry of that name already
// there is replaced). A refused or failed unpack leaves the destination as
// it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CabinetFile {
public:
    static constexpr std::uint64_t kMaxUnpackedBytes = 512ull * 1024ull * 1024ull;
    static constexpr std::size_t kMaxEntries = 20000;

    // False, with the reason, when the cabinet cannot be read, is refused or
    // cannot be placed. The destination folder must exist.
    static bool Unpack(const std::string& cabinetPath, const std::string& destinationFolder, std::string& reason);

    // The same for a cabinet a driver may leave out: true, with nothing
    // done, when there is no file at the path; the destination folder is
    // made when missing.
    static bool UnpackWhenPresent(const std::string& cabinetPath, const std::string& destinationFolder,
                                  std::string& reason);

    // Whether a name of a cabinet entry ("\" or "/" separated) stays inside
    // the folder it is unpacked into.
    static bool IsSafeEntryName(const std::string& name);
};
