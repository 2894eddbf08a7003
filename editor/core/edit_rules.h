#pragma once
// The rules that follow an edit of the window: the triplet totals, the recompute cascade of the
// primary stats and the primary-stat steppers. They reach the window only through CritterForm,
// whose every write runs the written box's own change handler before the rule goes on.

#include "editor/core/box_traits.h"
#include "editor/core/critter_form.h"

#include <cstdint>

namespace editor {

// The module state the rules read.
struct EditState {
    bool fillingForm = false;  // while set, the change rules return at once
    bool isFallout2 = true;    // the skill formula set
};

// The range a stepper keeps a primary base in.
inline constexpr int32_t kStepperLow = 1;
inline constexpr int32_t kStepperHigh = 10;

// Whether a change of the box recomputes its row's Total: the Extra boxes of the primary stats,
// and the Base and Extra boxes of the derived stats, the gender and the skills (kTripletRuleBoxes).
constexpr bool CarriesTripletRule(Box box) { return TraitsOf(box).Has(BoxTraits::kTripletRule); }

// The triplet rule after a change of `changed`: unless the filling flag is set or the box holds
// no integer, its row's Total := Base + Extra.
void ApplyTripletRule(CritterForm& form, const EditState& state, Box changed);

// The cascade after a change of a primary stat's Total box: unless the filling flag is set or
// the box holds no integer, every skill and derived base that reads the stat, in the cascade's
// order, each from the totals its rule names; a derived base is floored where its step says.
void ApplyPrimaryCascade(CritterForm& form, const EditState& state, Box changedTotal);

// A stepper: the stat's Base := Base + step, kept within kStepperLow..kStepperHigh, then its
// Total := Base + Extra (whose change runs the cascade).
void StepPrimaryBase(CritterForm& form, PrimaryStat stat, int32_t step);

}  // namespace editor
