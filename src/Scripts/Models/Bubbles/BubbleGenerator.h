#pragma once
// Launches the letter bubbles of a text: on one of its invoking announcements that carries a text
// (Sequence), one bubble per character, in random order, one per _generationTime; a burst bubble is given
// back and replaced at once by a bubble with the same letter, so every letter of the text stays on offer.
// The closing announcements take every bubble back. With no free bubble the generation stops; a burst
// whose replacement the pool cannot give launches nothing.

#include <string>
#include <vector>

#include "Corvel/Legacy/Services/PoolAdapter.h"
#include "Corvel/Legacy/Services/PoolEvents.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Models/Bubbles/BubbleModel.h"

namespace Assets::Scripts::Managers {
class AudioManager;
}

namespace Assets::Scripts::Models {

class BubbleGenerator : public Corvel::Services::PoolAdapter<Enum::LevelManagerEvents, Corvel::Services::PoolEvents,
                                                             Engine::Component*, BubbleModel*> {
public:
    // Authored
    float _generationTime = 1;  // seconds between two launches
    Engine::Transform* _spawnTransform = nullptr;
    Managers::AudioManager* _audioManager = nullptr;

    void RequireUpdate(const Announcement& args) override;

    // The bubbles out, in launch order (a replacement takes its old bubble's place).
    [[nodiscard]] std::vector<BubbleModel*> Models() const;
    [[nodiscard]] const std::u16string& LettersInUse() const { return _lettersInUse; }

    void OnDestroy() override;

private:
    Engine::Routine Generation(std::u16string text);
    void LaunchBubble(BubbleModel& bubble, char16_t letter, int index);
    void OnBubbleCallbackRequired(BubbleModel& bubble);
    BubbleModel* RequestBubble();

    std::u16string _sequence;
    std::u16string _lettersInUse;  // characters still waiting for a bubble
    std::vector<Engine::Ref<BubbleModel>> _models;  // the bubbles out; weak, as the pool owns them
};

}  // namespace Assets::Scripts::Models
