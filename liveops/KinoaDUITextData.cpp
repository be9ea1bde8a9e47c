/*
 * Reads a text's optional position and colour from its custom fields at construction. The two
 * flags tell whether each parse succeeded; the content is converted to plain text on request.
 */
#include "liveops/KinoaDUITextData.h"

#include "liveops/InGameEventUtils.h"
#include "liveops/MessageContent.h"

namespace InGameEvents {

KinoaDUITextData::KinoaDUITextData(sdk::InAppCustomText data) : _data(std::move(data)) {
    HasCustomPosition = InGameEventUtils::TryParsePosition(sdk::CustomFieldText(_data.CustomFields, "position"), AnchorPosition);
    HasCustomTextColor = InGameEventUtils::TryParseColor(sdk::CustomFieldText(_data.CustomFields, "text_color"), TextColor);
}

std::string KinoaDUITextData::Text() const { return _data.Content ? MessageContent::PlainText(*_data.Content) : std::string(); }

} // namespace InGameEvents
