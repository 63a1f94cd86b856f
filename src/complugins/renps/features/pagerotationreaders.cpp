/*
 * Decides whether a page must be turned by 180 degrees on its way to the printer, and whether the
 * driver scales the output. ReadPageRotationFacts collects the job's settings, the core driver's
 * values and the device's traits into one PageRotationFacts, and the decision functions work on
 * that record. Overloads taking a reader and a manager gather the facts first and then call the
 * same decisions. What must survive from page to page lives in PageRotationState and in numbered
 * job-data items of XOemPdev. Pages therefore have to be asked about in order, beginning with page
 * 1, which sets the feed and binding edge later pages are compared with.
 */
#include "complugins/renps/features/pagerotationreaders.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/productidlists.h"
#include "filterpipeline/filterutilities/mediautilities.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/dimension.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"

namespace {

// Value enumerators.
constexpr std::int32_t kPrrUnspecified = 5001;
constexpr std::int32_t kPrrPortrait = 5010;
constexpr std::int32_t kPrrLandscape = 5011;
constexpr std::int32_t kPrrOneUp = 7240;
constexpr std::int32_t kPrrTwoUp = 7241;
constexpr std::int32_t kPrrSixUp = 7243;
constexpr std::int32_t kPrrLongEdgeFirst = 5440;
constexpr std::int32_t kPrrShortEdgeFirst = 5441;
constexpr std::int32_t kPrrOneSided = 5420;
constexpr std::int32_t kPrrTwoSidedLongEdge = 5421;
constexpr std::int32_t kPrrTwoSidedShortEdge = 5422;
constexpr std::int32_t kPrrIntelligentRotationEnable = 10238;
constexpr std::int32_t kPrrFax = 7894;
constexpr std::int32_t kPrrEps = 5162;
constexpr std::int32_t kPrrArchive = 5163;
constexpr std::int32_t kPrrMirrorOn = 5191;
constexpr std::int32_t kPrrSubsequentRotationEnable = 10240;
constexpr std::int32_t kPrrAllPaperSizes = 6521;
constexpr std::int32_t kPrrSefPaperOnly = 6520;
constexpr std::int32_t kPrrPortraitAndLandscapeRule = 10237;
constexpr std::int32_t kPrrPortraitRule = 10235;
constexpr std::int32_t kPrrLandscapeRule = 10236;
constexpr std::int32_t kPrrBindAutomatic = 9841;
constexpr std::int32_t kPrrBindOnLongEdge = 9842;
constexpr std::int32_t kPrrBindOnShortEdge = 9843;
constexpr std::int32_t kPrrReferenceEdgeRight = 10319;
constexpr std::int32_t kPrrWrapCoverPrintBoth = 11005;
constexpr std::int32_t kPrrAutoScale = 7260;
constexpr std::int32_t kPrrManualScale = 7262;
constexpr std::int32_t kPrrHonorLastOutputSize = 9685;
constexpr std::int32_t kPrrMixedSizes = 6732;
constexpr std::int32_t kPrrHalcyon = 8431;
constexpr std::int32_t kPrrObelisk = 8434;
constexpr std::int32_t kPrrLudgate = 11159;
constexpr std::int32_t kPrrTamarack = 8430;
constexpr std::int32_t kPrrBasalt = 8433;
// The first identifier of values made at run time.
constexpr std::int32_t kPrrFirstNewValue = 11293;

// Features.
constexpr std::int32_t kPrrJobType = 36;
constexpr std::int32_t kPrrFeedOrientation = 48;
constexpr std::int32_t kPrrScalingFitTo = 160;
constexpr std::int32_t kPrrMediaSizeOption = 168;
constexpr std::int32_t kPrrFinishingsCol = 209;
constexpr std::int32_t kPrrMediaCol = 210;
constexpr std::int32_t kPrrPageLayout = 215;
constexpr std::int32_t kPrrBooklet = 216;
constexpr std::int32_t kPrrFitForceToPage = 219;
constexpr std::int32_t kPrrEffectiveCol = 477;
constexpr std::int32_t kPrrHonorOutputSize = 751;
constexpr std::int32_t kPrrBindingEdge = 840;
constexpr std::int32_t kPrrSizesToRotate = 947;
constexpr std::int32_t kPrrOrientationRule = 948;
constexpr std::int32_t kPrrIntelligentRotation = 949;
constexpr std::int32_t kPrrSubsequentRotation = 950;
constexpr std::int32_t kPrrPerfectBinding = 984;
constexpr std::int32_t kPrrPerfectBindReferenceEdge = 987;
constexpr std::int32_t kPrrWrapCoverCol = 994;
constexpr std::int32_t kPrrWrapCoverImaging = 995;

// The core driver's settings (FEAT_MS_ORIENTATION, FEAT_MS_INTERNAL_SIDES_IMAGED,
// FEAT_MS_PS_OUTPUT_FORMAT, FEAT_MS_PS_MIRRORED_IMAGE).
constexpr std::int32_t kPrrMsOrientation = 3;
constexpr std::int32_t kPrrMsSides = 10;
constexpr std::int32_t kPrrMsOutputFormat = 24;
constexpr std::int32_t kPrrMsMirror = 27;

// Job-data items.
constexpr std::int32_t kPrrFirstPageOrientationItem = 24;
constexpr std::int32_t kPrrTwoSidedItem = 52;
constexpr std::int32_t kPrrFirstPageSefItem = 58;
constexpr std::int32_t kPrrNotProcessedItem = 11;
constexpr std::int32_t kPrrBookletItem = 8;

constexpr std::uint64_t kPrrPostScriptKind = 0x200;
// Two bits count as PCL and either one is enough, so the mask is tested for nonzero and not for
// equality.
constexpr std::uint64_t kPrrPclKinds = 0x40 | 0x80;

// Sizes are in tenths of a millimetre, the unit of outputWidth and outputLength, so {1620, 2290}
// is 162 by 229 mm.
struct PrrEnvelope {
    std::int32_t width;
    std::int32_t length;
};
constexpr PrrEnvelope kPrrEnvelopes[] = {{1620, 2290}, {2290, 3240}, {984, 1905}, {1048, 2413},
                                         {1100, 2200}, {1760, 2500}, {1200, 2350}};

// A core-driver setting; unspecified when the core offers none.
std::int32_t PrrMsValue(MsFeatureManager& manager, std::int32_t feature)
{
    // The feature must be listed and supported before its value is requested. A TavikException
    // also ends as unspecified, so callers have a single value to test for "no answer".
    try {
        MsDevmodeBase* layer = manager.GetAccessLayer();
        if (layer == nullptr || layer->FindFeatureListEntry(feature) == nullptr || !layer->IsMsFeatureSupported(feature)) {
            return kPrrUnspecified;
        }
        return manager.GetMsFeatureValue(feature);
    } catch (const TavikException&) {
        return kPrrUnspecified;
    }
}

// The job's orientation: the core driver's answer, or, when the core gives
// none, the DEVMODE's own orientation field.
std::int32_t PrrOrientation(MsFeatureManager& manager)
{
    const std::int32_t core = PrrMsValue(manager, kPrrMsOrientation);
    if (core != kPrrUnspecified) {
        return core;
    }
    try {
        const MsDevmodeBase* layer = manager.GetAccessLayer();
        const DEVMODEW* devmode = layer != nullptr ? layer->GetDevmode() : nullptr;
        // A DEVMODE orientation means something only when DM_ORIENTATION is set in dmFields;
        // without this check a leftover field value would pass for the job's choice.
        if (devmode == nullptr || (devmode->dmFields & DM_ORIENTATION) == 0) {
            return kPrrUnspecified;
        }
        int found = 0;
        // The found flag, not the value, tells whether the lookup succeeded.
        const std::int32_t value = layer->GetPublicDevmodeValue(devmode, kPrrMsOrientation, 1, &found);
        return found != 0 ? value : kPrrUnspecified;
    } catch (const TavikException&) {
        return kPrrUnspecified;
    }
}

bool PrrIsTwoOrSixUp(std::int32_t layout)
{
    return layout == kPrrTwoUp || layout == kPrrSixUp;
}

bool PrrHasPostScriptKind(const PageRotationFacts& facts)
{
    return (facts.driverKind & kPrrPostScriptKind) != 0;
}

bool PrrHasPclKind(const PageRotationFacts& facts)
{
    return (facts.driverKind & kPrrPclKinds) != 0;
}

bool PrrIsLayoutOneUpWithoutBooklet(const PageRotationFacts& facts)
{
    return facts.layout == kPrrOneUp && !facts.booklet;
}

// Guards the page-by-page algorithm in the general path: N-up and booklet jobs keep the answer
// that IsPageTurnedByLayout gave.
bool PrrIntelligentRotationApplies(const PageRotationFacts& facts)
{
    return facts.intelligentRotation && PrrIsLayoutOneUpWithoutBooklet(facts);
}

// Whether the output size is one that subsequent rotation turns.
bool PrrIsSizeToRotate(const PageRotationFacts& facts)
{
    if (facts.sizesToRotate == kPrrAllPaperSizes) {
        return true;
    }
    if (facts.sizesToRotate == kPrrSefPaperOnly) {
        return facts.sefBySize;
    }
    // Neither of the two general choices was made, so the setting names one particular size. The
    // output dimensions are looked up in the dictionary first, and names are compared only if that
    // gives no decision.
    const PageSizeDictionary sizes(nullptr, true);
    const std::vector<const PageSizeDictionaryEntry*> entries = sizes.GetPageSizeEntryRefs(
        Dimension(facts.outputWidth, DU_TENTHS_OF_MILLIMETRE), Dimension(facts.outputLength, DU_TENTHS_OF_MILLIMETRE));
    // Identifiers from 11293 up are made at run time and have no fixed meaning, so only a lower
    // one that came without a name can be compared as an enumerator.
    const bool known = facts.sizesToRotate != kPrrUnspecified && facts.sizesToRotate < kPrrFirstNewValue &&
                       facts.sizesToRotateName.IsEmpty();
    // Once the dictionary knows the dimensions and the setting is a fixed enumerator, the first
    // entry alone decides; a mismatch here returns false without trying the names.
    if (!entries.empty() && known) {
        return entries.front()->GetValueId().GetValueEnum() == facts.sizesToRotate;
    }
    CXString name = facts.sizesToRotateName;
    if (name.IsEmpty() && known) {
        name = ValueId(static_cast<DataModelIds::tagValueEnum>(facts.sizesToRotate)).GetAsCpssString();
    }
    // An empty name is refused first, otherwise a job with neither a chosen size nor an effective
    // media size would match on two empty strings.
    return !name.IsEmpty() && facts.effectiveMediaSizeName == name;
}

bool PrrOrientationRuleMatches(const PageRotationFacts& facts)
{
    // The rule is tested against the orientation after layout, so a portrait two-up job satisfies
    // the landscape rule. An unspecified rule matches nothing and thereby switches subsequent
    // rotation off.
    switch (facts.orientationRule) {
    case kPrrPortraitAndLandscapeRule: return true;
    case kPrrPortraitRule: return GetLayoutOrientation(facts) == kPrrPortrait;
    case kPrrLandscapeRule: return GetLayoutOrientation(facts) == kPrrLandscape;
    default: return false;
    }
}

// The two rules every variant starts with: a fax job and a job that is
// not to be processed further are never turned.
bool PrrNeverTurned(const PageRotationFacts& facts, XOemPdev& pdev)
{
    if (facts.jobType == kPrrFax) {
        return true;
    }
    std::int32_t notProcessed = 0;
    // A missing item counts the same as zero: the job is still processed normally.
    return pdev.GetLong(kPrrNotProcessedItem, notProcessed) && notProcessed != 0;
}

}  // namespace

