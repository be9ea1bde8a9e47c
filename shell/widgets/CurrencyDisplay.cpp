/*
 * Keeps the gems text in step with the currency manager. Enabling shows the current balance at
 * once, while a later update starts a routine that walks the text from lastBalance to the new
 * value. lastBalance is the shared starting point: it is set on enabling and again when a count
 * ends.
 */
#include "shell/widgets/CurrencyDisplay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "foundation/profile/CurrencyManager.h"
#include "shell/audio/AudioController.h"

namespace {
constexpr float CountDelay = 0.75f;
constexpr float StepDelay = 0.05f;
constexpr int Steps = 10;
constexpr float ChordVolume = 0.15f;
} // namespace

void CurrencyDisplay::Start() {
    subscription = Corvend::CurrencyManager::OnCurrencyUpdated.Add([self = engine::Weak<CurrencyDisplay>(this)](int balance) {
        if (self) self->OnCurrencyUpdated(balance);
    });
}

void CurrencyDisplay::OnDestroy() {
    // An id of 0 means that nothing is subscribed.
    if (subscription != 0) Corvend::CurrencyManager::OnCurrencyUpdated.Remove(subscription);
    subscription = 0;
}

void CurrencyDisplay::OnEnable() {
    Corvend::CurrencyManager* currency = Corvend::CurrencyManager::Instance();
    int balance = currency ? currency->GetCurrentGemsBalance() : 0;
    Show(balance);
    lastBalance = balance;
}

void CurrencyDisplay::OnCurrencyUpdated(int newBalance) {
    // A hidden display has nothing to animate; it shows the balance when it is enabled again.
    if (!GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(CountUp(newBalance));
}

engine::Routine CurrencyDisplay::CountUp(int newBalance) {
    co_await engine::WaitForSeconds(CountDelay);
    int shown = lastBalance;
    // Integer division drops the remainder: from 100 to 125 the step is 2, and the loop ends at
    // 120.
    int step = (newBalance - lastBalance) / Steps;
    for (int i = 0; i < Steps; ++i) {
        shown += step;
        Show(shown);
        if (Corvend::AudioController* audio = Corvend::AudioController::Instance())
            audio->PlayClipLow(audio->addGemsSoundChord, ChordVolume);
        co_await engine::WaitForSeconds(StepDelay);
    }
    // Makes up the dropped remainder, here from 120 to 125. A change of less than ten has a step
    // of 0 and becomes visible only here.
    Show(newBalance);
    lastBalance = newBalance;
}

void CurrencyDisplay::Show(int balance) {
    if (engine::Text* text = txtGemsBalance.Get()) text->SetText(engine::NumberFormat::N0(static_cast<int64_t>(balance)));
}
