/*
 * Pairs one Attach at wake with one Detach at destruction, keeping the context's count balanced.
 */
#include "Wordloom/Scripts/Util/TypingEngineAnchor.h"

#include "Wordloom/Scripts/Util/TypingContext.h"

namespace Wordloom {

void TypingEngineAnchor::Awake() { TypingContext::Attach(scene()); }

void TypingEngineAnchor::OnDestroy() { TypingContext::Detach(scene()); }

}  // namespace Wordloom
