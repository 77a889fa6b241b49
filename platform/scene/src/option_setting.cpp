/*
 * Turns option text such as "a=1,b" into stored settings and writes them back as text. Text goes
 * through SplitOptions into items, names are put in canonical form, and the results are merged
 * into entries held in the order they were first set. Attribute locks are kept apart as a
 * three-level state: a general default, a default per attribute, and single kinds under an
 * attribute. RenderingOptions routes each item to one of the two stores, which share no state.
 * Lookups canonicalise their argument the same way as setting does, so spelling variants meet at
 * one entry.
 */
#include "platform/scene/option_setting.h"

#include <algorithm>

#include "kinds.h"
#include "platform/scene/attributes.h"
#include "text.h"

namespace plat::scene {
namespace {

// Names the kit's users spell two ways for one option.
std::string OptionSynonym(std::string name) {
    // The argument must already be in canonical form, since the comparison is exact.
    if (name == "anti-aliasing") return "anti-alias";
    if (name == "attribute locks") return "attribute lock";
    return name;
}

// These characters structure the option text, so a name holding one could not be read back from
// Text(). A comma needs no check for names out of SplitOptions: there it can survive only inside
// quotes or parentheses, which are refused here.
bool IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of("()'\"`=") == std::string_view::npos;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? "," : "") + parts[i];
    return joined;
}

}  // namespace

// A number is on unless it is zero, so "2" is on and "0" is off. Other unknown words count as off
// and raise no error.
bool IsOnValue(std::string_view value) {
    const std::string canonical = text::CanonicalName(value);
    if (canonical == "on" || canonical == "yes" || canonical == "true") return true;
    const auto number = text::ParseNumber(canonical);
    return number && *number != 0;
}

// Parse, Remove and FindEntry all go through here, which is what lets them compare names with
// plain equality. Synonyms apply to the Switches style alone.
std::string OptionSetting::CanonicalOptionName(std::string_view name) const {
    std::string canonical = text::CanonicalName(name);
    return style_ == Style::Switches ? OptionSynonym(std::move(canonical)) : canonical;
}

// Appends to entries as it goes, so after an error the vector may hold the items before the bad
// one; SetItems then drops it.
Status OptionSetting::Parse(const std::vector<OptionItem>& items, std::vector<OptionEntry>& entries) const {
    for (const OptionItem& item : items) {
        OptionEntry entry;
        entry.name = CanonicalOptionName(item.name);
        if (style_ == Style::Switches) {
            if (item.value) {
                entry.value = CanonicalValue(*item.value);
            } else if (text::StartsWith(entry.name, "no ")) {
                // Cuts the three characters of "no ", so "no grid" is stored as grid with value
                // "off". An item with an explicit value does not reach this branch and keeps its
                // name whole.
                entry.name = entry.name.substr(3);
                entry.value = "off";
            } else {
                entry.value = "on";
            }
        } else {
            // Outside the Switches style the value is stored untouched, and a missing value stays
            // missing instead of becoming "on".
            entry.value = item.value;
        }
        // Checked on the final name, after any "no " prefix is gone; the message quotes the name
        // as the user wrote it.
        if (!IsValidName(entry.name)) return Status::Error("malformed option name \"" + item.name + "\"");
        entries.push_back(std::move(entry));
    }
    return Status::Ok();
}

Status OptionSetting::Set(std::string_view textValue) {
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    return SetItems(items);
}

// Everything is parsed before the first Put, so one malformed item leaves the stored entries
// unchanged.
Status OptionSetting::SetItems(const std::vector<OptionItem>& items) {
    std::vector<OptionEntry> entries;
    if (Status status = Parse(items, entries); !status) return status;
    for (OptionEntry& entry : entries) Put(std::move(entry));
    return Status::Ok();
}

// Only the names matter here: values in the text are ignored, and a name that is not set is passed
// over without an error.
Status OptionSetting::UnsetOne(std::string_view textValue) {
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    for (const OptionItem& item : items) Remove(item.name);
    return Status::Ok();
}

// Keeps each name at most once. A repeated name takes the new value but keeps its old place, so
// setting "a=1,b=2,a=3" gives a=3 followed by b=2.
void OptionSetting::Put(OptionEntry entry) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.name == entry.name; });
    if (found != entries_.end()) found->value = std::move(entry.value);
    else entries_.push_back(std::move(entry));
}

