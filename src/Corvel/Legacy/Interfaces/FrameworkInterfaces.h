#pragma once
// The framework's small interfaces, through which services and listeners treat the game's components
// uniformly. Each property is a getter named after it and a setter named Set...; object properties are
// non-owning pointers (libraries and containers are owned by their component or are assets).

#include <vector>

#include "Corvel/Legacy/EventSystems/GameTypes.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Corvel::Interfaces {

// Shared by the interfaces below: polymorphic deletion through the interface, no slicing by accident.
class InterfaceBase {
public:
    virtual ~InterfaceBase() = default;

protected:
    InterfaceBase() = default;
    InterfaceBase(const InterfaceBase&) = default;
    InterfaceBase& operator=(const InterfaceBase&) = default;
};

// A typing mode that picks the round's colour scheme from a list.
class IColorizable : public InterfaceBase {
public:
    [[nodiscard]] virtual const std::vector<Assets::Scripts::Enum::ColorScheme>& Schemes() const = 0;
    virtual void SetSchemes(std::vector<Assets::Scripts::Enum::ColorScheme> schemes) = 0;
};

// A feedback effect on a transform: duration and delay in seconds, strenght in the effect's own unit.
class IFeedbackable : public InterfaceBase {
public:
    virtual void SetFeedback(Engine::Transform* transform, float duration, float strenght, float delay) = 0;
};

// A component bound to an editor library (TBucket an IInclusable<TKey>, TLibrary an IContainable<TKey, TBucket>).
template <class TKey, class TBucket, class TLibrary>
class IServable : public InterfaceBase {
public:
    [[nodiscard]] virtual TLibrary* ServiceLibrary() const = 0;
    virtual void SetServiceLibrary(TLibrary* library) = 0;
};

// A panel with inner panels (TBucket a PanelBucket<TKey>, TLibrary a PanelLibrary<TKey, TBucket>).
template <class TKey, class TBucket, class TLibrary>
class IPanelable : public InterfaceBase {
public:
    [[nodiscard]] virtual TLibrary* PanelLibrary() const = 0;
    virtual void SetPanelLibrary(TLibrary* library) = 0;
    virtual void OpenInnerPanel(TKey type) = 0;
};

// A service that fills a container of cells.
template <class TContainer>
class IContainerable : public InterfaceBase {
public:
    [[nodiscard]] virtual TContainer* Container() const = 0;
    virtual void SetContainer(TContainer* container) = 0;
};

// A component that lists the objects it is responsible for (the racers of a mode, as IMarkable pointers).
template <class TObject>
class IResponsible : public InterfaceBase {
public:
    [[nodiscard]] virtual std::vector<TObject> GetElements() = 0;
};

// The authored events on which a component acts.
template <class TEvent>
class IInvokable : public InterfaceBase {
public:
    [[nodiscard]] virtual const std::vector<TEvent>& InvokingEvents() const = 0;
    virtual void SetInvokingEvents(std::vector<TEvent> events) = 0;
};

// The authored events that build or fill a component.
template <class TEvent>
class IInitializable : public InterfaceBase {
public:
    [[nodiscard]] virtual const std::vector<TEvent>& InitializingEvents() const = 0;
    virtual void SetInitializingEvents(std::vector<TEvent> events) = 0;
};

// The authored events that reset or close a component.
template <class TEvent>
class ICloseable : public InterfaceBase {
public:
    [[nodiscard]] virtual const std::vector<TEvent>& ClosingEvents() const = 0;
    virtual void SetClosingEvents(std::vector<TEvent> events) = 0;
};

// Marks a component as a cell that a service fills.
class IDependable : public InterfaceBase {};

}  // namespace Corvel::Interfaces
