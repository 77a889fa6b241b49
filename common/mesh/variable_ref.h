#pragma once
// A variable of a data set's list found by name once per pass over many
// nodes, and found again only when the list has grown or shrunk since.
#include <string>
#include <utility>

class CContourData;
class CContourDatas;

class CVariableRef {
public:
    explicit CVariableRef(std::string name) : m_name(std::move(name)) {}

    // The first variable of the name (without regard to case), or null.
    CContourData* Get(const CContourDatas& variables);

private:
    std::string m_name;
    int m_position = -1;
    int m_listSize = -1;
};
