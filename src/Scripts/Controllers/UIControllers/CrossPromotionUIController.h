#pragma once
// The icon carousel of the maker's other apps. While it runs, each icon stays `_changeAppIconTime` seconds,
// then the current icon slides out to the left (x -100) as the next slides in (x 0), each in one second; the
// one that left waits at x 100 with the icon after. It runs only for all apps (`_isAllApps`), which this game
// never sets: the icons stay as authored. The button, the animator and the managers are not used.

#include <vector>

#include "Engine/Component.h"
#include "Scripts/Data/CrossPromotionData.h"

namespace Engine {
class Animator;
class Button;
class Image;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class AnalyticsManager;
class CloudManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts::Controllers {

class CrossPromotionUIController : public Engine::Component {
public:
    // Authored
    Managers::CloudManager* _cloudManager = nullptr;          // not used
    Managers::AnalyticsManager* _analyticsManager = nullptr;  // not used
    Engine::Animator* _gifAnimator = nullptr;                 // not used
    std::vector<Data::CrossPromotionData> _crossPromotionDatas;
    Engine::Button* _openAppLinkButton = nullptr;             // not used
    Engine::Image* _currentAppIconImage = nullptr;
    Engine::Image* _nextAppIconImage = nullptr;
    float _changeAppIconTime = 3;  // seconds each icon stays

    void Update() override;

    [[nodiscard]] int CurrentIndex() const { return _currentCrossPromoDataIndex; }
    [[nodiscard]] int NextIndex() const { return _nextCrossPromoDataIndex; }

private:
    void StartSlide();
    void Slide(float delta);
    void OnSlideEnded();

    static constexpr float kSlideSeconds = 1;
    int _nextCrossPromoDataIndex = 0;
    int _currentCrossPromoDataIndex = 0;
    float _currentAppIconTime = 0;
    float _slideTime = 0;
    bool _isSliding = false;
    bool _isAllApps = false;  // nothing sets it
    const Data::CrossPromotionData* _currentCrossPromotionData = nullptr;  // not used
};

}  // namespace Assets::Scripts::Controllers
