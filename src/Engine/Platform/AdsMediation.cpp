/*
 * Stores the settings and queue that Deliver reads to choose between posting and raising.
 */
#include "Engine/Platform/AdsMediation.h"

namespace Engine {

void AdsMediationBase::Initialize(const AdsSettings& settings, MainThreadQueue* mainThread) {
    settings_ = settings;
    mainThread_ = mainThread;
    initialized_ = true;
}

}  // namespace Engine
