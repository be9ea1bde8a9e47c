/*
 * Adds the background colour and picture to a text by reading its custom fields. The base takes
 * over `data` first, so the fields are read from `_data`.
 */
#include "liveops/KinoaDUIBadgeData.h"

#include "liveops/InGameEventUtils.h"
#include "liveops/MessageContent.h"

namespace InGameEvents {

KinoaDUIBadgeData::KinoaDUIBadgeData(sdk::InAppCustomText data) : KinoaDUITextData(std::move(data)) {
    HasCustomBackgroundColor = InGameEventUtils::TryParseColor(sdk::CustomFieldText(_data.CustomFields, "bg_color"), BackgroundColor);
    BgImgUrl = MessageContent::PictureUrl(sdk::CustomFieldText(_data.CustomFields, "bg_img_url"), "badge " + _data.Id);
    HasCustomBgImg = !BgImgUrl.empty();
}

} // namespace InGameEvents
