#pragma once
// Record names and tree texts of the set-up are Chinese captions shown
// through the interface language's caption map. The application installs
// that map (LanguageMap::GetValue) here at start; until then, and after
// ResetCaptionTranslator, captions stay Chinese.
#include <functional>
#include <string>

using CaptionTranslator = std::function<std::string(const std::string& chinese)>;

void SetCaptionTranslator(CaptionTranslator translator);
void ResetCaptionTranslator();
std::string TranslateCaption(const std::string& chinese);
