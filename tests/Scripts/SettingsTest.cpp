// The player's switches end to end: preference store, settings manager, mixer volumes, vibration gate and
// the settings panel, with the language button.

#include <gtest/gtest.h>

#include <optional>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Toggle.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/SettingsUIPanelController.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "Scripts/Managers/SettingsManager.h"
#include "Scripts/Managers/VibrationManager.h"

namespace {

using Assets::Scripts::Controllers::SettingsUIPanelController;
using Assets::Scripts::Enum::LanguagesEnum;
using Assets::Scripts::Managers::AudioManager;
using Assets::Scripts::Managers::LocalizationManager;
using Assets::Scripts::Managers::SettingsManager;
using Assets::Scripts::Managers::VibrationManager;

// Wires real managers and the real panel to fake platform services. Building is kept apart from
// SetUp, so a test can first store a preference or choose the system language, and the components
// then find those values when the scene boots. The pointers below stay null until Build has run.
struct SettingsFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::MemoryPreferenceStore preferences;
    Engine::AudioMixer mixer;
    Engine::LocalizationTable table;
    Engine::FakeApplication application;
    Engine::FakeHaptics haptics;
    SettingsManager* settings = nullptr;
    AudioManager* audio = nullptr;
    LocalizationManager* localization = nullptr;
    SettingsUIPanelController* panel = nullptr;
    Engine::Toggle* sound = nullptr;
    Engine::Toggle* music = nullptr;
    Engine::Toggle* vibration = nullptr;
    Engine::Button* language = nullptr;
    Engine::Button* close = nullptr;
    Engine::Image* flag = nullptr;
    Engine::Label* languageLabel = nullptr;

    void SetUp() override {
        // The vibration gate is static and outlives any one fixture, while the haptics object it
        // is given is a member of this one. Resetting before and after each test keeps a
        // switched-off gate or a stale device pointer from reaching the next test.
        VibrationManager::Reset();
        VibrationManager::SetHaptics(&haptics);
        // One key with a Russian and an English text is enough: the language test tells the two
        // columns apart by what the label shows.
        ASSERT_TRUE(table.LoadFromString("Key,Russian,English\nSettings.Language,Русский,English\n", "test"));
    }
    void TearDown() override { VibrationManager::Reset(); }

    // Creates the services and the panel, connects them by hand and boots. Call it once per test,
    // after seeding the preferences and before touching any of the widget pointers.
    void Build() {
        auto& scene = *driver.scene;
        auto& services = scene.CreateObject("Services");
        localization = &services.AddComponent<LocalizationManager>();
        localization->_table = &table;
        localization->_preferences = &preferences;
        localization->_application = &application;
        settings = &services.AddComponent<SettingsManager>();
        settings->_preferences = &preferences;
        audio = &services.AddComponent<AudioManager>();
        audio->_mixer = &mixer;
        audio->_settingsManager = settings;

        auto& root = scene.CreateObject("SettingsPanel");
        auto& canvas = root.AddComponent<Engine::Canvas>();
        // Puts each widget on its own child object of the panel's root and hands that object back
        // for its component to be added.
        auto widget = [&](const char* name) -> Engine::GameObject& { return scene.CreateObject(name, &root.transform()); };
        sound = &widget("Sound").AddComponent<Engine::Toggle>();
        music = &widget("Music").AddComponent<Engine::Toggle>();
        vibration = &widget("Vibration").AddComponent<Engine::Toggle>();
        language = &widget("Language").AddComponent<Engine::Button>();
        close = &widget("Close").AddComponent<Engine::Button>();
        flag = &widget("Flag").AddComponent<Engine::Image>();
        languageLabel = &widget("LanguageText").AddComponent<Engine::Label>();
        panel = &root.AddComponent<SettingsUIPanelController>();
        panel->_panelCanvas = &canvas;
        panel->_manager = settings;
        panel->_localizationManager = localization;
        panel->_localizationTable = &table;
        panel->_soundsToggle = sound;
        panel->_musicToggle = music;
        panel->_vibrationToggle = vibration;
        panel->_changeLanguageButton = language;
        panel->_closeSettingsButton = close;
        panel->_flagImage = flag;
        panel->_languageText = languageLabel;
        // The sprites differ in name alone, and the name is what the language test reads from the
        // flag image.
        panel->_russianFlagSprite = {"flag_ru", {64, 40}};
        panel->_englishFlagSprite = {"flag_en", {64, 40}};
        // Boot comes last because the fields above are plain assignments: a component that started
        // earlier would meet null references.
        scene.Boot();
    }

