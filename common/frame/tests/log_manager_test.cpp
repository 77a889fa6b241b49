/*
 * Checks the log as it lies on disk: the tests write through the manager, read TIRN3D.log back and
 * split it with a strict parser, which gives nullopt as soon as a stamp or an empty line is not in
 * its place. newLog has to come before write, because it names the file and empties it. Also
 * covered are the enable flag, a file that cannot be opened, two threads writing at once and the
 * lifetime of the shared instance pointer.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "frame/tq_log_manager.h"
#include "platform/system/encoding.h"
#include "services_sandbox.h"

using services_test::ReadFile;
using services_test::Sandbox;

namespace {

// asctime's text without its line end: "Wed Jun 30 21:49:08 1993".
bool IsStamp(const std::string& line) {
    // Each letter of the shape stands for a class of characters. The underscore is the first
    // column of the day, which asctime pads with a space: " 5" fits as well as "30".
    const std::string shape = "Aaa Aaa _9 99:99:99 9999";
    if (line.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char above 127
        // can have.
        const auto c = static_cast<unsigned char>(line[i]);
        const bool fits = shape[i] == 'A'   ? std::isupper(c) != 0
                          : shape[i] == 'a' ? std::islower(c) != 0
                          : shape[i] == '9' ? std::isdigit(c) != 0
                          : shape[i] == '_' ? (c == ' ' || (c >= '1' && c <= '3'))
                                            : c == static_cast<unsigned char>(shape[i]);
        if (!fits) return false;
    }
    return true;
}

// The texts of the records: each a stamp line, the text line and an empty
// line, every line ending in CR LF; nullopt when the file is not made so.
std::optional<std::vector<std::string>> Records(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // start reaches the end of the text only if the last line is closed by CR LF, so a record cut
    // short is refused. An empty file passes and gives an empty list, not nullopt.
    if (start != text.size() || lines.size() % 3 != 0) return std::nullopt;
    std::vector<std::string> records;
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        if (!IsStamp(lines[i]) || !lines[i + 2].empty()) return std::nullopt;
        records.push_back(lines[i + 1]);
    }
    return records;
}

using Texts = std::vector<std::string>;

// sandbox_ is declared before log_, so the scratch folders exist before the manager is built and
// until it is gone.
class LogManagerTest : public ::testing::Test {
protected:
    std::string LogText() const { return ReadFile(sandbox_.Bin() / "TIRN3D.log"); }

    Sandbox sandbox_;
    CTqLogManager log_;
};

TEST_F(LogManagerTest, NewLogCreatesOrEmptiesTheFileBesideTheLibrary) {
    log_.newLog("TIRN3D");
    EXPECT_EQ(log_.getLogPath(), (sandbox_.Bin() / "TIRN3D.log").string());
    EXPECT_TRUE(std::filesystem::exists(log_.getLogPath()));
    EXPECT_EQ(LogText(), "");
    // Puts something into the file, so that the second newLog has a record to remove.
    ASSERT_TRUE(log_.write("a"));
    log_.newLog("TIRN3D");
    EXPECT_EQ(LogText(), "");
}

TEST_F(LogManagerTest, RecordFormats) {
    log_.newLog("TIRN3D");
    struct Case {
        std::function<bool()> write;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[&] { return log_.write("a"); }, "a"},
        {[&] { return log_.write("n", 7); }, "name=n,value=7"},
        {[&] { return log_.write("n", -7L); }, "name=n,value=-7"},
        {[&] { return log_.write("n", 0.5); }, "name=n,value=0.500000"},
        {[&] { return log_.write("n", 0.25f); }, "name=n,value=0.250000"},
        {[&] { return log_.write("n", std::string("text")); }, "name=n,value=text"},
        {[&] { return log_.write("intersectElement num:", "12"); }, "name=intersectElement num:,value=12"},
    };
    for (const Case& c : cases) {
        // Emptying the file before each case leaves exactly one record to compare.
        log_.newLog("TIRN3D");
        ASSERT_TRUE(c.write()) << c.line;
        EXPECT_EQ(Records(LogText()), Texts{c.line}) << LogText();
    }
}

TEST_F(LogManagerTest, RecordsAppendAndChineseIsGbk) {
    log_.newLog("TIRN3D");
    log_.write("Build File Success!");
    log_.write("打开完成");
    // The second byte of a GBK character is 0x40 or higher, so no character can contain CR or LF
    // and the split into lines stays right.
    EXPECT_EQ(Records(LogText()), (Texts{"Build File Success!", plat::sys::Utf8ToGbk("打开完成")}));
}

TEST_F(LogManagerTest, DisabledWritesNothing) {
    log_.newLog("TIRN3D");
    log_.write("before");
    // Not empty at this point, so both the unchanged text and the later emptying are real results.
    const std::string before = LogText();
    log_.enableLog(false);
    EXPECT_FALSE(log_.write("x"));
    EXPECT_FALSE(log_.write("n", 1));
    EXPECT_FALSE(log_.write("n", 1.0));
    EXPECT_EQ(LogText(), before);
    log_.newLog("TIRN3D");  // empties whatever the flag
    EXPECT_EQ(LogText(), "");
    log_.enableLog(true);
    EXPECT_TRUE(log_.write("x"));
}

TEST_F(LogManagerTest, AFileThatCannotBeOpenedIsAFailedWrite) {
    EXPECT_FALSE(log_.write("no log named yet"));
    std::filesystem::create_directories(sandbox_.Bin() / "TIRN3D.log");  // a folder in the file's place
    log_.newLog("TIRN3D");
    // The failure shows only in the result of write: newLog returns normally even though the
    // folder blocks the file.
    EXPECT_FALSE(log_.write("a"));
    EXPECT_FALSE(log_.write("n", 7));
}

TEST_F(LogManagerTest, RecordsOfTwoThreadsStayWhole) {
    log_.newLog("TIRN3D");
    // Two threads write 50 records each, 100 in all. Their order is left open; only a mixed or
    // lost record fails the test.
    const auto writeMany = [this](const std::string& text) {
        for (int i = 0; i < 50; ++i) log_.write(text);
    };
    std::thread worker(writeMany, "start build BVH tree");
    writeMany("Build File Success!");
    // The file may be read only after both writers have finished.
    worker.join();
    const std::optional<Texts> records = Records(LogText());
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 100u);
    for (const std::string& record : *records) {
        EXPECT_TRUE(record == "start build BVH tree" || record == "Build File Success!") << record;
    }
}

TEST(LogManagerInstance, IsTheLastConstructedWhileItLives) {
    // Holds only if no manager is alive from an earlier test; the fixture's log_ ends with each
    // test.
    EXPECT_EQ(CTqLogManager::instance(), nullptr);
    {
        CTqLogManager first;
        EXPECT_EQ(CTqLogManager::instance(), &first);
        {
            CTqLogManager second;
            EXPECT_EQ(CTqLogManager::instance(), &second);
        }
        // The pointer does not go back to first, although first still lives: callers must expect
        // null even while a manager exists.
        EXPECT_EQ(CTqLogManager::instance(), nullptr);
    }
}

}  // namespace
