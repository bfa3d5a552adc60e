#pragma once
// The requests an object pool answers (carried in ArgPacker::Event). Data files depend on these numbers:
// never renumber a value.

namespace Corvel::Services {

enum class PoolEvents : int {
    OnObjectRequired = 0,         // hand out an object; a keyed pool hands out the object of the payload's key
    OnPoolIndexCleared = 1,       // take back every handed-out object; answered with nothing
    OnRandomElementRequired = 2,  // hand out any free object
    OnObjectReturned = 3,         // take back the one object named in the payload; answered with nothing
    OnRotationRequired = 4,       // no pool answers it
};

}  // namespace Corvel::Services
