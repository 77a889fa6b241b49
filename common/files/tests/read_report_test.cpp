// The read report's message in the interface language: its first line is
// the shown form of the malformed-file message, the rest as the read found it.
#include <gtest/gtest.h>

#include <string>

#include "files/read_progress.h"
#include "files/read_report.h"
#include "platform/ui/desktop.h"

namespace {

TEST(ReadReport, TheFirstLineIsShownThroughTheTranslator) {
    plat::ui::Desktop::Get().SetTextTranslator(
        [](const std::string& text) { return text == kMalformedFileMessage ? std::string("Bad file") : text; });
    CReadReport report("/data/Nodes.txt");
    report.AddProblem(3, "no number");
    EXPECT_EQ(report.MessageText(), "Bad file\nNodes.txt: 1 problem, the file was not read\nline 3: no number");
    plat::ui::Desktop::Get().SetTextTranslator(nullptr);
    EXPECT_EQ(report.MessageText().substr(0, report.MessageText().find('\n')), kMalformedFileMessage);
}

}  // namespace
