#pragma once
// A document with one current data set, as while a file is read, and
// helpers that fill its node and element tables. Message boxes are recorded;
// the log and the configuration live in a scratch library folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "frame/document.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/guid.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "testsupport/scratch_folder.h"

namespace mesh_test {

class MeshFixture : public ::testing::Test {
protected:
    MeshFixture() {
        app_.setActiveDocument(&document_);
        file_ = document_.AppendFileObjToList(document_.BuildFile("model.3dtirn"));
        cells_ = file_->GetCellTable();
        elements_ = file_->GetElementTable();
        cells_->SetCellSize(kSlots);
        elements_->SetElementSize(kSlots);
    }

    void AddNode(int id, double x, double y, double z) { ASSERT_EQ(cells_->BuildCell(id, x, y, z), 1) << id; }

    // An element with the node ids as given, filed and with its topology built.
    CElement* AddElement(int id, std::initializer_list<int> nodes, int material = 1) {
        auto element = std::make_unique<CElement>(file_);
        element->SetElementID(id);
        element->SetMaterialId(material);
        for (int node : nodes) element->AppendCellID(node);
        CElement* stored = element.get();
        if (elements_->AddElement(std::move(element)) == 0) return nullptr;
        stored->BuildTopo();
        return stored;
    }

    // An nx x ny x nz brick of unit hexahedra; nodes numbered x fastest.
    void AddBrick(int nx, int ny, int nz) {
        const auto node = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
        cells_->SetCellSize((nx + 1) * (ny + 1) * (nz + 1));
        elements_->SetElementSize(nx * ny * nz);
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i) AddNode(node(i, j, k), i, j, k);
        int id = 0;
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    AddElement(++id, {node(i, j, k), node(i + 1, j, k), node(i + 1, j + 1, k), node(i, j + 1, k),
                                      node(i, j, k + 1), node(i + 1, j, k + 1), node(i + 1, j + 1, k + 1),
                                      node(i, j + 1, k + 1)});
                }
    }

    // Sum of the visible-face entries of every element.
    int VisibleFaceCount() const {
        int count = 0;
        for (const CElement* element : elements_->GetElements()) {
            if (element) count += element->GetVisibleFaceSize();
        }
        return count;
    }

    std::vector<std::string> MessageBoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& record : driver_.MessageBoxes()) texts.push_back(record.text);
        return texts;
    }

    static constexpr int kSlots = 400;

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    plat::ui::ScopedDriver scopedDriver_{driver_};
    CTqApplication app_;
    CTqDocument document_;
    CFileObject* file_ = nullptr;
    CCellTable* cells_ = nullptr;
    CElementTable* elements_ = nullptr;
};

using ScratchFolder = testsupport::ScratchFolder;

inline void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace mesh_test
