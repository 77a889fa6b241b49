#pragma once
// The table through which a window answers commands, control notifications
// and numbered messages, and updates the look of commands (enabled, checked).
// A class fills it in its constructor; entries added later (by a derived
// class) are found first, so a derived window replaces its base's answer.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/notify.h"
#include "platform/ui/types.h"

namespace plat::ui {

// Code of the question "how should this command look now?".
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// Filled by an update handler; what it leaves unset stays as it was.
class CmdUI {
 public:
  explicit CmdUI(int id) : m_nID(id) {}
  int m_nID;
  void Enable(bool on = true) { enabled = on; }
  void SetCheck(int check = 1) {
    this->check = check;
    radio = false;
  }
  void SetRadio(bool on = true) {
    check = on ? 1 : 0;
    radio = true;
  }
  void SetText(std::string value) { text = std::move(value); }

  std::optional<bool> enabled;
  std::optional<int> check;
  bool radio = false;
  std::optional<std::string> text;
};

class MessageMap {
 public:
  using Action = std::function<void()>;
  using RangeAction = std::function<void(int id)>;
  using UpdateAction = std::function<void(CmdUI&)>;
  using NotifyAction = std::function<void(NotifyHeader&, LResult&)>;
  using NotifyActionEx = std::function<bool(NotifyHeader&, LResult&)>;
  using ReflectActionEx = std::function<bool()>;
  using MessageAction = std::function<LResult(WParam, LParam)>;

  // A command from a menu, the ribbon, an accelerator or a button click
  // (BN_CLICKED is code 0, as a menu command).
  void OnCommand(int id, Action action) { OnControl(0, id, std::move(action)); }
  void OnCommandRange(int first, int last, RangeAction action);
  // A control notification sent as a command (EN_CHANGE, CBN_SELCHANGE, ...).
  void OnControl(int code, int id, Action action);
  void OnUpdateCommandUI(int id, UpdateAction action);
  void OnUpdateCommandUIRange(int first, int last, UpdateAction action);
  // A WM_NOTIFY notification from the child `id`.
  void OnNotify(int code, int id, NotifyAction action);
  // A numbered message (user messages, registered messages).
  void OnMessage(unsigned message, MessageAction action);

  // Notifications of this control, answered by itself before its parent
  // sees them. The plain forms keep the parent from seeing them; the Ex
  // forms let it see them too when the action answers false.
  void OnNotifyReflect(int code, NotifyAction action);
  void OnNotifyReflectEx(int code, NotifyActionEx action);
  void OnControlReflect(int code, Action action);
  void OnControlReflectEx(int code, ReflectActionEx action);

  // Look-ups used by the windows. Each returns true when an entry answered.
  // With `run` false they only tell whether one would.
  bool DispatchCommand(int id, int code, bool run) const;
  bool DispatchUpdate(int id, CmdUI* ui, bool run) const;
  bool DispatchNotify(NotifyHeader& header, LResult& result) const;
  bool DispatchMessage(unsigned message, WParam w, LParam l, LResult& result) const;
  // Reflection: answers whether the parent is kept from seeing it.
  bool DispatchNotifyReflect(NotifyHeader& header, LResult& result) const;
  bool DispatchControlReflect(int code) const;

 private:
  enum class Kind { Command, Update, Notify, Message, NotifyReflect, ControlReflect };
  struct Entry {
    Kind kind = Kind::Command;
    int code = 0;
    int first = 0;
    int last = 0;
    Action action;
    RangeAction rangeAction;
    UpdateAction update;
    NotifyActionEx notify;
    ReflectActionEx reflect;
    MessageAction message;
  };
  const Entry* Find(Kind kind, int code, int id) const;
  std::vector<Entry> entries_;
};

// Something commands are routed through: windows, and the documents and
// application objects a frame passes commands on to.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // Runs the command's entry (or, with CN_UPDATE_COMMAND_UI, fills `ui`);
  // with `run` false only tells whether there is one. True when answered.
  virtual bool OnCmdMsg(int id, int code, CmdUI* ui, bool run = true) = 0;
};

// A command target that is only a map (a document's or an application's).
class CommandMap : public CommandTarget {
 public:
  MessageMap& Map() { return map_; }
  bool OnCmdMsg(int id, int code, CmdUI* ui, bool run = true) override {
    return code == CN_UPDATE_COMMAND_UI ? map_.DispatchUpdate(id, ui, run) : map_.DispatchCommand(id, code, run);
  }

 private:
  MessageMap map_;
};

}  // namespace plat::ui
