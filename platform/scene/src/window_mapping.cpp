/*
 * Converts points between object, world, viewpoint, window and pixel coordinates. Both
 * constructors end in Build, which turns the camera, handedness, modelling matrix and window size
 * into a chain of four matrices, one from each system to the next. Transform multiplies the
 * stretch of the chain between two systems and inverts it for the way back, and Convert applies
 * the result to a point. Points are row vectors throughout, so translation sits in the last row
 * and the matrix on the left acts first.
 */
#include "platform/scene/window_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "text.h"

namespace plat::scene {
namespace {

struct V3 {
    double x = 0, y = 0, z = 0;
};

V3 Of(const Point& p) { return {p.x, p.y, p.z}; }
V3 Minus(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
V3 Scaled(V3 v, double s) { return {v.x * s, v.y * s, v.z * s}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr DMatrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The camera of segments that mask the camera: the window itself.
Camera UnitCamera() {
    Camera camera;
    camera.projection = "orthographic";
    return camera;
}

}  // namespace

std::optional<CoordinateSystem> FindCoordinateSystem(std::string_view name) {
    const std::string canonical = text::CanonicalName(name);
    if (canonical == "object") return CoordinateSystem::Object;
    if (canonical == "world") return CoordinateSystem::World;
    if (canonical == "viewpoint") return CoordinateSystem::Viewpoint;
    if (canonical == "local window" || canonical == "outer window") return CoordinateSystem::Window;
    if (canonical == "local pixels" || canonical == "outer pixels") return CoordinateSystem::Pixels;
    return std::nullopt;
}

DMatrix ToDouble(const Matrix& m) {
    DMatrix d{};
    std::copy(m.begin(), m.end(), d.begin());
    return d;
}

Matrix ToFloat(const DMatrix& m) {
    Matrix f{};
    std::transform(m.begin(), m.end(), f.begin(), [](double v) { return static_cast<float>(v); });
    return f;
}

// Applies a first and b second. The entry for a row and column is stored at row * 4 + column.
DMatrix Multiply(const DMatrix& a, const DMatrix& b) {
    DMatrix out{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + column];
            out[row * 4 + column] = sum;
        }
    }
    return out;
}

std::optional<DMatrix> Inverse(const DMatrix& m) {
    // Gauss-Jordan elimination with partial pivoting on [m | I].
    DMatrix a = m;
    DMatrix inverse = kIdentity;
    double largest = 0;
    // The largest entry sets the scale for the pivot test below. With a largest entry of 1000,
    // pivots up to 1e-9 count as zero, while a matrix of uniformly tiny entries can still be
    // inverted.
    for (const double v : m) largest = std::max(largest, std::abs(v));
    if (!(largest > 0)) return std::nullopt;
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::abs(a[row * 4 + column]) > std::abs(a[pivot * 4 + column])) pivot = row;
        }
        if (std::abs(a[pivot * 4 + column]) <= largest * 1e-12) return std::nullopt;
        for (int k = 0; k < 4; ++k) {
            std::swap(a[column * 4 + k], a[pivot * 4 + k]);
            std::swap(inverse[column * 4 + k], inverse[pivot * 4 + k]);
        }
        // Copied before the loop, which overwrites the pivot itself. The same goes for factor
        // below.
        const double scale = 1 / a[column * 4 + column];
        for (int k = 0; k < 4; ++k) {
            a[column * 4 + k] *= scale;
            inverse[column * 4 + k] *= scale;
        }
        // Clears the column above the pivot as well as below it, so no back substitution is
        // needed: a ends as the identity and inverse holds the answer.
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            const double factor = a[row * 4 + column];
            if (factor == 0) continue;
            for (int k = 0; k < 4; ++k) {
                a[row * 4 + k] -= factor * a[column * 4 + k];
                inverse[row * 4 + k] -= factor * inverse[column * 4 + k];
            }
        }
    }
    return inverse;
}

Projected Apply(const DMatrix& m, const Point& p) {
    const auto column = [&](int c) { return p.x * m[c] + p.y * m[4 + c] + p.z * m[8 + c] + m[12 + c]; };
    const double w = column(3);
    // Dividing by 1 when w is 0 avoids a division by zero. The real w is returned too, so the
    // caller can still tell.
    const double divisor = w != 0 ? w : 1;
    return {column(0) / divisor, column(1) / divisor, column(2) / divisor, w};
}

bool MasksCamera(std::string_view maskTransform) {
    // Must stay a named string, because rest and list are views into it.
    const std::string value = text::LowerAscii(maskTransform);
    const auto camera = value.find("camera");
    if (camera == std::string::npos) return false;
    const std::string_view rest = std::string_view(value).substr(camera + 6);
    const auto open = rest.find('(');
    const auto nextName = rest.find_first_of(",)");
    // "camera" alone masks everything; "camera=(...)" masks what it lists.
    if (open == std::string_view::npos || (nextName != std::string_view::npos && nextName < open)) return true;
    const std::string_view list = rest.substr(open);
    // All three parts have to be listed: "camera=(scale,rotation)" does not mask the camera.
    return list.find("scale") != std::string_view::npos && list.find("rotation") != std::string_view::npos &&
           list.find("translation") != std::string_view::npos;
}

