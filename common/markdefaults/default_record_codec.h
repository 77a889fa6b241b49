#pragma once
// The one codec of the default-style records. Each mark kind describes its
// record as a table of fields; writing, reading, the compiled-in values and
// the setter's rules all follow from that table, so a new kind is data.
//
// A field: its attribute, the record member it is stored in (int, float or
// string), the compiled-in value, the value stored for an empty or missing
// attribute, and three rules:
//   - zero rule: a parsed 0 stores the empty-attribute value instead;
//   - whole-number reading: a real is read as atoi reads it ("10.5" -> 10);
//   - setter rule: a value of exactly 0 handed to SetDefualt is stored as
//     the field's setter value (not always the empty-attribute value).
// Ints are written "%d", reals "%f" (six decimals), strings unchanged.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "markdefaults/kq_file.h"
#include "platform/system/numbers.h"

namespace markdefaults {

struct FieldValue {
    constexpr FieldValue(double value = 0) : number(value) {}
    constexpr FieldValue(double value, std::string_view words) : number(value), text(words) {}

    double number;
    std::string_view text;
};

template <class Record>
struct FieldSpec {
    using Member = std::variant<int Record::*, float Record::*, std::string Record::*>;

    std::string_view attribute;
    Member member;
    FieldValue compiledIn;
    FieldValue whenEmpty;
    bool zeroGivesEmptyValue = false;
    bool wholeNumber = false;
    std::optional<double> setterZeroValue = std::nullopt;
};

template <class Record>
using FieldTable = std::span<const FieldSpec<Record>>;

namespace detail {

// Out of line on purpose: instantiated for records without a text member,
// the text branch is dead code, and inlined it draws bounds warnings.
void StoreText(std::string& field, std::string_view text);
std::string TextOf(const std::string& field);

template <class Record>
void Store(Record& record, const FieldSpec<Record>& field, const FieldValue& value) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, std::string>) StoreText(record.*member, value.text);
            else record.*member = static_cast<T>(value.number);
        },
        field.member);
}

}  // namespace detail

template <class Record>
Record CompiledIn(FieldTable<Record> fields) {
    Record record{};
    for (const FieldSpec<Record>& field : fields) detail::Store(record, field, field.compiledIn);
    return record;
}

template <class Record>
void Write(const Record& record, FieldTable<Record> fields, const CKqFile::Element& element) {
    for (const FieldSpec<Record>& field : fields) {
        const std::string text = std::visit(
            [&](auto member) -> std::string {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, std::string>) return detail::TextOf(record.*member);
                else if constexpr (std::is_same_v<T, int>) return plat::sys::Format("%d", record.*member);
                else return plat::sys::Format("%f", static_cast<double>(record.*member));
            },
            field.member);
        CKqFile::XmlSetAttribute(element, field.attribute, text);
    }
}

template <class Record>
void Read(Record& record, FieldTable<Record> fields, const CKqFile::Element& element) {
    for (const FieldSpec<Record>& field : fields) {
        const std::string text = CKqFile::XmlGetElementAttribute(element, field.attribute);
        if (text.empty()) {
            detail::Store(record, field, field.whenEmpty);
            continue;
        }
        if (std::holds_alternative<std::string Record::*>(field.member)) {
            detail::Store(record, field, {0, text});
            continue;
        }
        const bool whole = field.wholeNumber || std::holds_alternative<int Record::*>(field.member);
        const double parsed = whole ? plat::sys::AtoI(text) : static_cast<float>(plat::sys::AtoF(text));
        detail::Store(record, field, parsed == 0.0 && field.zeroGivesEmptyValue ? field.whenEmpty : FieldValue{parsed});
    }
}

// The setter's rules on a record just filled with SetDefualt's arguments.
template <class Record>
void ApplySetterRules(Record& record, FieldTable<Record> fields) {
    for (const FieldSpec<Record>& field : fields) {
        if (!field.setterZeroValue) continue;
        const bool zero = std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, std::string>) return false;
                else return record.*member == 0;
            },
            field.member);
        if (zero) detail::Store(record, field, FieldValue{*field.setterZeroValue});
    }
}

}  // namespace markdefaults
