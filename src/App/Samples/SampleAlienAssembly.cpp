/*
 * Builds a small typing level in code: a path the player walks, three waves of enemies, word
 * labels over them, a score display and a results panel with a replay button. BuildAlienScene
 * works in dependency order: the content component comes first because later objects keep pointers
 * into it, and the manager comes before the results panel whose button calls it.
 * AssembleAlienScene sets the random seed once. A replay destroys the scene's root objects, waits
 * until they are freed, and runs BuildAlienScene again in the same scene with a copy of the same
 * setup.
 */
#include "App/Samples/SampleAlienAssembly.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "App/ModesAssembly.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/PathAnimation.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Environment.h"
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
#include "Wordloom/Scenes/AlienTyping/AlienGameManager.h"
#include "Wordloom/Scenes/AlienTyping/AlienUi.h"
#include "Wordloom/Scenes/AlienTyping/Effects.h"
#include "Wordloom/Scenes/AlienTyping/Enemy.h"
#include "Wordloom/Scenes/AlienTyping/Player.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceBehaviours.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"
#include "Wordloom/Scripts/Text/TextAsset.h"
#include "Wordloom/Scripts/Text/TextCollection.h"
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"
#include "Wordloom/Scripts/Util/TypingEngineAnchor.h"

namespace App {

namespace {

namespace AT = Wordloom::AlienTyping;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* kWordsFile = "AlienTyping/Words.txt";
constexpr const char* kPreferencesFile = "preferences.json";
constexpr float kLabelAdvance = 40;  // pixels per character: the typing display's fixed advance
constexpr float kLabelPadding = 24;  // pixels around a label's text

// What the scene's components point at: owned here so that it lives exactly as long as the level.
class AlienSampleContent final : public Engine::Component {
public:
    // The extractor kept in texts points at words, so both are members here and not locals of the
    // builder.
    Wordloom::TextAsset words;
    Wordloom::TextCollection texts;
    Engine::AudioClipLibrary clips;
    Engine::AnimatorController playerStates;
    Engine::AnimatorController enemyStates;
    // Members are destroyed in reverse order, so the store goes while the folder is still locked.
    // Both stay null when the caller brings its own preferences.
    std::unique_ptr<Engine::DataFolderLock> lock;
    std::unique_ptr<Engine::IPreferenceStore> ownPreferences;

    explicit AlienSampleContent(std::filesystem::path soundsDir) : clips(std::move(soundsDir)) {}

