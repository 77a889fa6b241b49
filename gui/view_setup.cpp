/*
 * Turns the display settings into option texts and applies them, with the remaining settings, to a
 * view. The text builders only read CHoopsSettings and return strings, while SetupHoopsView passes
 * their results to the scene library and sets the rest through the view's own setters. Colour
 * settings pass through Channel, which extracts one byte and scales it, either for a text or for a
 * point.
 */
#include "view_setup.h"

#include "frame/hoops_settings.h"
#include "frame/selection_colour.h"
#include "frame/tq_base_view.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/selection_set.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;
using plat::sys::FormatC;

namespace {

constexpr unsigned kDebugFlags = 16448;
// Bit 24 lies above every bit of kDebugFlags, so adding it gives the same result as a bitwise or.
constexpr unsigned kForceSoftwareFlag = 1u << 24;
constexpr long kViewUserIndex = 4155;

const char* OnOff(bool on) { return on ? "on" : "off"; }
const char* EmptyNo(bool on) { return on ? "" : "no"; }

// The division by the divisor is on integers and drops the remainder before the scaling: 255 with
// divisor 4 becomes 63, then 63 / 255 = 0.247.
double Channel(unsigned colour, int shift, int divisor) {
    return static_cast<double>(((colour >> shift) & 0xFF) / divisor) / 255.0;
}

// Red is the low byte, so 0xFF8040 with divisor 4 gives R=0.062745 G=0.125490 B=0.247059.
std::string RgbText(unsigned colour, int divisor) {
    return FormatC("R=%f G=%f B=%f", Channel(colour, 0, divisor), Channel(colour, 8, divisor),
                   Channel(colour, 16, divisor));
}

}  // namespace

std::string DriverOptionsText() {
    using S = CHoopsSettings;
    // Forcing software drawing gives 16448 + 16777216 = 16793664. This part is always present, so
    // each later one can begin with its own comma and be left out freely.
    std::string text = FormatC("debug = %u", kDebugFlags + (S::bDriverForceSoftware ? kForceSoftwareFlag : 0));
    if (S::bAntiAliasing) text += FormatC(", anti-alias=%d ", S::AntialiasingLevel);
    if (S::bDriverDisplayStats) text += ", display stats, display time stats, display memory stats";
    if (S::StereoMode) text += ", stereo";
    text += ", quick moves preference = " + S::csQuickMovesType;
    // The last %s becomes "no" when the heavy exterior is off, which makes the option read "no
    // heavy exterior".
    text += FormatC(
        ", ambient occlusion = (%s, strength = %f, quality = %s), fast silhouette edges = (%s, tolerance = %f, %s "
        "heavy exterior)",
        OnOff(S::UseFastAmbient), S::FastAmbientStrength, S::HQAmbientOcclusion ? "nicest" : "fast",
        OnOff(S::UseFastSilhouette), S::FastSilhouetteTolerance, EmptyNo(S::HeavyExteriorSilhouette));
    return text;
}

std::string BloomOptionsText() {
    using S = CHoopsSettings;
    return FormatC("bloom = (%s, strength=%f, blur=%d, shape=%s)", OnOff(S::UseBloom), S::BloomStrength, S::BloomBlur,
                   S::BloomShape == 0 ? "radial" : "star");
}

// The comparison is exact and case-sensitive; any other spelling of the type gives an empty list,
// and the set-up then defines no styles.
std::vector<std::pair<std::string, std::string>> DriverLineStyles(const std::string& driverType) {
    if (driverType != "opengl") return {};
    // Each pattern is listed under two names, a symbolic one and a digit. The three dash-dot
    // patterns all repeat after 32 units (here 18 + 6 + 4 + 4), the phantom one after 144.
    const std::string dashDot = "18 dash, 6 blank, 4 dash, 4 blank";
    const std::string dashDotDot = "14 dash, 4 blank, 4 dash, 2 blank, 4 dash, 4 blank";
    const std::string dashDotDotDot = "12 dash, 2 blank, 4 dash, 2 blank, 4 dash, 2 blank, 4 dash, 2 blank";
    const std::string phantom = "81 dash, 9 blank, 18 dash, 9 blank, 18 dash, 9 blank";
    return {{"-.", dashDot},          {"1", dashDot},          {"-..", dashDotDot}, {"4", dashDotDot},
            {"-...", dashDotDotDot}, {"5", dashDotDotDot}, {"phantom", phantom}, {"8", phantom}};
}

