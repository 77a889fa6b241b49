#pragma once
// What the sweep types into each field of a dialog, how it judges what the
// field shows afterwards, and which of the sweeps run side by side sweeps a
// dialog's fields. A field that holds a number is a number field: it takes
// only a whole number text (the program's one rule), and a refused text
// never reaches its value: after Tab the field shows what was typed (to be
// corrected) or the value it had, and a dialog cancelled after a refusal
// shows the old value again. A dialog opened again after its OK shows what
// its fields held then, and after a Cancel what they showed before (or, when
// Escape only hid it, what was left in them), never a text it refused.
#include <filesystem>
#include <string>
#include <vector>

namespace journey {

// The texts typed into every field before its own value is typed back.
const std::vector<std::string>& FieldEntries();

// The whole text is a number by the program's rule.
bool IsNumberText(const std::string& text);

// A field that held `previous` must refuse `entry` with a message.
bool MustRefuse(const std::string& previous, const std::string& entry);

// Empty when the field may show `shown` after `entry` was typed over
// `previous` and Tab pressed; else what is wrong.
std::string ShownAfterTab(const std::string& previous, const std::string& entry, const std::string& shown);

// What a field that showed `held` keeps when OK ends its dialog with `entry`
// typed over it: a field that showed a number when it first opened (`first`)
// takes no text that is no number.
std::string TakenOnOk(const std::string& first, const std::string& held, const std::string& entry);

// Empty when a dialog opened again may show `shown` in a field that held
// `kept` when it last ended with OK or opened, and that took `live` on
// Return without a word since (a dialog that applies at once keeps those
// also on Cancel); else what is wrong. A number may come back in the field's
// own format.
std::string ShownAfterReopen(const std::string& kept, const std::vector<std::string>& live, const std::string& shown);

// Whether this sweep is the first of those side by side to claim `title`
// in `folder` (one folder for each language); a claim older than a sweep
// lasts is an earlier run's and is taken over.
bool ClaimDialog(const std::filesystem::path& folder, const std::string& title);

}  // namespace journey
