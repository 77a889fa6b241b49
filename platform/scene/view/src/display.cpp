/*
 * Connects a database's display requests to drawing. A segment whose driver options name an image
 * key is drawn into that image; for another segment the nearest live view at or above it is asked
 * to update. RenderView draws a view into a new image on demand. Both drawing paths take the
 * pending update request from the database before they render.
 */
#include "platform/scene/view/display.h"

#include <charconv>

#include "platform/render/renderer.h"
#include "platform/scene/net.h"
#include "platform/scene/view/base_view.h"

namespace plat::scene {
namespace {

// "0x2a" or "2a": a key written as a pointer.
std::optional<Key> KeyOfPointerText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text has to be a number: "0x2a" gives 42, while "2a " and "0x2g" are refused. A
    // bare "0x" keeps its prefix, so reading stops at the x and it is refused too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<Key>(value);
}

render::RenderOptions OptionsOf(const NetResolver& net, bool headlight) {
    render::RenderOptions options;
    options.windowPattern = net.WindowPattern().value_or("");
    options.headlight = headlight;
    if (const auto dpi = net.Option(AttributeId::DriverOptions, "hardcopy resolution")) {
        const double value = std::atof(dpi->c_str());
        if (value > 0) options.dpi = value;
    }
    return options;
}

bool DrawImageDriver(Database& database, const Segment& driver, const NetResolver& net, Key imageKey) {
    database.TakeUpdateRequest(driver.GetKey());
    return render::RenderIntoImage(database.Tree(), driver, imageKey, OptionsOf(net, true));
}

bool Display(Database& database, Key key) {
    const Segment* segment = database.Tree().FindSegment(key);
    if (!segment) return false;
    const NetResolver net = NetResolver::ForItem(*segment);
    if (const auto id = net.Option(AttributeId::DriverOptions, "use window id")) {
        const auto imageKey = KeyOfPointerText(*id);
        // An id that cannot be read ends in false; no view is tried instead.
        return imageKey && DrawImageDriver(database, *segment, net, *imageKey);
    }
    if (HBaseView* view = HBaseView::FindView(database, key)) {
        view->Update();
        return true;
    }
    return false;
}

}  // namespace

void InstallDisplayDrivers(Database& database) {
    using Function = bool (*)(Database&, Key);
    // target gives null for an empty handler or one of another type. The handler is stored as
    // exactly this Function type, so a later view on the same database finds it here and leaves
    // the database as it is.
    const auto* installed = database.GetDisplayHandler().target<Function>();
    if (installed && *installed == &Display) return;
    database.SetDisplayHandler(Function(&Display));
    database.SetFontMetrics(render::MakeFontMetrics());
}

img::Image RenderView(HBaseView& view) { return RenderView(view, view.GetWindowWidth(), view.GetWindowHeight()); }

img::Image RenderView(HBaseView& view, int width, int height) {
    Database& database = view.GetDatabase();
    const Segment* segment = database.Tree().FindSegment(view.GetViewKey());
    if (!segment) return {};
    database.TakeUpdateRequest(view.GetViewKey());
    return render::Render(database.Tree(), *segment, width, height, OptionsOf(NetResolver::ForItem(*segment), view.GetLightCount() > 0));
}

}  // namespace plat::scene
