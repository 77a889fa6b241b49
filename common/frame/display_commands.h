#pragma once
// The display switches of the document as commands: contour (214), mesh
// (215), boundary mesh (229) and contour lines (230), and the background
// control (203), which has nothing to do. Each is sent by number from the
// ribbon or the workflow tree and answers false, changing nothing, when
// it has no data set to act on.
#include <cstdint>

#include "frame/plain_command.h"

class CBGControlCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CBGControlCommand)
public:
    static constexpr int kType = 203;
    CBGControlCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Contour colours on or off on every shown data set; the contour-variable
// box is usable only while they are off.
class CYTShowCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CYTShowCommand)
public:
    static constexpr int kType = 214;
    CYTShowCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Mesh edges on or off on every shown data set; turning them on turns the
// boundary mesh off.
class CWGShowCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CWGShowCommand)
public:
    static constexpr int kType = 215;
    CWGShowCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// The boundary mesh on or off on every shown data set; turning it on turns
// the mesh edges off.
class CBoundaryMeshShowCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CBoundaryMeshShowCommand)
public:
    static constexpr int kType = 229;
    CBoundaryMeshShowCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// The contour-line switch of the current data set.
class CSameValueLineCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CSameValueLineCommand)
public:
    static constexpr int kType = 230;
    CSameValueLineCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};
