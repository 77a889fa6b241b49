#pragma once
// The drawing commands: each puts its mouse tool into the 3D view of the
// active document (false, nothing installed, without a document or model
// view). The outline tools of a new model first make sure an empty data set
// is current to draw into.
#include <cstdint>

#include "frame/plain_command.h"

// Draws a line.
class CDrawLineCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawLineCommand)
public:
    static constexpr int kType = 235;
    CDrawLineCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a circle.
class CDrawCircleCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawCircleCommand)
public:
    static constexpr int kType = 236;
    CDrawCircleCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a horseshoe.
class CDrawMTShapeCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawMTShapeCommand)
public:
    static constexpr int kType = 237;
    CDrawMTShapeCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws the rectangle outline of a new 2D model.
class CDrawRectangleCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawRectangleCommand)
public:
    static constexpr int kType = 238;
    CDrawRectangleCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws the box outline of a new 3D model.
class CDraw3DBoxCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDraw3DBoxCommand)
public:
    static constexpr int kType = 241;
    CDraw3DBoxCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a cylinder.
class CDrawCylinderCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawCylinderCommand)
public:
    static constexpr int kType = 242;
    CDrawCylinderCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a reinforced circle.
class CDrawZQCircleCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawZQCircleCommand)
public:
    static constexpr int kType = 243;
    CDrawZQCircleCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a reinforced horseshoe.
class CDrawZQMTShapeCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawZQMTShapeCommand)
public:
    static constexpr int kType = 244;
    CDrawZQMTShapeCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a reinforced line.
class CDrawZQLineCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawZQLineCommand)
public:
    static constexpr int kType = 245;
    CDrawZQLineCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a reinforced rectangle.
class CDrawZQRectangleCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawZQRectangleCommand)
public:
    static constexpr int kType = 249;
    CDrawZQRectangleCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws the circular outline of a new 2D model.
class CDrawCircleModelCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawCircleModelCommand)
public:
    static constexpr int kType = 250;
    CDrawCircleModelCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a plane.
class CDraw3DPlaneCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDraw3DPlaneCommand)
public:
    static constexpr int kType = 251;
    CDraw3DPlaneCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Draws a selection line.
class CDrawSelectionLineCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CDrawSelectionLineCommand)
public:
    static constexpr int kType = 252;
    CDrawSelectionLineCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Gives a material to the elements on chosen sides of selection lines.
class CSelectCellByLine : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CSelectCellByLine)
public:
    static constexpr int kType = 253;
    CSelectCellByLine() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Places a 2D text typed into its dialog.
class CText2D : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CText2D)
public:
    static constexpr int kType = 254;
    CText2D() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};

// Outlines the region under the pointer that the selection lines bound, to
// give its elements a material.
class CSelectAreaElementCommand : public CPlainCommand {
    PLAT_UI_DECLARE_DYNAMIC(CSelectAreaElementCommand)
public:
    static constexpr int kType = 255;
    CSelectAreaElementCommand() : CPlainCommand(kType) {}
    bool Run(std::int64_t a, std::uint64_t b) override;
};
