// Holds for the media sizes of one or more page-size types. Which sizes
// those are depends on the device: when the engine binds the condition, it
// registers with the data model's type handler, which works the set out
// from the supported media sizes, shares it among conditions with equal
// keys and keeps it current.
#pragma once

#include <vector>

#include "constraintengine/multivaluecondition.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class MediaSizeTypeConditionHandler;

class MediaSizeTypeCondition : public MultiValueCondition {
public:
    using PageSizeTypes = std::vector<DataModelIds::PageSizeTypeEnum>;

    // A combined type is kept as the plain types it stands for.
    MediaSizeTypeCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                           DataModelIds::PageSizeTypeEnum type, MediaSizeTypeConditionHandler& handler,
                           const ConditionOptions& options, DerivedClassEnum kind = DCE_MEDIA_SIZE_TYPE);
    // The list as given, order and repeats kept.
    MediaSizeTypeCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                           const PageSizeTypes& types, MediaSizeTypeConditionHandler& handler,
                           const ConditionOptions& options, DerivedClassEnum kind = DCE_MEDIA_SIZE_TYPE);
    // Shares what MultiValueCondition's copy shares, the value set included.
    MediaSizeTypeCondition(const MediaSizeTypeCondition& other);
    ~MediaSizeTypeCondition() override;

    const PageSizeTypes& GetPageSizeTypes() const { return m_types; }
    // One type for the list: a combined type where the list is one.
    DataModelIds::PageSizeTypeEnum GetPageSizeType() const;
    MediaSizeTypeConditionHandler& GetHandler() const { return *m_pHandler; }

    // "media-col" / "tkdv-media-size-option" while unbound; once bound the
    // bound setting with every enclosing list at item 0, so that all items
    // of a list share one registry entry.
    TvkSharedPtr<SettingIdentifier> GetMediaSizeOptionFeature() const;

    // The registry key: bound setting, treatment of unspecified, then the
    // types in order. The comparison is no part of it.
    bool operator==(const MediaSizeTypeCondition& other) const;
    bool operator<(const MediaSizeTypeCondition& other) const;

    // MultiValueCondition's binding, then the registration that installs
    // the handler's shared set.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    void Dump(bool detailed, std::uint64_t flags) const override;

    // The plain types a type stands for, in their fixed order.
    static PageSizeTypes ExpandPageSizeType(DataModelIds::PageSizeTypeEnum type);

private:
    MediaSizeTypeCondition& operator=(const MediaSizeTypeCondition&) = delete;

    PageSizeTypes m_types;
    MediaSizeTypeConditionHandler* m_pHandler;
};
