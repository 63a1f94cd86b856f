// Replays every seed corpus through the test build: one test per fuzz target
// (FuzzCorpus.<target>), each feeding every file of tests/fuzz/corpus/<target>
// to the target's entry once, as libFuzzer's -runs=0 does. The file's name
// goes to standard error before it is fed, so a fault names the target and
// the input that caused it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzreplay.h"

namespace fuzzreplay {
namespace {

std::vector<std::filesystem::path> CorpusFiles(const std::string& target)
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(TAVIK_FUZZ_CORPUS_DIR) / target;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusReplay : public ::testing::Test {
public:
    explicit CorpusReplay(const ReplayTarget& target) : m_target(target) {}

    void TestBody() override
    {
        if (m_target.initialize != nullptr) {
            int argc = 1;
            char name[] = "fuzz_replay";
            char* args[] = {name, nullptr};
            char** argv = args;
            m_target.initialize(&argc, &argv);
        }
        const auto files = CorpusFiles(m_target.name);
        ASSERT_FALSE(files.empty()) << "no seeds for " << m_target.name;
        for (const auto& file : files) {
            std::cerr << "fuzz_replay: " << m_target.name << " " << file.string() << std::endl;
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            m_target.testOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        }
    }

private:
    const ReplayTarget& m_target;
};

const bool g_bRegistered = [] {
    for (std::size_t i = 0; i < kTargetCount; ++i) {
        const ReplayTarget& target = kTargets[i];
        ::testing::RegisterTest("FuzzCorpus", target.name, nullptr, nullptr, __FILE__, __LINE__,
                                [&target]() -> ::testing::Test* { return new CorpusReplay(target); });
    }
    return true;
}();

}  // namespace
}  // namespace fuzzreplay
