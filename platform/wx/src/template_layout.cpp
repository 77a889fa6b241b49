/*
 * Turns the fixed rectangles of a dialog template into nested sizers, so that the arrangement
 * survives resizing and larger fonts. Nest first puts controls into their group boxes, then Bands
 * cuts each set into rows and each row into cells. AddItems and AddItem call each other to build
 * the sizers level by level. The rectangles decide order, alignment and minimum sizes; the final
 * positions are the toolkit's.
 */
#include "template_layout.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace plat::wx::detail {

namespace {

constexpr int kGap = 3;     // around each control (pixels): 4 dialog units between
constexpr int kMargin = 8;  // round the dialog, beside the gaps

// Points into the caller's list of controls, which must stay unchanged until the layout is built.
struct Item {
  const PlacedControl* control;
  std::vector<Item> inside;  // a group box's controls
};

bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
  // Touching edges count as inside, but equal rectangles do not contain each other.
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom &&
         !(inner == outer);
}

// Group boxes take the controls within them, the largest boxes first so
// that nested groups end up inside their outer group.
std::vector<Item> Nest(std::vector<const PlacedControl*> controls) {
  std::sort(controls.begin(), controls.end(), [](const PlacedControl* a, const PlacedControl* b) {
    const auto area = [](const ui::Rect& r) { return static_cast<long>(r.Width()) * r.Height(); };
    return area(a->rect) > area(b->rect);
  });
  std::vector<Item> items;
  std::vector<bool> taken(controls.size(), false);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    Item item{controls[i], {}};
    if (controls[i]->groupBox) {
      std::vector<const PlacedControl*> within;
      for (std::size_t j = 0; j < controls.size(); ++j) {
        // A box of 200 by 100 comes before one of 80 by 40 inside it, so it takes both that box
        // and the button in it. The recursive call then gives the button to the smaller box.
        if (!taken[j] && Inside(controls[j]->rect, controls[i]->rect)) {
          taken[j] = true;
          within.push_back(controls[j]);
        }
      }
      item.inside = Nest(within);
    }
    items.push_back(std::move(item));
  }
  return items;
}

bool Grows(const Item& item) {
  if (item.control->grows) return true;
  // A group grows as soon as a control at any depth in it does.
  return std::any_of(item.inside.begin(), item.inside.end(), Grows);
}

// Splits the items into bands across `axis` (0: bands one above the other,
// 1: side by side) where no item spans two bands.
std::vector<std::vector<Item>> Bands(std::vector<Item> items, int axis) {
  auto low = [axis](const Item& i) { return axis == 0 ? i.control->rect.top : i.control->rect.left; };
  auto high = [axis](const Item& i) { return axis == 0 ? i.control->rect.bottom : i.control->rect.right; };
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return low(a) < low(b); });
  std::vector<std::vector<Item>> bands;
  int end = 0;
  for (Item& item : items) {
    // Items from 0 to 10, 5 to 20 and 20 to 30 make two bands: the second starts before 10 and
    // joins the first, the third starts at the end, 20, and opens a new one.
    if (bands.empty() || low(item) >= end) {
      bands.emplace_back();
      end = high(item);
    } else {
      // A short item must not pull the end back above a taller one before it.
      end = std::max(end, high(item));
    }
    bands.back().push_back(std::move(item));
  }
  return bands;
}

ui::Rect Bounds(const std::vector<Item>& items) {
  // Needs at least one item; LayOutTemplate returns early for an empty list, and bands are never
  // empty.
  ui::Rect r = items.front().control->rect;
  for (const Item& i : items) {
    r = {std::min(r.left, i.control->rect.left), std::min(r.top, i.control->rect.top),
         std::max(r.right, i.control->rect.right), std::max(r.bottom, i.control->rect.bottom)};
  }
  return r;
}

// Declared ahead because AddItem calls it for the contents of a group box.
void AddItems(wxSizer* sizer, std::vector<Item> items, const ui::Rect& column);

// Controls that stand against the right edge of their column (a row of
// them, or one alone: the About box's OK) stay there.
bool AgainstRight(const ui::Rect& r, const ui::Rect& column) {
  // In a column from 0 to 200, a button from 140 to 190 qualifies: 140 is more than 16 and the 10
  // left over is within 16. One from 10 to 190 starts too far left.
  return r.left - column.left > 2 * kMargin && column.right - r.right <= 2 * kMargin;
}