// ---- The readers over gathered facts ----

std::int32_t GetLayoutOrientation(const PageRotationFacts& facts)
{
    // Two-up, six-up and booklet put pages on a sheet turned by a quarter, so portrait becomes
    // landscape. Every other value, unspecified included, becomes portrait here, whereas a plain
    // layout passes unspecified through.
    if (PrrIsTwoOrSixUp(facts.layout) || facts.booklet) {
        return facts.orientation == kPrrPortrait ? kPrrLandscape : kPrrPortrait;
    }
    return facts.orientation;
}

bool IsEnvelopeSize(std::int32_t width, std::int32_t length)
{
    for (const PrrEnvelope& envelope : kPrrEnvelopes) {
        // Both sides must be less than 1 mm off: a width of 1629 still matches 1620, while 1630
        // does not. Width and length are not swapped, so 2290 by 1620 is no match.
        if (std::abs(width - envelope.width) < 10 && std::abs(length - envelope.length) < 10) {
            return true;
        }
    }
    return false;
}

// Gives the turn that follows from layout alone, without any page history. PostScript and other
// drivers differ in which orientation they turn, hence the separate branches; an unspecified
// orientation is never turned.
bool IsPageTurnedByLayout(const PageRotationFacts& facts)
{
    bool result = false;
    if (PrrHasPostScriptKind(facts)) {
        if (facts.orientation == kPrrPortrait) {
            result = PrrIsTwoOrSixUp(facts.layout);
        } else if (facts.orientation == kPrrLandscape) {
            result = facts.psMirror;
        }
    } else if (facts.orientation == kPrrLandscape) {
        if (facts.layout == kPrrTwoUp) {
            result = true;
        } else if (facts.layout == kPrrSixUp) {
            // For six-up the answer depends on the paper's proportions, so MediaUtilities works
            // out the effective orientation from the output size; the page is turned when that is
            // no longer landscape.
            result = MediaUtilities::GetEffectiveOrientation(
                         MediaUtilities::ValueEnum(kPrrLandscape), MediaUtilities::ValueEnum(kPrrSixUp),
                         MediaUtilities::kBookletOff, facts.outputWidth, facts.outputLength) != kPrrLandscape;
        }
    }
    // Runs last because it overrides the branches above. It can only switch the turn on: a
    // landscape booklet is turned even where the layout value by itself would not ask for it.
    if (facts.booklet && facts.orientation == kPrrLandscape &&
        (PrrHasPostScriptKind(facts) || (PrrHasPclKind(facts) && facts.tkpt))) {
        result = true;
    }
    return result;
}

