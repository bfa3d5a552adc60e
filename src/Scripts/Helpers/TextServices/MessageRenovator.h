#pragma once
// Writes the texts that the game manager announces (in the payload's Messages) into labels: each writer takes
// the message at its index. Writers are applied in list order and the first one whose index is past the
// messages ends the update, leaving it and the rest as they were. An announcement without messages, or of an
// event without an entry, changes nothing.

#include <vector>

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "Engine/Ref.h"
#include "Engine/UI/Label.h"
#include "Scripts/Enum/GameManagerEvents.h"

namespace Assets::Scripts::Helpers::TextServices {

struct TextWhriter {
    // Authored
    Engine::Ref<Engine::Label> Text;  // empty or destroyed: the writer is skipped
    int InfoIndex = 0;                // index into the announcement's Messages
};

class MessageRenovatorBucket : public Corvel::LibS::ParametersBucket<Enum::GameManagerEvents> {
public:
    // Authored
    std::vector<TextWhriter> Whriters;
};

class MessageRenovatorLibrary : public Corvel::LibS::LinkedLibrary<Enum::GameManagerEvents, MessageRenovatorBucket> {};

class MessageRenovator final
    : public Corvel::Services::EventableService<Enum::GameManagerEvents, MessageRenovatorBucket, MessageRenovatorLibrary> {
public:
    // A negative index names no message: that writer is skipped and the next ones still apply.
    void RequireUpdate(const Packer& args) override;
};

}  // namespace Assets::Scripts::Helpers::TextServices
