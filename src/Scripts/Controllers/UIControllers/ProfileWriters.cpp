/*
 * Binds the country toggles and the name field to the player record. In each writer RequireUpdate
 * passes over events it is not set up for, asks for the record through RaiseOnTriggered, then
 * fills its widgets and attaches handlers. A later edit changes that record in place and raises
 * OnDataSaved with the same pointer. Until a record has arrived, edits do nothing.
 */
#include "Scripts/Controllers/UIControllers/ProfileWriters.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Managers/CloudManager.h"

namespace Assets::Scripts::Controllers {

namespace {

template <class T>
bool Lists(const std::vector<T>& events, T event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

}  // namespace

// --- Country toggle ----------------------------------------------------------------------------------------

void CountrySelectableReference::AddListener(std::function<void(Enum::CountryType)> action) {
    // The action is replaced on each call while the toggle's handler is added once. The handler
    // reads _action through this entry, so it runs the newest one.
    _action = std::move(action);
    if (!_countrySelectable) return;
    // The toggle itself is the handler's target: it tells whether the handler is there already.
    if (_countrySelectable->onValueChanged.HasListener(_countrySelectable)) return;
    _countrySelectable->onValueChanged.AddListener(_countrySelectable, [this](bool isOn) { OnSelectableInteracted(isOn); });
}

void CountrySelectableReference::OnSelectableInteracted(bool isOn) {
    // Switching country within a toggle group turns one toggle off and another on; only the one
    // turned on reports its country, so a switch saves once.
    if (isOn && _action) _action(Key());
}

// --- Country -----------------------------------------------------------------------------------------------

void CountryWriter::RequireUpdate(const Listener::Packer& args) {
    if (!Lists(_initializingEvents, args.Event)) return;
    PlayerDataQuestion::Packer question;
    question.Event = Enum::DataEvents::OnDataRequired;
    _playerData = RaiseOnTriggered(question);
    for (CountrySelectableReference& entry : _toggles.Content())
        entry.AddListener([this](Enum::CountryType country) { ChangeCountryOnClick(country); });
    if (_playerData) ShowFlag(_playerData->Country);
}

void CountryWriter::ShowFlag(Enum::CountryType country) {
    // Set before the lookup, so the note is right even for a country that has no entry and returns
    // below.
    if (_noCountryNote) _noCountryNote->SetActive(country == Enum::CountryType::Pirates);
    const CountrySelectableReference* entry = _toggles.Item(country);
    if (!entry || !entry->Selectable() || !_countryDropdown) return;
    const auto* flag = entry->Selectable()->gameObject().GetComponent<Engine::Image>();
    if (flag) _countryDropdown->sprite = flag->sprite;
}

void CountryWriter::ChangeCountryOnClick(Enum::CountryType country) {
    if (!_playerData) return;
    _playerData->Country = country;
    ShowFlag(country);
    PlayerDataQuestion::Packer question;
    question.Event = Enum::DataEvents::OnDataSaved;
    question.PlayerData = _playerData;
    RaiseOnTriggered(question);
}

// --- Name --------------------------------------------------------------------------------------------------

void NameWriter::RequireUpdate(const Listener::Packer& args) {
    if (!Lists(_initializingEvents, args.Event)) return;
    PlayerDataQuestion::Packer question;
    question.Event = Enum::DataEvents::OnDataRequired;
    _playerData = RaiseOnTriggered(question);
    if (!_nameField) return;
    // Filled without notifying, so that showing the stored name is not taken for an edit.
    if (_playerData) _nameField->SetTextWithoutNotify(_playerData->Name);
    if (!_nameField->onEndEdit.HasListener(this))
        _nameField->onEndEdit.AddListener(this, [this](const std::string& name) { SetPlayerName(name); });
}

void NameWriter::SetPlayerName(const std::string& name) {
    if (!_playerData) return;
    if (!name.empty()) _playerData->Name = name;
    // Also puts the old name back after an empty edit: with "Ann" stored, clearing the field shows
    // "Ann" again. The save and the cloud call below still follow.
    if (_nameField) _nameField->SetTextWithoutNotify(_playerData->Name);
    // The save is asked for only when a handler is attached to answer it; the new name is in the
    // record either way.
    if (OnTriggeredCount() > 0) {
        PlayerDataQuestion::Packer question;
        question.Event = Enum::DataEvents::OnDataSaved;
        question.PlayerData = _playerData;
        RaiseOnTriggered(question);
    }
    // Comes last, when the record already holds the new name.
    if (_cloudManager) _cloudManager->OnPlayerNameChanged();
}

void NameWriter::OnDestroy() {
    if (_nameField) _nameField->onEndEdit.RemoveListeners(this);
}

}  // namespace Assets::Scripts::Controllers
