/*
 * Turns the text of a cut case into pieces: the text is split at ';', each part at blanks, and
 * each word becomes one token.
 */
#include "cutting/line_cut_rows.h"

#include <sstream>
#include <string>

namespace {

LineCutToken ParseToken(const std::string& word) {
    LineCutToken token;
    if (word == "T") {
        token.kind = LineCutToken::Tip;
    } else if (word[0] == 'X') {
        token.kind = LineCutToken::Crossing;
        token.index = word[1] - '0';
        token.high = word[2] == 'h';
    } else {
        // A corner index is a single digit: "2'" gives index 2 with the duplicate mark, while
        // "X1h" above gives edge 1 and the larger id.
        token.index = word[0] - '0';
        token.duplicate = word.size() > 1 && word[1] == '\'';
    }
    return token;
}

}  // namespace

LineCutRows ParseLineCutRows(const char* text) {
    LineCutRows rows;
    std::stringstream all(text);
    std::string element;
    while (std::getline(all, element, ';')) {
        LineCutPiece piece;
        std::stringstream words(element);
        std::string word;
        while (words >> word) {
            if (word[0] == '*') {
                piece.crack = true;
                word.erase(0, 1);
            }
            piece.tokens.push_back(ParseToken(word));
        }
        if (!piece.tokens.empty()) rows.push_back(std::move(piece));
    }
    return rows;
}
