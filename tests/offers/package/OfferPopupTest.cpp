/*
 * Checks the popup's fade, its close button and a widget's tap on bare scene objects, with no
 * facade started. The fixture wires a popup by hand, and each test then steps time and reads the
 * state, the transparency and the scale between steps. The opened and closed notices are recorded
 * in order, since other code relies on hearing each once.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "offers/package/UI/OfferPopup.h"
#include "offers/package/UI/OfferWidget.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

namespace {

using Pemrak::ExternalOffers::UI::OfferPopup;
using Pemrak::ExternalOffers::UI::OfferPopupBase;
using Pemrak::ExternalOffers::UI::OfferPopupState;

// A popup as a template makes it: a fade group, a panel, no facade.
class OfferPopupTest : public ::testing::Test {
protected:
    OfferPopupTest() {
        driver.LoadEmptyScene();
        engine::GameObject& root = driver.Runtime.Scenes().ActiveScene()->CreateObject("Popup");
        // Deactivated before the components are added, so the popup starts hidden, and Open has to
        // activate it.
        root.SetActive(false);
        group = &root.AddComponent<engine::CanvasGroup>();
        group->Alpha = 0;
        panel = &root.CreateChild("Panel");
        popup = &root.AddComponent<OfferPopup>();
        popup->_canvasGroup = group;
        popup->_panel = panel;
        popup->Opened.Add([this](OfferPopupBase&) { notices.push_back("opened"); });
        popup->Closed.Add([this](OfferPopupBase&) { notices.push_back("closed"); });
    }
    float Scale() const { return panel->GetTransform().LocalScale().x; }

    testing_support::FrameDriver driver;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* panel = nullptr;
    OfferPopup* popup = nullptr;
    std::vector<std::string> notices;
};

TEST_F(OfferPopupTest, ACloseHalfwayFadesBackFromWhereTheOpeningWas) {
    popup->Open();
    EXPECT_EQ(notices, std::vector<std::string>{"opened"}) << "raised at the start";
    driver.StepSeconds(0.125);
    // An eighth of a second leaves the fade somewhere in the middle. This value is the mark the
    // closing has to start from.
    const float alpha = group->Alpha;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);
    popup->Close(false);
    EXPECT_EQ(popup->State(), OfferPopupState::Closing);
    // If closing began at full opacity, the popup would flash here. The first frame may therefore
    // not be brighter than the mark.
    driver.Step();
    EXPECT_LE(group->Alpha, alpha);
    driver.StepSeconds(0.26);
    EXPECT_EQ(popup->State(), OfferPopupState::Closed);
    EXPECT_FLOAT_EQ(Scale(), OfferPopupBase::ScaleFrom);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(notices, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(OfferPopupTest, AnInstantCloseAndAZeroDurationChangeAtOnce) {
    popup->Open();
    popup->Close(true);
    EXPECT_EQ(popup->State(), OfferPopupState::Closed);
    EXPECT_FLOAT_EQ(group->Alpha, 0.f);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    // Only a popup that is not yet closed raises the notice, so the count stays at one opened and
    // one closed.
    popup->Close(true);
    EXPECT_EQ(notices.size(), 2u) << "closing a closed popup raises nothing";

    // With no duration the popup is fully open when Open returns. No frame is stepped before the
    // checks.
    popup->_animationDuration = 0;
    popup->Open();
    EXPECT_EQ(popup->State(), OfferPopupState::Opened);
    EXPECT_FLOAT_EQ(group->Alpha, 1.f);
}

TEST_F(OfferPopupTest, ClosingBeforeTheDelayCancelsTheCloseButtonsReveal) {
    engine::GameObject& close = panel->CreateChild("BtnClose");
    popup->_closeButton = &close.AddComponent<engine::Button>();
    popup->SetCloseButtonDelay(2);
    popup->Open();
    EXPECT_FALSE(close.ActiveSelf());
    driver.StepSeconds(1);
    popup->Close(true);
    // A negative delay is stored as 0. It takes effect at the next opening and does not show the
    // button of the closed popup.
    popup->SetCloseButtonDelay(-3);
    EXPECT_EQ(popup->CloseButtonDelay(), 0.f);
    // One second before the close and 1.5 after it make 2.5, past the 2 second delay, so a reveal
    // still pending would have shown the button.
    driver.StepSeconds(1.5);
    EXPECT_FALSE(close.ActiveSelf()) << "no reveal after the popup closed";
    popup->Open();
    EXPECT_TRUE(close.ActiveSelf()) << "without a delay it shows at once";
}

TEST_F(OfferPopupTest, AWidgetTapIsRaisedWithoutAFacade) {
    engine::GameObject& object = driver.Runtime.Scenes().ActiveScene()->CreateObject("Widget");
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& widget = object.AddComponent<Pemrak::ExternalOffers::UI::OfferWidget>();
    widget.Bind("s", "e");
    int taps = 0;
    widget.Clicked.Add([&taps](auto&) { ++taps; });
    // The tap reaches the widget's own listeners even though no facade is there to open a popup.
    button.OnClick.Invoke();
    EXPECT_EQ(taps, 1);
}

} // namespace
