// How the user interface is to show a setting or one option value: disabled,
// cleared or hidden, with the texts of the information and the
// context-based-restriction buttons beside it, and the priority of the most
// important feature constraining it. A plain value, copied freely.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class InterpretedState {
public:
    // The priority of a state that no constraint acts on.
    static constexpr std::int32_t kNeutralPriority = 10000000;

    InterpretedState(bool disabled, bool cleared, bool hidden, const CXString& infoBtnMsg, const CXString& cbrBtnMsg,
                     std::int32_t maxConstrainingFeatPriority)
        : m_bDisabled(disabled),
          m_bCleared(cleared),
          m_bHidden(hidden),
          m_infoBtnMsg(infoBtnMsg),
          m_cbrBtnMsg(cbrBtnMsg),
          m_maxConstrainingFeatPriority(maxConstrainingFeatPriority)
    {
    }
    // Neither cleared nor hidden, with the neutral priority.
    InterpretedState(bool disabled, const CXString& infoBtnMsg, const CXString& cbrBtnMsg)
        : InterpretedState(disabled, false, false, infoBtnMsg, cbrBtnMsg, kNeutralPriority)
    {
    }
    // A disabled option value whose constraints carry messages: each button
    // is shown when a constraint asked for it, also when no text could be
    // composed for it (a message without a text resource, a request without
    // a generator).
    static InterpretedState ForDisabledValue(const CXString& infoBtnMsg, bool infoBtn, const CXString& cbrBtnMsg,
                                             bool cbrBtn)
    {
        InterpretedState state(true, infoBtnMsg, cbrBtnMsg);
        state.m_bInfoBtn = infoBtn;
        state.m_bCbrBtn = cbrBtn;
        return state;
    }
    InterpretedState(const InterpretedState& other) = default;
    InterpretedState& operator=(const InterpretedState& other) = default;
    ~InterpretedState() = default;

    bool IsDisabled() const { return m_bDisabled; }
    bool IsCleared() const { return m_bCleared; }
    bool IsHidden() const { return m_bHidden; }
    CXString GetInfoBtnMsg() const { return m_infoBtnMsg; }
    CXString GetCbrBtnMsg() const { return m_cbrBtnMsg; }
    bool HasInfoBtnMsg() const { return m_bInfoBtn || m_infoBtnMsg.GetLength() > 0; }
    bool HasCbrBtnMsg() const { return m_bCbrBtn || m_cbrBtnMsg.GetLength() > 0; }
    std::int32_t GetMaxConstrainingFeatPriority() const { return m_maxConstrainingFeatPriority; }
    void Dump() const {}

private:
    // Nothing set; the priority starts neutral rather than undefined.
    InterpretedState() = default;

    bool m_bDisabled = false;
    bool m_bCleared = false;
    bool m_bHidden = false;
    CXString m_infoBtnMsg;
    CXString m_cbrBtnMsg;
    std::int32_t m_maxConstrainingFeatPriority = kNeutralPriority;
    // The buttons are shown whatever their texts.
    bool m_bInfoBtn = false;
    bool m_bCbrBtn = false;
};
