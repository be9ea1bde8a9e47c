/*
 * Runs the life of a popup, from filling a layout through fading in and handling a press to fading
 * out. Showing either layout goes through Dismiss, which stops running routines and cancels the
 * previous picture load, so one popup replaces another cleanly. Modal presses carry their data in
 * the click callbacks, whereas image-only presses read it from members. The closing flag spans a
 * press and its fade-out, and the layout is switched off at the end of that fade. Pictures come
 * from the media folder when possible and otherwise from a download.
 */
#include "services/fiam/FIAMPopupUI.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/ImageDecoder.h"
#include "engine/services/TextureDownloader.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/TaskUtils.h"
#include "engine/tasks/WorkerPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "services/fiam/FIAMManager.h"
#include "services/fiam/SkarnLib/Utils.h"

#include <algorithm>

using Darvost::SkarnLib::Runtime::Common::Utils;

namespace {

// The suffix is added after normalizing, so "_impression", "_click" and "_close" reach the event
// name unchanged.
void TrackCampaign(const ImageOnlyPopupData& data, const char* suffix) {
    AnalyticsManager::LogEvent(Utils::NormalizeTrackingEventName(data.Metadata.CampaignName) + suffix);
}

// What reading a cached picture found, told apart so a read failure is named.
struct LocalPicture {
    // Empty when the read gave no bytes or decoding produced no picture; the fetch then falls back
    // to the download.
    std::optional<engine::PixelBuffer> Picture;
    // Filled for a failed or refused read. When it stays empty, the fallback to the download
    // happens without a warning.
    std::string ReadError;
};

} // namespace

void FIAMPopupUI::Warn(const std::string& text) { Utils::SkarnLibLogWarning(TAG, text); }

void FIAMPopupUI::SetHitTester(bool enabled) {
    if (engine::CanvasGroup* group = _modalPopupCanvasGroup.Get()) group->BlocksRaycasts = enabled;
}

bool FIAMPopupUI::HitTesterEnabled() const {
    engine::CanvasGroup* group = _modalPopupCanvasGroup.Get();
    return group != nullptr && group->BlocksRaycasts;
}

void FIAMPopupUI::Interactable(bool interactable) {
    if (engine::CanvasGroup* group = _modalPopupCanvasGroup.Get()) group->Interactable = interactable;
}

void FIAMPopupUI::Dismiss() {
    // Stopped before the load is cancelled, so a waiting FetchAndShowImage does not go on to
    // report the cancellation as a failed load.
    StopAllRoutines();
    imageLoad.Cancel();
    // A cancelled source stays cancelled, so the next download needs a token from a new one.
    imageLoad = engine::CancellationTokenSource();
    if (engine::CanvasGroup* group = _modalPopupCanvasGroup.Get()) group->Alpha = 0;
    Interactable(false);
    SetHitTester(false);
    if (engine::GameObject* modal = _modalPopup.Get()) modal->SetActive(false);
    if (engine::GameObject* image = _imageOnlyPopup.Get()) image->SetActive(false);
    // The stopped routines may include a fade-out, which would otherwise have cleared this flag;
    // left set, it would block presses on the next popup.
    closing = false;
}

// Stays true during a fade-out, because the layout is deactivated after the fade ends.
bool FIAMPopupUI::IsDisplaying() const {
    const engine::GameObject* modal = _modalPopup.Get();
    const engine::GameObject* image = _imageOnlyPopup.Get();
    return (modal != nullptr && modal->ActiveInHierarchy()) || (image != nullptr && image->ActiveInHierarchy());
}

