// Where and when a context-based restriction applies: for the requesting
// user, for some applications (or all but some), at some times. Whether it
// applies now is decided once, when it is read.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "constraintengine/condition.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/cbrs/cbrtimewindow.h"
#include "toolbelt/cxstring.h"

class Settings;

class CbrContexts {
public:
    // The "context" of the restriction item; now is the computer's local
    // time. False when the context names nothing (no user, applications
    // or times).
    bool ReadFromSettings(const SettingIdentifier& item, const Settings& settings, std::int32_t delta,
                          const ValueId& callingApplication, const std::tm& now);
    bool IsEqual(const CbrContexts& other) const;
    // The switches and application tests of the context, ANDed; empty when
    // the context does not apply.
    Condition BuildTriggerCondition() const;

    bool Applies() const { return m_bApplies; }
    bool HasUserName() const { return m_bHasUserName; }
    const CXString& GetUserName() const { return m_userName; }
    bool IsApplicationMatched() const { return m_bApplicationMatched; }
    bool HasApplications() const { return m_bHasApplications; }
    const std::vector<ValueId>& GetApplications() const { return m_applications; }
    bool HasApplicationsAllBut() const { return m_bHasApplicationsAllBut; }
    const std::vector<ValueId>& GetApplicationsAllBut() const { return m_applicationsAllBut; }
    bool HasTimeWindows() const { return m_bHasTimeWindows; }
    bool IsTimeMatched() const { return m_bTimeMatched; }
    const CbrTimeWindowList& GetTimeWindows() const { return m_timeWindows; }

private:
    bool m_bApplies = true;
    bool m_bHasUserName = false;
    CXString m_userName;
    CXString m_userDomain;
    ValueId m_callingApplication;
    bool m_bApplicationMatched = false;
    bool m_bHasApplications = false;
    std::vector<ValueId> m_applications;
    bool m_bHasApplicationsAllBut = false;
    std::vector<ValueId> m_applicationsAllBut;
    bool m_bHasTimeWindows = false;
    bool m_bTimeMatched = false;
    CbrTimeWindowList m_timeWindows;
};
