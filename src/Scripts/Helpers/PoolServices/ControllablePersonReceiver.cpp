/*
 * Puts heroes from the pool on player-model controllers when a state announces an invoking event.
 * Choose turns a slot's rule into a pool request, the model that comes back is placed at the
 * controller's start point, and the controller then gets that model's animator.
 */
#include "Scripts/Helpers/PoolServices/ControllablePersonReceiver.h"

#include "Engine/Scene.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"
#include "Scripts/Data/PlayerData.h"

namespace Assets::Scripts::Helpers::PoolServices {

using Enum::SkinProperty;

bool ControllablePersonReceiver::Choose(const ControllerAnimatorPair& slot, const Announcement& args, Request& request) {
    // Every rule except Random asks for one particular hero, so only that case replaces this
    // event.
    request.Event = PoolEvents::OnObjectRequired;
    switch (slot.Property) {
        case SkinProperty::Custom:
            if (slot.Person.empty()) return false;
            request.Person = slot.Person.front();
            return true;
        case SkinProperty::RandomBetween:
            if (slot.Person.empty()) return false;
            // The result is used as an index, so the upper bound has to be exclusive: a list of
            // three may give 0, 1 or 2.
            request.Person = slot.Person[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(slot.Person.size())))];
            return true;
        case SkinProperty::Random:
            request.Event = PoolEvents::OnRandomElementRequired;
            request.Person = static_cast<Enum::PersonType>(0);  // the first hero value; the pool ignores it
            return true;
        case SkinProperty::Definite:
            // With three announced heroes, indices 0 to 2 are valid; -1 or 3 skips the slot.
            if (slot.SkinIndex < 0 || slot.SkinIndex >= static_cast<int>(args.Persons.size())) return false;
            request.Person = args.Persons[static_cast<std::size_t>(slot.SkinIndex)];
            return true;
        case SkinProperty::Actual:
        default:
            if (!args.PlayerData) return false;
            request.Person = args.PlayerData->ActualSkin;
            return true;
    }
}

void ControllablePersonReceiver::RequireUpdate(const Announcement& args) {
    if (IsInvoking(args.Event)) {
        for (const ControllerAnimatorPair& slot : _conditions) {
            Controllers::PlayerModelController* controller = slot._personController;
            Request request;
            if (!controller || !HasPool() || !Choose(slot, args, request)) continue;
            request.RotationType = _rotationType;
            Engine::Transform* hero = Ask(request);
            if (!hero) continue;
            // Without a start point, the controller's own transform supplies both position and
            // rotation.
            Engine::Transform* start = controller->_startPlayerTransformPos;
            const Engine::Vector3 position = start ? start->position() : controller->transform().position();
            const Engine::Vector3 rotation = start ? start->eulerAngles() : controller->transform().eulerAngles();
            OnPersonRequired(*hero, slot._animatorController, position, rotation, &controller->transform());
            // Taken from the model just placed, so the controller drives this hero; a skipped slot
            // keeps the animator reference it had.
            controller->_playerAnimator = hero->gameObject().GetComponentInChildren<Engine::Animator>(true);
        }
    }
    ReturnAllOn(args.Event);
}

}  // namespace Assets::Scripts::Helpers::PoolServices
