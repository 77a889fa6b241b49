/*
 * Reads a textual description of dialogs, menus, strings, images, toolbars and ribbons into a
 * ResourceModule. Lexer cuts the text into tokens on demand; Parser descends through the nested
 * blocks with one token of lookahead and adds each resource once its block is complete. Dialog
 * controls go into a flat list, beside a tree of layout nodes that refer to them by index, and
 * detail::LayOut receives both. A fault in the text throws SyntaxError, which
 * ResourceParser::Parse turns into a message with source name and line. Merge moves the contents
 * of one module into another.
 */
#include "resource_parser.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>

#include "dialog_layout.h"
#include "platform/system/numbers.h"
#include "platform/ui/resources.h"

namespace plat::ui {

namespace {

// A fresh token is already an End token. Words, strings and numbers fill text; number counts only
// for the Number kind.
struct Token {
  enum class Kind { Word, Number, String, Open, Close, End };
  Kind kind = Kind::End;
  std::string text;
  long long number = 0;
  int line = 1;
};

// A fault in the file; caught at the top of Parse, never leaves it.
struct SyntaxError {
  int line;
  std::string what;
};

// Keeps only a view, so the text must outlive the lexer. pos_ is the next unread character. No
// token can span a line break, so line_ has to be counted only between tokens.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token Next() {
    SkipBlanksAndComments();
    Token token;
    // Taken after the blanks are skipped, so the token carries the line it starts on.
    token.line = line_;
    // At the end of the text pos_ no longer moves, so further calls keep returning End.
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (c == '{' || c == '}') {
      ++pos_;
      token.kind = c == '{' ? Token::Kind::Open : Token::Kind::Close;
      return token;
    }
    if (c == '"') return String(token);
    // Must be tried before words, since digits and '-' are word characters too: "-5" becomes a
    // number, while "-x" is read as a word.
    if (IsNumberStart(c)) return Number(token);
    if (IsWordChar(c)) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
      token.kind = Token::Kind::Word;
      token.text = std::string(text_.substr(start, pos_ - start));
      return token;
    }
    throw SyntaxError{line_, std::string("unexpected character '") + c + "'"};
  }

 private:
  // Digits and '-' are included for keywords such as check3 and quick-access.
  static bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  }
  // A minus sign needs a digit right behind it; the bounds check covers a '-' that ends the text.
  bool IsNumberStart(char c) const {
    if (c >= '0' && c <= '9') return true;
    return c == '-' && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' && text_[pos_ + 1] <= '9';
  }

  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        // A '#' comment stops in front of its line break, so the next round of the loop counts
        // that line. A '#' inside quotes never gets here, because String consumes it.
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // Starts on the opening quote and ends behind the closing one; text receives the content with
  // its escapes decoded.
  Token String(Token& token) {
    ++pos_;
    std::string value;
    while (true) {
      // A raw line break counts as a missing quote, so the fault is reported on the line where the
      // string began instead of swallowing the lines below. Line breaks in a value are written as
      // \n.
      if (pos_ >= text_.size() || text_[pos_] == '\n') throw SyntaxError{token.line, "unterminated string"};
      const char c = text_[pos_++];
      if (c == '"') break;
      if (c != '\\') {
        value += c;
        continue;
      }
      // A backslash may be the very last character, so the bounds are checked again before reading
      // what it escapes.
      if (pos_ >= text_.size()) throw SyntaxError{token.line, "unterminated string"};
      const char e = text_[pos_++];
      switch (e) {
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case '"': value += '"'; break;
        case '\\': value += '\\'; break;
        default: throw SyntaxError{token.line, std::string("unknown escape \\") + e};
      }
    }
    token.kind = Token::Kind::String;
    token.text = std::move(value);
    return token;
  }

  Token Number(Token& token) {
    const std::size_t start = pos_;
    // After an optional sign the loop takes letters as well, so "12ab" is judged as one piece
    // instead of splitting into 12 and a word. A '-' ends the number: "10-5" gives 10 and then -5.
    if (text_[pos_] == '-') ++pos_;
    while (pos_ < text_.size() && (IsWordChar(text_[pos_]) && text_[pos_] != '-')) ++pos_;
    const std::string text(text_.substr(start, pos_ - start));
    const bool negative = text.front() == '-';
    const std::string digits = negative ? text.substr(1) : text;
    std::optional<long long> value;
    // Hexadecimal needs at least one character after 0x; a bare "0x" goes to ParseInt instead.
    if (digits.size() > 2 && (digits[1] == 'x' || digits[1] == 'X') && digits[0] == '0') {
      char* end = nullptr;
      const unsigned long long v = std::strtoull(digits.c_str() + 2, &end, 16);
      // The end check refuses stray letters, as in 0x1G. A value too big for strtoull comes back
      // as its maximum, so the 32-bit limit refuses that as well.
      if (end != nullptr && *end == '\0' && v <= 0xFFFFFFFFull) value = static_cast<long long>(v);
    } else {
      value = sys::ParseInt(digits);
    }
    if (!value) throw SyntaxError{token.line, "bad number '" + text + "'"};
    token.kind = Token::Kind::Number;
    // The sign was cut off before conversion and is applied here to both notations, so -0x10 gives
    // -16.
    token.number = negative ? -*value : *value;
    token.text = text;
    return token;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Recursive descent over the tokens. token_ is always the next token not yet consumed: a method
// finds the first token of its part there and leaves the first one behind that part. The module is
// held by reference and must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, std::filesystem::path folder, ResourceModule& into)
      : lexer_(text), folder_(std::move(folder)), into_(into) {
    // Loads the first token, which the other methods rely on. It can already throw SyntaxError, so
    // the parser has to be constructed inside the try block.
    Advance();
  }

  // Reads resources until the text ends; an empty text is valid and adds nothing. Each branch
  // starts behind the kind word and must consume its whole resource, or the leftover would be
  // taken for the next kind.
  void File() {
    while (token_.kind != Token::Kind::End) {
      const std::string kind = Word("a resource kind");
      if (kind == "dialog") {
        Dialog();
      } else if (kind == "menu") {
        const int id = Number();
        Menu menu;
        Expect(Token::Kind::Open, "'{'");
        MenuBody(menu);
        into_.AddMenu(id, std::move(menu));
      } else if (kind == "strings") {
        Strings();
      } else if (kind == "bitmap") {
        const int id = Number();
        // A relative file name is joined to folder_, whereas an absolute one replaces it, as the
        // path operator / defines. The same holds for icons and cursors.
        BitmapResource bitmap{folder_ / String(), {}};
        if (IsWord("size")) {
          Advance();
          bitmap.size.cx = Number();
          bitmap.size.cy = Number();
        }
        into_.AddBitmap(id, std::move(bitmap));
      } else if (kind == "icon") {
        const int id = Number();
        into_.AddIcon(id, folder_ / String());
      } else if (kind == "cursor") {
        const int id = Number();
        into_.AddCursor(id, folder_ / String());
      } else if (kind == "toolbar") {
        Toolbar();
      } else if (kind == "ribbon") {
        Ribbon();
      } else {
        Fail("unknown resource kind '" + kind + "'");
      }
    }
  }

 private:
  // ----- Tokens -----
  void Advance() { token_ = lexer_.Next(); }
  // Marked noreturn because callers go on as if the checked condition held, for example when
  // Control uses info after its null check.
  [[noreturn]] void Fail(const std::string& what) const { throw SyntaxError{token_.line, what}; }
  bool IsWord(std::string_view word) const { return token_.kind == Token::Kind::Word && token_.text == word; }
  void Expect(Token::Kind kind, const char* what) {
    if (token_.kind != kind) Fail(std::string("expected ") + what);
    Advance();
  }
  std::string Word(const char* what) {
    if (token_.kind != Token::Kind::Word) Fail(std::string("expected ") + what);
    // Copied before Advance, which overwrites token_.
    std::string word = token_.text;
    Advance();
    return word;
  }
  // Accepts the signed and the unsigned 32-bit range, so that style masks with the top bit set can
  // be written in hexadecimal.
  int Number() {
    if (token_.kind != Token::Kind::Number) Fail("expected a number");
    const long long value = token_.number;
    if (value < -2147483648LL || value > 0xFFFFFFFFLL) Fail("number out of range");
    Advance();
    // Wraps the upper half into negative values: 0xFFFFFFFF and -1 both give -1, and 0x80000000
    // gives -2147483648 with its bits unchanged.
    return static_cast<int>(static_cast<std::uint32_t>(value));
  }
  std::string String() {
    if (token_.kind != Token::Kind::String) Fail("expected a quoted text");
    std::string text = token_.text;
    Advance();
    return text;
  }
  // Reads a braced list of quoted texts without separators between them; the list may be empty.
  std::vector<std::string> StringList() {
    Expect(Token::Kind::Open, "'{'");
    std::vector<std::string> items;
    while (token_.kind == Token::Kind::String) items.push_back(String());
    Expect(Token::Kind::Close, "'}' or a quoted text");
    return items;
  }

  // ----- Dialogs -----
  void Dialog() {
    DialogTemplate dialog;
    dialog.id = Number();
    Expect(Token::Kind::Open, "'{'");
    detail::LayoutNode root;
    root.type = detail::LayoutNode::Type::Column;
    // The body is empty because DialogAttribute consumes the tokens itself. The first word it does
    // not know starts the layout items, so attributes must stand before them.
    while (token_.kind == Token::Kind::Word && DialogAttribute(dialog)) {
    }
    LayoutItems(dialog, root);
    Expect(Token::Kind::Close, "'}'");
    // Layout is skipped only for a dialog without items whose width and height are both given.
    // Otherwise it places the controls or has to supply a missing size.
    if (!root.children.empty() || dialog.size.cx <= 0 || dialog.size.cy <= 0) detail::LayOut(dialog, root);
    std::set<int> ids;
    for (const ControlTemplate& control : dialog.controls) {
      // Control numbers must be unique within the dialog, group boxes included. IDC_STATIC is
      // exempt, so it can be shared by controls that need no number of their own.
      if (control.id != IDC_STATIC && !ids.insert(control.id).second) {
        throw SyntaxError{token_.line, "dialog " + std::to_string(dialog.id) + " uses number " +
                                           std::to_string(control.id) + " twice"};
      }
    }
    into_.AddDialog(std::move(dialog));
  }

  // Returns false without consuming anything if the word is no attribute, so the caller can read
  // it as a layout item.
  bool DialogAttribute(DialogTemplate& dialog) {
    // A reference into token_, so it is compared only before Advance changes the text.
    const std::string& word = token_.text;
    if (word == "caption") {
      Advance();
      dialog.caption = String();
    } else if (word == "size") {
      Advance();
      dialog.size.cx = Number();
      dialog.size.cy = Number();
    } else if (word == "font") {
      Advance();
      dialog.fontName = String();
      dialog.fontSize = Number();
      if (dialog.fontSize <= 0) Fail("font size must be positive");
    } else if (word == "menu") {
      Advance();
      dialog.menuId = Number();
    } else if (word == "child") {
      Advance();
      // Replaces the whole style instead of adding to it, so "child" has to come before "visible"
      // and "resizable": "visible child" would lose WS_VISIBLE again.
      dialog.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    } else if (word == "visible") {
      Advance();
      dialog.style |= WS_VISIBLE;
    } else if (word == "resizable") {
      Advance();
      // Swaps the fixed dialog frame for a sizing border, leaving the other bits alone.
      dialog.style = (dialog.style & ~DS_MODALFRAME) | WS_THICKFRAME;
    } else {
      return false;
    }
    return true;
  }

  // Stops at the first token that is not a word, normally the closing brace, which the caller
  // checks and consumes. Nested containers come back here through LayoutItem.
  void LayoutItems(DialogTemplate& dialog, detail::LayoutNode& parent) {
    while (token_.kind == Token::Kind::Word) parent.children.push_back(LayoutItem(dialog));
  }

  detail::LayoutNode LayoutItem(DialogTemplate& dialog) {
    detail::LayoutNode node;
    // A copy, not a reference, because it is still compared after Advance has replaced the token.
    const std::string word = token_.text;
    if (word == "row" || word == "column") {
      Advance();
      node.type = word == "row" ? detail::LayoutNode::Type::Row : detail::LayoutNode::Type::Column;
      ContainerOptions(node);
      Expect(Token::Kind::Open, "'{'");
      LayoutItems(dialog, node);
      Expect(Token::Kind::Close, "'}'");
      return node;
    }
    if (word == "group") {
      Advance();
      node.type = detail::LayoutNode::Type::Group;
      ControlTemplate box;
      box.kind = ControlKind::GroupBox;
      box.style = WS_VISIBLE | BS_GROUPBOX;
      box.text = String();
      // For a group the optional number follows the text, the reverse of the order used by the
      // other controls.
      if (token_.kind == Token::Kind::Number) box.id = Number();
      // The box is stored before its contents are read, so it precedes them in dialog.controls.
      // The node keeps an index because the vector may move its elements as it grows.
      node.control = static_cast<int>(dialog.controls.size());
      dialog.controls.push_back(std::move(box));
      ContainerOptions(node);
      Expect(Token::Kind::Open, "'{'");
      LayoutItems(dialog, node);
      Expect(Token::Kind::Close, "'}'");
      return node;
    }
    node.type = detail::LayoutNode::Type::Control;
    // The index is the size before the push. That holds because Control only fills the node and
    // adds nothing to dialog.controls itself.
    node.control = static_cast<int>(dialog.controls.size());
    dialog.controls.push_back(Control(node));
    return node;
  }

  // Reads options up to the opening brace. Every word here must be an option, so an unknown one is
  // a fault rather than the start of an item.
  void ContainerOptions(detail::LayoutNode& node) {
    while (token_.kind == Token::Kind::Word) {
      if (IsWord("spacing")) {
        Advance();
        node.spacing = Number();
      } else if (IsWord("right")) {
        Advance();
        node.alignRight = true;
      } else if (IsWord("expand")) {
        Advance();
        node.expand = true;
      } else if (IsWord("width")) {
        Advance();
        node.size.cx = Number();
      } else if (IsWord("height")) {
        Advance();
        node.size.cy = Number();
      } else {
        Fail("unknown layout option '" + token_.text + "'");
      }
    }
  }

  // What a control keyword stands for: the kind and the style bits it starts with, before its
  // options change them.
  struct KindInfo {
    ControlKind kind;
    Style style;
  };

  // Returns a pointer into a static table, which stays valid after the token is gone, or null for
  // an unknown word. Control also uses it to see where the next control begins, so a new keyword
  // here must not share its name with a control option.
  static const KindInfo* FindKind(std::string_view word) {
    static const std::pair<std::string_view, KindInfo> kinds[] = {
        {"label", {ControlKind::Label, SS_LEFT}},
        {"picture", {ControlKind::Picture, SS_BITMAP}},
        {"groupbox", {ControlKind::GroupBox, BS_GROUPBOX}},
        {"button", {ControlKind::Button, BS_PUSHBUTTON | WS_TABSTOP}},
        {"defbutton", {ControlKind::DefButton, BS_DEFPUSHBUTTON | WS_TABSTOP}},
        {"check", {ControlKind::CheckBox, BS_AUTOCHECKBOX | WS_TABSTOP}},
        {"check3", {ControlKind::ThreeState, BS_AUTO3STATE | WS_TABSTOP}},
        {"radio", {ControlKind::RadioButton, BS_AUTORADIOBUTTON | WS_TABSTOP}},
        {"edit", {ControlKind::Edit, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP}},
        {"combo", {ControlKind::ComboBox, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP}},
        {"listbox", {ControlKind::ListBox, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP}},
        {"list", {ControlKind::ListCtrl, LVS_REPORT | WS_BORDER | WS_TABSTOP}},
        {"tree", {ControlKind::TreeCtrl, WS_BORDER | WS_TABSTOP}},
        {"slider", {ControlKind::Slider, TBS_HORZ | WS_TABSTOP}},
        {"spin", {ControlKind::Spin, UDS_ARROWKEYS}},
        {"progress", {ControlKind::Progress, WS_BORDER}},
        {"tab", {ControlKind::Tab, WS_TABSTOP}},
        {"colorbutton", {ControlKind::ColorButton, BS_PUSHBUTTON | WS_TABSTOP}},
        {"propertygrid", {ControlKind::PropertyGrid, WS_BORDER | WS_TABSTOP}},
        {"custom", {ControlKind::Custom, WS_TABSTOP}},
    };
    for (const auto& [name, info] : kinds) {
      if (name == word) return &info;
    }
    return nullptr;
  }

  // Reads the kind, an optional number, an optional text and then options, in that order. Sizes
  // and "expand" go to the layout node, the rest to the control.
  ControlTemplate Control(detail::LayoutNode& node) {
    const KindInfo* info = FindKind(token_.text);
    if (info == nullptr) Fail("unknown control kind '" + token_.text + "'");
    Advance();
    ControlTemplate control;
    control.kind = info->kind;
    // Controls are visible unless the "hidden" option takes the bit away again.
    control.style = info->style | WS_VISIBLE;
    if (token_.kind == Token::Kind::Number) control.id = Number();
    if (token_.kind == Token::Kind::String) control.text = String();
    // Nothing separates controls, so the options end where a word names another control or a
    // container. In "edit 5 width 40 button 6" the word "button" closes the edit control.
    while (token_.kind == Token::Kind::Word && FindKind(token_.text) == nullptr && !IsContainerWord()) {
      ControlOption(control, node);
    }
    return control;
  }

  bool IsContainerWord() const { return IsWord("row") || IsWord("column") || IsWord("group"); }

  // Options apply in the order written, so a later one can undo an earlier one. For most of them
  // the kind of control is not consulted.
  void ControlOption(ControlTemplate& control, detail::LayoutNode& node) {
    const std::string option = Word("an option");
    // Options that only switch style bits.
    static const std::pair<std::string_view, Style> flags[] = {
        {"startgroup", WS_GROUP},     {"tabstop", WS_TABSTOP},        {"border", WS_BORDER},
        {"vscroll", WS_VSCROLL},      {"hscroll", WS_HSCROLL},        {"readonly", ES_READONLY},
        {"password", ES_PASSWORD},    {"number", ES_NUMBER},          {"wantreturn", ES_WANTRETURN},
        {"singlesel", LVS_SINGLESEL}, {"showselalways", LVS_SHOWSELALWAYS}, {"nocolumnheader", LVS_NOCOLUMNHEADER},
        {"notify", SS_NOTIFY},        {"autobuddy", UDS_AUTOBUDDY},   {"setbuddyint", UDS_SETBUDDYINT},
        {"alignright", UDS_ALIGNRIGHT}, {"wrap", UDS_WRAP},           {"horizontal", UDS_HORZ},
        {"vertical", TBS_VERT},       {"noticks", TBS_NOTICKS},       {"smooth", PBS_SMOOTH},
    };
    for (const auto& [name, bits] : flags) {
      if (option == name) {
        control.style |= bits;
        return;
      }
    }
    if (option == "width") {
      node.size.cx = Number();
    } else if (option == "height") {
      node.size.cy = Number();
    } else if (option == "expand") {
      node.expand = true;
    } else if (option == "hidden") {
      control.style &= ~WS_VISIBLE;
    } else if (option == "disabled") {
      control.style |= WS_DISABLED;
    } else if (option == "notabstop") {
      control.style &= ~WS_TABSTOP;
    } else if (option == "noborder") {
      control.style &= ~WS_BORDER;
    } else if (option == "center") {
      // Edit and static controls have their own alignment constants, so the kind decides which one
      // is used.
      control.style |= control.kind == ControlKind::Edit ? ES_CENTER : SS_CENTER;
    } else if (option == "right") {
      control.style |= control.kind == ControlKind::Edit ? ES_RIGHT : SS_RIGHT;
    } else if (option == "multiline") {
      control.style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
      // In Win32 a multiline edit wraps its lines only without automatic horizontal scrolling,
      // which the edit keyword turns on by default.
      control.style &= ~ES_AUTOHSCROLL;
    } else if (option == "dropdown" || option == "droplist" || option == "simple") {
      // The combo type is a small number, not a set of flags, so the old one is cleared first.
      // With the Win32 values, adding CBS_SIMPLE (1) to the default CBS_DROPDOWN (2) would give 3,
      // which is CBS_DROPDOWNLIST.
      control.style = (control.style & ~CBS_TYPEMASK) |
                      (option == "dropdown" ? CBS_DROPDOWN : option == "droplist" ? CBS_DROPDOWNLIST : CBS_SIMPLE);
    } else if (option == "sort") {
      control.style |= control.kind == ControlKind::ListBox ? LBS_SORT : CBS_SORT;
    } else if (option == "ownerdraw") {
      // A combo box has a separate flag for this. For other kinds it is a value of the button type
      // field, which must be emptied before BS_OWNERDRAW goes in.
      control.style = control.kind == ControlKind::ComboBox ? (control.style | CBS_OWNERDRAWFIXED)
                                                            : ((control.style & ~BS_TYPEMASK) | BS_OWNERDRAW);
    } else if (option == "extended") {
      control.style |= LBS_EXTENDEDSEL;
    } else if (option == "multiple") {
      control.style |= LBS_MULTIPLESEL;
    } else if (option == "buttons") {
      control.style |= TVS_HASBUTTONS;
    } else if (option == "lines") {
      control.style |= TVS_HASLINES;
    } else if (option == "linesatroot") {
      control.style |= TVS_LINESATROOT;
    } else if (option == "editlabels") {
      control.style |= TVS_EDITLABELS;
    } else if (option == "checkboxes") {
      // Trees keep this setting in their ordinary style, while list controls have a separate
      // extended list style; "fullrow" below splits the same way.
      if (control.kind == ControlKind::TreeCtrl) {
        control.style |= TVS_CHECKBOXES;
      } else {
        control.listExStyle |= LVS_EX_CHECKBOXES;
      }
    } else if (option == "fullrow") {
      if (control.kind == ControlKind::TreeCtrl) {
        control.style |= TVS_FULLROWSELECT;
      } else {
        control.listExStyle |= LVS_EX_FULLROWSELECT;
      }
    } else if (option == "gridlines") {
      control.listExStyle |= LVS_EX_GRIDLINES;
    } else if (option == "bottom") {
      control.style |= TCS_BOTTOM;
    } else if (option == "image") {
      control.imageId = Number();
    } else if (option == "class") {
      control.className = String();
    } else if (option == "items") {
      control.items = StringList();
    } else if (option == "style") {
      // Raw bits are only added. To remove a default bit, use an option such as "notabstop" or
      // "noborder".
      control.style |= static_cast<Style>(Number());
    } else if (option == "exstyle") {
      control.exStyle |= static_cast<Style>(Number());
    } else {
      Fail("unknown control option '" + option + "'");
    }
  }

  // ----- Menus, strings, toolbars -----
  void MenuBody(Menu& menu) {
    while (token_.kind != Token::Kind::Close) {
      const std::string word = Word("'item', 'popup', 'separator' or '}'");
      if (word == "item") {
        const int id = Number();
        const std::string text = String();
        // Both marks may follow an item, in either order. Word gets an empty description because
        // IsWord has already made sure that it succeeds.
        unsigned flags = 0;
        while (IsWord("checked") || IsWord("grayed")) flags |= Word("") == "checked" ? MF_CHECKED : MF_GRAYED;
        menu.AppendMenu(flags, id, text);
      } else if (word == "separator") {
        menu.AppendMenu(MF_SEPARATOR);
      } else if (word == "popup") {
        const std::string text = String();
        auto popup = std::make_unique<Menu>();
        Expect(Token::Kind::Open, "'{'");
        MenuBody(*popup);
        menu.AppendPopup(text, std::move(popup));
      } else {
        Fail("unknown menu entry '" + word + "'");
      }
    }
    Advance();
  }

  void Strings() {
    Expect(Token::Kind::Open, "'{'");
    while (token_.kind == Token::Kind::Number) {
      // Read in a statement of its own, because C++ does not fix the order in which call arguments
      // are evaluated and the number must be consumed before the text.
      const int id = Number();
      into_.AddString(id, String());
    }
    Expect(Token::Kind::Close, "'}' or a string number");
  }

  void Toolbar() {
    const int id = Number();
    ToolbarResource toolbar;
    // The toolbar's own number serves as its bitmap number unless a "bitmap" entry names another.
    toolbar.bitmapId = id;
    Expect(Token::Kind::Open, "'{'");
    while (token_.kind != Token::Kind::Close) {
      const std::string word = Word("'size', 'bitmap', 'button', 'separator' or '}'");
      if (word == "size") {
        toolbar.buttonSize.cx = Number();
        toolbar.buttonSize.cy = Number();
      } else if (word == "bitmap") {
        toolbar.bitmapId = Number();
      } else if (word == "button") {
        toolbar.commands.push_back(Number());
      } else if (word == "separator") {
        // A separator is stored as command 0 to keep its place among the buttons, so 0 cannot
        // serve as a button's command.
        toolbar.commands.push_back(0);
      } else {
        Fail("unknown toolbar entry '" + word + "'");
      }
    }
    Advance();
    into_.AddToolbar(id, std::move(toolbar));
  }

  // ----- Ribbons -----
  void Ribbon() {
    RibbonTemplate ribbon;
    ribbon.id = Number();
    Expect(Token::Kind::Open, "'{'");
    while (token_.kind != Token::Kind::Close) {
      const std::string word = Word("'main', 'quick-access', 'tabs', 'category' or '}'");
      if (word == "main") {
        ribbon.mainCategory = String();
        Expect(Token::Kind::Open, "'{'");
        while (token_.kind != Token::Kind::Close) {
          const std::string entry = Word("'item', 'bottom', 'recent' or '}'");
          if (entry == "recent") {
            ribbon.recentLabel = String();
            // The width is optional and belongs to the "recent" entry, so it is looked for
            // directly behind the label.
            if (IsWord("width")) {
              Advance();
              ribbon.recentWidth = Number();
            }
          } else if (entry == "item" || entry == "bottom") {
            RibbonElementTemplate item;
            item.id = Number();
            item.text = String();
            (entry == "item" ? ribbon.mainItems : ribbon.mainBottomItems).push_back(std::move(item));
          } else {
            Fail("unknown entry of the main category '" + entry + "'");
          }
        }
        Advance();
      } else if (word == "quick-access") {
        Expect(Token::Kind::Open, "'{'");
        while (token_.kind == Token::Kind::Number) {
          RibbonElementTemplate button;
          button.id = Number();
          // Quick-access buttons start with their number instead of a keyword, and their text may
          // be left out.
          if (token_.kind == Token::Kind::String) button.text = String();
          ribbon.quickAccess.push_back(std::move(button));
        }
        Expect(Token::Kind::Close, "'}' or a command number");
      } else if (word == "tabs") {
        Expect(Token::Kind::Open, "'{'");
        // The tab row has room for buttons only.
        while (token_.kind != Token::Kind::Close) {
          ribbon.tabElements.push_back(RibbonElement());
          // Checked after the element has been read in full, so it also refuses separators and
          // groups, but lets "item" and "menubutton" through, as both have the Button kind.
          if (ribbon.tabElements.back().kind != RibbonElementKind::Button) Fail("only buttons stand beside the tabs");
        }
        Advance();
      } else if (word == "category") {
        RibbonCategoryTemplate category;
        category.name = String();
        Expect(Token::Kind::Open, "'{'");
        while (token_.kind != Token::Kind::Close) {
          // Only panels may stand in a category, so the word is compared at once instead of being
          // kept for a chain of cases.
          if (Word("'panel' or '}'") != "panel") Fail("expected 'panel'");
          RibbonPanelTemplate panel;
          panel.name = String();
          Expect(Token::Kind::Open, "'{'");
          RibbonElements(panel.elements);
          category.panels.push_back(std::move(panel));
        }
        Advance();
        ribbon.categories.push_back(std::move(category));
      } else {
        Fail("unknown ribbon entry '" + word + "'");
      }
    }
    Advance();
    into_.AddRibbon(std::move(ribbon));
  }

  // Elements up to and including the closing brace.
  void RibbonElements(std::vector<RibbonElementTemplate>& elements) {
    while (token_.kind != Token::Kind::Close) elements.push_back(RibbonElement());
    Advance();
  }

  // Reads one element with its options and nested elements; it and RibbonElements call each other
  // for groups and submenus. Most elements need a number and a text, but "menubutton" and "label"
  // take only a text, and "separator" and "group" return early without either.
  RibbonElementTemplate RibbonElement() {
    const std::string word = Word("a ribbon element");
    RibbonElementTemplate element;
    if (word == "button" || word == "item") {
      element.kind = RibbonElementKind::Button;
    } else if (word == "menubutton") {
      // Has the same kind as a plain button but reads no number.
      element.kind = RibbonElementKind::Button;
      element.text = String();
    } else if (word == "check") {
      element.kind = RibbonElementKind::CheckBox;
    } else if (word == "combo") {
      element.kind = RibbonElementKind::ComboBox;
    } else if (word == "edit") {
      element.kind = RibbonElementKind::Edit;
    } else if (word == "label") {
      element.kind = RibbonElementKind::Label;
      element.text = String();
    } else if (word == "separator") {
      element.kind = RibbonElementKind::Separator;
      return element;
    } else if (word == "group") {
      element.kind = RibbonElementKind::ButtonsGroup;
      Expect(Token::Kind::Open, "'{'");
      RibbonElements(element.subItems);
      return element;
    } else {
      Fail("unknown ribbon element '" + word + "'");
    }
    // The two words excluded here have already read their text above; reading again would take the
    // next token by mistake.
    if (word != "menubutton" && word != "label") {
      element.id = Number();
      element.text = String();
    }
    // A word that is no option is left in place and ends the element, since it may start the next
    // one. If it does not, the next RibbonElement call reports it.
    while (token_.kind == Token::Kind::Word && RibbonOption(element)) {
    }
    // A brace after the options holds sub-items, for example the menu of a button. It is optional
    // and accepted for each kind that gets this far.
    if (token_.kind == Token::Kind::Open) {
      Advance();
      RibbonElements(element.subItems);
    }
    return element;
  }

  // Like DialogAttribute, returns false and leaves the token alone if the word is no option.
  bool RibbonOption(RibbonElementTemplate& element) {
    const std::string& word = token_.text;
    if (word == "keys") {
      Advance();
      element.keys = String();
    } else if (word == "image") {
      Advance();
      element.image = Number();
    } else if (word == "large") {
      Advance();
      element.large = true;
    } else if (word == "width") {
      Advance();
      element.width = Number();
    } else if (word == "dropdown" || word == "droplist") {
      // Must come before Advance: word refers to the text of token_, which Advance replaces, so
      // the comparison would otherwise see the next token.
      element.dropDownList = word == "droplist";
      Advance();
    } else if (word == "spin") {
      Advance();
      element.spin = true;
      // "spin" needs both limits, lower one first; they are stored as written, without comparing
      // them.
      element.minimum = Number();
      element.maximum = Number();
    } else if (word == "value") {
      Advance();
      element.value = String();
    } else if (word == "items") {
      Advance();
      element.items = StringList();
    } else {
      return false;
    }
    return true;
  }

  Lexer lexer_;
  Token token_;
  std::filesystem::path folder_;
  ResourceModule& into_;
};

}  // namespace