WindowMapping::WindowMapping(const NetResolver& net, MeasureWindow window) : window_(window) {
    // A masked camera is replaced by the unit camera, while handedness and the modelling matrix
    // still come from the net. Unset handedness means left.
    const auto mask = net.Option(AttributeId::RenderingOptions, "mask transform");
    const Camera camera = mask && MasksCamera(*mask) ? UnitCamera() : net.GetCamera();
    Build(camera, net.Handedness().value_or("left") == "right", net.ModellingMatrix());
}

WindowMapping::WindowMapping(const Camera& camera, bool rightHanded, const Matrix& modelling, MeasureWindow window)
    : window_(window) {
    Build(camera, rightHanded, modelling);
}

void WindowMapping::Build(const Camera& camera, bool rightHanded, const Matrix& modelling) {
    camera_ = camera;
    const V3 position = Of(camera.position), target = Of(camera.target);
    V3 forward = Minus(target, position);
    eye_ = Length(forward);
    // Written as a negated test so that a NaN distance also takes the fallback.
    if (!(eye_ > 0)) {
        // A camera on its target looks along +z, as the default camera does.
        forward = {0, 0, 1};
        eye_ = 1;
    }
    forward = Scaled(forward, 1 / Length(forward));
    V3 right = Cross(Of(camera.up), forward);
    if (Length(right) < 1e-12) {
        // An up vector along the line of sight: any perpendicular will do.
        const V3 fallback = std::abs(forward.y) < 0.9 ? V3{0, 1, 0} : V3{1, 0, 0};
        right = Cross(fallback, forward);
    }
    right = Scaled(right, 1 / Length(right));
    // Recomputed from the other two axes, as the camera's own up vector need not be perpendicular
    // to the view.
    const V3 up = Cross(forward, right);
    // Comes after up is derived; flipping right earlier would turn up over as well.
    if (rightHanded) right = Scaled(right, -1);

    DMatrix view = kIdentity;
    const V3 axes[3] = {right, up, forward};
    for (int j = 0; j < 3; ++j) {
        view[0 * 4 + j] = axes[j].x;
        view[1 * 4 + j] = axes[j].y;
        view[2 * 4 + j] = axes[j].z;
        // The origin of viewpoint space is the target, not the camera. The target maps to (0, 0,
        // 0) and the camera to z = -eye_.
        view[3 * 4 + j] = -Dot(target, axes[j]);
    }

    // At least one pixel each way keeps the divisions below valid.
    const double width = std::max(window_.widthPixels, 1), height = std::max(window_.heightPixels, 1);
    const double fieldWidth = camera.fieldWidth > 0 ? camera.fieldWidth : 1;
    const double fieldHeight = camera.fieldHeight > 0 ? camera.fieldHeight : 1;
    double pixelsX = width / fieldWidth, pixelsY = height / fieldHeight;
    // Unless stretched, both axes take the smaller scale so the whole field fits. A 200 x 100
    // window with a 2 x 2 field gives 100 and 50 pixels per unit, so 50 is used for both, and the
    // field fills half the width.
    if (camera.projection != "stretched") pixelsX = pixelsY = std::min(pixelsX, pixelsY);
    perspective_ = camera.projection == "perspective";
    DMatrix projection = kIdentity;
    projection[0] = pixelsX / (width / 2);
    projection[5] = pixelsY / (height / 2);
    // Makes w = 1 + z / eye_, which is 1 at the target and 0 at the camera.
    if (perspective_) projection[11] = 1 / eye_;
    const double limit = camera.nearLimit > 0 && camera.nearLimit < 1 ? camera.nearLimit : 0.001;
    // Without perspective w stays 1 and nothing is too near, hence no lower bound.
    nearW_ = perspective_ ? limit : -std::numeric_limits<double>::infinity();

    DMatrix pixels = kIdentity;
    pixels[0] = width / 2;
    // Window y points up and pixel y points down.
    pixels[5] = -height / 2;
    // The half pixel puts whole numbers at pixel centres: for a width of 200, window x from -1 to
    // 1 becomes -0.5 to 199.5.
    pixels[12] = width / 2 - 0.5;
    pixels[13] = height / 2 - 0.5;

    steps_ = {ToDouble(modelling), view, projection, pixels};
}

// Relies on the enum values running in the order of steps_. Pixels back to viewpoint multiplies
// the projection and pixel steps, then inverts the product; equal systems give the identity.
std::optional<DMatrix> WindowMapping::Transform(CoordinateSystem from, CoordinateSystem to) const {
    const int a = static_cast<int>(from), b = static_cast<int>(to);
    DMatrix product = kIdentity;
    for (int step = std::min(a, b); step < std::max(a, b); ++step) product = Multiply(product, steps_[step]);
    if (a <= b) return product;
    return Inverse(product);
}

// Gives nothing when the way back does not exist, for example after a modelling matrix that scales
// an axis to zero.
std::optional<Point> WindowMapping::Convert(CoordinateSystem from, const Point& point, CoordinateSystem to) const {
    const auto matrix = Transform(from, to);
    if (!matrix) return std::nullopt;
    const Projected p = Apply(*matrix, point);
    return Point{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

}  // namespace plat::scene
