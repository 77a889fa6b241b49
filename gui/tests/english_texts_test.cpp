// The program in English: both ribbons carry the same controls in the same
// places, no text of a resource is shown in Chinese when the language is
// "ENG", and the English texts (resources, the language map and the
// English texts the code sets) are spelled right by aspell's English
// dictionary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frame/language_map.h"
#include "morvane_sandbox.h"
#include "platform/ui/resources.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// Every resource file of the library and of the program.
ui::ResourceModule LoadEveryResourceFile() {
    ui::ResourceModule module("all");
    for (const char* folder : {COMMON_RES_DIR, GUI_RES_DIR}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".uires") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string error;
            EXPECT_TRUE(module.LoadFile(file, &error)) << error;
        }
    }
    return module;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool HasCjk(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (IsCjk(c)) return true;
        i += static_cast<std::size_t>(length);
    }
    return false;
}

// A text with where it stands, for the failure messages.
struct Shown {
    std::string where;
    std::string text;
};

void AddRibbonElements(const std::vector<ui::RibbonElementTemplate>& elements, const std::string& where,
                       std::vector<Shown>& into) {
    for (const auto& element : elements) {
        const std::string here = where + "/" + std::to_string(element.id);
        into.push_back({here, element.text});
        for (const std::string& item : element.items) into.push_back({here, item});
        AddRibbonElements(element.subItems, here, into);
    }
}

std::vector<Shown> RibbonTexts(const ui::RibbonTemplate& ribbon) {
    std::vector<Shown> texts;
    const std::string name = "ribbon " + std::to_string(ribbon.id);
    texts.push_back({name, ribbon.mainCategory});
    texts.push_back({name, ribbon.recentLabel});
    AddRibbonElements(ribbon.mainItems, name + " main", texts);
    AddRibbonElements(ribbon.mainBottomItems, name + " main", texts);
    AddRibbonElements(ribbon.tabElements, name + " tabs", texts);
    AddRibbonElements(ribbon.quickAccess, name + " quick access", texts);
    for (const auto& category : ribbon.categories) {
        texts.push_back({name, category.name});
        for (const auto& panel : category.panels) {
            texts.push_back({name + " " + category.name, panel.name});
            AddRibbonElements(panel.elements, name + " " + category.name + "/" + panel.name, texts);
        }
    }
    return texts;
}

void AddMenuTexts(const ui::Menu& menu, const std::string& where, std::vector<Shown>& into) {
    for (const auto& item : menu.Items()) {
        into.push_back({where, item.text});
        if (item.popup) AddMenuTexts(*item.popup, where + "/" + item.text, into);
    }
}

// What the screen shows of every dialog, menu and string table, through the
// language map as the desktop shows them; the English ribbon as it stands.
std::vector<Shown> ShownTexts(const ui::ResourceModule& module) {
    const auto shown = [](const std::string& text) { return LanguageMap::GetInstance()->GetValue(text); };
    std::vector<Shown> texts;
    for (const auto& [id, dialog] : module.Dialogs()) {
        const std::string where = "dialog " + std::to_string(id);
        texts.push_back({where, shown(dialog.caption)});
        for (const auto& control : dialog.controls) {
            texts.push_back({where + " control " + std::to_string(control.id), shown(control.text)});
            for (const std::string& item : control.items) texts.push_back({where + " items", shown(item)});
        }
    }
    for (const auto& [id, menu] : module.Menus()) {
        ui::Menu copy = menu;
        std::vector<Shown> items;
        AddMenuTexts(copy, "menu " + std::to_string(id), items);
        for (Shown& item : items) texts.push_back({item.where, shown(item.text)});
    }
    for (const auto& [id, text] : module.Strings()) texts.push_back({"string " + std::to_string(id), shown(text)});
    const ui::RibbonTemplate* english = module.FindRibbon(308);
    EXPECT_NE(english, nullptr);
    if (english != nullptr) {
        for (Shown& text : RibbonTexts(*english)) texts.push_back(std::move(text));
    }
    return texts;
}

// ----- One ribbon, two languages -----

