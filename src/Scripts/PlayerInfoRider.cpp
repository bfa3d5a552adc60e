/*
 * Fills name tags when one of the listed events arrives. The main player's tag comes from a record
 * obtained by raising a question, the others from random draws. Labels, flag targets and data
 * sources are each optional, and a missing one skips only its own part of the tag.
 */
#include "Scripts/PlayerInfoRider.h"

#include <algorithm>

#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Data/SO/NamePoolSO/PoolNameDataSO.h"
#include "Scripts/Data/SO/SOLibs/NameFieldLibraries.h"

namespace Assets::Scripts {

void PlayerInfoRider::RequireUpdate(const Announcement& args) {
    // With an empty _invokingEvents list no announcement gets past this test.
    if (std::find(_invokingEvents.begin(), _invokingEvents.end(), args.Event) == _invokingEvents.end()) return;
    for (const NameRiderField& field : _nameFields) {
        if (field.isMainPlayer) {
            Question::Packer question;
            question.Event = Enum::DataEvents::OnDataRequired;
            Data::PlayerData* record = Question::RaiseOnTriggered(question);
            if (!record) continue;
            if (field.TextField) field.TextField->SetText(record->Name);
            if (_countryLibrary)
                if (const Data::CountryBucket* flag = _countryLibrary->Item(record->Country)) SetFlag(field, flag->CountrySprite);
            // Keeps the player's tag from being overwritten by the random name and flag below.
            continue;
        }
        if (field.TextField && _names) field.TextField->SetText(_names->GetRandomName(scene().random()));
        if (_countryLibrary && !_countryLibrary->Content().empty()) {
            const auto& flags = _countryLibrary->Content();
            // The upper bound is exclusive, so three flags give an index of 0 to 2. Draws are
            // independent, so two tags can get the same flag.
            const int index = scene().random().Range(0, static_cast<int>(flags.size()));
            SetFlag(field, flags[static_cast<std::size_t>(index)].CountrySprite);
        }
    }
}

void PlayerInfoRider::SetFlag(const NameRiderField& field, const Engine::Sprite& flag) {
    if (field.CountrySprite) field.CountrySprite->sprite = flag;
    if (field.CountryUIImage) field.CountryUIImage->sprite = flag;
}

}  // namespace Assets::Scripts
