/*
 * Ties a camera to a component that, when destroyed, takes that camera out of the integration.
 */
#include "shop/GMAImmersiveCamera.h"

#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "shop/GMAImmersiveIntegration.h"

#include <exception>

GMAImmersiveCamera& GMAImmersiveCamera::CreateIn(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Main Camera");
    // The camera is added first so that Awake of the component below can find it.
    object.AddComponent<engine::Camera>();
    return object.AddComponent<GMAImmersiveCamera>();
}

void GMAImmersiveCamera::Awake() { _cam = GetGameObject().GetComponent<engine::Camera>(); }

void GMAImmersiveCamera::OnDestroy() {
    try {
        engine::Camera* cam = _cam.Get();
        GMAImmersiveIntegration* integration = GMAImmersiveIntegration::Instance();
        // Another screen may have set its own camera meanwhile; that one must stay.
        if (cam != nullptr && integration != nullptr && integration->RenderingCam() == cam)
            integration->SetRenderingCam(nullptr);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GMAImmersiveCamera] OnDestroy: ") + e.what());
    }
}