// Every control as its place and number: category and panel by position,
// the element's kind, number and menu, so that a control missing, moved or
// renumbered in one ribbon shows as a difference.
void AddPlaces(const std::vector<ui::RibbonElementTemplate>& elements, const std::string& where,
               std::vector<std::string>& into) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& element = elements[i];
        const std::string here = where + "#" + std::to_string(i) + " kind " +
                                 std::to_string(static_cast<int>(element.kind)) + " id " + std::to_string(element.id) +
                                 (element.large ? " large" : "");
        into.push_back(here);
        AddPlaces(element.subItems, here + " >", into);
    }
}

std::vector<std::string> Places(const ui::RibbonTemplate& ribbon) {
    std::vector<std::string> places;
    AddPlaces(ribbon.mainItems, "main", places);
    AddPlaces(ribbon.mainBottomItems, "main bottom", places);
    AddPlaces(ribbon.tabElements, "tabs", places);
    AddPlaces(ribbon.quickAccess, "quick access", places);
    for (std::size_t c = 0; c < ribbon.categories.size(); ++c) {
        const auto& panels = ribbon.categories[c].panels;
        places.push_back("category " + std::to_string(c));
        for (std::size_t p = 0; p < panels.size(); ++p) {
            AddPlaces(panels[p].elements, "category " + std::to_string(c) + " panel " + std::to_string(p), places);
        }
    }
    return places;
}

std::vector<std::string> OnlyIn(const std::vector<std::string>& one, const std::vector<std::string>& other) {
    std::vector<std::string> a = one, b = other, missing;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    return missing;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(EnglishRibbon, CarriesEveryControlOfTheChineseOneInItsPlace) {
    const ui::ResourceModule module = LoadEveryResourceFile();
    const ui::RibbonTemplate* chinese = module.FindRibbon(307);
    const ui::RibbonTemplate* english = module.FindRibbon(308);
    ASSERT_NE(chinese, nullptr);
    ASSERT_NE(english, nullptr);
    const std::vector<std::string> chinesePlaces = Places(*chinese);
    const std::vector<std::string> englishPlaces = Places(*english);
    EXPECT_TRUE(OnlyIn(chinesePlaces, englishPlaces).empty())
        << "only in the Chinese ribbon:" << Lines(OnlyIn(chinesePlaces, englishPlaces));
    EXPECT_TRUE(OnlyIn(englishPlaces, chinesePlaces).empty())
        << "only in the English ribbon:" << Lines(OnlyIn(englishPlaces, chinesePlaces));
    EXPECT_EQ(chinesePlaces, englishPlaces) << "the same controls in the same order";
    // A caption in one language is a caption in the other.
    const std::vector<Shown> chineseTexts = RibbonTexts(*chinese);
    const std::vector<Shown> englishTexts = RibbonTexts(*english);
    ASSERT_EQ(chineseTexts.size(), englishTexts.size());
    for (std::size_t i = 0; i < chineseTexts.size(); ++i) {
        EXPECT_EQ(chineseTexts[i].text.empty(), englishTexts[i].text.empty()) << englishTexts[i].where;
    }
}

// ----- No Chinese in English mode -----

// Texts that stay as they are in every language.
const std::set<std::string> kAllowedChinese = {};

TEST(EnglishMode, NoResourceTextIsShownInChinese) {
    const morvane_test::Sandbox sandbox("ENG");
    const ui::ResourceModule module = LoadEveryResourceFile();
    std::vector<std::string> chinese;
    for (const Shown& shown : ShownTexts(module)) {
        if (HasCjk(shown.text) && kAllowedChinese.count(shown.text) == 0) chinese.push_back(shown.where + ": " + shown.text);
    }
    EXPECT_TRUE(chinese.empty()) << chinese.size() << " texts without English:" << Lines(chinese);
}

TEST(EnglishMode, TheCheckFindsChinese) {
    for (const std::string text : {"确定", "Open(&O)...（", "a：b", "x 云图"}) EXPECT_TRUE(HasCjk(text)) << text;
    for (const std::string text : {"", "OK", "x-Axis: 1.0e-005", "Größe ± °"}) EXPECT_FALSE(HasCjk(text)) << text;
}

// The Chinese texts the code shows through a message box, the status bar or
// a progress report: a whole literal is looked up by the call itself, every
// piece of a text made of parts must be looked up on its own (ShownText or
// Text), since a composed text never matches a key. Each needs an English
// form in the language map.
// The program's and the library's sources, without their tests.
std::vector<fs::path> SourceFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"common", "gui"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(PROJECT_DIR) / folder)) {
            const fs::path& file = entry.path();
            if (file.extension() == ".cpp" && file.parent_path().filename() != "tests") files.push_back(file);
        }
    }
    return files;
}