// Compares the page with page 1 and with the page before it, and updates the state as it goes. It
// reads the page number and the current tray and media type from the state but does not set them,
// so the caller must have filled them in. Skipping a page changes the answers for later ones.
bool GetIntelligentRotationForPage(const PageRotationFacts& facts, XOemPdev& pdev, PageRotationState& state)
{
    const bool sef = facts.IsSef();
    std::int32_t firstOrientation = kPrrUnspecified;
    // Without a stored orientation the value is unspecified, so a page with a known orientation
    // will count as differing from page 1.
    if (!pdev.GetLong(kPrrFirstPageOrientationItem, firstOrientation)) {
        firstOrientation = kPrrUnspecified;
    }
    std::int32_t feed = facts.feed;
    // When the job names no feed direction it is derived from the paper, so that the comparisons
    // below have a concrete edge to work with.
    if (feed == kPrrUnspecified) {
        feed = sef ? kPrrShortEdgeFirst : kPrrLongEdgeFirst;
    }
    const std::int32_t orientation = GetLayoutOrientation(facts);
    const bool twoSided = facts.sides == kPrrTwoSidedLongEdge || facts.sides == kPrrTwoSidedShortEdge;
    const std::uint32_t page = state.pageNumber;
    bool rotate = false;
    if (page == 1) {
        // Page 1 is the reference for the rest of the job and is itself never turned here; its
        // feed and binding edge are kept for the later pages.
        state.firstPageFeed = feed;
        std::int32_t edge = facts.bindingEdge;
        // An explicit binding edge is kept. An automatic or unspecified one is derived: a
        // one-sided job binds on the short edge if the paper is SEF, and a two-sided job does so
        // if it is SEF or duplexed on the short edge. Long-edge duplex on paper that is not SEF
        // thus gives the long edge.
        if (edge == kPrrBindAutomatic || edge == kPrrUnspecified) {
            if (facts.sides == kPrrOneSided) {
                edge = sef ? kPrrBindOnShortEdge : kPrrBindOnLongEdge;
            } else if (twoSided) {
                edge = sef || facts.sides == kPrrTwoSidedShortEdge ? kPrrBindOnShortEdge : kPrrBindOnLongEdge;
            } else {
                edge = kPrrUnspecified;
            }
        }
        state.firstPageBindingEdge = edge;
        pdev.SetLong(kPrrTwoSidedItem, 1);
        // IsRotate180RequiredHalcyon reads this item back on later pages to learn how the first
        // sheet was fed.
        pdev.SetLong(kPrrFirstPageSefItem, sef ? 1 : 0);
    }
    if (page >= 2) {
        if (twoSided) {
            // The toggle moves once per page number, so asking twice about the same page in a row
            // does not flip it again.
            if (page != state.previousPageNumber) {
                const bool same = facts.outputWidth == state.previousWidth &&
                                  facts.outputLength == state.previousLength && feed == state.previousFeed &&
                                  state.currentInputTray == state.previousInputTray &&
                                  state.currentMediaType == state.previousMediaType;
                // The toggle tells the two sides of a sheet apart. Starting from false on page 1,
                // an unchanged run gives true for page 2, false for page 3 and true for page 4. A
                // change of size, feed, tray or media type begins a new sheet, so the count
                // restarts at false.
                state.rotationToggle = same ? !state.rotationToggle : false;
            }
            pdev.SetLong(kPrrTwoSidedItem, 1);
        } else {
            pdev.SetLong(kPrrTwoSidedItem, 0);
        }
        const bool toggle = state.rotationToggle;
        const bool differs = orientation != firstOrientation;
        const bool shortEdgeDuplex = facts.sides == kPrrTwoSidedShortEdge;
        const bool oneSidedShortBound = facts.sides == kPrrOneSided && state.firstPageBindingEdge == kPrrBindOnShortEdge;
        // With the feed of page 1, a page is turned only if its orientation differs and the job is
        // bound on the short edge, either by short-edge duplex or as a one-sided job.
        if (feed == state.firstPageFeed) {
            rotate = differs && (shortEdgeDuplex || oneSidedShortBound);
        } else if (shortEdgeDuplex) {
            // With a changed feed and short-edge duplex the orientation plays no part: long-edge
            // feed turns the pages whose toggle is set, short-edge feed those whose toggle is
            // clear.
            rotate = (feed == kPrrLongEdgeFirst && toggle) || (feed == kPrrShortEdgeFirst && !toggle);
        } else if (!oneSidedShortBound) {
            // Long-edge feed turns the page when differs and toggle are equal, other feeds when
            // they are unequal. If page 1 was portrait and fed short edge first, a portrait page 2
            // fed long edge first in a long-edge duplex job has toggle false because the feed
            // changed, and differs false, so it is turned.
            rotate = feed == kPrrLongEdgeFirst ? (differs && toggle) || (!differs && !toggle)
                                                : (differs && !toggle) || (!differs && toggle);
        }
    }
    // Must come after the decision, since the comparison above needs the values of the page
    // before. They are stored on every call, page 1 included.
    state.previousFeed = feed;
    state.previousPageNumber = page;
    state.previousWidth = facts.outputWidth;
    state.previousLength = facts.outputLength;
    state.previousInputTray = state.currentInputTray;
    state.previousMediaType = state.currentMediaType;
    return rotate;
}