    // A quit saves here; OnDestroy covers a replay, which tears the level down without a quit.
    // When both run, the store is just saved twice.
    void OnApplicationQuit() override { Save(); }
    void OnDestroy() override { Save(); }

private:
    void Save() {
        if (ownPreferences) ownPreferences->Save();
    }
};

// Returns the whole file unchanged; binary mode keeps the line ends as they are. A file that
// cannot be opened throws with its path in the message. An empty file returns an empty string,
// which BuildAlienScene refuses once the extraction has found no texts.
std::string ReadWords(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Engine::FatalError(file.string() + ": the alien sample's word list cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FillPlayerStates(Engine::AnimatorController& c) {
    c.name = "AlienPlayer";
    c.states = {{"Idle", 1, true, "idle"}, {"Walk", 0.8f, true, "run"}, {"Hit", 0.4f, false, "fall"}};
    // 0.4 is half of Walk's 0.8, so the two steps are evenly spaced through the cycle. A new
    // length for Walk needs a new second time here.
    c.events = {{"Walk", 0.0f, "PlayStep"}, {"Walk", 0.4f, "PlayStep"}};
    using C = Engine::AnimatorTransition::Condition;
    // The empty source state means that a hit interrupts whatever is playing, and this row is the
    // only way into Hit. Hit does not loop, and the ExitTime row is its only way back to Idle.
    c.transitions = {{"", "Hit", C::Trigger, "OnHit"},
                     {"Idle", "Walk", C::BoolTrue, "IsWalking"},
                     {"Walk", "Idle", C::BoolFalse, "IsWalking"},
                     {"Hit", "Idle", C::ExitTime, ""}};
}

void FillEnemyStates(Engine::AnimatorController& c) {
    c.name = "AlienEnemy";
    c.states = {{"Idle", 1, true, "idle"}, {"Move", 0.7f, true, "run"}, {"Attack", 1.0f, false, "punch"}};
    // The steps are again half a cycle apart (0.35 of 0.7). The blow is registered at 0.5, midway
    // through the punch and not when the trigger fires, so that the damage goes with the movement.
    c.events = {{"Move", 0.0f, "PlayStep"},
                {"Move", 0.35f, "PlayStep"},
                {"Attack", 0.1f, "PlayAttack"},
                {"Attack", 0.5f, "RegisterAttackHit"}};
    using C = Engine::AnimatorTransition::Condition;
    c.transitions = {{"", "Attack", C::Trigger, "Attack"},
                     {"Idle", "Move", C::BoolTrue, "IsMoving"},
                     {"Move", "Idle", C::BoolFalse, "IsMoving"},
                     {"Attack", "Idle", C::ExitTime, ""}};
}

// The size is applied as local scale, so it is a size in world units only under an unscaled
// parent, as the level's root is. The position is the box's centre: a crate 1.2 high is placed at
// y 0.6 to rest on the floor.
Engine::GameObject& Box(Engine::Scene& scene, Engine::Transform* parent, const char* name, Vector3 position, Vector3 size,
                        Color color) {
    auto& go = scene.CreateObject(name, parent);
    go.transform().SetPosition(position);
    go.transform().SetLocalScale(size);
    go.AddComponent<Engine::MeshRenderer>().color = color;
    go.AddComponent<Engine::BoxCollider>();
    return go;
}

// With both anchors on one point, sizeDelta is the whole size. With the anchors apart it is added
// to the stretched size, so {0, 0} fills the parent and a negative value leaves a margin.
Engine::RectTransform& Rect(Engine::GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 position = {}) {
    auto& rect = go.AddComponent<Engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = sizeDelta;
    rect.anchoredPosition = position;
    return rect;
}

Engine::Label& Text(Engine::Scene& scene, Engine::Transform& parent, const char* name, Vector2 anchor, Vector2 size,
                    Vector2 position, float fontSize, Engine::TextAlignment alignment = Engine::TextAlignment::Center) {
    // The label starts without text: the caller sets it, or a component that holds a pointer to
    // the label fills it later.
    auto& go = scene.CreateObject(name, &parent);
    Rect(go, anchor, anchor, size, position);
    auto& label = go.AddComponent<Engine::Label>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.wrap = false;
    return label;
}

// The level: a floor, two long walls, crates, and three open rooms where the walk stops.
struct Level {
    // The path's points lie at floor height. The distances are measured along the path from its
    // start, in ascending order, one for each enemy section.
    std::vector<Vector3> path;
    std::vector<float> sectionDistances;
};

Level BuildLevel(Engine::Scene& scene) {
    auto& root = scene.CreateObject("Level");
    auto& floor = scene.CreateObject("Floor", &root.transform());
    floor.transform().SetPosition({0, 0, 28});
    floor.transform().SetLocalScale({1.6f, 1, 6.4f});
    auto& floorRenderer = floor.AddComponent<Engine::MeshRenderer>();
    floorRenderer.shape = Engine::PrimitiveShape::Plane;
    floorRenderer.color = {0.32f, 0.36f, 0.42f, 1};
    const Color wall{0.55f, 0.58f, 0.66f, 1};
    const Color crate{0.72f, 0.52f, 0.30f, 1};
    Box(scene, &root.transform(), "WallLeft", {-8, 1.5f, 28}, {0.5f, 3, 64}, wall);
    Box(scene, &root.transform(), "WallRight", {8, 1.5f, 28}, {0.5f, 3, 64}, wall);
    Box(scene, &root.transform(), "WallEnd", {0, 1.5f, 60}, {16, 3, 0.5f}, wall);
    Box(scene, &root.transform(), "Crate1", {-5, 0.6f, 9}, {1.2f, 1.2f, 1.2f}, crate);
    Box(scene, &root.transform(), "Crate2", {5.5f, 0.6f, 16}, {1.2f, 1.2f, 1.2f}, crate);
    Box(scene, &root.transform(), "Crate3", {-5.5f, 0.8f, 30}, {1.6f, 1.6f, 1.6f}, crate);
    Box(scene, &root.transform(), "Crate4", {5, 0.6f, 44}, {1.2f, 1.2f, 1.2f}, crate);

    auto& area = root.AddComponent<Engine::NavigationArea>();
    // The rectangle is in x and z and ends a quarter unit short of the walls: the side walls'
    // inner faces are at x 7.75 (8 minus half of 0.5) and the end wall's at z 59.75. Moving a wall
    // means changing this too.
    area.rects = {{{-7.5f, -4}, {7.5f, 59.5f}}};

    Level level;
    level.path = {{0, 0, 0}, {0, 0, 10}, {1.5f, 0, 20}, {1.5f, 0, 26}, {0, 0, 36}, {0, 0, 40}, {0, 0, 52}};
    // The walk stops at the second, fourth and sixth point.
    float travelled = 0;
    // The lengths add up along the bends: 10 at the second point, 10 + 10.11 + 6 = about 26.11 at
    // the fourth, and another 10.11 + 4 for about 40.22 at the sixth. The indices belong to the
    // path above, and their number has to match the waves in BuildAlienScene: three stops, three
    // sections.
    for (std::size_t i = 1; i < level.path.size(); ++i) {
        travelled += Vector3::Distance(level.path[i - 1], level.path[i]);
        if (i == 1 || i == 3 || i == 5) level.sectionDistances.push_back(travelled);
    }
    return level;
}

struct EnemySpec {
    Vector3 position;
    int difficulty;
};

// Makes one enemy as a child of its section. The visible parts are children with scales of their
// own, so the root keeps scale 1 and the collider and the label anchor on it are not stretched.
AT::Enemy& BuildEnemy(Engine::Scene& scene, Engine::Transform& section, AlienSampleContent& content,
                      Engine::AudioMixer* mixer, const EnemySpec& spec, int index) {
    auto& go = scene.CreateObject("Enemy" + std::to_string(index), &section);
    go.transform().SetPosition(spec.position);
    go.transform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));  // facing the player's way in
    auto& agent = go.AddComponent<Engine::NavigationAgent>();
    agent.speed = 1.6f;
    // The enemy halts this far from its goal instead of walking into it.
    agent.stoppingDistance = 1.6f;
    agent.height = 2;
    auto& source = go.AddComponent<Engine::AudioSource>();
    source.mixer = mixer;
    auto& animator = go.AddComponent<Engine::Animator>();
    // The enemies share this one controller, so a change to it while the level runs reaches all of
    // them.
    animator.controller = &content.enemyStates;
    auto& sound = go.AddComponent<AT::CreatureSound>();
    sound._source = &source;
    sound._stepClips = {content.clips.Get("alien_step_1"), content.clips.Get("alien_step_2")};
    sound._attackSounds = {content.clips.Get("alien_attack")};
    sound._hurtClips = {content.clips.Get("alien_hurt")};
    auto& collider = go.AddComponent<Engine::CapsuleCollider>();
    collider.center = {0, 1, 0};

