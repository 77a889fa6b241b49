#pragma once
// Result of an operation that can refuse bad input: success, or the reason
// for the refusal (which the facade writes to the log).
#include <string>
#include <utility>

namespace plat::scene {

class Status {
public:
    Status() = default;  // success
    static Status Ok() { return Status(); }
    static Status Error(std::string reason) { return Status(std::move(reason)); }

    bool IsOk() const { return reason_.empty(); }
    explicit operator bool() const { return IsOk(); }
    const std::string& Reason() const { return reason_; }

private:
    explicit Status(std::string reason) : reason_(reason.empty() ? "error" : std::move(reason)) {}
    std::string reason_;
};

}  // namespace plat::scene
