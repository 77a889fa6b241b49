/*
 * Drives and observes windows on an X display over one Xlib connection, as a user and a window
 * manager's pager would. Mouse and keyboard input is faked through XTest, so it reaches whatever
 * window is under the pointer or has the focus, not a window named by the caller. Questions about
 * windows are answered from their properties and attributes, and closing or maximising is
 * requested by messages to the root window. Input and requests end in a sync and a short pause,
 * which keeps gestures apart and in order.
 */
#include "x_client.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace journey {

namespace {

// A window that vanishes between a listing and a look at it is ordinary
// here; the default handler would end the test program.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Reads at most 65536 units of 32 bits, that is 256 KiB. A missing property, or one of another
// type than asked for, gives an empty vector.
std::vector<unsigned char> Property(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 16, False, type,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        // 32-bit items come as longs.
        const std::size_t size = format == 32 ? count * sizeof(long) : count * static_cast<std::size_t>(format / 8);
        bytes.assign(data, data + size);
    }
    // Xlib may hand back a buffer even when the property holds no items, so it is freed whatever
    // the count.
    if (data != nullptr) XFree(data);
    return bytes;
}

// Takes a format 32 property apart into its items. Xlib delivers each as a long, so where a long
// has 8 bytes, 16 bytes make two values.
std::vector<unsigned long> LongsProperty(Display* display, Window window, const char* name, Atom type) {
    const std::vector<unsigned char> bytes = Property(display, window, name, type);
    std::vector<unsigned long> values(bytes.size() / sizeof(long));
    for (std::size_t i = 0; i < values.size(); ++i) {
        long value = 0;
        std::copy_n(bytes.data() + i * sizeof(long), sizeof(long), reinterpret_cast<unsigned char*>(&value));
        values[i] = static_cast<unsigned long>(value);
    }
    return values;
}

// Position of the mask's lowest set bit: 0xFF00 gives 8. A zero mask gives 0 instead of looping
// forever.
int Shift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Scales a colour channel of any width to 0..255. With the 5-bit mask 0xF800, the pixel 0x8000
// holds 16 of at most 31, giving 16 * 255 / 31 = 131. The zero mask returns early, as it would
// make the divisor 0.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const unsigned long top = mask >> Shift(mask);
    return static_cast<std::uint8_t>(((pixel & mask) >> Shift(mask)) * 255 / top);
}

}  // namespace

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // Xlib keeps one error handler for the whole process, so this also covers other connections.
    XSetErrorHandler(IgnoreErrors);
}

XClient::~XClient() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

// A window manager following the EWMH conventions sets this property on the root window; its
// presence is the whole test.
bool XClient::HasWindowManager() {
    return !LongsProperty(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

// Both sources list windows from the bottom of the stack to the top, so the last one returned is
// the topmost. A window that does not state its process in _NET_WM_PID is left out.
std::vector<WindowId> XClient::ClientWindows(pid_t pid) {
    // A window manager lists the windows it manages; on a bare screen the
    // shown children of the root are the top-level windows.
    std::vector<unsigned long> candidates;
    if (HasWindowManager()) {
        candidates = LongsProperty(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    } else {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes attributes{};
                // Override-redirect windows, such as menus and tooltips, are ones a window manager
                // would not manage, so the bare screen leaves them out as well.
                if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable && !attributes.override_redirect) {
                    candidates.push_back(children[i]);
                }
            }
        }
        if (children != nullptr) XFree(children);
    }
    std::vector<WindowId> windows;
    for (unsigned long window : candidates) {
        const std::vector<unsigned long> owner = LongsProperty(display_, window, "_NET_WM_PID", XA_CARDINAL);
        if (!owner.empty() && static_cast<pid_t>(owner.front()) == pid) windows.push_back(window);
    }
    return windows;
}

std::string XClient::Title(WindowId window) {
    std::vector<unsigned char> name =
        Property(display_, window, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
    // Older clients set only WM_NAME, whose type varies; its bytes are returned as they are,
    // without conversion to UTF-8.
    if (name.empty()) name = Property(display_, window, "WM_NAME", AnyPropertyType);
    return std::string(name.begin(), name.end());
}

Place XClient::Where(WindowId window) {
    XWindowAttributes attributes{};
    Place place;
    Window child = 0;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return place;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to the root instead.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &place.x, &place.y, &child);
    place.width = attributes.width;
    place.height = attributes.height;
    return place;
}

// Maximised in one direction only does not count.
bool XClient::IsMaximised(WindowId window) {
    const Atom vertical = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    bool hasVertical = false, hasHorizontal = false;
    for (unsigned long state : LongsProperty(display_, window, "_NET_WM_STATE", XA_ATOM)) {
        hasVertical = hasVertical || state == vertical;
        hasHorizontal = hasHorizontal || state == horizontal;
    }
    return hasVertical && hasHorizontal;
}

WindowId XClient::ActiveWindow() {
    const std::vector<unsigned long> active =
        LongsProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active.front();
}

