#pragma once
// A letter object of the 3D scene that the player can tap (the letter bubbles). The tap handler calls
// OnPointed, then types the Letter.

namespace Assets::Scripts::Helpers::InputServices {

class IInputPointer {
public:
    virtual ~IInputPointer() = default;
    [[nodiscard]] virtual char16_t Letter() const = 0;  // one UTF-16 code unit
    virtual void Letter(char16_t letter) = 0;
    virtual void OnPointed() = 0;

protected:
    IInputPointer() = default;
    IInputPointer(const IInputPointer&) = default;
    IInputPointer& operator=(const IInputPointer&) = default;
};

}  // namespace Assets::Scripts::Helpers::InputServices
