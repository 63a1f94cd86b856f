// The main of every test program. All cases of a program run in one process,
// so each test gets a state folder of its own: TAVIK_ROOT points to a fresh
// temporary folder from the test's start to its end. A program started with
// TAVIK_ROOT already set (a child that a test spawned, or a caller that wants
// one folder) keeps that folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <memory>

#include "tavik/testsupport.h"

namespace {

class FreshStateRootPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_folder = std::make_unique<tavik::test::TemporaryFolder>("tavik-root");
        ::setenv("TAVIK_ROOT", m_folder->Path().c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        ::unsetenv("TAVIK_ROOT");
        m_folder.reset();
    }

private:
    std::unique_ptr<tavik::test::TemporaryFolder> m_folder;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char* given = std::getenv("TAVIK_ROOT");
    if (given == nullptr || *given == '\0') {
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateRootPerTest);
    }
    return RUN_ALL_TESTS();
}
