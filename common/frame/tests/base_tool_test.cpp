/*
 * Pins the results of small helpers for paths, lists, numbers, encodings, folder searches,
 * geometry handles and length units, and of the guard that switches the current resource module.
 * Most tests pass literal inputs, many of them edge cases, to static functions and compare the
 * answers. Tests that need folders work in a Sandbox, and the handle test in a scene database of
 * its own. The resource guard test changes the shared desktop and therefore resets it at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/tq_base_tool.h"
#include "frame/tq_resource_guard.h"
#include "frame/truetype_func.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "platform/system/encoding.h"
#include "platform/ui/desktop.h"
#include "services_sandbox.h"

namespace fs = std::filesystem;
using services_test::WriteFile;

namespace {

TEST(BaseTool, PathParts) {
    struct Case {
        std::string path, ext, nameWithoutExt, folder, withoutExt;
    };
    // The functions cut at the last dot or the last slash, and when that character is missing the
    // whole text comes back. So "name" is its own extension and its own folder, and an empty
    // result is no test for a missing extension.
    const std::vector<Case> cases = {
        {"/a/b.c/d.txt", "txt", "d", "/a/b.c", "/a/b.c/d"},
        {"/a.b/c", "b/c", "c", "/a.b", "/a"},  // the last dot may lie in a folder name
        {"name", "name", "name", "name", "name"},
        {"x.tar.gz", "gz", "x.tar", "x.tar.gz", "x.tar"},
        {"/folder/", "/folder/", "", "/folder", "/folder/"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTqBaseTool::findFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(CTqBaseTool::findFileNameWithoutExt(c.path), c.nameWithoutExt) << c.path;
        EXPECT_EQ(CTqBaseTool::findPathWithoutFileName(c.path), c.folder) << c.path;
        EXPECT_EQ(CTqBaseTool::findPathWithoutExt(c.path), c.withoutExt) << c.path;
    }
}

TEST(BaseTool, ListTexts) {
    // A comma follows each entry, the last one included, which is the form stringToVector expects.
    EXPECT_EQ(CTqBaseTool::vectorToString({"a", "b"}), "a,b,");
    EXPECT_EQ(CTqBaseTool::vectorToString({}), "");
    // A piece counts only when a comma closes it, and the first empty piece ends the reading:
    // "a,b" gives just a, "a,,b," stops after a, and ",a," gives nothing.
    const std::vector<std::pair<std::string, std::vector<std::string>>> splits = {
        {"1,2,3,", {"1", "2", "3"}}, {"a,b", {"a"}}, {",a,", {}}, {"", {}}, {"a,,b,", {"a"}},
    };
    for (const auto& [text, pieces] : splits) {
        // The entry put in beforehand shows that the pieces are appended and the caller's list is
        // not cleared.
        std::vector<std::string> items = {"kept"};
        CTqBaseTool::stringToVector(items, text);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), pieces.begin(), pieces.end());
        EXPECT_EQ(items, expected) << text;
    }
}

TEST(BaseTool, NumberTexts) {
    // Texts carry six significant digits, so 1234567 becomes 1.23457e+06 and cannot be read back
    // exactly.
    const std::vector<std::pair<float, std::string>> floats = {
        {0.5f, "0.5"}, {100.0f, "100"}, {1234567.0f, "1.23457e+06"}, {0.0001f, "0.0001"}, {-2.25f, "-2.25"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(CTqBaseTool::floatToString(value), text);
    EXPECT_EQ(CTqBaseTool::intToString(-42), "-42");
}

TEST(BaseTool, TextConversionsHaveNoLengthLimit) {
    const std::string chinese = "打开完成!";
    EXPECT_EQ(CTqBaseTool::ansi2WChar(chinese), L"打开完成!");
    EXPECT_EQ(CTqBaseTool::wChar2Ansi(L"打开完成!"), chinese);
    EXPECT_EQ(CTqBaseTool::wChar2Ansi(nullptr), "");
    // The cast names the pointer overload, where null gives an empty text; the next line goes
    // through the std::string one.
    EXPECT_EQ(CTqBaseTool::ansi2WChar(static_cast<const char*>(nullptr)), L"");
    // A byte that is not valid UTF-8 becomes U+FFFD and the text after it is kept. The literal is
    // split because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(CTqBaseTool::ansi2WChar(std::string("a\xFF" "b")), L"a\uFFFDb");

    std::string longText;
    for (int i = 0; i < 3000; ++i) longText += "中文";  // 6000 characters, beyond 5120
    const std::string gbk = CTqBaseTool::UTF8ToGBK(longText);
    // Each of the 6000 characters takes two bytes in GBK, against three in UTF-8.
    EXPECT_EQ(gbk.size(), 12000u);
    EXPECT_EQ(CTqBaseTool::UTF8ToGBK(longText.c_str()), gbk);
    EXPECT_EQ(CTqBaseTool::GBKToUTF8(gbk), longText);
    EXPECT_EQ(CTqBaseTool::wChar2Ansi(CTqBaseTool::ansi2WChar(longText).c_str()), longText);
}

TEST(BaseTool, OwnFolders) {
    const services_test::Sandbox sandbox;
    const std::string bin = sandbox.Bin().string();
    // The answer is the path of the library, not of an executable; the plugin and converter paths
    // lie in the same folder.
    EXPECT_EQ(CTqBaseTool::getExePath(), bin + "/libTIRN3DCommon.so");
    EXPECT_EQ(CTqBaseTool::getPluginPath(), bin + "/plugin");
    EXPECT_EQ(CTqBaseTool::getCADConvertPath(), bin + "/VexloConverter/VexloConverter");
}

TEST(BaseTool, FindFileInPathEntersOnlyMatchingFolders) {
    const services_test::Sandbox sandbox;
    const fs::path root = sandbox.Root() / "plugins";
    // Folder names are held against the extension as well: x.dll is entered and yields c.dll,
    // while sub is passed over together with its e.dll.
    for (const char* file : {"b.dll", "a.DLL", "notes.txt", "x.dll/c.dll", "x.dll/d.txt", "sub/e.dll"}) {
        WriteFile(root / file, "");
    }
    std::vector<std::string> files;
    CTqBaseTool::findFileInPath(root.string(), "dll", files);
    const std::string r = root.string();
    // The extension matches without regard to case, so a.DLL is found, and the results come in
    // name order.
    EXPECT_EQ(files, (std::vector<std::string>{r + "/a.DLL", r + "/b.dll", r + "/x.dll/c.dll"}));

    files.clear();
    CTqBaseTool::findFileInPath((root / "sub").string(), "", files);
    EXPECT_EQ(files, std::vector<std::string>{r + "/sub/e.dll"});

    files.clear();
    // A folder that does not exist adds nothing and raises no error.
    CTqBaseTool::findFileInPath((root / "missing").string(), "dll", files);
    EXPECT_TRUE(files.empty());
}

TEST(BaseTool, HandleOfGeometry) {
    plat::scene::Database database;
    const plat::scene::UseDatabase use(database);
    using namespace plat::scene;
    const Key segment = Open_Segment("/marks");
    const Key line = Insert_Line(0, 0, 0, 1, 1, 1);
    const Key plain = Insert_Line(0, 0, 0, 2, 2, 2);
    // The option goes to the geometry that is open, so line gets the handle and plain stays
    // without one.
    Open_Geometry(line);
    Set_User_Options("handle=H-17");
    Close_Geometry();
    Close_Segment();
    EXPECT_EQ(CTqBaseTool::findHandleByKey(line), "H-17");
    EXPECT_EQ(CTqBaseTool::findHandleByKey(plain), "");
    // A segment's key and the numbers 0 and -1 give an empty text just like a line without a
    // handle, so the result does not tell these cases apart.
    EXPECT_EQ(CTqBaseTool::findHandleByKey(segment), "");
    EXPECT_EQ(CTqBaseTool::findHandleByKey(0), "");
    EXPECT_EQ(CTqBaseTool::findHandleByKey(-1), "");
}

TEST(BaseTool, DistanceInSinglePrecision) {
    // 9 + 16 + 144 = 169, whose root is 13.
    EXPECT_EQ(CTqBaseTool::twoPointDistance({0, 0, 0}, {3, 4, 12}), 13.0);
    // The expected value is the float nearest to 0.1 widened to double, about 0.1000000015, and
    // not the double 0.1.
    EXPECT_EQ(CTqBaseTool::twoPointDistance({0.1f, 0, 0}, {0, 0, 0}), static_cast<double>(0.1f));
}

TEST(ResourceGuard, NestedGuardsPutTheOuterModuleBack) {
    plat::ui::ResourceSet& resources = plat::ui::Desktop::Get().GetResources();
    plat::ui::ResourceModule& program = resources.AddModule("Morvane");
    resources.SetCurrent(&program);
    {
        const CTqResourceGuard outer;
        ASSERT_NE(resources.GetCurrent(), nullptr);
        EXPECT_EQ(resources.GetCurrent()->GetName(), "TIRN3DCommon");
        // The inner guard now starts from the program's module, so the check after its scope shows
        // that it puts back what it found and not what the outer guard had chosen.
        resources.SetCurrent(&program);  // something inside selects another module
        {
            const CTqResourceGuard inner;
            EXPECT_EQ(resources.GetCurrent()->GetName(), "TIRN3DCommon");
        }
        EXPECT_EQ(resources.GetCurrent(), &program);
    }
    EXPECT_EQ(resources.GetCurrent(), &program);
    // The desktop outlives this test; without the reset the module added above could reach later
    // ones.
    plat::ui::Desktop::Get().Reset();
}

TEST(TrueTypeUnits, MillimetresAndPoints) {
    CTirn3DCommonTrueTypeFunc* units = CTirn3DCommonTrueTypeFunc::GetInstance();
    EXPECT_EQ(units, CTirn3DCommonTrueTypeFunc::GetInstance());
    double points = 0;
    EXPECT_EQ(units->UnitConversionMMToPt(25.4, points), 1);
    EXPECT_NEAR(points, 72.0000001, 1e-7);
    double millimetres = 0;
    EXPECT_EQ(units->UnitConversionPoundToMM(72, millimetres), 1);
    // The factor is a rounded one: 72 * 0.3527778 = 25.4000016. The tolerance is tighter than the
    // difference from 25.4, so an exact 25.4 / 72 would fail here.
    EXPECT_NEAR(millimetres, 25.4000016, 1e-7);
    units->UnitConversionMMToPt(0, points);
    EXPECT_EQ(points, 0.0);
}

}  // namespace
