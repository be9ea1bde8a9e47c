#pragma once

#include "engine/core/Event.h"
#include "engine/platform/JsonDataFile.h"
#include "foundation/core/Darvost/SkarnLib/Runtime/Common/MonoSingleton.h"
#include "services/fiam/ImageOnlyPopupData.h"
#include "services/fiam/ModalPopupData.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class TextureDownloader;
}

// The game's end of the in-app messaging plug-in: parses each message into a
// modal text or an image-only campaign and hands it to the registered
// callbacks; keeps every image-only campaign in a small store of the data
// folder until its duration ends, and caches its picture in a media folder
// so it can be shown again without the network. Lives in the first scene and
// across every later one.
//
// The store is read once, off the frame, when the manager starts; from then
// on it is kept in memory and written back by the save writer.
class FIAMManager : public Darvost::SkarnLib::Runtime::Common::MonoSingleton<FIAMManager> {
public:
    static constexpr const char* TAG = "FIAMManager";
    static constexpr const char* STORAGE_PATH = "stored_fiam_campaigns.json";
    static constexpr const char* CAMPAIGN_MEDIA_FOLDER = "campaign_media";
    // A message is one flat object of a few short strings.
    static constexpr size_t MaxMessageBytes = 64 * 1024;
    // Longest file name made from a campaign name, before its suffix.
    static constexpr size_t MaxSafeNameLength = 96;

    using Message = std::map<std::string, std::string>;
    using ModalCallback = std::function<void(std::optional<ModalPopupData>)>;
    using ImageOnlyCallback = std::function<void(ImageOnlyPopupData)>;
    using CallbackId = uint64_t;

    // Starts the plug-in once the store is read; creates the media folder.
    void Initialize();
    bool IsStoreLoaded() const { return storeLoaded; }

    // The plug-in's entry point: one message as JSON text.
    void OnMessageReceived(const std::string& json);
    void OnOkClick();
    void OnCloseClick();

    std::pair<CallbackId, CallbackId> RegisterInAppMessageCallback(ModalCallback onModal, ImageOnlyCallback onImageOnly);
    CallbackId RegisterModalMessageReceivedCallback(ModalCallback callback);
    CallbackId RegisterImageOnlyMessageReceiveCallback(ImageOnlyCallback callback);
    void UnregisterModalMessageReceivedCallback(CallbackId id);
    void UnregisterImageOnlyMessageReceiveCallback(CallbackId id);

    // The stored campaigns that have not expired, in the order they were added.
    std::vector<ImageOnlyPopupData> LoadCampaigns();

    // The message's members, all strings; none (with the reason) for anything else.
    static std::optional<Message> ReadMessage(std::string_view json, std::string& error);
    static ModalPopupData ParseModalMessage(const Message& message);
    static ImageOnlyPopupData ParseImageOnlyMessage(const Message& message, const DateTime& now);
    static std::optional<PopupButton> ParseButton(const std::string& label, const std::optional<std::string>& raw);
    static std::optional<std::string> Get(const Message& message, const std::string& key);

    // A file name made from outside text: no path separators or characters
    // file names cannot hold, no "..", no leading dot, bounded length; an
    // empty name gets a fresh random one.
    static std::string MakeSafeFileName(std::string_view name);
    static std::filesystem::path MediaFolder();
    // The cached file a stored path names: only a file of the media folder
    // under a safe name (a relative name is taken inside it). None for
    // anything else, such as a web address.
    static std::optional<std::filesystem::path> MediaFile(std::string_view pathOrName);
    static std::filesystem::path StorePath();

    // Where pictures are fetched; the engine's downloader when null.
    engine::TextureDownloader* Downloader = nullptr;
    // Downloads and cache writes under way.
    int PendingMediaCount() const { return pendingMedia; }

protected:
    void Init() override;

private:
    using Queued = std::variant<ModalPopupData, ImageOnlyPopupData>;

    void OnStoreRead(std::vector<ImageOnlyPopupData> campaigns, bool readable);
    void StartPlugin();
    void TryProcessNext();
    void SaveCampaigns(const std::vector<ImageOnlyPopupData>& campaigns);
    std::vector<ImageOnlyPopupData> CleanupExpiredAndReturnActive(const std::vector<ImageOnlyPopupData>& campaigns);
    static void DeleteCampaignFilesIfExist(const Metadata& metadata);
    void DownloadAndCacheCampaignMedia(const ImageOnlyPopupData& campaign);
    void DownloadOne(const std::string& url, const std::string& localFileName,
                     std::function<void(std::optional<std::string>)> onCompleted);
    void SetCachedImage(const std::string& campaignName, const std::string& localPath);

    std::deque<Queued> _popupQueue;
    bool _isProcessing = false;
    engine::Event<std::optional<ModalPopupData>> _onModalMessageReceived;
    engine::Event<ImageOnlyPopupData> _onImageOnlyMessageReceived;

    bool initializeRequested = false;
    bool storeLoaded = false;
    std::vector<ImageOnlyPopupData> stored;
    std::shared_ptr<engine::JsonDataFile> storeFile;
    int pendingMedia = 0;
    // Outlives the manager in worker jobs, so a late answer finds it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
