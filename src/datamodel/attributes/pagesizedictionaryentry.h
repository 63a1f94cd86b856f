// One page size of a PageSizeDictionary: its sides in micrometres, the
// media-size value that names it, how it is shown and what Windows, PostScript
// and the Print Schema call it.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"

class PageSizeDictionaryEntry {
public:
    // The default display string is built from the sides as given; the sides
    // are then stored short side first.
    PageSizeDictionaryEntry(const ValueId& value, const Dimension& width, const Dimension& length,
                            const ValueId& displayUnits, const CXString& overrideDisplayString, int msId,
                            const CXString& msFormName, const Dimension& margin1, const Dimension& margin2,
                            const Dimension& margin3, const Dimension& margin4, DataModelIds::PageSizeTypeEnum type,
                            const CXString& adobeName, const CXString& msOptionName, bool predefinedMsOptionName,
                            bool localised);
    PageSizeDictionaryEntry(const PageSizeDictionaryEntry& other) = default;
    // Assigns everything but the Adobe name, the option name and the
    // predefined flag: the dictionary only ever assigns an entry from a copy
    // of itself, where those three are equal anyway.
    PageSizeDictionaryEntry& operator=(const PageSizeDictionaryEntry& other);
    ~PageSizeDictionaryEntry() = default;

    // Value, display units, display strings, form name, MS id, type and
    // deletion flag equal; sides and margins equal in whole millimetres.
    // The Adobe name, option name and predefined flag are not compared.
    bool operator==(const PageSizeDictionaryEntry& other) const;

    const Dimension& GetWidth() const { return m_width; }
    const Dimension& GetLength() const { return m_length; }
    const ValueId& GetValueId() const { return m_value; }
    const ValueId& GetDisplayUnits() const { return m_displayUnits; }
    const CXString& GetDefaultDisplayString() const { return m_defaultDisplayString; }
    const CXString& GetOverrideDisplayString() const { return m_overrideDisplayString; }
    int GetMsId() const { return m_msId; }
    const CXString& GetMsFormName() const { return m_msFormName; }
    void GetMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3, Dimension& margin4) const;
    DataModelIds::PageSizeTypeEnum GetType() const { return m_type; }
    bool IsFlaggedForDeletion() const { return m_flaggedForDeletion; }
    const CXString& GetAdobeNameString() const { return m_adobeName; }
    const CXString& GetMsPageMediaSizeOptionName() const { return m_msOptionName; }
    bool IsPredefinedMsOptionName() const { return m_predefinedMsOptionName; }

    // An entry stored in a dictionary is changed through the dictionary's
    // setters only, so that its indexes follow. None of these rebuilds the
    // default display string.
    void SetDimensions(const Dimension& width, const Dimension& length);
    void SetDisplayUnits(const ValueId& displayUnits) { m_displayUnits = displayUnits; }
    void SetOverrideDisplayString(const CXString& text) { m_overrideDisplayString = text; }
    void SetMsId(int msId) { m_msId = msId; }
    void SetMsFormName(const CXString& name) { m_msFormName = name; }
    void SetMargins(const Dimension& margin1, const Dimension& margin2, const Dimension& margin3,
                    const Dimension& margin4);
    void SetType(DataModelIds::PageSizeTypeEnum type) { m_type = type; }
    void SetFlagForDeletion(bool flag) { m_flaggedForDeletion = flag; }

    void Dump() const {}

    // "8.5 x 11" or "210 x 297 mm", short side first; with localised the
    // formats come from the text resources. Units other than inches and
    // millimetres follow the operating system's paper preference. In inches a
    // side within 0.019 in of a tenth of an inch is shown as that tenth.
    static CXString GetPageSizeStringFromDimensions(const Dimension& width, const Dimension& length,
                                                    const ValueId& displayUnits, bool localised);

    // The enumerator's name, "UNKNOWN!" for a number without one.
    static CXString GetPageSizeTypeDebugDisplayString(DataModelIds::PageSizeTypeEnum type);

private:
    void OrderSides();

    Dimension m_width;
    Dimension m_length;
    ValueId m_value;
    ValueId m_displayUnits;
    CXString m_defaultDisplayString;
    CXString m_overrideDisplayString;
    int m_msId;
    CXString m_msFormName;
    Dimension m_margin1;
    Dimension m_margin2;
    Dimension m_margin3;
    Dimension m_margin4;
    DataModelIds::PageSizeTypeEnum m_type;
    bool m_flaggedForDeletion = false;
    CXString m_adobeName;
    CXString m_msOptionName;
    bool m_predefinedMsOptionName;
};