// Starts from the layout's turn and corrects it in one of two ways, depending on whether the
// device is a rotation model. Without intelligent rotation the layout's answer stands and the
// state is left untouched.
bool IsRotate180RequiredHalcyon(const PageRotationFacts& facts, XOemPdev& pdev, PageRotationState& state,
                                bool pageStarted)
{
    bool result = IsPageTurnedByLayout(facts);
    if (!facts.intelligentRotation) {
        return result;
    }
    const bool sef = facts.IsSef();
    // Rotation models skip the page-by-page algorithm unless they are special ones. The call also
    // moves the toggle that the special case below reads, so it has to come first.
    if ((!facts.rotationModel || facts.specialRotationModel) && PrrIsLayoutOneUpWithoutBooklet(facts)) {
        result = GetIntelligentRotationForPage(facts, pdev, state);
    }
    if (facts.rotationModel) {
        // On rotation models only SEF paper with a landscape layout gets the extra inversion;
        // everything else leaves with the result so far.
        if (!sef || GetLayoutOrientation(facts) != kPrrLandscape) {
            return result;
        }
        if (facts.specialRotationModel && !facts.booklet && !IsEnvelopeSize(facts.outputWidth, facts.outputLength) &&
            facts.feed != kPrrShortEdgeFirst) {
            std::int32_t firstPageSef = 0;
            const bool present = pdev.GetLong(kPrrFirstPageSefItem, firstPageSef);
            // Together with the inversion in the return below, the answer becomes true exactly
            // when page 1 was recorded as not SEF and the toggle is set. If the item is missing,
            // the page is not turned.
            result = !(present && firstPageSef == 0 && state.rotationToggle);
        }
        return !result;
    }
    // Once the page has started, page 1 already qualifies; before that, the inversion begins with
    // page 2.
    const bool pageCountAllows = pageStarted ? state.pageNumber >= 1 : state.pageNumber >= 2;
    if (!sef || !pageCountAllows) {
        return result;
    }
    // What remains is an inversion for SEF envelopes only, and not on the job-attribute models.
    if (facts.jobAttributeModel || !IsEnvelopeSize(facts.outputWidth, facts.outputLength)) {
        return result;
    }
    return !result;
}

