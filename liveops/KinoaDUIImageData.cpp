/*
 * Wraps a popup picture: the position is parsed once at construction, while the address is worked
 * out from the stored picture on request.
 */
#include "liveops/KinoaDUIImageData.h"

#include "engine/core/Log.h"
#include "liveops/InGameEventUtils.h"
#include "liveops/MessageContent.h"

namespace InGameEvents {

KinoaDUIImageData::KinoaDUIImageData(sdk::InAppCustomImage data) : _data(std::move(data)) {
    HasCustomPosition = InGameEventUtils::TryParsePosition(sdk::CustomFieldText(_data.CustomFields, "position"), AnchorPosition);
}

std::string KinoaDUIImageData::ImageUrl() const {
    if (!_data.Picture) return {};
    // Content of another type is not a web address, so it is logged and refused before
    // `PictureUrl` sees it.
    if (_data.Picture->Type != sdk::InAppPicture::ContentType::WebUrl) {
        engine::Log::Error(std::string("Popup background image content type <<") + sdk::NameOf(_data.Picture->Type) +
                           ">> is not supported");
        return {};
    }
    return MessageContent::PictureUrl(_data.Picture->Content, "image " + _data.Id);
}

} // namespace InGameEvents
