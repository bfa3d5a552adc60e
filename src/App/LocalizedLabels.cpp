/*
 * Rewrites the registered captions from the table on each language change; Awake only subscribes,
 * so table must be set before Refresh runs.
 */
#include "App/LocalizedLabels.h"

#include "Engine/UI/Label.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace App {

void LocalizedLabels::Awake() {
    if (manager) subscription_ = manager->LanguageChanged.Connect([this] { Refresh(); });
}

void LocalizedLabels::Refresh() {
    for (auto& [label, key] : labels) label->SetText(Assets::Scripts::Managers::Localize(*table, key));
}

}  // namespace App
