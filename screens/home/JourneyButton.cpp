#include "screens/home/JourneyButton.h"

#include "engine/ui/Text.h"
#include "foundation/userdata/TilvaroUserData.h"

std::string JourneyButton::ProgressText(int journeyLevel) { return "LVL: " + std::to_string(journeyLevel); }

void JourneyButton::OnEnable() {
    if (engine::Text* text = txtProgress.Get())
        text->SetText(ProgressText(TilvaroUserData::Instance().SecuredData.JourneyLevel));
}
