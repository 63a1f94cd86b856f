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


// A member of a named set: the path of collections from the job level down.
using Path = std::initializer_list<DataModelIds::tagFeatureEnum>;
using Paths = std::initializer_list<Path>;

// Most named sets are groups of these parents, each followed by the same
// tail (nothing, the media collection, the effective collection, ...).
constexpr Paths kJobLevel = {{}};
constexpr Paths kCovers = {{kCtxCoverFront}, {kCtxCoverBack}};
// The job's own, then the user interface's.
constexpr Paths kInserts = {{kCtxInsertSheet}, {kCtxTkdvUiInsertSheetTempCol}};
constexpr Paths kExceptions = {{kCtxPageOverrides}, {kCtxTkdvUiPageOverridesTempCol}};
constexpr Paths kPadPrintingBackCover = {{kCtxPadPrinting, kCtxCoverBackPad}};
// Beside the job level and the special pages, the parents of a media
// collection the user can edit; pad printing's back cover is one of them.
constexpr Paths kOtherEditableParents = {
    {kCtxPclPaperSourceCol},
    {kCtxTkdvUiPclTrayTempCol},
    {kCtxTkdvNewEditNamedPaperCol},
    {kCtxPadPrinting, kCtxCoverBackPad},
    {kCtxInputTraysCol},
    {kCtxWrapCoverCol},
    {kCtxSeparatorSheets},
};
// Of those, the ones without an effective collection.
constexpr Path kWithoutEffectiveCol = {kCtxTkdvUiPclTrayTempCol, kCtxSeparatorSheets};

constexpr Path kTailNone = {};
constexpr Path kTailMediaCol = {kCtxMediaCol};
constexpr Path kTailEffectiveCol = {kCtxTkdvEffectiveCol};
constexpr Path kTailEffectiveMediaCol = {kCtxTkdvEffectiveCol, kCtxMediaCol};

// The calling thread's set of the key; the first call in the thread makes
// it with fill(set).
template <class Fill>
const ContextSet& NamedSet(int key, Fill fill)
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    if (const ContextSet* cached = block.FindNamedContextSet(key)) {
        return *cached;
    }
    ContextSet set;
    fill(set);
    return block.GetNamedContextSet(key, set);
}

// Appends the parent's path followed by the tail.
void AddMember(ContextSet& set, Path parent, Path tail)
{
    SettingIdentifier context;
    for (const Path& part : {parent, tail}) {
        for (DataModelIds::tagFeatureEnum feature : part) {
            context.PushFeature(feature);
        }
    }
    set.Add(std::move(context));
}

// The named set of the key: every parent of the groups in order, followed
// by the tail, but for the parents that start with a collection of leftOut.
const ContextSet& ParentsWithTail(int key, std::initializer_list<Paths> groups, Path tail, Path leftOut = {})
{
    return NamedSet(key, [&](ContextSet& set) {
        for (const Paths& parents : groups) {
            for (const Path& parent : parents) {
                const bool left = parent.size() != 0 &&
                                  std::find(leftOut.begin(), leftOut.end(), *parent.begin()) != leftOut.end();
                if (!left) {
                    AddMember(set, parent, tail);
                }
            }
        }
    });
}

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
    return NamedSet(key, [&](ContextSet& set) {
        for (const Path& member : members) {
            AddMember(set, member, kTailNone);
        }
    });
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
    return ParentsWithTail(3, {kCovers}, kTailNone);
}

const ContextSet& ContextSet::AnyInsert()
{
    return ParentsWithTail(4, {kInserts}, kTailNone);
}

