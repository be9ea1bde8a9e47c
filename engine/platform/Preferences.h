#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Small typed key-value settings kept in a JSON file of the data folder.
// Values change in memory; only Save() writes the file, atomically and off the frame. A key
// holds one type at a time and a read with another type gets the default.
// Used from the main thread only.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // An empty store bound to no file; Save() fails until Load() binds one.
    Preferences() = default;
    explicit Preferences(std::filesystem::path file);

    Preferences(Preferences&&) = default;
    Preferences& operator=(Preferences&&) = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The process-wide store. The app binds it once with Open().
    static Preferences& Instance();
    static Preferences& Open(const std::filesystem::path& file);
    // Binds the process-wide store to DefaultFile().
    static Preferences& Open();
    static std::filesystem::path DefaultFile();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // Keys and strings must be UTF-8; anything else is refused with a logged error.
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Turns the values into the file's bytes here and hands them to the save
    // writer (see SaveWriter); false when no file is bound or an unreadable one
    // holds the place and cannot be moved aside.
    bool Save();
    // The same, waiting until the values reached the disk: true only then. For
    // the few notes that must be on disk before the game goes on (a purchase's
    // grant note); everything else saves through Save.
    bool SaveNow();

    // Binds the store to the file and replaces its contents with the file's.
    // A missing or empty file gives an empty store. A file that cannot be read
    // is moved aside and reported, and false is returned.
    bool Load(std::filesystem::path file);

    const std::filesystem::path& File() const { return file; }

private:
    template <class T> T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);
    void SetAsideUnreadable(std::string_view reason);
    bool SaveTo(bool wait);

    std::filesystem::path file;
    Values values;
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool unreadableInPlace = false;
};

} // namespace engine
