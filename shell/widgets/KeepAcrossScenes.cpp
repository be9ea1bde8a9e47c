/*
 * Asks the scene system, on waking, to keep its object across loads.
 */
#include "shell/widgets/KeepAcrossScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

void KeepAcrossScenes::Awake() { GetRuntime().Scenes().KeepAcrossLoads(GetGameObject()); }
