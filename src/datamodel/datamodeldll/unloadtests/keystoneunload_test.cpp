// The core library is loaded with dlopen, used from three threads that are
// still running, and unloaded: every block goes with it, nothing stays
// allocated (the sanitizer build checks for leaks at exit) and the library is
// really gone.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <barrier>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using CountFunction = std::size_t (*)();
using AllocateFunction = void* (*)(std::size_t);
using ReturnFunction = void (*)(void*, std::size_t);

std::string KeystonePath()
{
    const char* bin = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(bin != nullptr ? bin : ".") + "/libkeystone.so";
}

template <class F>
F Symbol(void* library, const char* name)
{
    void* symbol = ::dlsym(library, name);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<F>(symbol);
}

}  // namespace

TEST(KeystoneUnload, FreesTheBlocksOfRunningThreads)
{
    const std::string path = KeystonePath();
    void* keystone = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(keystone, nullptr) << ::dlerror();

    auto count = Symbol<CountFunction>(keystone, "_ZN23CoreDllPerThreadStorage19GetListedBlockCountEv");
    // A pooled class's own allocation functions, defined out of line: the
    // per-thread block's look-up and pool calls are inline, and an
    // optimised build keeps no symbol of them.
    auto allocate = Symbol<AllocateFunction>(keystone, "_ZN9FeatureIdnwEm");
    auto release = Symbol<ReturnFunction>(keystone, "_ZN9FeatureIddlEPvm");
    ASSERT_TRUE(count && allocate && release);

    constexpr int kThreads = 3;
    std::barrier ready(kThreads + 1);
    std::barrier unloaded(kThreads + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // The first request makes the thread's block.
            std::vector<void*> blocks;
            for (int i = 0; i < 100; ++i) {
                blocks.push_back(allocate(8));
            }
            for (void* b : blocks) {
                release(b, 8);
            }
            ready.arrive_and_wait();
            unloaded.arrive_and_wait();  // exits only after the library is gone
        });
    }
    ready.arrive_and_wait();
    EXPECT_EQ(count(), static_cast<std::size_t>(kThreads));

    ASSERT_EQ(::dlclose(keystone), 0);
    EXPECT_EQ(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";
    unloaded.arrive_and_wait();
    for (std::thread& t : threads) {
        t.join();
    }
}
