#pragma once
// A condition that ends the run. The kernel throws it where the run cannot go
// on; main prints the message exactly as given, waits for a key when asked to
// (and only when standard input is a terminal) and exits with a non-zero status.
#include <stdexcept>
#include <string>

namespace tirn {

class FatalError : public std::runtime_error {
public:
    enum class Pause { None, Key };

    explicit FatalError(const std::string& message, Pause pause = Pause::None)
        : std::runtime_error(message), m_pause(pause)
    {
    }

    Pause GetPause() const { return m_pause; }

private:
    Pause m_pause;
};

}  // namespace tirn
