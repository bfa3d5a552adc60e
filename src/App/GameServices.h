#pragma once
// What the running game owns outside the scene: platform services (real or fake) and the data assets read
// from assets/. Components never look these up: the assembly hands each component the pointers it needs.
// Each section is filled by the assembly file named beside it.

#include <filesystem>
#include <memory>

#include "App/GameFlowContent.h"
#include "App/SceneDressing.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Cloud/CloudService.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Platform/AdsMediation.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Platform/LocalNotifications.h"
#include "Engine/Time.h"
#include "Engine/WallClock.h"
#include "Engine/UI/InputField.h"
#include "Engine/Storage/DataFolderLock.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/SaveSerializer.h"
#include "Engine/Storage/Settings.h"
#include "Scripts/Data/SO/ModePreferences.h"
#include "Scripts/Data/SO/ThrowPreferences.h"
#include "Engine/Animation/Animator.h"
#include "Scripts/Data/SO/NamePoolSO/PoolNameDataSO.h"
#include "Scripts/Data/SO/SOLibs/NameFieldLibraries.h"
#include "Scripts/Helpers/DataServices/DisplayContent.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"
#include "Scripts/Helpers/DataServices/ShopContent.h"

namespace App {

struct GameServices {
    std::filesystem::path assetsDir;  // where the game data lives
    bool headless = false;
    bool logFile = false;  // the game's own run: warnings and errors also go to typebattle.log in the data folder

    // Platform services and data assets are added here, each owned by a std::unique_ptr.

    // Platform services (PlatformAssembly.cpp). Headless: fakes where a device or the network would be used.
    std::unique_ptr<Engine::IApplication> application;
    std::unique_ptr<Engine::IHaptics> haptics;
    std::unique_ptr<Engine::IClock> adsClock;       // the scene's real time, for the simulated placements
    std::unique_ptr<Engine::IAdsMediation> ads;     // initialised by the advertising manager when it wakes
    std::unique_ptr<Engine::LocalizationTable> localization;  // loaded by the localization manager
    std::unique_ptr<Engine::AudioClipLibrary> audioClips;     // assets/sounds/<name>.wav or generated
    std::unique_ptr<Engine::IAudioOutput> audioOutput;        // silent until the window front end brings a device
    std::unique_ptr<Engine::AudioMixer> audioMixer;           // groups "Music" and "Sfx"

    // StorageAssembly.cpp. Files go to `userDataDir` (empty: the XDG data folder) and the settings override is
    // read from `userConfigDir` (empty: the XDG config folder). A store already set (a test's fake) is kept.
    std::filesystem::path userDataDir;
    std::filesystem::path userConfigDir;
    std::unique_ptr<Engine::DataFolderLock> dataLock;  // taken before any player file is read
    std::unique_ptr<Engine::Settings> settings;
    std::unique_ptr<Engine::IPreferenceStore> prefs;
    std::unique_ptr<Engine::ISaveSerializer> saves;

    // EconomyAssembly.cpp: the hero catalogues, default record, progress, counters, cohorts and the two
    // transaction channels. A content already set (a test's) is kept.
    std::unique_ptr<Assets::Scripts::Helpers::DataServices::EconomyContent> economy;

    // GameFlowAssembly.cpp: the authored flow (a content already set, a test's, is kept) and the camera rig's
    // state controller, one state and trigger per state of the flow.
    std::unique_ptr<GameFlowContent> gameFlow;
    std::unique_ptr<Engine::AnimatorController> cameraStates;
    // DisplayAssembly.cpp: tutorial times, decorations and the standings' looks (a content already set is kept).
    std::unique_ptr<Assets::Scripts::Helpers::DataServices::DisplayContent> display;
    std::unique_ptr<SceneMaterials> sceneMaterials;  // the rounds' tracks, ground and blocks (SceneDressing.h)

    // ModesAssembly.cpp: the level rows of the race modes (a library already set, a test's, is kept).
    std::unique_ptr<Assets::Scripts::Data::KeyDashPreferencesLibrary> keyDashPreferences;
    std::unique_ptr<Assets::Scripts::Data::ObstacleRunPreferencesLibrary> obstacleRunPreferences;
    // TypeAndThrowAssembly.cpp and TowerTypeAssembly.cpp: the throw levels, the item templates, the tower's
    // (empty) level library.
    std::unique_ptr<Assets::Scripts::Data::TypeAndThrowPreferencesLibrary> typeAndThrowPreferences;
    std::unique_ptr<Assets::Scripts::Data::ThrowObjectsSO> throwObjects;
    std::unique_ptr<Assets::Scripts::Data::TowerTypePreferencesLibrary> towerTypePreferences;
    // StageAssembly.cpp: the rival names, the flag of every country and the heroes' animation controllers.
    std::unique_ptr<Assets::Scripts::Data::PoolNameDataSO> namePool;
    std::unique_ptr<Assets::Scripts::Data::CountryLibrary> countries;
    std::unique_ptr<Engine::AnimatorController> heroStandController;   // standing heroes: pool, lobby, menus
    std::unique_ptr<Engine::AnimatorController> heroRunnerController;  // every runner of both race modes
    // LeaderboardAssembly.cpp: the cloud service (the embedded board, or the board service at the settings'
    // address; a service already set, a test's fake, is kept) and the player-name field's validator. The
    // cloud service is released when the scene is torn down, before the scene's task queue goes.
    std::unique_ptr<Engine::Cloud::ICloudService> cloud;
    std::unique_ptr<Engine::IInputValidator> nameValidator;
    // ShopAssembly.cpp: the shop's pages, tab and rarity looks and the store's video reward (a content already
    // set, a test's, is kept).
    std::unique_ptr<Assets::Scripts::Helpers::DataServices::ShopContent> shop;
    // SidePanelsAssembly.cpp: the calendar clock and the reminders (headless: the fake; else the schedule file
    // in the data folder). Services already set, a test's, are kept.
    std::unique_ptr<Engine::IWallClock> wallClock;
    std::unique_ptr<Engine::ILocalNotifications> notifications;
};

}  // namespace App
