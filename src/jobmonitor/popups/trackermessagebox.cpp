/*
 * Looks up both texts in the language data, writes them to standard error as one line, caption
 * first, then opens the box, adding right-to-left reading when the current language calls for it.
 */
#include "jobmonitor/popups/trackermessagebox.h"

#include <cstdio>

#include "toolbelt/cxstring.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"

void ShowTrackerMessage(HWND owner, std::uint32_t text, std::uint32_t caption, UINT icon)
{
    const CXString body = TextResourceLoader::LoadStringW(text);
    const CXString title = TextResourceLoader::LoadStringW(caption);
    std::fprintf(stderr, "printwatch: %s: %s\n", title.ToUtf8().c_str(), body.ToUtf8().c_str());
    MessageBoxW(owner, body.c_str(), title.c_str(),
                MB_OK | icon | (TextResourceLoader::IsRightToLeftLanguage() ? MB_RTLREADING : 0));
}
