// What one output delivery unit (FinisherDBEntry) or one hole-punch unit
// (FinisherDBPunchEntry) can do: its finishings values in document order,
// duplicates kept, and for a delivery unit the capability flags those
// values imply.
#pragma once

#include <vector>

#include "datamodel/attributes/datamodelids.h"

class FinisherDBEntry {
public:
    explicit FinisherDBEntry(DataModelIds::tagValueEnum unit);
    FinisherDBEntry(const FinisherDBEntry&) = default;
    FinisherDBEntry& operator=(const FinisherDBEntry&) = default;
    virtual ~FinisherDBEntry();

    DataModelIds::tagValueEnum GetValue() const { return m_eUnit; }
    // Appends the value and sets the flags its code implies.
    void addFinishingValue(DataModelIds::tagValueEnum value);
    bool doesSupportValue(DataModelIds::tagValueEnum value) const;
    // Appends, in list order, each listed value that is a stapling value;
    // the vector is not cleared first.
    void getSupportedStaplingValues(std::vector<DataModelIds::tagValueEnum>& values) const;
    static bool isStaplingValue(DataModelIds::tagValueEnum value);
    void setSupportForCustomFinishing() { m_bCustomFinishing = true; }

    bool doesSupportStaple() const { return m_bStaple; }
    bool doesSupport1Staple() const { return m_b1Staple; }
    bool doesSupport2Staple() const { return m_b2Staple; }
    bool doesSupport1StapleFreeStaple() const { return m_b1StapleFreeStaple; }
    bool doesSupport2StapleFreeStaple() const { return m_b2StapleFreeStaple; }
    bool doesSupport4Staple() const { return m_b4Staple; }
    bool doesSupportCenterStaple() const { return m_bCenterStaple; }
    bool doesSupportMultipleStaples() const { return m_bMultipleStaples; }
    bool doesSupportPunch() const { return m_bPunch; }
    bool doesSupportCoilPunch() const { return m_bCoilPunch; }
    bool doesSupportFold() const { return m_bFold; }
    bool doesSupportBooklet() const { return m_bBooklet; }
    bool doesSupportBookletMaker() const { return m_bBookletMaker; }
    bool doesSupportBind() const { return m_bBind; }
    bool doesSupportZFold() const { return m_bZFold; }
    bool doesSupportCustomFinishing() const { return m_bCustomFinishing; }

private:
    DataModelIds::tagValueEnum m_eUnit;
    std::vector<DataModelIds::tagValueEnum> m_values;
    bool m_bStaple = false;
    bool m_b1Staple = false;
    bool m_b2Staple = false;
    bool m_b1StapleFreeStaple = false;
    bool m_b2StapleFreeStaple = false;
    bool m_b4Staple = false;
    bool m_bCenterStaple = false;
    bool m_bMultipleStaples = false;
    bool m_bPunch = false;
    bool m_bCoilPunch = false;
    bool m_bFold = false;
    bool m_bBooklet = false;
    bool m_bBookletMaker = false;
    bool m_bBind = false;
    bool m_bZFold = false;
    bool m_bCustomFinishing = false;
};

class FinisherDBPunchEntry {
public:
    explicit FinisherDBPunchEntry(DataModelIds::tagValueEnum unit);
    FinisherDBPunchEntry(const FinisherDBPunchEntry&) = default;
    FinisherDBPunchEntry& operator=(const FinisherDBPunchEntry&) = default;
    virtual ~FinisherDBPunchEntry();

    DataModelIds::tagValueEnum GetValue() const { return m_eUnit; }
    void addFinishingValue(DataModelIds::tagValueEnum value) { m_values.push_back(value); }
    bool doesSupportValue(DataModelIds::tagValueEnum value) const;
    bool doesSupportPunch() const { return !m_values.empty(); }
    // The list holds the finishings value "5".
    bool doesSupportPunchOn() const;

private:
    DataModelIds::tagValueEnum m_eUnit;
    std::vector<DataModelIds::tagValueEnum> m_values;
};
