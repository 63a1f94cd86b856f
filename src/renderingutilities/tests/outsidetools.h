// The outside decoders the encoder tests check their output with: Ghostscript's
// filters, python3's base64 module and djpeg, each run as a child process on
// files in a folder of the test's own. A missing tool fails the test with a
// message that says what to install; nothing is skipped.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tavik/temporaryfolder.h"

namespace outsidetools {

using Bytes = std::vector<std::uint8_t>;

inline bool HasTool(const char* tool)
{
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// Records a failure naming the package when the tool is missing.
inline bool RequireTool(const char* tool, const char* package)
{
    if (HasTool(tool)) {
        return true;
    }
    ADD_FAILURE() << tool << " is not installed: this check needs the Debian package " << package
                  << " (scripts/bootstrap installs it)";
    return false;
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A tool run over one input file; its standard output, or nothing when it
// failed (its standard error then goes to the test's log).
class ToolRun {
public:
    ToolRun() : m_folder("tavik-codec") {}

    std::string Path(const char* name) const { return m_folder.Path() + "/" + name; }

    // command may name {in} (the input file) and reads nothing else.
    std::optional<Bytes> Run(const std::string& command, const Bytes& input) const
    {
        WriteBytes(Path("in"), input);
        std::string line = command;
        for (std::size_t at = line.find("{in}"); at != std::string::npos; at = line.find("{in}")) {
            line.replace(at, 4, "'" + Path("in") + "'");
        }
        line += " > '" + Path("out") + "'";
        if (std::system(line.c_str()) != 0) {
            return std::nullopt;
        }
        return ReadBytes(Path("out"));
    }

private:
    tavik::test::TemporaryFolder m_folder;
};

// The bytes Ghostscript reads from the data through one decoding filter
// (RunLengthDecode, LZWDecode, ASCII85Decode); nothing when it refused them.
inline std::optional<Bytes> GhostscriptDecode(const char* filter, const Bytes& data)
{
    if (!RequireTool("gs", "ghostscript")) {
        return std::nullopt;
    }
    ToolRun run;
    // The program copies %stdin through the filter to %stdout; -dSAFER
    // allows both and nothing else.
    std::ofstream(run.Path("decode.ps"))
        << "/source (%stdin) (r) file /" << filter << " filter def\n"
        << "/sink (%stdout) (w) file def\n"
        << "/chunk 4096 string def\n"
        << "{ source chunk readstring exch sink exch writestring not { exit } if } loop\n"
        << "sink flushfile\n";
    return run.Run("gs -q -dSAFER -dBATCH -dNOPAUSE -dNODISPLAY '" + run.Path("decode.ps") + "' < {in}", data);
}

// python3's base64.a85decode of ASCII85 text (without its "~>" end marker).
inline std::optional<Bytes> PythonA85Decode(const Bytes& text)
{
    // Debian's own interpreter when it is there: it starts without a
    // version manager's shim in front of it.
    const char* python = HasTool("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    if (!RequireTool(python, "python3")) {
        return std::nullopt;
    }
    ToolRun run;
    return run.Run(std::string(python) + " -c 'import base64, sys; "
                   "sys.stdout.buffer.write(base64.a85decode(open(sys.argv[1], \"rb\").read()))' {in}",
                   text);
}

// The inputs every round trip is tried with: empty, one byte, runs of one
// value around the block and code limits, random bytes, and enough distinct
// strings to fill an LZW table more than once.
struct RoundTripInput {
    std::string name;
    Bytes bytes;
};

inline std::vector<RoundTripInput> RoundTripInputs()
{
    std::vector<RoundTripInput> inputs;
    inputs.push_back({"empty", {}});
    inputs.push_back({"one byte", {0x41}});
    for (std::size_t run : {1, 2, 3, 127, 128, 129, 130, 600}) {
        inputs.push_back({"run of " + std::to_string(run), Bytes(run, 0x5A)});
    }
    inputs.push_back({"two runs", [] {
                          Bytes bytes(200, 0x00);
                          bytes.insert(bytes.end(), 131, 0xFF);
                          bytes.push_back(0x01);
                          return bytes;
                      }()});
    std::mt19937 random(2024);
    Bytes noise(5000);
    for (auto& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    inputs.push_back({"random bytes", noise});
    // Every pair of bytes once: 65,536 distinct two-byte strings, so the
    // LZW table fills and restarts many times.
    Bytes pairs;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            pairs.push_back(static_cast<std::uint8_t>(a));
            pairs.push_back(static_cast<std::uint8_t>(b));
        }
    }
    inputs.push_back({"all byte pairs", pairs});
    return inputs;
}

inline Bytes Concatenated(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline std::string Printable(const Bytes& bytes, std::size_t limit = 64)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        static const char* digits = "0123456789ABCDEF";
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
        text += ' ';
    }
    return bytes.size() > limit ? text + "..." : text;
}

}  // namespace outsidetools
