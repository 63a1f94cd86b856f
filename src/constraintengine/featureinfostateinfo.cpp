// FeatureInfo: what the user interface is told about a setting, from the
// constraints that disable it or forbid its unspecified choice, with the
// messages those constraints carry.
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintmsggenerator.h"
#include "constraintengine/iconstraintmsgrequest.h"
#include "constraintengine/interpretedstate.h"
#include "toolbelt/textresourceloader.h"

namespace {

// Line end plus empty line, so that joined texts show as separate paragraphs.
const char16_t* const kFeatureInfoMessageSeparator = u"\n\n";

// Appends the text after the separator, unless it is empty.
void AppendStateInfoText(CXString& text, const CXString& addition)
{
    // An empty addition adds no separator either, so no text ends in a stray empty line.
    if (addition.IsEmpty()) {
        return;
    }
    // The first text goes in bare: "A" appended to nothing gives "A", and "B" after it gives "A",
    // an empty line, "B".
    if (!text.IsEmpty()) {
        text += CXString(kFeatureInfoMessageSeparator);
    }
    text += addition;
}

// A constraint without a disable behaviour disables by its type.
bool DisablesByType(const ConstraintMkIIOptions& options)
{
    // Preferences and the remaining types do not disable by themselves; they need an explicit
    // disable behaviour.
    const ConstraintMkIIOptions::ConstraintType type = options.GetConstraintType();
    return type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION ||
           type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION;
}

}  // namespace

void FeatureInfo::CollectMessages(const ConstraintMkII& constraint, CXString& infoText, MessageRequests& requests)
{
    const ConstraintMkIIOptions& options = constraint.GetConstraintOptions();
    // The request is taken before the text is looked at, because the returns below would otherwise
    // lose it for a constraint that has no text.
    if (const TvkSharedPtr<IConstraintMsgRequest>& request = options.GetConstraintMsgRequest()) {
        requests.emplace(static_cast<std::int32_t>(request->GetConstraintMsgTypeEnum()), request);
    }
    const unsigned int id = options.GetInfoBtnMsgId();
    if (id == 0) {
        return;
    }
    const CXString text = TextResourceLoader::LoadStringW(id);
    // The search is for a substring: a text already contained in what was gathered, even as part
    // of a longer one, is not added again.
    if (!text.IsEmpty() && infoText.Find(text) < 0) {
        AppendStateInfoText(infoText, text);
    }
}

void FeatureInfo::CollectMessages(const ConstraintSet& constraints, CXString& infoText, MessageRequests& requests)
{
    for (const ConstraintMkII* constraint : constraints) {
        CollectMessages(*constraint, infoText, requests);
    }
}

void FeatureInfo::ComposeGeneratorMessages(const MessageRequests& requests, CXString& typeZero,
                                           CXString& otherTypes) const
{
    // The multimap keeps equal types together, so each pass handles one type as a whole: requests
    // of types 0, 0 and 2 give two passes, the first with two requests. The loop header does not
    // advance; the body has to.
    for (auto group = requests.begin(); group != requests.end();) {
        const std::int32_t type = group->first;
        const auto end = requests.upper_bound(type);
        std::vector<TvkSharedPtr<IConstraintMsgRequest>> ofType;
        for (auto request = group; request != end; ++request) {
            ofType.push_back(request->second);
        }
        // Advancing before the generator is looked up keeps the loop moving for a type that has
        // none.
        group = end;
        const TvkSharedPtr<IConstraintMsgGenerator> generator = GetConstraintEngineMkII()->GetConstraintMsgGenerator(type);
        if (generator) {
            AppendStateInfoText(type == 0 ? typeZero : otherTypes, generator->GenerateMessage(ofType));
        }
    }
}

// Requests of all the constraints are pooled before any text is generated, so a generator sees the
// requests of its type together and can word them as one message.
void FeatureInfo::ComposeConstraintMessages(const std::vector<const ConstraintMkII*>& constraints, CXString& infoText,
                                            CXString& cbrText) const
{
    MessageRequests requests;
    for (const ConstraintMkII* constraint : constraints) {
        CollectMessages(*constraint, infoText, requests);
    }
    CXString otherTypes;
    ComposeGeneratorMessages(requests, cbrText, otherTypes);
    infoText += otherTypes;
}

TvkSharedPtr<InterpretedState> FeatureInfo::GetDisabledStateInfo()
{
    // The flags only ever go from false to true, so the result does not depend on the order of the
    // constraints, and the effects of several add up: one that hides and one that clears give all
    // three.
    bool disabled = false;
    bool cleared = false;
    bool hidden = false;
    CXString infoText;
    CXString cbrText;
    // An unsupported setting is not shown as constrained.
    if (QueryCapabilityState()) {
        for (const ConstraintMkII* constraint : m_disablingConstraints) {
            const ConstraintMkIIOptions& options = constraint->GetConstraintOptions();
            if (!options.IsDisableBehaviorSpecified()) {
                disabled = disabled || DisablesByType(options);
                continue;
            }
            switch (options.GetDisableBehaviorEnum()) {
            case ConstraintMkIIOptions::DBE_DISABLE_VALUES_ONLY:
            case ConstraintMkIIOptions::DBE_DISABLE_CONTROLS:
                disabled = true;
                break;
            case ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_HIDE:
                disabled = true;
                hidden = true;
                break;
            case ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_CLEAR:
                disabled = true;
                cleared = true;
                break;
            // Any other behaviour sets no flag, but the constraint's messages are still gathered
            // below.
            default:
                break;
            }
        }
        // The set's iterators are no constraint pointers, so the braces select the vector's range
        // constructor; the copy keeps the creation order and with it the order of the texts.
        ComposeConstraintMessages({m_disablingConstraints.begin(), m_disablingConstraints.end()}, infoText, cbrText);
    }
    // The result is never empty: an unsupported or unconstrained setting gets an object with all
    // flags false and no texts.
    return MakeTvkShared<InterpretedState>(disabled, cleared, hidden, infoText, cbrText, 0);
}

TvkSharedPtr<InterpretedState> FeatureInfo::GetUnspecifiedStateInfo()
{
    // The restrictions first, then the default restrictions.
    std::vector<const ConstraintMkII*> counted;
    for (const ConstraintSet* set : {&m_unspecifiedRestrictions, &m_unspecifiedDefaultRestrictions}) {
        for (const ConstraintMkII* constraint : *set) {
            const ConstraintMkIIOptions& options = constraint->GetConstraintOptions();
            // An explicit behaviour overrides the type: a restriction set to disable nothing is
            // left out, while a preference with any other explicit behaviour counts.
            const bool counts = options.IsDisableBehaviorSpecified()
                                    ? options.GetDisableBehaviorEnum() != ConstraintMkIIOptions::DBE_DISABLE_NOTHING
                                    : DisablesByType(options);
            if (counts) {
                counted.push_back(constraint);
            }
        }
    }
    CXString infoText;
    CXString cbrText;
    ComposeConstraintMessages(counted, infoText, cbrText);
    // The unspecified choice is disabled as soon as one constraint counts; it is never reported as
    // cleared or hidden.
    return MakeTvkShared<InterpretedState>(!counted.empty(), false, false, infoText, cbrText, 0);
}
