/*
 * Finds the environment by a fresh scene search per call.
 */
#include "Engine/Rendering/Environment.h"

#include "Engine/Scene.h"

namespace Engine {

Environment* Environment::Of(const Scene& scene) { return scene.FindFirst<Environment>(true); }

}  // namespace Engine
