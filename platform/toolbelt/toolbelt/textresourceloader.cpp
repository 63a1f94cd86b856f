#include "toolbelt/textresourceloader.h"

#include <algorithm>
#include <iterator>

namespace {

struct TextResource {
    std::uint32_t id;
    const char16_t* text;
};

// One line per text.
constexpr TextResource kTexts[] = {
    {713, u"Custom Size"},
    {1151, u"No further details are available."},
    {1838, u"%s x %s in"},
    {1859, u"%s x %s mm"},
    {4099, u"ENU"},  // the three-letter code of the interface language
};

}  // namespace

CXString TextResourceLoader::LoadStringW(std::uint32_t id)
{
    const auto* found = std::find_if(std::begin(kTexts), std::end(kTexts),
                                     [id](const TextResource& entry) { return entry.id == id; });
    return found == std::end(kTexts) ? CXString() : CXString(found->text);
}

void TextResourceLoader::Initialize(const void*, bool) {}

void TextResourceLoader::InitializeByUsingFirstAvailableThreadData() {}

CXString TextResourceLoader::GetCurrentLanguage()
{
    return CXString("en-us");
}
