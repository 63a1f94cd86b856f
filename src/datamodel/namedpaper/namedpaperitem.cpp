/*
 * Binds a paper object to one list entry in the settings and keeps a cached copy of its name. Two
 * constructors attach to an entry that is already there and read its name; the two private ones,
 * reached through the static creators, append to a list and write the name. Other paper data is
 * read from or written to the settings when needed. Comparisons use only the cached name, so the
 * cache and the entry have to change together.
 */
#include "datamodel/namedpaper/namedpaperitem.h"

#include <memory>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "toolbelt/formatstring.h"

using namespace NamedPaperIds;

// The settings are held by pointer and not owned, so they must outlive the item and its copies.
NamedPaperItem::NamedPaperItem(Settings& settings, const SettingIdentifier& entry)
    : m_settings(&settings), m_featureIdWithContext(entry)
{
    ReinitializeFromSettings();
}

// The path records a position, not a name: it keeps pointing at that index whatever entry later
// stands there.
NamedPaperItem::NamedPaperItem(Settings& settings, std::uint32_t index, bool userList)
    : m_settings(&settings), m_featureIdWithContext(PaperEntryPath(userList, index))
{
    ReinitializeFromSettings();
}

// The current count serves as the new index: with three entries at 0 to 2 the path gets 3. Writing
// the name in the body is what fills that place.
NamedPaperItem::NamedPaperItem(Settings& settings, const ValueId& name, bool userList)
    : m_settings(&settings),
      m_featureIdWithContext(PaperEntryPath(
          userList, static_cast<std::uint32_t>(settings.GetNumberOfListItems(PaperListPath(userList)))))
{
    SetNameInSettings(name);
}

// The target is the user list even when the source is a printer's paper. The temporary flag comes
// along; the used-in-job flag and the marks start fresh.
NamedPaperItem::NamedPaperItem(const NamedPaperItem& source, const ValueId& name)
    : m_settings(source.m_settings),
      m_featureIdWithContext(
          PaperEntryPath(true, static_cast<std::uint32_t>(source.m_settings->GetNumberOfListItems(PaperListPath(true))))),
      m_isTemporary(source.m_isTemporary)
{
    std::unique_ptr<AttributeValue> whole;
    m_settings->GetAttributeValue(source.m_featureIdWithContext, whole);
    // If the source entry yields no value, the new entry holds just the name.
    if (whole) {
        m_settings->SetAttributeValue(std::move(whole), m_featureIdWithContext);
    }
    // Has to follow the copy, which brings the source's name with it and would overwrite the new
    // one.
    SetNameInSettings(name);
}

// Written by hand because the mark lists are unique_ptr members, which rule out a default copy.
NamedPaperItem::NamedPaperItem(const NamedPaperItem& other)
    : m_settings(other.m_settings),
      m_featureIdWithContext(other.m_featureIdWithContext),
      m_name(other.m_name),
      m_isTemporary(other.m_isTemporary)
{
}

NamedPaperItem& NamedPaperItem::operator=(const NamedPaperItem& other)
{
    if (this != &other) {
        m_settings = other.m_settings;
        m_featureIdWithContext = other.m_featureIdWithContext;
        m_name = other.m_name;
    }
    return *this;
}

NamedPaperItem::~NamedPaperItem() = default;

TvkUniquePtr<NamedPaperItem> NamedPaperItem::CreateNewItem(Settings& settings, const ValueId& name)
{
    // Uses new directly because the constructor is private and a make function could not reach it.
    return TvkUniquePtr<NamedPaperItem>(new NamedPaperItem(settings, name, true));
}

TvkUniquePtr<NamedPaperItem> NamedPaperItem::CreateCopyButWithDifferentName(const NamedPaperItem& source,
                                                                             const ValueId& name)
{
    return TvkUniquePtr<NamedPaperItem>(new NamedPaperItem(source, name));
}

// Shared by reading and writing, so both use the same place: the entry, then kMediaCol, then
// kMediaKey.
SettingIdentifier NamedPaperItem::NamePath() const
{
    return SettingIdentifier(m_featureIdWithContext, kMediaCol, kMediaKey);
}

