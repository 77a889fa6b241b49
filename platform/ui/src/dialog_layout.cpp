/*
 * Turns a tree of layout nodes into rectangles for the controls of a dialog template, in two
 * passes. Measure works from the leaves up to find the size each node wants; Place works
 * downwards, giving each node a slot and writing it into the control's rectangle. LayOut joins the
 * two and derives the dialog's size from the content where none is given. Control and group nodes
 * name their control by its index in the template, which must be valid since it is not checked.
 */
#include "dialog_layout.h"

#include <algorithm>

#include "text_metrics.h"

namespace plat::ui::detail {

namespace {

constexpr int kMargin = 7;
// Deeper than the other sides, as the box's text stands at the top.
constexpr int kGroupTop = 11;
constexpr int kGroupSide = 7;

// Works on the caller's template by reference: Measure reads its kinds and texts, Place changes
// its rectangles.
class Layout {
 public:
  explicit Layout(DialogTemplate& dialog) : dialog_(dialog) {}

  Size Measure(const LayoutNode& node) const {
    Size natural;
    switch (node.type) {
      case LayoutNode::Type::Control:
        natural = NaturalSize(dialog_.controls[static_cast<std::size_t>(node.control)]);
        break;
      case LayoutNode::Type::Row:
        // Widths add up and the tallest child sets the height: two 50 by 14 buttons with a spacing
        // of 4 need 104 by 14.
        for (std::size_t i = 0; i < node.children.size(); ++i) {
          const Size child = Measure(node.children[i]);
          natural.cx += child.cx + (i > 0 ? Gap(node, i) : 0);
          natural.cy = std::max(natural.cy, child.cy);
        }
        break;
      case LayoutNode::Type::Column:
      case LayoutNode::Type::Group:
        for (std::size_t i = 0; i < node.children.size(); ++i) {
          const Size child = Measure(node.children[i]);
          natural.cx = std::max(natural.cx, child.cx);
          natural.cy += child.cy + (i > 0 ? node.spacing : 0);
        }
        if (node.type == LayoutNode::Type::Group) {
          const auto& box = dialog_.controls[static_cast<std::size_t>(node.control)];
          // The box must hold its content and its caption: with content 60 wide and a caption of
          // 80, it takes max(74, 94) = 94. Content 14 high gives 14 + 11 + 7 = 32.
          natural.cx = std::max(natural.cx + 2 * kGroupSide, TextWidthDialogUnits(box.text) + 2 * kGroupSide);
          natural.cy += kGroupTop + kGroupSide;
        }
        break;
    }
    // Each dimension is decided alone: a given size of 90 by 0 keeps the width of 90 and the
    // measured height.
    return {node.size.cx > 0 ? node.size.cx : natural.cx, node.size.cy > 0 ? node.size.cy : natural.cy};
  }

  void Place(const LayoutNode& node, const Rect& slot) {
    switch (node.type) {
      case LayoutNode::Type::Control:
        Control(node).rect = slot;
        break;
      case LayoutNode::Type::Row: {
        const Size size = Measure(node);
        // For a slot from 7 to 207 and a row 104 wide, a right-aligned row starts at 207 - 104 =
        // 103.
        int x = node.alignRight ? slot.right - size.cx : slot.left;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
          const LayoutNode& child = node.children[i];
          const Size c = Measure(child);
          if (i > 0) x += Gap(node, i);
          // Inside a row `expand` means the full height, not the width. Other children are
          // centred: a label 8 high in a slot of 14 starts 3 lower.
          const int height = child.expand ? slot.Height() : c.cy;
          const int top = slot.top + (slot.Height() - height) / 2;
          Place(child, {x, top, x + c.cx, top + height});
          x += c.cx;
        }
        break;
      }
      case LayoutNode::Type::Column:
      case LayoutNode::Type::Group: {
        Rect inner = slot;
        if (node.type == LayoutNode::Type::Group) {
          Control(node).rect = slot;
          // The box keeps the whole slot and its children get the inside: a slot of 94 by 32 at
          // the origin leaves 7, 11 to 87, 25.
          inner = {slot.left + kGroupSide, slot.top + kGroupTop, slot.right - kGroupSide, slot.bottom - kGroupSide};
        }
        int y = inner.top;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
          const LayoutNode& child = node.children[i];
          const Size c = Measure(child);
          if (i > 0) y += node.spacing;
          // Rows and groups take the column's width so that they can align.
          const bool full = child.expand || child.type != LayoutNode::Type::Control;
          Place(child, {inner.left, y, full ? inner.right : inner.left + c.cx, y + c.cy});
          // Children keep their measured height; spare height in the slot stays empty below the
          // last one.
          y += c.cy;
        }
        break;
      }
    }
  }

 private:
  // A spin sits right against the edit before it.
  int Gap(const LayoutNode& row, std::size_t index) const {
    const LayoutNode& child = row.children[index];
    if (child.type == LayoutNode::Type::Control &&
        dialog_.controls[static_cast<std::size_t>(child.control)].kind == ControlKind::Spin) {
      return 0;
    }
    return row.spacing;
  }
  ControlTemplate& Control(const LayoutNode& node) { return dialog_.controls[static_cast<std::size_t>(node.control)]; }

  DialogTemplate& dialog_;
};

}  // namespace

// Kinds with a caption grow with it above a minimum: a button with a text 30 wide stays at 50, one
// with 45 becomes 57.
Size NaturalSize(const ControlTemplate& control) {
  const int text = TextWidthDialogUnits(control.text);
  switch (control.kind) {
    case ControlKind::Label: return {std::max(text, 4), 8};
    case ControlKind::Picture: return {20, 20};
    case ControlKind::GroupBox: return {std::max(100, text + 14), 40};
    case ControlKind::Button:
    case ControlKind::DefButton:
    case ControlKind::ColorButton: return {std::max(50, text + 12), 14};
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
    case ControlKind::RadioButton: return {text + 14, 10};
    case ControlKind::Edit: return (control.style & ES_MULTILINE) != 0 ? Size{120, 40} : Size{60, 14};
    case ControlKind::ComboBox: return {80, 14};
    case ControlKind::ListBox: return {80, 60};
    case ControlKind::ListCtrl: return {160, 80};
    case ControlKind::TreeCtrl: return {120, 100};
    case ControlKind::Slider: return {100, 15};
    case ControlKind::Spin: return {10, 14};
    case ControlKind::Progress: return {100, 10};
    case ControlKind::Tab: return {160, 100};
    case ControlKind::PropertyGrid: return {160, 100};
    case ControlKind::Custom: return {100, 50};
  }
  return {10, 10};
}

void LayOut(DialogTemplate& dialog, const LayoutNode& root) {
  Layout layout(dialog);
  const Size content = layout.Measure(root);
  // Width and height are filled in separately, so a template may fix just one. Content of 104 by
  // 14 gives 118 by 28.
  if (dialog.size.cx <= 0) dialog.size.cx = content.cx + 2 * kMargin;
  if (dialog.size.cy <= 0) dialog.size.cy = content.cy + 2 * kMargin;
  // The slot reaches to the right margin but is never narrower than the content: content of 104 in
  // a dialog 200 wide ends at 193, in one 100 wide at 111, past the dialog's edge.
  layout.Place(root, {kMargin, kMargin, std::max(dialog.size.cx - kMargin, kMargin + content.cx), kMargin + content.cy});
}

}  // namespace plat::ui::detail
