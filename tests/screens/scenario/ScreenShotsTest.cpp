/*
 * Plays through the game in two parameterised tests, once for each language and window size, and
 * photographs and checks each screen it stops at. SetUp stores the window size and the language
 * before a test calls Launch, so the first screen is already in that language. Look is where
 * everything meets: it takes the picture, turns layout findings into failures and, outside
 * English, matches the visible texts against the patterns of TableTexts. Its failures do not end
 * the test, so one bad screen does not hide the next; the steps between screens are ASSERTs,
 * because later screens are reached through earlier ones.
 */
#include "PlaySession.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "foundation/ItemId.h"
#include "foundation/SkillButtonID.h"
#include "play/boosterui/UIGetBooster.h"
#include "play/boosterui/UIGetMoreSkipAdTickets.h"
#include "play/daily/DailyPuzzleWinPopup.h"
#include "play/goals/GameplayManager.h"
#include "screens/loading/UpdateNotice.h"
#include "screens/runend/GemsInfoScreen.h"
#include "screens/runend/UIGemTutorial.h"
#include "shell/localization/LocalizationExtentions.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIShowRewards.h"
#include "shell/ui/UIManager.h"
#include "screens/runend/GameOver.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "screens/settings/LangaugeSelection.h"
#include "screens/settings/ReviewAppScreen.h"
#include "screens/settings/SelectRatingStars.h"
#include "screens/settings/UISettings.h"
#include "shell/localization/LanguageTable.h"
#include "shell/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