// Needs no page history: the same facts give the same answer for every page. SEF paper with a
// landscape layout is turned under intelligent rotation, and two-up or six-up may then invert
// that.
bool IsRotate180RequiredTamarack(const PageRotationFacts& facts)
{
    const bool sef = facts.IsSef();
    bool result = facts.intelligentRotation && sef && GetLayoutOrientation(facts) == kPrrLandscape;
    if (!PrrIsTwoOrSixUp(facts.layout)) {
        return result;
    }
    // The page's own orientation decides the inversion.
    const std::int32_t orientation = facts.orientation;
    bool invert = false;
    if (orientation == kPrrPortrait) {
        // For portrait pages on SEF paper the controller family decides which language is
        // inverted: PostScript on kPrrBasalt, PCL on the other families. On paper that is not SEF,
        // only PostScript is inverted.
        invert = sef ? (PrrHasPostScriptKind(facts) && facts.family == kPrrBasalt) ||
                           (PrrHasPclKind(facts) && facts.family != kPrrBasalt)
                     : PrrHasPostScriptKind(facts);
    } else if (orientation == kPrrLandscape) {
        invert = PrrHasPclKind(facts);
    }
    // A PCL landscape two-up job shows the effect: its layout orientation is portrait, so the
    // first result is false, and the inversion makes it true.
    return invert ? !result : result;
}

