/*
 * Fills a countdown widget from one LadyBugConfig, whose Id also picks the icon; other configs
 * change nothing.
 */
#include "screens/goalpanel/LadyBugRequirements.h"

#include "play/levels/LadyBugConfig.h"

void LadyBugRequirements::SetData(const LevelDesign::ModeConfigData* config) {
    const auto* bug = dynamic_cast<const LevelDesign::LadyBugConfig*>(config);
    if (bug == nullptr) return;
    LadyBugID = bug->Id;
    SetIcon(bug->Id);
    Show(bug->Amount);
}
