#pragma once
// English captions of the workflow tree, its pane, the material parameter
// groups, every resource text (dialogs, menus, string tables) and the
// messages, status texts and file-dialog texts, used when the configured
// language is exactly "ENG".
// Keys match whole captions only, case counting.
#include <map>
#include <string>

class LanguageMap {
public:
    static LanguageMap* GetInstance();

    // The English caption when the language is "ENG" and the key is known;
    // otherwise the key itself.
    std::string GetValue(std::string key) const;
    // Every Chinese text with its English one.
    const std::map<std::string, std::string>& Entries() const { return m_map; }

protected:
    LanguageMap();
    void InitMainTreeLang();
    void InitMaterialLang();
    void InitSolveOutputLang();
    void InitResourceLang();
    void InitMessageLang();
    // What the drawing tools' next click sets, and the new page, shown in the status bar.
    void InitDrawingPromptLang();
    void InitPropertyLang();

private:
    std::map<std::string, std::string> m_map;
};
