/*
 * Waits ShowSeconds from Start, then looks up the navigation and loads normal gameplay; with no
 * navigation by then it only logs an error.
 */
#include "app/TitleHandOver.h"

#include "engine/core/Log.h"
#include "shell/navigation/NavigationController.h"

namespace app {

void TitleHandOver::Start() {
    Invoke(InvokeName, ShowSeconds, [] {
        if (NavigationController* navigation = NavigationController::Instance())
            navigation->LoadGameplayNormal();
        else
            engine::Log::Error("[TitleHandOver] Start: no navigation to leave the title with");
    });
}

} // namespace app
