#pragma once
// The one rule for a number typed into a field: the whole text, blanks
// around it aside, is a decimal number ("12", "-0.5", "3e-2"; no hex, no
// "inf"/"nan", nothing after it) that fits the field's range. A field that
// refuses its text shows the number-entry message in the desktop's language,
// takes the focus with its text selected, and its owner keeps the value it
// had.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace plat::ui {

class Dialog;

// The values a field takes: [min, max], or (min, max] when `aboveMin`.
struct NumberRange {
  double min = -std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::max();
  bool aboveMin = false;

  // Sizes, counts, radii and scales: nothing below zero, or nothing at or below it.
  static NumberRange NotNegative() { return {0.0, std::numeric_limits<double>::max(), false}; }
  static NumberRange Positive() { return {0.0, std::numeric_limits<double>::max(), true}; }
  bool Contains(double value) const { return (aboveMin ? value > min : value >= min) && value <= max; }
  // The range cut to what a float or an int holds, for a value stored in one.
  NumberRange InFloat() const {
    return {std::max(min, -static_cast<double>(std::numeric_limits<float>::max())),
            std::min(max, static_cast<double>(std::numeric_limits<float>::max())), aboveMin};
  }
  NumberRange InInt() const {
    return {std::max(min, static_cast<double>(std::numeric_limits<int>::min())),
            std::min(max, static_cast<double>(std::numeric_limits<int>::max())), aboveMin};
  }
};

// The number of `text` by the rule, or nullopt.
std::optional<double> ParseNumberEntry(std::string_view text, NumberRange range = {});
// A whole number by the rule (no point, no exponent).
std::optional<long long> ParseIntegerEntry(std::string_view text, NumberRange range = {});

// The field `id` of `dialog` read by the rule; on refusal the message, the
// focus and the selection as above, and nullopt.
std::optional<double> ReadNumberField(Dialog& dialog, int id, NumberRange range = {});
std::optional<int> ReadIntegerField(Dialog& dialog, int id, NumberRange range = {});

// The refusal itself: `message`, then the focus on field `id` with its text selected.
void RefuseField(Dialog& dialog, int id, std::string_view message);

// The layer's own texts for a text that is not a number, in the language
// of the desktop (Desktop::SetLanguage).
std::string IntegerEntryMessage();
std::string NumberEntryMessage();

}  // namespace plat::ui