// Returns true if the whole text was read; error is written only on failure. Resources go into the
// target one at a time while parsing goes on, not all together at the end.
bool ResourceParser::Parse(std::string_view text, const std::filesystem::path& folder, std::string_view sourceName,
                           ResourceModule& into, std::string& error) {
  try {
    Parser parser(text, folder, into);
    parser.File();
    return true;
  } catch (const SyntaxError& fault) {
    // Gives messages of the form "name:12: expected a number". SyntaxError does not derive from
    // std::exception, so it needs this handler of its own.
    error = std::string(sourceName) + ":" + std::to_string(fault.line) + ": " + fault.what;
  } catch (const std::exception& fault) {  // memory: the module stays as it was
    error = std::string(sourceName) + ": " + fault.what();
  }
  return false;
}

// Resources in from win over those with the same number in to; all others in to stay. Afterwards
// from still has its keys but its values have been moved out, so it should not be read again.
void ResourceParser::Merge(ResourceModule& from, ResourceModule& to) {
  // Generic because the maps hold different value types. A new resource map in ResourceModule
  // needs its own call below, or Merge would leave its contents behind.
  auto move = [](auto& source, auto& target) {
    for (auto& [id, value] : source) target.insert_or_assign(id, std::move(value));
  };
  move(from.dialogs_, to.dialogs_);
  move(from.menus_, to.menus_);
  move(from.strings_, to.strings_);
  move(from.bitmaps_, to.bitmaps_);
  move(from.icons_, to.icons_);
  move(from.cursors_, to.cursors_);
  move(from.toolbars_, to.toolbars_);
  move(from.ribbons_, to.ribbons_);
}

}  // namespace plat::ui
