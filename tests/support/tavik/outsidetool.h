// Outside programs that check what the code writes (xmllint, python3 and
// the like), run as child processes. A program that is not installed fails
// the test with a message naming it: nothing is skipped in silence.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tavik/temporaryfolder.h"

namespace tavik::test {

struct ToolResult {
    int exitCode = -1;
    // Standard output and standard error together.
    std::string output;
};

// Runs a /bin/sh command line.
inline ToolResult RunTool(const std::string& commandLine)
{
    ToolResult result;
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char piece[4096];
    std::size_t read = 0;
    while ((read = std::fread(piece, 1, sizeof piece, pipe)) > 0) {
        result.output.append(piece, read);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// True when the program is on PATH; otherwise the test fails, naming it.
inline bool RequireTool(const std::string& program)
{
    const bool found = RunTool("command -v " + program + " >/dev/null").exitCode == 0;
    if (!found) {
        ADD_FAILURE() << program << " is not installed (scripts/bootstrap installs it)";
    }
    return found;
}

// xmllint's complaints about the document (read without fetching anything);
// empty when it has none.
inline std::string XmllintComplaints(const std::string& document)
{
    if (!RequireTool("xmllint")) {
        return "xmllint missing";
    }
    TemporaryFolder folder("tavik-xmllint");
    const std::string path = folder.Path() + "/document.xml";
    std::ofstream(path, std::ios::binary) << document;
    const ToolResult result = RunTool("xmllint --noout --nonet " + path);
    if (result.exitCode == 0 && result.output.empty()) {
        return std::string();
    }
    return result.output.empty() ? "xmllint failed" : result.output;
}

// What a python3 program prints; the bytes are in the file named by
// sys.argv[1]. The interpreter is the one on PATH unless a test needs the
// system's own (/usr/bin/python3), for which Debian installs its Python
// packages.
inline std::string Python3Output(const std::string& program, const std::string& bytes = std::string(),
                                 const std::string& interpreter = "python3")
{
    if (!RequireTool(interpreter)) {
        return std::string();
    }
    TemporaryFolder folder("tavik-python");
    const std::string script = folder.Path() + "/check.py";
    const std::string input = folder.Path() + "/input.bin";
    std::ofstream(script, std::ios::binary) << program;
    std::ofstream(input, std::ios::binary) << bytes;
    const ToolResult result = RunTool(interpreter + " " + script + " " + input);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

}  // namespace tavik::test
