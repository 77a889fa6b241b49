#pragma once
// What tests read back from the scene: the keys of the items of the given
// types in a segment, in the order the scene holds them.
#include <string>
#include <vector>

#include "platform/scene/kit.h"

namespace testsupport {

inline std::vector<plat::scene::Key> KeysOfContents(const std::string& segment, const std::string& types)
{
    std::vector<plat::scene::Key> keys;
    plat::scene::Begin_Contents_Search(segment, types);
    std::string found;
    plat::scene::Key key = plat::scene::kNoKey;
    while (plat::scene::Find_Contents(found, key)) keys.push_back(key);
    plat::scene::End_Contents_Search();
    return keys;
}

}  // namespace testsupport