// Applied to the finished answer as a flip, so a page that was already turned goes back to
// unturned. Size and orientation rule must both match.
bool ApplySubsequentRotation(const PageRotationFacts& facts, bool result)
{
    if (facts.subsequentRotation && PrrIsSizeToRotate(facts) && PrrOrientationRuleMatches(facts)) {
        return !result;
    }
    return result;
}

bool IsRotate180Required(const PageRotationFacts& facts, XOemPdev& pdev, PageRotationState& state,
                         bool pageStarted)
{
    // These exits come before any call that touches the state, so a job stopped here leaves
    // PageRotationState unchanged, and subsequent rotation cannot turn its pages either.
    if (PrrNeverTurned(facts, pdev)) {
        return false;
    }
    // The output format is a PostScript setting, so it counts only when the driver has that kind.
    if (PrrHasPostScriptKind(facts) && (facts.psOutputFormat == kPrrEps || facts.psOutputFormat == kPrrArchive)) {
        return false;
    }
    bool result = false;
    // The family picks the procedure. kPrrBasalt appears in the second branch only without TKPT;
    // with it, the general path below is taken.
    if (facts.family == kPrrHalcyon || facts.family == kPrrObelisk || facts.family == kPrrLudgate) {
        result = IsRotate180RequiredHalcyon(facts, pdev, state, pageStarted);
    } else if (facts.family == kPrrTamarack || (facts.family == kPrrBasalt && !facts.tkpt)) {
        result = IsRotate180RequiredTamarack(facts);
    } else {
        result = IsPageTurnedByLayout(facts);
        // Replaces the layout's answer instead of combining with it, which matters for a mirrored
        // landscape job that the layout alone would turn.
        if (PrrIntelligentRotationApplies(facts)) {
            result = GetIntelligentRotationForPage(facts, pdev, state);
        }
    }
    return ApplySubsequentRotation(facts, result);
}

bool IsRotate180RequiredForTkpt(const PageRotationFacts& facts, XOemPdev& pdev, PageRotationState& state)
{
    // A fax job is the only one that ends early here; the not-processed item and the PostScript
    // output format are not consulted.
    if (facts.jobType == kPrrFax) {
        return false;
    }
    bool result = IsPageTurnedByLayout(facts);
    if (facts.intelligentRotation) {
        // With perfect binding the page algorithm is not run, so the toggle and the previous-page
        // values do not advance for such a job.
        if (!facts.perfectBinding) {
            if (PrrIsLayoutOneUpWithoutBooklet(facts)) {
                result = GetIntelligentRotationForPage(facts, pdev, state);
            }
        } else if (facts.perfectBindReferenceEdge == kPrrReferenceEdgeRight &&
                   GetLayoutOrientation(facts) == kPrrLandscape) {
            // Pages printed on the wrap cover keep their direction. If both cover sides are
            // printed, pages 1 and 2 belong to it and inversion starts with page 3; otherwise it
            // starts with page 2.
            const std::uint32_t firstInside = facts.wrapCoverImaging == kPrrWrapCoverPrintBoth ? 3 : 2;
            if (state.pageNumber >= firstInside) {
                result = !result;
            }
        }
    }
    return ApplySubsequentRotation(facts, result);
}

