// The overlay example sample: target objects scattered in a sphere in front of the camera, each with a typing
// label; typing one to the end replaces its object by a new one elsewhere.
#include "App/Samples/SampleParts.h"
#include "App/Samples/Samples.h"
#include "App/TypingAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scenes/BasicSetup/SequenceOverlayExample.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Text/TextCollection.h"

namespace App {

void AssembleOverlayExampleSample(Engine::Scene& scene, const SampleContext& context) {
    AssembleTyping(scene);
    // Close enough for the sphere of targets to fill the screen, far enough to keep it all in front.
    AddSampleCamera(scene, {0, 0, -8}, {0, 0, 0});
    Wordloom::TextCollection& words = LoadTextCollection(context, "OverlayWords", {"samples/OverlayWords.txt"});

    const SampleOverlay overlay = AddSampleOverlay(scene, LongestText(words));
    overlay.bounds->sizeDelta = {0, -80};  // below the hint line
    overlay.bounds->anchoredPosition = {0, -40};

    Engine::Canvas& hints = AddSampleCanvas(scene, "Hints", 1);
    auto& hint = AddPanelText(scene, hints.gameObject(), "Type any word. Finished words make room for new ones.",
                              {32, 24}, {1216, 40}, 24);
    hint.color = Engine::Color::White();
    hint.outline = true;  // over the world

    auto& example = scene.CreateObject("SequenceOverlayExample").AddComponent<Wordloom::BasicSetup::SequenceOverlayExample>();
    example._sequenceOverlay = overlay.overlay;
    example._texts = &words;
}

}  // namespace App
