/*
 * Reads the coordinates of a probe from a dialog page, all or nothing: the first refused edit ends
 * the reading, and the values read before it are dropped.
 */
#include "output/probe_coordinates.h"

#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"

namespace ui = plat::ui;

namespace {

// Indexed like the edits, so a page with three edits uses only the first three messages.
constexpr const char* kEmptyMessages[] = {
    "起点的x坐标不能为空,请填写正确数值!", "起点的y坐标不能为空,请填写正确数值!", "起点的z坐标不能为空,请填写正确数值!",
    "终点的x坐标不能为空,请填写正确数值!", "终点的y坐标不能为空,请填写正确数值!", "终点的z坐标不能为空,请填写正确数值!"};

}  // namespace

std::optional<std::vector<double>> ReadProbeCoordinates(ui::Dialog& page, const std::vector<int>& edits) {
    std::vector<double> values;
    for (std::size_t i = 0; i < edits.size() && i < std::size(kEmptyMessages); ++i) {
        // Tested before the number is read, so that an empty edit gets the message naming its
        // coordinate.
        if (page.GetDlgItemText(edits[i]).empty()) {
            page.MessageBox(kEmptyMessages[i], "", ui::MB_OK);
            return std::nullopt;
        }
        const std::optional<double> value = ui::ReadNumberField(page, edits[i], ui::NumberRange{}.InFloat());
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}
