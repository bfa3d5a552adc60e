#pragma once
// Marks a component as a cell that a service fills. No members.

namespace Corvel::Interfaces {

class IDependable {
public:
    virtual ~IDependable() = default;

protected:
    IDependable() = default;
};

}  // namespace Corvel::Interfaces
