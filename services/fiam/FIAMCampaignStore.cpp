/*
 * Converts the list of popup campaigns to JSON text and back. Write puts out each field, with null
 * for an absent one, and Read accepts null or a missing optional field as absent. Reading is
 * strict per campaign: one field of the wrong type drops that whole entry and counts it, while its
 * neighbours are kept. Times pass through FormatUtc and ParseUtc, whose seven decimals carry the
 * ticks below a second.
 */
#include "services/fiam/FIAMCampaignStore.h"

#include "foundation/utils/RemoteNumbers.h"

#include <cstdio>

namespace {

using Ordered = nlohmann::ordered_json;

// Absent and empty stay distinct: none becomes null, while an empty string is written as a string.
Ordered Text(const std::optional<std::string>& value) { return value ? Ordered(*value) : Ordered(nullptr); }

Ordered WriteButton(const std::optional<PopupButton>& button) {
    if (!button) return nullptr;
    Ordered out;
    out["Text"] = button->Text;
    // The enum's number is what gets saved, so renumbering the actions would change the meaning of
    // stored campaigns.
    out["ActionType"] = static_cast<int32_t>(button->ActionType);
    out["ActionParam"] = Text(button->ActionParam);
    return out;
}

// A string member, none when missing or null; false when it is something else.
bool ReadText(const nlohmann::json& object, const char* name, std::optional<std::string>& out) {
    // Cleared first, so a missing, null or wrongly typed member leaves no earlier value behind.
    out.reset();
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadButton(const nlohmann::json& object, const char* name, std::optional<PopupButton>& out) {
    out.reset();
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    std::optional<std::string> text;
    PopupButton button;
    if (!ReadText(*it, "Text", text) || !ReadText(*it, "ActionParam", button.ActionParam)) return false;
    // A missing Text is tolerated and becomes empty, but a button without an ActionType is
    // refused.
    button.Text = text.value_or("");
    auto type = it->find("ActionType");
    if (type == it->end()) return false;
    // The number must pass the conversion and also match a known action; failing either rejects
    // the button and with it the campaign.
    std::optional<int64_t> value = RemoteNumbers::ToInt64(*type, 0, 64);
    std::optional<PopupButtonActionType> action = value ? PopupButton::ActionFromValue(*value) : std::nullopt;
    if (!action) return false;
    button.ActionType = *action;
    out = std::move(button);
    return true;
}

std::optional<ImageOnlyPopupData> ReadCampaign(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    ImageOnlyPopupData campaign;
    if (!ReadButton(entry, "OkButton", campaign.OkButton) || !ReadButton(entry, "CloseButton", campaign.CloseButton))
        return std::nullopt;
    auto meta = entry.find("Metadata");
    if (meta == entry.end() || !meta->is_object()) return std::nullopt;
    Metadata& m = campaign.Metadata;
    std::optional<std::string> name, image, received;
    if (!ReadText(*meta, "CampaignName", name) || !ReadText(*meta, "ImageUrl", image) ||
        !ReadText(*meta, "Rewards", m.Rewards) || !ReadText(*meta, "IconUrl", m.IconUrl) ||
        !ReadText(*meta, "CustomParams", m.CustomParams) || !ReadText(*meta, "ReceivedAtUtc", received))
        return std::nullopt;
    m.CampaignName = name.value_or("");
    m.ImageUrl = image.value_or("");
    // A campaign without a receive time is accepted; one whose time is present but unreadable is
    // dropped. The duration below follows the same rule.
    if (received) {
        m.ReceivedAtUtc = FIAMCampaignStore::ParseUtc(*received);
        if (!m.ReceivedAtUtc) return std::nullopt;
    }
    auto hours = meta->find("CampaignDurationInHours");
    if (hours != meta->end() && !hours->is_null()) {
        m.CampaignDurationInHours = RemoteNumbers::ToFinite(*hours, 0, FIAMCampaignStore::MaxDurationHours);
        if (!m.CampaignDurationInHours) return std::nullopt;
    }
    return campaign;
}

// Reads exactly count digits starting at at, so "07" gives 7, while a sign, a space or text that
// ends too early fails.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string FIAMCampaignStore::Write(const std::vector<ImageOnlyPopupData>& campaigns) {
    Ordered list = Ordered::array();
    for (const ImageOnlyPopupData& campaign : campaigns) {
        const Metadata& m = campaign.Metadata;
        Ordered meta;
        meta["CampaignName"] = m.CampaignName;
        meta["ImageUrl"] = m.ImageUrl;
        meta["Rewards"] = Text(m.Rewards);
        meta["IconUrl"] = Text(m.IconUrl);
        meta["CustomParams"] = Text(m.CustomParams);
        meta["CampaignDurationInHours"] = m.CampaignDurationInHours ? Ordered(*m.CampaignDurationInHours) : Ordered(nullptr);
        meta["ReceivedAtUtc"] = m.ReceivedAtUtc ? Ordered(FormatUtc(*m.ReceivedAtUtc)) : Ordered(nullptr);
        Ordered entry;
        entry["OkButton"] = WriteButton(campaign.OkButton);
        entry["CloseButton"] = WriteButton(campaign.CloseButton);
        entry["Metadata"] = std::move(meta);
        list.push_back(std::move(entry));
    }
    Ordered root;
    root["Campaigns"] = std::move(list);
    // With the replace handler, invalid UTF-8 in a text becomes the replacement character; the
    // default handler would throw and nothing would be written.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<ImageOnlyPopupData> FIAMCampaignStore::Read(const nlohmann::json& root, size_t* dropped) {
    std::vector<ImageOnlyPopupData> campaigns;
    size_t bad = 0;
    // A null root or list means no campaigns and counts nothing as dropped. A root or list of
    // another wrong type counts as one, however much it held.
    if (root.is_object()) {
        auto list = root.find("Campaigns");
        if (list != root.end() && list->is_array()) {
            for (const auto& entry : *list) {
                if (auto campaign = ReadCampaign(entry)) campaigns.push_back(std::move(*campaign));
                else ++bad;
            }
        } else if (list != root.end() && !list->is_null()) {
            ++bad;
        }
    } else if (!root.is_null()) {
        ++bad;
    }
    if (dropped != nullptr) *dropped = bad;
    return campaigns;
}

std::string FIAMCampaignStore::FormatUtc(const DateTime& time) {
    char text[40];
    // The ticks beyond the whole second, padded to seven digits: 1500 ticks are written as
    // .0001500.
    const long long fraction = time.Ticks() % TimeSpan::TicksPerSecond;
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second(), fraction);
    return text;
}

std::optional<DateTime> FIAMCampaignStore::ParseUtc(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The length test comes first because the checks after it index fixed positions. Twenty
    // characters is the shortest form, as in 2024-03-05T07:08:09Z.
    if (text.size() < 20 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
        text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
        return std::nullopt;
    size_t at = 19;
    int64_t fraction = 0;
    if (text[at] == '.') {
        ++at;
        size_t digits = 0;
        // Stops after seven digits, so an eighth is left over and fails the check for the final Z.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: .25 reads as 25 and five more zeros make it
        // 2500000, a quarter of a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    // The Z must be the last character, so offsets such as +01:00 and trailing text are refused.
    if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
    DateTime date;
    // Digits checks only the form; whether the parts make a real date is decided here.
    if (!DateTime::TryFromParts(year, month, day, hour, minute, second, date)) return std::nullopt;
    return date.AddTicks(fraction);
}
