// The status bar: text panes, progress bars and buttons left to right, the
// extended elements at the right end; texts, progress and enabled states
// follow the model whenever the loop is idle.
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>


#include "frame.h"
#include "platform/ui/status_bar.h"
#include "rebuilt_on_idle.h"
#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

// The name is also the mark by which IsStatusBarPanel knows the panel, so no other widget may
// carry it.
const char* const kPanelName = "status bar";

// Signature identifies the present elements, Build makes the widgets for them, and the functions
// given to AddSync carry later changes of state across. Those functions hold plain pointers and
// references to widgets and elements, so they are usable only as long as both exist.
class StatusRealisation final : public RebuiltOnIdle {
 public:
  StatusRealisation(ScreenDriver& driver, ui::StatusBar& model, wxWindow* host) : RebuiltOnIdle(driver, model), model_(model) {
    panel_ = new wxPanel(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME, kPanelName);
    Attach(panel_);
    // Comes last, because Build puts its widgets into panel_.
    Rebuild();
  }

  std::string ShownText() const override {
    std::string text;
    for (wxWindow* child : panel_->GetChildren()) {
      // Buttons and gauges add nothing. Two labels "Ready" and "Page 1" give "Ready\nPage 1\n".
      if (auto* label = dynamic_cast<wxStaticText*>(child)) text += FromWx(label->GetLabelText()) + "\n";
    }
    return text;
  }

 private:
  std::string Signature() const override {
    std::string s;
    // Built from the elements' addresses in order: adding, removing or moving an element alters
    // it, a new text does not.
    for (const ui::RibbonElement* element : model_.AllElements()) s += std::to_string(reinterpret_cast<std::uintptr_t>(element)) + ";";
    return s;
  }

  void Build() override {
    // The old widgets go before new ones are made, or both sets would share the panel.
    panel_->DestroyChildren();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < model_.GetCount(); ++i) Add(sizer, *model_.GetElement(i));
    // Takes up the free width, which pushes the extended elements to the right end.
    sizer->AddStretchSpacer();
    for (int i = 0; i < model_.GetExCount(); ++i) Add(sizer, *model_.GetExElement(i));
    // The second argument deletes the sizer of the previous build.
    panel_->SetSizer(sizer, true);
    // An empty bar still keeps a height of 24 pixels.
    panel_->SetMinSize(wxSize(-1, std::max(24, sizer->GetMinSize().y)));
    panel_->Layout();
    // The minimum height may have changed, so the parent has to share out its space again.
    if (wxWindow* parent = panel_->GetParent()) parent->Layout();
  }

  void Add(wxSizer* sizer, ui::RibbonElement& element) {
    const wxSizerFlags flags = wxSizerFlags(0).CentreVertical().Border(wxLEFT | wxRIGHT, 4);
    if (auto* progress = dynamic_cast<ui::RibbonProgressBar*>(&element)) {
      auto* gauge = new wxGauge(panel_, wxID_ANY, 100, wxDefaultPosition, wxSize(progress->GetWidth(), std::min(progress->GetHeight(), 18)));
      AddSync([gauge, progress] {
        // The gauge counts from 0, so the model's range is shifted: from 50 to 150 with position
        // 75 gives range 100 and value 25. An empty range becomes 1, and positions outside are
        // clamped.
        const int range = std::max(1, progress->GetRangeMax() - progress->GetRangeMin());
        // The range is set before the value, which has to fit in it.
        if (gauge->GetRange() != range) gauge->SetRange(range);
        const int value = std::clamp(progress->GetPos() - progress->GetRangeMin(), 0, range);
        if (gauge->GetValue() != value) gauge->SetValue(value);
      });
      sizer->Add(gauge, flags);
      return;
    }
    if (element.GetKind() == ui::RibbonElementKind::ButtonsGroup) {
      // A group gets no widget of its own; its items stand in the row directly, and groups within
      // groups are unfolded the same way.
      for (int i = 0; i < element.GetSubItemCount(); ++i) Add(sizer, *element.GetSubItem(i));
      return;
    }
    if (element.GetKind() == ui::RibbonElementKind::Button || element.GetKind() == ui::RibbonElementKind::CheckBox) {
      auto* button = new wxButton(panel_, wxID_ANY, ToWx(element.GetText()), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
      // The click goes to the model's element, captured by reference; it must outlive the button.
      Listen(button, wxEVT_BUTTON, [&element](wxCommandEvent&) { element.UserClick(); });
      AddSync([button, &element] { button->Enable(!element.IsDisabled()); });
      sizer->Add(button, flags);
      return;
    }
    auto* label = new wxStaticText(panel_, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    auto* pane = dynamic_cast<ui::RibbonStatusBarPane*>(&element);
    const auto showText = [this, label, pane, &element] {
      const wxString text = ToWx(element.GetText());
      // Without a change there is no new layout, which would otherwise run at each sync.
      if (label->GetLabelText() == text) return;
      label->SetLabelText(text);
      const int fixed = pane != nullptr ? pane->GetFixedTextWidth() : 0;
      // A pane with a fixed width of 80 stays at 80 whatever it shows; other labels take the width
      // of their present text.
      label->SetMinSize(wxSize(fixed > 0 ? fixed : label->GetBestSize().x, -1));
      panel_->Layout();
    };
    // Run once at once, so that the label has its width when Build measures the sizer.
    showText();
    AddSync(showText);
    sizer->Add(label, flags);
  }

  ui::StatusBar& model_;
  wxPanel* panel_;
};

}  // namespace

bool IsStatusBarPanel(const wxWindow* widget) { return widget != nullptr && widget->GetName() == kPanelName; }

// The cast is unchecked: the model must be a status bar, which MakeRealisation tests before it
// calls this.
std::unique_ptr<Realisation> MakeStatusBar(ScreenDriver& driver, ui::Window& model, wxWindow* host) {
  return std::make_unique<StatusRealisation>(driver, static_cast<ui::StatusBar&>(model), host);
}

}  // namespace plat::wx::detail
