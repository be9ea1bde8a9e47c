/*
 * Drives the reward popup through the UI manager of a standard scene, then reads its rows and
 * cells back to check layout, amounts and pictures. Open passes a list of items to the manager,
 * while Layout and Cell look straight into the popup's rows. Showing and hiding are timed, so a
 * test steps the fixture's driver before it expects the callback or the close. The last two tests
 * need no scene: they check the item-picture table that the cells draw their sprites from.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/platform/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ItemId.h"
#include "shell/popups/ItemSprites.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIRewardItem.h"
#include "shell/popups/UIRewardItemGroup.h"
#include "shell/popups/UIShowRewards.h"

#include <gtest/gtest.h>

#include <set>

namespace shell_ui_tests {
namespace {

using Design::Item;
using Design::ItemId;

class UIShowRewardsTest : public ShellUiFixture {
protected:
    void SetUp() override {
        parts = LoadStandardScene();
        popup = parts.Manager->FindGroup<UIShowRewards>();
        ASSERT_NE(popup, nullptr);
    }

    // The counter goes up when the show reports completion and is not reset here, so two opens in
    // one test add up.
    void Open(std::vector<Item> items) {
        auto data = std::make_shared<UIShowRewards::Data>();
        data->Items = std::move(items);
        parts.Manager->ShowUIGroupOverlay<UIShowRewards>(data, [this] { ++completed; });
    }
    // Active cells per row, rows in order; inactive rows as -1.
    std::vector<int> Layout() const {
        std::vector<int> out;
        for (const auto& weak : popup->_rewardItemGroups) {
            UIRewardItemGroup* row = weak.Get();
            // A switched-off row is reported without counting its cells, since ActiveSelf reads an
            // object's own flag and the cells inside may still be on.
            if (!row->GetGameObject().ActiveSelf()) {
                out.push_back(-1);
                continue;
            }
            int active = 0;
            for (const auto& cell : row->_rewardItems) active += cell->GetGameObject().ActiveSelf() ? 1 : 0;
            out.push_back(active);
        }
        return out;
    }
    UIRewardItem& Cell(size_t row, size_t index) const {
        // Both at() calls throw on a bad index, so a missing row or cell fails the test instead of
        // reading past the end.
        return *popup->_rewardItemGroups.at(row)->_rewardItems.at(index).Get();
    }

    GameScenes::SceneParts parts;
    UIShowRewards* popup = nullptr;
    int completed = 0;
};

std::vector<Item> Items(int count) {
    std::vector<Item> items;
    // Ids alternate and amounts count up from 10, so an amount tells which item a cell got:
    // Items(3) gives BoosterUndo 10, Coin 11, BoosterUndo 12.
    for (int i = 0; i < count; ++i) items.push_back({i % 2 ? ItemId::Coin : ItemId::BoosterUndo, 10 + i});
    return items;
}

TEST_F(UIShowRewardsTest, RowsOfThreeAreMadeOnceAndReused) {
    Open(Items(7));
    EXPECT_EQ(Layout(), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(Cell(0, 1)._txtAmount->GetText(), "x11");
    // Row 2, cell 0 holds item 2 * 3 + 0 = 6, whose amount is 10 + 6 = 16.
    EXPECT_EQ(Cell(2, 0)._txtAmount->GetText(), "x16");
    EXPECT_EQ(Cell(0, 0)._imgItem->GetSprite(),
              popup->_itemSprites->GetSpriteById(static_cast<int>(ItemId::BoosterUndo)));
    EXPECT_EQ(Cell(0, 1)._imgItem->GetSprite(), popup->_itemSprites->GetSpriteById(static_cast<int>(ItemId::Coin)));
    UIRewardItemGroup* firstRow = popup->_rewardItemGroups[0].Get();

    Open(Items(2));
    // Rows that are no longer needed stay in the list, switched off, ready for a longer reward
    // list.
    EXPECT_EQ(Layout(), (std::vector<int>{2, -1, -1}));
    EXPECT_EQ(popup->_rewardItemGroups[0].Get(), firstRow);
    EXPECT_EQ(firstRow->_rewardItems.size(), 3u) << "cells are kept, not made again";

    // An empty list is valid data: the popup opens with its three rows off.
    Open({});
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Layout(), (std::vector<int>{-1, -1, -1}));
}

TEST_F(UIShowRewardsTest, PopsInOverAFifthOfASecondAndShrinksAway) {
    Open(Items(1));
    driver.StepSeconds(0.15);
    EXPECT_EQ(completed, 0);
    // The two steps add up to 0.25 s, past the 0.2 s pop-in that 0.15 s had not finished.
    driver.StepSeconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(popup->pnlPopup->GetTransform().LocalScale().x, 1);

    popup->Hide();
    // Hide only starts the shrinking; the popup counts as open until that ends.
    driver.StepSeconds(0.15);
    EXPECT_TRUE(popup->IsOpen());
    driver.StepSeconds(0.1);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(UIShowRewardsTest, ForeignDataIsRefusedAndThePopupStaysClosed) {
    parts.Manager->ShowUIGroupOverlay<UIShowRewards>(std::make_shared<UINotifyPopup::Data>(), [this] { ++completed; });
    parts.Manager->ShowUIGroupOverlay<UIShowRewards>(nullptr, [this] { ++completed; });
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(completed, 0);
    // One entry for each refused call, the wrong type and the null.
    EXPECT_EQ(log.Count("Data is not valid"), 2u);
}

TEST_F(UIShowRewardsTest, AnItemWithoutAPictureKeepsTheCellsPicture) {
    // Both entries carry Coin's id and none carries Heart's, so the second Open finds no picture.
    // Coin has to be opened first, to give the cell a sprite to keep.
    auto table = std::make_shared<ItemSprites>(
        ItemSprites::FromJson(R"({"Items": [{"Id": 13, "Sprite": "coin"}, {"Id": 13, "Sprite": "heart"}]})"));
    popup->_itemSprites = table;
    Open({{ItemId::Coin, 3}});
    EXPECT_EQ(Cell(0, 0)._imgItem->GetSprite(), engine::Sprite::Named("coin")) << "the first entry of an id wins";
    Open({{ItemId::Heart, 4}});
    EXPECT_EQ(Cell(0, 0)._imgItem->GetSprite(), engine::Sprite::Named("coin"));
    EXPECT_EQ(Cell(0, 0)._txtAmount->GetText(), "x4");
}

TEST(ItemSpritesTest, TheShippedTableHasAPictureForEveryItem) {
    std::shared_ptr<const ItemSprites> table = ItemSprites::Load();
    std::set<int> ids;
    for (const auto& entry : table->Items) {
        ids.insert(entry.Id);
        EXPECT_TRUE(engine::Assets::Exists("sprites/" + entry.SpriteName + ".svg")) << entry.SpriteName;
    }
    // Walks the enum itself, so a new item id without a picture fails here.
    for (const auto& [id, name] : EnumNames<ItemId>::Entries)
        EXPECT_TRUE(ids.count(static_cast<int>(id))) << "no picture for " << name;
    EXPECT_TRUE(table->GetSpriteById(999).Empty());
}

TEST(ItemSpritesTest, AMalformedTableIsEmptyAndLogged) {
    engine::LogCapture log;
    for (const char* text : {"not json", "[1, 2]", R"({"Items": 3})"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ItemSprites::FromJson(text).Items.empty());
    }
    EXPECT_EQ(log.Count("[ItemSprites] FromJson: not an item-picture table"), 3u);
    // A bad entry costs only itself: the one with a text id is dropped and the one with id 1
    // stays.
    ItemSprites partial = ItemSprites::FromJson(R"({"Items": [{"Id": "x"}, {"Id": 1, "Sprite": "ticket"}]})");
    ASSERT_EQ(partial.Items.size(), 1u);
    EXPECT_EQ(partial.Items[0].Id, 1);
}

} // namespace
} // namespace shell_ui_tests