bool OptionSetting::Remove(std::string_view name) {
    const std::string canonical = CanonicalOptionName(name);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.name == canonical; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

// An absent option gives nullopt, while one stored without a value gives an empty string.
std::optional<std::string> OptionSetting::Find(std::string_view name) const {
    const OptionEntry* entry = FindEntry(name);
    if (!entry) return std::nullopt;
    return entry->value.value_or("");
}

// The pointer refers into entries_, so it must not be kept across a Put or Remove.
const OptionEntry* OptionSetting::FindEntry(std::string_view name) const {
    const std::string canonical = CanonicalOptionName(name);
    for (const OptionEntry& entry : entries_) {
        if (entry.name == canonical) return &entry;
    }
    return nullptr;
}

std::string OptionSetting::Text() const {
    std::vector<std::string> parts;
    for (const OptionEntry& entry : entries_) parts.push_back(entry.value ? entry.name + "=" + *entry.value : entry.name);
    return Join(parts);
}

// Finds or creates the one entry for an attribute. A new entry has no default and no kinds, so it
// decides nothing until the caller fills it. Use the reference before the next call, which may add
// another entry.
AttributeLocks::Entry& AttributeLocks::Slot(const std::string& attribute) {
    for (Entry& entry : entries_) {
        if (entry.attribute == attribute) return entry;
    }
    return entries_.emplace_back(Entry{attribute, std::nullopt, {}});
}

// A bare on or off replaces the whole state, whereas a list is merged into what is already set.
// With off true the value is not looked at.
Status AttributeLocks::Set(const std::optional<std::string>& value, bool off) {
    if (off || !value || text::CanonicalName(*value) == "on" || text::CanonicalName(*value) == "off") {
        // A missing value means on. Off is stored as false, which differs from an unset default:
        // Lookup then answers false instead of nothing.
        everything_ = !off && (!value || text::CanonicalName(*value) == "on");
        entries_.clear();
        return Status::Ok();
    }
    // Parse into a copy so that a refused text changes nothing.
    AttributeLocks result = *this;
    for (const OptionItem& item : ListItems(*value)) {
        const std::string attribute = CanonicalAttributeName(item.name);
        if (attribute.empty() || attribute.find_first_of("()") != std::string::npos) {
            return Status::Error("malformed attribute lock \"" + *value + "\"");
        }
        const std::string itemValue = item.value ? text::CanonicalName(*item.value) : "on";
        // Clears the entries gathered so far, so order counts: items before "everything" are lost,
        // and items after it are kept as exceptions.
        if (attribute == "everything") {
            result.everything_ = IsOnValue(itemValue);
            result.entries_.clear();
            continue;
        }
        Entry& entry = result.Slot(attribute);
        // A plain on or off covers the whole attribute, so exceptions for single kinds are
        // dropped.
        if (!item.value || itemValue == "on" || itemValue == "off") {
            entry.all = itemValue == "on";
            entry.kinds.clear();
            continue;
        }
        // Kinds add to those already stored for the attribute. In "(a,b=off)" kind a is locked and
        // kind b is not.
        for (const OptionItem& kindItem : ListItems(*item.value)) {
            const std::string kind = kinds::Canonical(kindItem.name);
            const bool on = !kindItem.value || IsOnValue(*kindItem.value);
            if (kind.empty() || kind.find_first_of("()") != std::string::npos) {
                return Status::Error("malformed attribute lock \"" + *value + "\"");
            }
            // Unlike the outer "everything", this one sets just the attribute's default and leaves
            // its kinds alone, so its place in the list does not matter.
            if (kind == "everything") {
                entry.all = on;
                continue;
            }
            const auto found = std::find_if(entry.kinds.begin(), entry.kinds.end(), [&](const auto& k) { return k.first == kind; });
            if (found != entry.kinds.end()) found->second = on;
            else entry.kinds.emplace_back(kind, on);
        }
    }
    *this = std::move(result);
    return Status::Ok();
}

// Removes settings instead of turning them off, so a more general level decides again. Names that
// are not stored are ignored.
Status AttributeLocks::UnsetOne(const std::optional<std::string>& value) {
    if (!value) {
        everything_.reset();
        entries_.clear();
        return Status::Ok();
    }
    for (const OptionItem& item : ListItems(*value)) {
        const std::string attribute = CanonicalAttributeName(item.name);
        if (attribute == "everything") {
            // Drops the general default only; entries for single attributes stay.
            everything_.reset();
            continue;
        }
        const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.attribute == attribute; });
        if (entry == entries_.end()) continue;
        const std::string itemValue = item.value ? text::CanonicalName(*item.value) : "";
        // The whole entry goes whichever of on or off is given, even if the stored state is the
        // opposite.
        if (!item.value || itemValue == "on" || itemValue == "off") {
            entries_.erase(entry);
            continue;
        }
        for (const OptionItem& kindItem : ListItems(*item.value)) {
            const std::string kind = kinds::Canonical(kindItem.name);
            // The erase below finds nothing for "everything", because Set stores that word in
            // entry.all and not among the kinds.
            if (kind == "everything") entry->all.reset();
            std::erase_if(entry->kinds, [&](const auto& k) { return k.first == kind; });
        }
        // An entry with neither default nor kinds decides nothing and would be printed as empty
        // parentheses.
        if (!entry->all && entry->kinds.empty()) entries_.erase(entry);
    }
    return Status::Ok();
}

