/*
 * Supplies the defaults the tracker's pages inherit and the file prefix and state text they share,
 * along with the simplest concrete page. A LeastTabPage has no title text until Create loads it.
 */
#include "jobmonitor/pages/tabbase.h"

#include "toolbelt/jsontext.h"
#include "toolbelt/textresourceloader.h"

TabBase::TabBase(HWND tabControl, ProductData* product, const CXString& printerName, const CXString& runFolder)
    : m_tabControl(tabControl), m_product(product), m_printerName(printerName),
      m_tempPrefix(runFolder + CXString("/") + CleanPrinterName(printerName))
{
}

TabBase::~TabBase() = default;

LRESULT TabBase::HandleMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

bool TabBase::AddMenuItems(void*, bool)
{
    return false;
}

// DescribeStateMembers is appended directly, so what it returns must be empty or begin with a
// comma.
std::string TabBase::DescribeState()
{
    return "{\"title_id\":" + std::to_string(GetTitleTextId()) + ",\"help\":" + JsonString(GetHelpId()) +
           DescribeStateMembers() + "}";
}

// Drops the characters instead of replacing them: "Office 2: A/B" becomes "Office2AB". Being
// static, it can run in the constructor's initializer list.
CXString TabBase::CleanPrinterName(const CXString& printerName)
{
    static const std::u16string kRemoved = u" :*?<>\"|\\/";
    std::u16string cleaned;
    for (const char16_t c : printerName.Str()) {
        if (kRemoved.find(c) == std::u16string::npos) {
            cleaned += c;
        }
    }
    return CXString(cleaned);
}

LeastTabPage::LeastTabPage(HWND tabControl, ProductData* product, const CXString& printerName,
                           const CXString& runFolder, std::uint32_t titleText, const char* helpId)
    : TabBase(tabControl, product, printerName, runFolder), m_titleText(titleText), m_helpId(helpId)
{
}

void LeastTabPage::Create()
{
    m_title = TextResourceLoader::LoadStringW(m_titleText);
}