    auto& body = scene.CreateObject("Body", &go.transform());
    body.transform().SetLocalPosition({0, 1, 0});
    body.transform().SetLocalScale({0.9f, 1, 0.9f});
    auto& bodyRenderer = body.AddComponent<Engine::MeshRenderer>();
    bodyRenderer.shape = Engine::PrimitiveShape::Capsule;
    bodyRenderer.color = {0.35f, 0.85f, 0.35f, 1};
    auto& eyes = scene.CreateObject("Eyes", &go.transform());
    // Local +z is the enemy's front. After the half turn above it points to -z, toward the player
    // coming up the path.
    eyes.transform().SetLocalPosition({0, 1.6f, 0.4f});
    eyes.transform().SetLocalScale({0.6f, 0.2f, 0.2f});
    eyes.AddComponent<Engine::MeshRenderer>().color = {0.95f, 0.2f, 0.6f, 1};
    // Half a unit above the body's top at y 2. Being a child, the anchor carries the word label's
    // position along as the enemy moves.
    auto& anchor = scene.CreateObject("LabelAnchor", &go.transform());
    anchor.transform().SetLocalPosition({0, 2.5f, 0});

    auto& enemy = go.AddComponent<AT::Enemy>();
    enemy._animator = &animator;
    enemy._sequenceAnchor = &anchor.transform();
    enemy._sequenceDifficulty = spec.difficulty;
    // The factory captures nothing, so it can run long after this function has returned. The
    // remains are created without a parent and so do not go with the enemy or its section;
    // SelfDestruct removes them after two seconds instead.
    enemy._remains = Engine::Prefab<Engine::Transform>([](Engine::Scene& s) -> Engine::Transform& {
        auto& corpse = s.CreateObject("AlienRemains");
        corpse.transform().SetLocalScale({1.2f, 0.3f, 1.2f});
        auto& renderer = corpse.AddComponent<Engine::MeshRenderer>();
        renderer.shape = Engine::PrimitiveShape::Sphere;
        renderer.color = {0.2f, 0.5f, 0.2f, 1};
        corpse.AddComponent<AT::SelfDestruct>()._secondsToExist = 2;
        return corpse.transform();
    });
    return enemy;
}

// The player: a capsule tagged "Player" that the path walks, with the camera behind its shoulder and the gun.
AT::Player& BuildPlayer(Engine::Scene& scene, AlienSampleContent& content, Engine::AudioMixer* mixer, const Level& level,
                        AlienSampleObjects& out) {
    auto& go = scene.CreateObject("Player");
    go.tag = "Player";
    auto& walk = go.AddComponent<Engine::PathAnimation>();
    walk.points = level.path;
    walk.unitsPerSecond = 2.5f;
    // The events sit at distances along the walk: the three stops at about 10, 26.1 and 40.2, and
    // PathCompleted at the full length, about 52.2. Length() depends on the points, so they have
    // to be set first. At 2.5 units per second the first stop comes after 4 seconds.
    for (float d : level.sectionDistances) walk.events.push_back({d, "SectionReached"});
    walk.events.push_back({walk.Length(), "PathCompleted"});
    // Puts the player on the path's start at assembly, so that it and the camera hung on it do not
    // begin elsewhere.
    go.transform().SetPosition(level.path.front());
    auto& animator = go.AddComponent<Engine::Animator>();
    animator.controller = &content.playerStates;
    auto& source = go.AddComponent<Engine::AudioSource>();
    source.mixer = mixer;
    auto& sound = go.AddComponent<AT::CreatureSound>();
    sound._source = &source;
    sound._stepClips = {content.clips.Get("player_step_1"), content.clips.Get("player_step_2")};
    sound._hurtClips = {content.clips.Get("player_hurt_1"), content.clips.Get("player_hurt_2")};
    auto& collider = go.AddComponent<Engine::CapsuleCollider>();
    collider.center = {0, 1, 0};
    collider.radius = 0.4f;
    auto& body = scene.CreateObject("Body", &go.transform());
    body.transform().SetLocalPosition({0, 1, 0});
    body.transform().SetLocalScale({0.8f, 1, 0.8f});
    auto& bodyRenderer = body.AddComponent<Engine::MeshRenderer>();
    bodyRenderer.shape = Engine::PrimitiveShape::Capsule;
    bodyRenderer.color = {0.3f, 0.55f, 0.95f, 1};

    // As a child of the player the camera moves and turns with it, without any follow code. It
    // sits behind, above and a little to the right, tilted 20 degrees down.
    auto& cameraObject = scene.CreateObject("Camera", &go.transform());
    cameraObject.tag = std::string(Engine::Camera::kMainCameraTag);
    cameraObject.transform().SetLocalPosition({1.3f, 3.4f, -4.6f});
    cameraObject.transform().SetLocalEulerAngles({20, 0, 0});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    // The same colour as the fog that BuildAlienScene sets, so that distant walls fade into the
    // background. Change the two together.
    camera.backgroundColor = {0.08f, 0.06f, 0.16f, 1};

    auto& gunObject = scene.CreateObject("LaserGun", &go.transform());
    gunObject.transform().SetLocalPosition({0.45f, 1.3f, 0.5f});
    auto& gunSource = gunObject.AddComponent<Engine::AudioSource>();
    gunSource.mixer = mixer;
    auto& line = gunObject.AddComponent<Engine::LineRenderer>();
    line.width = 0.06f;
    line.color = {1, 0.25f, 0.2f, 1};
    // The beam and its light start switched off, or they would show before the first shot. The gun
    // gets pointers to both.
    line.SetEnabled(false);
    auto& light = gunObject.AddComponent<Engine::Light>();
    light.type = Engine::LightType::Point;
    light.color = {1, 0.3f, 0.25f, 1};
    light.range = 4;
    light.SetEnabled(false);
    auto& gun = gunObject.AddComponent<AT::LaserGun>();
    gun._fireSound = content.clips.Get("laser_shot");
    gun._laserRenderer = &line;
    gun._laserLight = &light;

    auto& player = go.AddComponent<AT::Player>();
    player._animator = &animator;
    player._gun = &gun;
    player._sound = &sound;
    // The walk goes out beside the returned player because the caller has to connect it to the
    // PlayerPath.
    out.walk = &walk;
    return player;
}

// Builds the canvas that carries the word labels. The overlay gets a factory for labels instead of
// a finished one; the factory uses nothing local to this function, since it runs after the return.
Wordloom::SequenceOverlay& BuildOverlay(Engine::Scene& scene) {
    auto& root = scene.CreateObject("LabelOverlay");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.screenSize = Engine::Camera::kDefaultScreenSize;
    // Between the score canvas, which keeps the default order, and the results canvas at 10, so
    // the results card covers any labels still on screen.
    canvas.sortingOrder = 5;
    // Stretched over the whole canvas but 40 smaller in each direction, which leaves a margin at
    // the screen's edges.
    auto& bounds = Rect(root, {0, 0}, {1, 1}, {-40, -40});
    auto& settings = root.AddComponent<Wordloom::OverlaySettings>();
    settings._movementSmoothness = 0.15f;
    settings._avoidanceStrength = 80;
    settings._useDistanceScaling = true;
    settings._distanceScaleSettings = {4, 1, 20, 0.6f};
    auto& overlay = root.AddComponent<Wordloom::SequenceOverlay>();
    overlay._settings = &settings;
    overlay._entityBounds = &bounds;
    overlay._sequenceEntityPrefab = [](Engine::Scene& s, Engine::Transform& parent) -> Wordloom::SequenceOverlayEntity& {
        auto& go = s.CreateObject("Label", &parent);
        // A first width for six characters, 6 * 40 + 24 = 264, which holds until the first text
        // arrives.
        auto& rect = Rect(go, {0, 0}, {0, 0}, {kLabelAdvance * 6 + kLabelPadding, 48});
        auto& background = go.AddComponent<Engine::Image>();
        background.color = {0.05f, 0.05f, 0.1f, 0.75f};
        background.cornerRadius = 10;
        auto& sequence = go.AddComponent<Wordloom::InputSequence>();
        auto& textObject = s.CreateObject("Text", &go.transform());
        Rect(textObject, {0, 0}, {1, 1}, {0, 0});
        auto& label = textObject.AddComponent<Engine::Label>();
        label.fontSize = 30;
        label.wrap = false;
        label.outline = true;
        auto& display = go.AddComponent<Wordloom::InputSequenceDisplay>();
        display._sequence = &sequence;
        display._text = &label;
        display._completedColor = {0.45f, 0.9f, 0.45f, 1};
        auto& autoDestroy = go.AddComponent<Wordloom::InputSequenceAutoDestroy>();
        autoDestroy._inputSeqeunce = &sequence;
        autoDestroy._timeToRemain = 0.3f;
        // The label is as wide as its words (the rect goes with the label's object, so the handler does too).
        static constexpr char kFitOp = 0;
        // A five-letter word gives 5 * 40 + 24 = 224. kFitOp is static so that its address stays
        // valid after the factory returns; that address is the same for every label, and the rect
        // passed with it tells the handlers apart. The captured reference names the rect component
        // itself, not a local, so it too outlasts the call.
        sequence.OnTextUpdatedAction.Add(&rect, &kFitOp, [&rect](Wordloom::InputSequence& seq) {
            rect.sizeDelta.x = kLabelAdvance * static_cast<float>(seq.TextToInput().size()) + kLabelPadding;
        });
        auto& entity = go.AddComponent<Wordloom::SequenceOverlayEntity>();
        entity._rect = &rect;
        return entity;
    };
    return overlay;
}

void BuildScoreLine(Engine::Scene& scene) {
    auto& root = scene.CreateObject("ScoreCanvas");
    root.AddComponent<Engine::Canvas>().screenSize = Engine::Camera::kDefaultScreenSize;
    Rect(root, {0, 0}, {1, 1}, {0, 0});
    auto& ui = root.AddComponent<AT::ScoreUI>();
    constexpr Vector2 kTopLeft{0, 1};
    // The three lines are 40 high and their positions step down by 40, so they stack without
    // overlapping. A line added below goes at -150.
    ui._accuracyDisplay = &Text(scene, root.transform(), "Accuracy", kTopLeft, {320, 40}, {180, -30}, 28, Engine::TextAlignment::Left);
    ui._healthDisplay = &Text(scene, root.transform(), "Health", kTopLeft, {320, 40}, {180, -70}, 28, Engine::TextAlignment::Left);
    ui._scoreDisplay = &Text(scene, root.transform(), "Score", kTopLeft, {320, 40}, {180, -110}, 28, Engine::TextAlignment::Left);
    for (Engine::Label* label : {ui._accuracyDisplay, ui._healthDisplay, ui._scoreDisplay}) label->outline = true;
}

// Builds the results card and its replay button. The preferences must already be resolved, to the
// caller's store or the sample's own, because the panel keeps the pointer as it is given here.
AT::ResultsPanel& BuildResults(Engine::Scene& scene, AT::AlienGameManager& manager, Engine::IPreferenceStore* preferences,
                               AlienSampleObjects& out) {
    auto& root = scene.CreateObject("ResultsCanvas");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.screenSize = Engine::Camera::kDefaultScreenSize;
    canvas.sortingOrder = 10;
    Rect(root, {0, 0}, {1, 1}, {0, 0});
    auto& content = scene.CreateObject("Content", &root.transform());
    Rect(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 400});
    auto& card = content.AddComponent<Engine::Image>();
    card.color = {0.1f, 0.1f, 0.2f, 0.92f};
    card.cornerRadius = 18;
    card.shadow = true;
    const Vector2 centre{0.5f, 0.5f};
    auto& title = Text(scene, content.transform(), "Title", centre, {520, 60}, {0, 140}, 44);
    title.bold = true;
    // The captions are fixed and set here. The title and the two numbers stay empty, and the panel
    // gets pointers to them.
    Text(scene, content.transform(), "ScoreCaption", centre, {240, 40}, {-110, 60}, 28).SetText("Score");
    auto& score = Text(scene, content.transform(), "Score", centre, {240, 50}, {110, 60}, 34);
    Text(scene, content.transform(), "HighScoreCaption", centre, {240, 40}, {-110, 0}, 28).SetText("High score");
    auto& highScore = Text(scene, content.transform(), "HighScore", centre, {240, 50}, {110, 0}, 34);

