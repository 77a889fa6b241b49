/*
 * Keeps one replaceable caption function for the whole program in a function-local static, which
 * is built on first use and therefore ready however early a caller comes.
 */
#include "setup/caption_translator.h"

#include <utility>

namespace {

CaptionTranslator& InstalledTranslator() {
    static CaptionTranslator translator;
    return translator;
}

}  // namespace

void SetCaptionTranslator(CaptionTranslator translator) { InstalledTranslator() = std::move(translator); }

void ResetCaptionTranslator() { InstalledTranslator() = nullptr; }

std::string TranslateCaption(const std::string& chinese) {
    const CaptionTranslator& translator = InstalledTranslator();
    return translator ? translator(chinese) : chinese;
}
