// A downloaded offer template, as the asset service reads it and the facade
// builds it: data only, of known component kinds, within bounds.
//  - The reader accepts or refuses with a reason; it never throws.
//  - What it accepts stays within its node bound, and builds into the scene
//    without fault; destroying the copy leaves nothing behind.
#include "engine/core/BoundedJson.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "fuzz/support/FuzzSupport.h"
#include "offers/package/Assets/OfferTemplateBuilder.h"
#include "offers/package/Assets/OfferTemplateReader.h"
#include "support/FrameDriver.h"

using namespace Pemrak::ExternalOffers::Assets;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    static testing_support::FrameDriver driver;
    static engine::Scene& scene = driver.LoadEmptyScene("OfferTemplate");
    static engine::GameObject& parent = scene.CreateObject("Popups");

    engine::JsonLimits limits;
    limits.MaxBytes = 256 * 1024;
    const engine::JsonRead read = engine::ReadBoundedJson(fuzz::Text(data, size), limits);
    if (!read) return 0;
    std::string problem;
    std::optional<OfferTemplate> offerTemplate = OfferTemplateReader::Read(*read.Value, problem);
    if (!offerTemplate) {
        fuzz::Check(!problem.empty(), "a refusal without a reason");
        return 0;
    }
    fuzz::Check(offerTemplate->NodeCount >= 1 && offerTemplate->NodeCount <= OfferTemplateReader::MaxNodes, "node bound broken");
    auto shared = std::make_shared<const OfferTemplate>(std::move(*offerTemplate));
    engine::GameObject* copy = OfferTemplateBuilder::Build(shared, parent);
    fuzz::Check(copy != nullptr && !copy->ActiveSelf(), "a copy must start inactive");
    copy->SetActive(true);
    driver.Step();
    driver.Runtime.Destroy(*copy);
    driver.Step();
    fuzz::Check(parent.ChildCount() == 0, "the destroyed copy left objects behind");
    return 0;
}
