/*
 * Takes the place of the desktop's current driver for as long as an object of the class lives, and
 * passes the calls it overrides on to that earlier driver. Message boxes are the exception: their
 * text is kept in a list and they are answered with IDOK without being shown. A test makes the
 * object once the screen's driver is installed, runs the code that reports something, and reads
 * the texts through Messages.
 */
#pragma once
// The screen's driver with one change: message boxes are recorded and
// answered at once instead of waiting for a click on the screen.
#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/painter.h"

namespace morvane_test {

class MessageAnsweringDriver : public plat::ui::Driver {
public:
    // The members are initialised in the order they are declared: screen_ takes the driver in use
    // before scoped_ installs this one. The other way round screen_ would refer to this object and
    // every call passed on would call itself without end.
    MessageAnsweringDriver() : screen_(plat::ui::Desktop::Get().GetDriver()), scoped_(*this) {}

    const std::vector<std::string>& Messages() const { return messages_; }

    void WindowCreated(plat::ui::Window& w) override { screen_.WindowCreated(w); }
    void WindowDestroyed(plat::ui::Window& w) override { screen_.WindowDestroyed(w); }
    void WindowChanged(plat::ui::Window& w, plat::ui::WindowChange c) override { screen_.WindowChanged(w, c); }
    void InvalidateWindow(plat::ui::Window& w) override { screen_.InvalidateWindow(w); }
    void PaintNow(plat::ui::Window& w) override { screen_.PaintNow(w); }
    std::unique_ptr<plat::ui::Painter> CreateWindowPainter(plat::ui::Window& w) override {
        return screen_.CreateWindowPainter(w);
    }
    void RunModal(plat::ui::Dialog& d) override { screen_.RunModal(d); }
    // The answer is IDOK whatever buttons the request has, so a Yes/No question gets neither IDYES
    // nor IDNO.
    int ShowMessageBox(const plat::ui::MessageBoxRequest& request) override {
        messages_.push_back(request.text);
        return plat::ui::IDOK;
    }
    std::optional<plat::ui::FileDialogResult> ShowFileDialog(const plat::ui::FileDialogRequest& r) override {
        return screen_.ShowFileDialog(r);
    }
    std::optional<std::filesystem::path> BrowseForFolder(const plat::ui::FolderRequest& r) override {
        return screen_.BrowseForFolder(r);
    }
    std::optional<plat::ui::ColorRef> ChooseColor(const plat::ui::ColorRequest& r) override {
        return screen_.ChooseColor(r);
    }
    std::optional<plat::ui::FontChoice> ChooseFont(const plat::ui::FontRequest& r) override {
        return screen_.ChooseFont(r);
    }
    bool PrintPicture(const plat::ui::PrintRequest& r) override { return screen_.PrintPicture(r); }
    int TrackPopupMenu(const plat::ui::Menu& m, unsigned f, plat::ui::Point p, plat::ui::Window* o) override {
        return screen_.TrackPopupMenu(m, f, p, o);
    }
    void StartTimer(plat::ui::Window& w, unsigned id, unsigned ms) override { screen_.StartTimer(w, id, ms); }
    void StopTimer(plat::ui::Window& w, unsigned id) override { screen_.StopTimer(w, id); }
    void MessagePosted() override { screen_.MessagePosted(); }
    void CursorChanged() override { screen_.CursorChanged(); }
    plat::ui::Size ScreenSize() const override { return screen_.ScreenSize(); }
    unsigned DoubleClickTime() const override { return screen_.DoubleClickTime(); }
    plat::ui::Size DragSize() const override { return screen_.DragSize(); }

private:
    plat::ui::Driver& screen_;
    std::vector<std::string> messages_;
    // Declared last and so destroyed first: the earlier driver is back in place before the message
    // list goes.
    plat::ui::ScopedDriver scoped_;
};

}  // namespace morvane_test
