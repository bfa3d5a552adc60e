#pragma once
// Keeps the fixed captions of the panels and overlays in the current language.

#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Signal.h"

namespace Engine {
class Label;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class LocalizationManager;
}

namespace App {

// Shows each registered label through the table, refreshed on every language change of the manager. A label
// is held by a weak handle: a panel that goes for good (the consent once accepted, the rate-us panel once
// answered) takes its captions with it, and the next refresh forgets them.
class LocalizedLabels final : public Engine::Component {
public:
    Engine::LocalizationTable* table = nullptr;
    Assets::Scripts::Managers::LocalizationManager* manager = nullptr;

    void Add(Engine::Label& label, std::string_view key);

    void Awake() override;
    void Refresh();

private:
    std::vector<std::pair<Engine::Ref<Engine::Label>, std::string_view>> labels_;
    Engine::Subscription subscription_;
};

}  // namespace App
