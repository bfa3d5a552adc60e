#pragma once
// The pool of letter bubbles: hands out the first free bubble of _bubbleModels (in list order) and takes
// bubbles back to the holder, inactive.

#include <vector>

#include "Corvel/Legacy/Services/Pool.h"
#include "Corvel/Legacy/Services/PoolEvents.h"
#include "Scripts/Models/Bubbles/BubbleModel.h"

namespace Assets::Scripts::Models {

class BubblePool : public Corvel::Services::Pool<Corvel::Services::PoolEvents, BubbleModel> {
public:
    using Request = Corvel::EventSystems::ArgPacker<Engine::Component*, Corvel::Services::PoolEvents>;

    // Authored
    std::vector<BubbleModel*> _bubbleModels;  // the pooled bubbles, in hand-out order

    // OnObjectRequired, OnRandomElementRequired: a free bubble, activated, or nothing. OnPoolIndexCleared:
    // every bubble back. OnObjectReturned: that bubble back. Anything else: nothing.
    BubbleModel* RequireUpdate(const Request& args) override;
    void ResetBubbles();
    void ResetBubble(BubbleModel& bubble);

protected:
    BubbleModel* TryGetRandomObject() override;
};

}  // namespace Assets::Scripts::Models
