/*
 * Loads the default window icon once SDL is up, expects a 256 by 256 surface, and checks how a
 * missing picture and a null window are answered.
 */
#include "app/WindowIcon.h"

#include "engine/render/SdlContext.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(WindowIconTest, TheGamesPictureBecomesTheIconAndAMissingOneIsNone) {
    engine::SdlContext sdl;
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    SDL_Surface* icon = app::WindowIcon::Load();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    // The caller owns the loaded surface and must free it.
    SDL_FreeSurface(icon);
    EXPECT_EQ(app::WindowIcon::Load("icons/none.svg"), nullptr);
    EXPECT_FALSE(app::WindowIcon::Apply(nullptr));
}

} // namespace
