/*
 * Provides named memory mappings and named locks within one process, all in a single table under
 * one mutex. A mapping is a zeroed byte vector owned jointly by its handles and its mapped views,
 * while the name table holds only a weak reference. Creating or opening gives a handle, and
 * MapViewOfFile turns that into an address inside the vector. The memory is freed when the last
 * handle is closed and the last view unmapped, in either order.
 */
#include "win/namedobjects.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win/lasterror.h"

namespace {

struct FileMappingObject {
    std::u16string name;
    // Never resized, so views stay valid.
    std::vector<std::uint8_t> bytes;
};

// Every named object of the process. It lives as long as the process (never
// destroyed, so modules unloading at exit still find it).
struct NamedObjects {
    std::mutex mutex;
    std::unordered_map<std::u16string, std::weak_ptr<FileMappingObject>> mappingsByName;
    std::unordered_map<std::uintptr_t, std::shared_ptr<FileMappingObject>> handles;
    // View address -> mapping and how often that address is mapped.
    std::map<const std::uint8_t*, std::pair<std::shared_ptr<FileMappingObject>, int>> views;
    // Far above any file descriptor, and never reused.
    std::uintptr_t nextHandle = std::uintptr_t{1} << 40;

    std::unordered_map<std::string, std::unique_ptr<std::mutex>> locks;
};

NamedObjects& TheNamedObjects()
{
    static NamedObjects* const objects = new NamedObjects;
    return *objects;
}

// Under the lock: a new handle to the mapping.
HANDLE NewMappingHandle(NamedObjects& objects, const std::shared_ptr<FileMappingObject>& mapping)
{
    const std::uintptr_t handle = objects.nextHandle++;
    objects.handles.emplace(handle, mapping);
    return reinterpret_cast<HANDLE>(handle);
}

// Under the lock: the mapping of that name while it lives.
std::shared_ptr<FileMappingObject> FindLiveMapping(NamedObjects& objects, const std::u16string& name)
{
    const auto found = objects.mappingsByName.find(name);
    if (found == objects.mappingsByName.end()) {
        return nullptr;
    }
    // Locking the weak reference also keeps the mapping alive for the caller. An expired entry is
    // erased on sight, so the name can be created afresh.
    std::shared_ptr<FileMappingObject> mapping = found->second.lock();
    if (mapping == nullptr) {
        objects.mappingsByName.erase(found);
    }
    return mapping;
}

// Under the lock: forgets the name once nothing holds its mapping.
void ForgetNameIfUnused(NamedObjects& objects, std::shared_ptr<FileMappingObject> mapping)
{
    if (mapping == nullptr || mapping->name.empty()) {
        return;
    }
    const std::u16string name = mapping->name;
    // This must be the last reference the caller holds, which is why callers move theirs in: while
    // one is left, the weak entry does not look expired and the look-up below would keep it. The
    // name is copied first because the mapping may die here.
    mapping.reset();
    FindLiveMapping(objects, name);
}

}  // namespace

