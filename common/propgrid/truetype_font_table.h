#pragma once
// The font-height table of text marks: truetypefonttable.xml beside the
// library lists, under any root, "fontvalue" elements with a property height
// ("prophight") and its world height ("worldhight"); the first element of a
// height wins. A height the file does not list, and a missing or broken
// file, give the property height itself. The table is kept in memory and
// read again whenever the file's time or size changes, so an edited file is
// seen by the next call.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

class CKqPropTrueTypeFont;

class CKqTrueTypeFontTable {
public:
    static CKqTrueTypeFontTable* GetInstance();

    float GetTrueTypeHightByPropHight(const long& propHeight);
    float GetTextFontPrintHight(long propHeight) { return GetTrueTypeHightByPropHight(propHeight); }
    // The height shown in the view: with a view that has a model, the world
    // height in points as a fraction of the sheet's 210 mm; else the world
    // height.
    float GetTextFontShowHight(long propHeight);
    // The line weight of SHX text: 0.5, plus 0.1 per whole paper millimetre
    // above 3.
    float GetFontShxWeightFromTextHight(float showHeight);
    // The scene font name: face "-GDI-VECTOR" and its style suffixes; empty
    // for no property.
    std::string GetTextFontName(const CKqPropTrueTypeFont* font);
    std::string GetTextFontName(const std::string& faceName, int underline, int strikeout, int italic, long weight);

    // truetypefonttable.xml beside the library, or the override (tests).
    static std::filesystem::path TableFilePath();
    static void OverrideTableFilePath(std::optional<std::filesystem::path> path);

private:
    CKqTrueTypeFontTable() = default;
    void Refresh();

    struct FileStamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        std::filesystem::path path;
        bool operator==(const FileStamp&) const = default;
    };
    std::optional<FileStamp> m_stamp;
    std::map<long, float> m_heights;
};