std::string AmbientColorText() {
    using S = CHoopsSettings;
    constexpr int kQuarter = 4;
    // Without the hemispheric setting, the top colour alone serves as the ambient light and the
    // bottom colour is ignored.
    if (S::HemisphericAmbient) {
        return "ambient up=(" + RgbText(S::AmbientTopColor, kQuarter) + "), ambient down=(" +
               RgbText(S::AmbientBottomColor, kQuarter) + ")";
    }
    return "ambient=(" + RgbText(S::AmbientTopColor, kQuarter) + ")";
}

scene::Point ColorPoint(unsigned colour) {
    // Divisor 1 keeps the full range, so a byte of 255 becomes 1.0.
    return scene::Point(static_cast<float>(Channel(colour, 0, 1)), static_cast<float>(Channel(colour, 8, 1)),
                        static_cast<float>(Channel(colour, 16, 1)));
}

void SetupHoopsView(HTqBaseView& view) {
    using S = CHoopsSettings;
    view.SetSuppressUpdate(true);
    view.SetInvertMouseWheelZoom(true);

    // Attributes go to the open segment, so those for the view are set between this open and its
    // close. If the segment can't be opened, the block is skipped and the rest of the set-up still
    // runs.
    if (scene::Open_Segment_By_Key(view.GetViewKey())) {
        // Stores the address of the view itself, not a copy, so the index is good only while that
        // object lives.
        scene::Set_User_Index(kViewUserIndex, &view);
        scene::Set_Driver_Options(DriverOptionsText());
        scene::Set_Driver_Options(BloomOptionsText());
        if (S::bAntiAliasing) scene::Set_Rendering_Options("anti-alias = (screen = on)");
        for (const auto& [name, pattern] : DriverLineStyles(S::HoopsDriver)) scene::Define_Line_Style(name, pattern);
        scene::Set_Driver_Options("special events, update interrupts");
        scene::Close_Segment();
    }
    scene::Control_Update_By_Key(view.GetViewKey(), "redraw everything");

    // The setting is an integer in units of 1/100000: 50000 gives 0.5. With scaling switched off,
    // 0 is passed whatever the factor.
    view.SetLightScaling(S::bLightScaling ? static_cast<float>(S::LightScaleFactor) / 100000.0f : 0.0f);
    view.SetLightFollowsCamera(true);
    view.SetVisibilitySelectionMode(S::VisibilitySelection);
    view.SetRelatedSelectionLimit(S::RelatedSelectionLimit);
    view.SetViewMode(8, false, true);
    view.SetAxisMode(S::bDisplayAxisTriad ? 3 : 0);
    view.SetWindowColor(ColorPoint(S::WindowBackgroundTopColor), ColorPoint(S::WindowBackgroundBottomColor), true);
    view.SetProjMode(S::ProjectionMode);
    view.SetHandedness(S::bWorldHandedness ? 1 : 0, true);

    if (scene::HSelectionSet* selection = view.GetSelection()) {
        selection->SetSelectionFaceColor(SelectionColour(S::PolygonSelectionColor));
        selection->SetSelectionEdgeColor(SelectionColour(S::LineSelectionColor));
        selection->SetSelectionMarkerColor(SelectionColour(S::MarkerSelectionColor));
        // Called after all three colours are set, so the highlight style is refreshed once with
        // the complete set.
        selection->UpdateHighlightStyle();
    }
    view.SetRenderMode(S::RenderMode, true);

    if (scene::Open_Segment_By_Key(view.GetSceneKey())) {
        scene::Set_Variable_Edge_Weight(S::LineWeight);
        scene::Set_Variable_Line_Weight(S::LineWeight);
        // Uses the same 1/100000 unit, divided as a double: a setting of 500 gives 0.005.
        scene::Set_Camera_Near_Limit(static_cast<double>(S::NearCameraLimit) / 100000.0);
        scene::Set_Color(AmbientColorText());
        scene::Set_Color("faces = (diffuse=green,gloss=15)");
        scene::Close_Segment();
    }

    view.SetLightCount(S::LightCount);
    view.SetViewSelectionLevel(1);
    // Must stay last and be reached on every path, since it undoes the suppression set at the top;
    // an early return added above would leave updates suppressed.
    view.SetSuppressUpdate(false);
}
