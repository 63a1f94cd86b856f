// The library's open phone books, by file descriptor. The descriptor the
// caller holds always names the file in use: when this library replaces the
// file, or sees that another writer did, it moves the descriptor onto the
// new file. Callers close descriptors themselves; a descriptor closed and
// reused for another file is recognised and refused.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "phonebook/phonebookfile.h"

class PhonebookStore {
public:
    static PhonebookStore& Instance();

    // The path is UTF-8. Each returns a result code of PhonebookResult; on
    // success descriptor and content describe the open file.
    std::int32_t Open(const std::string& path, bool readOnly, int& descriptor,
                      std::shared_ptr<const PhonebookFile>& content);
    // Creates an empty phone book of the format; an existing file is kept
    // and gives kFileExists.
    std::int32_t Create(const std::string& path, PhonebookFile::Format format, int& descriptor,
                        std::shared_ptr<const PhonebookFile>& content);
    // The phone book as it is now.
    std::int32_t Read(int descriptor, std::shared_ptr<const PhonebookFile>& content);
    // Applies the change to the phone book as it is now, under the file's
    // exclusive lock, and writes the result when the change gave success.
    std::int32_t Update(int descriptor, const std::function<std::int32_t(PhonebookFile&)>& change);

private:
    struct OpenFile {
        std::string path;
        dev_t device = 0;
        ino_t inode = 0;
        bool writable = false;
        std::shared_ptr<const PhonebookFile> content;
    };

    std::int32_t Register(int descriptor, const std::string& path, bool writable,
                          std::shared_ptr<const PhonebookFile> content);
    // The entry of a descriptor that still names the file it was opened on.
    OpenFile* Lookup(int descriptor);
    // Moves the descriptor onto the file now at the entry's path when that
    // is another one.
    std::int32_t Refresh(int descriptor, OpenFile& file);

    std::mutex m_lock;
    std::map<int, OpenFile> m_files;
    // Kept between saves: a phone book is written whole on every change.
    std::vector<std::uint8_t> m_buffer;
};