HANDLE CreateFileMappingW(HANDLE file, void* /*attributes*/, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name)
{
    if (file != INVALID_HANDLE_VALUE || protect != PAGE_READWRITE || maximumSizeLow == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (maximumSizeHigh != 0 || maximumSizeLow > kLargestFileMapping) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const std::u16string key = name != nullptr ? std::u16string(name) : std::u16string();
    NamedObjects& objects = TheNamedObjects();
    std::lock_guard<std::mutex> lock(objects.mutex);
    if (!key.empty()) {
        if (std::shared_ptr<FileMappingObject> existing = FindLiveMapping(objects, key)) {
            // The existing mapping keeps its own size; the size asked for is not compared with it.
            // The handle is as good as a new one, so only ERROR_ALREADY_EXISTS tells the caller
            // that the bytes may be in use.
            HANDLE handle = NewMappingHandle(objects, existing);
            SetLastError(ERROR_ALREADY_EXISTS);
            return handle;
        }
    }
    auto mapping = std::make_shared<FileMappingObject>();
    mapping->name = key;
    mapping->bytes.assign(maximumSizeLow, 0);
    if (!key.empty()) {
        objects.mappingsByName[key] = mapping;
    }
    HANDLE handle = NewMappingHandle(objects, mapping);
    SetLastError(ERROR_SUCCESS);
    return handle;
}

HANDLE OpenFileMappingW(DWORD /*desiredAccess*/, BOOL /*inheritHandle*/, LPCWSTR name)
{
    if (name == nullptr || *name == u'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    NamedObjects& objects = TheNamedObjects();
    std::lock_guard<std::mutex> lock(objects.mutex);
    std::shared_ptr<FileMappingObject> mapping = FindLiveMapping(objects, name);
    if (mapping == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return NewMappingHandle(objects, mapping);
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD /*desiredAccess*/, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     SIZE_T bytesToMap)
{
    NamedObjects& objects = TheNamedObjects();
    std::lock_guard<std::mutex> lock(objects.mutex);
    const auto found = objects.handles.find(reinterpret_cast<std::uintptr_t>(mapping));
    if (found == objects.handles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const std::shared_ptr<FileMappingObject>& object = found->second;
    const std::size_t size = object->bytes.size();
    // The offset is checked first, so the subtraction cannot wrap, and no sum is formed that could
    // overflow. In a mapping of 100 bytes, offset 40 allows up to 60 bytes and offset 100 is
    // refused.
    if (fileOffsetHigh != 0 || fileOffsetLow >= size || bytesToMap > size - fileOffsetLow) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::uint8_t* view = object->bytes.data() + fileOffsetLow;
    // Mapping the same offset twice gives the same address, so views are counted by address and
    // need as many unmaps. A new entry starts with a count of 0.
    auto& entry = objects.views[view];
    // This reference keeps the bytes alive when the handle is closed while the view is still
    // mapped.
    entry.first = object;
    ++entry.second;
    return view;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress)
{
    NamedObjects& objects = TheNamedObjects();
    std::lock_guard<std::mutex> lock(objects.mutex);
    const auto found = objects.views.find(static_cast<const std::uint8_t*>(baseAddress));
    if (found == objects.views.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (--found->second.second == 0) {
        // Moved out before the entry is erased, so that no reference remains in the table when
        // ForgetNameIfUnused looks whether the mapping still lives.
        std::shared_ptr<FileMappingObject> mapping = std::move(found->second.first);
        objects.views.erase(found);
        ForgetNameIfUnused(objects, std::move(mapping));
    }
    return TRUE;
}

bool CloseNamedObjectHandle(HANDLE object)
{
    NamedObjects& objects = TheNamedObjects();
    std::lock_guard<std::mutex> lock(objects.mutex);
    const auto found = objects.handles.find(reinterpret_cast<std::uintptr_t>(object));
    if (found == objects.handles.end()) {
        // An unknown handle gives false and leaves the last error as it was.
        return false;
    }
    std::shared_ptr<FileMappingObject> mapping = std::move(found->second);
    objects.handles.erase(found);
    // Views still mapped hold their own references, so the mapping and its name last until those
    // are unmapped.
    ForgetNameIfUnused(objects, std::move(mapping));
    return true;
}

std::mutex& GetProcessNamedLock(LPCSTR name)
{
    NamedObjects& objects = TheNamedObjects();
    std::lock_guard<std::mutex> lock(objects.mutex);
    // Null is replaced because a std::string key cannot be made from it.
    std::unique_ptr<std::mutex>& entry = objects.locks[name != nullptr ? name : ""];
    if (entry == nullptr) {
        entry = std::make_unique<std::mutex>();
    }
    // The table's lock covers only the look-up; the caller locks the returned mutex itself.
    // Entries are never erased, so the reference stays valid as long as the process runs.
    return *entry;
}