namespace scenario {
namespace {

// One set of parameters for the tests; the same table file feeds both the language check and the
// button labels to tap.
struct Tour {
    const char* Language; // its code, as the player picks it
    const char* File;     // its table
    int Width, Height;
};

// GoogleTest finds this overload through the namespace of Tour and prints the parameter with it,
// so a failure names "ES 540x960" instead of raw bytes.
void PrintTo(const Tour& tour, std::ostream* os) { *os << tour.Language << " " << tour.Width << "x" << tour.Height; }

std::string Upper(std::string text) {
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // bytes beyond ASCII would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The texts of a language table as patterns of what the player may see: each
// text as written or upper-cased, its {0} and {1} filled with anything.
class TableTexts {
public:
    // A file that cannot be loaded leaves the patterns empty, which Loaded reports. "Got {0}
    // (x{1})" becomes the pattern "Got .+ \(x.+\)", which matches "Got Undo (x2)".
    explicit TableTexts(const std::string& file) {
        const auto table = Corvend::LanguageTable::Load(file);
        if (!table) return;
        for (const auto& [key, text] : *table) {
            std::string pattern;
            for (size_t i = 0; i < text.size(); ++i) {
                // The placeholders are tested before the special characters, because their opening
                // brace is one of those and would be escaped.
                if (text.compare(i, 3, "{0}") == 0 || text.compare(i, 3, "{1}") == 0) {
                    pattern += ".+";
                    // Together with the loop's own step this moves past the three characters of
                    // the placeholder.
                    i += 2;
                } else if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos) {
                    pattern += '\\';
                    pattern += text[i];
                } else {
                    pattern += text[i];
                }
            }
            patterns.emplace_back(pattern);
            // The finished pattern can be upper-cased as a whole: its escapes only cover
            // punctuation, and ".+" has no letters to change.
            patterns.emplace_back(Upper(pattern));
        }
    }
    bool Has(const std::string& shown) const {
        // regex_match has to cover the whole text, so a translated word inside an otherwise
        // foreign sentence is not enough.
        return std::any_of(patterns.begin(), patterns.end(), [&](const std::regex& p) { return std::regex_match(shown, p); });
    }
    bool Loaded() const { return !patterns.empty(); }

private:
    std::vector<std::regex> patterns;
};

// A text as the player reads it: rich-text tags are drawn as style, not as words.
std::string Plain(const std::string& text) { return std::regex_replace(text, std::regex("<[^>]*>"), ""); }

// Names, numbers and the advertised game's own words are the same in every language; so are
// the languages' own names in the list to choose from.
bool SameInEveryLanguage(const std::string& text) {
    // Compared whole and with case, so a longer sentence that merely contains one of these names
    // still has to come from the table.
    static const std::vector<std::string> names{"TILVARO", "CORVEND", "G  A  M  E  S", "Gem Garden",
                                                "Match gems, grow your garden!", "INSTALL", "AD", "Sponsored",
                                                "English", "Español"};
    if (std::find(names.begin(), names.end(), text) != names.end()) return true;
    // The player's LiveOps id in the settings.
    static const std::regex id("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    if (std::regex_match(text, id)) return true;
    // Scores, counts, timers and glyph runs: nothing of a language in them.
    int letters = 0;
    for (unsigned char c : text)
        if (std::isalpha(c)) ++letters;
    // One letter is let through, so "x3" and "12:05" need no translation, while "OK" has two and
    // must be in the table.
    return letters <= 1;
}

// One player's first session in one language and one window: the launch, the
// tutorial, home, settings and languages, the level map, a journey level won,
// a classic run through pause, the revive offer and its end, and a daily
// puzzle lost. Every screen is drawn into shots/ for a person to look at, and
// each is held to what a person would call broken: a text cut off, a label
// crowding its button, or (away from English) a text not from the language's table.
class ScreenShotsTest : public PlaySession, public ::testing::WithParamInterface<Tour> {
protected:
    void SetUp() override {
        const Tour& tour = GetParam();
        Window = {static_cast<float>(tour.Width), static_cast<float>(tour.Height)};
        // The folder is set before the preferences are opened, so that the language is written
        // into this test's own data and not into another's. Save puts it there before Launch.
        engine::DataFolder::Set(folder.Path());
        engine::Preferences& preferences = engine::Preferences::Open();
        preferences.SetString(std::string(Corvend::LocalizationManager::CurrentLangKey), tour.Language);
        preferences.Save();
    }

    UIWin* Win() {
        // Either kind of win screen serves the callers as a UIWin. The result is null while
        // neither is open, which makes this usable as a condition to wait for.
        if (UIWin* withAd = Open<UIWinWithAd>()) return withAd;
        return Open<UIWin>();
    }
    RescueGame* Offer() {
        // Works like Win: the variant with an ad is tried first, and null means no offer is open.
        if (RescueGame* withAd = Open<UIRescueGameWithAd>()) return withAd;
        return Open<RescueGame>();
    }
    void Play(int moves) {
        for (int i = 0; i < moves; ++i) {
            // Each move is chosen only after the previous drop has had its 1.1 seconds, so it is
            // based on the board as it then stands. A failed ASSERT leaves only this helper, so
            // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
            const std::optional<Placement> move = Greedy();
            ASSERT_TRUE(move.has_value()) << DescribeScreen();
            Drop(*move);
            StepSeconds(1.1);
        }
    }
    std::string Prefix() const {
        const Tour& tour = GetParam();
        // Gives for example "ES_540x960_", which keeps the pictures of the different tours from
        // overwriting each other.
        return std::string(tour.Language) + "_" + std::to_string(tour.Width) + "x" + std::to_string(tour.Height) + "_";
    }
    // Draws the screen and holds it to the checks.
    void Look(const std::string& name) {
        // The picture comes before the checks, so a screen that fails them can still be looked at.
        Shoot(Prefix() + name);
        for (const std::string& fault : LayoutFaults()) ADD_FAILURE() << name << ": " << fault;
        if (std::string(GetParam().Language) == "EN") return;
        // Tags are stripped only for the list of exempt texts. The table is asked with the tags
        // left in, because its patterns are built from texts that keep theirs.
        for (const std::string& shown : VisibleTexts())
            if (!SameInEveryLanguage(Plain(shown)) && !table.Has(shown))
                ADD_FAILURE() << name << ": not translated: \"" << shown << "\"";
    }
    // Taps the button labelled with the table's text of `key`, as written or upper-cased.
    ::testing::AssertionResult TapText(const std::string& key) { return TapLabel(Label(key)); }
    std::string Label(const std::string& key) {
        const auto table = Corvend::LanguageTable::Load(GetParam().File);
        // A missing table or key gives back the key itself, so the tap that follows fails with the
        // key's name as the label it looked for.
        if (!table || table->find(key) == table->end()) return key;
        const std::string& text = table->at(key);
        // The answer depends on the buttons on screen at this moment: the text as written if a
        // button carries it, otherwise upper-cased. Waiting conditions therefore call Label anew
        // on each check instead of keeping its result.
        return ButtonLabelled(text) != nullptr ? text : Upper(text);
    }

    TableTexts table{GetParam().File};
};

TEST_P(ScreenShotsTest, EveryScreenOfAFirstSessionIsWholeAndInTheLanguage) {
    // An unreadable table would otherwise surface far from its cause, as texts called untranslated
    // and buttons not found by their label.
    ASSERT_TRUE(table.Loaded());
    Launch();
    StepSeconds(1);
    ASSERT_TRUE(Sees("CORVEND"));
    Look("01_splash");

    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled(Label("txtContinue")) != nullptr; }, 12)) << DescribeScreen();
    Look("02_loading_continue");
    ASSERT_TRUE(TapText("txtContinue"));

