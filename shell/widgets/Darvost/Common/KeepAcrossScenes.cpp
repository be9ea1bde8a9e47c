/*
 * On waking, registers its object with the scene system to be kept across loads.
 */
#include "shell/widgets/Darvost/Common/KeepAcrossScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Darvost::Common {

void KeepAcrossScenes::Awake() { GetRuntime().Scenes().KeepAcrossLoads(GetGameObject()); }

} // namespace Darvost::Common
