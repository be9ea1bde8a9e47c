/*
 * Takes in-app messages from the plug-in, queues them for the registered callbacks and keeps
 * image-only campaigns with their pictures on disk. Initialize reads the store on a worker, and
 * only after OnStoreRead has filled the list in memory does the plug-in start, so no message meets
 * a half-loaded store. That list is the working copy: changes go through SaveCampaigns, which
 * replaces it and then hands the text to the save writer. Disk and picture work hops between
 * worker jobs and the main thread, and those hops hold a weak reference to `alive` so a late
 * answer does not touch a destroyed manager.
 */
#include "services/fiam/FIAMManager.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/PngCodec.h"
#include "engine/services/TextureDownloader.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/WorkerPool.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/utils/Guid.h"
#include "foundation/utils/RemoteNumbers.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/messaging/InAppMessagingSdk.h"
#include "services/fiam/FIAMCampaignStore.h"
#include "services/fiam/SkarnLib/Utils.h"

#include <algorithm>
#include <cmath>
#include <system_error>

using Darvost::SkarnLib::Runtime::Common::Utils;

namespace {

void Warn(const std::string& text) { Utils::SkarnLibLogWarning(FIAMManager::TAG, text); }

// The image file's time as a start for a campaign that has none (the platform keeps no creation time).
std::optional<DateTime> FileTime(const std::filesystem::path& path) {
    // The error-code form reports a missing or unreadable file as no time instead of throwing.
    std::error_code error;
    auto written = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    // file_clock and system_clock differ by a fixed offset; measure it once, now.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    // A file written two hours ago is two hours behind its own clock's present, so the result is
    // two hours before the system clock's present.
    return DateTime::FromTimePoint(system);
}

} // namespace

void FIAMManager::Init() {
    storeFile = std::make_shared<engine::JsonDataFile>(STORAGE_PATH, "[FIAMManager]",
                                                        engine::JsonLimits{FIAMCampaignStore::MaxFileBytes, 16});
}

std::filesystem::path FIAMManager::StorePath() { return engine::DataFolder::File(STORAGE_PATH); }

std::filesystem::path FIAMManager::MediaFolder() { return engine::DataFolder::File(CAMPAIGN_MEDIA_FOLDER); }

void FIAMManager::Initialize() {
    // Set before the work is queued, so a second call made while the store is still being read
    // does not start another read.
    if (initializeRequested) return;
    initializeRequested = true;
    if (!storeFile) Init();
    std::weak_ptr<bool> weak = alive;
    // The job holds its own share of the reader, which therefore stays valid even if the manager
    // goes away or drops its pointer meanwhile.
    std::shared_ptr<engine::JsonDataFile> file = storeFile;
    const std::filesystem::path media = MediaFolder();
    // The store and the media folder are disk work: off the frame.
    engine::WorkerPool::Shared().Enqueue([this, weak, file, media] {
        std::error_code error;
        std::filesystem::create_directories(media, error);
        engine::JsonDataFile::Result read = file->Load();
        size_t dropped = 0;
        std::vector<ImageOnlyPopupData> campaigns = FIAMCampaignStore::Read(read.Value, &dropped);
        if (dropped > 0)
            engine::Log::Warning("[FIAMManager] Initialize: " + std::to_string(dropped) +
                                 " stored campaigns could not be read and are left out");
        // Only the Unreadable outcome blocks later writes; the other outcomes leave the store open
        // for saving.
        const bool readable = read.State != engine::JsonDataFile::Outcome::Unreadable;
        engine::MainThread::Post([this, weak, campaigns = std::move(campaigns), readable]() mutable {
            // This runs on the main thread, so the test and the use of `this` after it are one
            // uninterrupted step there.
            if (weak.expired()) return;
            OnStoreRead(std::move(campaigns), readable);
        });
    });
}

// The order matters. The list is assigned whole, so a campaign added earlier would be lost, and
// SaveCampaigns writes nothing until `storeLoaded` is set; the plug-in therefore starts last.
// Without `storeFile` the manager still works, but its campaigns live in memory only.
void FIAMManager::OnStoreRead(std::vector<ImageOnlyPopupData> campaigns, bool readable) {
    stored = std::move(campaigns);
    storeLoaded = true;
    // A store that cannot be read now is never overwritten.
    if (!readable) storeFile.reset();
    StartPlugin();
}

