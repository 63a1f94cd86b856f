/*
 * Places elements in an XML document while tracking the depth, so that line breaks and indents can
 * be added as text nodes along the way. OpenIndentLevel and CloseIndentLevel must pair up, since
 * they keep depth, indent and child flags in step. The group elements share one such level, which
 * CloseGroupElements ends before it corrects the indents of deeper groups.
 */
#include "datamodel/translators/tavikdomdocument.h"

TavikDomDocument::TavikDomDocument(const XmlDomDocument& document, const CXString& indentUnit, bool layout)
    : m_document(document), m_indentUnit(indentUnit), m_bLayout(layout)
{
}

TavikDomDocument::~TavikDomDocument() = default;

void TavikDomDocument::OpenIndentLevel()
{
    ++m_depth;
    m_currentIndent += m_indentUnit;
    // One flag per open level, so the vector is as long as m_depth; 0 means no element child yet.
    m_levelHasChildren.push_back(0);
}

void TavikDomDocument::MarkLevelHasChildren()
{
    if (!m_levelHasChildren.empty()) {
        m_levelHasChildren.back() = 1;
    }
}

void TavikDomDocument::AppendLineBreakText(XmlDomElement& element, const CXString& indent)
{
    if (m_bLayout) {
        element.AppendChild(m_document.CreateTextNode(CXString("\r\n") + indent));
    }
}

void TavikDomDocument::AppendChildElement(XmlDomElement& parent, XmlDomElement& child)
{
    MarkLevelHasChildren();
    // The break goes in before the child, so that the child starts the new line.
    AppendLineBreakText(parent, m_currentIndent);
    parent.AppendChild(child);
}

void TavikDomDocument::CloseIndentLevel(XmlDomElement& element, bool closeGroups)
{
    if (closeGroups) {
        // The groups' level lies on top of the element's own, so it has to end first.
        CloseGroupElements();
    }
    if (m_depth == 0) {
        return;
    }
    const std::int32_t hadChildren = m_levelHasChildren.empty() ? 0 : m_levelHasChildren.back();
    if (!m_levelHasChildren.empty()) {
        m_levelHasChildren.pop_back();
    }
    --m_depth;
    // Cuts one unit off the end: with a unit of two spaces, six spaces at depth 3 become four.
    m_currentIndent = m_currentIndent.Left(m_currentIndent.GetLength() - m_indentUnit.GetLength());
    if (hadChildren == 1) {
        AppendLineBreakText(element, m_currentIndent);
    }
}

XmlDomElement TavikDomDocument::CreateElement(const CXString& name)
{
    const auto prepared = m_preparedElements.find(name);
    if (prepared != m_preparedElements.end()) {
        // Copied out before the erase destroys the entry; the next request for this name creates a
        // new element.
        XmlDomElement element = prepared->second;
        m_preparedElements.erase(prepared);
        return element;
    }
    return m_document.CreateElement(name);
}

void TavikDomDocument::AddPreparedElement(const CXString& name, const XmlDomElement& element)
{
    m_preparedElements[name] = element;
}

XmlDomElement TavikDomDocument::GetGroupElement(XmlDomElement& parent, const CXString& name, std::uint32_t level)
{
    // A known name returns at once; parent and level are then ignored.
    const auto known = m_groupElements.find(name);
    if (known != m_groupElements.end()) {
        return known->second.element;
    }
    const bool first = m_groupElements.empty();
    if (first) {
        MarkLevelHasChildren();
        AppendLineBreakText(parent, m_currentIndent);
        // Kept before OpenIndentLevel adds a unit, so later groups can be placed from the same
        // base: level 1 adds nothing, level 2 one unit.
        m_groupBaseIndent = m_currentIndent;
    } else {
        CXString indent = m_groupBaseIndent;
        for (std::uint32_t i = 1; i < level; ++i) {
            indent += m_indentUnit;
        }
        AppendLineBreakText(parent, indent);
    }
    m_groupLevel = level;
    XmlDomElement element = CreateElement(name);
    element = parent.AppendChild(element);
    m_groupElements.emplace(name, GroupElement{element, level});
    if (first) {
        OpenIndentLevel();
    }
    return element;
}

void TavikDomDocument::CloseGroupElements()
{
    // The first group always gets its closing line.
    MarkLevelHasChildren();
    if (m_groupElements.empty()) {
        return;
    }
    for (auto entry = m_groupElements.begin(); entry != m_groupElements.end(); ++entry) {
        GroupElement& group = entry->second;
        // The shared level must end only once; the other groups just get a closing line at the
        // indent this leaves.
        if (entry == m_groupElements.begin()) {
            CloseIndentLevel(group.element, false);
        } else {
            AppendLineBreakText(group.element, m_currentIndent);
        }
        // Comes after the closing line, so that line is shifted too if it holds an indent.
        if (m_bLayout && group.level > 1) {
            DeepenIndentation(group.element, group.level - 1);
        }
    }
}

void TavikDomDocument::DeepenIndentation(const XmlDomNode& node, std::uint32_t count)
{
    CXString addition;
    for (std::uint32_t i = 0; i < count; ++i) {
        addition += m_indentUnit;
    }
    for (XmlDomNode child = node.GetFirstChild(); child.IsValid(); child = child.GetNextSibling()) {
        if (child.IsText()) {
            const CXString text = child.GetNodeText();
            // Only text that starts a line and already holds an indent is lengthened. With a tab
            // as unit and count 1, CR-LF and two tabs become CR-LF and three.
            const bool indented = text.Find(m_indentUnit) >= 0 || text.Find(u'\t') >= 0;
            const bool startsLine = !text.IsEmpty() && (text[0] == u'\r' || text[0] == u'\n');
            if (indented && startsLine) {
                child.SetNodeText(text + addition);
            }
        } else {
            DeepenIndentation(child, count);
        }
    }
}

TkifDomDocument::TkifDomDocument(const XmlDomDocument& document, bool layout)
    : TavikDomDocument(document, CXString("\t"), layout)
{
}

TkifDomDocument::~TkifDomDocument() = default;
