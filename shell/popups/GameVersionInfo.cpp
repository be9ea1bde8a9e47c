/*
 * Fills each process-wide build value only while it is empty, so different objects may supply
 * different values.
 */
#include "shell/popups/GameVersionInfo.h"

void GameVersionInfo::Awake() {
    if (buildVersion.empty()) buildVersion = BuildVersion;
    if (buildNumber.empty()) buildNumber = BuildNumber;
    if (buildTime.empty()) buildTime = BuildTime;
}

void GameVersionInfo::ResetForTests() {
    buildVersion.clear();
    buildNumber.clear();
    buildTime.clear();
}
