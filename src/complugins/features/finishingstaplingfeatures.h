// The driver's stapling features: "tkdv-ui-finshing-simple-staple",
// "-1-staple", "-center-staple", "-2-staples", "-4-staples" and
// "-multi-staple", the choices a user (or the settings API's stapling
// helper) makes of where the staples go. They are views of the job's
// "finishings": none of them is kept in a DEVMODE, the finishings list is.
//
// What is offered: for a device whose installed output delivery unit
// staples, each feature takes the values "tkdv-N" whose finishing "N" is
// one of the stapling positions of that unit (its finisher database entry)
// that the device's "finishings" offer, in the unit's order ("tkdv-28" of
// the 2-staples feature for "28", two staples on the left). A device
// without a stapling unit offers none of them. The unit is the one the
// device reports while the model is built; a later change of the installed
// unit changes "tkdv-device-staple", not what is offered.
//
// How they follow each other: a choice of one feature puts its position
// into the finishings (in place of the staple there, else of the "3" of no
// finishing, else at the end) and clears the other five features; clearing
// the feature that holds the staple (the user, or a constraint) takes the
// staple out, while clearing one that holds none changes nothing. A change
// of the finishings from elsewhere (a DEVMODE read, a print ticket) sets
// the first feature, in the order above, that offers the position, and
// clears the others. The other finishings (punches, folds, booklets) are
// never touched.
//
// FinishingVerticalFeature owns one and calls it from its own data-source
// and observer operations.
#pragma once

#include <array>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"

class FeatureServices;
class ProductData;
class SourceDataIntegratorInterfaces;

class FinishingStaplingFeatures {
public:
    // The six features, in the order the settings API walks them.
    static const std::array<DataModelIds::tagFeatureEnum, 6>& Features();
    static bool IsStaplingFeature(DataModelIds::tagFeatureEnum feature);
    // The finishings value of a feature's value ("28" for "tkdv-28"), 5001
    // for a value that names no staple position (5001 among them).
    static DataModelIds::tagValueEnum FinishingOf(const ValueId& value);
    // The feature's value for a finishings value, 5001 when it has none.
    static ValueId FeatureValueOf(DataModelIds::tagFeatureEnum feature, DataModelIds::tagValueEnum finishing);
    // Whether a finishings value is a position one of the features names.
    static bool IsStaplePosition(DataModelIds::tagValueEnum finishing);

    // While the model is built: offers the features for the unit the device
    // reports (a stapling unit, as stapling tells), from the product's
    // finisher database.
    void Offer(SourceDataIntegratorInterfaces& integrator, ProductData& productData, bool stapling);

    // Some of the features (in the order their changes came) and perhaps
    // the finishings were changed: the last stapling choice among them
    // wins, else the features follow the finishings, else a cleared feature
    // that held the staple takes it out.
    void Follow(FeatureServices& services, const std::vector<DataModelIds::tagFeatureEnum>& changed,
                bool finishingsChanged);
    // The finishings were changed: the features follow.
    void FollowFinishings(FeatureServices& services);

private:
    // The feature was chosen: the finishings and the other features follow.
    void FollowChoice(FeatureServices& services, DataModelIds::tagFeatureEnum chosen);
    // The first staple position of the current finishings, 5001 for none.
    static DataModelIds::tagValueEnum CurrentStaple(FeatureServices& services);
    void WriteStaple(FeatureServices& services, DataModelIds::tagValueEnum staple);
    void Clear(FeatureServices& services, DataModelIds::tagFeatureEnum feature);

    // Set while this object writes, so that the changes it makes itself
    // (delivered at once) are not followed again.
    bool m_bFollowing = false;
    // The feature that holds the finishings' staple, as this object last
    // made or found them; none (0) while no feature holds one.
    DataModelIds::tagFeatureEnum m_eHolder = DataModelIds::tagFeatureEnum{};
};
