#include "toolbelt/cabinetfile.h"

#include <mspack.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CabDecompressorDeleter {
    void operator()(mscab_decompressor* decompressor) const { mspack_destroy_cab_decompressor(decompressor); }
};

std::vector<std::string> CabNameComponents(const std::string& name)
{
    std::vector<std::string> parts(1);
    for (const char c : name) {
        if (c == '\\' || c == '/') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    return parts;
}

// Only plain files and folders, and no link anywhere below the folder.
bool HoldsOnlyFilesAndFolders(const fs::path& folder, std::string& reason)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error) {
            break;
        }
        if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
            reason = "the unpacked entry " + it->path().filename().string() + " is neither a file nor a folder";
            return false;
        }
    }
    if (error) {
        reason = "the unpacked files could not be checked: " + error.message();
        return false;
    }
    return true;
}

// Makes the folders of an entry's path below root, refusing any that exists
// as something other than a folder.
bool MakeEntryFolders(const fs::path& root, const std::vector<std::string>& parts)
{
    fs::path folder = root;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        folder /= parts[i];
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return false;
        }
    }
    return true;
}

// Moves each top-level entry of the unpacked folder into the destination;
// an entry already there is moved aside first and removed afterwards.
bool PlaceUnpackedEntries(const fs::path& unpacked, const fs::path& destination, std::string& reason)
{
    std::error_code error;
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(unpacked, error)) {
        entries.push_back(entry.path());
    }
    if (error) {
        reason = "the unpacked folder could not be read: " + error.message();
        return false;
    }
    for (const fs::path& entry : entries) {
        const fs::path target = destination / entry.filename();
        const fs::path aside = unpacked.string() + ".old-" + entry.filename().string();
        const bool replacing = fs::symlink_status(target, error).type() != fs::file_type::not_found;
        if (replacing && ::rename(target.c_str(), aside.c_str()) != 0) {
            reason = "the installed " + entry.filename().string() + " could not be moved aside";
            return false;
        }
        if (::rename(entry.c_str(), target.c_str()) != 0) {
            if (replacing) {
                ::rename(aside.c_str(), target.c_str());
            }
            reason = "the unpacked " + entry.filename().string() + " could not be moved into place";
            return false;
        }
        if (replacing) {
            fs::remove_all(aside, error);
        }
    }
    return true;
}

}  // namespace

bool CabinetFile::IsSafeEntryName(const std::string& name)
{
    if (name.empty() || name.size() > 1024) {
        return false;
    }
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == ':') {  // controls; a drive ("C:") or a stream
            return false;
        }
    }
    for (const std::string& part : CabNameComponents(name)) {
        // An empty part is a leading separator (an absolute name) or a doubled one.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

bool CabinetFile::Unpack(const std::string& cabinetPath, const std::string& destinationFolder, std::string& reason)
{
    int selfTest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selfTest);
    if (selfTest != MSPACK_ERR_OK) {
        reason = "the cabinet library is not usable";
        return false;
    }
    std::unique_ptr<mscab_decompressor, CabDecompressorDeleter> decompressor(mspack_create_cab_decompressor(nullptr));
    if (!decompressor) {
        reason = "the cabinet library is not usable";
        return false;
    }
    mscabd_cabinet* cabinet = decompressor->open(decompressor.get(), cabinetPath.c_str());
    if (cabinet == nullptr) {
        reason = "the file is not a readable cabinet";
        return false;
    }
    const auto closeCabinet = [&] { decompressor->close(decompressor.get(), cabinet); };

    std::uint64_t total = 0;
    std::size_t count = 0;
    std::set<std::string> names;
    for (const mscabd_file* file = cabinet->files; file != nullptr; file = file->next) {
        const std::string name = file->filename != nullptr ? file->filename : "";
        if (!IsSafeEntryName(name)) {
            reason = "the cabinet holds the name \"" + name + "\", which leaves its folder";
            closeCabinet();
            return false;
        }
        std::string key;
        for (const std::string& part : CabNameComponents(name)) {
            key += "/" + part;
        }
        total += file->length;
        if (++count > kMaxEntries || total > kMaxUnpackedBytes || !names.insert(key).second) {
            reason = count > kMaxEntries || total > kMaxUnpackedBytes ? "the cabinet unpacks to too much"
                                                                      : "the cabinet names \"" + name + "\" twice";
            closeCabinet();
            return false;
        }
    }
    if (count == 0) {
        reason = "the cabinet holds no files";
        closeCabinet();
        return false;
    }

    std::string pattern = destinationFolder + "/.unpack-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        reason = "no folder to unpack into could be made in " + destinationFolder;
        closeCabinet();
        return false;
    }
    const fs::path unpacked = pattern;
    bool ok = true;
    for (mscabd_file* file = cabinet->files; ok && file != nullptr; file = file->next) {
        const std::vector<std::string> parts = CabNameComponents(file->filename);
        fs::path target = unpacked;
        for (const std::string& part : parts) {
            target /= part;
        }
        if (!MakeEntryFolders(unpacked, parts) ||
            decompressor->extract(decompressor.get(), file, target.c_str()) != MSPACK_ERR_OK) {
            reason = std::string("the cabinet entry \"") + file->filename + "\" could not be unpacked";
            ok = false;
        }
    }
    closeCabinet();
    ok = ok && HoldsOnlyFilesAndFolders(unpacked, reason);
    ok = ok && PlaceUnpackedEntries(unpacked, destinationFolder, reason);
    std::error_code error;
    fs::remove_all(unpacked, error);
    return ok;
}

bool CabinetFile::UnpackWhenPresent(const std::string& cabinetPath, const std::string& destinationFolder,
                                    std::string& reason)
{
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(cabinetPath, error))) {
        return true;
    }
    std::filesystem::create_directories(destinationFolder, error);
    if (error) {
        reason = "the folder " + destinationFolder + " cannot be made";
        return false;
    }
    return Unpack(cabinetPath, destinationFolder, reason);
}
