#pragma once
#include "App/GameServices.h"

namespace Engine {
class Scene;
}

namespace App {

// Creates the platform services in `services`: application, haptics, advertising, localization table,
// sound clips and mixer. Headless: haptics and advertising are the scriptable fakes and the application
// reports no network, so a stepped game never waits on a device or opens a browser, unless the setting
// "headlessReachable" is true: then it reports the network reachable, so that a headless run against a board
// service writes its records there. The desktop advertising simulation is added to the scene as a frame
// system; `services` must outlive `scene`. Headless, an advertising service already set (a test's) is kept.
void AssemblePlatform(Engine::Scene& scene, GameServices& services);

}  // namespace App
