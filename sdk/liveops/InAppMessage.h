#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The LiveOps SDK's in-app message records, as the service delivers them. One
// InAppMessage is one delivered instance (Uuid) of an operator's message
// (MessageId). Numbers are kept as the service sent them; the game turns them
// into its own values through its own checks.

// Free-form fields an operator attaches to an element, in the order given.
using InAppCustomFields = std::vector<std::pair<std::string, nlohmann::json>>;

// The text form of a custom field's value: a string as it is, any other JSON
// value as written, empty for a missing field.
std::string CustomFieldText(const InAppCustomFields& fields, const std::string& name);
bool HasCustomField(const InAppCustomFields& fields, const std::string& name);

struct InAppPicture {
    enum class ContentType { WebUrl, Base64, Resource };
    ContentType Type = ContentType::WebUrl;
    std::string Content;
};
const char* NameOf(InAppPicture::ContentType type);

struct InAppPackages {
    std::string AndroidPackageID;
    std::string AndroidDiscountPackageID;
    std::string IosPackageID;
    std::string IosDiscountPackageID;
};

// What a button does when tapped. Unknown stands for a kind this SDK version
// does not know.
struct InAppClickConfig {
    enum class Kind {
        WebLink,
        DeepLink,
        Close,
        CollectResource,
        SoftBilling,
        Billing,
        ShowAd,
        PromiseRewards,
        UpdateAppVersion,
        Unknown
    };
    Kind Type = Kind::Unknown;
    // Web and deep links only.
    std::string Link;
};

// One reward of a button: an item key with an amount, or "BoostersPack" with a
// JSON body of counts.
struct Resource {
    std::string ResourceKey;
    int64_t Amount = 0;
    std::string Body;
};

struct InAppCustomButton {
    std::string Id;
    std::string Label;
    std::optional<InAppPackages> Packages;
    std::optional<InAppClickConfig> Click;
    std::vector<Resource> Resources;
    InAppCustomFields CustomFields;
};

struct InAppCustomText {
    std::string Id;
    std::optional<std::string> Content;
    InAppCustomFields CustomFields;
};

struct InAppCustomImage {
    std::string Id;
    std::optional<InAppPicture> Picture;
    InAppCustomFields CustomFields;
};

// The data of a message designed for one game: a template key and its
// elements, each list in the service's order and keyed by element id.
struct InAppCustomTemplateData {
    std::string TemplateKey;
    std::vector<InAppCustomButton> Buttons;
    std::vector<InAppCustomImage> Images;
    std::vector<InAppCustomText> Texts;

    const InAppCustomButton* FindButton(const std::string& id) const;
};

struct InAppEligibilityLimit {
    // Uses left on the service.
    int64_t Actual = 0;
    int64_t Total = 0;
};

struct InAppMessageCapping {
    std::optional<InAppEligibilityLimit> EligibilityLimit;
};

struct InAppProgressionScore {
    double Current = 0;
    double Total = 0;
};

struct InAppMessageExtraField {
    std::string Name;
    std::string Value;
};

struct InAppCountdownTimer {
    // Unix seconds.
    int64_t EndTimestamp = 0;
    bool IsVisible = true;
};

struct InAppLobbyIcon {
    std::optional<InAppPicture> Picture;
    std::string Text;
};

// A command riding on a message; "ScoreChanged" tells of a progression score.
struct InAppCommand {
    static constexpr const char* ScoreChanged = "ScoreChanged";
    std::string Type;
    bool IsScoreChanged() const { return Type == ScoreChanged; }
};

struct InAppMessage {
    std::string Uuid;
    std::string MessageId;
    std::string Name;
    int32_t Order = 0;
    // The message's data: a custom template, or data of another kind, named by DataKind.
    std::optional<InAppCustomTemplateData> CustomTemplate;
    std::string DataKind;
    std::optional<InAppMessageCapping> Capping;
    std::optional<InAppProgressionScore> ProgressionScore;
    std::vector<InAppMessageExtraField> Extra;
    std::optional<InAppCountdownTimer> CountdownTimer;
    std::optional<InAppLobbyIcon> LobbyIcon;
    std::optional<InAppCommand> Command;

    // Keeps the eligibility the service reported after a use.
    void SetLocalEligibility(int64_t actual);
    bool HasEligibilityLimit() const { return Capping && Capping->EligibilityLimit; }
    // The first extra field of that name; none when absent.
    const InAppMessageExtraField* FindExtra(const std::string& name) const;
    // The data's description, for logs.
    std::string DescribeData() const;
};

using InAppMessagePtr = std::shared_ptr<InAppMessage>;

} // namespace sdk
