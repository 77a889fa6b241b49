#pragma once
// A reinforced mark cuts the mesh once. The material dialog asks the mark
// for its elements on every pick; cutting again would double the crack and
// renumber every element. The record keeps what the mark's cut left: while
// the current data set's element table has not changed since, the ids of
// that cut are handed back and nothing is cut.
#include <functional>
#include <vector>

class CFileObject;

class CMarkCutRecord {
public:
    // Runs the current data set's cut, or hands back the ids of the
    // remembered one while the element table is as that cut left it.
    using Cut = std::function<void(std::vector<int>& ids)>;

    void CutCurrentDataSetOnce(const Cut& cut, std::vector<int>& ids);
    // Forgets the remembered cut (one that was stopped): the next call cuts.
    void Forget() { m_file = nullptr; }

private:
    bool IsCurrent(const CFileObject* file) const;

    const CFileObject* m_file = nullptr;
    unsigned long long m_changeCount = 0;
    std::size_t m_slots = 0;
    std::vector<int> m_ids;
};
