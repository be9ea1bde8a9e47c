/*
 * Hands its object to the scene system on waking, so that loads keep it.
 */
#include "shell/widgets/Corvend/KeepAcrossScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Corvend {

void KeepAcrossScenes::Awake() { GetRuntime().Scenes().KeepAcrossLoads(GetGameObject()); }

} // namespace Corvend
