/*
 * Builds a playable 2D scene in code, in which a ship is approached by asteroids that carry words.
 * AssembleAsteroidSample seeds the random numbers, fills a content object with the words, sounds,
 * preference store and physics world, and then has BuildRound create one game below a single root.
 * The round takes raw pointers and a reference into that content, so the content must be complete
 * before the first round and outlive the rounds. The results panel is given a reload callback that
 * destroys the current root and calls BuildRound again with the same content.
 */
#include "App/Samples/SampleAsteroidAssembly.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Prefab.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/Storage/DataFolderLock.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/UserPaths.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scenes/AsteroidTyping/Asteroid.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidGameManager.h"
#include "Wordloom/Scenes/AsteroidTyping/AsteroidSpawner.h"
#include "Wordloom/Scenes/AsteroidTyping/PlayerShip.h"
#include "Wordloom/Scenes/AsteroidTyping/ResultsPanel.h"
#include "Wordloom/Scenes/AsteroidTyping/ScoreUI.h"
#include "Wordloom/Scenes/AsteroidTyping/SelfDestruct.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"
#include "Wordloom/Scripts/Text/TextAsset.h"
#include "Wordloom/Scripts/Text/TextCollection.h"
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"
#include "Wordloom/Scripts/Util/TypingEngineAnchor.h"

namespace App {

namespace {

namespace AT = Wordloom::AsteroidTyping;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* kWordsFile = "AsteroidWords.txt";
constexpr const char* kPreferencesFile = "preferences.json";  // the game's own store
// Asteroids pass through each other; only the ship stops them.
constexpr int kAsteroidLayer = 8;
// Both numbers are set on objects in BuildRound. The physics world is told to ignore the pair 8
// and 8, while 8 against 9 is left alone so that a hit on the ship still registers.
constexpr int kShipLayer = 9;

// Channels are written as bytes and scaled to 0..1: 0xFF gives 1, and 0x1D, which is 29, gives
// about 0.114. The .0f keeps the division in floating point; with a plain 255, 0x1D would become
// 0.
constexpr Color kTextColor{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1};
constexpr Color kSecondaryText{0x45 / 255.0f, 0x7B / 255.0f, 0x9D / 255.0f, 1};
constexpr Color kCard{1, 1, 1, 0.94f};
constexpr Color kPrimaryButton{0xFF / 255.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1};
constexpr Color kVeil{0, 0, 0, 0.4f};
constexpr Color kSpace{0.05f, 0.07f, 0.16f, 1};
constexpr Color kLaser{1.0f, 0.35f, 0.3f, 1};

// What the sample owns outside its round: the words, the sounds, the 2D world and, when the caller gave
// none, the player's preference file. It lives on an object of its own, so a restart keeps it.
class AsteroidSampleContent final : public Engine::Component {
public:
    std::filesystem::path assetsDir;
    // Not owned through this pointer: it refers either to the caller's store or to ownPreferences
    // below. The score display and the results panel of a round both receive it.
    Engine::IPreferenceStore* preferences = nullptr;
    Engine::AudioMixer* mixer = nullptr;  // where the ship's and the manager's sounds go
    // Declared before ownPreferences because members are destroyed in reverse order: the file
    // store is gone before the folder lock is released. Stays null when the caller gave a store or
    // the fallback in memory is used.
    std::unique_ptr<Engine::DataFolderLock> ownLock;
    std::unique_ptr<Engine::IPreferenceStore> ownPreferences;
    std::unique_ptr<Engine::AudioClipLibrary> clips;
    // Declared before texts, whose extractor keeps a plain pointer to this asset, so the asset is
    // destroyed after its user.
    std::unique_ptr<Wordloom::TextAsset> words;
    std::unique_ptr<Wordloom::TextCollection> texts;
    std::unique_ptr<Engine::PhysicsWorld2D> physics;
    // Not owned; the scene holds the object. The reload callback replaces this pointer, so it
    // names the newest round.
    Engine::GameObject* round = nullptr;  // the root of the running game

