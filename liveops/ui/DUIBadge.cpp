/*
 * Fills a popup badge from one message record: the text and its colour, then the background
 * picture and its tint, then the position. The same badge may show one event after another, so the
 * look it had at its first fill is remembered and restored before the new record's overrides go
 * on. The caller gets the picture's download as a task, or a finished one when there is nothing to
 * fetch.
 */
#include "liveops/ui/DUIBadge.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/KinoaDUIBadgeData.h"
#include "liveops/ui/DUIElementLayout.h"

void DUIBadge::OnDestroy() { CancelDownload(); }

engine::Task<engine::Unit> DUIBadge::SetData(const InGameEvents::KinoaDUIBadgeData* data) {
    if (data == nullptr) return engine::Task<engine::Unit>::FromResult({});
    const sdk::InAppCustomFields& fields = data->Data().CustomFields;
    const std::string& id = data->Data().Id;
    if (engine::Text* text = _txt.Get()) {
        // Taken only on the first fill; taken again later, it would record the previous event's
        // colour as the designed one.
        if (!designedTextColor) designedTextColor = text->GetColor();
        text->SetColor(*designedTextColor);
        text->SetText(data->Text());
        DUIElementLayout::WarnIfUnread(fields, "text_color", data->HasCustomTextColor, id);
        if (data->HasCustomTextColor) text->SetColor(data->TextColor);
    }
    engine::Task<engine::Unit> picture = engine::Task<engine::Unit>::FromResult({});
    if (engine::Image* background = _imgBadge.Get()) {
        if (!designedBackground) designedBackground = Designed{background->GetSprite(), background->GetColor()};
        background->SetSprite(designedBackground->Sprite);
        background->SetColor(designedBackground->Color);
        // Starts after the designed sprite is back, so that sprite shows until the download
        // arrives.
        if (data->HasCustomBgImg) picture = _loadImageCancellationTokenSource.Start(*background, data->BgImgUrl);
        DUIElementLayout::WarnIfUnread(fields, "bg_color", data->HasCustomBackgroundColor, id);
        if (data->HasCustomBackgroundColor) background->SetColor(data->BackgroundColor);
    }
    DUIElementLayout::WarnIfUnread(fields, "position", data->HasCustomPosition, id);
    DUIElementLayout::ApplyPosition(GetTransform(), data->HasCustomPosition, data->AnchorPosition, id, designedPosition);
    return picture;
}
