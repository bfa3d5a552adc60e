/*
 * Turns each loaded board into filled rows and keeps the player's own row, speed label and scroll
 * position in step with it. A snapshot from the cloud manager is parsed on a worker thread and
 * comes back through ApplyBoardRead, which replaces the record lists and has SetRecordsUI redraw
 * the rows. The same loaded records answer GetUserPlace, which decides whether a new average is
 * written to the board. Work handed to the worker holds a bare pointer to the panel, so the worker
 * has to end before the panel does.
 */
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/CloudManager.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Controllers {

using Enum::LevelManagerEnum;
using Enum::PanelTypeEnum;

// --- Row ---------------------------------------------------------------------------------------------------

void LeaderboardUIItem::ResetUI(Engine::Color color) {
    if (!_backImage) return;
    // Rows are reused from read to read, so the picture SetUserRecord left on the player's old row
    // has to go. SetRecordsUI calls this before it marks the new row; the other way round the mark
    // would be wiped.
    _backImage->sprite = {};
    _backImage->color = color;
}

void LeaderboardUIItem::SetData(const std::string& name, const std::string& speedText) {
    if (_nameText) {
        // A name is the text it is: no markup is read from it, and a long one is cut to the column.
        _nameText->richText = false;
        _nameText->wrap = false;
        _nameText->ellipsis = true;
        _nameText->SetText(name);
    }
    if (_typeSpeedText) _typeSpeedText->SetText(speedText);
}

void LeaderboardUIItem::SetUserRecord(const Engine::Sprite& picture) {
    if (!_backImage) return;
    _backImage->sprite = picture;
    _backImage->color = Engine::Color(1, 1, 1, 1);
}

// --- Panel -------------------------------------------------------------------------------------------------

namespace {
using DataHandler = Managers::DataManager::Action::Handler;
}

void LeaderboardUIController::Awake() {
    if (_cloudManager)
        _boardLoaded = _cloudManager->LeaderBoardDataLoadedAction().Connect(
            [this](const Engine::Cloud::DataSnapshot& result) { OnLeaderBoardDataLoaded(result); });
    // Bound from method and object rather than as a lambda, so that OnDestroy can build the same
    // handler again to remove it.
    if (_dataManager)
        _dataManager->AverageTypeSpeedUpdateAction().Add(DataHandler::Bind<&LeaderboardUIController::OnAverageTypeSpeedUpdated>(*this));
    if (_closePanelButton) _closePanelButton->onClick.AddListener(this, [this] { ClosePanelOnClick(); });
    if (_uiController)
        _mainPanelOpened = _uiController->MainPanelOpenedAction.Connect([this](PanelTypeEnum type) {
            // The panel's own opening is left out, so _cameFrom keeps naming the panel that
            // OpenPanel falls back to.
            if (type != _panelType) _cameFrom = type;
        });
}

void LeaderboardUIController::OnDestroy() {
    if (_dataManager)
        _dataManager->AverageTypeSpeedUpdateAction().Remove(DataHandler::Bind<&LeaderboardUIController::OnAverageTypeSpeedUpdated>(*this));
    if (_closePanelButton) _closePanelButton->onClick.RemoveListeners(this);
    _boardReader.reset();  // waits for a read under way; its result is dropped
}

bool LeaderboardUIController::Reachable() const {
    // A board that refuses this installation for good is, to the player, a board out of reach.
    if (_cloudManager && !_cloudManager->IsBoardReachable()) return false;
    return !_application || _application->Reachability() != Engine::InternetReachability::NotReachable;
}

// Relies on the records being sorted fastest first. With 9, 7 and 5 loaded, a speed of 8 returns
// 2, a speed of 7 passes its equal and returns 3, and a speed of 5 returns 0.
int LeaderboardUIController::GetUserPlace(double speed) const {
    if (!Reachable()) return 0;
    for (std::size_t i = 0; i < _leaderBoardRecords.size(); ++i)
        if (_leaderBoardRecords[i].second.TypeSpeed < speed) return static_cast<int>(i) + 1;
    return 0;
}

void LeaderboardUIController::SetNewRecord(double speed) {
    if (_cloudManager) _cloudManager->WriteNewRecordData(speed);
    Managers::AnalyticsManager::Instance().LogEvent(Enum::AnalyticsEnum::Leaderboard_write_new_record);
}

void LeaderboardUIController::OnAverageTypeSpeedUpdated() {
    if (!_dataManager) return;
    const double speed = _dataManager->PlayerData().AveragePrintSpeed;
    SetUserRecord(speed);
    // The label above changes in any case. A place of 0 stops the write, so nothing is sent while
    // offline or before a read has filled the list.
    if (GetUserPlace(speed) > 0) SetNewRecord(speed);
}

void LeaderboardUIController::OpenPanel() {
    if (!Reachable()) {
        Engine::Log::Error("NO INTERNET");
        // Not opened: the panel that asked for it comes back.
        OpenPanelAction.Raise(_cameFrom);
        return;
    }
    BaseUIPanelController::OpenPanel();
    // The name or average may have changed since the rows were filled, so the player's row is
    // written again from the current data. Its position stays that of the last read.
    if (_userPlaceIndex >= 0) ShowPlayerInRow(_userPlaceIndex);
}

// Leaving by the button leads to the main panel and menu state, whichever panel _cameFrom names.
void LeaderboardUIController::ClosePanelOnClick() {
    ClosePanel();
    OpenPanelAction.Raise(PanelTypeEnum::Main);
    OpenExtraStateAction.Raise(LevelManagerEnum::MainMenu, true);
}

Engine::WorkerThread& LeaderboardUIController::BoardReader() {
    if (!_boardReader) _boardReader = std::make_unique<Engine::WorkerThread>(scene().mainThread());
    return *_boardReader;
}

void LeaderboardUIController::OnLeaderBoardDataLoaded(const Engine::Cloud::DataSnapshot& result) {
    // The text is copied into the task because the snapshot is only a reference, which need not
    // outlive this call. The returned lambda is mutable so that the parsed read can be moved out
    // of it.
    BoardReader().Run([this, raw = result.rawJson]() -> Engine::WorkerThread::Continuation {
        // Worker thread: only the text and the read are touched here.
        return [this, read = Data::ReadBoard(raw)]() mutable { ApplyBoardRead(std::move(read)); };
    });
}

// An error is logged but does not stop the update: whatever records came with it replace the old
// ones, so a read without records empties the board.
void LeaderboardUIController::ApplyBoardRead(Data::BoardRead read) {
    _leaderBoardRecords.clear();
    _leaderBoardData.clear();
    if (!read.error.empty()) Engine::Log::Error("Leaderboard: " + read.error);
    if (read.skipped > 0) Engine::Log::Warning("Leaderboard: skipped " + std::to_string(read.skipped) + " entries that are not records");
    // The copy has to come before the move on the next line, which takes the records out of
    // `read`.
    _leaderBoardData = read.records;
    _leaderBoardRecords = std::move(read.records);
    // back() needs a non-empty list; it is the slowest record because the order is fastest first.
    // After an empty read _minTypeSpeed keeps its earlier value.
    if (!_leaderBoardRecords.empty()) {
        _minTypeSpeed = _leaderBoardRecords.back().second.TypeSpeed;
        Engine::Log::Info("Min TypeSpeed: " + Data::TypeSpeedText(_minTypeSpeed, ""));
        Engine::Log::Info("Count: " + std::to_string(_leaderBoardRecords.size()));
    }
    SetRecordsUI();
}

// One pass fills the rows and looks for the player: by user id, and otherwise by the first record
// slower than their average. An own record found later overrides the estimate: with records 9, 7
// and 6, the last being the player's, and an average of 8, the index is first 1, then 2.
void LeaderboardUIController::SetRecordsUI() {
    const std::string userId = _cloudManager && _cloudManager->CloudUser() ? _cloudManager->CloudUser()->UserId : std::string();
    const double userSpeed = _dataManager ? _dataManager->PlayerData().AveragePrintSpeed : 0;
    _isUserInTop = false;
    _userPlaceIndex = -1;  // the place of the last read only
    bool placeFound = false;
    // Only the rows the read fills are shown: a short board ends with its last record.
    for (std::size_t n = 0; n < _leaderBoardItems.size(); ++n)
        if (_leaderBoardItems[n]) _leaderBoardItems[n]->gameObject().SetActive(n < _leaderBoardRecords.size());
    // The scrolled height covers only rows that are shown: 30 records in 100 rows give 30 cell
    // heights.
    if (_content && _uiItemCell)
        _content->sizeDelta.y = _uiItemCell->Size().y * static_cast<float>(std::min(_leaderBoardRecords.size(), _leaderBoardItems.size()));
    for (std::size_t n = 0; n < _leaderBoardRecords.size(); ++n) {
        const int i = static_cast<int>(n);
        const Data::BoardEntry& record = _leaderBoardRecords[n];
        if (n < _leaderBoardItems.size() && _leaderBoardItems[n])
            _leaderBoardItems[n]->ResetUI(i % 2 == 0 ? _evenBackColor : _unevenBackColor);
        SetLBItemData(record, i);
        // Without a signed-in user the id is empty and must not match a record whose id is empty
        // too. Only the first match counts; a second record with the same id stays an ordinary
        // row.
        if (!_isUserInTop && !userId.empty() && record.first == userId) {
            if (n < _leaderBoardItems.size() && _leaderBoardItems[n]) _leaderBoardItems[n]->SetUserRecord(_userInTopSprite);
            SetUserRecord(record.second.TypeSpeed);
            MoveContentToUserRecord(i + 1);
            _userPlaceIndex = i;
            _isUserInTop = true;
            placeFound = true;
            continue;
        }
        // Strictly faster, as in GetUserPlace, so the player stands below equal speeds. An average
        // at or above kMaxBoardTypeSpeed gets no estimated place.
        if (!placeFound && userSpeed < Data::kMaxBoardTypeSpeed && userSpeed > record.second.TypeSpeed) {
            _userPlaceIndex = i;
            placeFound = true;
        }
    }
    if (_userTypeSpeedLine) _userTypeSpeedLine->SetActive(_userPlaceIndex >= 0);
    if (_isUserInTop) return;
    // From here on the player has no record on the board. The player's data takes over the row at
    // the estimated place and the other rows do not move: with 9, 7 and 5 and an average of 8, the
    // second row shows 8 in place of 7.
    SetUserRecord(userSpeed);
    if (_userPlaceIndex >= 0) {
        ShowPlayerInRow(_userPlaceIndex);
        if (static_cast<std::size_t>(_userPlaceIndex) < _leaderBoardItems.size() && _leaderBoardItems[_userPlaceIndex])
            _leaderBoardItems[_userPlaceIndex]->SetUserRecord(_userInTopSprite);
        MoveContentToUserRecord(_userPlaceIndex + 1);
    }
}

void LeaderboardUIController::ShowPlayerInRow(int index) {
    // The index counts records, which may outnumber the rows, so a place past the last row is
    // ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= _leaderBoardItems.size() || !_leaderBoardItems[index] || !_dataManager) return;
    const Data::PlayerData& player = _dataManager->PlayerData();
    _leaderBoardItems[index]->SetData(player.Name, Data::TypeSpeedText(player.AveragePrintSpeed, _speedSuffix));
}

void LeaderboardUIController::SetLBItemData(const Data::BoardEntry& record, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _leaderBoardItems.size() || !_leaderBoardItems[index]) return;
    _leaderBoardItems[index]->SetData(record.second.Name, Data::TypeSpeedText(record.second.TypeSpeed, _speedSuffix));
}

void LeaderboardUIController::SetUserRecord(double speed) {
    if (_userTypeSpeedText) _userTypeSpeedText->SetText(Data::TypeSpeedText(speed, _speedSuffix));
}

// Scrolls the row of a 1-based place to the top of the view, within the limit below. With cells 50
// high, place 8 asks for 350; content of 1000 in a view of 700 allows only 300. Content shorter
// than the view gives 0. SetRecordsUI sets the content height before calling here, so the limit
// fits the current rows.
void LeaderboardUIController::MoveContentToUserRecord(int place) {
    if (place < 1 || !_content || !_uiItemCell) return;
    float y = _uiItemCell->Size().y * static_cast<float>(place - 1);
    // As far as the list scrolls: a short board stays in view from its first row.
    if (const auto* view = _content->transform().parent() ? _content->transform().parent()->gameObject().GetComponent<Engine::RectTransform>() : nullptr)
        y = std::min(y, std::max(0.0f, _content->Size().y - view->Size().y));
    _content->anchoredPosition = {0, y};
}

}  // namespace Assets::Scripts::Controllers
