// Facade: bounds, text extents and display updates.
#include "call.h"
#include "platform/scene/bounds.h"
#include "platform/scene/kit.h"
#include "platform/scene/text_extent.h"

namespace plat::scene {
namespace {

using detail::Call;

// Writes min and max only on success: a null item, or one for which Circumcuboid gives no box,
// returns false and leaves both as they were. The null test lets callers pass a lookup result
// straight in.
bool BoundsOf(const Item* item, Point& min, Point& max) {
    if (!item) return false;
    const auto box = Circumcuboid(*item);
    if (!box) return false;
    min = box->min;
    max = box->max;
    return true;
}

// Measures through a resolver built for the item, so the item matters as well as the text. It
// returns true in every case, which lets callers put it at the end of an && chain.
bool Extent(const Call& call, const Item& item, std::string_view utf8, float& width, float& height) {
    const TextSize size =
        TextExtent(NetResolver::ForItem(item), utf8, call.Db().Metrics(), call.Db().GetMeasureWindow());
    width = size.width;
    height = size.height;
    return true;
}

bool RequestUpdate(const Call& call, Segment* segment, std::string_view options) {
    if (!segment) return false;
    OptionSetting parsed(OptionSetting::Style::Switches);
    // Options that fail to parse stop here, before any update is requested; what is passed on is
    // the parsed text, not the caller's string.
    if (!call.Check(parsed.Set(options))) return false;
    call.Db().RequestUpdate(segment->GetKey(), parsed.Text());
    return true;
}

}  // namespace

bool Compute_Circumcuboid(std::string_view segment, Point& min, Point& max) {
    Call call("Compute_Circumcuboid");
    return BoundsOf(call.SegmentByPath(segment, false), min, max);
}

bool Compute_Circumcuboid_By_Key(Key key, Point& min, Point& max) {
    Call call("Compute_Circumcuboid_By_Key");
    return BoundsOf(call.ItemByKey(key), min, max);
}

bool Compute_Text_Extent_By_Key(Key text, float& width, float& height) {
    Call call("Compute_Text_Extent_By_Key");
    const auto* data = call.GeometryData<TextData>(text);
    // The order matters: Find is dereferenced only after GeometryData has returned data for the
    // same key.
    return data && Extent(call, *call.Tree().Find(text), data->text, width, height);
}

// Measures a string from the caller as text of the given segment, so no text has to be inserted
// first.
bool Compute_Text_Extent_By_Key(Key segment, std::string_view text, float& width, float& height) {
    Call call("Compute_Text_Extent_By_Key");
    const Segment* found = call.SegmentByKey(segment);
    return found && Extent(call, *found, text, width, height);
}

bool Control_Update(std::string_view segment, std::string_view options) {
    Call call("Control_Update");
    return RequestUpdate(call, call.SegmentByPath(segment, false), options);
}

bool Control_Update_By_Key(Key segment, std::string_view options) {
    Call call("Control_Update_By_Key");
    return RequestUpdate(call, call.SegmentByKey(segment), options);
}

bool Update_One_Display(std::string_view segment) {
    Call call("Update_One_Display");
    Segment* found = call.SegmentByPath(segment, false);
    // The result is UpdateDisplay's own, whereas RequestUpdate reports true once the request is
    // made.
    return found && call.Db().UpdateDisplay(found->GetKey());
}

}  // namespace plat::scene
