/*
 * Writes the translated captions in Refresh alone, so a label added later keeps its old text until
 * the next refresh.
 */
#include "App/LocalizedLabels.h"

#include <algorithm>

#include "Engine/UI/Label.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace App {

void LocalizedLabels::Awake() {
    if (manager) subscription_ = manager->LanguageChanged.Connect([this] { Refresh(); });
}

// The key is kept as a view, so its characters must outlive this component.
void LocalizedLabels::Add(Engine::Label& label, std::string_view key) { labels_.emplace_back(&label, key); }

void LocalizedLabels::Refresh() {
    // Dead handles go first, because the loop below uses each label unchecked.
    std::erase_if(labels_, [](const auto& entry) { return !entry.first; });
    for (auto& [label, key] : labels_) label->SetText(Assets::Scripts::Managers::Localize(*table, key));
}

}  // namespace App