const ContextSet& ContextSet::AnyException()
{
    return ParentsWithTail(5, {kExceptions}, kTailNone);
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
    return ParentsWithTail(10, {kCovers}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyCoverEffectiveMediaCol()
{
    return ParentsWithTail(11, {kCovers}, kTailEffectiveMediaCol);
}

const ContextSet& ContextSet::AnyInsertMediaCol()
{
    return ParentsWithTail(12, {kInserts}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyInsertEffectiveMediaCol()
{
    return ParentsWithTail(13, {kInserts}, kTailEffectiveMediaCol);
}

const ContextSet& ContextSet::AnyExceptionEffectiveMediaCol()
{
    return ParentsWithTail(14, {kExceptions}, kTailEffectiveMediaCol);
}

const ContextSet& ContextSet::AnyJobOrSpecialPage()
{
    return ParentsWithTail(15, {kJobLevel, kCovers, kInserts, kExceptions}, kTailNone);
}

const ContextSet& ContextSet::AnySpecialPage()
{
    return ParentsWithTail(16, {kCovers, kInserts, kExceptions}, kTailNone);
}

const ContextSet& ContextSet::AnyJobOrUISpecialPage()
{
    return GetNamedSet(
        17, {{}, {kCtxCoverFront}, {kCtxCoverBack}, {kCtxTkdvUiInsertSheetTempCol}, {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnyJobOrSpecialPageMediaCol()
{
    return ParentsWithTail(18, {kJobLevel, kCovers, kInserts, kExceptions}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyJobOrSpecialPageEffectiveMediaCol()
{
    return ParentsWithTail(19, {kJobLevel, kCovers, kInserts, kExceptions}, kTailEffectiveMediaCol);
}

const ContextSet& ContextSet::AnySpecialPageEffectiveMediaCol()
{
    return ParentsWithTail(21, {kCovers, kInserts, kExceptions}, kTailEffectiveMediaCol);
}

const ContextSet& ContextSet::AnyJobOrCoverOrException()
{
    return ParentsWithTail(22, {kJobLevel, kCovers, kExceptions}, kTailNone);
}

const ContextSet& ContextSet::AnyJobOrCoverOrExceptionEffectiveMediaCol()
{
    return ParentsWithTail(23, {kJobLevel, kCovers, kExceptions}, kTailEffectiveMediaCol);
}

const ContextSet& ContextSet::AnyJobOrException()
{
    return ParentsWithTail(24, {kJobLevel, kExceptions}, kTailNone);
}

const ContextSet& ContextSet::AnyJobOrUIException()
{
    return GetNamedSet(25, {{}, {kCtxTkdvUiPageOverridesTempCol}});
}

const ContextSet& ContextSet::AnyJobOrCover()
{
    return ParentsWithTail(26, {kJobLevel, kCovers}, kTailNone);
}

const ContextSet& ContextSet::AnyJobOrCoverMediaCol()
{
    return ParentsWithTail(27, {kJobLevel, kCovers}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyJobOrCoverEffectiveMediaCol()
{
    return ParentsWithTail(28, {kJobLevel, kCovers}, kTailEffectiveMediaCol);
}

const ContextSet& ContextSet::AnyEditableMediaColParent()
{
    return ParentsWithTail(29, {kJobLevel, kCovers, kInserts, kExceptions, kOtherEditableParents}, kTailNone);
}

const ContextSet& ContextSet::AnyEditableMediaCol()
{
    return ParentsWithTail(31, {kJobLevel, kCovers, kInserts, kExceptions, kOtherEditableParents}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyEditableEffectiveCol()
{
    return ParentsWithTail(32, {kJobLevel, kCovers, kInserts, kExceptions, kOtherEditableParents}, kTailEffectiveCol,
                           kWithoutEffectiveCol);
}

const ContextSet& ContextSet::AnyEditableEffectiveMediaCol()
{
    return ParentsWithTail(33, {kJobLevel, kCovers, kInserts, kExceptions, kOtherEditableParents},
                           kTailEffectiveMediaCol, kWithoutEffectiveCol);
}

const ContextSet& ContextSet::AnyEditableMediaColExceptJob()
{
    return ParentsWithTail(34, {kCovers, kInserts, kExceptions, kOtherEditableParents}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyEditableMediaColParentExceptJob()
{
    return ParentsWithTail(35, {kCovers, kInserts, kExceptions, kOtherEditableParents}, kTailNone);
}

const ContextSet& ContextSet::AnyEditableEffectiveMediaColExceptJob()
{
    return ParentsWithTail(36, {kCovers, kInserts, kExceptions, kOtherEditableParents}, kTailEffectiveMediaCol,
                           kWithoutEffectiveCol);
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
    return ParentsWithTail(39, {kJobLevel, kCovers, kInserts, kExceptions, kPadPrintingBackCover}, kTailNone);
}

const ContextSet& ContextSet::AnyJobSpecialPagePadPrintingMediaCol()
{
    return ParentsWithTail(40, {kJobLevel, kCovers, kInserts, kExceptions, kPadPrintingBackCover}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyJobSpecialPagePadPrintingEffectiveMediaCol()
{
    return ParentsWithTail(41, {kJobLevel, kCovers, kInserts, kExceptions, kPadPrintingBackCover},
                           kTailEffectiveMediaCol);
}

const ContextSet& ContextSet::AnyJobOrExceptionMediaCol()
{
    return ParentsWithTail(42, {kJobLevel, kExceptions}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyJobOrExceptionEffectiveMediaCol()
{
    return ParentsWithTail(43, {kJobLevel, kExceptions}, kTailEffectiveMediaCol);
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
    return ParentsWithTail(46, {kJobLevel, kExceptions}, {kCtxHighlightMapColorCustomCol});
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
    return ParentsWithTail(50, {kCovers, kInserts, kExceptions, kPadPrintingBackCover}, kTailMediaCol);
}

const ContextSet& ContextSet::AnyEditableMediaColParentExceptInputTraysCol()
{
    return ParentsWithTail(51, {kJobLevel, kCovers, kInserts, kExceptions, kOtherEditableParents}, kTailNone,
                           {kCtxInputTraysCol});
}

const ContextSet& ContextSet::AnySpecialPageMediaCol()
{
    return ParentsWithTail(52, {kCovers, kInserts, kExceptions}, kTailMediaCol);
}
