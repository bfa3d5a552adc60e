#pragma once
// One app of the cross-promotion carousel: which app, its icon and its store address (a setting).

#include <string>

#include "Engine/UI/Image.h"
#include "Scripts/Enum/CrossPromoEnum.h"

namespace Assets::Scripts::Data {

struct CrossPromotionData {
    // Authored
    Enum::CrossPromoEnum _appType = Enum::CrossPromoEnum::None;
    Engine::Sprite _appIconSprite;
    std::string _appURL;

    [[nodiscard]] Enum::CrossPromoEnum AppType() const { return _appType; }
    [[nodiscard]] const Engine::Sprite& AppIconSprite() const { return _appIconSprite; }
    [[nodiscard]] const std::string& AppURL() const { return _appURL; }
};

}  // namespace Assets::Scripts::Data