void FIAMManager::StartPlugin() {
    std::weak_ptr<bool> weak = alive;
    sdk::SdkRegistry::InAppMessaging().Initialize([this, weak](const std::string& json) {
        if (!weak.expired()) OnMessageReceived(json);
    });
}

void FIAMManager::OnOkClick() { sdk::SdkRegistry::InAppMessaging().OnOk(); }

void FIAMManager::OnCloseClick() { sdk::SdkRegistry::InAppMessaging().OnClose(); }

// The two ids come from separate events: the first belongs to
// UnregisterModalMessageReceivedCallback, the second to UnregisterImageOnlyMessageReceiveCallback.
std::pair<FIAMManager::CallbackId, FIAMManager::CallbackId>
FIAMManager::RegisterInAppMessageCallback(ModalCallback onModal, ImageOnlyCallback onImageOnly) {
    return {RegisterModalMessageReceivedCallback(std::move(onModal)),
            RegisterImageOnlyMessageReceiveCallback(std::move(onImageOnly))};
}

FIAMManager::CallbackId FIAMManager::RegisterModalMessageReceivedCallback(ModalCallback callback) {
    return _onModalMessageReceived.Add(std::move(callback));
}

FIAMManager::CallbackId FIAMManager::RegisterImageOnlyMessageReceiveCallback(ImageOnlyCallback callback) {
    return _onImageOnlyMessageReceived.Add(std::move(callback));
}

void FIAMManager::UnregisterModalMessageReceivedCallback(CallbackId id) { _onModalMessageReceived.Remove(id); }

void FIAMManager::UnregisterImageOnlyMessageReceiveCallback(CallbackId id) { _onImageOnlyMessageReceived.Remove(id); }