    // Reads a mixer volume. The starting 1234 is neither of the two expected levels (0 and -80),
    // so a failed read that leaves it alone cannot pass for a real volume.
    float Decibels(std::string_view parameter) const {
        float db = 1234;
        EXPECT_TRUE(mixer.GetFloat(parameter, db));
        return db;
    }
};

// One stored value and how it must read. An empty `stored` means the key is never written, which
// differs from a stored 0: the first reads as on, the second as off.
struct SwitchCase {
    const char* name;
    std::optional<int> stored;
    bool expectedOn;
};

class StoredSwitch : public SettingsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StoredSwitch, ReadsAsOnOnlyForOneOrMissing) {
    const auto& c = GetParam();
    // All three keys get the same value before Build, so one expectation covers music, sound and
    // vibration together.
    if (c.stored) {
        preferences.SetInt(SettingsManager::MUSIC_SETTING_ID, *c.stored);
        preferences.SetInt(SettingsManager::SOUND_SETTING_ID, *c.stored);
        preferences.SetInt(SettingsManager::VIBRATION_SETTING_ID, *c.stored);
    }
    Build();
    // A switch that is on leaves its volume at 0 dB, unchanged; off means -80 dB, which is
    // practically silent.
    const float expectedDb = c.expectedOn ? 0.0f : -80.0f;
    EXPECT_EQ(settings->IsMusicOn(), c.expectedOn);
    EXPECT_EQ(settings->IsSoundOn(), c.expectedOn);
    EXPECT_EQ(settings->IsVibrationOn(), c.expectedOn);
    // The gate keeps its own copy of the switch, so it is checked apart from the manager: this
    // fails if the stored value is read but not passed on at start.
    EXPECT_EQ(VibrationManager::IsVibroOn(), c.expectedOn);
    EXPECT_FLOAT_EQ(Decibels(AudioManager::MUSIC_MIXER_ID), expectedDb);
    EXPECT_FLOAT_EQ(Decibels(AudioManager::SOUND_MIXER_ID), expectedDb);
    EXPECT_EQ(music->isOn(), c.expectedOn);
    EXPECT_EQ(sound->isOn(), c.expectedOn);
    EXPECT_EQ(vibration->isOn(), c.expectedOn);
    // Showing the stored switches never counts as a flip.
    if (c.stored) {
        // The odd values show a write-back best: had setting the toggle to off been taken for a
        // flip, a stored 2 or -1 would have been replaced by 0 or 1.
        EXPECT_EQ(preferences.GetInt(SettingsManager::MUSIC_SETTING_ID), *c.stored);
    } else {
        EXPECT_FALSE(preferences.HasKey(SettingsManager::MUSIC_SETTING_ID));
    }
}

