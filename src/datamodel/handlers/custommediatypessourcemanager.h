// Reads an administrator's file of custom media types.
//
// The file is XML:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <custom-media-types>
//     <media-type name="tavik-gloss-300" display-name="Gloss 300 g"/>
//     <media-type name="tavik-tab-9" display-name="Tabs (9)" visible="false"/>
//   </custom-media-types>
//
// - The root element is "custom-media-types"; its only children are
//   "media-type" elements, in the order in which the types are offered.
// - "name" (required, not blank) is the value name the type gets as a value
//   of "media-type"; "display-name" (optional, the name when absent) is what
//   the user sees; "visible" (optional, "true" or "false", true when absent)
//   says whether the type is offered.
// - No other elements or attributes, no document type declaration; the file
//   is at most kMaxFileBytes. A file that breaks any of these is not read at
//   all: the manager then has no types and is not ready.
//
// The path must be absolute and name a regular file; the manager reads it
// once, when made, with the XML layer's hardening (no DTD, no entities, no
// network). Why a file was not read goes to the trace.
#pragma once

#include <cstddef>
#include <vector>

#include "toolbelt/cxstring.h"

struct _CustomMediaType {
    CXString m_displayName;
    bool m_bVisible = true;
    CXString m_valueName;
};

class CustomMediaTypesSourceManager {
public:
    static constexpr std::size_t kMaxFileBytes = 1024u * 1024u;

    // The printer's name says whose types these are; the reload flag asks
    // for the file to be read afresh, which every new manager does.
    CustomMediaTypesSourceManager(const CXString& printerName, const CXString& resolvedPath, bool reload);

    // True once the file was read and understood.
    bool IsReady() const { return m_bReady; }
    const CXString& GetPrinterName() const { return m_printerName; }

    bool HasCustomMediaTypes() const { return !m_types.empty(); }
    bool HasCustomMediaTypesVisible() const { return GetNumberOfCustomTypesVisible() > 0; }
    int GetNumberOfCustomTypes() const { return static_cast<int>(m_types.size()); }
    int GetNumberOfCustomTypesVisible() const;
    // In file order.
    const std::vector<_CustomMediaType>& GetCustomMediaTypes() const { return m_types; }
    std::vector<_CustomMediaType> GetCustomMediaTypesVisible() const;

    // An absolute path that names a regular file.
    static bool IsAcceptablePath(const CXString& resolvedPath);

private:
    bool Read(const CXString& resolvedPath);

    CXString m_printerName;
    std::vector<_CustomMediaType> m_types;
    bool m_bReady = false;
};
