// The text changer sample: one typing label in the middle of the screen that takes the next text of a list each
// time it is typed to the end.
#include "App/Samples/SampleParts.h"
#include "App/Samples/Samples.h"
#include "App/TypingAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scenes/TextChanger.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"
#include "Wordloom/Scripts/Text/TextAsset.h"
#include "Wordloom/Scripts/Text/TextExtractor.h"

namespace App {

// The texts are extracted once, here, and handed to the changer as a list; the label itself starts
// without a text from this function.
void AssembleTextChangerSample(Engine::Scene& scene, const SampleContext& context) {
    AssembleTyping(scene);
    AddSampleCamera(scene, {0, 1, -10}, {0, 0, 0});

    // The texts keep their punctuation: they are typed as written.
    Wordloom::TextExtractor extractor;
    extractor._sourceFile = &LoadWordList(context, "samples/TextChangerTexts.txt");
    // Has to come before Texts(), which applies the filter; clearing it later would leave the
    // extracted list as it was. The separator stays at the extractor's default, unlike in
    // LoadTextCollection.
    extractor._characterFilter.clear();
    std::vector<std::u16string> texts = extractor.Texts();
    // LoadWordList accepts an empty file, so the check is made here, before anything is built that
    // needs a text.
    if (texts.empty())
        throw Engine::FatalError((context.assetsDir / "samples/TextChangerTexts.txt").string() + ": no text in it");

    Engine::Canvas& canvas = AddSampleCanvas(scene, "Canvas");
    Engine::GameObject& root = canvas.gameObject();
    // Centred on the 1280x720 canvas: 80 + 1120 + 80 across and 240 + 240 + 240 down.
    auto& card = AddPanelChild(scene, root, "Card", {80, 240}, {1120, 240});
    auto& cardImage = card.AddComponent<Engine::Image>();
    cardImage.color = SampleLook::kCard;
    cardImage.cornerRadius = 24;
    cardImage.shadow = true;
    AddPanelText(scene, card, "Type the text. Each one you finish brings the next.", {32, 24}, {1056, 40}, 24)
        .color = SampleLook::kInkSoft;

    auto& strip = AddPanelChild(scene, card, "Sequence", {32, 104}, {1056, 96});
    auto& stripImage = strip.AddComponent<Engine::Image>();
    stripImage.color = SampleLook::kStrip;
    stripImage.cornerRadius = 16;
    auto& textObject = scene.CreateObject("Text", &strip.transform());
    auto& textRect = textObject.AddComponent<Engine::RectTransform>();
    textRect.anchorMin = {0, 0};
    textRect.anchorMax = {1, 1};
    // Stretched over the strip but 32 pixels narrower, 16 on each side, so the text has 1056 - 32
    // = 1024 pixels.
    textRect.sizeDelta = {-32, 0};
    auto& label = textObject.AddComponent<Engine::Label>();
    label.fontSize = 36;
    label.wrap = false;

    auto& sequence = strip.AddComponent<Wordloom::InputSequence>();
    auto& display = strip.AddComponent<Wordloom::InputSequenceDisplay>();
    display._sequence = &sequence;
    display._text = &label;
    display._completedColor = SampleLook::kPrimary;

    auto& changer = scene.CreateObject("TextChanger").AddComponent<Wordloom::TextChanger>();
    // Moves the list out, so `texts` must not be read after this line.
    changer._texts = std::move(texts);
    changer._sequence = &sequence;
}

}  // namespace App
