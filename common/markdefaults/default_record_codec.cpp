/*
 * Both helpers copy the text, so a field never depends on its source buffer.
 */
#include "markdefaults/default_record_codec.h"

namespace markdefaults::detail {

void StoreText(std::string& field, std::string_view text) { field = text; }

std::string TextOf(const std::string& field) { return field; }

}  // namespace markdefaults::detail