void FIAMPopupUI::Show(const ModalPopupData& data, PopupColor color, std::shared_ptr<IFIAMPopupHandler> handler) {
    if (engine::Text* title = _modalPopupTitle.Get()) title->SetText(data.Title);
    if (engine::Text* body = _modalPopupBodyText.Get()) {
        // The clamp keeps a negative limit from becoming a huge size_t. With the default 200, a
        // 250-byte message becomes its first 200 bytes plus "...", while one of exactly 200 is
        // shown whole.
        const size_t limit = static_cast<size_t>(std::max(0, MaxTextLength));
        body->SetText(data.Message.size() <= limit ? data.Message : data.Message.substr(0, limit) + "...");
    }
    if (engine::Text* okText = _modalPopupOkButtonText.Get()) okText->SetText(data.OkButton ? data.OkButton->Text : "");
    // The modulo keeps the index inside the eight colours: a value of 9 would pick entry 1.
    const engine::Color c = _colors[static_cast<size_t>(color) % _colors.size()];
    if (engine::Text* title = _modalPopupTitle.Get()) title->SetColor({c.r, c.g, c.b, 0.75f});
    if (engine::Image* okImage = _modalPopupOkButtonImage.Get()) okImage->SetColor(c);

    engine::Image* okImage = _modalPopupOkButtonImage.Get();
    engine::Image* closeImage = _modalPopupCloseButtonImage.Get();
    _modalPopupButtonOk = okImage != nullptr ? okImage->GetGameObject().GetComponent<engine::Button>() : nullptr;
    _modalPopupButtonClose = closeImage != nullptr ? closeImage->GetGameObject().GetComponent<engine::Button>() : nullptr;
    engine::Weak<FIAMPopupUI> self = this;
    if (engine::Button* ok = _modalPopupButtonOk.Get()) {
        // The view is reused between messages; without clearing, one press would also run the
        // previous message's callback.
        ok->OnClick.Clear();
        // Button and handler are captured by value, since the press comes long after the data
        // reference has expired.
        ok->OnClick.Add([self, button = data.OkButton, handler] {
            if (FIAMPopupUI* view = self.Get()) view->ModalPressed(true, button, handler);
        });
    }
    if (closeImage != nullptr) {
        // A message without a close button hides the one left from the template or an earlier
        // message.
        closeImage->GetGameObject().SetActive(data.CloseButton.has_value());
        if (engine::Button* close = _modalPopupButtonClose.Get(); close != nullptr && data.CloseButton) {
            close->OnClick.Clear();
            close->OnClick.Add([self, button = data.CloseButton, handler] {
                if (FIAMPopupUI* view = self.Get()) view->ModalPressed(false, button, handler);
            });
        }
    }
    // Must come before the layout is activated and the fade started, because it deactivates both
    // layouts and stops all routines. The texts and listeners set above are not affected.
    Dismiss();
    if (engine::GameObject* modal = _modalPopup.Get()) modal->SetActive(true);
    StartRoutine(FadeIn(_fadeInDuration));
}

// The first press wins: the manager hears of it, then the handler, then the fade-out starts. An
// absent manager or handler is skipped and the popup still closes.
void FIAMPopupUI::ModalPressed(bool ok, std::optional<PopupButton> button, std::shared_ptr<IFIAMPopupHandler> handler) {
    if (closing) return;
    closing = true;
    if (FIAMManager* manager = FIAMManager::Instance()) ok ? manager->OnOkClick() : manager->OnCloseClick();
    if (handler) handler->Process(button, std::nullopt);
    StartRoutine(FadeOut(_fadeOutDuration));
}

void FIAMPopupUI::ShowImageOnly(const ImageOnlyPopupData& data, std::shared_ptr<IFIAMPopupHandler> handler) {
    Dismiss();
    if (engine::GameObject* image = _imageOnlyPopup.Get()) image->SetActive(true);
    _imageOnlyHandler = std::move(handler);
    // A copy, because ImageOnlyPressed needs the buttons and metadata after the caller's data may
    // be gone.
    imageOnlyData = data;
    engine::Weak<FIAMPopupUI> self = this;
    if (engine::Button* ok = _imageOnlyPopupOkButton.Get()) {
        ok->OnClick.Clear();
        ok->OnClick.Add([self] {
            if (FIAMPopupUI* view = self.Get()) view->ImageOnlyPressed(true);
        });
    }
    if (engine::Button* close = _imageOnlyPopupCloseButton.Get()) {
        close->GetGameObject().SetActive(true);
        close->OnClick.Clear();
        close->OnClick.Add([self] {
            if (FIAMPopupUI* view = self.Get()) view->ImageOnlyPressed(false);
        });
    }
    // Loading and fading run side by side, so a slow picture does not delay the popup, and the
    // close button works once the fade-in ends.
    StartRoutine(FetchAndShowImage(data.Metadata.ImageUrl));
    StartRoutine(FadeIn(_fadeInDuration));
    TrackCampaign(data, "_impression");
}

void FIAMPopupUI::ImageOnlyPressed(bool ok) {
    if (closing || !imageOnlyData) return;
    closing = true;
    // Copied before the handler runs: if the handler shows another campaign, imageOnlyData
    // changes, yet the event below still names the pressed one.
    const ImageOnlyPopupData data = *imageOnlyData;
    if (FIAMManager* manager = FIAMManager::Instance()) ok ? manager->OnOkClick() : manager->OnCloseClick();
    if (_imageOnlyHandler) _imageOnlyHandler->Process(ok ? data.OkButton : data.CloseButton, data.Metadata);
    StartRoutine(FadeOutImageOnly(_fadeOutDuration));
    TrackCampaign(data, ok ? "_click" : "_close");
}

engine::Routine FIAMPopupUI::FadeIn(float duration) {
    // Raycasts are blocked from the start of the fade, so taps do not reach the screens beneath,
    // while the buttons respond only after full opacity.
    SetHitTester(true);
    co_await Fade(0, 1, duration);
    Interactable(true);
}

