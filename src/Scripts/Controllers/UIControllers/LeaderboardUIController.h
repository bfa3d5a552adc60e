#pragma once
// The leaderboard panel: the hundred fastest records of the online board, fastest first, in rows of
// alternating colours, with the player's own row marked and scrolled to the top of the view, and the
// player's best speed in a label of its own. A board read is parsed on a worker thread (a hostile answer can
// be megabytes long) and shown at the start of a later frame; each read replaces the rows whole. A player without a record who is faster than a shown record is
// drawn in the row of the first slower record. The panel holds the board's writing rule: a new best average
// is written when it would place on the board.
//
// Offline the panel does not open; the panel the player came from is opened again instead, so the player is
// never left without a panel. Other players' names are shown as the text they are (plain labels: no markup is
// read from them). The player's place (_userPlaceIndex) is worked out afresh at every read of the board.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Cloud/CloudService.h"
#include "Engine/Signal.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/WorkerThread.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/Results/ILeaderboardPlace.h"
#include "Scripts/Data/RecordData.h"

namespace Engine {
class Button;
class GameObject;
class IApplication;
class Label;
class RectTransform;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class CloudManager;
class DataManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts::Controllers {

class UIController;

// One row of the panel.
class LeaderboardUIItem : public Engine::Component {
public:
    // Authored
    Engine::Label* _nameText = nullptr;
    Engine::Label* _typeSpeedText = nullptr;
    Engine::Image* _backImage = nullptr;

    // No picture, the given background colour.
    void ResetUI(Engine::Color color);
    // The name is shown as the text it is (no markup is read from it), on one line cut with an ellipsis to its
    // column.
    void SetData(const std::string& name, const std::string& speedText);
    // The player's row: the given picture on a white background.
    void SetUserRecord(const Engine::Sprite& picture);
};

class LeaderboardUIController : public BaseUIPanelController, public ILeaderboardPlace {
public:
    // Authored
    Managers::DataManager* _dataManager = nullptr;
    Managers::CloudManager* _cloudManager = nullptr;
    Engine::IApplication* _application = nullptr;  // internet reachability; none: reachable
    UIController* _uiController = nullptr;          // tells which panel the player came from
    Engine::RectTransform* _content = nullptr;      // the rows' scrolled parent
    Engine::RectTransform* _uiItemCell = nullptr;   // its height is the row pitch
    Engine::Label* _userTypeSpeedText = nullptr;
    Engine::GameObject* _userTypeSpeedLine = nullptr;  // the own-speed label with its caption; shown only while the player has a row
    std::string _speedSuffix = "s";                    // after each speed; empty where a caption names the unit
    Engine::Button* _closePanelButton = nullptr;
    std::vector<LeaderboardUIItem*> _leaderBoardItems;  // display order; at least the read's limit, 100
    Engine::Color _evenBackColor = Engine::Color::White();
    Engine::Color _unevenBackColor = Engine::Color::White();
    Engine::Sprite _userInTopSprite;

    // The slowest loaded speed, set at each read (nothing reads it).
    [[nodiscard]] double MinTypeSpeed() const { return _minTypeSpeed; }

    // The place `speed` would take on the loaded board, fastest first: the 1-based position of the first record
    // slower than it (records of the same speed stay ahead of it); 0 when none is slower, when nothing is
    // loaded, and offline. The results view asks it for a new personal record; the rows draw the player at
    // the same place.
    [[nodiscard]] int GetUserPlace(double speed) const override;
    // Writes `speed` through the cloud manager and logs the write event.
    void SetNewRecord(double speed);
    // The data manager's new best average: shown, and written when it places on the board.
    void OnAverageTypeSpeedUpdated();

    void OpenPanel() override;
    void ClosePanelOnClick();
    // Hands the read to the worker thread; the rows change when ApplyBoardRead runs on the main thread.
    void OnLeaderBoardDataLoaded(const Engine::Cloud::DataSnapshot& result);
    void ApplyBoardRead(Data::BoardRead read);
    void SetRecordsUI();
    void SetLBItemData(const Data::BoardEntry& record, int index);
    void SetUserRecord(double speed);
    void MoveContentToUserRecord(int place);

    [[nodiscard]] const std::vector<Data::BoardEntry>& LeaderBoardRecords() const { return _leaderBoardRecords; }
    [[nodiscard]] int UserPlaceIndex() const { return _userPlaceIndex; }
    [[nodiscard]] bool IsUserInTop() const { return _isUserInTop; }
    // The thread that parses the board's reads (made at the first read); tests wait on it or hold it.
    [[nodiscard]] Engine::WorkerThread& BoardReader();

    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool Reachable() const;
    void ShowPlayerInRow(int index);

    double _minTypeSpeed = 1'000'000'000;
    std::vector<Data::BoardEntry> _leaderBoardRecords;  // fastest first
    std::vector<Data::BoardEntry> _leaderBoardData;     // as read
    bool _isUserInTop = false;
    int _userPlaceIndex = -1;
    Enum::PanelTypeEnum _cameFrom = Enum::PanelTypeEnum::Main;
    std::unique_ptr<Engine::WorkerThread> _boardReader;
    Engine::Subscription _boardLoaded;
    Engine::Subscription _mainPanelOpened;
};

}  // namespace Assets::Scripts::Controllers
