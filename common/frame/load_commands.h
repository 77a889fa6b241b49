#pragma once
// The commands that bring data into the document: model files (225) and
// result files (226) through the graphical program's open dialog, and a
// solver input folder (233), the inverse of the compute command.
#include <cstdint>
#include <filesystem>
#include <string>

#include "frame/command_object.h"

class CFileObject;

class CLoadModelCommand : public CCommandObject {
    PLAT_UI_DECLARE_DYNAMIC(CLoadModelCommand)
public:
    CLoadModelCommand() : CCommandObject(225) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
    bool Undo() override { return false; }
    bool Redo() override { return false; }
};

class CReadResultCommand : public CCommandObject {
    PLAT_UI_DECLARE_DYNAMIC(CReadResultCommand)
public:
    CReadResultCommand() : CCommandObject(226) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
    bool Undo() override { return false; }
    bool Redo() override { return false; }
};

class CLoadInputCommand : public CCommandObject {
    PLAT_UI_DECLARE_DYNAMIC(CLoadInputCommand)
public:
    static constexpr int kType = 233;
    CLoadInputCommand() : CCommandObject(kType) {}
    // False without an active document, without a chosen folder, or when
    // the folder lacks a readable Nodes.txt or elements.txt (with a
    // message; the loaded data sets then stay).
    bool Run(std::int64_t a, std::uint64_t b) override;
    bool Undo() override { return false; }
    bool Redo() override { return false; }

protected:
    // The folder's settings files into the data set: excavation scheme,
    // load parameters, boundary texts, surface loads and bolts.
    void InitialUIParam(const std::filesystem::path& folder, CFileObject* file) const;
    void InitialKWParam(const std::filesystem::path& folder, CFileObject* file) const;
    // THM_Material.txt into the thermal data of the materials it names.
    void ReadTHMMatrialData(const std::filesystem::path& folder, CFileObject* file) const;
};
