// The frame's accelerators and title.
#include <gtest/gtest.h>

#include "frame_keys.h"

namespace {

TEST(FrameKeys, CtrlLettersGiveTheFileCommands) {
    EXPECT_EQ(FrameAcceleratorCommand('N', true), 57600);
    EXPECT_EQ(FrameAcceleratorCommand('O', true), 57601);
    EXPECT_EQ(FrameAcceleratorCommand('S', true), 57603);
    // Without the second argument 'O' gives 0, as does 'X' with it: 0 stands for no command.
    EXPECT_EQ(FrameAcceleratorCommand('O', false), 0);
    EXPECT_EQ(FrameAcceleratorCommand('X', true), 0);
}

TEST(FrameKeys, TitleNamesTheFile) {
    // Only the last part of the path reaches the title, extension kept; an empty path drops the
    // separator too.
    EXPECT_EQ(FrameTitle("/work/run/data/stress_strain30-0.3dtirn"), "stress_strain30-0.3dtirn - Morvane");
    EXPECT_EQ(FrameTitle({}), "Morvane");
}

}  // namespace