engine::Routine FIAMPopupUI::FadeOut(float duration) {
    // Presses are refused at once, but raycasts stay blocked until the popup has faded, so stray
    // taps do not fall through.
    Interactable(false);
    co_await Fade(1, 0, duration);
    SetHitTester(false);
    if (engine::GameObject* modal = _modalPopup.Get()) modal->SetActive(false);
    closing = false;
}

engine::Routine FIAMPopupUI::FadeOutImageOnly(float duration) {
    Interactable(false);
    co_await Fade(1, 0, duration);
    SetHitTester(false);
    // Makes the old picture transparent so it does not appear while the next campaign's picture is
    // loading.
    if (engine::RawImage* picture = _imageOnlyPopupRawImage.Get()) picture->SetColor({0, 0, 0, 0});
    if (engine::GameObject* image = _imageOnlyPopup.Get()) image->SetActive(false);
    closing = false;
}

engine::Routine FIAMPopupUI::Fade(float startAlpha, float endAlpha, float duration) {
    engine::CanvasGroup* group = _modalPopupCanvasGroup.Get();
    if (group == nullptr) co_return;
    engine::Weak<engine::CanvasGroup> weak = group;
    // Also keeps a zero duration out of the division below.
    if (duration <= 0) {
        group->Alpha = endAlpha;
        co_return;
    }
    const float t0 = GetRuntime().Time().TimeSinceStart();
    while (true) {
        // Looked up again after each frame, since the group can be destroyed while the routine
        // waits.
        engine::CanvasGroup* g = weak.Get();
        if (g == nullptr) co_return;
        const float progress = std::clamp((GetRuntime().Time().TimeSinceStart() - t0) / duration, 0.0f, 1.0f);
        if (progress >= 1) {
            g->Alpha = endAlpha;
            co_return;
        }
        g->Alpha = startAlpha + (endAlpha - startAlpha) * progress;
        co_await engine::NextFrame();
    }
}

// The path is taken by value because the routine outlives the call that started it.
engine::Routine FIAMPopupUI::FetchAndShowImage(std::string pathOrUrl) {
    if (pathOrUrl.empty()) {
        Warn("Empty image path/url");
        co_return;
    }
    // A cached picture is read and decoded off the frame; only files of the media folder count.
    if (std::optional<std::filesystem::path> file = FIAMManager::MediaFile(pathOrUrl)) {
        engine::TaskSource<LocalPicture> source;
        // The job captures a copy of the path and the task source but not the view, so components
        // are not touched from the worker thread.
        engine::WorkerPool::Shared().Enqueue([source, path = *file]() mutable {
            LocalPicture found;
            engine::FileSystem::ReadResult read = engine::FileSystem::Read(path, {engine::TextureDownloader::MaxBytes});
            if (read.State == engine::FileReadResult::Outcome::Failed ||
                read.State == engine::FileReadResult::Outcome::Refused) {
                found.ReadError = read.Problem;
            } else if (read && !read.Bytes.empty()) {
                std::string error;
                found.Picture = engine::ImageDecoder::Decode(
                    std::span(reinterpret_cast<const uint8_t*>(read.Bytes.data()), read.Bytes.size()), error);
            }
            // Reached after a failed read as well; the waiting routine resumes when this result is
            // set.
            source.TrySetResult(std::move(found));
        });
        engine::Task<LocalPicture> local = source.GetTask();
        co_await engine::WaitForTask(local);
        if (local.Succeeded()) {
            if (local.Result().Picture) {
                ApplyImage(*local.Result().Picture);
                co_return;
            }
            if (!local.Result().ReadError.empty())
                Warn("Failed to read local image " + file->string() + ": " + local.Result().ReadError);
        }
    }
    // Reached when there is no usable local picture. The token belongs to imageLoad, so Dismiss
    // can cancel this download.
    engine::Task<engine::PixelBuffer> download =
        engine::TextureDownloader::Instance().Download(pathOrUrl, imageLoad.Token());
    co_await engine::WaitForTask(download);
    if (download.Succeeded()) ApplyImage(download.Result());
    else Warn("Failed to load image from " + engine::HttpUrl::ForLog(pathOrUrl) + ": " + download.Error());
}

void FIAMPopupUI::ApplyImage(engine::PixelBuffer picture) {
    engine::RawImage* image = _imageOnlyPopupRawImage.Get();
    if (image == nullptr) return;
    // Read before the picture is moved into the texture. A 920 by 1380 picture gives about 0.667,
    // and a height of zero falls back to 1 instead of dividing.
    const float ratio = picture.Height > 0 ? static_cast<float>(picture.Width) / static_cast<float>(picture.Height) : 1;
    image->SetColor(engine::Color::White());
    image->SetTexture(std::move(picture));
    if (engine::RatioFitter* fitter = image->GetGameObject().GetComponent<engine::RatioFitter>()) fitter->Ratio = ratio;
    if (engine::Button* ok = _imageOnlyPopupOkButton.Get()) ok->GetGameObject().SetAsLastSibling();
}
