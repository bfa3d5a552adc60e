#pragma once
// Keeps the fixed captions of the panels and overlays in the current language.

#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Signal.h"

namespace Engine {
class Label;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class LocalizationManager;
}

namespace App {

// Shows each registered label through the table, refreshed on every language change of the manager.
class LocalizedLabels final : public Engine::Component {
public:
    Engine::LocalizationTable* table = nullptr;
    Assets::Scripts::Managers::LocalizationManager* manager = nullptr;
    std::vector<std::pair<Engine::Label*, std::string_view>> labels;

    void Awake() override;
    void Refresh();

private:
    Engine::Subscription subscription_;
};

}  // namespace App
