// An ordered collection of contexts: the paths, from the job level down, of
// the collections in which a feature is meant (the job level itself, the
// front cover, any exception page, the media collection of the back cover,
// ...). Members keep the order they were added in and may repeat. A set
// remembers whether a member with wildcards was ever added; from then on it
// finds contexts by the wildcard comparison.
//
// The named sets are fixed sets built once per thread and cached in the
// calling thread's storage block; a reference to one must not be handed to
// another thread.
#pragma once

#include <initializer_list>
#include <vector>

#include "constraintengine/contextsetiterator.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/settingidentifier.h"

class ContextSet {
public:
    ContextSet();
    ContextSet(const ContextSet& other);
    // Takes the members and the flag; the source keeps an equal copy.
    ContextSet(ContextSet&& other);
    ~ContextSet();
    ContextSet& operator=(const ContextSet& other);
    // The source is left without members.
    ContextSet& operator=(ContextSet&& other);

    // The number of members, repeated ones counted.
    unsigned int GetSize() const;
    // Appends without looking for an equal member.
    void Add(SettingIdentifier&& context);
    // The first equal member goes; the wildcard flag stays.
    void Erase(const SettingIdentifier& context);
    // The wildcard flag stays.
    void Clear();
    // Whether the context belongs to the set; its list-item ids are ignored.
    bool Contains(const SettingIdentifier& context) const;
    // Contains of the setting's context (its path without the leaf).
    bool ContainsContextOf(const SettingIdentifier& setting) const;

    // The members in order; the wildcard flags are not compared.
    bool operator==(const ContextSet& other) const;
    // The member sequences lexicographically; a proper prefix is the smaller.
    bool operator<(const ContextSet& other) const;
    // This set's members followed by the other's.
    ContextSet operator|(const ContextSet& other) const;

    ContextSetIterator GetIterator() const;
    void Dump() const {}

    // The named sets of the calling thread.
    static const ContextSet& Job();
    static const ContextSet& FrontCover();
    static const ContextSet& BackCover();
    static const ContextSet& AnyCover();
    static const ContextSet& AnyInsert();
    static const ContextSet& AnyException();
    static const ContextSet& AnyUIException();
    static const ContextSet& JobEffectiveMediaCol();
    static const ContextSet& FrontCoverEffectiveMediaCol();
    static const ContextSet& BackCoverEffectiveMediaCol();
    static const ContextSet& AnyCoverMediaCol();
    static const ContextSet& AnyCoverEffectiveMediaCol();
    static const ContextSet& AnyInsertMediaCol();
    static const ContextSet& AnyInsertEffectiveMediaCol();
    static const ContextSet& AnyExceptionEffectiveMediaCol();
    static const ContextSet& AnyJobOrSpecialPage();
    static const ContextSet& AnySpecialPage();
    static const ContextSet& AnyJobOrUISpecialPage();
    static const ContextSet& AnyJobOrSpecialPageMediaCol();
    static const ContextSet& AnyJobOrSpecialPageEffectiveMediaCol();
    static const ContextSet& AnySpecialPageEffectiveMediaCol();
    static const ContextSet& AnyJobOrCoverOrException();
    static const ContextSet& AnyJobOrCoverOrExceptionEffectiveMediaCol();
    static const ContextSet& AnyJobOrException();
    static const ContextSet& AnyJobOrUIException();
    static const ContextSet& AnyJobOrCover();
    static const ContextSet& AnyJobOrCoverMediaCol();
    static const ContextSet& AnyJobOrCoverEffectiveMediaCol();
    static const ContextSet& AnyEditableMediaColParent();
    static const ContextSet& AnyEditableMediaCol();
    static const ContextSet& AnyEditableEffectiveCol();
    static const ContextSet& AnyEditableEffectiveMediaCol();
    static const ContextSet& AnyEditableMediaColExceptJob();
    static const ContextSet& AnyEditableMediaColParentExceptJob();
    static const ContextSet& AnyEditableEffectiveMediaColExceptJob();
    static const ContextSet& AnyColorAdjustmentsCol();
    static const ContextSet& AnyAdjustCustomColorCol();
    static const ContextSet& AnyJobSpecialPagePadPrinting();
    static const ContextSet& AnyJobSpecialPagePadPrintingMediaCol();
    static const ContextSet& AnyJobSpecialPagePadPrintingEffectiveMediaCol();
    static const ContextSet& AnyJobOrExceptionMediaCol();
    static const ContextSet& AnyJobOrExceptionEffectiveMediaCol();
    static const ContextSet& AnyInputTrayMediaCol();
    static const ContextSet& AnyInputTrayEffectiveMediaCol();
    static const ContextSet& AnyHighlightMapCustomCol();
    static const ContextSet& AnyHighlightMapCustomUICol();
    static const ContextSet& AnyHighlightMapSrgbCol();
    static const ContextSet& AnyHighlightMapHsvCol();
    static const ContextSet& AnySpecialPagePadPrintingMediaColExceptJob();
    static const ContextSet& AnyEditableMediaColParentExceptInputTraysCol();
    static const ContextSet& AnySpecialPageMediaCol();

private:
    friend class ContextSetIterator;

    // The calling thread's set of the key, built from the member paths on
    // the first call in the thread.
    using MemberPaths = std::initializer_list<std::initializer_list<DataModelIds::tagFeatureEnum>>;
    static const ContextSet& GetNamedSet(int key, MemberPaths members);

    std::vector<SettingIdentifier> m_contexts;
    bool m_bHasWildcards = false;
};