    auto& buttonObject = scene.CreateObject("Restart", &content.transform());
    Rect(buttonObject, centre, centre, {260, 64}, {0, -120});
    auto& buttonImage = buttonObject.AddComponent<Engine::Image>();
    buttonImage.color = {0.3f, 0.55f, 0.95f, 1};
    buttonImage.cornerRadius = 12;
    auto& button = buttonObject.AddComponent<Engine::Button>();
    button.role = Engine::ButtonRole::Submit;
    Text(scene, buttonObject.transform(), "Caption", centre, {260, 64}, {}, 30).SetText("Play again");
    // The lambda holds the manager by reference. The manager and the button are destroyed in the
    // same replay, so neither is left with the other's old address.
    button.onClick.AddListener(&manager, [&manager] { manager.RestartGame(); });

    // The panel sits on the root and not on the content, so the card can be switched off without
    // switching off the component that controls it.
    auto& panel = root.AddComponent<AT::ResultsPanel>();
    panel._content = &content;
    panel._titleText = &title;
    panel._scoreText = &score;
    panel._highScoreText = &highScore;
    panel._preferences = preferences;
    out.results = &panel;
    out.resultsContent = &content;
    out.resultsTitle = &title;
    out.resultsScore = &score;
    out.resultsHighScore = &highScore;
    out.restartButton = &button;
    return panel;
}

