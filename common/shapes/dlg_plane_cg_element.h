#pragma once
// Lists the ids of the elements a plane crosses, in the order found.
#include <vector>

#include "platform/ui/dialog.h"

class CDlgPlaneCGElement : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2094;
    static constexpr int kIdList = 2300;
    explicit CDlgPlaneCGElement(const std::vector<int>& ids, plat::ui::Window* parent = nullptr)
        : Dialog(IDD, parent), m_ids(ids) {}

protected:
    // Each id goes in at its own index: the list keeps the order although it sorts.
    bool OnInitDialog() override;

private:
    std::vector<int> m_ids;
};