// 2 and -1 are here so that a plain test for non-zero would fail: 1 and a missing key are the
// values that read as on. The case name becomes the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, StoredSwitch,
                         ::testing::Values(SwitchCase{"Missing", std::nullopt, true}, SwitchCase{"One", 1, true},
                                           SwitchCase{"Zero", 0, false}, SwitchCase{"Two", 2, false},
                                           SwitchCase{"Negative", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One switch as the player sees it: the toggle, the key it is stored under and, where there is
// one, the mixer volume it moves.
struct FlipCase {
    const char* name;
    // A pointer to member, because the cases are made before any fixture exists. The test applies
    // it to its own fixture to get the actual toggle.
    Engine::Toggle* SettingsFixture::*toggle;
    std::string_view key;
    std::optional<std::string_view> parameter;  // the mixer volume it drives
};

class PlayerFlip : public SettingsFixture, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(PlayerFlip, StoresAppliesAndFollowsWithoutFeedback) {
    const auto& c = GetParam();
    // Starting from a stored 0 makes the first click turn the switch on and the second turn it
    // off, so the stored value goes 0, 1, 0. The other two keys stay missing.
    preferences.SetInt(c.key, 0);
    Build();
    int announcements = 0;
    // Connected after the boot, so that anything announced while the components start is not
    // counted as a flip.
    auto sub = settings->SettingsUpdatedAction.Connect([&] { ++announcements; });
    // Resolved after Build, since the member it points to is still null before that.
    Engine::Toggle& toggle = *(this->*c.toggle);
    ASSERT_FALSE(toggle.isOn());

    ASSERT_TRUE(toggle.Click());  // on
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(preferences.GetInt(c.key), 1);
    EXPECT_EQ(announcements, 1);  // one flip, one announcement: the toggle following it does not flip again
    if (c.parameter) {
        EXPECT_FLOAT_EQ(Decibels(*c.parameter), 0);
    }

    ASSERT_TRUE(toggle.Click());  // off
    EXPECT_FALSE(toggle.isOn());
    // The fallback of 7 proves that a 0 was really written: a removed key would read as 7, not as
    // off.
    EXPECT_EQ(preferences.GetInt(c.key, 7), 0);
    EXPECT_EQ(announcements, 2);
    if (c.parameter) {
        EXPECT_FLOAT_EQ(Decibels(*c.parameter), -80);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, PlayerFlip,
    ::testing::Values(FlipCase{"Music", &SettingsFixture::music, SettingsManager::MUSIC_SETTING_ID, AudioManager::MUSIC_MIXER_ID},
                      FlipCase{"Sound", &SettingsFixture::sound, SettingsManager::SOUND_SETTING_ID, AudioManager::SOUND_MIXER_ID},
                      FlipCase{"Vibration", &SettingsFixture::vibration, SettingsManager::VIBRATION_SETTING_ID,
                               std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFixture, MusicOffLeavesTheOtherVolumeAlone) {
    Build();
    // The call takes no value, it flips. Nothing is stored, so music starts on and one call turns
    // it off.
    settings->MusicSetEnable();
    EXPECT_FLOAT_EQ(Decibels(AudioManager::MUSIC_MIXER_ID), -80);
    EXPECT_FLOAT_EQ(Decibels(AudioManager::SOUND_MIXER_ID), 0);
}

// Uses the two records of the fake: the requested list shows what reached the device at all, the
// played list what it carried out. While the switch is off the requested count stays at 1, so the
// two calls were stopped at the gate and not by the device.
TEST_F(SettingsFixture, VibrationOffSilencesEveryHapticUntilSwitchedOn) {
    Build();
    VibrationManager::StartVibration(Engine::HapticType::LightImpact);
    EXPECT_EQ(haptics.Played().size(), 1u);
    settings->VibrationSetEnable();
    VibrationManager::StartVibration(Engine::HapticType::Failure);
    VibrationManager::StartVibration(Engine::HapticType::Success);
    EXPECT_EQ(haptics.Requested().size(), 1u);
    settings->VibrationSetEnable();
    VibrationManager::StartVibration(Engine::HapticType::Success);
    EXPECT_EQ(haptics.Played().size(), 2u);
}

TEST_F(SettingsFixture, AFailingHapticsCallIsSwallowed) {
    Build();
    // A device may fail by throwing or by returning false, and neither may disturb the caller. The
    // two requests counted afterwards show that both calls got through to the device, so the
    // silence is not merely that of a closed gate.
    for (auto mode : {Engine::FakeHaptics::Mode::Throw, Engine::FakeHaptics::Mode::ReturnFalse}) {
        haptics.mode = mode;
        EXPECT_NO_THROW(VibrationManager::StartVibration(Engine::HapticType::HeavyImpact));
    }
    EXPECT_EQ(haptics.Requested().size(), 2u);
}

TEST_F(SettingsFixture, TheLanguageButtonSwitchesBackAndForthWithFlagAndLabel) {
    // Set before Build: with no language stored, the localization manager starts from the language
    // of the system.
    application.systemLanguage = "English";
    Build();
    EXPECT_EQ(flag->sprite.name, "flag_en");
    EXPECT_EQ(languageLabel->text(), "English");

    ASSERT_TRUE(language->Click());
    EXPECT_EQ(localization->CurrentLanguage(), LanguagesEnum::Russian);
    EXPECT_EQ(flag->sprite.name, "flag_ru");
    EXPECT_EQ(languageLabel->text(), "Русский");
    // The choice is stored as a number, and Russian is written as 1, so changing that number would
    // change what existing players have saved.
    EXPECT_EQ(preferences.GetInt(LocalizationManager::LANGUAGE_ID), 1);

    ASSERT_TRUE(language->Click());
    EXPECT_EQ(localization->CurrentLanguage(), LanguagesEnum::English);
    EXPECT_EQ(flag->sprite.name, "flag_en");
    EXPECT_EQ(languageLabel->text(), "English");
}

TEST_F(SettingsFixture, CloseClosesThePanelThenAsksToGoBack) {
    Build();
    panel->OpenPanel();
    std::vector<bool> exits;
    // The check sits inside the handler because the order matters: after the click the panel is
    // closed whether it closed before or after the announcement.
    auto sub = panel->ExitAction.Connect([&](bool o) {
        EXPECT_FALSE(panel->IsOpen());
        exits.push_back(o);
    });
    ASSERT_TRUE(close->Click());
    // Comparing the whole list checks both that the exit was announced exactly once and that it
    // carried false.
    EXPECT_EQ(exits, std::vector<bool>{false});
}

}  // namespace
