/*
 * Keeps a switch per kind of thing, parsed from option text, as one optional value for everything
 * plus a list of exceptions by kind. Set merges new items into this state, UnsetOne removes
 * entries, Find looks up the value in force and Text writes the state out. A kind's own entry wins
 * over the general value, and giving a general value wipes the entries made before it.
 */
#include "platform/scene/switch_setting.h"

#include <algorithm>

#include "kinds.h"
#include "platform/scene/option_text.h"
#include "text.h"

namespace plat::scene {
namespace {

bool IsOnOff(std::string_view value) { return value == "on" || value == "off"; }

}  // namespace

Status SwitchSetting::Set(std::string_view textValue) {
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    // Items are applied to a copy that replaces the object only at the end, so an error in a later
    // item leaves no half-applied setting.
    SwitchSetting result = *this;
    for (const OptionItem& item : items) {
        std::string kind = kinds::Canonical(item.name);
        std::string value;
        if (item.value) {
            value = CanonicalValue(*item.value);
        } else if (kind == "on" || kind == "off") {
            // A bare "on" or "off" is a value without a kind, so it becomes the value of
            // everything.
            value = kind;
            kind = "everything";
        } else if (text::StartsWith(kind, "no ")) {
            // "no edges" is read as edges with value off. The rest is made canonical again because
            // the first pass saw it with the prefix attached.
            kind = kinds::Canonical(kind.substr(3));
            value = "off";
        } else {
            value = "on";
        }
        // The kind can be empty here, for example when nothing is left after the prefix.
        if (kind.empty() || kind.find_first_of("()'\"`") != std::string::npos) {
            return Status::Error("malformed kind \"" + item.name + "\"");
        }
        if (values_ == Values::OnOff && !IsOnOff(value) && !Parenthesised(value)) {
            return Status::Error("\"" + item.name + "\" takes on or off, not \"" + value + "\"");
        }
        if (kind == "everything") {
            result.everything_ = value;
            // Order within the text counts: "edges=off,everything=on" ends with only the general
            // value, while the reverse order keeps both.
            result.kinds_.clear();
        } else if (kind == "geometry") {
            for (const std::string& geometryKind : kinds::GeometrySwitchKinds()) result.SetKind(geometryKind, value);
        } else {
            result.SetKind(kind, value);
        }
    }
    *this = std::move(result);
    return Status::Ok();
}

// Only the names matter; a value given with an item is ignored. Unsetting everything removes the
// general value but leaves the entries by kind, and a kind that has no entry is passed over.
Status SwitchSetting::UnsetOne(std::string_view textValue) {
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    for (const OptionItem& item : items) {
        const std::string kind = kinds::Canonical(item.name);
        if (kind == "everything") {
            everything_.reset();
            continue;
        }
        const std::vector<std::string> named =
            kind == "geometry" ? kinds::GeometrySwitchKinds() : std::vector<std::string>{kind};
        for (const std::string& one : named) std::erase_if(kinds_, [&](const auto& k) { return k.first == one; });
    }
    return Status::Ok();
}

std::optional<std::string> SwitchSetting::Find(std::string_view kindName) const {
    const std::string kind = kinds::Canonical(kindName);
    for (const auto& [name, value] : kinds_) {
        if (name == kind) return value;
    }
    // Without an entry of its own the kind takes the general value, which is empty when none was
    // set.
    return everything_;
}

std::string SwitchSetting::Text() const {
    // The general value is written first because Set clears the kinds when it meets it; written
    // later, it would wipe them on reading back.
    std::string joined = everything_ ? "everything=" + *everything_ : "";
    for (const auto& [kind, value] : kinds_) {
        if (!joined.empty()) joined += ",";
        joined += kind + "=" + value;
    }
    return joined;
}

// Overwrites in place, so a kind has at most one entry and keeps its position. Find can therefore
// stop at its first match.
void SwitchSetting::SetKind(const std::string& kind, const std::string& value) {
    const auto found = std::find_if(kinds_.begin(), kinds_.end(), [&](const auto& k) { return k.first == kind; });
    if (found != kinds_.end()) found->second = value;
    else kinds_.emplace_back(kind, value);
}

}  // namespace plat::scene
