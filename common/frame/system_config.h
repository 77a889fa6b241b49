#pragma once
// The process-wide settings of the library: interface language, fonts,
// heights and colours of the colour bar and of contour lines, the colour
// bar's size, the default picture size and content, the material colours,
// the table of known fonts and the work folder in which the solver's input
// and data folders lie. It reads and writes config/SystemConfig.ini (GBK)
// in the installation folder, keeps the work folder in the profile store
// (section "SystemValue", value "WorkSpaceFolder") and writes task.txt
// beside the library, which tells the solver where the workspace is.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hueband/color_stops.h"

// Font names in GBK byte order, so that font boxes list Chinese names in
// code-page order (pinyin order for the common characters) after the Latin
// ones.
struct GbkTextOrder {
    bool operator()(const std::string& a, const std::string& b) const;
};

class CSystemConfig {
public:
    using FontTable = std::map<std::string, std::string, GbkTextOrder>;
    // The text of the workflow tree's work-folder item; empty when there is
    // none (no pane yet).
    using WorkFolderItemReader = std::function<std::string()>;

    static constexpr int kMaxMaterialColors = 1024;

    // The one configuration, built and read on first use.
    static CSystemConfig* GetInstance();
    // Whether GetInstance has built it (at exit: save only what was read).
    static bool HasInstance();
    // Drops the configuration; the next GetInstance builds and reads anew.
    static void ResetInstance();
    // Where the workflow tree's work-folder item comes from; the workflow
    // pane installs it when it exists, null removes it.
    static void SetWorkFolderItemReader(WorkFolderItemReader reader);

    CSystemConfig();

    // Reads config/SystemConfig.ini when it exists, then settles the work
    // folder (and task.txt) and fills the font table.
    void ReadSystemConfig();
    // Writes the language, fonts, heights and colours back, but only into
    // the file that was read: a configuration never read is never saved.
    void WriteSystemConfig();

    const std::string& GetWorkPath() const { return m_strWorkPath; }
    // Also remembers the folder in the profile store.
    void SetWorkPath(const std::string& path);
    std::string GetInputPath() const { return m_strWorkPath + "/input"; }
    std::string GetDataPath() const { return m_strWorkPath + "/data"; }
    // The work folder rule: the workflow tree's item, else the remembered
    // folder, else <installation>/workspace; the folder and its input and
    // data folders are created and task.txt is written.
    void InitDefaultWorkspace();
    // task.txt beside the library: the work folder with a trailing "/",
    // twice, CR LF. False when it could not be written.
    bool WriteTaskFile() const;

    const std::string& GetLanguage() const { return m_strLanguage; }
    // The window layer's own messages (number entry) follow: English for "ENG".
    void SetLanguage(std::string language);
    // True only for exactly "CHS".
    bool IsCHSLang() const { return m_strLanguage == "CHS"; }

    int GetColorBarTextIndex() const { return m_nColorBarTextIndex; }
    void SetColorBarTextIndex(int index) { m_nColorBarTextIndex = index; }
    const std::string& GetColorBarTextFont() const { return m_strColorBarTextFont; }
    void SetColorBarTextFont(std::string font) { m_strColorBarTextFont = std::move(font); }
    float GetColorBarTextHight() const { return m_fColorBarTextHight; }
    void SetColorBarTextHight(float height) { m_fColorBarTextHight = height; }
    const std::string& GetColorBarNumTextFont() const { return m_strColorBarNumTextFont; }
    void SetColorBarNumTextFont(std::string font) { m_strColorBarNumTextFont = std::move(font); }
    float GetColorBarNumTextHight() const { return m_fColorBarNumTextHight; }
    void SetColorBarNumTextHight(float height) { m_fColorBarNumTextHight = height; }

    float GetOutPutWidth() const { return static_cast<float>(m_nOutPutWidth); }
    void SetOutPutWidth(int width) { m_nOutPutWidth = width; }
    float GetOutPutHight() const { return static_cast<float>(m_nOutPutHight); }
    void SetOutPutHight(int height) { m_nOutPutHight = height; }

    float GetAixsLengthRadio() const { return m_fAixsLengthRadio; }
    void SetAixsLengthRadio(float ratio) { m_fAixsLengthRadio = ratio; }

    int GetColorBarWidth() const { return m_nColorBarWidth; }
    int GetColorBarHight() const { return m_nColorBarHight; }
    // Stores both and writes them into the configuration file when it exists.
    void SetColorBarParam(int width, int height);

    // The colour of a material id, cycling through the configured colours
    // (or six built-in ones); ids of 0 and below are blue. Returns 1.
    int GetColorByIndex(const int& materialId, COLORREF& color);

    // The colour of failed elements in the strength display.
    void GetPHColor(int& red, int& green, int& blue) const;
    const COLORREF& GetPHColor() const { return m_PHColor; }
    void SetPHColor(COLORREF color) { m_PHColor = color & 0xFFFFFF; }

    // Font display name -> font file name.
    const FontTable& GetFontMapTable() const { return m_fontTable; }

    // What an exported picture contains; set by the output settings page.
    bool m_bOutputLogo = true;
    bool m_bOutputGraphics = true;
    bool m_bOutputColorBar = true;

    // Contour-line labels and lines; read by the contour lines, set by the
    // display settings page. Black, which no colour map uses, keeps the
    // lines visible on every band (red ones vanish on the red end).
    std::string m_strContourLineFont = "Times New Roman";
    float m_fContourLineFontSize = 0.02f;
    COLORREF m_clrContourLineTextColor = 0x000000;
    COLORREF m_clrContourLineColor = 0x000000;

protected:
    void ReadOtherSetting(const std::string& file);
    void ReadMatrialColorMap(const std::string& file);
    // "(r,g,b)" -> 0x00BBGGRR; see system_config_file.cpp.
    COLORREF PraseColor(std::string text);
    void OnitialFontTable();

private:
    int m_nColorBarTextIndex = -1;
    std::string m_strColorBarTextFont = "Times New Roman";
    float m_fColorBarTextHight = 0.04f;
    std::string m_strColorBarNumTextFont = "Times New Roman";
    float m_fColorBarNumTextHight = 0.02f;
    std::string m_strWorkPath;
    std::string m_strLanguage;
    int m_nOutPutWidth = 2000;
    int m_nOutPutHight = 1414;
    COLORREF m_PHColor = 0xFFFFFF;
    float m_fAixsLengthRadio = 0.7f;
    int m_nColorBarWidth = 0;
    int m_nColorBarHight = 0;
    std::string m_strSection = "Morvane";
    std::string m_strConfigFile;
    bool m_bConfigFileRead = false;
    std::vector<COLORREF> m_materialColors;
    FontTable m_fontTable;
};
