// The front or the back cover of a job: the collection "cover-front" or
// "cover-back" of one settings instance.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/specialpages/specialpageitem.h"

class CoverItem : public SpecialPageItem {
public:
    enum Which_Cover_Enum : std::int32_t {
        WHICH_COVER_FRONT = 0,
        WHICH_COVER_BACK = 1,
    };

    CoverItem(Settings& settings, const SettingIdentifier& setting, Which_Cover_Enum which);
    CoverItem(const CoverItem& other) = default;
    // Keeps the settings it has.
    CoverItem& operator=(const CoverItem& other);
    ~CoverItem() override;

    CXString GetDumpDisplayString(bool verbose) const override;
    const SettingIdentifier& GetRootFeatureIdWithContext() const override;
    const FeatureId& GetRootFeatureId() const override;
    const FeatureId* GetLocationFeatureIdPtr() const override { return nullptr; }
    const SettingIdentifier& GetLocationFeatureRelativeIdWithContext() const override;
    void ReinitializeFromSettings() override {}
    virtual std::unique_ptr<SpecialPageItem> CloneItem() const;
    // A cover item with the same setting and the same cover.
    virtual bool IsEqual(const SpecialPageItem& other) const;
    // Front before back; false against any other kind.
    virtual bool LessThan(const SpecialPageItem& other) const;

    bool operator==(const CoverItem& other) const
    {
        return SpecialPageItem::operator==(other) && m_eWhichCover == other.m_eWhichCover;
    }
    bool operator<(const CoverItem& other) const { return m_eWhichCover < other.m_eWhichCover; }

    Which_Cover_Enum GetWhichCover() const { return m_eWhichCover; }
    // Not printed: no specified cover type, or "print-none".
    bool IsCoverBlank() const;

    static bool IsAnInstanceOf(const SpecialPageItem& item) { return dynamic_cast<const CoverItem*>(&item) != nullptr; }
    // "Front Cover" or "Back Cover".
    static CXString GetDumpDisplayString(Which_Cover_Enum which);

private:
    Which_Cover_Enum m_eWhichCover;
};