// Updates cache and entry together. As operator< sorts by this name, do not rename an item while
// it sits in a sorted container.
void NamedPaperItem::SetNameInSettings(const ValueId& name)
{
    m_name = name;
    m_settings->SetLeafValue(NamePath(), std::make_unique<OptionValue>(name));
}

// Runs only during construction. Later changes to the entry by others, or a new path from
// SetFeatureIdWithContext, do not refresh m_name.
void NamedPaperItem::ReinitializeFromSettings()
{
    m_settings->GetOptionValue(NamePath(), m_name);
}

bool NamedPaperItem::IsNameOnly() const
{
    static constexpr DataModelIds::tagFeatureEnum kDescriptionFeatures[] = {
        kMediaColor, kMediaHoleCount,   kMediaWeightMetric, kSidesCoated,   kMediaGrain,
        kMediaTooth, kMediaDescription, kMediaType,         kMediaRecycled, kMediaPrePrinted};
    // One specified feature settles it: a name plus kMediaColor is already more than a name.
    for (const DataModelIds::tagFeatureEnum feature : kDescriptionFeatures) {
        if (m_settings->IsSettingSpecified(SettingIdentifier(m_featureIdWithContext, kMediaCol, feature))) {
            return false;
        }
    }
    // Tested apart from the loop because it lies under kEffectiveCol. A specified kMediaSizeOption
    // also makes the result false, while kMediaSize is not consulted.
    return !m_settings->IsSettingSpecified(
        SettingIdentifier(m_featureIdWithContext, kEffectiveCol, kMediaCol, kMediaSizeOption));
}

// The list is created on the first mark, which is why the getter can return null. Marking a
// feature twice stores it twice.
void NamedPaperItem::IdentifyFeatureAsUnsupported(const FeatureId& feature)
{
    if (!m_unsupportedFeatures) {
        m_unsupportedFeatures = std::make_unique<std::vector<FeatureId>>();
    }
    m_unsupportedFeatures->push_back(feature);
}

void NamedPaperItem::IdentifyFeatureAsHavingAnUnsupportedValue(const FeatureId& feature)
{
    if (!m_featuresWithUnsupportedValues) {
        m_featuresWithUnsupportedValues = std::make_unique<std::vector<FeatureId>>();
    }
    m_featuresWithUnsupportedValues->push_back(feature);
}

bool NamedPaperItem::ContainsUnsupportedFeatures() const
{
    return m_unsupportedFeatures && !m_unsupportedFeatures->empty();
}

bool NamedPaperItem::ContainsUnsupportedValues() const
{
    return m_featuresWithUnsupportedValues && !m_featuresWithUnsupportedValues->empty();
}

// Clears the lists but keeps them allocated, so after an earlier mark the getters return an empty
// list, not null. The services argument is not used.
void NamedPaperItem::ValidateAgainstCurrentDevice(FeatureServices& /*services*/)
{
    if (m_unsupportedFeatures) {
        m_unsupportedFeatures->clear();
    }
    if (m_featuresWithUnsupportedValues) {
        m_featuresWithUnsupportedValues->clear();
    }
}

// Path and settings play no part: "Plain" in the user list equals "PLAIN" in the printer's list.
bool NamedPaperItem::operator==(const NamedPaperItem& other) const
{
    return m_name.GetDisplayString().CompareNoCase(other.m_name.GetDisplayString()) == 0;
}

// Uses the same comparison as operator==, so two items are equal exactly when neither is less than
// the other, as sorted containers expect.
bool NamedPaperItem::operator<(const NamedPaperItem& other) const
{
    return m_name.GetDisplayString().CompareNoCase(other.m_name.GetDisplayString()) < 0;
}

// Flags that do not apply become empty strings to fill their place in the format, so a paper
// without any ends in a comma and a space.
CXString NamedPaperItem::GetDumpDisplayString(bool /*verbose*/) const
{
    return TavikUtilities::formatString(
        "Name: %s, FeatureIdWithContext: %s, %s%s%s", m_name.GetDisplayString(),
        m_featureIdWithContext.GetDumpDisplayString(true, false, false), m_isUsedInJob ? "Used in Job!, " : "",
        ContainsUnsupportedFeatures() ? "Has Unsupported Features, " : "",
        ContainsUnsupportedValues() ? "Has Unsupported Values - Paper not usable" : "");
}
