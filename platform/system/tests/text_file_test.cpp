/*
 * Checks that text is read with either line end and written with CRLF. ReadLines works on a file
 * and GetLine on a stream, and both must split the same bytes alike. CrLfWriter chains its calls
 * and reports trouble through Good and Close.
 */
#include "platform/system/text_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

TEST(TextFile, ReadsLinesWithEitherLineEnd) {
    ScratchFolder folder;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another, so "\r\n" is one empty line and an empty
    // file has none. A CR is dropped only directly before LF.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\nlast", {"a", "", "last"}},
        {"", {}},
        {"\r\n", {""}},
        {"inner\rcr\n", {"inner\rcr"}},
    };
    for (const Case& c : cases) {
        const auto file = folder / "lines.txt";
        WriteBytes(file, c.bytes);
        EXPECT_EQ(ReadLines(file), c.lines) << c.bytes;

        std::istringstream in(c.bytes);
        std::vector<std::string> streamed;
        for (std::string line; GetLine(in, line);) streamed.push_back(line);
        EXPECT_EQ(streamed, c.lines) << c.bytes;
    }
}

TEST(TextFile, MissingFileOrFolderIsNotRead) {
    ScratchFolder folder;
    EXPECT_EQ(ReadWholeFile(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(ReadLines(folder / "missing.txt"), std::nullopt);
    // On Linux a folder can be opened for reading and fails only at the read, so opening alone
    // proves nothing.
    EXPECT_EQ(ReadWholeFile(folder.path()), std::nullopt);
}

TEST(TextFile, WriterEndsLinesWithCrLf) {
    ScratchFolder folder;
    const auto file = folder / "out.txt";
    {
        // The block ends the writer's life, so its output is complete before the bytes are
        // compared.
        CrLfWriter writer(file);
        ASSERT_TRUE(writer.IsOpen());
        // The CR that ends one piece and the LF that starts the next form a single line end. The
        // writer must remember the CR between calls, or the file would get one too many.
        writer.WriteLine("first").Write("a\nb\r\n").Write("split\r").Write("\nend").WriteLine();
        EXPECT_TRUE(writer.Good());
    }
    EXPECT_EQ(ReadBytes(file), "first\r\na\r\nb\r\nsplit\r\nend\r\n");

    CrLfWriter append(file, CrLfWriter::Mode::Append);
    append.WriteLine("more");
    EXPECT_TRUE(append.Close());
    EXPECT_EQ(ReadBytes(file), "first\r\na\r\nb\r\nsplit\r\nend\r\nmore\r\n");
}

TEST(TextFile, WriterIntoMissingFolderFailsSoftly) {
    ScratchFolder folder;
    CrLfWriter writer(folder / "no" / "file.txt");
    EXPECT_FALSE(writer.IsOpen());
    // Writing without an open file does nothing and does not throw; the failure stays visible
    // below.
    writer.WriteLine("ignored");
    EXPECT_FALSE(writer.Good());
    EXPECT_FALSE(writer.Close());
}

}  // namespace
}  // namespace plat::sys
