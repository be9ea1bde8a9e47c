#pragma once

#include <memory>
#include <string>
#include <string_view>

class TilvaroUserData;

// The save file's bytes: JSON with a format name and version around the
// record, members named after the record's fields and written in their order,
// enumerations by name. Reading maps known members onto the fixed record
// types and ignores unknown ones; a member the file does not carry keeps the
// value a new record has, and the repair step fills the parts that need more.
// Members of the wrong type, a cut-off file or a file of a newer version load
// what they can and are reported as damaged.
class UserDataFormat {
public:
    static constexpr std::string_view FormatName = "tilvaro.userdata";
    static constexpr int CurrentVersion = 1;

    struct ReadResult {
        // Null when nothing in the bytes forms a player record.
        std::unique_ptr<TilvaroUserData> Record;
        bool Damaged = false;
        std::string Problem;
    };

    static std::string Write(const TilvaroUserData& record);
    static ReadResult Read(std::string_view bytes);
};
