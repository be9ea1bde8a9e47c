#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/PixelBuffer.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/tasks/Cancellation.h"
#include "services/fiam/IFIAMPopupHandler.h"
#include "services/fiam/ImageOnlyPopupData.h"
#include "services/fiam/ModalPopupData.h"
#include "services/fiam/PopupColor.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class Text;
} // namespace engine

// The in-app message view, above every screen and kept across scenes: the
// modal text layout and the image-only campaign layout. It fades them in and
// out (scaled time), forwards presses to the game's handler, tells the
// plug-in of OK and Close and sends the campaign's analytics events.
class FIAMPopupUI : public engine::Component {
public:
    static constexpr const char* TAG = "FIAMPopupUI";

    // Set by the template.
    engine::Weak<engine::CanvasGroup> _modalPopupCanvasGroup;
    engine::Weak<engine::GameObject> _modalPopup;
    engine::Weak<engine::GameObject> _modalPopupHeader;
    engine::Weak<engine::Text> _modalPopupTitle;
    engine::Weak<engine::Image> _modalPopupCloseButtonImage;
    engine::Weak<engine::Text> _modalPopupBodyText;
    engine::Weak<engine::Image> _modalPopupOkButtonImage;
    engine::Weak<engine::Text> _modalPopupOkButtonText;
    engine::Weak<engine::GameObject> _imageOnlyPopup;
    engine::Weak<engine::RawImage> _imageOnlyPopupRawImage;
    engine::Weak<engine::Button> _imageOnlyPopupOkButton;
    engine::Weak<engine::Button> _imageOnlyPopupCloseButton;
    std::array<engine::Color, 8> _colors{};
    float _fadeInDuration = 0.3f;
    float _fadeOutDuration = 0.3f;
    int MaxTextLength = 200;

    void Show(const ModalPopupData& data, PopupColor color, std::shared_ptr<IFIAMPopupHandler> handler);
    void ShowImageOnly(const ImageOnlyPopupData& data, std::shared_ptr<IFIAMPopupHandler> handler);
    // Closes both layouts at once, without a fade.
    void Dismiss();
    bool IsDisplaying() const;
    // Whether the pointer-hit tester of the view is on (only while a popup shows).
    bool HitTesterEnabled() const;

private:
    engine::Routine FadeIn(float duration);
    engine::Routine FadeOut(float duration);
    engine::Routine FadeOutImageOnly(float duration);
    engine::Routine Fade(float startAlpha, float endAlpha, float duration);
    engine::Routine FetchAndShowImage(std::string pathOrUrl);
    void ApplyImage(engine::PixelBuffer picture);
    void SetHitTester(bool enabled);
    void Interactable(bool interactable);
    void ModalPressed(bool ok, std::optional<PopupButton> button, std::shared_ptr<IFIAMPopupHandler> handler);
    void ImageOnlyPressed(bool ok);
    static void Warn(const std::string& text);

    engine::Weak<engine::Button> _modalPopupButtonOk;
    engine::Weak<engine::Button> _modalPopupButtonClose;
    std::shared_ptr<IFIAMPopupHandler> _imageOnlyHandler;
    std::optional<ImageOnlyPopupData> imageOnlyData;
    // A press during a fade-out does nothing: the popup is already leaving.
    bool closing = false;
    engine::CancellationTokenSource imageLoad;
};