// ---- Gathering the facts ----

PageRotationFacts ReadPageRotationFacts(const ProductData& product, AttributeBytesReader& reader,
                                        MsFeatureManager& manager, HANDLE printer)
{
    PageRotationFacts facts;
    facts.orientation = PrrOrientation(manager);
    facts.sides = PrrMsValue(manager, kPrrMsSides);
    facts.psOutputFormat = PrrMsValue(manager, kPrrMsOutputFormat);
    facts.psMirror = PrrMsValue(manager, kPrrMsMirror) == kPrrMirrorOn;
    // With no access layer the kind is 0, so neither the PostScript nor the PCL tests succeed.
    facts.driverKind = manager.GetAccessLayer() != nullptr ? manager.GetAccessLayer()->GetPdlBits() : 0;
    facts.layout = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrPageLayout));
    facts.booklet = reader.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kPrrBooklet));
    facts.feed = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrFeedOrientation));
    facts.intelligentRotation = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(
                                    kPrrIntelligentRotation)) == kPrrIntelligentRotationEnable;
    facts.jobType = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrJobType));
    facts.bindingEdge = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrBindingEdge));
    facts.subsequentRotation = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(
                                   kPrrSubsequentRotation)) == kPrrSubsequentRotationEnable;
    {
        CXString name;
        // A size outside the fixed enumerators may come back with a name, which is kept beside the
        // value because PrrIsSizeToRotate needs both.
        facts.sizesToRotate = reader.GetAttributeBytesIndexedListRef().GetOptionValueOrNewId(
            AttributeBytesFeatureId(kPrrSizesToRotate), name);
        facts.sizesToRotateName = name;
    }
    facts.orientationRule = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrOrientationRule));
    if (const auto effective = reader.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kPrrEffectiveCol))) {
        if (const auto media = effective->GetCollection(AttributeBytesFeatureId(kPrrMediaCol))) {
            CXString name;
            const std::int32_t value = media->GetOptionValueOrNewId(AttributeBytesFeatureId(kPrrMediaSizeOption), name);
            // A name supplied with the option wins; otherwise a known value is turned into its
            // string form. Both end up as text, so the size can be compared with
            // sizesToRotateName.
            facts.effectiveMediaSizeName =
                !name.IsEmpty() ? name
                : value != kPrrUnspecified
                    ? ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetAsCpssString()
                    : CXString();
        }
    }
    if (const auto finishings = reader.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kPrrFinishingsCol))) {
        if (const auto binding = finishings->GetCollection(AttributeBytesFeatureId(kPrrPerfectBinding))) {
            // The presence of the collection alone marks the job as perfect bound, whatever
            // reference edge it holds.
            facts.perfectBinding = true;
            facts.perfectBindReferenceEdge =
                binding->GetOptionValue(AttributeBytesFeatureId(kPrrPerfectBindReferenceEdge));
        }
    }
    if (const auto wrapCover = reader.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kPrrWrapCoverCol))) {
        facts.wrapCoverImaging = wrapCover->GetOptionValue(AttributeBytesFeatureId(kPrrWrapCoverImaging));
    }
    // An output size the core driver's settings cannot give counts as none.
    std::uint64_t size = 0;
    // Catching here keeps the rest of the facts usable: a size of 0 leaves width and length 0,
    // which match no envelope.
    try {
        size = LayoutFeatureManager::GetOutputPaperSize(reader, manager);
    } catch (const TavikException&) {
        size = 0;
    }
    // The size arrives packed, width in the low 32 bits and length in the high 32. For A4 in
    // tenths of a millimetre that is 2100 below and 2970 above.
    facts.outputWidth = static_cast<std::int32_t>(size & 0xFFFFFFFFu);
    facts.outputLength = static_cast<std::int32_t>(size >> 32);
    facts.sefBySize = LayoutFeatureManager::CheckPaperSizeLimits(product, &reader, size, printer);
    facts.family = product.GetControllerFamily(false);
    facts.tkpt = product.IsTKPTSupported();
    const CXString productId = product.GetPrinterProductUniqueId();
    facts.rotationModel = ProductIdLists::Contains(ProductIdLists::kRotationModels, productId);
    // A special model is always a rotation model too, and IsRotate180RequiredHalcyon relies on
    // this when it tests the special flag inside the rotation branch.
    facts.specialRotationModel =
        facts.rotationModel && ProductIdLists::Contains(ProductIdLists::kSpecialRotationModel, productId);
    facts.jobAttributeModel = ProductIdLists::Contains(ProductIdLists::kJobAttributeModels, productId);
    return facts;
}