    ASSERT_TRUE(StepUntil([this] { return At(Tutorial); }, 4)) << DescribeScreen();
    const auto hand = TutorialHandPath();
    ASSERT_TRUE(hand.has_value()) << DescribeScreen();
    StepSeconds(0.5);
    Look("03_tutorial");
    // The hand's path was read once, before the first drag, and both steps repeat it from its
    // first point to its second.
    for (int step = 0; step < 2; ++step) {
        Pointer().DragAt(hand->first, hand->second, 6);
        StepSeconds(2.5);
    }
    Look("04_tutorial_complete");
    ASSERT_TRUE(TapText("txtOk"));

    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    StepSeconds(1);
    Look("05_home");

    ASSERT_TRUE(TapNamed("BtnSettings"));
    ASSERT_TRUE(StepUntil([this] { return Open<UISettings>() != nullptr; }, 1));
    StepSeconds(1);
    Look("06_settings");
    ASSERT_TRUE(TapText("txtSettings_Language"));
    ASSERT_TRUE(StepUntil([this] { return Open<LangaugeSelection>() != nullptr; }, 1));
    StepSeconds(1);
    Look("07_language_list");
    ASSERT_TRUE(TapNamed("BtnClose"));
    StepSeconds(0.5);

    // The rate-us prompt, then its thanks for a rating too low for the store.
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // The tour opens the prompt itself instead of waiting for the game to ask for a rating.
    ui->ShowUIGroupOverlay<ReviewAppScreen>(std::make_shared<ReviewAppScreen::Data>());
    ASSERT_TRUE(StepUntil([this] { return Open<ReviewAppScreen>() != nullptr; }, 1));
    StepSeconds(1);
    // The rating is given straight to the component, without a tap on a star.
    Open<ReviewAppScreen>()->GetGameObject().FindDeep("Stars")->GetComponent<SelectRatingStars>()->ProcessStar(3);
    StepSeconds(0.2);
    Look("07b_rate_us");
    ASSERT_TRUE(TapText("txtRateUs_Submit"));
    StepSeconds(1);
    // Submitting has to close the prompt, so that the next picture shows the thanks alone.
    EXPECT_EQ(Open<ReviewAppScreen>(), nullptr);
    Look("07c_rate_us_thanks");
    StepSeconds(3);

    ASSERT_TRUE(TapText("txtHome_Journey"));
    // The cover has grown over the old scene; the new one loads under it.
    StepSeconds(0.2);
    Look("08_transition");
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    // The local ad fills the map's placement after a second.
    StepSeconds(2);
    Look("09_level_map");