plat::img::Image XClient::Capture(WindowId window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || attributes.map_state != IsViewable) return {};
    // Only the part of the window on the screen can be read; the rest stays black.
    const Place place = Where(window);
    // The readable part in the window's own coordinates. On a screen 1280 wide, a window 200 wide
    // at x = -50 gives left 50 and right 200; at x = 1200 it gives left 0 and right 80.
    const int left = std::max(0, -place.x), top = std::max(0, -place.y);
    const int right = std::min(attributes.width, DisplayWidth(display_, DefaultScreen(display_)) - place.x);
    const int bottom = std::min(attributes.height, DisplayHeight(display_, DefaultScreen(display_)) - place.y);
    // Nothing of the window is on the screen, and XGetImage would fail on an empty or outside
    // rectangle.
    if (right <= left || bottom <= top) return {};
    XImage* shot = XGetImage(display_, window, left, top, static_cast<unsigned>(right - left),
                             static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (shot == nullptr) return {};
    plat::img::Image image = plat::img::Image::Filled(attributes.width, attributes.height, 0, 0, 0);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The shot begins at (left, top) of the window while the image has the full window
            // size, hence the offset.
            const unsigned long pixel = XGetPixel(shot, x - left, y - top);
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = Channel(pixel, shot->red_mask);
            p[1] = Channel(pixel, shot->green_mask);
            p[2] = Channel(pixel, shot->blue_mask);
        }
    }
    XDestroyImage(shot);
    return image;
}

// Asks the window manager to close the window, so the program gets its usual chance to react, with
// a question about unsaved work for instance. The window may still be there on return.
void XClient::Close(WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a pager or a close button: the user's own request
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    Settle();
}

void XClient::Resize(WindowId window, int width, int height) {
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Settle();
}

// Both directions go in one message, so the window manager changes them together. It updates the
// state that IsMaximised reads in its own time, possibly after this returns.
void XClient::Maximise(WindowId window, bool maximised) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = maximised ? 1 : 0;  // add or remove
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 2;  // the user's own request
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    Settle();
}

// Every event is followed by a pause a hand would leave, so the toolkit
// reads them as separate gestures (a click is not taken for a drag).
void XClient::Settle() {
    // The server has taken the event before the pause starts; without the sync it could still sit
    // in Xlib's output buffer.
    XSync(display_, False);
    Pause(30);
}

void XClient::MoveTo(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    Settle();
}

void XClient::Press(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
    Settle();
}

void XClient::Release(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    Settle();
}

void XClient::Click(int x, int y, int button) {
    MoveTo(x, y);
    Press(button);
    Release(button);
}

// Sends the button events directly, since Press and Release would each add their 30 ms pause; the
// two clicks come about 10 ms apart, to fall within a toolkit's double-click time.
void XClient::DoubleClick(int x, int y) {
    MoveTo(x, y);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
        Pause(10);
    }
    Settle();
}

void XClient::Drag(int fromX, int fromY, int toX, int toY, int button) {
    MoveTo(fromX, fromY);
    Press(button);
    constexpr int kSteps = 8;
    // Steps in between let the toolkit see the pointer move with the button held. From 0 to 100
    // they fall on 12, 25, 37 and so on; multiplying before dividing makes the eighth land exactly
    // on the target.
    for (int i = 1; i <= kSteps; ++i) MoveTo(fromX + (toX - fromX) * i / kSteps, fromY + (toY - fromY) * i / kSteps);
    Release(button);
}

// Each turn is one press and release of a wheel button: 3 clicks button 4 three times, -2 clicks
// button 5 twice, and 0 only moves the pointer.
void XClient::Wheel(int x, int y, int turns) {
    MoveTo(x, y);
    // X reports a forward turn as button 4, a backward one as button 5.
    const int button = turns > 0 ? 4 : 5;
    for (int i = 0; i < (turns > 0 ? turns : -turns); ++i) {
        Press(button);
        Release(button);
    }
}

void XClient::KeyCode(unsigned keycode, bool down) {
    XTestFakeKeyEvent(display_, keycode, down ? True : False, CurrentTime);
    XSync(display_, False);
    Pause(10);
}

void XClient::Key(const std::string& chord) { Chord(chord, 0); }

void XClient::PressAsAPerson(const std::string& chord) { Chord(chord, 100); }

// Parts are joined by '+', as in "ctrl+shift+s". Apart from the three short modifier names they
// must be X key symbol names in their exact case, such as "Return"; the plus key itself is "plus",
// since '+' separates.
void XClient::Chord(const std::string& chord, int heldMilliseconds) {
    std::vector<unsigned> codes;
    std::istringstream parts(chord);
    for (std::string part; std::getline(parts, part, '+');) {
        if (part == "ctrl") part = "Control_L";
        if (part == "shift") part = "Shift_L";
        if (part == "alt") part = "Alt_L";
        codes.push_back(XKeysymToKeycode(display_, XStringToKeysym(part.c_str())));
    }
    for (unsigned code : codes) KeyCode(code, true);
    Pause(heldMilliseconds);
    // Released in reverse order, so the modifiers stay down until the last key is up.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) KeyCode(*code, false);
    Settle();
}

void XClient::Type(const std::string& text) {
    const unsigned shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (char c : text) {
        // Printable ASCII characters are their own key symbols.
        const KeySym symbol = static_cast<KeySym>(static_cast<unsigned char>(c));
        const unsigned code = XKeysymToKeycode(display_, symbol);
        // Shift is needed when the key's unshifted symbol differs from the one wanted: for 'A' the
        // key gives 'a', so shift is held. The :: picks Xlib's type, which the member KeyCode
        // hides here.
        const bool shifted = XkbKeycodeToKeysym(display_, static_cast<::KeyCode>(code), 0, 0) != symbol;
        if (shifted) KeyCode(shift, true);
        KeyCode(code, true);
        KeyCode(code, false);
        if (shifted) KeyCode(shift, false);
    }
    Settle();
}

}  // namespace journey
