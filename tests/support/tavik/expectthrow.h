// Checks that a call raises one of the code base's named exceptions from the
// expected place, announced by its "*Throwing* " trace line.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolbelt/exceptions.h"
#include "toolbelt/trace.h"

namespace tavik::test {

class TraceCapture {
public:
    TraceCapture()
    {
        TavikTrace::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { TavikTrace::SetSink(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> lines;
};

// f must throw E with an empty message; line 0 skips the line check.
template <class E, class F>
void ExpectTavikThrow(F&& f, const char* sourceFile, int line, const char* method)
{
    TraceCapture trace;
    try {
        f();
        ADD_FAILURE() << "no " << E::StaticClassName() << " thrown";
        return;
    } catch (const E& e) {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "");
        EXPECT_EQ(e.GetSourceFile().ToUtf8(), sourceFile);
        if (line != 0) {
            EXPECT_EQ(e.GetLine(), line);
        }
        EXPECT_EQ(e.GetMethod().ToUtf8(), method);
    }
    const std::string announced = std::string("*Throwing* ") + E::StaticClassName() + ": ";
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.lines.front().rfind(announced, 0), 0u) << trace.lines.front();
}

}  // namespace tavik::test