    ASSERT_TRUE(TapText("txtLevelMap_Play"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(Play(4));
    Look("10_journey_hud");
    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    // The outcome is not examined here: if the level stays unfinished, no win screen opens and the
    // wait below fails.
    PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(StepUntil([this] { return Win() != nullptr; }, 4)) << DescribeScreen();
    StepSeconds(3);
    Look("11_win");
    // The win screen's button can carry either text, so the one found on screen decides which key
    // is tapped.
    ASSERT_TRUE(TapText(ButtonLabelled(Label("txtRunEnd_Next")) ? "txtRunEnd_Next" : "txtRunEnd_Continue"));

    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 6)) << DescribeScreen();
    ASSERT_TRUE(TapNamed("BtnHome"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapText("txtHome_Classic"));
    // The second play tap may bring an interstitial of the local ads, which closes by itself.
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 8)) << DescribeScreen();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(Play(5));
    Look("12_classic_hud");

    ASSERT_TRUE(TapNamed("BtnPause"));
    ASSERT_TRUE(StepUntil([this] { return Open<PauseGame>() != nullptr; }, 1));
    StepSeconds(1);
    Look("13_pause");
    ASSERT_TRUE(TapText("txtPause_Resume"));
    StepSeconds(0.5);

    // The run has to be lost for the screens that follow, so the moves now come from Careless
    // instead of Greedy.
    PlayUntil([this] { return RescuePathStarted(); }, [this] { return Careless(); });
    ASSERT_TRUE(StepUntil([this] { return Offer() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(1.2);
    Look("14_rescue");
    ASSERT_TRUE(TapText("txtRescue_NoThanks"));
    // Declining the offer does not lead straight to the game-over screen. The run returns to its
    // HUD with a button to end it, and that has to be tapped first.
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled(Label("txtHudEndGame")) != nullptr; }, 2)) << DescribeScreen();
    StepSeconds(0.5);
    Look("15_classic_hud_no_moves");
    ASSERT_TRUE(TapText("txtHudEndGame"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIGameOverNormalMode>() != nullptr; }, 2)) << DescribeScreen();
    StepSeconds(2);
    Look("16_game_over");

    ASSERT_TRUE(TapText("txtRunEnd_Home"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 8)) << DescribeScreen();
    ASSERT_TRUE(TapText("txtHome_Daily"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 8)) << DescribeScreen();
    StepSeconds(1);
    Look("17_daily_hud");
    PlayUntil([this] { return RescuePathStarted(); }, [this] { return Careless(); });
    // Unlike in the classic run above, the offer is optional here. It is declined if it comes
    // within the limit, and both ways lead to the button that ends the game.
    if (StepUntil([this] { return Offer() != nullptr; }, 3)) {
        ASSERT_TRUE(TapText("txtRescue_NoThanks"));
    }
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled(Label("txtHudEndGame")) != nullptr; }, 3)) << DescribeScreen();
    ASSERT_TRUE(TapText("txtHudEndGame"));
    ASSERT_TRUE(StepUntil([this] { return Open<GameOver>() != nullptr; }, 2)) << DescribeScreen();
    StepSeconds(2);
    Look("18_daily_game_over");

    // Checks that pictures really reach the disk, by the name Look composes: prefix, screen name
    // and the ending ".png".
    EXPECT_TRUE(std::filesystem::exists(ShotsFolder() / (Prefix() + "05_home.png")));
}

