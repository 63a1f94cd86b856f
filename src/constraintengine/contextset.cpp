#include "constraintengine/contextset.h"

#include <algorithm>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"

namespace {

// The collection features the named sets are made of, named after their
// keywords ("cover-front" is kCtxCoverFront).
constexpr auto kCtxInputTraysCol = static_cast<DataModelIds::tagFeatureEnum>(192);
constexpr auto kCtxCoverFront = static_cast<DataModelIds::tagFeatureEnum>(197);
constexpr auto kCtxCoverBack = static_cast<DataModelIds::tagFeatureEnum>(198);
constexpr auto kCtxPageOverrides = static_cast<DataModelIds::tagFeatureEnum>(199);
constexpr auto kCtxInsertSheet = static_cast<DataModelIds::tagFeatureEnum>(200);
constexpr auto kCtxPclPaperSourceCol = static_cast<DataModelIds::tagFeatureEnum>(201);
constexpr auto kCtxSeparatorSheets = static_cast<DataModelIds::tagFeatureEnum>(208);
constexpr auto kCtxMediaCol = static_cast<DataModelIds::tagFeatureEnum>(210);
constexpr auto kCtxHighlightMapColorCustomCol = static_cast<DataModelIds::tagFeatureEnum>(211);
constexpr auto kCtxColorSrgbCol = static_cast<DataModelIds::tagFeatureEnum>(212);
constexpr auto kCtxColorHsvCol = static_cast<DataModelIds::tagFeatureEnum>(213);
constexpr auto kCtxTkdvEffectiveCol = static_cast<DataModelIds::tagFeatureEnum>(477);
constexpr auto kCtxTkdvNewEditNamedPaperCol = static_cast<DataModelIds::tagFeatureEnum>(597);
constexpr auto kCtxTkdvCustomConfigColorAdjustmentsCol = static_cast<DataModelIds::tagFeatureEnum>(675);
constexpr auto kCtxAdjustCustomColorCol = static_cast<DataModelIds::tagFeatureEnum>(723);
constexpr auto kCtxPadPrinting = static_cast<DataModelIds::tagFeatureEnum>(739);
constexpr auto kCtxCoverBackPad = static_cast<DataModelIds::tagFeatureEnum>(743);
constexpr auto kCtxTkdvUiPageOverridesTempCol = static_cast<DataModelIds::tagFeatureEnum>(804);
constexpr auto kCtxTkdvUiInsertSheetTempCol = static_cast<DataModelIds::tagFeatureEnum>(805);
constexpr auto kCtxTkdvUiPclTrayTempCol = static_cast<DataModelIds::tagFeatureEnum>(816);
constexpr auto kCtxWrapCoverCol = static_cast<DataModelIds::tagFeatureEnum>(994);

}  // namespace

ContextSet::ContextSet() = default;

ContextSet::ContextSet(const ContextSet& other) = default;

ContextSet::ContextSet(ContextSet&& other) : ContextSet(static_cast<const ContextSet&>(other)) {}

ContextSet::~ContextSet() = default;

ContextSet& ContextSet::operator=(const ContextSet& other)
{
    if (this != &other) {
        m_contexts = other.m_contexts;
        m_bHasWildcards = other.m_bHasWildcards;
    }
    return *this;
}

ContextSet& ContextSet::operator=(ContextSet&& other)
{
    if (this != &other) {
        m_contexts.clear();
        m_contexts.swap(other.m_contexts);
        m_bHasWildcards = other.m_bHasWildcards;
    }
    return *this;
}

unsigned int ContextSet::GetSize() const
{
    return static_cast<unsigned int>(m_contexts.size());
}

void ContextSet::Add(SettingIdentifier&& context)
{
    const bool wildcards = m_bHasWildcards || context.ContainsWildcards();
    m_contexts.push_back(std::move(context));
    m_bHasWildcards = wildcards;
}

