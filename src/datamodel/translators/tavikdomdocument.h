// The document a translator exports settings into, with the layout that
// makes it readable: when asked for, line breaks and indentation are added
// as text nodes while elements are placed, one indent unit per open level,
// and a closing tag stands on a line of its own once its element has
// element children. It also keeps the group elements some documents put
// between the root and the settings (created on first request, closed
// together at the end), and elements prepared before the export, each
// handed out once. Without layout no white space is ever added, but the
// levels, groups and prepared elements work the same.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "toolbelt/cxstring.h"
#include "xml/xmldomdocument.h"
#include "xml/xmldomelement.h"

class TavikDomDocument {
public:
    TavikDomDocument(const XmlDomDocument& document, const CXString& indentUnit, bool layout);
    TavikDomDocument(const TavikDomDocument&) = delete;
    TavikDomDocument& operator=(const TavikDomDocument&) = delete;
    virtual ~TavikDomDocument();

    const XmlDomDocument& GetXmlDomDocument() const { return m_document; }
    // The indent unit repeated once per open level.
    const CXString& GetCurrentIndent() const { return m_currentIndent; }
    std::uint32_t GetDepth() const { return m_depth; }
    bool HasLayout() const { return m_bLayout; }

    void OpenIndentLevel();
    // The open level has received an element child (nothing without one).
    void MarkLevelHasChildren();
    // With layout, a text node of CR-LF and the indent at the end of element.
    void AppendLineBreakText(XmlDomElement& element, const CXString& indent);
    // The child on a new line at the current indent.
    void AppendChildElement(XmlDomElement& parent, XmlDomElement& child);
    // Closes the groups first when asked; then the open level, if any, ends,
    // and the element's closing tag gets a line of its own when the level
    // received element children.
    void CloseIndentLevel(XmlDomElement& element, bool closeGroups);

    // The prepared element of that name (handed out once), else a new one.
    XmlDomElement CreateElement(const CXString& name);
    void AddPreparedElement(const CXString& name, const XmlDomElement& element);

    // The group element of that name, created below parent on the first
    // request; all groups share one level, opened with the first. A group of
    // level 2 sits inside one of level 1.
    XmlDomElement GetGroupElement(XmlDomElement& parent, const CXString& name, std::uint32_t level);
    // Ends the groups' level and gives every group its closing line; a
    // group of level above 1 is indented one unit deeper per level.
    void CloseGroupElements();
    // Adds count indent units to the layout text below node.
    void DeepenIndentation(const XmlDomNode& node, std::uint32_t count);

private:
    struct GroupElement {
        XmlDomElement element;
        std::uint32_t level;
    };

    XmlDomDocument m_document;
    CXString m_indentUnit;
    bool m_bLayout;
    std::uint32_t m_depth = 0;
    std::vector<std::int32_t> m_levelHasChildren;
    CXString m_currentIndent;
    std::uint32_t m_groupLevel = 0;
    CXString m_groupBaseIndent;
    std::map<CXString, GroupElement> m_groupElements;
    std::map<CXString, XmlDomElement> m_preparedElements;
};

// The wrapper of the job ticket and the restriction answers: a tab per level.
class TkifDomDocument : public TavikDomDocument {
public:
    TkifDomDocument(const XmlDomDocument& document, bool layout);
    ~TkifDomDocument() override;
};