// The most specific setting wins: the kind, then the attribute's default, then the general one.
// With everything on and one attribute set to "(k=off)", kind k of it gives false and its other
// kinds give true. Nullopt means that no level has a say.
std::optional<bool> AttributeLocks::Lookup(std::string_view attributeName, std::string_view kindName) const {
    const std::string attribute = CanonicalAttributeName(attributeName);
    const std::string kind = kinds::Canonical(kindName);
    for (const Entry& entry : entries_) {
        if (entry.attribute != attribute) continue;
        for (const auto& [name, on] : entry.kinds) {
            if (name == kind) return on;
        }
        if (entry.all) return entry.all;
    }
    return everything_;
}

std::string AttributeLocks::Text() const {
    std::vector<std::string> parts;
    // Must come first, because Set clears all earlier items when it reads "everything".
    if (everything_) parts.push_back(*everything_ ? "everything" : "everything=off");
    for (const Entry& entry : entries_) {
        std::vector<std::string> sub;
        if (entry.all) sub.push_back(*entry.all ? "everything" : "everything=off");
        for (const auto& [kind, on] : entry.kinds) sub.push_back(on ? kind : kind + "=off");
        // An entry with just a default is shortened to the attribute name, or the name with
        // "=off", which Set reads back to the same state.
        if (sub.size() == 1 && sub.front() == "everything") parts.push_back(entry.attribute);
        else if (sub.size() == 1 && sub.front() == "everything=off") parts.push_back(entry.attribute + "=off");
        else parts.push_back(entry.attribute + "=(" + Join(sub) + ")");
    }
    // A lone item without "=" is written without parentheses; a lone "x=off" keeps them.
    if (parts.size() == 1 && parts.front() == "everything=off") return "off";
    if (parts.size() == 1 && parts.front().find('=') == std::string::npos) return parts.front();
    return "(" + Join(parts) + ")";
}

// Both stores are changed as copies and assigned only after both have accepted their items, so an
// error in either leaves the old settings whole.
Status RenderingOptions::Set(std::string_view textValue) {
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    std::vector<OptionItem> others;
    AttributeLocks locks = locks_;
    for (const OptionItem& item : items) {
        const std::string name = options_.CanonicalOptionName(item.name);
        // The "no " form has to be matched here because CanonicalOptionName does not strip the
        // prefix; that happens later, in Parse.
        if (name == "attribute lock" || name == "no attribute lock") {
            if (Status status = locks.Set(item.value, name != "attribute lock"); !status) return status;
        } else {
            others.push_back(item);
        }
    }
    OptionSetting options = options_;
    if (Status status = options.SetItems(others); !status) return status;
    options_ = std::move(options);
    locks_ = std::move(locks);
    return Status::Ok();
}

// A lock item with a value removes just the locks it lists, and one without a value removes them
// all. The status of locks_.UnsetOne can be ignored, as it returns Ok on each path.
Status RenderingOptions::UnsetOne(std::string_view textValue) {
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    for (const OptionItem& item : items) {
        if (options_.CanonicalOptionName(item.name) == "attribute lock") locks_.UnsetOne(item.value);
        else options_.Remove(item.name);
    }
    return Status::Ok();
}

// Locks live outside options_, so they are answered from their own text, with nullopt when none
// are set.
std::optional<std::string> RenderingOptions::Find(std::string_view name) const {
    if (options_.CanonicalOptionName(name) == "attribute lock") {
        if (locks_.IsEmpty()) return std::nullopt;
        return locks_.Text();
    }
    return options_.Find(name);
}

// Locks are written first, wherever they stood in the text that set them.
std::string RenderingOptions::Text() const {
    std::string joined = locks_.IsEmpty() ? "" : "attribute lock=" + locks_.Text();
    const std::string others = options_.Text();
    if (!joined.empty() && !others.empty()) joined += ",";
    return joined + others;
}

}  // namespace plat::scene