void ContextSet::Erase(const SettingIdentifier& context)
{
    const auto found = std::find(m_contexts.begin(), m_contexts.end(), context);
    if (found != m_contexts.end()) {
        m_contexts.erase(found);
    }
}

void ContextSet::Clear()
{
    m_contexts.clear();
}

bool ContextSet::Contains(const SettingIdentifier& context) const
{
    const bool wildcards = context.ContainsWildcards();
    const SettingIdentifier plain = context.GetCopyWithoutListOfValueItemIds();
    if (m_bHasWildcards || wildcards) {
        return std::any_of(m_contexts.begin(), m_contexts.end(),
                           [&plain](const SettingIdentifier& member) { return member.IsEqualWithWildcards(plain); });
    }
    return std::find(m_contexts.begin(), m_contexts.end(), plain) != m_contexts.end();
}

bool ContextSet::ContainsContextOf(const SettingIdentifier& setting) const
{
    // Without wildcards the members are compared in place: this is asked for
    // every constraint of a changed setting.
    if (m_bHasWildcards || setting.ContainsWildcards()) {
        return Contains(setting.GetContextCopy());
    }
    return std::any_of(m_contexts.begin(), m_contexts.end(), [&setting](const SettingIdentifier& member) {
        return member.IsContextWithoutListOfValuesItemIdsOf(setting);
    });
}

bool ContextSet::operator==(const ContextSet& other) const
{
    return m_contexts == other.m_contexts;
}

bool ContextSet::operator<(const ContextSet& other) const
{
    return std::lexicographical_compare(m_contexts.begin(), m_contexts.end(), other.m_contexts.begin(),
                                        other.m_contexts.end());
}

ContextSet ContextSet::operator|(const ContextSet& other) const
{
    ContextSet result(*this);
    result.m_contexts.insert(result.m_contexts.end(), other.m_contexts.begin(), other.m_contexts.end());
    result.m_bHasWildcards = m_bHasWildcards || other.m_bHasWildcards;
    return result;
}

ContextSetIterator ContextSet::GetIterator() const
{
    return ContextSetIterator(*this);
}

const ContextSet& ContextSet::GetNamedSet(int key, MemberPaths members)
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    if (const ContextSet* cached = block.FindNamedContextSet(key)) {
        return *cached;
    }
    ContextSet set;
    for (const auto& features : members) {
        SettingIdentifier context;
        for (DataModelIds::tagFeatureEnum feature : features) {
            context.PushFeature(feature);
        }
        set.Add(std::move(context));
    }
    return block.GetNamedContextSet(key, set);
}

const ContextSet& ContextSet::Job()
{
    return GetNamedSet(0, {{}});
}

const ContextSet& ContextSet::FrontCover()
{
    return GetNamedSet(1, {{kCtxCoverFront}});
}

const ContextSet& ContextSet::BackCover()
{
    return GetNamedSet(2, {{kCtxCoverBack}});
}

const ContextSet& ContextSet::AnyCover()
{
    return GetNamedSet(3, {{kCtxCoverFront}, {kCtxCoverBack}});
}

const ContextSet& ContextSet::AnyInsert()
{
    return GetNamedSet(4, {{kCtxInsertSheet}, {kCtxTkdvUiInsertSheetTempCol}});
}

