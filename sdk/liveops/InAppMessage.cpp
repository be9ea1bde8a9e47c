/*
 * Lookups over in-app message records: names and ids are compared exactly, the first match wins,
 * and absent data gives an empty or null result instead of an error.
 */
#include "sdk/liveops/InAppMessage.h"

namespace sdk {

std::string CustomFieldText(const InAppCustomFields& fields, const std::string& name) {
    for (const auto& [key, value] : fields) {
        if (key != name) continue;
        // Dumping a string would add quotes, so it is returned as it is, while 5 gives "5". A null
        // value gives empty text just as a missing field does; HasCustomField tells the two apart.
        if (value.is_string()) return value.get<std::string>();
        if (value.is_null()) return {};
        return value.dump();
    }
    return {};
}

bool HasCustomField(const InAppCustomFields& fields, const std::string& name) {
    for (const auto& field : fields)
        if (field.first == name) return true;
    return false;
}

const char* NameOf(InAppPicture::ContentType type) {
    switch (type) {
    case InAppPicture::ContentType::WebUrl: return "WebUrl";
    case InAppPicture::ContentType::Base64: return "Base64";
    case InAppPicture::ContentType::Resource: break;
    }
    return "Resource";
}

// The pointer leads into Buttons and holds only until that list changes.
const InAppCustomButton* InAppCustomTemplateData::FindButton(const std::string& id) const {
    for (const auto& button : Buttons)
        if (button.Id == id) return &button;
    return nullptr;
}

// A message without a limit stays without one.
void InAppMessage::SetLocalEligibility(int64_t actual) {
    if (Capping && Capping->EligibilityLimit) Capping->EligibilityLimit->Actual = actual;
}

const InAppMessageExtraField* InAppMessage::FindExtra(const std::string& name) const {
    for (const auto& field : Extra)
        if (field.Name == name) return &field;
    return nullptr;
}

std::string InAppMessage::DescribeData() const {
    if (CustomTemplate) return "InAppCustomTemplateData(" + CustomTemplate->TemplateKey + ")";
    return DataKind.empty() ? std::string("none") : DataKind;
}

} // namespace sdk
