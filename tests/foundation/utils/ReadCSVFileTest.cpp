/*
 * Checks how ReadCSVFile::ReadCSVJson turns CSV text into two JSON arrays, Data with empty cells
 * kept as "" and SimplifiedData without them. The first line names the fields of each row object.
 * Malformed text gives empty arrays and one logged error, not the rows read so far.
 */
#include "engine/core/Log.h"
#include "foundation/utils/ReadCSVFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

TEST(FoundationReadCSVFileTest, RowsBecomeTextObjectsAndEmptyCellsDropFromTheSimplifiedOnes) {
    // The blank last line adds no row, and the \r of each line ending stays out of the values.
    auto table = ReadCSVFile::ReadCSVJson("Level,Score,Goal\r\n1,100,\r\n2,,gems\r\n\r\n");
    EXPECT_EQ(table.Data, json::parse(R"([{"Level":"1","Score":"100","Goal":""},{"Level":"2","Score":"","Goal":"gems"}])"));
    EXPECT_EQ(table.SimplifiedData, json::parse(R"([{"Level":"1","Score":"100"},{"Level":"2","Goal":"gems"}])"));
}

TEST(FoundationReadCSVFileTest, ShortRowsKeepOnlyTheirCells) {
    // A cell that is missing, unlike one that is empty, leaves its field out of Data as well.
    auto table = ReadCSVFile::ReadCSVJson("A,B,C\nx\n");
    EXPECT_EQ(table.Data, json::parse(R"([{"A":"x"}])"));
}

TEST(FoundationReadCSVFileTest, MalformedTextGivesNoTable) {
    const char* cases[] = {
        "",                      // no line at all
        "A,B",                   // header only, no line feed
        "A,B\n",                 // header only
        "A,B\n\n\r\n",           // blank lines only
        "A,B\n1,2\n1,2,3\n",     // a row wider than the header, after a good one
        "A,A\n1,2\n",            // repeated column name
    };
    for (const char* text : cases) {
        // A new capture for each text, so the count of 1 cannot include an earlier case's message.
        engine::LogCapture log;
        auto table = ReadCSVFile::ReadCSVJson(text);
        EXPECT_TRUE(table.Data.empty()) << text;
        EXPECT_TRUE(table.SimplifiedData.empty()) << text;
        EXPECT_EQ(log.Count("Incorrect CSV format!"), 1u) << text;
    }
}

TEST(FoundationReadCSVFileTest, PrintDebugWritesTheChosenRows) {
    auto table = ReadCSVFile::ReadCSVJson("A,B\n1,\n");
    engine::LogCapture log;
    // true prints Data, with the empty B; false prints SimplifiedData.
    table.PrintDebug(true);
    table.PrintDebug(false);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, R"([{"A":"1","B":""}])");
    EXPECT_EQ(lines[1].Text, R"([{"A":"1"}])");
}

} // namespace
