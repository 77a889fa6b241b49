#pragma once
// Visibility and selectability: a value per kind ("faces", "lines",
// "cutting planes", ...) on top of an optional value for "everything".
// "everything=off, lines=on" switches all kinds off but lines.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/status.h"

namespace plat::scene {

class SwitchSetting {
public:
    // OnOff: every value is "on", "off" or a parenthesised list (visibility).
    // Any: values are free words such as "v" or "^" (selectability).
    enum class Values { OnOff, Any };

    explicit SwitchSetting(Values values = Values::OnOff) : values_(values) {}

    // Applies the items in order: "everything=x" (or a bare "on"/"off")
    // replaces all earlier kinds, "geometry=x" stands for the geometry kinds.
    Status Set(std::string_view text);
    // Removes the named kinds; "everything" removes the value for everything.
    Status UnsetOne(std::string_view text);

    std::optional<std::string> Everything() const { return everything_; }
    const std::vector<std::pair<std::string, std::string>>& Kinds() const { return kinds_; }
    // The kind's own value, else the value for everything.
    std::optional<std::string> Find(std::string_view kind) const;
    bool IsEmpty() const { return !everything_ && kinds_.empty(); }
    // "everything=off,lines=on".
    std::string Text() const;

private:
    void SetKind(const std::string& kind, const std::string& value);
    Values values_;
    std::optional<std::string> everything_;
    std::vector<std::pair<std::string, std::string>> kinds_;
};

}  // namespace plat::scene