// ---- The readers over the job's settings ----

std::int32_t GetLayoutOrientation(AttributeBytesReader& reader, MsFeatureManager& manager)
{
    // Only the three fields that the overload over facts reads are filled in, which avoids the
    // paper size and product lookups of a full gathering.
    PageRotationFacts facts;
    facts.orientation = PrrOrientation(manager);
    facts.layout = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrPageLayout));
    facts.booklet = reader.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(kPrrBooklet));
    return GetLayoutOrientation(facts);
}

bool IsPageTurnedByLayout(const ProductData& product, AttributeBytesReader& reader, MsFeatureManager& manager)
{
    return IsPageTurnedByLayout(ReadPageRotationFacts(product, reader, manager, product.GetAssociatedPrinterHandle()));
}

// Gathers the facts anew on each call, so only state and pdev link one page to the next; the
// caller must pass the same two objects for the whole job.
bool IsRotate180Required(const ProductData& product, AttributeBytesReader& reader, MsFeatureManager& manager,
                         XOemPdev& pdev, PageRotationState& state, HANDLE printer, bool pageStarted)
{
    return IsRotate180Required(ReadPageRotationFacts(product, reader, manager, printer), pdev, state, pageStarted);
}

bool IsRotate180RequiredForTkpt(const ProductData& product, AttributeBytesReader& reader, MsFeatureManager& manager,
                                XOemPdev& pdev, PageRotationState& state, HANDLE printer)
{
    return IsRotate180RequiredForTkpt(ReadPageRotationFacts(product, reader, manager, printer), pdev, state);
}

// Finds out first whether the settings ask for scaling, then whether driver and layout allow it.
// The driver capability is queried only if scaling was requested.
bool IsOutputScalingActive(HANDLE printer, AttributeBytesReader& reader, XOemPdev& pdev)
{
    const std::int32_t fit = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrFitForceToPage));
    const bool fax = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrJobType)) == kPrrFax;
    bool scaled = false;
    if (!fax) {
        std::int32_t mediaSize = kPrrUnspecified;
        if (const auto effective = reader.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kPrrEffectiveCol))) {
            if (const auto media = effective->GetCollection(AttributeBytesFeatureId(kPrrMediaCol))) {
                mediaSize = media->GetOptionValue(AttributeBytesFeatureId(kPrrMediaSizeOption));
            }
        }
        const bool honor =
            reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrHonorOutputSize)) ==
            kPrrHonorLastOutputSize;
        // Honouring the last output size scales only towards one definite size, so an unspecified
        // or mixed media size does not count.
        scaled = fit == kPrrAutoScale || (honor && mediaSize != kPrrUnspecified && mediaSize != kPrrMixedSizes);
    }
    // Stands outside the fax test, so a manual scale also counts for a fax job. A value of 75 is
    // scaling, exactly 100 is not.
    if (fit == kPrrManualScale &&
        reader.GetIntegerValueFromAttributeBytes(AttributeBytesFeatureId(kPrrScalingFitTo), nullptr, 100) != 100) {
        scaled = true;
    }
    if (!scaled) {
        return false;
    }
    std::int32_t booklet = 0;
    // The booklet state is taken from the job data here, not from the settings; a missing item
    // means off.
    const bool bookletOff = !pdev.GetLong(kPrrBookletItem, booklet) || booklet == 0;
    const std::int32_t layout = reader.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kPrrPageLayout));
    // Scaling is reported only for a PostScript driver printing one page per sheet without
    // booklet; an unspecified layout is treated as one-up.
    return (PrintDriver::GetDriverCapability(printer, kPrrPostScriptKind) & kPrrPostScriptKind) != 0 && bookletOff &&
           (layout == kPrrOneUp || layout == kPrrUnspecified);
}
