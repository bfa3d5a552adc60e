#pragma once
// Panel tables: editor-authored sub-panels keyed by a value, from which a panel controller (an IPanelable)
// shows one. The sub-panel objects belong to the scene; the table only points at them.

#include <type_traits>

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"

namespace Engine {
class GameObject;
}

namespace Corvel::Displayables {

template <class TKey>
class PanelBucket : public LibS::ParametersBucket<TKey> {
public:
    // Authored
    Engine::GameObject* Panel = nullptr;  // the sub-panel shown for this key
};

template <class TKey, class TBucket>
class PanelLibrary : public LibS::LinkedLibrary<TKey, TBucket> {
    static_assert(std::is_base_of_v<PanelBucket<TKey>, TBucket>, "a panel library holds panel entries");
};

}  // namespace Corvel::Displayables
