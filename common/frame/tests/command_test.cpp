// The command framework, with commands and a mark made for the test.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/command_manager.h"
#include "frame/command_object.h"

namespace {

// The manager creates the commands from their numbers, so the tests hold no pointers to them and
// follow them through these globals.
std::vector<std::string> journal;
// Not reset between tests, because each fixture must bring it back to 0 by itself.
int liveCommands = 0;
int marksMade = 0;

class RecordingCommand : public CCommandObject {
public:
    explicit RecordingCommand(int type) : CCommandObject(type) { ++liveCommands; }
    ~RecordingCommand() override { --liveCommands; }
    bool Run(std::int64_t a, std::uint64_t b) override {
        journal.push_back("run " + std::to_string(GetType()) + " " + std::to_string(a) + " " + std::to_string(b));
        // Fails on purpose, to show that the manager keeps a command whatever its run answers.
        return false;
    }
    bool Undo() override {
        journal.push_back("undo " + std::to_string(GetType()));
        return true;
    }
    bool Redo() override {
        journal.push_back("redo " + std::to_string(GetType()));
        return true;
    }
};

class ShowCommand : public RecordingCommand {
    PLAT_UI_DECLARE_DYNAMIC(ShowCommand)
public:
    ShowCommand() : RecordingCommand(214) {}
};
// CCommandObject is named as the base because RecordingCommand carries no class information. The
// number here serves the lookup and the one in the constructor serves GetType, so the two must
// agree.
PLAT_UI_IMPLEMENT_SERIAL(ShowCommand, CCommandObject, 214)

class SettingCommand : public RecordingCommand {
    PLAT_UI_DECLARE_DYNAMIC(SettingCommand)
public:
    // This switch keeps the command off the undo list.
    SettingCommand() : RecordingCommand(228) { SetNeedUndo(false); }
};
PLAT_UI_IMPLEMENT_SERIAL(SettingCommand, CCommandObject, 228)

class TextMark : public plat::ui::Object {
    PLAT_UI_DECLARE_DYNAMIC(TextMark)
public:
    TextMark() { ++marksMade; }
};
// Marks and commands share one range of numbers, so a lookup can find a class that is no command.
PLAT_UI_IMPLEMENT_SERIAL(TextMark, plat::ui::Object, 6)

class Commands : public ::testing::Test {
protected:
    Commands() {
        journal.clear();
        marksMade = 0;
    }
    ~Commands() override {
        // Members are destroyed only after this body, so the manager has to go first for the count
        // to mean anything. This is why it is held in an optional.
        manager_.reset();
        EXPECT_EQ(liveCommands, 0) << "the manager deletes what it keeps";
    }

    plat::ui::ClassRegistration show_{ShowCommand::ClassInfo()};
    plat::ui::ClassRegistration setting_{SettingCommand::ClassInfo()};
    plat::ui::ClassRegistration mark_{TextMark::ClassInfo()};
    std::optional<CCommandObjManager> manager_{std::in_place};
};

TEST_F(Commands, ANumberCreatesAndRunsItsCommand) {
    manager_->SendRunCommand(214, -3, 7);
    EXPECT_EQ(journal, std::vector<std::string>{"run 214 -3 7"});
    EXPECT_EQ(manager_->getUndoSize(), 1) << "kept although its run failed";
    EXPECT_EQ(CCommandObject::GetRuntimeClassFromType(214), &ShowCommand::ClassInfo());
    EXPECT_EQ(CCommandObject::FromType(214)->GetType(), 214);
}

TEST_F(Commands, NumbersWithoutACommandDoNothing) {
    manager_->SendRunCommand(214, 0, 0);
    // Puts one command on the redo list, which a successful command number would clear.
    manager_->Undo();
    for (int type : {227, 248, 6, -1}) manager_->SendRunCommand(type, 0, 0);
    EXPECT_EQ(manager_->getUndoSize(), 0);
    EXPECT_EQ(manager_->getRedoSize(), 1) << "the redo list is untouched";
    EXPECT_EQ(marksMade, 0) << "a mark's number makes no mark";
    EXPECT_EQ(CCommandObject::GetRuntimeClassFromType(6), &TextMark::ClassInfo());
    EXPECT_EQ(CCommandObject::FromType(6), nullptr);
    EXPECT_EQ(CCommandObject::GetRuntimeClassFromType(227), nullptr);
}

TEST_F(Commands, TheUndoListKeepsTheLastTwenty) {
    // One more than the list holds, so the command run with 0 is dropped.
    for (int i = 0; i < 21; ++i) manager_->SendRunCommand(214, i, 0);
    EXPECT_EQ(manager_->getUndoSize(), 20);
    EXPECT_EQ(liveCommands, 20) << "the oldest was deleted";
    journal.clear();
    // Undo answers false once the list is empty, which ends the loop.
    while (manager_->Undo()) {
    }
    EXPECT_EQ(journal.size(), 20u);
    EXPECT_EQ(manager_->getRedoSize(), 20);
}

TEST_F(Commands, UndoAndRedo) {
    EXPECT_FALSE(manager_->Undo());
    EXPECT_FALSE(manager_->Redo());
    manager_->SendRunCommand(214, 1, 0);
    manager_->SendRunCommand(214, 2, 0);
    EXPECT_TRUE(manager_->Undo());
    EXPECT_EQ(manager_->getUndoSize(), 1);
    EXPECT_EQ(manager_->getRedoSize(), 1);
    EXPECT_TRUE(manager_->Redo());
    EXPECT_EQ(manager_->getUndoSize(), 2);
    EXPECT_TRUE(manager_->Undo());
    // The undone command 2 is deleted with the redo list, which leaves commands 1 and 3 alive.
    manager_->SendRunCommand(214, 3, 0);
    EXPECT_EQ(manager_->getRedoSize(), 0) << "a new command clears the redo list";
    EXPECT_EQ(liveCommands, 2);
    EXPECT_EQ(journal.back(), "run 214 3 0");
}

TEST_F(Commands, CommandsWithoutUndoAreKeptApart) {
    manager_->SendRunCommand(214, 0, 0);
    manager_->Undo();
    manager_->SendRunCommand(228, 0, 0);
    EXPECT_EQ(manager_->getUndoSize(), 0);
    EXPECT_EQ(manager_->getRedoSize(), 1) << "the redo list stays";
    // The undone 214 waits on the redo list, and the manager also keeps the 228 alive although
    // neither list counts it.
    EXPECT_EQ(liveCommands, 2);
}

}  // namespace
