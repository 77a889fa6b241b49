#pragma once
// The test's hands and eyes on an X display: the client windows the window
// manager lists, their titles and places, pictures of them, and mouse and
// keyboard input sent through the XTest extension, as a person's would be.
// Window ids are the display's XIDs.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/imaging/image.h"

struct _XDisplay;

namespace journey {

using WindowId = unsigned long;

struct Place {
    int x = 0, y = 0, width = 0, height = 0;  // on the screen
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Connected() const { return display_ != nullptr; }
    // A window manager has announced itself on the root window.
    bool HasWindowManager();

    // The managed windows of process `pid`, bottom to top.
    std::vector<WindowId> ClientWindows(pid_t pid);
    std::string Title(WindowId window);
    Place Where(WindowId window);
    bool IsMaximised(WindowId window);
    // The client window with the keyboard focus, 0 for none.
    WindowId ActiveWindow();
    // What the window shows, read from the window itself; empty when it
    // is not on the screen.
    plat::img::Image Capture(WindowId window);

    // Asks the window manager to close the window, as its close button does.
    void Close(WindowId window);
    // Asks for a new client size, as dragging the window's border does.
    void Resize(WindowId window, int width, int height);
    // Asks the window manager to maximise the window or to restore it, as
    // its maximise button does.
    void Maximise(WindowId window, bool maximised);

    // Input at points of the screen. Buttons: 1 left, 2 middle, 3 right.
    void MoveTo(int x, int y);
    void Press(int button);
    void Release(int button);
    void Click(int x, int y, int button = 1);
    void DoubleClick(int x, int y);
    void Drag(int fromX, int fromY, int toX, int toY, int button = 1);
    // Wheel turns at a point: positive forward (away from the user).
    void Wheel(int x, int y, int turns);
    // A key with modifiers, by X key names: "Return", "ctrl+o", "alt+F4".
    void Key(const std::string& chord);
    // The same held down as long as a person holds a key (a tenth of a
    // second): a busy program that looks at the keyboard between two steps
    // sees it down.
    void PressAsAPerson(const std::string& chord);
    // Printable ASCII text as key strokes.
    void Type(const std::string& text);

private:
    void Settle();
    void KeyCode(unsigned keycode, bool down);
    void Chord(const std::string& chord, int heldMilliseconds);

    _XDisplay* display_ = nullptr;
};

}  // namespace journey