// The popups a run can open, each opened in the play scene as the game opens it.
TEST_P(ScreenShotsTest, ThePopupsOfARunAreWholeAndInTheLanguage) {
    // Has to come before Launch, so that the start leads to the home screen and not into the
    // tutorial.
    TutorialAlreadySeen();
    Launch();
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled(Label("txtContinue")) != nullptr; }, 12)) << DescribeScreen();
    ASSERT_TRUE(TapText("txtContinue"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapText("txtHome_Classic"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 8)) << DescribeScreen();
    StepSeconds(1);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // Opens one popup, gives it 1.2 seconds to settle, checks it and closes it. The last wait lets
    // it leave, so that it does not show in the next popup's picture.
    auto look = [&](const std::string& name, auto open, auto close) {
        open();
        StepSeconds(1.2);
        Look(name);
        close();
        StepSeconds(0.8);
    };
    for (const bool bundle : {false, true}) {
        // Fixes the roll that picks the offer: 1 brings the bundle and 0 the tickets. It has to be
        // set before the popup opens, and it captures `bundle` by value because the static hook
        // outlives the loop's variable.
        UIGetBooster::OfferRoll = [bundle] { return bundle ? 1.f : 0.f; };
        look(bundle ? "p1_get_booster_bundle" : "p2_get_booster_tickets",
             [&] {
                 auto data = std::make_shared<UIGetBooster::Data>();
                 data->SkillID = bundle ? SkillButtonID::BREAK : SkillButtonID::REROLL;
                 ui->ShowUIGroupOverlay<UIGetBooster>(data);
             },
             [&] { ui->HideUIGroup<UIGetBooster>(); });
    }
    // The hook is static, so a roll left in it would carry over to later tests in the same
    // process.
    UIGetBooster::OfferRoll = nullptr;
    look("p3_more_tickets", [&] { ui->ShowUIGroupOverlay<UIGetMoreSkipAdTickets>(std::make_shared<UIGetMoreSkipAdTickets::Data>()); },
         [&] { ui->HideUIGroup<UIGetMoreSkipAdTickets>(); });
    look("p4_gems_info", [&] { ui->ShowUIGroupOverlay<GemsInfoScreen>(nullptr); }, [&] { ui->HideUIGroup<GemsInfoScreen>(); });
    look("p5_gem_tutorial", [&] { ui->ShowUIGroupOverlay<UIGemTutorial>(nullptr); }, [&] { ui->HideUIGroup<UIGemTutorial>(); });
    look("p6_daily_win",
         [&] {
             auto data = std::make_shared<DailyPuzzleWinPopup::Data>();
             data->Reward = SkillButtonID::ROTATE;
             ui->ShowUIGroupOverlay<DailyPuzzleWinPopup>(data);
         },
         [&] { ui->HideUIGroup<DailyPuzzleWinPopup>(); });
    look("p7_notice",
         [&] {
             auto data = std::make_shared<UINotifyPopup::Data>();
             // The popup shows the text it is handed, so the text is looked up by its key; a fixed
             // English one would fail the language check in the Spanish tours.
             data->Text = Corvend::LocalizationExtentions::TextOr("txtUpdateNotice", UpdateNotice::Text);
             ui->ShowUIGroupOverlay<UINotifyPopup>(data);
         },
         [&] { ui->HideUIGroup<UINotifyPopup>(); });
    look("p8_rewards",
         [&] {
             auto data = std::make_shared<UIShowRewards::Data>();
             // Several kinds of reward with different amounts are shown together, so their names
             // and numbers have to fit side by side.
             data->Items = {{Design::ItemId::BoosterUndo, 2}, {Design::ItemId::SkipAdTicket, 3}, {Design::ItemId::Coin, 100}};
             ui->ShowUIGroupOverlay<UIShowRewards>(data);
         },
         [&] { ui->HideUIGroup<UIShowRewards>(); });
}

// Two languages by three windows give six tours, and both tests run in each, so twelve runs in
// all. The two portrait windows share one shape, 9:16, at different sizes; the third is landscape.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenShotsTest,
                         ::testing::Values(Tour{"EN", "languages/en.xml", 540, 960},
                                           Tour{"EN", "languages/en.xml", 1080, 1920},
                                           Tour{"EN", "languages/en.xml", 1600, 900},
                                           Tour{"ES", "languages/es.xml", 540, 960},
                                           Tour{"ES", "languages/es.xml", 1080, 1920},
                                           Tour{"ES", "languages/es.xml", 1600, 900}));

} // namespace
} // namespace scenario