void AddItem(wxSizer* sizer, const Item& item, const ui::Rect& column, bool inRow) {
  const PlacedControl& control = *item.control;
  // A control up to 6 pixels narrower than its column counts as full width.
  const bool fullWidth = control.rect.Width() >= column.Width() - 2 * kGap && column.Width() > 0;
  if (control.groupBox) {
    // The cast is unchecked, so groupBox may be set only for a wxStaticBox.
    auto* box = static_cast<wxStaticBox*>(control.widget);
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    // The contents are measured against the box's rectangle less 7 pixels on each side, not
    // against the outer column.
    if (!item.inside.empty()) AddItems(group, item.inside, control.rect.Inflate(-7, -7));
    group->SetMinSize(control.rect.Width(), control.rect.Height());
    sizer->Add(group, wxSizerFlags(Grows(item) ? 1 : 0).Expand().Border(wxALL, kGap));
    return;
  }
  wxWindow* widget = control.widget;
  const wxSize best = widget->GetBestSize();
  // The larger of the two sizes wins, so a text that needs more room than the template gave is not
  // cut off.
  widget->SetMinSize(wxSize(std::max(best.x, control.rect.Width()), std::max(best.y, control.rect.Height())));
  wxSizerFlags flags(control.grows ? 1 : 0);
  flags.Border(wxALL, kGap);
  if (inRow) {
    flags.CentreVertical();
    if (control.grows) flags.Expand();
  } else if (fullWidth || control.grows) {
    flags.Expand();
  } else if (AgainstRight(control.rect, column)) {
    flags.Right();
  }
  sizer->Add(widget, flags);
}

void AddItems(wxSizer* sizer, std::vector<Item> items, const ui::Rect& column) {
  std::vector<std::vector<Item>> rows = Bands(std::move(items), 0);
  for (std::vector<Item>& row : rows) {
    if (row.size() == 1) {
      AddItem(sizer, row.front(), column, false);
      continue;
    }
    // The row is copied, as it is still needed below for the overlapping case, the growth test and
    // the bounds.
    std::vector<std::vector<Item>> cells = Bands(row, 1);
    // Must end here: passing the same items to AddItems would give the same single row and cell
    // again without end.
    if (cells.size() == 1) {
      // Overlapping controls that no cut separates: one after the other.
      for (const Item& item : row) AddItem(sizer, item, column, false);
      continue;
    }
    const bool grows = std::any_of(row.begin(), row.end(), Grows);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // The spacer moves the whole row, such as OK and Cancel side by side, to the right edge.
    if (AgainstRight(Bounds(row), column)) line->AddStretchSpacer();
    for (std::vector<Item>& cell : cells) {
      if (cell.size() == 1) {
        AddItem(line, cell.front(), column, true);
      } else {
        auto* stack = new wxBoxSizer(wxVERTICAL);
        // Measured before the cell is moved away; the stack is then aligned within its own bounds,
        // not the whole column.
        const ui::Rect inner = Bounds(cell);
        AddItems(stack, std::move(cell), inner);
        line->Add(stack, wxSizerFlags(0).CentreVertical());
      }
    }
    // A row takes a share of extra height only if something in it grows.
    sizer->Add(line, wxSizerFlags(grows ? 1 : 0).Expand());
  }
}

}  // namespace

bool LayOutTemplate(wxWindow* dialog, const std::vector<PlacedControl>& controls) {
  // Tells the caller that no sizer was set; the bounds below need at least one control.
  if (controls.empty()) return false;
  std::vector<const PlacedControl*> all;
  for (const PlacedControl& c : controls) all.push_back(&c);
  std::vector<Item> items = Nest(all);
  auto* body = new wxBoxSizer(wxVERTICAL);
  // Taken before the next line moves the items out.
  const ui::Rect column = Bounds(items);
  AddItems(body, std::move(items), column);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(body, wxSizerFlags(1).Expand().Border(wxALL, kMargin));
  // The dialog owns the new sizer, and the second argument deletes the one it had.
  dialog->SetSizer(outer, true);
  return true;
}

}  // namespace plat::wx::detail