    ~AsteroidSampleContent() override {
        // The world leaves the scene's systems before the scene goes; the file store is written last.
        physics.reset();
        // Null when the caller supplied the store, so saving that one remains the caller's
        // business.
        if (ownPreferences) ownPreferences->Save();
    }
    // Saves at quit without waiting for the scene to be torn down; the destructor saves once more
    // for changes made after this.
    void OnApplicationQuit() override {
        if (ownPreferences) ownPreferences->Save();
    }
};

// With equal anchors sizeDelta is the size itself; with stretched anchors it is added to the
// stretched size, so anchors {0, 0} and {1, 1} with the default zeros fill the parent. The
// position is that of the centre, counted from the anchors.
Engine::RectTransform& Rect(Engine::GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta = {0, 0},
                            Vector2 anchoredPosition = {0, 0}) {
    auto& rect = go.AddComponent<Engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = sizeDelta;
    rect.anchoredPosition = anchoredPosition;
    return rect;
}

// Wrapping is off, so a long word or score stays on one line. The label is returned for callers
// that go on to set an outline, bold type or text.
Engine::Label& AddLabel(Engine::GameObject& go, float size, Color color, Engine::TextAlignment alignment) {
    auto& label = go.AddComponent<Engine::Label>();
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.wrap = false;
    return label;
}

// Reads in binary mode, so line endings arrive unchanged on every platform. A file that cannot be
// opened throws; an empty one gives an empty string, which the word check in
// AssembleAsteroidSample then rejects.
std::string ReadWords(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Engine::FatalError("asteroid typing: cannot read the word list " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The preference store: the caller's, else the player's file (with the folder lock the game takes, so the
// two never write over each other; when the game holds it, the high score lasts for this run only).
Engine::IPreferenceStore& Preferences(AsteroidSampleContent& content, Engine::IPreferenceStore* given) {
    if (given) return *given;
    // The path, the lock and the store share one try block, so a FatalError from any of them leads
    // to the store in memory. Other exception types pass through to the caller.
    try {
        const std::filesystem::path dir = Engine::ResolveUserPaths().dataDir;
        // Taken before the file is opened, so the store never reads preferences that another
        // holder of the lock may still be writing.
        content.ownLock = std::make_unique<Engine::DataFolderLock>(dir);
        content.ownPreferences = std::make_unique<Engine::FilePreferenceStore>(dir / kPreferencesFile);
    } catch (const Engine::FatalError& e) {
        Engine::Log::Warning(std::string("asteroid typing: the high score is kept for this run only: ") + e.what());
        // The lock may have been taken before the store failed. A store in memory has no need of
        // the folder, so the lock is given back rather than held for the whole run.
        content.ownLock.reset();
        content.ownPreferences = std::make_unique<Engine::MemoryPreferenceStore>();
    }
    return *content.ownPreferences;
}

// Returns a recipe, not an object: each call of the lambda makes a fresh one. The arguments are
// captured by value because the prefab is used long after this function has returned. Sorting
// order 2 puts the picture above the ship, which has 1.
Engine::Prefab<AT::SelfDestruct> Remains(std::string picture, float size, float seconds) {
    return Engine::Prefab<AT::SelfDestruct>{[picture = std::move(picture), size, seconds](Engine::Scene& s) -> AT::SelfDestruct& {
        auto& go = s.CreateObject("Remains");
        auto& sprite = go.AddComponent<Engine::SpriteRenderer>();
        sprite.sprite.name = picture;
        sprite.size = {size, size};
        sprite.sortingOrder = 2;
        auto& destruct = go.AddComponent<AT::SelfDestruct>();
        destruct._secondsToExist = seconds;
        return destruct;
    }};
}

// One game: everything below one root object, so that a restart can destroy it and build it again.
Engine::GameObject& BuildRound(Engine::Scene& scene, AsteroidSampleContent& content) {
    // The camera, ship, manager, canvas and spawner all go below this root, which is what lets a
    // single Destroy remove them. They are built in dependency order: the manager needs the ship,
    // and the spawner needs the ship and the overlay.
    auto& root = scene.CreateObject("AsteroidTyping");
    Engine::Transform* top = &root.transform();

    auto& cameraObject = scene.CreateObject("MainCamera", top);
    cameraObject.tag = std::string(Engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.backgroundColor = kSpace;

    // The ship, its laser and its sound.
    auto& shipObject = scene.CreateObject("PlayerShip", top);
    shipObject.layer = kShipLayer;
    auto& shipSprite = shipObject.AddComponent<Engine::SpriteRenderer>();
    shipSprite.sprite.name = "🚀";
    shipSprite.size = {1.2f, 1.2f};
    shipSprite.sortingOrder = 1;
    // Slightly smaller than the picture, whose half width is 0.6, so an asteroid overlaps the
    // ship's edge a little before it counts as a hit.
    shipObject.AddComponent<Engine::CircleCollider2D>().radius = 0.5f;
    shipObject.AddComponent<Engine::AudioSource>().mixer = content.mixer;
    auto& ship = shipObject.AddComponent<AT::PlayerShip>();
    auto& laserObject = scene.CreateObject("Laser", &shipObject.transform());
    auto& laser = laserObject.AddComponent<Engine::LineRenderer>();
    // Two placeholder points, the ends of one line segment. The renderer is switched off below, so
    // no line shows until a shot supplies real ends and enables it.
    laser.positions = {Vector3{}, Vector3{}};
    laser.width = 0.06f;
    laser.color = kLaser;
    laser.SetEnabled(false);
    ship._laserRenderer = &laser;
    ship._laserSound = content.clips->Get("asteroid_laser");
    ship._remains = Remains("🔥", 1.4f, 1.5f);

    // The typing engine's side: statistics, the manager and its error sound.
    auto& managerObject = scene.CreateObject("AsteroidGameManager", top);
    auto& statistics = managerObject.AddComponent<Wordloom::InputSequenceStatistics>();
    auto& managerAudio = managerObject.AddComponent<Engine::AudioSource>();
    managerAudio.mixer = content.mixer;
    auto& manager = managerObject.AddComponent<AT::AsteroidGameManager>();
    // These pointers stay valid because the targets live below the same root as the manager. Its
    // _resultsMenu is filled in further down, once the panel exists.
    manager._player = &ship;
    manager._statistics = &statistics;
    manager._audioSource = &managerAudio;
    manager._inputErrorSound = content.clips->Get("wrong_symbol_1");

    // The screen: labels over the world, the score, the results.
    auto& canvasObject = scene.CreateObject("Canvas", top);
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    // The same size the camera uses by default, so positions projected from the world and canvas
    // coordinates share one scale.
    canvas.screenSize = Engine::Camera::kDefaultScreenSize;
    Rect(canvasObject, {0, 0}, {1, 1});

    auto& overlayObject = scene.CreateObject("SequenceOverlay", &canvasObject.transform());
    auto& bounds = Rect(overlayObject, {0, 0}, {1, 1});
    auto& overlaySettings = overlayObject.AddComponent<Wordloom::OverlaySettings>();
    overlaySettings._movementSmoothness = 0.1f;
    auto& overlay = overlayObject.AddComponent<Wordloom::SequenceOverlay>();
    overlay._settings = &overlaySettings;
    overlay._entityBounds = &bounds;
    overlay._camera = &camera;
    // Builds the label for one word under the parent it is given. It captures nothing, so it does
    // not depend on the locals of BuildRound, which are gone by the time words appear.
    overlay._sequenceEntityPrefab = [](Engine::Scene& s, Engine::Transform& parent) -> Wordloom::SequenceOverlayEntity& {
        auto& go = s.CreateObject("Sequence", &parent);
        auto& rect = Rect(go, {0, 0}, {0, 0}, {220, 44}, {0, 52});
        auto& label = AddLabel(go, 30, Color::White(), Engine::TextAlignment::Center);
        label.outline = true;
        auto& sequence = go.AddComponent<Wordloom::InputSequence>();
        auto& display = go.AddComponent<Wordloom::InputSequenceDisplay>();
        display._sequence = &sequence;
        display._text = &label;
        display._completedColor = {1.0f, 0.72f, 0.01f, 1};
        // A finished word leaves nothing behind once its asteroid is gone.
        display._hideCompletedText = true;
        auto& entity = go.AddComponent<Wordloom::SequenceOverlayEntity>();
        entity._rect = &rect;
        return entity;
    };

    auto& scoreObject = scene.CreateObject("ScoreUI", &canvasObject.transform());
    // Leaves a margin of 16 at the top left: the left edge is at 196 - 360 / 2 = 16 and the top
    // edge at 64 - 96 / 2 = 16 below the corner. The two labels then take one half of the height
    // each, 48.
    Rect(scoreObject, {0, 1}, {0, 1}, {360, 96}, {196, -64});
    auto& hiObject = scene.CreateObject("HighScore", &scoreObject.transform());
    Rect(hiObject, {0, 0.5f}, {1, 1});
    auto& hiLabel = AddLabel(hiObject, 24, Color::White(), Engine::TextAlignment::Left);
    hiLabel.outline = true;
    auto& scoreTextObject = scene.CreateObject("Score", &scoreObject.transform());
    Rect(scoreTextObject, {0, 0}, {1, 0.5f});
    auto& scoreLabel = AddLabel(scoreTextObject, 24, Color::White(), Engine::TextAlignment::Left);
    scoreLabel.outline = true;
    auto& scoreUi = scoreObject.AddComponent<AT::ScoreUI>();
    scoreUi._highScoreDisplay = &hiLabel;
    scoreUi._scoreDisplay = &scoreLabel;
    scoreUi._preferences = content.preferences;

    auto& resultsObject = scene.CreateObject("ResultsPanel", &canvasObject.transform());
    Rect(resultsObject, {0, 0}, {1, 1});
    resultsObject.AddComponent<Engine::Image>().color = kVeil;
    auto& card = scene.CreateObject("Card", &resultsObject.transform());
    Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 320});
    auto& cardImage = card.AddComponent<Engine::Image>();
    cardImage.color = kCard;
    cardImage.cornerRadius = 24;
    cardImage.shadow = true;
    auto& resultText = scene.CreateObject("Result", &card.transform());
    // Fills the upper half of the card less a border: 560 - 64 = 496 wide and 160 - 32 = 128 high.
    // The shift of -16 puts all 32 spare units above the text.
    Rect(resultText, {0, 0.5f}, {1, 1}, {-64, -32}, {0, -16});
    auto& resultLabel = AddLabel(resultText, 36, kTextColor, Engine::TextAlignment::Center);
    resultLabel.bold = true;
    auto& buttonObject = scene.CreateObject("Restart", &card.transform());
    // The centre is 80 above the card's bottom edge, so the button spans 48 to 112 and stays clear
    // of the text, which starts at 160.
    Rect(buttonObject, {0.5f, 0}, {0.5f, 0}, {240, 64}, {0, 80});
    auto& buttonImage = buttonObject.AddComponent<Engine::Image>();
    buttonImage.color = kPrimaryButton;
    buttonImage.cornerRadius = 16;
    auto& button = buttonObject.AddComponent<Engine::Button>();
    button.role = Engine::ButtonRole::Submit;
    auto& captionObject = scene.CreateObject("Caption", &buttonObject.transform());
    Rect(captionObject, {0, 0}, {1, 1});
    AddLabel(captionObject, 24, kTextColor, Engine::TextAlignment::Center).SetText("Play again");
    auto& results = resultsObject.AddComponent<AT::ResultsPanel>();
    results._displayText = &resultLabel;
    results._preferences = content.preferences;
    // The lambda holds the panel by reference, which works because the button sits below the panel
    // and goes with it.
    button.onClick.AddListener(&results, [&results] { results.RestartGame(); });
    // Hidden only after its children and listener are in place; the manager keeps a pointer to the
    // panel for the end of the game.
    resultsObject.SetActive(false);
    manager._resultsMenu = &results;

    // The spawner around the ship, with the asteroid template.
    auto& spawnerObject = scene.CreateObject("AsteroidSpawner", top);
    auto& spawner = spawnerObject.AddComponent<AT::AsteroidSpawner>();
    spawner._player = &ship;
    spawner._sequenceOverlay = &overlay;
    // Belongs to the content object, so a spawner built by a restart uses the same evaluated words
    // without reading the file again.
    spawner._texts = content.texts.get();
    // For scale: an asteroid that starts 7 units away and heads straight in at 0.5 units a second
    // touches the ship when the centres are 0.5 + 0.45 = 0.95 apart, after 6.05 / 0.5 = 12.1
    // seconds.
    spawner._spawnRadius = 7;
    spawner._asteroidVelocity = 0.5f;
    spawner._asteroidTemplate = Engine::Prefab<AT::Asteroid>{[](Engine::Scene& s) -> AT::Asteroid& {
        auto& go = s.CreateObject("Asteroid");
        go.layer = kAsteroidLayer;
        auto& sprite = go.AddComponent<Engine::SpriteRenderer>();
        sprite.sprite.name = "🪨";
        sprite.size = {1, 1};
        auto& body = go.AddComponent<Engine::Rigidbody2D>();
        // Keeps gravity off this body whatever the world's own setting, so its course comes from
        // the velocity it is given.
        body.gravityScale = 0;
        go.AddComponent<Engine::CircleCollider2D>().radius = 0.45f;
        auto& asteroid = go.AddComponent<AT::Asteroid>();
        asteroid._remains = Remains("💥", 1.2f, 1);
        return asteroid;
    }};

    // Captures only the scene and the content, both of which outlive the round. Capturing anything
    // from this round would leave the callback tied to objects it is about to destroy.
    results._reloadScene = [&scene, &content] {
        // Reloading the scene, as far as this sample is concerned: the old game goes at the end of the frame
        // and a new one wakes now (time runs again when its manager wakes).
        if (content.round) scene.Destroy(*content.round);
        // The new root is stored so that the next restart destroys this round and not the one
        // already gone. The new round's panel gets a callback of its own, so restarts can be
        // repeated.
        content.round = &scene.Instantiate([&](Engine::Scene& s) -> Engine::GameObject& { return BuildRound(s, content); });
    };
    return root;
}

}  // namespace

// Throws FatalError when the word list cannot be read or yields no words. By then the content
// object is already in the scene, but no round has been built.
void AssembleAsteroidSample(Engine::Scene& scene, const std::filesystem::path& assetsDir, std::uint32_t seed,
                            Engine::IPreferenceStore* preferences, Engine::AudioMixer* mixer) {
    // Seeded before anything is created, so that the same seed gives the same sequence of random
    // numbers from the start.
    scene.random().Seed(seed);

    auto& contentObject = scene.CreateObject("AsteroidSampleContent");
    contentObject.AddComponent<Wordloom::TypingEngineAnchor>();
    auto& content = contentObject.AddComponent<AsteroidSampleContent>();
    content.assetsDir = assetsDir;
    // Besides returning the store, the call may place a lock and a store of its own in content. It
    // must come before BuildRound, which copies this pointer into the score display and the
    // results panel.
    content.preferences = &Preferences(content, preferences);
    content.mixer = mixer;
    content.clips = std::make_unique<Engine::AudioClipLibrary>(assetsDir / "sounds");

    content.words = std::make_unique<Wordloom::TextAsset>();
    content.words->name = kWordsFile;
    content.words->text = ReadWords(assetsDir / kWordsFile);
    content.texts = std::make_unique<Wordloom::TextCollection>();
    Wordloom::TextExtractor extractor;
    extractor._sourceFile = content.words.get();
    // The list keeps its own copy of the extractor, so the local one may go out of scope. The copy
    // still points at the asset held by content.words.
    content.texts->_textExtractors.push_back(extractor);
    // Fills the collection from the extractors, so it has to follow the push_back and precede the
    // check for an empty list.
    content.texts->EvaluateTexts();
    if (content.texts->Texts().empty())
        throw Engine::FatalError("asteroid typing: the word list " + (assetsDir / kWordsFile).string() + " has no words");

    // Made before the first round and kept across restarts, so zero gravity and the layer rule are
    // set once and hold for later rounds too.
    content.physics = std::make_unique<Engine::PhysicsWorld2D>(scene);
    content.physics->SetGravity({0, 0});
    content.physics->SetLayerCollision(kAsteroidLayer, kAsteroidLayer, false);

    // Comes last because BuildRound reads the store, mixer, clips and texts from content as it
    // wires the objects.
    content.round = &BuildRound(scene, content);
}

}  // namespace App
