/*
 * Finds the entry for an announcement's event and copies the messages into that entry's labels by
 * index.
 */
#include "Scripts/Helpers/TextServices/MessageRenovator.h"

#include <cstddef>

namespace Assets::Scripts::Helpers::TextServices {

void MessageRenovator::RequireUpdate(const Packer& args) {
    const MessageRenovatorBucket* entry = _serviceLibrary.Item(args.Event);
    if (!entry || args.Messages.empty()) return;
    const std::size_t count = args.Messages.size();
    for (const TextWhriter& writer : entry->Whriters) {
        // Checked before the cast, which would turn -1 into a huge index and end the whole update.
        if (writer.InfoIndex < 0) continue;
        const auto index = static_cast<std::size_t>(writer.InfoIndex);
        if (index >= count) return;
        if (Engine::Label* label = writer.Text.Get()) label->SetText(args.Messages[index]);
    }
}

}  // namespace Assets::Scripts::Helpers::TextServices
