#pragma once
// A 2D mark for tests: a polyline through named control points, built in
// the open segment, and the registration that makes its number creatable
// for the life of a test.
#include <string>
#include <utility>
#include <vector>

#include "markup/kq_mark2d_object.h"
#include "platform/scene/kit.h"
#include "platform/ui/object.h"

namespace mark_test {

class TestMark2D : public CKqMark2DObject {
    PLAT_UI_DECLARE_DYNAMIC(TestMark2D)

public:
    static constexpr int kTypeId = 172;
    using NamedPoint = std::pair<std::string, plat::scene::Point>;

    explicit TestMark2D(HBaseView* view = nullptr) : CKqMark2DObject(view) { m_nType = kTypeId; }

    // A new segment in the open one with the polyline and the points; saved.
    void Create(const std::vector<NamedPoint>& points) {
        namespace scene = plat::scene;
        m_key = scene::Open_Segment("");
        scene::Set_Color("lines=blue,markers=blue");
        std::vector<scene::Point> line;
        for (const auto& [name, at] : points) {
            line.push_back(at);
            GetContralPoints()->AddPoint(name, at.x, at.y, at.z);
        }
        if (line.size() > 1) scene::Insert_Polyline(static_cast<int>(line.size()), line.data());
        GetContralPoints()->Create();
        scene::Close_Segment();
        Save();
    }
};

inline const plat::ui::RuntimeClass& TestMark2D::ClassInfo() {
    static const plat::ui::RuntimeClass record{"TestMark2D", kTypeId, &CKqMark2DObject::ClassInfo(),
                                               PLAT_UI_CREATOR_(TestMark2D)};
    return record;
}
inline const plat::ui::RuntimeClass* TestMark2D::GetRuntimeClass() const { return &ClassInfo(); }

}  // namespace mark_test