const ContextSet& ContextSet::AnyException()
{
    return GetNamedSet(5, {{kCtxPageOverrides}, {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnyUIException()
{
    return GetNamedSet(6, {{kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::JobEffectiveMediaCol()
{
    return GetNamedSet(7, {{kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::FrontCoverEffectiveMediaCol()
{
    return GetNamedSet(8, {{kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::BackCoverEffectiveMediaCol()
{
    return GetNamedSet(9, {{kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyCoverMediaCol()
{
    return GetNamedSet(10, {{kCtxCoverFront, kCtxMediaCol}, {kCtxCoverBack, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyCoverEffectiveMediaCol()
{
    return GetNamedSet(11, {{kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyInsertMediaCol()
{
    return GetNamedSet(12, {{kCtxInsertSheet, kCtxMediaCol}, {kCtxTkdvUiInsertSheetTempCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyInsertEffectiveMediaCol()
{
    return GetNamedSet(13, {{kCtxInsertSheet, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyExceptionEffectiveMediaCol()
{
    return GetNamedSet(14, {{kCtxPageOverrides, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyJobOrSpecialPage()
{
    return GetNamedSet(15, {{},
                            {kCtxCoverFront},
                            {kCtxCoverBack},
                            {kCtxInsertSheet},
                            {kCtxTkdvUiInsertSheetTempCol},
                            {kCtxPageOverrides},
                            {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnySpecialPage()
{
    return GetNamedSet(16, {{kCtxCoverFront},
                            {kCtxCoverBack},
                            {kCtxInsertSheet},
                            {kCtxTkdvUiInsertSheetTempCol},
                            {kCtxPageOverrides},
                            {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnyJobOrUISpecialPage()
{
    return GetNamedSet(
        17, {{}, {kCtxCoverFront}, {kCtxCoverBack}, {kCtxTkdvUiInsertSheetTempCol}, {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnyJobOrSpecialPageMediaCol()
{
    return GetNamedSet(18, {{kCtxMediaCol},
                            {kCtxCoverFront, kCtxMediaCol},
                            {kCtxCoverBack, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyJobOrSpecialPageEffectiveMediaCol()
{
    return GetNamedSet(19, {{kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnySpecialPageEffectiveMediaCol()
{
    return GetNamedSet(21, {{kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyJobOrCoverOrException()
{
    return GetNamedSet(22,
                       {{}, {kCtxCoverFront}, {kCtxCoverBack}, {kCtxPageOverrides}, {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnyJobOrCoverOrExceptionEffectiveMediaCol()
{
    return GetNamedSet(23, {{kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyJobOrException()
{
    return GetNamedSet(24, {{}, {kCtxPageOverrides}, {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnyJobOrUIException()
{
    return GetNamedSet(25, {{}, {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnyJobOrCover()
{
    return GetNamedSet(26, {{}, {kCtxCoverFront}, {kCtxCoverBack}});
}

const ContextSet& ContextSet::AnyJobOrCoverMediaCol()
{
    return GetNamedSet(27, {{kCtxMediaCol}, {kCtxCoverFront, kCtxMediaCol}, {kCtxCoverBack, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyJobOrCoverEffectiveMediaCol()
{
    return GetNamedSet(28, {{kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyEditableMediaColParent()
{
    return GetNamedSet(29, {{},
                            {kCtxCoverFront},
                            {kCtxCoverBack},
                            {kCtxInsertSheet},
                            {kCtxTkdvUiInsertSheetTempCol},
                            {kCtxPageOverrides},
                            {kCtxTkdvUiPageOverridesTempCol},
                            {kCtxPclPaperSourceCol},
                            {kCtxTkdvUiPclTrayTempCol},
                            {kCtxTkdvNewEditNamedPaperCol},
                            {kCtxPadPrinting, kCtxCoverBackPad},
                            {kCtxInputTraysCol},
                            {kCtxWrapCoverCol},
                            {kCtxSeparatorSheets}});
}

const ContextSet& ContextSet::AnyEditableMediaCol()
{
    return GetNamedSet(31, {{kCtxMediaCol},
                            {kCtxCoverFront, kCtxMediaCol},
                            {kCtxCoverBack, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxMediaCol},
                            {kCtxPclPaperSourceCol, kCtxMediaCol},
                            {kCtxTkdvUiPclTrayTempCol, kCtxMediaCol},
                            {kCtxTkdvNewEditNamedPaperCol, kCtxMediaCol},
                            {kCtxPadPrinting, kCtxCoverBackPad, kCtxMediaCol},
                            {kCtxInputTraysCol, kCtxMediaCol},
                            {kCtxWrapCoverCol, kCtxMediaCol},
                            {kCtxSeparatorSheets, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyEditableEffectiveCol()
{
    return GetNamedSet(32, {{kCtxTkdvEffectiveCol},
                            {kCtxCoverFront, kCtxTkdvEffectiveCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol},
                            {kCtxInsertSheet, kCtxTkdvEffectiveCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxTkdvEffectiveCol},
                            {kCtxPageOverrides, kCtxTkdvEffectiveCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol},
                            {kCtxPclPaperSourceCol, kCtxTkdvEffectiveCol},
                            {kCtxTkdvNewEditNamedPaperCol, kCtxTkdvEffectiveCol},
                            {kCtxPadPrinting, kCtxCoverBackPad, kCtxTkdvEffectiveCol},
                            {kCtxInputTraysCol, kCtxTkdvEffectiveCol},
                            {kCtxWrapCoverCol, kCtxTkdvEffectiveCol}});
}

const ContextSet& ContextSet::AnyEditableEffectiveMediaCol()
{
    return GetNamedSet(33, {{kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPclPaperSourceCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvNewEditNamedPaperCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPadPrinting, kCtxCoverBackPad, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxInputTraysCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxWrapCoverCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyEditableMediaColExceptJob()
{
    return GetNamedSet(34, {{kCtxCoverFront, kCtxMediaCol},
                            {kCtxCoverBack, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxMediaCol},
                            {kCtxPclPaperSourceCol, kCtxMediaCol},
                            {kCtxTkdvUiPclTrayTempCol, kCtxMediaCol},
                            {kCtxTkdvNewEditNamedPaperCol, kCtxMediaCol},
                            {kCtxPadPrinting, kCtxCoverBackPad, kCtxMediaCol},
                            {kCtxInputTraysCol, kCtxMediaCol},
                            {kCtxWrapCoverCol, kCtxMediaCol},
                            {kCtxSeparatorSheets, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyEditableMediaColParentExceptJob()
{
    return GetNamedSet(35, {{kCtxCoverFront},
                            {kCtxCoverBack},
                            {kCtxInsertSheet},
                            {kCtxTkdvUiInsertSheetTempCol},
                            {kCtxPageOverrides},
                            {kCtxTkdvUiPageOverridesTempCol},
                            {kCtxPclPaperSourceCol},
                            {kCtxTkdvUiPclTrayTempCol},
                            {kCtxTkdvNewEditNamedPaperCol},
                            {kCtxPadPrinting, kCtxCoverBackPad},
                            {kCtxInputTraysCol},
                            {kCtxWrapCoverCol},
                            {kCtxSeparatorSheets}});
}

const ContextSet& ContextSet::AnyEditableEffectiveMediaColExceptJob()
{
    return GetNamedSet(36, {{kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPclPaperSourceCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvNewEditNamedPaperCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPadPrinting, kCtxCoverBackPad, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxInputTraysCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxWrapCoverCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyColorAdjustmentsCol()
{
    return GetNamedSet(37, {{}, {kCtxTkdvCustomConfigColorAdjustmentsCol}});
}

const ContextSet& ContextSet::AnyAdjustCustomColorCol()
{
    return GetNamedSet(
        38, {{kCtxAdjustCustomColorCol}, {kCtxTkdvCustomConfigColorAdjustmentsCol, kCtxAdjustCustomColorCol}});
}

const ContextSet& ContextSet::AnyJobSpecialPagePadPrinting()
{
    return GetNamedSet(39, {{},
                            {kCtxCoverFront},
                            {kCtxCoverBack},
                            {kCtxInsertSheet},
                            {kCtxTkdvUiInsertSheetTempCol},
                            {kCtxPageOverrides},
                            {kCtxTkdvUiPageOverridesTempCol},
                            {kCtxPadPrinting, kCtxCoverBackPad}});
}

const ContextSet& ContextSet::AnyJobSpecialPagePadPrintingMediaCol()
{
    return GetNamedSet(40, {{kCtxMediaCol},
                            {kCtxCoverFront, kCtxMediaCol},
                            {kCtxCoverBack, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxMediaCol},
                            {kCtxPadPrinting, kCtxCoverBackPad, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyJobSpecialPagePadPrintingEffectiveMediaCol()
{
    return GetNamedSet(41, {{kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverFront, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxCoverBack, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPadPrinting, kCtxCoverBackPad, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyJobOrExceptionMediaCol()
{
    return GetNamedSet(
        42, {{kCtxMediaCol}, {kCtxPageOverrides, kCtxMediaCol}, {kCtxTkdvUiPageOverridesTempCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyJobOrExceptionEffectiveMediaCol()
{
    return GetNamedSet(43, {{kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxTkdvEffectiveCol, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyInputTrayMediaCol()
{
    return GetNamedSet(44, {{kCtxInputTraysCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyInputTrayEffectiveMediaCol()
{
    return GetNamedSet(45, {{kCtxInputTraysCol, kCtxTkdvEffectiveCol, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyHighlightMapCustomCol()
{
    return GetNamedSet(46, {{kCtxHighlightMapColorCustomCol},
                            {kCtxPageOverrides, kCtxHighlightMapColorCustomCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxHighlightMapColorCustomCol}});
}

const ContextSet& ContextSet::AnyHighlightMapCustomUICol()
{
    return GetNamedSet(
        47, {{kCtxHighlightMapColorCustomCol}, {kCtxTkdvUiPageOverridesTempCol, kCtxHighlightMapColorCustomCol}});
}

const ContextSet& ContextSet::AnyHighlightMapSrgbCol()
{
    return GetNamedSet(48, {{kCtxHighlightMapColorCustomCol, kCtxColorSrgbCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxHighlightMapColorCustomCol, kCtxColorSrgbCol}});
}

const ContextSet& ContextSet::AnyHighlightMapHsvCol()
{
    return GetNamedSet(49, {{kCtxHighlightMapColorCustomCol, kCtxColorHsvCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxHighlightMapColorCustomCol, kCtxColorHsvCol}});
}

const ContextSet& ContextSet::AnySpecialPagePadPrintingMediaColExceptJob()
{
    return GetNamedSet(50, {{kCtxCoverFront, kCtxMediaCol},
                            {kCtxCoverBack, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxMediaCol},
                            {kCtxPadPrinting, kCtxCoverBackPad, kCtxMediaCol}});
}

const ContextSet& ContextSet::AnyEditableMediaColParentExceptInputTraysCol()
{
    return GetNamedSet(51, {{},
                            {kCtxCoverFront},
                            {kCtxCoverBack},
                            {kCtxInsertSheet},
                            {kCtxTkdvUiInsertSheetTempCol},
                            {kCtxPageOverrides},
                            {kCtxTkdvUiPageOverridesTempCol},
                            {kCtxPclPaperSourceCol},
                            {kCtxTkdvUiPclTrayTempCol},
                            {kCtxTkdvNewEditNamedPaperCol},
                            {kCtxPadPrinting, kCtxCoverBackPad},
                            {kCtxWrapCoverCol},
                            {kCtxSeparatorSheets}});
}

const ContextSet& ContextSet::AnySpecialPageMediaCol()
{
    return GetNamedSet(52, {{kCtxCoverFront, kCtxMediaCol},
                            {kCtxCoverBack, kCtxMediaCol},
                            {kCtxInsertSheet, kCtxMediaCol},
                            {kCtxTkdvUiInsertSheetTempCol, kCtxMediaCol},
                            {kCtxPageOverrides, kCtxMediaCol},
                            {kCtxTkdvUiPageOverridesTempCol, kCtxMediaCol}});
}