AlienSampleObjects BuildAlienScene(Engine::Scene& scene, const AlienSampleSetup& setup);

// Rebuilds the level in the same scene: the old one goes at the end of the frame, the new one is built at the
// start of a later frame, once nothing of the old one (its physics world, its file lock) is left.
void RebuildWhenGone(Engine::Scene& scene, const AlienSampleSetup& setup, std::vector<Engine::Ref<Engine::GameObject>> old) {
    // One object still alive is enough to wait: the check is posted again with its own copies of
    // the setup and the list, because the ones used here belong to the posted call now running. An
    // empty list goes straight on to the build.
    for (const auto& ref : old) {
        if (ref.GetUnlessFreed()) {
            scene.mainThread().Post([&scene, setup, old] { RebuildWhenGone(scene, setup, old); });
            return;
        }
    }
    // The scene is already running here, so the whole level is built inside one Instantiate call.
    // That call wants an object back, and the first root stands for the level. The new
    // AlienSampleObjects are dropped, so pointers handed out by the first assembly do not follow a
    // replay.
    scene.Instantiate([&](Engine::Scene& s) -> Engine::GameObject& {
        BuildAlienScene(s, setup);
        return *s.RootObjects().front();
    });
}

// Clears the scene of every root object, including any that the sample did not make, so nothing
// else that should survive a replay may live in this scene.
void Reload(Engine::Scene& scene, const AlienSampleSetup& setup) {
    std::vector<Engine::Ref<Engine::GameObject>> old;
    for (Engine::GameObject* root : scene.RootObjects()) {
        // The references are taken before the destruction, while the objects still exist;
        // afterwards they serve only to tell when each one has been freed.
        old.emplace_back(root);
        scene.Destroy(*root);
    }
    // The setup is captured by value: the one passed in belongs to the manager's reloader, which
    // is destroyed together with the old level before the rebuild runs.
    scene.mainThread().Post([&scene, setup, old] { RebuildWhenGone(scene, setup, old); });
}

