#include "toolbelt/accountidsourcemanager.h"

#include <optional>
#include <vector>

#include "toolbelt/administratorxmlfile.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "toolbelt/trace.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldomdocument.h"
#include "xml/xmldomelement.h"
#include "xml/xmldomnode.h"

namespace {

void TraceAccountIdFile(const CXString& path, const char* reason)
{
    TavikTrace::Write(CXString("Account ids: \"") + path + CXString("\" is not read: ") + CXString(reason));
}

// The id an "account-id" element holds; nothing when the element holds
// anything but text, or only blanks.
std::optional<CXString> AccountIdOf(const XmlDomNode& element)
{
    if (!element.GetAttributeNames().empty()) {
        return std::nullopt;
    }
    for (const XmlDomNode& child : element.GetChildNodes()) {
        if (child.IsElement()) {
            return std::nullopt;
        }
    }
    CXString id = element.GetTextValue();
    id.Trim();
    if (id.IsEmpty()) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

AccountIDSourceManager::AccountIDSourceManager(const CXString& printerName) : m_printerName(printerName) {}

bool AccountIDSourceManager::GetAccountIDFileName(CXString& fileName, bool /*flag*/) const
{
    const std::vector<CXString> named = Printer(m_printerName).GetPrinterDataStrings(kAccountIDFileValue);
    if (named.empty()) {
        return false;
    }
    if (!OperatingSystem::IsAbsolutePathToRegularFile(named.front())) {
        TraceAccountIdFile(named.front(), "not an absolute path to a regular file");
        return false;
    }
    fileName = named.front();
    return true;
}

std::vector<CXString> AccountIDSourceManager::GetAccountIDs(const CXString& fileName) const
{
    std::vector<CXString> ids;
    MicrosoftXmlParser parser(fileName, false);
    const char* reason = nullptr;
    if (!AdministratorXmlFile::Parse(fileName, kMaxFileBytes, parser, reason)) {
        TraceAccountIdFile(fileName, reason);
        return ids;
    }
    const XmlDomElement root = parser.getDocument().GetDocumentElement();
    if (!root.IsValid() || root.GetNodeName() != CXString("account-ids") || !root.GetAttributeNames().empty()) {
        TraceAccountIdFile(fileName, "the root element is not a plain \"account-ids\"");
        return ids;
    }
    for (const XmlDomNode& child : root.GetChildNodes()) {
        if (!child.IsElement()) {
            if (child.IsText()) {
                TraceAccountIdFile(fileName, "text outside an \"account-id\" element");
                ids.clear();
                return ids;
            }
            continue;  // comments and processing instructions
        }
        const std::optional<CXString> id =
            child.GetNodeName() == CXString("account-id") ? AccountIdOf(child) : std::nullopt;
        if (!id) {
            TraceAccountIdFile(fileName, "an element other than an \"account-id\" holding one id as text");
            ids.clear();
            return ids;
        }
        ids.push_back(*id);
    }
    return ids;
}

void AccountIDSourceManager::HandleNoCustomAccountIDFile(bool /*flag*/) {}