std::string ReadSource(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The arguments (or the first one) of the call whose opening parenthesis
// is at `open`.
std::string Arguments(const std::string& source, std::size_t open, bool firstOnly) {
    int depth = 0;
    for (std::size_t i = open; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '"') {
            for (++i; i < source.size() && source[i] != '"'; ++i) i += source[i] == '\\' ? 1 : 0;
        } else if (c == '(') {
            ++depth;
        } else if ((c == ')' && --depth == 0) || (firstOnly && c == ',' && depth == 1)) {
            return source.substr(open + 1, i - open - 1);
        }
    }
    return {};
}

// The nearest character other than a blank before `at` (or after `at`
// when `forward`); '\0' at the text's end.
char Neighbour(const std::string& text, std::size_t at, bool forward) {
    for (std::size_t i = at; forward ? i < text.size() : i-- > 0; forward ? ++i : i) {
        if (!std::isspace(static_cast<unsigned char>(text[i]))) return text[i];
    }
    return '\0';
}

// The texts of one source that `ShownCodeTextsWithoutEnglish` finds.
std::vector<std::string> ShownTextsWithoutEnglish(const std::string& source, const std::string& where,
                                                 const std::map<std::string, std::string>& entries) {
    static const std::regex call(R"re(\b(?:MessageBox|Report|Done|SetStatusBarTipAndProgress|ReportReadProgress)\s*\()re");
    static const std::regex literal(R"re((\w*)\s*\(?\s*"((?:[^"\\\n]|\\.)*)")re");
    std::vector<std::string> missing;
    for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
        const std::string argument = Arguments(source, static_cast<std::size_t>(it->position(0) + it->length(0) - 1), true);
        for (std::sregex_iterator piece(argument.begin(), argument.end(), literal); piece != end; ++piece) {
            const std::string text = (*piece)[2].str();
            if (!HasCjk(text)) continue;
            // A literal that is the whole argument, or a branch of a choice
            // between literals, is looked up by the call.
            const auto at = static_cast<std::size_t>(piece->position(2));
            const char before = Neighbour(argument, at - 1, false);
            const char after = Neighbour(argument, at + text.size() + 1, true);
            const std::string function = (*piece)[1].str();
            const bool whole = function.empty() && (before == '\0' || before == '?' || before == ':') &&
                               (after == '\0' || after == ':');
            const bool lookedUp = whole || function == "ShownText" || function == "Text" || function == "ReadingText";
            if (!lookedUp) missing.push_back(where + ": " + text + " (a piece not looked up)");
            else if (entries.count(text) == 0) missing.push_back(where + ": " + text);
        }
    }
    return missing;
}

std::vector<std::string> ShownCodeTextsWithoutEnglish() {
    std::vector<std::string> missing;
    for (const fs::path& file : SourceFiles()) {
        for (std::string& text :
             ShownTextsWithoutEnglish(ReadSource(file), file.filename().string(), LanguageMap::GetInstance()->Entries())) {
            missing.push_back(std::move(text));
        }
    }
    return missing;
}

TEST(EnglishMode, TheCheckOfShownTextsFindsPiecesAndTextsWithoutEnglish) {
    const std::map<std::string, std::string> entries = {{"完成", "Done"}, {"文件%s", "File %s"}};
    const std::string source = R"src(
        MessageBox("完成");
        MessageBox(ok ? "完成" : "失败", MB_OK);
        Report(FormatC(ShownText("文件%s").c_str(), name), 10);
        SetStatusBarTipAndProgress("读取" + name, 60);
        Done(Format("共%d", n));
        MessageBox(std::string("English ") + name);
    )src";
    EXPECT_EQ(ShownTextsWithoutEnglish(source, "f", entries),
              (std::vector<std::string>{"f: 失败", "f: 读取 (a piece not looked up)", "f: 共%d (a piece not looked up)"}));
}

// Pieces of the names of a line's point items, "x坐标" and "设置x坐标。"
// for each axis, whose whole names the map holds.
const std::set<std::string> kPropertyNamePieces = {"坐标", "坐标。", "设置"};

// The Chinese names, groups and descriptions the marks give the property
// pane, which shows each looked up whole.
std::vector<std::string> PropertyNamesWithoutEnglish() {
    static const std::regex call(R"re(\b(?:SetPropDisplayName|SetPropDescription|AddGroup|Described)\s*\()re");
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    const auto& entries = LanguageMap::GetInstance()->Entries();
    std::vector<std::string> missing;
    for (const fs::path& file : SourceFiles()) {
        const std::string source = ReadSource(file);
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
            const std::string arguments =
                Arguments(source, static_cast<std::size_t>(it->position(0) + it->length(0) - 1), false);
            for (std::sregex_iterator piece(arguments.begin(), arguments.end(), literal); piece != end; ++piece) {
                const std::string text = (*piece)[1].str();
                if (HasCjk(text) && entries.count(text) == 0 && kPropertyNamePieces.count(text) == 0) missing.push_back(file.filename().string() + ": " + text);
            }
        }
    }
    return missing;
}

