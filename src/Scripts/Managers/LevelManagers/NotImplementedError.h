#pragma once
// Raised by the operations of the unfinished modes that were never written; reaching one is a fault of the
// scene data (such a mode must not stand in a battle).

#include <stdexcept>
#include <string>

namespace Assets::Scripts::Managers {

class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& operation) : std::logic_error(operation + " is not implemented") {}
};

}  // namespace Assets::Scripts::Managers
