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
    {359, u"Netscape"},
    {559, u"Other"},
    {713, u"Custom Size"},
    {1090, u"Exchange"},
    {1151, u"No further details are available."},
    {1838, u"%s x %s in"},
    {1859, u"%s x %s mm"},
    {2778, u"Domino"},
    {3219, u"Active Directory"},
    {4099, u"ENU"},  // the three-letter code of the interface language
    {4131, u"NetWare"},
    {4554, u"Not configured"},
};

}  // namespace

bool TextResourceLoader::Initialize(const void*, bool)
{
    return true;
}

CXString TextResourceLoader::LoadStringW(std::uint32_t id)
{
    const auto* found = std::find_if(std::begin(kTexts), std::end(kTexts),
                                     [id](const TextResource& entry) { return entry.id == id; });
    return found == std::end(kTexts) ? CXString() : CXString(found->text);
}

void TextResourceLoader::InitializeByUsingFirstAvailableThreadData() {}

CXString TextResourceLoader::GetCurrentLanguage()
{
    return CXString("en-us");
}
