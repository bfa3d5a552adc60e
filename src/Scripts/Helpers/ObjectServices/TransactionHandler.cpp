/*
 * Turns each announced transaction with a nonzero cost, whether positive or negative, into the
 * coin sound of the audio manager.
 */
#include "Scripts/Helpers/ObjectServices/TransactionHandler.h"

#include "Scripts/Managers/AudioManager.h"

namespace Assets::Scripts::Helpers::ObjectServices {

void TransactionHandler::RequireUpdate(const Packer& args) {
    if (args.Cost != 0 && _audioManager) _audioManager->PlaySound(Enum::SoundEnum::Coins);
}

}  // namespace Assets::Scripts::Helpers::ObjectServices
