// Helpers shared by the test programs.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tavik/temporaryfolder.h"

namespace tavik::test {

// Sets (or, with nullptr, removes) an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Every test that touches machine state runs against a state folder of its
// own; child processes inherit it through TAVIK_ROOT.
class StateRootTest : public ::testing::Test {
protected:
    StateRootTest() : m_folder("tavik-root"), m_root(m_folder.Path()), m_environment("TAVIK_ROOT", m_root.c_str()) {}

    TemporaryFolder m_folder;
    const std::string m_root;
    ScopedEnvironment m_environment;
};

}  // namespace tavik::test
