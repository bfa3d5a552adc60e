/*
 * Finds the entry for a raise's event and fills its labels from either the message list or the
 * single message.
 */
#include "Scripts/Helpers/TextServices/TextRenovatorDI.h"

#include <cstddef>

namespace Assets::Scripts::Helpers::TextServices {

void TextRenovatorDI::RequireUpdate(const Packer& args) {
    const TextRenovatorBucketDI* entry = _serviceLibrary.Item(args.Event);
    if (!entry) return;
    const bool byIndex = !args.Messages.empty();
    for (std::size_t i = 0; i < entry->LabelTexts.size(); ++i) {
        // With two messages and three labels, the third label keeps its old text.
        if (byIndex && i >= args.Messages.size()) return;
        if (Engine::Label* label = entry->LabelTexts[i].Get()) label->SetText(byIndex ? args.Messages[i] : args.Message);
    }
}

}  // namespace Assets::Scripts::Helpers::TextServices
