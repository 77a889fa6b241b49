/*
 * Keeps one process-wide table of twenty colours beside a parallel array of recency ranks, the two
 * matched by slot index. Both arrays are local statics, set up on first use and shared by all
 * callers. Choosing a colour finds or overwrites a slot and then ranks it first. The ranks stay a
 * permutation of 1..20 through touching, loading and resetting, and picking a slot to overwrite
 * depends on that.
 */
#include "propgrid/color_btn_table.h"

namespace {

// COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr std::array<COLORREF, CColorBtnTable::kCount> kInitialColors = {
    0x000000, 0x000080, 0x008000, 0x663333, 0x800000, 0x800080, 0x808000, 0xC0ACAC, 0xC0DCC0, 0xF0CAA6,
    0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
// Slot 10 holds rank 20, so the first colour not in the table overwrites that slot.
constexpr std::array<std::uint8_t, CColorBtnTable::kCount> kInitialRecency = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19,
                                                                             20, 18, 16, 14, 12, 10, 8,  6,  4,  2};

}  // namespace

std::array<COLORREF, CColorBtnTable::kCount>& CColorBtnTable::Colors() {
    static std::array<COLORREF, kCount> colors = kInitialColors;
    return colors;
}

std::array<std::uint8_t, CColorBtnTable::kCount>& CColorBtnTable::Recency() {
    static std::array<std::uint8_t, kCount> recency = kInitialRecency;
    return recency;
}

COLORREF CColorBtnTable::GetColor(int index) { return index >= 0 && index < kCount ? Colors()[index] : 0; }

int CColorBtnTable::GetRecency(int index) { return index >= 0 && index < kCount ? Recency()[index] : 0; }

void CColorBtnTable::Touch(int index) {
    if (index < 0 || index >= kCount) return;
    auto& recency = Recency();
    const std::uint8_t was = recency[index];
    for (std::uint8_t& r : recency) {
        // Only ranks below the old one move back, which closes the gap exactly: touching rank 3
        // turns 1 and 2 into 2 and 3, and ranks 4 to 20 stay.
        if (r < was) ++r;
    }
    recency[index] = 1;
}

int CColorBtnTable::Choose(COLORREF color) {
    int slot = -1;
    for (int i = 0; i < kCount && slot < 0; ++i) {
        if (Colors()[i] == color) slot = i;
    }
    // Runs only when no slot matched; exactly one slot has rank 20, so a slot is found.
    for (int i = 0; i < kCount && slot < 0; ++i) {
        if (Recency()[i] == kCount) {
            slot = i;
            Colors()[i] = color;
        }
    }
    Touch(slot);
    return slot;
}

std::vector<std::uint8_t> CColorBtnTable::Store() {
    std::vector<std::uint8_t> archive;
    archive.reserve(kArchiveSize);
    for (COLORREF color : Colors()) {
        for (int shift = 0; shift < 32; shift += 8) archive.push_back(static_cast<std::uint8_t>(color >> shift));
    }
    archive.insert(archive.end(), Recency().begin(), Recency().end());
    return archive;
}

bool CColorBtnTable::Load(const std::vector<std::uint8_t>& archive) {
    if (archive.size() != kArchiveSize) return false;
    // Every slot needs its own rank, or a new colour finds no slot to take.
    std::array<bool, kCount + 1> seen{};
    // The ranks are all checked before the first write, so a refused archive leaves the table
    // whole.
    for (int i = 0; i < kCount; ++i) {
        const std::uint8_t r = archive[kCount * 4 + i];
        if (r < 1 || r > kCount || seen[r]) return false;
        seen[r] = true;
    }
    for (int i = 0; i < kCount; ++i) {
        COLORREF color = 0;
        for (int b = 0; b < 4; ++b) color |= static_cast<COLORREF>(archive[i * 4 + b]) << (8 * b);
        Colors()[i] = color;
        Recency()[i] = archive[kCount * 4 + i];
    }
    return true;
}

void CColorBtnTable::Reset() {
    Colors() = kInitialColors;
    Recency() = kInitialRecency;
}
