// Facade: the attributes of the open segment or geometry.
#include "call.h"
#include "platform/scene/kit.h"
#include "text.h"

namespace plat::scene {
namespace {

using detail::Call;
using detail::Modify;

// Shared path of the Set and UnSet_One functions whose attribute is a structured setting. The
// pointer to member picks the optional field, fresh supplies an empty setting in the mode or style
// that belongs to that field, and change carries the edit that Modify is to make. A Set function
// and its UnSet_One partner should pass the same kind of fresh setting.
template <class Setting, class Change>
bool ModifyOpen(std::string_view name, std::optional<Setting> Attributes::*member, Setting fresh, Change change) {
    Call call(name);
    Attributes* attributes = call.SettableAttributes();
    // A null pointer ends the call with false before the member is touched.
    return attributes && Modify(call, attributes->*member, std::move(fresh), change);
}

// Stores a complete value that the caller has already checked, replacing an earlier one. Value is
// deduced from both the member and the argument, so the two types must match exactly. That is why
// callers convert first, for instance a string_view to std::string or a double to float.
template <class Value>
bool SetOpen(const Call& call, std::optional<Value> Attributes::*member, Value value) {
    Attributes* attributes = call.SettableAttributes();
    if (!attributes) return false;
    attributes->*member = std::move(value);
    return true;
}

// Clears a whole attribute by its id. It returns true even if the attribute was not set, unlike
// the functions that remove one user index, line style or glyph, which report a missing entry.
bool UnsetOpen(std::string_view name, AttributeId id) {
    Call call(name);
    Item* item = call.OpenItem();
    if (!item) return false;
    // Testing LocalAttributes first means EnsureAttributes just gives writable access to a block
    // that exists, instead of allocating one in order to clear it.
    if (item->LocalAttributes()) item->EnsureAttributes().Unset(id);
    // Clearing the last attribute leaves an empty block, which is freed here. Pointers and
    // references into the block must not be used after this step.
    item->TrimAttributes();
    return true;
}

// Runs show on the local attributes and returns its result. The result type must be
// default-constructible, because {} stands for "no attributes": an empty string for the text
// functions, or an empty optional that the bool functions turn into false.
template <class Show>
auto ShowLocal(std::string_view name, Show show) -> decltype(show(std::declval<const Attributes&>())) {
    Call call(name);
    bool ok = false;
    const Attributes* attributes = call.LocalAttributes(ok);
    // A null pointer gives the empty result whatever ok holds, so callers can't tell an item
    // without attributes from a failed lookup by the return value.
    if (!attributes) return {};
    return show(*attributes);
}

// Counterpart of ShowLocal for resolved values. The keys go to call.Net unchanged, and functions
// without a key parameter leave them empty. Since {} is again the failure result, a show that
// yields a plain struct, such as a matrix or a camera, has to wrap it in an optional to keep
// failure visible.
template <class Show>
auto ShowNet(std::string_view name, Show show, std::span<const Key> keys = {})
    -> decltype(show(std::declval<const NetResolver&>())) {
    Call call(name);
    const auto net = call.Net(keys);
    if (!net) return {};
    return show(*net);
}

// Turns an unset attribute into an empty string, so the text functions built on it need no test of
// their own.
template <class Setting>
std::string TextOf(const std::optional<Setting>& setting) {
    return setting ? setting->Text() : "";
}

// Writes pairs as name=value in the order given. The pairs (faces, on) and (edges, off) become
// "faces=on,edges=off": the comma is added once joined is no longer empty, so none leads or
// trails. An empty list gives an empty string.
std::string PairsText(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string joined;
    for (const auto& [name, value] : pairs) joined += (joined.empty() ? "" : ",") + name + "=" + value;
    return joined;
}

// Feeds resolved entries into a temporary OptionSetting so that its Text() does the formatting.
// Pass the style that the attribute's own Set function uses, or the net text may be formatted
// differently from the local one.
std::string EntriesText(const std::vector<OptionEntry>& entries, OptionSetting::Style style) {
    OptionSetting setting(style);
    for (const OptionEntry& entry : entries) setting.Put(entry);
    return setting.Text();
}

// Wraps each bare Rgb in a ColourValue to reuse its text form, and keeps the order of the list,
// which is the order of the map's entries.
std::string ColourListText(const std::vector<Rgb>& colours) {
    std::string joined;
    for (const Rgb& rgb : colours) joined += (joined.empty() ? "" : ",") + ColourValue{rgb, "", false}.Text();
    return joined;
}

// ---- Colours of a shell vertex (Open_Vertex) ----

constexpr std::pair<const char*, VertexColourKind> kVertexKinds[] = {
    {"faces", VertexColourKind::Faces}, {"edges", VertexColourKind::Edges}, {"markers", VertexColourKind::Markers}};

// Tells whether the innermost open item is a vertex of a shell, and returns that shell. Null means
// "not a shell vertex" and sends the colour functions on to the attributes. It covers three cases:
// nothing is open, the last open item has a negative vertex, or its key does not lead to a shell.
Shell* OpenVertexShell(const Call& call, int& vertex) {
    const auto& open = call.Db().OpenItems();
    if (open.empty() || open.back().vertex < 0) return nullptr;
    // The index is written before the geometry is looked up, so callers may rely on it only when
    // the returned pointer is not null.
    vertex = open.back().vertex;
    Geometry* geometry = call.Tree().FindGeometry(open.back().key);
    // get_if yields null when the geometry holds another type than Shell.
    return geometry ? std::get_if<Shell>(&geometry->Data()) : nullptr;
}

// Parses the text into a temporary ColourSetting, then copies the diffuse colours it holds for
// faces, edges and markers into the shell's vertex slots. The item's own color attribute is not
// involved.
bool SetVertexColour(const Call& call, Shell& shell, int vertex, std::string_view textValue) {
    ColourSetting colours;
    if (!call.Check(colours.Set(textValue))) return false;
    bool any = false;
    for (const auto& [kind, slot] : kVertexKinds) {
        const MaterialColour* material = colours.Find(kind);
        // A vertex slot takes a plain RGB value, so a kind that is missing, has no diffuse part or
        // names a texture is skipped rather than rejected.
        if (!material || !material->diffuse || material->diffuse->texture) continue;
        // The count of 1 matches the pointer to a single colour: one vertex, starting at the given
        // index.
        if (!call.Check(shell.SetVertexColours(slot, vertex, 1, &material->diffuse->rgb))) return false;
        any = true;
    }
    // Failure is reported if no slot was written. A setting with colours for faces and lines
    // succeeds through the faces, while one with lines alone ends here.
    return any || call.Fail("a vertex takes colours of faces, edges or markers only");
}

// Clears the same three slots that SetVertexColour can fill, and stops at the first one the shell
// refuses.
bool UnsetVertexColours(const Call& call, Shell& shell, int vertex) {
    for (const auto& [kind, slot] : kVertexKinds) {
        if (!call.Check(shell.UnsetVertexColours(slot, vertex, 1))) return false;
    }
    return true;
}

// Accepts one or two characters with at most one per axis: < or > for horizontal, ^ or v for
// vertical. A star counts for neither axis. So "^<" passes with one of each and "v*" passes with
// one vertical, but "<>" fails because horizontal reaches 2. The check is case-sensitive, so "V"
// is refused.
bool ValidAlignment(std::string_view alignment) {
    if (alignment.empty() || alignment.size() > 2) return false;
    int horizontal = 0, vertical = 0;
    for (const char c : alignment) {
        if (c == '<' || c == '>') ++horizontal;
        else if (c == '^' || c == 'v') ++vertical;
        else if (c != '*') return false;
    }
    return horizontal <= 1 && vertical <= 1;
}

// Common end of the numeric and the textual size setters. Both express bad input as an empty
// measure, which is reported with the text in given before the attributes are requested, so a
// stored size survives a failed call.
bool SetMeasure(std::string_view name, std::optional<Measure> Attributes::*member, std::optional<Measure> measure,
                std::string_view given) {
    Call call(name);
    if (!measure) return call.Fail("malformed size \"" + std::string(given) + "\"");
    return SetOpen(call, member, *measure);
}

// Reads a size as a bare number, which makes sense only for relative measures. An unset size
// returns false without a message. On both failure paths value keeps what the caller had in it.
bool ShowRelative(std::string_view name, std::optional<Measure> Attributes::*member, float& value) {
    Call call(name);
    bool ok = false;
    const Attributes* attributes = call.LocalAttributes(ok);
    if (!attributes || !(attributes->*member)) return false;
    const Measure& measure = *(attributes->*member);
    // Returning the number without its unit would mislead the caller, so this case is reported
    // with the full text. The Show_Variable functions return such sizes as text.
    if (measure.unit != Unit::Relative) return call.Fail("set with a unit (" + measure.Text() + ")");
    value = measure.value;
    return true;
}

// Stores free text such as a pattern or symbol name. Surrounding blanks are removed and a
// blank-only value is refused, but the content is not checked or changed in case.
bool SetText(std::string_view name, std::optional<std::string> Attributes::*member, std::string_view value) {
    Call call(name);
    const std::string_view trimmed = text::Trim(value);
    if (trimmed.empty()) return call.Fail("empty text");
    // trimmed is a view into the caller's text, so an owning copy is stored.
    return SetOpen(call, member, std::string(trimmed));
}

// ---- Camera ----

Status CheckCamera(const Camera& camera) {
    if (!CanonicalProjection(camera.projection)) return Status::Error("unknown projection \"" + camera.projection + "\"");
    // Written as a negated "above 0" test so that NaN, for which each comparison is false, is
    // refused along with zero and negative sizes.
    if (!(camera.fieldWidth > 0 && camera.fieldHeight > 0)) return Status::Error("camera field must be above 0");
    // With equal points there is no viewing direction. The comparison is exact, so points that are
    // merely close together pass.
    if (camera.position == camera.target) return Status::Error("camera position equals its target");
    if (camera.up == Vector{0, 0, 0}) return Status::Error("camera up vector is zero");
    if (camera.nearLimit < 0) return Status::Error("camera near limit below 0");
    return Status::Ok();
}

// Edits a copy of the camera, checks it and stores it only if it is valid, so a refused change
// leaves the stored camera as it was. The check runs after each single change, which makes the
// order of setters matter. With position (0,0,5) and target (0,0,0), moving to position (0,0,0)
// and target (0,0,-5) must set the target first, because the position alone would coincide with
// the old target.
template <class Change>
bool ChangeCamera(std::string_view name, Change change) {
    Call call(name);
    Item* item = call.OpenItem();
    if (!item) return false;
    const Attributes* local = item->LocalAttributes();
    // Without a local camera the edit starts from the resolved one. Changing just the position
    // therefore stores a complete local camera, whose other fields are fixed at the values
    // resolved at this moment.
    Camera camera = local && local->camera ? *local->camera : NetResolver::ForItem(*item).GetCamera();
    change(camera);
    // A known projection is replaced by its canonical spelling. An unknown one stays as given so
    // that CheckCamera can quote it in the error.
    if (const auto projection = CanonicalProjection(camera.projection)) camera.projection = *projection;
    if (!call.Check(CheckCamera(camera))) return false;
    // The attribute block is requested after the check, so a refused camera doesn't leave an empty
    // block behind.
    item->EnsureAttributes().camera = camera;
    return true;
}

// Hands the local camera to read and returns true. If there is none, read is not called, so the
// outputs its caller captured stay unchanged.
template <class Read>
bool ShowCamera(std::string_view name, Read read) {
    Call call(name);
    bool ok = false;
    const Attributes* attributes = call.LocalAttributes(ok);
    if (!attributes || !attributes->camera) return false;
    read(*attributes->camera);
    return true;
}

}  // namespace

// ---- Colour ----

bool Set_Color(std::string_view textValue) {
    Call call("Set_Color");
    int vertex = -1;
    // An open shell vertex takes precedence: the colours go to the vertex and the function returns
    // before the item's attributes are requested. An open geometry that is not a shell gives null
    // here and is coloured through its attributes.
    if (Shell* shell = OpenVertexShell(call, vertex)) return SetVertexColour(call, *shell, vertex, textValue);
    Attributes* attributes = call.SettableAttributes();
    return attributes && Modify(call, attributes->color, ColourSetting{}, [&](ColourSetting& s) { return s.Set(textValue); });
}

bool UnSet_Color() {
    Call call("UnSet_Color");
    int vertex = -1;
    // Makes the same choice as Set_Color, so unsetting acts on the place where setting stored the
    // colour. For a vertex this clears faces, edges and markers together.
    if (Shell* shell = OpenVertexShell(call, vertex)) return UnsetVertexColours(call, *shell, vertex);
    return UnsetOpen("UnSet_Color", AttributeId::Color);
}

bool UnSet_One_Color(std::string_view textValue) {
    Call call("UnSet_One_Color");
    int vertex = -1;
    if (Shell* shell = OpenVertexShell(call, vertex)) return UnsetVertexColours(call, *shell, vertex);
    Attributes* attributes = call.SettableAttributes();
    return attributes &&
           Modify(call, attributes->color, ColourSetting{}, [&](ColourSetting& s) { return s.UnsetOne(textValue); });
}

std::string Show_Color() {
    return ShowLocal("Show_Color", [](const Attributes& a) { return TextOf(a.color); });
}

// An unset color attribute and a kind that the setting does not hold both give an empty string.
// The pointer from Find is used up inside the lambda and does not leave it.
std::string Show_One_Color(std::string_view kind) {
    return ShowLocal("Show_One_Color", [&](const Attributes& a) -> std::string {
        const MaterialColour* material = a.color ? a.color->Find(kind) : nullptr;
        return material ? material->Text() : "";
    });
}

std::string PShow_Net_Color() {
    return ShowNet("PShow_Net_Color", [](const NetResolver& net) { return ColourText(net.Colours()); });
}

std::string PShow_One_Net_Color(std::string_view kind) {
    return ShowNet("PShow_One_Net_Color", [&](const NetResolver& net) -> std::string {
        const MaterialColour colour = net.Colour(kind);
        // A kind for which nothing was resolved comes back as an empty MaterialColour, which is
        // turned into an empty string explicitly.
        return colour.IsEmpty() ? "" : colour.Text();
    });
}

// Collects the colours in a separate vector and stores them at the end, so one bad item leaves the
// previous map complete. The position of an item in the text becomes its index in the map.
bool Set_Color_Map(std::string_view textValue) {
    Call call("Set_Color_Map");
    std::vector<OptionItem> items;
    if (!call.Check(SplitOptions(textValue, items))) return false;
    std::vector<Rgb> colours;
    for (const OptionItem& item : items) {
        // A map entry is a bare colour. An item with a value of its own is made to look like a
        // failed parse, so it ends in the same error.
        const auto colour = item.value ? std::nullopt : ColourValue::Parse(item.name);
        // Map entries are plain RGB values, so a colour that refers to a texture can't be stored
        // either.
        if (!colour || colour->texture) return call.Fail("malformed colour \"" + item.name + "\" in the colour map");
        colours.push_back(colour->rgb);
    }
    if (colours.empty()) return call.Fail("empty colour map");
    return SetOpen(call, &Attributes::colorMap, std::move(colours));
}

// values must point to at least 3 * count floats, in the order red, green, blue per colour. They
// are copied, so the caller keeps its array.
bool Set_Color_Map_By_Value(std::string_view space, int count, const float* values) {
    Call call("Set_Color_Map_By_Value");
    if (text::CanonicalName(space) != "rgb") return call.Fail("colour space \"" + std::string(space) + "\" is not RGB");
    // This must precede the cast to size_t below, where a negative count would become a huge size.
    if (count < 1 || !values) return call.Fail("no colours given");
    std::vector<Rgb> colours(static_cast<std::size_t>(count));
    // For count = 2 the second colour has i = 1 and takes values[3], values[4] and values[5].
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = {values[3 * i], values[3 * i + 1], values[3 * i + 2]};
    return SetOpen(call, &Attributes::colorMap, std::move(colours));
}

bool UnSet_Color_Map() { return UnsetOpen("UnSet_Color_Map", AttributeId::ColorMap); }

std::string Show_Color_Map() {
    return ShowLocal("Show_Color_Map", [](const Attributes& a) { return a.colorMap ? ColourListText(*a.colorMap) : ""; });
}

// The resolver returns an optional map. No map and no resolver both end as an empty string.
std::string PShow_Net_Color_Map() {
    return ShowNet("PShow_Net_Color_Map", [](const NetResolver& net) {
        const auto colours = net.ColorMap();
        return colours ? ColourListText(*colours) : "";
    });
}

// ---- Visibility and selectability ----

bool Set_Visibility(std::string_view textValue) {
    // Visibility works with the OnOff value set, and UnSet_One_Visibility passes the same one.
    // Selectability uses Any instead, so the two are not interchangeable although they share the
    // SwitchSetting type.
    return ModifyOpen("Set_Visibility", &Attributes::visibility, SwitchSetting(SwitchSetting::Values::OnOff),
                      [&](SwitchSetting& s) { return s.Set(textValue); });
}
bool UnSet_Visibility() { return UnsetOpen("UnSet_Visibility", AttributeId::Visibility); }
bool UnSet_One_Visibility(std::string_view kinds) {
    return ModifyOpen("UnSet_One_Visibility", &Attributes::visibility, SwitchSetting(SwitchSetting::Values::OnOff),
                      [&](SwitchSetting& s) { return s.UnsetOne(kinds); });
}
std::string Show_Visibility() {
    return ShowLocal("Show_Visibility", [](const Attributes& a) { return TextOf(a.visibility); });
}
// An empty result can mean that no visibility is set here or that the setting has no entry for
// this kind.
std::string Show_One_Visibility(std::string_view kind) {
    return ShowLocal("Show_One_Visibility", [&](const Attributes& a) {
        return a.visibility ? a.visibility->Find(kind).value_or("") : "";
    });
}
// The resolver delivers kind and value pairs instead of a SwitchSetting, hence PairsText rather
// than TextOf.
std::string PShow_Net_Visibility() {
    return ShowNet("PShow_Net_Visibility", [](const NetResolver& net) { return PairsText(net.Visibilities()); });
}
std::string PShow_One_Net_Visibility(std::string_view kind) {
    return ShowNet("PShow_One_Net_Visibility", [&](const NetResolver& net) { return net.Visibility(kind).value_or(""); });
}

bool Set_Selectability(std::string_view textValue) {
    // The Any value set lets a selectability carry values beyond on and off.
    // UnSet_One_Selectability must keep to the same set.
    return ModifyOpen("Set_Selectability", &Attributes::selectability, SwitchSetting(SwitchSetting::Values::Any),
                      [&](SwitchSetting& s) { return s.Set(textValue); });
}
bool UnSet_Selectability() { return UnsetOpen("UnSet_Selectability", AttributeId::Selectability); }
bool UnSet_One_Selectability(std::string_view kinds) {
    return ModifyOpen("UnSet_One_Selectability", &Attributes::selectability, SwitchSetting(SwitchSetting::Values::Any),
                      [&](SwitchSetting& s) { return s.UnsetOne(kinds); });
}
std::string Show_Selectability() {
    return ShowLocal("Show_Selectability", [](const Attributes& a) { return TextOf(a.selectability); });
}
std::string Show_One_Selectability(std::string_view kind) {
    return ShowLocal("Show_One_Selectability", [&](const Attributes& a) {
        return a.selectability ? a.selectability->Find(kind).value_or("") : "";
    });
}
std::string PShow_Net_Selectability() {
    return ShowNet("PShow_Net_Selectability", [](const NetResolver& net) { return PairsText(net.Selectabilities()); });
}
// Asks the resolver for a single kind, so the caller need not take apart the joined text of
// PShow_Net_Selectability.
std::string PShow_One_Net_Selectability(std::string_view kind) {
    return ShowNet("PShow_One_Net_Selectability",
                   [&](const NetResolver& net) { return net.Selectability(kind).value_or(""); });
}

// ---- Rendering options, heuristics, text font, conditions ----

bool Set_Rendering_Options(std::string_view textValue) {
    // Rendering options have a setting type of their own, so there is no style to choose here,
    // unlike the attributes stored as an OptionSetting.
    return ModifyOpen("Set_Rendering_Options", &Attributes::renderingOptions, RenderingOptions{},
                      [&](RenderingOptions& s) { return s.Set(textValue); });
}
bool UnSet_Rendering_Options() { return UnsetOpen("UnSet_Rendering_Options", AttributeId::RenderingOptions); }
bool UnSet_One_Rendering_Option(std::string_view textValue) {
    return ModifyOpen("UnSet_One_Rendering_Option", &Attributes::renderingOptions, RenderingOptions{},
                      [&](RenderingOptions& s) { return s.UnsetOne(textValue); });
}
std::string Show_Rendering_Options() {
    return ShowLocal("Show_Rendering_Options", [](const Attributes& a) { return TextOf(a.renderingOptions); });
}
std::string Show_One_Rendering_Option(std::string_view name) {
    return ShowLocal("Show_One_Rendering_Option", [&](const Attributes& a) {
        return a.renderingOptions ? a.renderingOptions->Find(name).value_or("") : "";
    });
}
// The resolver returns a list of entries, not a RenderingOptions object, so the text is rebuilt
// through an OptionSetting in Verbatim style. The local variant uses the Text() of
// RenderingOptions.
std::string PShow_Net_Rendering_Options() {
    return ShowNet("PShow_Net_Rendering_Options", [](const NetResolver& net) {
        return EntriesText(net.Options(AttributeId::RenderingOptions), OptionSetting::Style::Verbatim);
    });
}
std::string PShow_One_Net_Rendering_Option(std::string_view name) {
    return ShowNet("PShow_One_Net_Rendering_Option", [&](const NetResolver& net) {
        return net.Option(AttributeId::RenderingOptions, name).value_or("");
    });
}

// Heuristics are stored in Switches style. The same style appears in UnSet_One_Heuristic and in
// PShow_Net_Heuristics, and the three should change together.
bool Set_Heuristics(std::string_view textValue) {
    return ModifyOpen("Set_Heuristics", &Attributes::heuristics, OptionSetting(OptionSetting::Style::Switches),
                      [&](OptionSetting& s) { return s.Set(textValue); });
}
bool UnSet_Heuristics() { return UnsetOpen("UnSet_Heuristics", AttributeId::Heuristics); }
bool UnSet_One_Heuristic(std::string_view name) {
    return ModifyOpen("UnSet_One_Heuristic", &Attributes::heuristics, OptionSetting(OptionSetting::Style::Switches),
                      [&](OptionSetting& s) { return s.UnsetOne(name); });
}
std::string Show_Heuristics() {
    return ShowLocal("Show_Heuristics", [](const Attributes& a) { return TextOf(a.heuristics); });
}
std::string Show_One_Heuristic(std::string_view name) {
    return ShowLocal("Show_One_Heuristic", [&](const Attributes& a) {
        return a.heuristics ? a.heuristics->Find(name).value_or("") : "";
    });
}
std::string PShow_Net_Heuristics() {
    return ShowNet("PShow_Net_Heuristics", [](const NetResolver& net) {
        return EntriesText(net.Options(AttributeId::Heuristics), OptionSetting::Style::Switches);
    });
}
// Fetches one option by attribute id and name. The result is empty if the resolver has no value
// for it.
std::string PShow_One_Net_Heuristic(std::string_view name) {
    return ShowNet("PShow_One_Net_Heuristic",
                   [&](const NetResolver& net) { return net.Option(AttributeId::Heuristics, name).value_or(""); });
}

// Follows the same pattern as the heuristics. The member pointer and the AttributeId in the unset
// and net functions must name the same attribute, since nothing ties the two together at compile
// time.
bool Set_Text_Font(std::string_view textValue) {
    return ModifyOpen("Set_Text_Font", &Attributes::textFont, OptionSetting(OptionSetting::Style::Switches),
                      [&](OptionSetting& s) { return s.Set(textValue); });
}
bool UnSet_Text_Font() { return UnsetOpen("UnSet_Text_Font", AttributeId::TextFont); }
bool UnSet_One_Text_Font(std::string_view name) {
    return ModifyOpen("UnSet_One_Text_Font", &Attributes::textFont, OptionSetting(OptionSetting::Style::Switches),
                      [&](OptionSetting& s) { return s.UnsetOne(name); });
}
std::string Show_Text_Font() {
    return ShowLocal("Show_Text_Font", [](const Attributes& a) { return TextOf(a.textFont); });
}
std::string Show_One_Text_Font(std::string_view name) {
    return ShowLocal("Show_One_Text_Font",
                     [&](const Attributes& a) { return a.textFont ? a.textFont->Find(name).value_or("") : ""; });
}
// Rebuilds the text in the Switches style that Set_Text_Font uses.
std::string PShow_Net_Text_Font() {
    return ShowNet("PShow_Net_Text_Font", [](const NetResolver& net) {
        return EntriesText(net.Options(AttributeId::TextFont), OptionSetting::Style::Switches);
    });
}
std::string PShow_One_Net_Text_Font(std::string_view name) {
    return ShowNet("PShow_One_Net_Text_Font",
                   [&](const NetResolver& net) { return net.Option(AttributeId::TextFont, name).value_or(""); });
}

// Conditions also use Switches style and go through the same helpers as the other option
// attributes.
bool Set_Conditions(std::string_view textValue) {
    return ModifyOpen("Set_Conditions", &Attributes::conditions, OptionSetting(OptionSetting::Style::Switches),
                      [&](OptionSetting& s) { return s.Set(textValue); });
}
bool UnSet_Conditions() { return UnsetOpen("UnSet_Conditions", AttributeId::Conditions); }
bool UnSet_One_Condition(std::string_view name) {
    return ModifyOpen("UnSet_One_Condition", &Attributes::conditions, OptionSetting(OptionSetting::Style::Switches),
                      [&](OptionSetting& s) { return s.UnsetOne(name); });
}
std::string Show_Conditions() {
    return ShowLocal("Show_Conditions", [](const Attributes& a) { return TextOf(a.conditions); });
}
// Returns the resolved conditions as one text in Switches style, or an empty string if there are
// none.
std::string PShow_Net_Conditions() {
    return ShowNet("PShow_Net_Conditions", [](const NetResolver& net) {
        return EntriesText(net.Options(AttributeId::Conditions), OptionSetting::Style::Switches);
    });
}

// ---- Text alignment and spacing ----

bool Set_Text_Alignment(std::string_view alignment) {
    Call call("Set_Text_Alignment");
    const std::string_view trimmed = text::Trim(alignment);
    // The trimmed text is checked, but the message quotes the argument as the caller wrote it.
    if (!ValidAlignment(trimmed)) return call.Fail("malformed text alignment \"" + std::string(alignment) + "\"");
    return SetOpen(call, &Attributes::textAlignment, std::string(trimmed));
}
bool UnSet_Text_Alignment() { return UnsetOpen("UnSet_Text_Alignment", AttributeId::TextAlignment); }
std::string Show_Text_Alignment() {
    return ShowLocal("Show_Text_Alignment", [](const Attributes& a) { return a.textAlignment.value_or(""); });
}
std::string PShow_Net_Text_Alignment() {
    return ShowNet("PShow_Net_Text_Alignment", [](const NetResolver& net) { return net.TextAlignment().value_or(""); });
}

bool Set_Text_Spacing(double spacing) {
    Call call("Set_Text_Spacing");
    // The negated comparison refuses NaN as well as negative numbers. Zero is allowed.
    if (!(spacing >= 0)) return call.Fail("text spacing below 0");
    return SetOpen(call, &Attributes::textSpacing, static_cast<float>(spacing));
}
bool UnSet_Text_Spacing() { return UnsetOpen("UnSet_Text_Spacing", AttributeId::TextSpacing); }
// Returns false and leaves spacing alone when no value is set here, so a caller can preload its
// own default.
bool Show_Text_Spacing(float& spacing) {
    const auto value = ShowLocal("Show_Text_Spacing", [](const Attributes& a) { return a.textSpacing; });
    if (value) spacing = *value;
    return value.has_value();
}
// Works like Show_Text_Spacing but on the resolved value, which may also be absent.
bool PShow_Net_Text_Spacing(float& spacing) {
    const auto value = ShowNet("PShow_Net_Text_Spacing", [](const NetResolver& net) { return net.TextSpacing(); });
    if (value) spacing = *value;
    return value.has_value();
}

// ---- Weights and sizes ----

bool Set_Line_Weight(double weight) {
    return SetMeasure("Set_Line_Weight", &Attributes::lineWeight,
                      weight >= 0 ? std::optional<Measure>(Measure{static_cast<float>(weight), Unit::Relative}) : std::nullopt,
                      std::to_string(weight));
}
// Parse returns an empty optional for text it can't read, so the error path is the one the numeric
// setter uses. Both setters write the same lineWeight field and the last call wins.
bool Set_Variable_Line_Weight(std::string_view weight) {
    return SetMeasure("Set_Variable_Line_Weight", &Attributes::lineWeight, Measure::Parse(weight), weight);
}
bool UnSet_Line_Weight() { return UnsetOpen("UnSet_Line_Weight", AttributeId::LineWeight); }
// Works for weights stored as relative. For a weight with another unit, read the text from
// Show_Variable_Line_Weight.
bool Show_Line_Weight(float& weight) { return ShowRelative("Show_Line_Weight", &Attributes::lineWeight, weight); }
std::string Show_Variable_Line_Weight() {
    return ShowLocal("Show_Variable_Line_Weight", [](const Attributes& a) { return a.lineWeight ? a.lineWeight->Text() : ""; });
}
// The measure is returned as text, so its unit is kept, and a weight that was not resolved gives
// an empty string.
std::string PShow_Net_Variable_Line_Weight() {
    return ShowNet("PShow_Net_Variable_Line_Weight", [](const NetResolver& net) {
        const auto weight = net.LineWeight();
        return weight ? weight->Text() : "";
    });
}

// Same rule as for lines, stored in edgeWeight: zero and above are accepted as relative measures.
bool Set_Edge_Weight(double weight) {
    return SetMeasure("Set_Edge_Weight", &Attributes::edgeWeight,
                      weight >= 0 ? std::optional<Measure>(Measure{static_cast<float>(weight), Unit::Relative}) : std::nullopt,
                      std::to_string(weight));
}
// The given text is passed twice: parsed as the measure, and unparsed for the error message.
bool Set_Variable_Edge_Weight(std::string_view weight) {
    return SetMeasure("Set_Variable_Edge_Weight", &Attributes::edgeWeight, Measure::Parse(weight), weight);
}
bool UnSet_Edge_Weight() { return UnsetOpen("UnSet_Edge_Weight", AttributeId::EdgeWeight); }
bool Show_Edge_Weight(float& weight) { return ShowRelative("Show_Edge_Weight", &Attributes::edgeWeight, weight); }
std::string Show_Variable_Edge_Weight() {
    return ShowLocal("Show_Variable_Edge_Weight", [](const Attributes& a) { return a.edgeWeight ? a.edgeWeight->Text() : ""; });
}
std::string PShow_Net_Variable_Edge_Weight() {
    return ShowNet("PShow_Net_Variable_Edge_Weight", [](const NetResolver& net) {
        const auto weight = net.EdgeWeight();
        return weight ? weight->Text() : "";
    });
}

// The number is narrowed to float after the sign test. The text from std::to_string is a
// temporary, which lives until SetMeasure returns and so can be passed as a string_view.
bool Set_Marker_Size(double size) {
    return SetMeasure("Set_Marker_Size", &Attributes::markerSize,
                      size >= 0 ? std::optional<Measure>(Measure{static_cast<float>(size), Unit::Relative}) : std::nullopt,
                      std::to_string(size));
}
bool Set_Variable_Marker_Size(std::string_view size) {
    return SetMeasure("Set_Variable_Marker_Size", &Attributes::markerSize, Measure::Parse(size), size);
}
bool UnSet_Marker_Size() { return UnsetOpen("UnSet_Marker_Size", AttributeId::MarkerSize); }
// Leaves size unchanged and returns false if no size is set here or if it has a unit other than
// relative.
bool Show_Marker_Size(float& size) { return ShowRelative("Show_Marker_Size", &Attributes::markerSize, size); }
std::string Show_Variable_Marker_Size() {
    return ShowLocal("Show_Variable_Marker_Size", [](const Attributes& a) { return a.markerSize ? a.markerSize->Text() : ""; });
}
std::string PShow_Net_Variable_Marker_Size() {
    return ShowNet("PShow_Net_Variable_Marker_Size", [](const NetResolver& net) {
        const auto size = net.MarkerSize();
        return size ? size->Text() : "";
    });
}

// ---- Patterns and symbols ----

bool Set_Line_Pattern(std::string_view pattern) { return SetText("Set_Line_Pattern", &Attributes::linePattern, pattern); }
bool UnSet_Line_Pattern() { return UnsetOpen("UnSet_Line_Pattern", AttributeId::LinePattern); }
std::string Show_Line_Pattern() {
    return ShowLocal("Show_Line_Pattern", [](const Attributes& a) { return a.linePattern.value_or(""); });
}
// Returns the resolved pattern text, and an empty string where the resolver has none.
std::string PShow_Net_Line_Pattern() {
    return ShowNet("PShow_Net_Line_Pattern", [](const NetResolver& net) { return net.LinePattern().value_or(""); });
}

bool Set_Edge_Pattern(std::string_view pattern) { return SetText("Set_Edge_Pattern", &Attributes::edgePattern, pattern); }
bool UnSet_Edge_Pattern() { return UnsetOpen("UnSet_Edge_Pattern", AttributeId::EdgePattern); }
std::string Show_Edge_Pattern() {
    return ShowLocal("Show_Edge_Pattern", [](const Attributes& a) { return a.edgePattern.value_or(""); });
}
std::string PShow_Net_Edge_Pattern() {
    return ShowNet("PShow_Net_Edge_Pattern", [](const NetResolver& net) { return net.EdgePattern().value_or(""); });
}

// Goes through SetText like the line and edge patterns, so blank text is refused and does not
// serve as a way to clear the pattern. Use UnSet_Face_Pattern for that.
bool Set_Face_Pattern(std::string_view pattern) { return SetText("Set_Face_Pattern", &Attributes::facePattern, pattern); }
bool UnSet_Face_Pattern() { return UnsetOpen("UnSet_Face_Pattern", AttributeId::FacePattern); }
std::string Show_Face_Pattern() {
    return ShowLocal("Show_Face_Pattern", [](const Attributes& a) { return a.facePattern.value_or(""); });
}
std::string PShow_Net_Face_Pattern() {
    return ShowNet("PShow_Net_Face_Pattern", [](const NetResolver& net) { return net.FacePattern().value_or(""); });
}

// The symbol is stored as trimmed text and is not compared with the defined glyphs at this point.
bool Set_Marker_Symbol(std::string_view symbol) { return SetText("Set_Marker_Symbol", &Attributes::markerSymbol, symbol); }
bool UnSet_Marker_Symbol() { return UnsetOpen("UnSet_Marker_Symbol", AttributeId::MarkerSymbol); }
std::string Show_Marker_Symbol() {
    return ShowLocal("Show_Marker_Symbol", [](const Attributes& a) { return a.markerSymbol.value_or(""); });
}
std::string PShow_Net_Marker_Symbol() {
    return ShowNet("PShow_Net_Marker_Symbol", [](const NetResolver& net) { return net.MarkerSymbol().value_or(""); });
}

// ---- Modelling matrix ----

bool Set_Modelling_Matrix(const Matrix& matrix) {
    Call call("Set_Modelling_Matrix");
    // Replaces the local matrix as a whole. Append_Modelling_Matrix is the function that builds on
    // the existing one.
    return SetOpen(call, &Attributes::modellingMatrix, matrix);
}

// Multiplies the local matrix by the given one, with the existing matrix as the first factor.
// Matrix products depend on order, so swapping the factors would change the result of repeated
// calls.
bool Append_Modelling_Matrix(const Matrix& matrix) {
    Call call("Append_Modelling_Matrix");
    Attributes* attributes = call.SettableAttributes();
    if (!attributes) return false;
    // Without a local matrix the product is the given matrix itself, as if the existing one were
    // the identity.
    Matrix product = matrix;
    // The result goes into a separate variable, so the stored matrix is not overwritten while it
    // is being read.
    if (attributes->modellingMatrix) Compute_Matrix_Product(*attributes->modellingMatrix, matrix, product);
    attributes->modellingMatrix = product;
    return true;
}

bool UnSet_Modelling_Matrix() { return UnsetOpen("UnSet_Modelling_Matrix", AttributeId::ModellingMatrix); }

// Copies the local matrix out and returns true, or returns false and leaves the argument untouched
// if none is set.
bool Show_Modelling_Matrix(Matrix& matrix) {
    const auto local = ShowLocal("Show_Modelling_Matrix", [](const Attributes& a) { return a.modellingMatrix; });
    if (local) matrix = *local;
    return local.has_value();
}

bool PShow_Net_Modelling_Matrix(Matrix& matrix) {
    // The resolver returns a plain matrix. The optional around it lets the empty result of ShowNet
    // mean "no resolver" instead of passing for a matrix.
    const auto net = ShowNet("PShow_Net_Modelling_Matrix",
                             [](const NetResolver& n) { return std::optional<Matrix>(n.ModellingMatrix()); });
    if (net) matrix = *net;
    return net.has_value();
}

// ---- User options, index and value ----

bool Set_User_Options(std::string_view textValue) {
    // User options are kept in Verbatim style. The Unicode functions below use the same field and
    // have to use the same style.
    return ModifyOpen("Set_User_Options", &Attributes::userOptions, OptionSetting(OptionSetting::Style::Verbatim),
                      [&](OptionSetting& s) { return s.Set(textValue); });
}
// Converts to UTF-8 and stores into the same userOptions field as Set_User_Options, so options set
// through one function can be read through the other.
bool Set_Unicode_Options(std::u16string_view textValue) {
    const std::string utf8 = text::Utf16ToUtf8(textValue);
    return ModifyOpen("Set_Unicode_Options", &Attributes::userOptions, OptionSetting(OptionSetting::Style::Verbatim),
                      [&](OptionSetting& s) { return s.Set(utf8); });
}
bool UnSet_User_Options() { return UnsetOpen("UnSet_User_Options", AttributeId::UserOptions); }
bool UnSet_One_User_Option(std::string_view name) {
    return ModifyOpen("UnSet_One_User_Option", &Attributes::userOptions, OptionSetting(OptionSetting::Style::Verbatim),
                      [&](OptionSetting& s) { return s.UnsetOne(name); });
}
std::string Show_User_Options() {
    return ShowLocal("Show_User_Options", [](const Attributes& a) { return TextOf(a.userOptions); });
}
// Converts the finished UTF-8 text back to UTF-16 inside the lambda, so the empty result of
// ShowLocal is already an empty u16string.
std::u16string Show_Unicode_Options() {
    return ShowLocal("Show_Unicode_Options", [](const Attributes& a) { return text::Utf8ToUtf16(TextOf(a.userOptions)); });
}
std::string Show_One_User_Option(std::string_view name) {
    return ShowLocal("Show_One_User_Option",
                     [&](const Attributes& a) { return a.userOptions ? a.userOptions->Find(name).value_or("") : ""; });
}
// The name is converted first because option names are stored as UTF-8.
std::u16string Show_One_Unicode_Option(std::u16string_view name) {
    const std::string utf8 = text::Utf16ToUtf8(name);
    return ShowLocal("Show_One_Unicode_Option", [&](const Attributes& a) {
        return text::Utf8ToUtf16(a.userOptions ? a.userOptions->Find(utf8).value_or("") : "");
    });
}
// Has no key parameter, so the lookup equals PShow_One_Net_User_Option with an empty key list.
std::string Show_One_Net_User_Option(std::string_view name) {
    return ShowNet("Show_One_Net_User_Option",
                   [&](const NetResolver& net) { return net.Option(AttributeId::UserOptions, name).value_or(""); });
}
// The keys are forwarded to call.Net and determine what the resolver is built for. The span does
// not own them, so the caller's array has to stay valid during the call.
std::string PShow_One_Net_User_Option(std::string_view name, std::span<const Key> keys) {
    return ShowNet(
        "PShow_One_Net_User_Option",
        [&](const NetResolver& net) { return net.Option(AttributeId::UserOptions, name).value_or(""); }, keys);
}
std::u16string PShow_One_Net_Unicode_Opt(std::u16string_view name, std::span<const Key> keys) {
    // Held in a named variable because the lambda refers to it until ShowNet has finished.
    const std::string utf8 = text::Utf16ToUtf8(name);
    return ShowNet(
        "PShow_One_Net_Unicode_Opt",
        [&](const NetResolver& net) {
            return text::Utf8ToUtf16(net.Option(AttributeId::UserOptions, utf8).value_or(""));
        },
        keys);
}
// Resolves the user options for the given keys and writes them in the Verbatim style in which they
// are stored.
std::string PShow_Net_User_Options(std::span<const Key> keys) {
    return ShowNet(
        "PShow_Net_User_Options",
        [](const NetResolver& net) {
            return EntriesText(net.Options(AttributeId::UserOptions), OptionSetting::Style::Verbatim);
        },
        keys);
}

// Associates a pointer with an index, replacing the one stored there before. Just the address is
// kept as an integer: the data is neither copied nor owned, so the caller has to keep it alive for
// as long as it will be read back.
bool Set_User_Index(long index, const void* data) {
    Call call("Set_User_Index");
    Attributes* attributes = call.SettableAttributes();
    if (!attributes) return false;
    attributes->userIndices[index] = reinterpret_cast<std::intptr_t>(data);
    return true;
}

// Removes one index and reports it if it is not there.
bool UnSet_One_User_Index(long index) {
    Call call("UnSet_One_User_Index");
    Item* item = call.OpenItem();
    if (!item) return false;
    // The order of the test matters: EnsureAttributes is reached only if a block exists, so a
    // failed removal does not create one. erase returns the number of removed entries, so 0 means
    // the index was unknown.
    if (!item->LocalAttributes() || !item->EnsureAttributes().userIndices.erase(index)) {
        item->TrimAttributes();
        return call.Fail("no user index " + std::to_string(index));
    }
    // The removed index may have been the last content of the block, so both exits trim it.
    item->TrimAttributes();
    return true;
}

// The optional separates "not found" from a stored null pointer: the latter returns true and sets
// data to null.
bool Show_One_User_Index(long index, void*& data) {
    const auto value = ShowLocal("Show_One_User_Index", [&](const Attributes& a) -> std::optional<std::intptr_t> {
        const auto found = a.userIndices.find(index);
        return found == a.userIndices.end() ? std::nullopt : std::optional<std::intptr_t>(found->second);
    });
    // Turns the stored integer back into the pointer. The const of the original parameter is gone
    // here, so the caller must remember whether the data may be written to.
    if (value) data = reinterpret_cast<void*>(*value);
    return value.has_value();
}

// Same as the local variant, but the resolver searches for the index. data is left alone if it
// finds none.
bool PShow_One_Net_User_Index(long index, void*& data) {
    const auto value = ShowNet("PShow_One_Net_User_Index", [&](const NetResolver& net) { return net.UserIndex(index); });
    if (value) data = reinterpret_cast<void*>(*value);
    return value.has_value();
}

// Stores a single integer per item, separate from the indexed pointers. Zero is an ordinary value;
// UnSet_User_Value is what removes it.
bool Set_User_Value(std::intptr_t value) {
    Call call("Set_User_Value");
    return SetOpen(call, &Attributes::userValue, value);
}
bool UnSet_User_Value() { return UnsetOpen("UnSet_User_Value", AttributeId::UserValue); }
// The bool result tells a stored zero from an unset value.
bool Show_User_Value(std::intptr_t& value) {
    const auto local = ShowLocal("Show_User_Value", [](const Attributes& a) { return a.userValue; });
    if (local) value = *local;
    return local.has_value();
}

// ---- Camera ----

bool Set_Camera(const Camera& camera) {
    // Overwrites the whole working copy, so the camera that ChangeCamera started from has no
    // influence. The new camera still has to pass CheckCamera.
    return ChangeCamera("Set_Camera", [&](Camera& c) { c = camera; });
}
// Refused if the new position equals the current target; see ChangeCamera for the order of calls
// when both move.
bool Set_Camera_Position(float x, float y, float z) {
    return ChangeCamera("Set_Camera_Position", [&](Camera& c) { c.position = {x, y, z}; });
}
bool Set_Camera_Target(float x, float y, float z) {
    return ChangeCamera("Set_Camera_Target", [&](Camera& c) { c.target = {x, y, z}; });
}
// The up vector is stored as given, without being normalised. The zero vector is refused.
bool Set_Camera_Up_Vector(float x, float y, float z) {
    return ChangeCamera("Set_Camera_Up_Vector", [&](Camera& c) { c.up = {x, y, z}; });
}
bool Set_Camera_Field(float width, float height) {
    // Both sizes are set in one change, so the check sees the new pair and not a mix of old and
    // new.
    return ChangeCamera("Set_Camera_Field", [&](Camera& c) {
        c.fieldWidth = width;
        c.fieldHeight = height;
    });
}
// Accepts the spellings CanonicalProjection knows, and the canonical one is what gets stored and
// shown.
bool Set_Camera_Projection(std::string_view projection) {
    return ChangeCamera("Set_Camera_Projection", [&](Camera& c) { c.projection = std::string(projection); });
}
// The limit is narrowed to float before the check. Zero passes and a negative limit is refused.
bool Set_Camera_Near_Limit(double limit) {
    return ChangeCamera("Set_Camera_Near_Limit", [&](Camera& c) { c.nearLimit = static_cast<float>(limit); });
}
// Once the local camera is gone, the next partial camera setter starts from the resolved camera
// again.
bool UnSet_Camera() { return UnsetOpen("UnSet_Camera", AttributeId::Camera); }
bool Show_Camera(Camera& camera) {
    return ShowCamera("Show_Camera", [&](const Camera& c) { camera = c; });
}
// The result of ShowCamera is not needed: without a local camera the string just stays empty, and
// a stored projection has passed the check and is a known name.
std::string Show_Camera_Projection() {
    std::string projection;
    ShowCamera("Show_Camera_Projection", [&](const Camera& c) { projection = c.projection; });
    return projection;
}
bool Show_Camera_Position(Point& position) {
    return ShowCamera("Show_Camera_Position", [&](const Camera& c) { position = c.position; });
}
bool Show_Camera_Target(Point& target) {
    return ShowCamera("Show_Camera_Target", [&](const Camera& c) { target = c.target; });
}
bool Show_Camera_Up_Vector(Vector& up) {
    return ShowCamera("Show_Camera_Up_Vector", [&](const Camera& c) { up = c.up; });
}
// Writes both outputs or neither.
bool Show_Camera_Field(float& width, float& height) {
    return ShowCamera("Show_Camera_Field", [&](const Camera& c) {
        width = c.fieldWidth;
        height = c.fieldHeight;
    });
}
// GetCamera returns a camera by itself, so the optional is there to make a missing resolver
// visible as false.
bool PShow_Net_Camera(Camera& camera) {
    const auto net = ShowNet("PShow_Net_Camera", [](const NetResolver& n) { return std::optional<Camera>(n.GetCamera()); });
    if (net) camera = *net;
    return net.has_value();
}

// ---- Handedness, driver options, window pattern and frame ----

bool Set_Handedness(std::string_view handedness) {
    Call call("Set_Handedness");
    const std::string canonical = text::CanonicalName(handedness);
    // The canonical form is both compared and stored, so this function stores no spelling other
    // than "left" or "right". The message quotes the caller's text.
    if (canonical != "left" && canonical != "right") {
        return call.Fail("handedness must be left or right, not \"" + std::string(handedness) + "\"");
    }
    return SetOpen(call, &Attributes::handedness, canonical);
}
bool UnSet_Handedness() { return UnsetOpen("UnSet_Handedness", AttributeId::Handedness); }
std::string Show_Handedness() {
    return ShowLocal("Show_Handedness", [](const Attributes& a) { return a.handedness.value_or(""); });
}
// Falls back to "left" if the resolver finds no handedness. An empty string therefore means that
// there was no resolver, whereas Show_Handedness returns an empty string for an unset attribute
// too.
std::string PShow_Net_Handedness() {
    return ShowNet("PShow_Net_Handedness", [](const NetResolver& net) { return net.Handedness().value_or("left"); });
}

// Driver options use Switches style, as do UnSet_One_Driver_Option and the net text below.
bool Set_Driver_Options(std::string_view textValue) {
    return ModifyOpen("Set_Driver_Options", &Attributes::driverOptions, OptionSetting(OptionSetting::Style::Switches),
                      [&](OptionSetting& s) { return s.Set(textValue); });
}
bool UnSet_Driver_Options() { return UnsetOpen("UnSet_Driver_Options", AttributeId::DriverOptions); }
bool UnSet_One_Driver_Option(std::string_view name) {
    return ModifyOpen("UnSet_One_Driver_Option", &Attributes::driverOptions,
                      OptionSetting(OptionSetting::Style::Switches), [&](OptionSetting& s) { return s.UnsetOne(name); });
}
std::string Show_Driver_Options() {
    return ShowLocal("Show_Driver_Options", [](const Attributes& a) { return TextOf(a.driverOptions); });
}
// Looks into the local setting alone. The result is empty if the option is absent, even if the
// resolver would find it.
std::string Show_One_Driver_Option(std::string_view name) {
    return ShowLocal("Show_One_Driver_Option", [&](const Attributes& a) {
        return a.driverOptions ? a.driverOptions->Find(name).value_or("") : "";
    });
}
std::string PShow_Net_Driver_Options() {
    return ShowNet("PShow_Net_Driver_Options", [](const NetResolver& net) {
        return EntriesText(net.Options(AttributeId::DriverOptions), OptionSetting::Style::Switches);
    });
}

// Trimmed and checked for emptiness like the other patterns; the content itself is not verified
// here.
bool Set_Window_Pattern(std::string_view pattern) { return SetText("Set_Window_Pattern", &Attributes::windowPattern, pattern); }
bool UnSet_Window_Pattern() { return UnsetOpen("UnSet_Window_Pattern", AttributeId::WindowPattern); }
std::string Show_Window_Pattern() {
    return ShowLocal("Show_Window_Pattern", [](const Attributes& a) { return a.windowPattern.value_or(""); });
}
std::string PShow_Net_Window_Pattern() {
    return ShowNet("PShow_Net_Window_Pattern", [](const NetResolver& net) { return net.WindowPattern().value_or(""); });
}

// Takes the words on and off but stores a bool, so the text has to be tested before it is reduced
// to a comparison with "on". Without the test an unknown word would count as off.
bool Set_Window_Frame(std::string_view frame) {
    Call call("Set_Window_Frame");
    const std::string canonical = text::CanonicalName(frame);
    if (canonical != "on" && canonical != "off") {
        return call.Fail("window frame must be on or off, not \"" + std::string(frame) + "\"");
    }
    return SetOpen(call, &Attributes::windowFrame, canonical == "on");
}
bool UnSet_Window_Frame() { return UnsetOpen("UnSet_Window_Frame", AttributeId::WindowFrame); }
std::string Show_Window_Frame() {
    // The explicit std::string return type is needed. The branches are string literals, so the
    // lambda would otherwise return const char*, and the {} in ShowLocal would become a null
    // pointer from which a std::string can't be built.
    return ShowLocal("Show_Window_Frame", [](const Attributes& a) -> std::string {
        return a.windowFrame ? (*a.windowFrame ? "on" : "off") : "";
    });
}

// ---- Line styles and glyphs ----

bool Define_Line_Style(std::string_view name, std::string_view definition) {
    Call call("Define_Line_Style");
    const std::string canonicalName = text::CanonicalName(name);
    const std::string canonicalDefinition = text::CanonicalName(definition);
    if (canonicalName.empty() || canonicalDefinition.empty()) return call.Fail("empty line style name or definition");
    Attributes* attributes = call.SettableAttributes();
    if (!attributes) return false;
    // The canonical name is the key, and UnDefine_Line_Style has to normalise in the same way to
    // find it.
    attributes->lineStyles[canonicalName] = canonicalDefinition;
    return true;
}

// Removes a style from the open item's own table. A style that the resolver finds elsewhere is not
// touched and counts as missing here.
bool UnDefine_Line_Style(std::string_view name) {
    Call call("UnDefine_Line_Style");
    Item* item = call.OpenItem();
    if (!item) return false;
    // The result is taken before trimming, because trimming can free the block that held the
    // table. The && keeps EnsureAttributes from creating a block where none exists.
    const bool removed = item->LocalAttributes() && item->EnsureAttributes().lineStyles.erase(text::CanonicalName(name));
    item->TrimAttributes();
    return removed || call.Fail("no line style \"" + std::string(name) + "\" here");
}

// Unlike most Show functions without "Net" in the name, this one asks the resolver, so its answer
// can differ from what UnDefine_Line_Style finds on the open item.
std::string Show_Line_Style(std::string_view name) {
    return ShowNet("Show_Line_Style", [&](const NetResolver& net) { return net.LineStyle(name).value_or(""); });
}

// data must point to at least size bytes. They are copied, so the caller may release its buffer
// afterwards.
bool Define_Glyph(std::string_view name, int size, const signed char* data) {
    Call call("Define_Glyph");
    const std::string canonicalName = text::CanonicalName(name);
    // A size below 1 is refused here, before it is used to compute the end of the range.
    if (canonicalName.empty() || size < 1 || !data) return call.Fail("empty glyph name or definition");
    Attributes* attributes = call.SettableAttributes();
    if (!attributes) return false;
    // Creates the entry or replaces its old contents completely. With size 3 it takes data[0] to
    // data[2].
    attributes->glyphs[canonicalName].assign(data, data + size);
    return true;
}

// Works like UnDefine_Line_Style on the glyph table: local entries alone, and an unknown name is
// reported.
bool UnDefine_Glyph(std::string_view name) {
    Call call("UnDefine_Glyph");
    Item* item = call.OpenItem();
    if (!item) return false;
    const bool removed = item->LocalAttributes() && item->EnsureAttributes().glyphs.erase(text::CanonicalName(name));
    item->TrimAttributes();
    return removed || call.Fail("no glyph \"" + std::string(name) + "\" here");
}

// Looks the glyph up through the resolver and copies its bytes into data, replacing what was
// there. If it is not found, data stays as it was.
bool Show_Glyph(std::string_view name, std::vector<signed char>& data) {
    const auto glyph = ShowNet("Show_Glyph", [&](const NetResolver& net) { return net.Glyph(name); });
    if (glyph) data = *glyph;
    return glyph.has_value();
}

}  // namespace plat::scene
