#pragma once
// What Document and Element share: the one pugixml tree of a document.
#include <pugixml.hpp>

namespace plat::xml::detail {

struct DocumentState {
    pugi::xml_document tree;
};

}  // namespace plat::xml::detail