// The level, drawing on the scene's random generator as it stands: a replay goes on where the last game left
// the generator, so it draws other words.
AlienSampleObjects BuildAlienScene(Engine::Scene& scene, const AlienSampleSetup& setup) {
    AlienSampleObjects out;

    auto& contentObject = scene.CreateObject("AlienSample");
    // Created first, because the animators, the extractor and the manager below keep pointers into
    // this component.
    auto& content = contentObject.AddComponent<AlienSampleContent>(setup.assetsDir / "sounds");
    contentObject.AddComponent<Wordloom::TypingEngineAnchor>();
    contentObject.AddComponent<PhysicsHost>(scene);
    FillPlayerStates(content.playerStates);
    FillEnemyStates(content.enemyStates);
    const std::filesystem::path wordsFile = setup.assetsDir / kWordsFile;
    content.words.name = wordsFile.filename().string();
    content.words.text = ReadWords(wordsFile);
    Wordloom::TextExtractor extractor;
    // The extractor is copied into the collection, but the copy still points at content.words, so
    // the text has to be loaded there before EvaluateTexts reads it.
    extractor._sourceFile = &content.words;
    content.texts._textExtractors = {extractor};
    content.texts.EvaluateTexts();
    // Stops at assembly, naming the file, instead of starting a level whose enemies have no words
    // to type.
    if (content.texts.Texts().empty()) throw Engine::FatalError(wordsFile.string() + ": the word list has no words");

    // A store from the caller is used as it is, without a lock or a save from here. Otherwise the
    // sample opens its own, and takes the folder's lock before the store touches the file. Only
    // the local pointer changes, not the setup, so a replay comes through here again and opens a
    // new store after the old one was saved and unlocked.
    Engine::IPreferenceStore* preferences = setup.preferences;
    if (!preferences) {
        const std::filesystem::path dataDir = Engine::ResolveUserPaths().dataDir;
        content.lock = std::make_unique<Engine::DataFolderLock>(dataDir);
        content.ownPreferences = std::make_unique<Engine::FilePreferenceStore>(dataDir / kPreferencesFile);
        preferences = content.ownPreferences.get();
    }

    // Light.
    auto& sunObject = scene.CreateObject("Sun");
    sunObject.transform().SetEulerAngles({50, -30, 0});
    auto& sun = sunObject.AddComponent<Engine::Light>();
    auto& environment = sunObject.AddComponent<Engine::Environment>();
    environment.sun = &sun;
    environment.fog = {true, {0.08f, 0.06f, 0.16f, 1}, 20, 60};

    const Level level = BuildLevel(scene);

    // Typing.
    auto& managerObject = scene.CreateObject("AlienGameManager");
    auto& managerSource = managerObject.AddComponent<Engine::AudioSource>();
    managerSource.mixer = setup.mixer;
    auto& statistics = managerObject.AddComponent<Wordloom::InputSequenceStatistics>();
    auto& manager = managerObject.AddComponent<AT::AlienGameManager>();
    manager._sequenceOverlay = &BuildOverlay(scene);
    manager._typingStatistics = &statistics;
    manager._texts = &content.texts;
    manager._inputErrorSound = content.clips.Get("typing_error");
    // The scene is captured by reference since the manager lives inside it, the setup by value
    // since the caller's may be gone by the time of a replay. The mixer and preferences that the
    // setup points to must therefore last as long as the scene.
    manager._sceneReloader = [&scene, setup] { Reload(scene, setup); };
    out.manager = &manager;

    // Sections and their enemies, ahead of each stop.
    const std::vector<std::vector<EnemySpec>> waves = {
        {{{-3, 0, 18}, 1}, {{3, 0, 19}, 1}},
        {{{-4, 0, 33}, 1}, {{4, 0, 34}, 1}, {{0, 0, 37}, 2}},
        {{{-3, 0, 50}, 2}, {{3, 0, 51}, 2}},
    };
    // Sections are appended in walking order, matching the stops at z 10, 26 and 40: each wave
    // stands ahead of its stop, for example the first at z 18 and 19. A new wave needs a new stop
    // in BuildLevel.
    auto& path = scene.CreateObject("PlayerPath").AddComponent<AT::PlayerPath>();
    int enemyIndex = 0;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        auto& sectionObject = scene.CreateObject("Section" + std::to_string(i + 1), &path.transform());
        auto& section = sectionObject.AddComponent<AT::EnemySection>();
        // sections and enemies grow together, so enemies[i] lists the enemies of sections[i]. The
        // enemy numbers run on across the waves, from Enemy1 to Enemy7.
        out.sections.push_back(&section);
        out.enemies.emplace_back();
        for (const EnemySpec& spec : waves[i])
            out.enemies.back().push_back(&BuildEnemy(scene, sectionObject.transform(), content, setup.mixer, spec, ++enemyIndex));
        path._sections.push_back(&section);
    }

    AT::Player& player = BuildPlayer(scene, content, setup.mixer, level, out);
    // This is the PathAnimation that moves the player, not its Animator. BuildPlayer fills
    // out.walk, so this line has to follow that call.
    path._animator = out.walk;
    out.player = &player;
    out.path = &path;

    BuildScoreLine(scene);
    BuildResults(scene, manager, preferences, out);
    return out;
}

}  // namespace

// The entry point for a first build: seeding belongs here and not in BuildAlienScene, which
// replays share. The returned pointers are valid until the first replay destroys the level.
AlienSampleObjects AssembleAlienScene(Engine::Scene& scene, const AlienSampleSetup& setup) {
    scene.random().Seed(setup.seed);
    return BuildAlienScene(scene, setup);
}

// The short form for callers that need no access to the built objects. The mixer and the
// preferences stay at the setup's defaults.
void AssembleAlienSample(Engine::Scene& scene, const std::filesystem::path& assetsDir, std::uint32_t seed) {
    AlienSampleSetup setup;
    setup.assetsDir = assetsDir;
    setup.seed = seed;
    AssembleAlienScene(scene, setup);
}

}  // namespace App