TEST(EnglishMode, EveryChineseTextTheCodeShowsHasItsEnglishForm) {
    const morvane_test::Sandbox sandbox("ENG");
    std::vector<std::string> missing = ShownCodeTextsWithoutEnglish();
    for (std::string& text : PropertyNamesWithoutEnglish()) missing.push_back(std::move(text));
    EXPECT_TRUE(missing.empty()) << missing.size() << " texts:" << Lines(missing);
}

// ----- Spelling -----

// English texts the code sets in English mode: the texts given to controls,
// the English half of a Chinese/English choice and of a Chinese/English
// pair, and the texts of tables of control numbers and captions.
std::vector<Shown> CodeTexts() {
    static const std::string literal = R"re("((?:[^"\\\n]|\\.)*)")re";
    static const std::string chineseLiteral = R"re("([^"\n]*)")re";
    struct Pattern {
        std::regex expression;
        bool afterChinese;  // the first group must be Chinese, the English text is the second
    };
    static const std::vector<Pattern> patterns = {
        {std::regex(R"re(\b(?:SetDlgItemText|SetWindowText|AddString|InsertString|SetTitle)\s*\((?:\s*[\w:.]+\s*,)?\s*)re" +
                    literal + R"re(\s*\))re"),
         false},
        {std::regex(chineseLiteral + R"re(\s*:\s*)re" + literal), true},
        {std::regex(R"re(\{\s*[\w:]+\s*,\s*)re" + literal + R"re(\s*\})re"), false},
        {std::regex(R"re(\{\s*)re" + chineseLiteral + R"re(\s*,\s*)re" + literal), true},
    };
    std::vector<Shown> texts;
    for (const char* folder : {"common", "gui"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(PROJECT_DIR) / folder)) {
            const fs::path& file = entry.path();
            // the language map is read whole below
            if (file.extension() != ".cpp" || file.parent_path().filename() == "tests" ||
                file.filename().string().rfind("language_map", 0) == 0) {
                continue;
            }
            std::ifstream in(file, std::ios::binary);
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const Pattern& pattern : patterns) {
                for (std::sregex_iterator it(source.begin(), source.end(), pattern.expression), end; it != end; ++it) {
                    if (pattern.afterChinese && !HasCjk((*it)[1].str())) continue;
                    texts.push_back({file.filename().string(), (*it)[pattern.afterChinese ? 2 : 1].str()});
                }
            }
        }
    }
    return texts;
}

// Only displayed English: no Chinese, some letters, and not a single
// token naming a file, a key or a constant ("SFELI.lis", "AVIERR_BADSIZE").
bool IsEnglishText(const std::string& text) {
    if (HasCjk(text)) return false;
    if (std::count_if(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) < 2) return false;
    const bool oneToken = text.find(' ') == std::string::npos;
    return !(oneToken && text.find_first_of("._=") != std::string::npos);
}

// Words aspell does not know that are right here: names, units and terms
// of the trade, and captions the program has always used.
const std::set<std::string> kAllowedWords = {
    "Morvane", "sru", "THM", "Tresca", "Mises", "Multistrength", "Axisymmetric", "Dilatancy", "cr", "Tr",
    "Drucker", "Prager", "Mohr", "RGB", "sqrt", "FitView", "Textbox", "AVI", "AE", "MS", "CM", "AB", "XY", "XZ", "YZ",
    "phi", "UX", "UY", "UZ", "Sxx", "Syy", "Szz", "Sxy", "Syz", "Szx", "kxx", "kyy", "kzz", "Preprocessor",
    "Postprocessor", "polylines", "TIRN", "txt", "avi", "modelinfo", "GUID", "Vexlo", "dtirn", "eqstn", "mpiexec",
    "Chamfered",
    // The English names of the font faces the property pane offers.
    "SimSun", "FangSong", "SimHei", "KaiTi", "LiSu", "YouYuan", "YaHei", "STFangsong", "STXingkai", "STKaiti",
    "STCaiyun", "STLiti", "STSong", "STXihei", "STXinwei", "STZhongsong",
};

// The words of the texts that aspell's English dictionary does not know.
std::vector<std::string> Misspelt(const std::vector<std::string>& texts, const fs::path& scratch) {
    const fs::path input = scratch / "texts.txt";
    const fs::path output = scratch / "unknown.txt";
    {
        std::ofstream out(input, std::ios::binary);
        for (std::string text : texts) {
            // printf directives, escapes and mnemonics are not words
            text = std::regex_replace(text, std::regex(R"(%[-+ #0-9.]*[a-zA-Z]+|\\[nrt]|&)"), " ");
            out << text << "\n";
        }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> arguments = {"aspell", "list", "--lang=en", "--encoding=utf-8"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawnp(&child, "aspell", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(started, 0) << "aspell (packages aspell, aspell-en) could not be started";
    int status = 0;
    if (started == 0) waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "aspell failed; is aspell-en installed?";
    std::set<std::string> unknown;
    std::ifstream in(output);
    for (std::string word; std::getline(in, word);) {
        if (!word.empty() && kAllowedWords.count(word) == 0) unknown.insert(word);
    }
    return {unknown.begin(), unknown.end()};
}

class Spelling : public ::testing::Test {
protected:
    Spelling() : scratch_(fs::temp_directory_path() / ("morvane-spelling-" + std::to_string(::getpid()))) {
        fs::create_directories(scratch_);
    }
    ~Spelling() override {
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }
    std::vector<std::string> Misspelt(const std::vector<Shown>& shown) const {
        std::vector<std::string> texts;
        for (const Shown& text : shown) {
            if (IsEnglishText(text.text)) texts.push_back(text.text);
        }
        return ::Misspelt(texts, scratch_);
    }
    fs::path scratch_;
};

TEST_F(Spelling, TheCheckFindsMisspeltWordsAndPassesTheAllowedOnes) {
    EXPECT_EQ(Misspelt({{"", "Control Point Informathion"}, {"", "x-Aixs:"}, {"", "Cancle(&C) %d\\n"}, {"", "Morvane sru"}}),
              (std::vector<std::string>{"Aixs", "Cancle", "Informathion"}));
}

TEST_F(Spelling, EveryEnglishTextOfTheResourcesAndTheCodeIsSpelledRight) {
    const morvane_test::Sandbox sandbox("ENG");
    std::vector<Shown> texts = ShownTexts(LoadEveryResourceFile());
    for (Shown& text : CodeTexts()) texts.push_back(std::move(text));
    for (const auto& [chinese, english] : LanguageMap::GetInstance()->Entries()) texts.push_back({"language map: " + chinese, english});
    EXPECT_GT(texts.size(), 800u) << "the resources and the code were read";
    const std::vector<std::string> unknown = Misspelt(texts);
    std::vector<std::string> where;
    for (const std::string& word : unknown) {
        for (const Shown& text : texts) {
            if (IsEnglishText(text.text) && text.text.find(word) != std::string::npos) {
                where.push_back(word + " in \"" + text.text + "\" (" + text.where + ")");
                break;
            }
        }
    }
    EXPECT_TRUE(unknown.empty()) << "unknown words:" << Lines(where);
}

}  // namespace
