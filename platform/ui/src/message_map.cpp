/*
 * Keeps a list of handlers and picks one for an incoming command, update request, notification or
 * message. The On calls append an entry with its kind, the code or ids it answers to and one
 * callable; the Dispatch calls get an entry from Find and run it. The search starts at the end of
 * the list, so a handler added later takes the place of an earlier one for the same key. The
 * returned bool says whether the event was handled, which for reflected events is the handler's
 * own answer.
 */
#include "platform/ui/message_map.h"

namespace plat::ui {

void MessageMap::OnCommandRange(int first, int last, RangeAction action) {
  Entry e;
  e.kind = Kind::Command;
  e.first = first;
  e.last = last;
  e.rangeAction = std::move(action);
  entries_.push_back(std::move(e));
}

void MessageMap::OnControl(int code, int id, Action action) {
  Entry e;
  e.kind = Kind::Command;
  e.code = code;
  e.first = e.last = id;
  e.action = std::move(action);
  entries_.push_back(std::move(e));
}

void MessageMap::OnUpdateCommandUI(int id, UpdateAction action) {
  OnUpdateCommandUIRange(id, id, std::move(action));
}

void MessageMap::OnUpdateCommandUIRange(int first, int last, UpdateAction action) {
  Entry e;
  e.kind = Kind::Update;
  e.first = first;
  e.last = last;
  e.update = std::move(action);
  entries_.push_back(std::move(e));
}

void MessageMap::OnNotify(int code, int id, NotifyAction action) {
  Entry e;
  e.kind = Kind::Notify;
  e.code = code;
  e.first = e.last = id;
  // The notify member is shared with reflected notifications, whose handlers return bool, so the
  // plain action is wrapped to fit. DispatchNotify ignores the true.
  e.notify = [action = std::move(action)](NotifyHeader& h, LResult& r) {
    action(h, r);
    return true;
  };
  entries_.push_back(std::move(e));
}

void MessageMap::OnMessage(unsigned message, MessageAction action) {
  Entry e;
  e.kind = Kind::Message;
  e.code = static_cast<int>(message);
  e.message = std::move(action);
  entries_.push_back(std::move(e));
}

void MessageMap::OnNotifyReflect(int code, NotifyAction action) {
  // A handler without a result of its own counts as having handled the event. Use the Ex form to
  // be able to answer false.
  OnNotifyReflectEx(code, [action = std::move(action)](NotifyHeader& h, LResult& r) {
    action(h, r);
    return true;
  });
}

void MessageMap::OnNotifyReflectEx(int code, NotifyActionEx action) {
  Entry e;
  e.kind = Kind::NotifyReflect;
  e.code = code;
  e.notify = std::move(action);
  entries_.push_back(std::move(e));
}

void MessageMap::OnControlReflect(int code, Action action) {
  OnControlReflectEx(code, [action = std::move(action)] {
    action();
    return true;
  });
}

void MessageMap::OnControlReflectEx(int code, ReflectActionEx action) {
  Entry e;
  e.kind = Kind::ControlReflect;
  e.code = code;
  e.reflect = std::move(action);
  entries_.push_back(std::move(e));
}

const MessageMap::Entry* MessageMap::Find(Kind kind, int code, int id) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->kind != kind) continue;
    switch (kind) {
      case Kind::Command:
        // A filled rangeAction marks an entry from OnCommandRange, which answers code 0 only: for
        // the range 100 to 109, id 105 with code 0 matches and the same id with code 1 does not.
        // An entry from OnControl needs both code and id to be equal.
        if (it->rangeAction ? (code == 0 && id >= it->first && id <= it->last)
                            : (code == it->code && id == it->first))
          return &*it;
        break;
      case Kind::Update:
        if (id >= it->first && id <= it->last) return &*it;
        break;
      case Kind::Notify:
        if (code == it->code && id == it->first) return &*it;
        break;
      case Kind::Message:
      case Kind::NotifyReflect:
      case Kind::ControlReflect:
        // These kinds have no id, so the callers pass 0 and the code alone decides.
        if (code == it->code) return &*it;
        break;
    }
  }
  return nullptr;
}

bool MessageMap::DispatchCommand(int id, int code, bool run) const {
  const Entry* e = Find(Kind::Command, code, id);
  if (e == nullptr) return false;
  // With run false the call only asks whether a handler exists.
  if (run) {
    if (e->rangeAction) {
      e->rangeAction(id);
    } else {
      e->action();
    }
  }
  return true;
}

bool MessageMap::DispatchUpdate(int id, CmdUI* ui, bool run) const {
  const Entry* e = Find(Kind::Update, 0, id);
  if (e == nullptr) return false;
  // A null ui skips the handler, yet the result still tells that there is one.
  if (run && ui != nullptr) e->update(*ui);
  return true;
}

bool MessageMap::DispatchNotify(NotifyHeader& header, LResult& result) const {
  const Entry* e = Find(Kind::Notify, header.code, header.idFrom);
  if (e == nullptr) return false;
  e->notify(header, result);
  return true;
}

bool MessageMap::DispatchMessage(unsigned message, WParam w, LParam l, LResult& result) const {
  const Entry* e = Find(Kind::Message, static_cast<int>(message), 0);
  if (e == nullptr) return false;
  // result is written only when a handler was found; otherwise the caller's value stays.
  result = e->message(w, l);
  return true;
}

bool MessageMap::DispatchNotifyReflect(NotifyHeader& header, LResult& result) const {
  const Entry* e = Find(Kind::NotifyReflect, header.code, 0);
  // A false from the handler goes straight back to the caller; older entries for the same code are
  // not tried.
  return e != nullptr && e->notify(header, result);
}

bool MessageMap::DispatchControlReflect(int code) const {
  const Entry* e = Find(Kind::ControlReflect, code, 0);
  return e != nullptr && e->reflect();
}

}  // namespace plat::ui
