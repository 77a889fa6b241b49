#pragma once
// The twenty colours every colour picker of the process offers, with their
// order of recent use (1 most recent .. 20 least), and their archive form:
// 20 little-endian COLORREFs then the 20 recency bytes, 100 bytes in all.
#include <array>
#include <cstdint>
#include <vector>

#include "hueband/color_stops.h"

class CColorBtnTable {
public:
    static constexpr int kCount = 20;
    static constexpr std::size_t kArchiveSize = kCount * 4 + kCount;

    static COLORREF GetColor(int index);
    static int GetRecency(int index);
    // The slot becomes the most recent; the slots used since it move back one.
    static void Touch(int index);
    // The slot holding exactly `color`, else the least recently used slot,
    // which takes the colour. The slot is then touched.
    static int Choose(COLORREF color);

    static std::vector<std::uint8_t> Store();
    // False, with the table unchanged, for a buffer of another size or
    // recency bytes that are not 1..20 each once.
    static bool Load(const std::vector<std::uint8_t>& archive);
    // The table the program starts with.
    static void Reset();

private:
    static std::array<COLORREF, kCount>& Colors();
    static std::array<std::uint8_t, kCount>& Recency();
};