// One member that is not a string rejects the whole message, so the parsers can read members
// without checking types. Each failing return fills `error`, which OnMessageReceived logs.
std::optional<FIAMManager::Message> FIAMManager::ReadMessage(std::string_view json, std::string& error) {
    engine::JsonRead read = engine::ReadBoundedJson(json, {MaxMessageBytes, 4});
    if (!read) {
        error = read.Error;
        return std::nullopt;
    }
    if (!read.Value->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Message message;
    for (const auto& [key, value] : read.Value->items()) {
        if (!value.is_string()) {
            error = "the member \"" + key + "\" is not a string";
            return std::nullopt;
        }
        message[key] = value.get<std::string>();
    }
    return message;
}

std::optional<std::string> FIAMManager::Get(const Message& message, const std::string& key) {
    auto it = message.find(key);
    if (it == message.end()) return std::nullopt;
    return it->second;
}

// The text is an action name, optionally followed by a colon and a parameter. Only the first colon
// splits, so "A:b:c" gives the name "A" and the parameter "b:c". Without a colon the whole text is
// the name and the parameter stays unset, while "A:" sets an empty one. An unknown name gives no
// button.
std::optional<PopupButton> FIAMManager::ParseButton(const std::string& label, const std::optional<std::string>& raw) {
    if (!raw || raw->empty()) return std::nullopt;
    const size_t colon = raw->find(':');
    const std::string name = raw->substr(0, colon);
    std::optional<PopupButtonActionType> action = PopupButton::ActionFromName(name);
    if (!action) return std::nullopt;
    PopupButton button;
    button.Text = label;
    button.ActionType = *action;
    if (colon != std::string::npos) button.ActionParam = raw->substr(colon + 1);
    return button;
}

// A missing title, body or label becomes empty text, but a missing or unknown action leaves its
// button out.
ModalPopupData FIAMManager::ParseModalMessage(const Message& message) {
    ModalPopupData data;
    data.Title = Get(message, "Title").value_or("");
    data.Message = Get(message, "Body").value_or("");
    data.OkButton = ParseButton(Get(message, "ButtonText").value_or(""), Get(message, "CustomData__OkAction"));
    data.CloseButton = ParseButton("Close", Get(message, "CustomData__CloseAction"));
    return data;
}

ImageOnlyPopupData FIAMManager::ParseImageOnlyMessage(const Message& message, const DateTime& now) {
    ImageOnlyPopupData data;
    data.OkButton = ParseButton("", Get(message, "CustomData__OkAction"));
    // An image-only popup gets a default button when its action is missing or unknown, so
    // `OkButton` is set on every result of this parser.
    if (!data.OkButton) data.OkButton = PopupButton{};
    data.CloseButton = ParseButton("Close", Get(message, "CustomData__CloseAction"));
    Metadata& m = data.Metadata;
    m.CampaignName = Get(message, "CustomData__CampaignName").value_or("");
    m.ImageUrl = Get(message, "CustomData__ImageUrl").value_or("");
    m.Rewards = Get(message, "CustomData__Rewards");
    m.IconUrl = Get(message, "CustomData__Icon");
    m.CustomParams = Get(message, "CustomData__CustomParams");
    if (auto hours = Get(message, "CustomData__CampaignDurationInHours")) {
        // A decimal number; anything else (or out of range) is no time limit.
        const nlohmann::json value = engine::ReadBoundedJsonValue(*hours, {64, 1});
        if (value.is_number())
            m.CampaignDurationInHours = RemoteNumbers::ToFinite(value, 0, FIAMCampaignStore::MaxDurationHours);
    }
    m.ReceivedAtUtc = now;
    return data;
}

// Only a message that cannot be read or has no type is dropped here with a log line. A type other
// than the two below adds nothing to the queue.
void FIAMManager::OnMessageReceived(const std::string& json) {
    std::string error;
    std::optional<Message> message = ReadMessage(json, error);
    if (!message) {
        engine::Log::Error("[FIAMManager] OnMessageReceived: the message is dropped: " + error);
        return;
    }
    std::optional<std::string> type = Get(*message, "Type");
    if (!type) {
        Warn("Missing message type");
        return;
    }
    if (*type == "Modal") {
        _popupQueue.push_back(ParseModalMessage(*message));
    } else if (*type == "ImageOnly") {
        ImageOnlyPopupData campaign = ParseImageOnlyMessage(*message, DeviceClock::UtcNow());
        // The queue takes its own copy, with the picture address as the message gave it; the path
        // cached later changes the stored campaign, not this one.
        _popupQueue.push_back(campaign);
        std::vector<ImageOnlyPopupData> campaigns = LoadCampaigns();
        // The campaign name is the identity in the store. A repeated message replaces the earlier
        // entry, moves to the end of the list and starts its duration afresh.
        std::erase_if(campaigns, [&](const ImageOnlyPopupData& c) {
            return c.Metadata.CampaignName == campaign.Metadata.CampaignName;
        });
        campaign.Metadata.ReceivedAtUtc = DeviceClock::UtcNow();
        campaigns.push_back(campaign);
        SaveCampaigns(campaigns);
        DownloadAndCacheCampaignMedia(campaign);
    }
    TryProcessNext();
}

// Delivers at most one message per call. The flag turns away a nested call made from inside a
// callback, so two deliveries do not overlap.
void FIAMManager::TryProcessNext() {
    if (_isProcessing || _popupQueue.empty()) return;
    _isProcessing = true;
    // The message leaves the queue before the callbacks run, so a callback that brings in another
    // message can change the queue without touching the one being shown.
    Queued next = std::move(_popupQueue.front());
    _popupQueue.pop_front();
    // An exception escaping here would leave `_isProcessing` set, and every later call would
    // return at the top.
    try {
        if (auto* modal = std::get_if<ModalPopupData>(&next)) _onModalMessageReceived.Invoke(*modal);
        else _onImageOnlyMessageReceived.Invoke(std::get<ImageOnlyPopupData>(next));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[FIAMManager] TryProcessNext: ") + e.what());
    }
    _isProcessing = false;
}

// Reading also cleans up: expired campaigns leave the memory copy and the store, and their cached
// files are queued for deletion. It saves only when something was removed.
std::vector<ImageOnlyPopupData> FIAMManager::LoadCampaigns() {
    std::vector<ImageOnlyPopupData> active = CleanupExpiredAndReturnActive(stored);
    if (active.size() < stored.size()) SaveCampaigns(active);
    return active;
}

// Memory is updated first and in every case, so the next LoadCampaigns sees the change even when
// nothing may be written to disk.
void FIAMManager::SaveCampaigns(const std::vector<ImageOnlyPopupData>& campaigns) {
    stored = campaigns;
    if (!storeLoaded || !storeFile) return;
    engine::SaveWriter::Shared().Submit(StorePath(), FIAMCampaignStore::Write(campaigns));
}

std::vector<ImageOnlyPopupData>
FIAMManager::CleanupExpiredAndReturnActive(const std::vector<ImageOnlyPopupData>& campaigns) {
    std::vector<ImageOnlyPopupData> active;
    const DateTime now = DeviceClock::UtcNow();
    for (const ImageOnlyPopupData& campaign : campaigns) {
        const Metadata& m = campaign.Metadata;
        // Without a duration a campaign does not expire, and only a newer message of the same name
        // replaces it.
        if (!m.CampaignDurationInHours) {
            active.push_back(campaign);
            continue;
        }
        std::optional<DateTime> start = m.ReceivedAtUtc;
        // Helps only once `ImageUrl` names a cached file; MediaFile gives none for a web address.
        if (!start && !m.ImageUrl.empty())
            if (auto file = MediaFile(m.ImageUrl)) start = FileTime(*file);
        // A limited campaign with no known start counts as expired, as it would otherwise never
        // end. With 24 hours the limit is 86400 seconds after the start, and the campaign is still
        // kept at that exact moment.
        const bool expired =
            !start || now > start->AddSeconds(*m.CampaignDurationInHours * 3600.0);
        if (expired) DeleteCampaignFilesIfExist(m);
        else active.push_back(campaign);
    }
    return active;
}

void FIAMManager::DeleteCampaignFilesIfExist(const Metadata& metadata) {
    std::vector<std::filesystem::path> files;
    // Both paths pass through MediaFile, so stored text cannot name a file outside the media
    // folder for deletion, and a picture that was never cached adds nothing to the list.
    for (const std::string* path : {&metadata.ImageUrl, metadata.IconUrl ? &*metadata.IconUrl : nullptr})
        if (path != nullptr && !path->empty())
            if (auto file = MediaFile(*path)) files.push_back(*file);
    if (files.empty()) return;
    engine::WorkerPool::Shared().Enqueue([files] {
        for (const auto& file : files) {
            std::error_code error;
            // A file that is already gone is not an error for this call, so it raises no warning.
            std::filesystem::remove(file, error);
            if (error) {
                engine::MainThread::Post([message = error.message()] { Warn("Failed to delete campaign files: " + message); });
                return;
            }
        }
    });
}

// Each forbidden byte becomes an underscore, so "a/b:c" gives "a_b_c". Different names can end up
// the same, as "a/b" and "a:b" do.
std::string FIAMManager::MakeSafeFileName(std::string_view name) {
    if (name.empty()) {
        std::string guid = Guid::NewText();
        std::erase(guid, '-');
        return guid;
    }
    std::string safe;
    for (char c : name) {
        // Read as unsigned, the bytes of non-ASCII letters are 0x80 and above and are kept; as
        // negative chars they would pass for control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        const bool forbidden = u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                               c == '"' || c == '<' || c == '>' || c == '|';
        safe.push_back(forbidden ? '_' : c);
        if (safe.size() >= MaxSafeNameLength) break;
    }
    // No "..", and no leading dot (a hidden file, or a way up).
    for (size_t i = 0; i + 1 < safe.size(); ++i)
        if (safe[i] == '.' && safe[i + 1] == '.') safe[i] = safe[i + 1] = '_';
    // There is at least one character here, because the empty name returned earlier. "a...b" has
    // already become "a__.b", and ".x" becomes "_x".
    if (safe.front() == '.') safe.front() = '_';
    return safe;
}

// Stored paths are outside input, and both deletion and the file time rely on this check to stay
// within the media folder.
std::optional<std::filesystem::path> FIAMManager::MediaFile(std::string_view pathOrName) {
    if (pathOrName.empty() || pathOrName.find("://") != std::string_view::npos) return std::nullopt;
    const std::filesystem::path given(pathOrName);
    const std::filesystem::path folder = MediaFolder();
    std::string name = given.filename().string();
    // The name must already be in safe form. A changed name would point to a different file, so it
    // is refused rather than repaired.
    if (name.empty() || MakeSafeFileName(name) != name) return std::nullopt;
    if (given.is_absolute()) {
        // Both sides are normalised as text, without asking the disk, so "media/./x" and "media/x"
        // have the same parent.
        if (given.parent_path().lexically_normal() != folder.lexically_normal()) return std::nullopt;
    } else if (given.has_parent_path()) {
        return std::nullopt;
    }
    return folder / name;
}

// The file name depends only on the campaign name, which lets a repeated message find the earlier
// picture. An empty campaign name gets a random file name and so does not.
void FIAMManager::DownloadAndCacheCampaignMedia(const ImageOnlyPopupData& campaign) {
    const std::string fileName = MakeSafeFileName(campaign.Metadata.CampaignName) + "_image.png";
    const std::string name = campaign.Metadata.CampaignName;
    std::weak_ptr<bool> weak = alive;
    // The answer carries the campaign's name, not a copy of it, because the list may change while
    // the download runs.
    DownloadOne(campaign.Metadata.ImageUrl, fileName, [this, weak, name](std::optional<std::string> localPath) {
        if (weak.expired() || !localPath) return;
        SetCachedImage(name, *localPath);
    });
}

// Looks the campaign up again by name; one that expired in the meantime is not brought back.
void FIAMManager::SetCachedImage(const std::string& campaignName, const std::string& localPath) {
    std::vector<ImageOnlyPopupData> campaigns = LoadCampaigns();
    auto it = std::find_if(campaigns.begin(), campaigns.end(),
                           [&](const ImageOnlyPopupData& c) { return c.Metadata.CampaignName == campaignName; });
    if (it == campaigns.end()) return;
    // From here on the local path replaces the web address, which lets MediaFile find the picture
    // for clean-up.
    it->Metadata.ImageUrl = localPath;
    if (!it->Metadata.ReceivedAtUtc) it->Metadata.ReceivedAtUtc = DeviceClock::UtcNow();
    SaveCampaigns(campaigns);
}

// A worker checks for a cached file, the main thread starts the download, another worker codes and
// writes the picture, and the main thread reports. An empty address is answered at once, before
// the call returns, and is not counted as pending.
void FIAMManager::DownloadOne(const std::string& url, const std::string& localFileName,
                              std::function<void(std::optional<std::string>)> onCompleted) {
    if (url.empty()) {
        onCompleted(std::nullopt);
        return;
    }
    const std::filesystem::path folder = MediaFolder();
    const std::filesystem::path local = folder / localFileName;
    std::weak_ptr<bool> weak = alive;
    ++pendingMedia;
    // Each way out must call this once: it pairs with the increment above, and a missed call would
    // leave PendingMediaCount too high for good.
    auto finish = [this, weak, onCompleted](std::optional<std::string> path) {
        if (weak.expired()) return;
        --pendingMedia;
        onCompleted(std::move(path));
    };
    engine::WorkerPool::Shared().Enqueue([this, weak, url, folder, local, finish] {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // A failed check reads as not cached, which leads to a download.
        const bool cached = std::filesystem::is_regular_file(local, error);
        engine::MainThread::Post([this, weak, url, local, finish, cached] {
            if (weak.expired()) return;
            // The picture cached for an earlier message of the same campaign is used again.
            if (cached) {
                finish(local.string());
                return;
            }
            engine::TextureDownloader& downloader = Downloader != nullptr ? *Downloader : engine::TextureDownloader::Instance();
            downloader.Download(url).Then([url, local, finish](const engine::Task<engine::PixelBuffer>& task) {
                if (!task.Succeeded()) {
                    Warn("Failed to download " + engine::HttpUrl::ForLog(url) + ": " + task.Error());
                    finish(std::nullopt);
                    return;
                }
                // Coding and writing a picture is slow work, so it leaves the frame again. The
                // lambda owns the picture and needs nothing from the manager.
                engine::WorkerPool::Shared().Enqueue([picture = task.Result(), local, finish] {
                    std::optional<std::vector<uint8_t>> png = engine::PngCodec::Encode(picture);
                    std::string problem = png ? "" : "the picture could not be coded as PNG";
                    // Writing is tried only when coding succeeded, so `png` is not read while
                    // empty and the coding message survives as the reason. The atomic write keeps
                    // a half-written file from being taken for a cached picture later.
                    const bool written =
                        png && engine::FileSystem::WriteAtomic(
                                   local, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()),
                                   &problem);
                    engine::MainThread::Post([local, finish, written, problem] {
                        if (!written) {
                            Warn("Failed to save image to " + local.string() + ": " + problem);
                            finish(std::nullopt);
                            return;
                        }
                        finish(local.string());
                    });
                });
            });
        });
    });
}
