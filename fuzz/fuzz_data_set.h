#pragma once
// The model and result readers fill a data set from a file: each input is
// written to a scratch file and read into a fresh data set; the messages the
// readers show go to a headless driver that forgets them after each input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_object.h"
#include "fuzz_input_file.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"

namespace fuzz {

template <typename Read>
void ReadIntoDataSet(const std::uint8_t* data, std::size_t size, const std::string& extension, Read read)
{
    static plat::ui::HeadlessDriver driver;
    plat::ui::Desktop::Get().SetDriver(&driver);
    const auto file = WriteInputFile(data, size, extension);
    CFileObject dataSet(1, file);
    read(dataSet);
    driver.ClearMessageBoxes();
}

}  // namespace fuzz
