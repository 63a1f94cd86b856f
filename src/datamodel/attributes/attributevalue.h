// The typed value of one setting or capability. Every value has a kind, a
// specified flag (really set, or only the kind's empty default) and a link to
// the settings-tree node that holds it. Each change a value makes to itself
// is framed by the holder's change bracket, so that the node can be backed up
// before its first change.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"

class ListValue;
class Transactor;

class AttributeValue {
public:
    // The kind of a value; also the syntax number the dictionaries store.
    enum AttributeValueEnum : std::int32_t {
        AVTE_UNSPECIFIED = 1,  // no syntax yet: the item kind of a list that never had an item
        AVTE_OPTION = 2,
        AVTE_INTEGER = 3,
        AVTE_DIMENSION = 4,
        AVTE_STRING = 5,
        AVTE_BOOLEAN = 6,
        AVTE_RANGEOFINTEGER = 7,
        AVTE_RANGEOFDIMENSION = 8,
        AVTE_PAGESIZE = 9,
        AVTE_RESOLUTION = 10,
        AVTE_LISTOFVALUES = 11,
        AVTE_LISTOFATTRIBUTES = 12,
        AVTE_BYTES = 13,
        AVTE_DATETIME = 14,
    };

    virtual ~AttributeValue();

    virtual bool IsList() const { return false; }
    // The text in which the value crosses into the translators and other
    // modules; empty for lists.
    virtual CXString GetAsCpssString() const = 0;
    // Binds the value to the node that holds it (null: no node).
    virtual void ProcessTransactorChange(Transactor* transactor);
    // Called by the node that holds the value while it destroys both: a
    // list detaches the members another holder keeps alive (a shallow clone,
    // a caller), as ProcessTransactorChange(nullptr) would; a member the
    // list alone holds dies with it and needs no detaching.
    virtual void DetachSurvivingMembers() {}
    // A deep copy without a transactor.
    virtual std::unique_ptr<AttributeValue> Clone() const = 0;
    // As Clone, except that lists share their items with this value.
    virtual std::unique_ptr<AttributeValue> ShallowClone() const = 0;
    virtual bool IsEqual(const AttributeValue& other) const = 0;
    // False, with nothing changed, when the other value is of another kind.
    virtual bool Assign(const AttributeValue& other) = 0;
    // A strict weak order over all values; different kinds order by kind.
    virtual bool LessThan(const AttributeValue& other) const = 0;
    // "<kind> is Specified|Unspecified"; each class appends its payload.
    virtual CXString GetDumpDisplayString(bool detailed) const;
    virtual void Dump(bool detailed) const = 0;

    AttributeValueEnum GetAttributeValueType() const { return m_avteType; }
    bool IsSpecified() const { return m_bSpecified; }
    // Setting the flag is refused where the content says unspecified
    // (OkToSetToSpecified); any write is bracketed.
    void SetIsSpecified(bool specified);
    Transactor* GetTransactor() const { return m_pTransactor; }

    // The value's list interface; ExceptionAttributeValueTypeMismatch when
    // the value is not a list.
    ListValue& GetListValue();
    const ListValue& GetListValue() const;

    CXString GetTypeDebugDisplayString() const { return GetDebugDisplayString(m_avteType); }
    // The kind's name ("AVTE_..."), "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayString(AttributeValueEnum kind);

protected:
    AttributeValue(AttributeValueEnum kind, bool specified) : m_avteType(kind), m_bSpecified(specified) {}
    // Kind and flag; never the transactor.
    AttributeValue(const AttributeValue& other) : m_avteType(other.m_avteType), m_bSpecified(other.m_bSpecified) {}
    // Copies the flag only, without a bracket.
    AttributeValue& operator=(const AttributeValue& other)
    {
        if (this != &other) {
            m_bSpecified = other.m_bSpecified;
        }
        return *this;
    }
    bool operator<(const AttributeValue& other) const { return m_avteType < other.m_avteType; }
    bool operator==(const AttributeValue& other) const { return m_bSpecified == other.m_bSpecified; }

    virtual bool OkToSetToSpecified() const { return true; }

    // The change bracket on the holding node, if any.
    void BeginChange();
    void EndChange();

    // Opens a bracket for its own lifetime, so an exception cannot leave one open.
    class ChangeBracket {
    public:
        explicit ChangeBracket(AttributeValue& value) : m_value(value) { m_value.BeginChange(); }
        ~ChangeBracket() { m_value.EndChange(); }
        ChangeBracket(const ChangeBracket&) = delete;
        ChangeBracket& operator=(const ChangeBracket&) = delete;

    private:
        AttributeValue& m_value;
    };

    // Writes the flag inside the caller's bracket, bypassing OkToSetToSpecified.
    void StoreIsSpecified(bool specified) { m_bSpecified = specified; }

    // The answer of LessThan between different kinds.
    bool KindLessThan(const AttributeValue& other) const { return *this < other; }

private:
    const AttributeValueEnum m_avteType;
    bool m_bSpecified;
    Transactor* m_pTransactor = nullptr;  // not owned
};

// Orders value pointers by LessThan, for sorting and ordered sets.
class AttributeValueLessComparison {
public:
    virtual ~AttributeValueLessComparison() = default;
    virtual bool operator()(const AttributeValue* a, const AttributeValue* b) const { return a->LessThan(*b); }
};
