/*
 * Keeps a toggle's state, its graphic and its group in step. State changes go through Apply;
 * turning on calls the group's TurnOthersOff, which calls Apply(false) on the other members, and
 * that branch does not call the group again. Toggle and group refer to each other, and SetGroup
 * updates both sides.
 */
#include "Engine/UI/Toggle.h"

#include <algorithm>

#include "Engine/UI/Image.h"

namespace Engine {

// Apply returns early when the state is unchanged, so the graphic's starting state has to be set
// here.
void Toggle::Awake() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    ToggleGroup* g = group();
    if (isOn_ && g && !g->allowSwitchOff) return true;  // the group keeps one member on
    SetIsOn(!isOn_);
    return true;
}

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    // The state is stored before any handler runs, so handlers of the other members already see
    // this one on.
    isOn_ = on;
    if (graphic) graphic->SetEnabled(on);
    // The member that was on goes off, and says so, before this one reports that it is on.
    if (on)
        if (ToggleGroup* g = group()) g->TurnOthersOff(*this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    ToggleGroup* old = group();
    if (old == newGroup) return;
    if (old) old->Unregister(*this);
    group_ = Ref<ToggleGroup>(newGroup);
    if (newGroup) {
        newGroup->Register(*this);
        if (isOn_) newGroup->TurnOthersOff(*this, true);
    }
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

// Toggles() builds a separate list, so a handler that joins or leaves the group does not
// invalidate this loop.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) t->Apply(false, notify);
}

void ToggleGroup::Register(Toggle& toggle) { toggles_.emplace_back(&toggle); }

void ToggleGroup::Unregister(const Toggle& toggle) {
    // Entries whose toggle no longer exists are dropped in the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.Get() == &toggle || !r.Get(); });
}

void ToggleGroup::TurnOthersOff(const Toggle& keep, bool notify) {
    for (Toggle* t : Toggles())
        if (t != &keep) t->Apply(false, notify);
}

}  // namespace Engine
