#include "datamodel/handlers/custommediatypessourcemanager.h"

#include <string>

#include "toolbelt/administratorxmlfile.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/trace.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldomdocument.h"
#include "xml/xmldomelement.h"
#include "xml/xmldomnode.h"

namespace {

void TraceCustomMediaTypesFile(const CXString& path, const char* reason)
{
    TavikTrace::Write(CXString("Custom media types: \"") + path + CXString("\" is not read: ") + CXString(reason));
}

}  // namespace

CustomMediaTypesSourceManager::CustomMediaTypesSourceManager(const CXString& printerName,
                                                             const CXString& resolvedPath, bool /*reload*/)
    : m_printerName(printerName)
{
    m_bReady = Read(resolvedPath);
    if (!m_bReady) {
        m_types.clear();
    }
}

bool CustomMediaTypesSourceManager::IsAcceptablePath(const CXString& resolvedPath)
{
    return OperatingSystem::IsAbsolutePathToRegularFile(resolvedPath);
}

int CustomMediaTypesSourceManager::GetNumberOfCustomTypesVisible() const
{
    int count = 0;
    for (const _CustomMediaType& type : m_types) {
        count += type.m_bVisible ? 1 : 0;
    }
    return count;
}

std::vector<_CustomMediaType> CustomMediaTypesSourceManager::GetCustomMediaTypesVisible() const
{
    std::vector<_CustomMediaType> visible;
    for (const _CustomMediaType& type : m_types) {
        if (type.m_bVisible) {
            visible.push_back(type);
        }
    }
    return visible;
}

bool CustomMediaTypesSourceManager::Read(const CXString& resolvedPath)
{
    MicrosoftXmlParser parser(resolvedPath, false);
    const char* reason = nullptr;
    if (!AdministratorXmlFile::Parse(resolvedPath, kMaxFileBytes, parser, reason)) {
        TraceCustomMediaTypesFile(resolvedPath, reason);
        return false;
    }
    const XmlDomElement root = parser.getDocument().GetDocumentElement();
    if (!root.IsValid() || root.GetNodeName() != CXString("custom-media-types") ||
        !root.GetAttributeNames().empty()) {
        TraceCustomMediaTypesFile(resolvedPath, "the root element is not a plain \"custom-media-types\"");
        return false;
    }
    for (const XmlDomNode& child : root.GetChildNodes()) {
        if (!child.IsElement()) {
            if (child.IsText()) {
                TraceCustomMediaTypesFile(resolvedPath, "text outside a \"media-type\" element");
                return false;
            }
            continue;  // comments and processing instructions
        }
        if (child.GetNodeName() != CXString("media-type") || child.GetChildCount() != 0) {
            TraceCustomMediaTypesFile(resolvedPath, "an element other than an empty \"media-type\"");
            return false;
        }
        _CustomMediaType type;
        bool named = false;
        for (const CXString& attribute : child.GetAttributeNames()) {
            const CXString value = child.GetAttribute(attribute);
            if (attribute == CXString("name")) {
                CXString trimmed = value;
                trimmed.Trim();
                named = !trimmed.IsEmpty();
                type.m_valueName = value;
            } else if (attribute == CXString("display-name")) {
                type.m_displayName = value;
            } else if (attribute == CXString("visible") && (value == CXString("true") || value == CXString("false"))) {
                type.m_bVisible = value == CXString("true");
            } else {
                TraceCustomMediaTypesFile(resolvedPath, "an unknown attribute or visible value");
                return false;
            }
        }
        if (!named) {
            TraceCustomMediaTypesFile(resolvedPath, "a \"media-type\" without a name");
            return false;
        }
        if (type.m_displayName.IsEmpty()) {
            type.m_displayName = type.m_valueName;
        }
        m_types.push_back(type);
    }
    return true;
}
