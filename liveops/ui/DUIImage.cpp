/*
 * Fills a popup picture: position first, then the designed sprite, then the remote picture if the
 * record has an address for it. The task it returns lets the popup wait for the download, and is
 * already finished when there is none.
 */
#include "liveops/ui/DUIImage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "liveops/KinoaDUIImageData.h"
#include "liveops/ui/DUIElementLayout.h"

void DUIImage::Awake() { Image(); }

void DUIImage::OnDestroy() { CancelDownload(); }

engine::Image* DUIImage::Image() {
    if (!_img) _img = GetGameObject().GetComponent<engine::Image>();
    return _img.Get();
}

engine::Task<engine::Unit> DUIImage::SetData(const InGameEvents::KinoaDUIImageData* data) {
    // A finished task rather than an error, so popups can pass a missing element straight in.
    if (data == nullptr) return engine::Task<engine::Unit>::FromResult({});
    DUIElementLayout::WarnIfUnread(data->Data().CustomFields, "position", data->HasCustomPosition, data->Data().Id);
    DUIElementLayout::ApplyPosition(GetTransform(), data->HasCustomPosition, data->AnchorPosition, data->Data().Id, designedPosition);
    const std::string url = data->ImageUrl();
    engine::Image* image = Image();
    // The position has already been applied by now; only the picture needs the image component.
    if (image == nullptr) return engine::Task<engine::Unit>::FromResult({});
    // The designed picture until the remote one is in place, also after another event's.
    if (!designedSprite) designedSprite = image->GetSprite();
    image->SetSprite(*designedSprite);
    if (url.empty()) return engine::Task<engine::Unit>::FromResult({});
    return _loadImageCancellationTokenSource.Start(*image, url);
}
