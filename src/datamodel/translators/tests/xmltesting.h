// Helpers for the tests of the XML translators: buffers as text and back,
// the golden documents, and xmllint's verdict on a document.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tavik/testsupport.h"
#include "toolbelt/bytebuffer.h"

namespace xmltesting {

inline std::string Text(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

inline ByteBuffer Bytes(const std::string& text)
{
    return ByteBuffer(text.data(), text.size());
}

// A document of the fixtures folder. With made, TAVIK_WRITE_FIXTURES=1 in
// the environment writes it first, for a reviewed change of a format.
inline std::string Fixture(const char* name, const std::string& made = std::string())
{
    const std::string path = std::string(TAVIK_TRANSLATOR_FIXTURES) + "/" + name;
    const char* write = std::getenv("TAVIK_WRITE_FIXTURES");
    if (!made.empty() && write != nullptr && std::string(write) == "1") {
        std::ofstream(path, std::ios::binary) << made;
    }
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// xmllint's verdict, reading the document without fetching its DTD.
inline bool PassesXmllint(const std::string& document)
{
    tavik::test::TemporaryFolder folder("tavik-xmllint");
    const std::string path = folder.Path() + "/document.xml";
    std::ofstream(path, std::ios::binary) << document;
    return std::system(("xmllint --noout --nonet " + path + " 2>/dev/null").c_str()) == 0;
}

}  // namespace xmltesting
