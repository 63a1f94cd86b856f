// Walks a SettingIdentifier position by position: every element gives a
// feature position and, when it has an item, an item position right after
// it. The feature position of a capability identifier's leaf stands for the
// capability. The identifier must outlive the iterator and stay unchanged.
#pragma once

#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/throwexception.h"

class SettingIdentifierIterator {
public:
    // On the first element's feature position, or on the end for an empty path.
    SettingIdentifierIterator(const SettingIdentifier::Path& path,
                              DataModelIds::CapabilityTypeEnum type)
        : m_pPath(&path), m_eCapType(type), m_pCurrent(path.data())
    {
    }

    // Each throws ExceptionIndexOutOfBounds on an invalid position: the end,
    // or the item position of an element without item.
    bool IsSettingId() const
    {
        if (!IsValidPosition()) {
            ThrowTavikException<ExceptionIndexOutOfBounds>(kSourceFile, 100, "SettingIdentifierIterator::IsSettingId");
        }
        return !m_bAtItem;
    }

    bool IsListOfValuesItemId() const
    {
        if (!IsValidPosition()) {
            ThrowTavikException<ExceptionIndexOutOfBounds>(kSourceFile, 84,
                                                           "SettingIdentifierIterator::IsListOfValuesItemId");
        }
        return m_bAtItem;
    }

    // The id kept in the dictionary entry of this feature position; also
    // throws on an item position.
    const SettingId& GetSettingIdRef() const
    {
        if (!IsValidPosition()) {
            ThrowTavikException<ExceptionIndexOutOfBounds>(kSourceFile, 137,
                                                           "SettingIdentifierIterator::GetSettingIdRef");
        }
        if (m_bAtItem) {
            ThrowTavikException<ExceptionIndexOutOfBounds>(kSourceFile, 143,
                                                           "SettingIdentifierIterator::GetSettingIdRef");
        }
        if (m_eCapType != DataModelIds::CAPTYPE_NO_MORE_ENUMS && m_pCurrent + 1 == End()) {
            return CapabilityId::GetCapabilityIdRef(m_pCurrent->m_feEnum, m_eCapType);
        }
        return FeatureId::GetFeatureIdRef(m_pCurrent->m_feEnum);
    }

    // From a feature position whose element has an item: onto that item,
    // true. Otherwise onto the next element's feature position (or the end),
    // false.
    bool IncrementToNextAttributeId()
    {
        if (!IsValidPosition()) {
            ThrowTavikException<ExceptionIndexOutOfBounds>(kSourceFile, 216,
                                                           "SettingIdentifierIterator::IncrementToNextAttributeId");
        }
        if (!m_bAtItem && m_pCurrent->HasItemId()) {
            m_bAtItem = true;
            return true;
        }
        ++m_pCurrent;
        m_bAtItem = false;
        return false;
    }

private:
    static constexpr const char* kSourceFile = "datamodel/datamodeldll/settingidentifieriterator";

    const SettingIdentifier::PathElement* End() const { return m_pPath->data() + m_pPath->size(); }
    bool IsValidPosition() const { return m_pCurrent != End() && (!m_bAtItem || m_pCurrent->HasItemId()); }

    const SettingIdentifier::Path* m_pPath;
    DataModelIds::CapabilityTypeEnum m_eCapType;
    const SettingIdentifier::PathElement* m_pCurrent;
    bool m_bAtItem = false;
};
