/*
 * Turns a click into an opened link: the finder maps the click's world position to a URL, and
 * OpenLink checks that before opening it. With no finder set or no link found, the click does
 * nothing.
 */
#include "foundation/utils/LinkOpener.h"

#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/UrlOpener.h"

// One finder shared by all instances, set through the returned reference.
LinkOpener::LinkFinder& LinkOpener::FindLinkAt() {
    static LinkFinder finder;
    return finder;
}

void LinkOpener::OnPointerClick(engine::PointerEventData& eventData) {
    const LinkFinder& finder = FindLinkAt();
    if (!finder) return;
    std::optional<std::string> link = finder(*this, eventData.WorldPosition);
    if (!link) return;
    OpenLink(*link);
}

bool LinkOpener::OpenLink(std::string_view url) {
    if (auto refusal = engine::HttpUrl::Refusal(url)) {
        engine::Log::Warning("[LinkOpener] OpenLink: refused " + engine::HttpUrl::ForLog(url) + ": " + *refusal);
        return false;
    }
    return engine::UrlOpener::Open(url);
}
