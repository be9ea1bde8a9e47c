/*
 * Checks a typed key-value store that is kept in memory and reaches its JSON file through Save.
 * Many tests write with one store and read with a second one on the same file, which shows what
 * really got to the disk. A file that cannot be understood is moved aside whole and the store
 * starts empty. Some tests change state shared by the process, such as the data folder, the write
 * fault and the common store, and put it back themselves.
 */
#include "engine/platform/Preferences.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveWriter.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {

using test::Names;
using test::ReadFile;
using test::WriteFile;
using Strings = std::vector<std::string>;

class PlatformPreferences : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Uses folder and so must follow it. The file does not exist until a test writes or saves it.
    std::filesystem::path file = folder / "prefs.json";
    LogCapture log;
};

TEST_F(PlatformPreferences, ValuesSurviveARestart) {
    using namespace std::string_literals;
    // The s suffix keeps the zero byte inside the key; as a plain C string it would end after nul.
    // The quotes and the line break need escaping in JSON.
    const std::string oddKey = "nul\0key \"quoted\"\n"s;
    // Holds a zero byte, a backslash, a tab and UTF-8 sequences of two, three and four bytes,
    // which must all come back unchanged.
    const std::string oddValue = "x\0y \\ \t \xc3\xa4rger \xe2\x9c\x93 \xf0\x9f\x8e\xb2"s;
    {
        // This store is gone before the second one opens the file, as it would be after a restart.
        Preferences prefs(file);
        prefs.SetInt("coins", 1250);
        prefs.SetInt("lowest", INT_MIN);
        prefs.SetInt("highest", INT_MAX);
        // 0.1f has no exact binary form, so the exact comparison after reloading passes only if
        // the file keeps enough digits to give the same float.
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("tiny", -3.5e-38f);
        // JSON has no number for NaN or the infinities, so these three need some other form in the
        // file.
        prefs.SetFloat("nan", NAN);
        prefs.SetFloat("inf", INFINITY);
        prefs.SetFloat("ninf", -INFINITY);
        prefs.SetString("name", "Player");
        prefs.SetString(oddKey, oddValue);
        prefs.SetString("", "empty key");
        prefs.SetString("blank", "");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences restarted(file);
    EXPECT_EQ(restarted.GetInt("coins"), 1250);
    EXPECT_EQ(restarted.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(restarted.GetInt("highest"), INT_MAX);
    EXPECT_EQ(restarted.GetFloat("volume"), 0.1f);
    EXPECT_EQ(restarted.GetFloat("tiny"), -3.5e-38f);
    // NaN is not equal even to itself, hence isnan. The default of 1 shows that the NaN was read
    // from the file and is not a fallback.
    EXPECT_TRUE(std::isnan(restarted.GetFloat("nan", 1.f)));
    EXPECT_EQ(restarted.GetFloat("inf"), INFINITY);
    EXPECT_EQ(restarted.GetFloat("ninf"), -INFINITY);
    EXPECT_EQ(restarted.GetString("name"), "Player");
    EXPECT_EQ(restarted.GetString(oddKey), oddValue);
    EXPECT_EQ(restarted.GetString(""), "empty key");
    EXPECT_TRUE(restarted.HasKey("blank"));
    EXPECT_EQ(restarted.GetString("blank", "default"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlatformPreferences, ReadingAnotherTypeGivesTheDefault) {
    // A store without a file works fully in memory.
    Preferences prefs;
    prefs.SetInt("int", 3);
    prefs.SetFloat("float", 2.5f);
    prefs.SetString("string", "text");
    EXPECT_EQ(prefs.GetInt("int", 9), 3);
    // Types are not converted, not even from int to float: the stored 3 is passed over and the
    // default 9 comes back.
    EXPECT_EQ(prefs.GetFloat("int", 9.f), 9.f);
    EXPECT_EQ(prefs.GetString("int", "d"), "d");
    EXPECT_EQ(prefs.GetInt("float", 9), 9);
    EXPECT_EQ(prefs.GetFloat("float", 9.f), 2.5f);
    EXPECT_EQ(prefs.GetString("float", "d"), "d");
    EXPECT_EQ(prefs.GetInt("string", 9), 9);
    EXPECT_EQ(prefs.GetFloat("string", 9.f), 9.f);
    EXPECT_EQ(prefs.GetString("string", "d"), "text");
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetFloat("absent"), 0.f);
    EXPECT_EQ(prefs.GetString("absent"), "");

    // Setting another type replaces the value and its type.
    prefs.SetString("int", "now text");
    EXPECT_EQ(prefs.GetInt("int", 9), 9);
    EXPECT_EQ(prefs.GetString("int"), "now text");
}

TEST_F(PlatformPreferences, DeletionsAreKeptOnSave) {
    Preferences prefs(file);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetInt("c", 3);
    prefs.DeleteKey("b");
    // Deleting a key that was never set is allowed and changes nothing.
    prefs.DeleteKey("never set");
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save());
    // Each temporary store loads the file anew, so these checks see the saved state and not the
    // memory of prefs.
    EXPECT_FALSE(Preferences(file).HasKey("b"));
    EXPECT_TRUE(Preferences(file).HasKey("c"));

    // Clears the memory only; the file keeps a and c until the Save below.
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    ASSERT_TRUE(prefs.Save());
    Preferences reloaded(file);
    EXPECT_FALSE(reloaded.HasKey("a"));
    EXPECT_FALSE(reloaded.HasKey("c"));
}

TEST_F(PlatformPreferences, OnlySaveWritesAndLoadDropsUnsavedChanges) {
    Preferences prefs(file);
    prefs.SetInt("coins", 5);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("coins", 6);
    // Load replaces what is in memory, so the unsaved 6 gives way to the saved 5.
    EXPECT_TRUE(prefs.Load(file));
    EXPECT_EQ(prefs.GetInt("coins"), 5);
}

TEST_F(PlatformPreferences, MissingEmptyOrBlankFileIsAnEmptyStore) {
    struct Case {
        const char* Name;
        std::optional<std::string> Content;
    };
    const Case cases[] = {{"missing", std::nullopt}, {"empty", ""}, {"blank", " \n\t\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the file of the previous pass. Removing a file that is not there is no error,
        // which the first pass relies on.
        std::filesystem::remove(file);
        if (c.Content) WriteFile(file, *c.Content);
        Preferences prefs;
        EXPECT_TRUE(prefs.Load(file));
        EXPECT_FALSE(prefs.HasKey(""));
        // Loading must neither create a missing file nor move a blank one aside, so the number of
        // files stays as it was.
        EXPECT_EQ(Names(folder.Path()).size(), c.Content ? 1u : 0u);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlatformPreferences, SaveWithoutAFileFails) {
    Preferences prefs;
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Count("[Preferences] Save: no file bound"), 1u);
}

TEST_F(PlatformPreferences, TextThatIsNotUtf8IsRefused) {
    Preferences prefs(file);
    prefs.SetString("name", "kept");
    // The byte 0xc3 opens a two-byte sequence, but 0x28 is not a valid second byte. In the key
    // below, 0xff never occurs in UTF-8 at all. A refused call leaves the earlier value in place.
    prefs.SetString("name", "bad \xc3\x28");
    prefs.SetInt("bad key \xff", 1);
    EXPECT_EQ(prefs.GetString("name"), "kept");
    EXPECT_FALSE(prefs.HasKey("bad key \xff"));
    EXPECT_EQ(log.Count("is not UTF-8"), 2u);
    // The refused text never entered the store, so saving still works.
    EXPECT_TRUE(prefs.Save());
}

TEST_F(PlatformPreferences, FailedSaveLeavesThePreviousFile) {
    Preferences prefs(file);
    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    // Read straight after Save returns, so the write must have finished by then.
    const std::string saved = ReadFile(file);

    prefs.SetInt("coins", 2);
    FileSystem::SetFaultBeforeRenameForTests(true);
    // Handed over; the write itself fails and is kept for the next try.
    EXPECT_TRUE(prefs.Save());
    // Must be off before the next Save, or that one would fail as well.
    FileSystem::SetFaultBeforeRenameForTests(false);

    EXPECT_EQ(log.Count("[FileSystem] WriteAtomic: " + file.string()), 1u);
    // Save returned true although the write failed, so the shared writer is where the failure can
    // be seen.
    EXPECT_EQ(SaveWriter::Shared().FailedPath(), file);
    EXPECT_EQ(ReadFile(file), saved);
    EXPECT_EQ(Preferences(file).GetInt("coins"), 1);
    EXPECT_EQ(Names(folder.Path()), Strings{"prefs.json"});

    // Nothing was set since the failed write, yet this Save must still bring the 2 to disk and
    // clear the failed path.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(SaveWriter::Shared().FailedPath(), std::filesystem::path());
    EXPECT_EQ(Preferences(file).GetInt("coins"), 2);
}

TEST_F(PlatformPreferences, ProcessWideStoreIsBoundByOpen) {
    // Must come before Open, which takes its default file from the data folder.
    DataFolder::Set(folder / "data");
    EXPECT_EQ(Preferences::DefaultFile(), folder / "data" / "prefs.json");

    Preferences& opened = Preferences::Open();
    EXPECT_EQ(&opened, &Preferences::Instance());
    EXPECT_EQ(Preferences::Instance().File(), folder / "data" / "prefs.json");
    Preferences::Instance().SetInt("launches", 3);
    EXPECT_TRUE(Preferences::Instance().Save());
    EXPECT_EQ(Preferences(folder / "data" / "prefs.json").GetInt("launches"), 3);

    // Opening another file binds the same shared store anew. That file does not exist, so the key
    // from the first one is gone.
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::Instance().HasKey("launches"));

    // Puts an unbound, empty store back, since the shared one outlives this test and its temporary
    // folder.
    Preferences::Instance() = Preferences();
    DataFolder::Reset();
}

// Each of these must be refused as a whole: moved aside with its bytes, reported once, never loaded in part.
TEST_F(PlatformPreferences, UnreadableFileIsMovedAsideAndReportedOnce) {
    struct Case {
        const char* Name;
        std::string Content;
    };
    // Some cases sit just past a limit: 2147483648 is one more than the largest 32-bit int, and
    // 1e39 is above the float maximum of about 3.4e38. In "good then bad" the entry a is valid and
    // b lacks its value, so finding a after the load would mean that part of the file was taken
    // over.
    const Case cases[] = {
        {"truncated json", R"({"version": 1, "entries": {"a": {"type": "int", )"},
        {"garbage", std::string("\x01\xff not json", 11)},
        {"array", "[1, 2, 3]"},
        {"entries not an object", R"({"version": 1, "entries": []})"},
        {"no version", R"({"entries": {}})"},
        {"unknown version", R"({"version": 2, "entries": {}})"},
        {"unknown type", R"({"version": 1, "entries": {"a": {"type": "bool", "value": true}}})"},
        {"entry not an object", R"({"version": 1, "entries": {"a": 3}})"},
        {"extra field", R"({"version": 1, "entries": {"a": {"type": "int", "value": 1, "more": 0}}})"},
        {"int with fraction", R"({"version": 1, "entries": {"a": {"type": "int", "value": 1.5}}})"},
        {"int out of range", R"({"version": 1, "entries": {"a": {"type": "int", "value": 2147483648}}})"},
        {"float as text", R"({"version": 1, "entries": {"a": {"type": "float", "value": "abc"}}})"},
        {"float out of range", R"({"version": 1, "entries": {"a": {"type": "float", "value": 1e39}}})"},
        {"string as number", R"({"version": 1, "entries": {"a": {"type": "string", "value": 5}}})"},
        {"not utf-8", "{\"version\": 1, \"entries\": {\"a\": {\"type\": \"string\", \"value\": \"\xc3\x28\"}}}"},
        {"good then bad", R"({"version": 1, "entries": {"a": {"type": "int", "value": 1}, "b": {"type": "int"}}})"},
        // Deep enough that quoting the version in the reason used to exhaust the stack.
        {"nested too deeply", R"({"version": )" + std::string(20000, '[') + std::string(20000, ']') + R"(, "entries": {}})"},
    };
    const std::filesystem::path aside = folder / "prefs.json.unreadable-1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Frees number 1 again; with the file of the previous pass still there, the next one would
        // be moved to number 2.
        std::filesystem::remove(aside);
        WriteFile(file, c.Content);
        log.Clear();

        Preferences prefs;
        // False tells a file that could not be used from a missing or blank one, for which Load
        // returns true.
        EXPECT_FALSE(prefs.Load(file));
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(ReadFile(aside), c.Content);
        // An ASSERT, because the next line reads the first entry and needs it to exist.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].Level, LogLevel::Warning);
        EXPECT_EQ(log.Count("[Preferences] Load: " + file.string()), 1u);
        EXPECT_EQ(log.Count("moved to " + aside.string()), 1u);

        // Later saves and loads start afresh and are quiet about it.
        prefs.SetInt("b", 7);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("b"), 7);
        EXPECT_EQ(ReadFile(aside), c.Content);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(PlatformPreferences, EarlierUnreadableFilesAreNotOverwritten) {
    WriteFile(folder / "prefs.json.unreadable-1", "first bad");
    WriteFile(file, "second bad");
    // The constructor loads the file too, so the move happens here. Number 1 is taken, so the
    // second bad file gets number 2.
    Preferences prefs(file);
    EXPECT_EQ(ReadFile(folder / "prefs.json.unreadable-1"), "first bad");
    EXPECT_EQ(ReadFile(folder / "prefs.json.unreadable-2"), "second bad");
    EXPECT_EQ(log.Count("moved to " + (folder / "prefs.json.unreadable-2").string()), 1u);
}

} // namespace
} // namespace engine
