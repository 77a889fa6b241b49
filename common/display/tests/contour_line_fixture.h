#pragma once
// A drawn data set with the document's current variable and its levels set
// by the test, and readers of the lines and labels drawn.
#include <string>
#include <utility>
#include <vector>

#include "display/contour_data.h"
#include "files/tests/drawing_fixture.h"
#include "testsupport/scene_contents.h"

namespace display_test {

namespace scene = plat::scene;

struct DrawnText {
    scene::Point at;
    std::string text;
};

class DisplayFixture : public drawing_test::DrawingFixture {
protected:
    // Completes the data set and makes the variable current with the levels.
    void MakeCurrent(const std::string& name, const std::list<std::string>& levels) {
        Complete();
        document_.GetTirnContour().SetCurrentConName(name);
        CContourData* variable = DocumentVariable(name);
        ASSERT_NE(variable, nullptr);
        variable->SetValueList(levels);
    }
    CContourData* DocumentVariable(const std::string& name) {
        return document_.GetTirnContour().GetContourDataCol()->GetContourData(name);
    }

    std::vector<std::pair<scene::Point, scene::Point>> LinesIn(const std::string& segment) const {
        std::vector<std::pair<scene::Point, scene::Point>> lines;
        for (scene::Key key : KeysIn(segment, "line")) {
            scene::Point a, b;
            scene::Show_Line(key, a, b);
            lines.emplace_back(a, b);
        }
        return lines;
    }
    std::vector<DrawnText> TextsIn(const std::string& segment) const {
        std::vector<DrawnText> texts;
        for (scene::Key key : KeysIn(segment, "text")) {
            DrawnText text;
            scene::Show_Text(key, text.at, text.text);
            texts.push_back(text);
        }
        return texts;
    }
    std::vector<scene::Key> KeysIn(const std::string& segment, const std::string& type) const {
        const std::string path = scene::Show_Segment(file_->GetKey()) + "/" + segment;
        if (scene::Find_Segment_Key(path) == scene::kNoKey) return {};
        return testsupport::KeysOfContents(path, type);
    }
};

}  // namespace display_test
