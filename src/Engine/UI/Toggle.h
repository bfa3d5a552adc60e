#pragma once
// A two-state widget and the group in which at most one member is on.
//
// SetIsOn notifies onValueChanged when the state changes; SetIsOnWithoutNotify changes it silently (for
// views that follow a setting, so that showing the setting never counts as the player changing it).
// In a group, a member turning on turns the member that was on off first: the old member's onValueChanged
// (false) runs before the new member's (true). Silent changes stay silent for the whole group.
// The optional `graphic` is enabled exactly while the toggle is on (the checkmark, the lit picture).

#include <vector>

#include "Engine/Ref.h"
#include "Engine/UI/CallbackList.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Image;
class ToggleGroup;

class Toggle : public Selectable {
public:
    // Authored
    Image* graphic = nullptr;

    CallbackList<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // A player's tap: flips the toggle when usable. A member of a group that allows no empty state stays on.
    bool Click();

    // Moves the toggle into `group` (nullptr: out of any group). Joining while on turns the group's other
    // members off (with notification).
    void SetGroup(ToggleGroup* group);
    [[nodiscard]] ToggleGroup* group() const { return group_.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    // Authored
    bool allowSwitchOff = false;  // may the player turn the last member off

    [[nodiscard]] std::vector<Toggle*> Toggles() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    void TurnOthersOff(const Toggle& keep, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
