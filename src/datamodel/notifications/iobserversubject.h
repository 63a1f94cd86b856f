// The key under which observers register and by which a notification finds
// them. A subject defines equality, wildcard matching, order and hash of the
// notifications that carry it.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"

class IObserverSubject {
public:
    // Each type belongs to one class: EventObserverSubject and
    // FeatureChangeObserverSubject; the latter casts by the type alone.
    enum IObserverSubjectEnum : std::uint8_t { IOSET_EVENT = 1, IOSET_FEATURECHANGE = 2 };

    virtual ~IObserverSubject() = default;
    virtual std::uint32_t GetHashValue() const = 0;
    virtual bool IsEqual(const IObserverSubject& other) const = 0;
    // Wildcards on either side count.
    virtual bool IsEqualWithWildcards(const IObserverSubject& other) const = 0;
    // Only the argument's wildcards count.
    virtual bool IsEqualWithWildcardsOnlyOnRight(const IObserverSubject& other) const = 0;
    // Subjects of different types order by type, so one ordered container may
    // hold both kinds.
    virtual bool LessThan(const IObserverSubject& other) const = 0;
    virtual std::unique_ptr<IObserverSubject> Clone() const = 0;
    virtual CXString GetDumpDisplayString(bool verbose) const;
    virtual void Dump(bool /*verbose*/, std::uint64_t /*context*/) const {}
    // The event number, or the leaf feature enumerator of a setting.
    virtual std::uint32_t GetSubjectEnum() const = 0;

    IObserverSubject(const IObserverSubject& other) = default;
    // The type belongs to the class; only the wildcard flag and the match
    // classes are copied.
    IObserverSubject& operator=(const IObserverSubject& other) noexcept
    {
        m_bHasWildcards = other.m_bHasWildcards;
        m_uiMatchClasses = other.m_uiMatchClasses;
        m_uiSentLeaf = other.m_uiSentLeaf;
        m_uiRegisteredLeaf = other.m_uiRegisteredLeaf;
        return *this;
    }

    IObserverSubjectEnum GetIObserverSubjectType() const { return m_eType; }
    bool HasWildcards() const { return m_bHasWildcards; }
    // A coarse filter before IsEqualWithWildcardsOnlyOnRight, which is
    // called for every wildcard registration on every send: a subject that
    // is sent stands in the classes it belongs to, a registration in those
    // of every subject it can match. Where the two share no class they do
    // not match; where they share one they may. Every class unless a type
    // sets fewer.
    std::uint64_t GetMatchClasses() const { return m_uiMatchClasses; }
    static constexpr std::uint64_t kAllMatchClasses = ~std::uint64_t{0};
    // A second filter of the same kind, by the end of a subject's path: a
    // registration with a leaf other than kAnyLeaf matches only sent
    // subjects with that same leaf. kAnyLeaf on both sides unless a type
    // sets them.
    static constexpr std::uint32_t kAnyLeaf = 0xFFFFFFFFu;
    bool MayMatchLeafOf(const IObserverSubject& sent) const
    {
        return m_uiRegisteredLeaf == kAnyLeaf || m_uiRegisteredLeaf == sent.m_uiSentLeaf;
    }
    std::uint32_t GetSentLeaf() const { return m_uiSentLeaf; }

    bool operator==(const IObserverSubject& other) const { return IsEqual(other); }
    bool operator<(const IObserverSubject& other) const { return LessThan(other); }

    // "IOSET_EVENT", "IOSET_FEATURECHANGE" or "UNKNOWN!".
    static CXString GetDebugDisplayString(IObserverSubjectEnum type);
    CXString GetTypeDebugDisplayString() const { return GetDebugDisplayString(m_eType); }

protected:
    IObserverSubject(IObserverSubjectEnum type, bool hasWildcards) : m_eType(type), m_bHasWildcards(hasWildcards) {}
    void SetHasWildcards(bool hasWildcards) { m_bHasWildcards = hasWildcards; }
    void SetMatchClasses(std::uint64_t classes) { m_uiMatchClasses = classes; }
    // The leaf this subject stands in when sent, and the one it asks for
    // when registered.
    void SetLeaves(std::uint32_t sent, std::uint32_t registered)
    {
        m_uiSentLeaf = sent;
        m_uiRegisteredLeaf = registered;
    }

private:
    IObserverSubjectEnum m_eType;
    bool m_bHasWildcards;
    std::uint64_t m_uiMatchClasses = kAllMatchClasses;
    std::uint32_t m_uiSentLeaf = kAnyLeaf;
    std::uint32_t m_uiRegisteredLeaf = kAnyLeaf;
};
