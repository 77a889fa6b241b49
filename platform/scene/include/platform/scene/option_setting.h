#pragma once
// Attributes that are lists of named options: rendering options (with their
// attribute locks), heuristics, text font, conditions, image options (the
// "switch" style), and user options (the "verbatim" style).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/option_text.h"
#include "platform/scene/status.h"

namespace plat::scene {

struct OptionEntry {
    std::string name;                  // canonical: lower case, single blanks
    std::optional<std::string> value;  // nullopt: a bare flag (verbatim style only)
    friend bool operator==(const OptionEntry&, const OptionEntry&) = default;
};

class OptionSetting {
public:
    // Switches: a bare "name" means "name=on" and "no name" means
    // "name=off"; values are made canonical (CanonicalValue).
    // Verbatim: a bare name is a flag; values are kept as written (trimmed).
    enum class Style { Switches, Verbatim };

    explicit OptionSetting(Style style = Style::Switches) : style_(style) {}

    // Merges the options of the text: a name given again replaces its value
    // in place; nothing changes when the text is refused.
    Status Set(std::string_view text);
    Status SetItems(const std::vector<OptionItem>& items);
    // Removes the named options (values in the text are ignored).
    Status UnsetOne(std::string_view text);
    void Put(OptionEntry entry);
    bool Remove(std::string_view name);

    // The value of an option; "" for a flag; nullopt when absent.
    std::optional<std::string> Find(std::string_view name) const;
    const OptionEntry* FindEntry(std::string_view name) const;
    bool IsEmpty() const { return entries_.empty(); }
    const std::vector<OptionEntry>& Entries() const { return entries_; }
    Style GetStyle() const { return style_; }
    // "name=value,flag,..." in the order the names were first set.
    std::string Text() const;

    // The canonical spelling of an option name in this style.
    std::string CanonicalOptionName(std::string_view name) const;

private:
    Status Parse(const std::vector<OptionItem>& items, std::vector<OptionEntry>& entries) const;
    Style style_;
    std::vector<OptionEntry> entries_;
};

// The value of the rendering option "attribute lock": which attributes (and
// for colour and visibility which kinds) set in a segment hold for the
// whole subtree below it, whatever the subsegments set.
class AttributeLocks {
public:
    // `value` is the text after "attribute lock =" (nullopt for the bare
    // option, which locks everything); `off` for "no attribute lock".
    Status Set(const std::optional<std::string>& value, bool off);
    // nullopt removes every lock; otherwise the named attributes or kinds.
    Status UnsetOne(const std::optional<std::string>& value);

    // Whether this setting locks `attribute` for `kind` ("" for attributes
    // without kinds); nullopt when it says nothing about it.
    std::optional<bool> Lookup(std::string_view attribute, std::string_view kind) const;
    bool IsEmpty() const { return !everything_ && entries_.empty(); }
    // The canonical value: "visibility", "(color=(edges,lines),visibility)".
    std::string Text() const;

private:
    struct Entry {
        std::string attribute;
        std::optional<bool> all;
        std::vector<std::pair<std::string, bool>> kinds;
    };
    Entry& Slot(const std::string& attribute);
    std::optional<bool> everything_;
    std::vector<Entry> entries_;
};

class RenderingOptions {
public:
    Status Set(std::string_view text);
    Status UnsetOne(std::string_view text);

    const OptionSetting& Options() const { return options_; }
    const AttributeLocks& Locks() const { return locks_; }
    std::optional<std::string> Find(std::string_view name) const;
    bool IsEmpty() const { return options_.IsEmpty() && locks_.IsEmpty(); }
    // "attribute lock=..." first, then the other options.
    std::string Text() const;

private:
    OptionSetting options_{OptionSetting::Style::Switches};
    AttributeLocks locks_;
};

// Whether an option value means "on" ("on", "yes", "true" or a number other than 0).
bool IsOnValue(std::string_view value);

}  // namespace plat::scene
