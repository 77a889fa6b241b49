#pragma once
// Estimates of the memory the current data set's mesh takes in the library
// and, for its shown faces, on the graphics card.
#include <string>

#include "platform/ui/dialog.h"

class CFileObject;

// The statistics text of the data set (its node, element and face tables,
// then the points, face list and texture coordinates of its shown faces).
std::string MemoryStatisticsText(CFileObject& file);

class CDlgMemory : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2039;
    static constexpr int kTextId = 2057;
    static constexpr int kCountButtonId = 2058;

    explicit CDlgMemory(plat::ui::Window* parent = nullptr);
    const std::string& GetText() const { return m_text; }

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    // Nothing without a current data set: the text stays as it was.
    void CountMemory();

    std::string m_text;
};
