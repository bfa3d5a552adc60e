/*
 * Asks the hero pool for one model per configured point and passes each answer to the shared
 * placement step. Points are handled in list order, each with its own request.
 */
#include "Scripts/Helpers/PoolServices/PersonReceivers.h"

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Scripts/Data/PlayerData.h"

namespace Assets::Scripts::Helpers::PoolServices {

void PersonReceiver::RequireUpdate(const Announcement& args) {
    if (IsInvoking(args.Event)) {
        // The chosen hero comes from the record; a request for any hero needs none.
        const bool needsRecord = _requestingEvent == PoolEvents::OnObjectRequired;
        for (Engine::Transform* place : _conditions) {
            if (!place || !HasPool() || (needsRecord && !args.PlayerData)) continue;
            Request request;
            request.Event = _requestingEvent;
            // A request for any hero may go out without a record; Person then keeps its default
            // value.
            if (args.PlayerData) request.Person = args.PlayerData->ActualSkin;
            request.RotationType = _rotationType;
            // The rotation is read from the model the pool returned, so placing it does not turn
            // it.
            if (Engine::Transform* hero = Ask(request))
                OnPersonRequired(*hero, _animatorController, place->position(), hero->eulerAngles(), nullptr);
        }
    }
    ReturnAllOn(args.Event);
}

}  // namespace Assets::Scripts::Helpers::PoolServices
