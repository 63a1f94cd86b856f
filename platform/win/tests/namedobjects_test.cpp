/*
 * File mappings here are named blocks of memory that live inside one process. The tests follow a
 * name from its creation through further handles and views to its end, which comes when the last
 * handle and the last view are gone. They also check the refused sizes and handles, that a forked
 * child shares nothing with its parent, and that process locks are found by name. GetLastError
 * separates a new mapping from one that was already there.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "win/fileapi.h"
#include "win/lasterror.h"
#include "win/namedobjects.h"

namespace namedobjects_test {

// INVALID_HANDLE_VALUE asks for memory with no file behind it. The size goes in the low half, and
// the high half stays 0.
HANDLE Create(const char16_t* name, DWORD size = 72)
{
    return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
}

TEST(FileMappings, ModulesMeetAtTheNameAndShareTheBytes)
{
    const char16_t* name = u"Local\\TavikTestMapping_shared";
    HANDLE first = Create(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto* view = static_cast<std::uint8_t*>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    // Byte 71 is the last of the 72, and new memory reads as zero.
    EXPECT_EQ(view[71], 0);
    // Six bytes include the ending null, which the string comparison through the other view needs.
    std::memcpy(view, "table", 6);

    HANDLE second = Create(name, 4096);  // the name is taken: the same mapping, its size kept
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // The second call asked for 4096 bytes but got the existing 72, so a view of 73 is too large.
    EXPECT_EQ(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 73), nullptr);
    HANDLE opened = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name);
    auto* other = static_cast<const char*>(MapViewOfFile(opened, FILE_MAP_READ, 0, 0, 72));
    EXPECT_STREQ(other, "table");
    EXPECT_EQ(UnmapViewOfFile(other), TRUE);
    EXPECT_EQ(UnmapViewOfFile(view + 1), FALSE);  // no view starts there

    EXPECT_EQ(CloseHandle(first), TRUE);
    // Each call gave a handle of its own: closing first twice fails, yet second and opened still
    // close normally.
    EXPECT_EQ(CloseHandle(first), FALSE);
    EXPECT_EQ(CloseHandle(second), TRUE);
    EXPECT_EQ(CloseHandle(opened), TRUE);
    // The view still holds the mapping.
    HANDLE held = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name);
    EXPECT_NE(held, nullptr);
    CloseHandle(held);
    EXPECT_EQ(UnmapViewOfFile(view), TRUE);
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name), nullptr);
}

TEST(FileMappings, TheNameGoesWithTheLastHandleAndView)
{
    const char16_t* name = u"Local\\TavikTestMapping_gone";
    HANDLE mapping = Create(name);
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 72);
    CloseHandle(mapping);
    // The only handle is closed by now, so it is the view alone that keeps the name alive.
    HANDLE again = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name);
    ASSERT_NE(again, nullptr);
    CloseHandle(again);
    UnmapViewOfFile(view);
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A new mapping of the name starts from zeros.
    HANDLE fresh = Create(name);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(fresh);
}

TEST(FileMappings, OnlyPageFileMappingsOfASaneSizeAreMade)
{
    int descriptor = 3;
    // Any handle other than INVALID_HANDLE_VALUE would mean a mapping of a file, which is refused.
    EXPECT_EQ(CreateFileMappingW(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor)), nullptr,
                                 PAGE_READWRITE, 0, 72, u"Local\\TavikTestMapping_file"),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // One byte over the limit is enough to be refused, and a size of 0 is refused too.
    EXPECT_EQ(Create(u"Local\\TavikTestMapping_huge", kLargestFileMapping + 1), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(Create(u"Local\\TavikTestMapping_empty", 0), nullptr);
    EXPECT_EQ(MapViewOfFile(reinterpret_cast<HANDLE>(0x1234), FILE_MAP_ALL_ACCESS, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(FileMappings, WhatAnotherProcessDoesStaysInThatProcess)
{
    const char16_t* name = u"Local\\TavikTestMapping_private";
    const char16_t* theirName = u"Local\\TavikTestMapping_theirs";
    HANDLE mine = Create(name);
    ASSERT_NE(mine, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(mine, FILE_MAP_ALL_ACCESS, 0, 0, 72));
    std::strcpy(view, "parent");
    // The child starts with a copy of the parent's names and memory, so a mapping shared between
    // processes would show up as "child" in the parent's view.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other process writes into what it holds under the name and
        // makes a name of its own.
        HANDLE theirs = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name);
        if (theirs != nullptr) {
            std::strcpy(static_cast<char*>(MapViewOfFile(theirs, FILE_MAP_ALL_ACCESS, 0, 0, 72)), "child");
        }
        // A failed expectation in the child would not reach the parent's test result, so the
        // outcome travels in the exit status. Leaving with _exit skips the exit handlers copied
        // from the parent.
        const bool made = Create(theirName) != nullptr;
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Waiting for the child first matters: its write has been done by now, and the parent's text
    // is still unchanged.
    EXPECT_STREQ(view, "parent");
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, theirName), nullptr);
    UnmapViewOfFile(view);
    CloseHandle(mine);
}

TEST(ProcessLocks, OneNameIsOneLock)
{
    // The addresses are compared, since two callers exclude each other only if they get the same
    // lock object.
    EXPECT_EQ(&GetProcessNamedLock("jobs"), &GetProcessNamedLock("jobs"));
    EXPECT_NE(&GetProcessNamedLock("jobs"), &GetProcessNamedLock("forms"));
}

}  // namespace namedobjects_test
