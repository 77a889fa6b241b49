#include "platform/system/ini_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/system/safe_write.h"
#include "platform/system/text_file.h"

namespace plat::sys {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A line of the file with its own line end ("\r\n", "\n", or "" for a last
// line without one), so lines we do not touch are written back byte for byte.
struct Line {
    std::string text;
    std::string end;
};

std::optional<std::string_view> SectionNameOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    return Trim(line.substr(0, line.find(']')));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> EntryOf(std::string_view line) {
    line = Trim(line);
    const std::size_t equals = line.find('=');
    if (line.empty() || line.front() == ';' || line.front() == '[' || equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

class IniDocument {
public:
    // The file's lines; an empty document when it does not exist, nullopt when
    // it exists but cannot be read.
    static std::optional<IniDocument> Load(const fs::path& file) {
        IniDocument document;
        std::error_code error;
        if (!fs::exists(file, error)) return error ? std::nullopt : std::optional(document);
        const auto data = ReadWholeFile(file);
        if (!data) return std::nullopt;
        for (std::size_t start = 0; start < data->size();) {
            std::size_t newline = data->find('\n', start);
            const std::size_t next = newline == std::string::npos ? data->size() : newline + 1;
            if (newline == std::string::npos) newline = data->size();
            const std::size_t textEnd = newline > start && (*data)[newline - 1] == '\r' ? newline - 1 : newline;
            document.lines_.push_back({data->substr(start, textEnd - start), data->substr(textEnd, next - textEnd)});
            start = next;
        }
        // New lines follow the file's own style; a new file gets CR LF.
        for (const Line& line : document.lines_) {
            if (!line.end.empty()) {
                document.newLineEnd_ = line.end;
                break;
            }
        }
        return document;
    }

    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const {
        const auto range = FindSection(section);
        if (!range) return std::nullopt;
        const auto index = FindKey(*range, key);
        if (!index) return std::nullopt;
        return EntryOf(lines_[*index].text)->value;
    }

    void Set(std::string_view section, std::string_view key, std::string_view value) {
        const auto range = FindSection(section);
        if (!range) {
            Insert(lines_.size(), "[" + std::string(section) + "]");
            Insert(lines_.size(), std::string(key) + "=" + std::string(value));
            return;
        }
        if (const auto index = FindKey(*range, key)) {
            // The key keeps the spelling it has in the file.
            lines_[*index].text = std::string(EntryOf(lines_[*index].text)->key) + "=" + std::string(value);
            return;
        }
        // After the section's last non-blank line, so blank lines that part
        // it from the next section stay where they are.
        std::size_t position = range->end;
        while (position > range->begin + 1 && Trim(lines_[position - 1].text).empty()) --position;
        Insert(position, std::string(key) + "=" + std::string(value));
    }

    bool RemoveKey(std::string_view section, std::string_view key) {
        const auto range = FindSection(section);
        const auto index = range ? FindKey(*range, key) : std::nullopt;
        if (!index) return false;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
        return true;
    }

    bool RemoveSection(std::string_view section) {
        const auto range = FindSection(section);
        if (!range) return false;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->begin),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
        return true;
    }

    std::string Text() const {
        std::string text;
        for (const Line& line : lines_) text += line.text + line.end;
        return text;
    }

private:
    // Lines [begin, end) of a section, its header at begin.
    struct Range {
        std::size_t begin;
        std::size_t end;
    };

    // The first section of that name, as Windows reads it.
    std::optional<Range> FindSection(std::string_view section) const {
        section = Trim(section);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const auto name = SectionNameOf(lines_[i].text);
            if (!name || !EqualsNoCase(*name, section)) continue;
            std::size_t end = i + 1;
            while (end < lines_.size() && !SectionNameOf(lines_[end].text)) ++end;
            return Range{i, end};
        }
        return std::nullopt;
    }

    std::optional<std::size_t> FindKey(Range range, std::string_view key) const {
        key = Trim(key);
        for (std::size_t i = range.begin + 1; i < range.end; ++i) {
            const auto entry = EntryOf(lines_[i].text);
            if (entry && EqualsNoCase(entry->key, key)) return i;
        }
        return std::nullopt;
    }

    void Insert(std::size_t position, std::string text) {
        if (position > 0 && lines_[position - 1].end.empty()) lines_[position - 1].end = newLineEnd_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), {std::move(text), newLineEnd_});
    }

    std::vector<Line> lines_;
    std::string newLineEnd_ = "\r\n";
};

// Names and values that would change the file's structure (a line break
// starting a new entry, '=' in a key, ']' in a section name) are refused.
bool IsWritableSection(std::string_view section) {
    return section.find_first_of("]\r\n") == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
    key = Trim(key);
    return !key.empty() && key.front() != ';' && key.front() != '[' &&
           key.find_first_of("=\r\n") == std::string_view::npos;
}

bool IsWritableValue(std::string_view value) { return value.find_first_of("\r\n") == std::string_view::npos; }

// Windows refuses to write a read-only file even to an administrator, so the
// permission bits count as well as access() (which lets root write anything).
bool IsWritableFile(const fs::path& file) {
    struct stat info{};
    if (stat(file.c_str(), &info) != 0) return false;
    return access(file.c_str(), W_OK) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Writes `text` whole over the file, or leaves the old file whole.
bool ReplaceFile(const fs::path& file, std::string_view text) {
    std::error_code error;
    const bool exists = fs::exists(file, error);
    if (error) return false;
    // A link is followed: the file it points to is the one to check and replace.
    if (exists && !IsWritableFile(fs::canonical(file, error))) return false;
    return !error && ReplaceFileContents(file, text);
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const fs::path& file) {
    const auto document = IniDocument::Load(file);
    const auto found = document ? document->Find(section, key) : std::nullopt;
    if (!found) return std::string(defaultValue);
    std::string_view value = *found;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const fs::path& file) {
    const auto document = IniDocument::Load(file);
    const auto found = document ? document->Find(section, key) : std::nullopt;
    return found ? AtoI(*found) : defaultValue;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value, const fs::path& file) {
    PrivateProfileBatch batch(file);
    return batch.Write(section, key, value) && batch.Commit();
}

bool DeletePrivateProfileSection(std::string_view section, const fs::path& file) {
    auto document = IniDocument::Load(file);
    if (!document) return false;
    if (!document->RemoveSection(section)) return true;
    return ReplaceFile(file, document->Text());
}

PrivateProfileBatch::PrivateProfileBatch(fs::path file) : file_(std::move(file)) {}

bool PrivateProfileBatch::Write(std::string_view section, std::string_view key,
                                std::optional<std::string_view> value) {
    if (!IsWritableSection(section) || !IsWritableKey(key) || (value && !IsWritableValue(*value))) return false;
    changes_.push_back({std::string(Trim(section)), std::string(Trim(key)),
                        value ? std::optional<std::string>(*value) : std::nullopt});
    return true;
}

bool PrivateProfileBatch::Commit() {
    const std::vector<Change> changes = std::move(changes_);
    changes_.clear();
    if (changes.empty()) return true;
    auto document = IniDocument::Load(file_);
    if (!document) return false;
    bool changed = false;
    for (const Change& change : changes) {
        if (change.value) {
            document->Set(change.section, change.key, *change.value);
            changed = true;
        } else {
            changed = document->RemoveKey(change.section, change.key) || changed;
        }
    }
    // Deleting keys that are not there writes nothing.
    return !changed || ReplaceFile(file_, document->Text());
}

}  // namespace plat::sys
