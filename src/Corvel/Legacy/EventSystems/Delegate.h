#pragma once
// A handler value: a non-owning (target, operation) pair that can be called, compared and stored in a
// handler list. Two delegates are equal when they name the same target object and the same operation, so a
// listener can remove exactly what it added without keeping the delegate it built.
//
//   auto h = Delegate<void(const Args&)>::Bind<&Listener::OnEvent>(listener);   // member function
//   auto f = Delegate<bool(int)>::Bind<&FreeFunction>();                         // no target
//   auto c = Delegate<void()>::Of(callableObject);                               // an object with operator()
//
// Lifetime: a delegate owns nothing. The target must outlive every list that holds the delegate, with one
// exception: when the target is a scene component, the delegate holds a weak handle to it and reads as not
// alive from the component's destroy request on (also once its scene is gone), so a raise skips it without
// touching the component. Subscribers still remove their handlers when they go, so that lists do not grow.
//
// Identity is the most-derived object: binding an operation through a base reference and removing it
// through another base reference of the same object still compares equal.

#include <functional>
#include <type_traits>
#include <utility>

#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Corvel::EventSystems {

// The identity of a handler target: the address of the most-derived object.
class TargetId {
public:
    constexpr TargetId() = default;
    friend constexpr bool operator==(TargetId, TargetId) = default;

    template <class T>
    friend TargetId TargetOf(const T& target);

private:
    explicit constexpr TargetId(const void* address) : address_(address) {}
    const void* address_ = nullptr;
};

// The identity of `target` as the handler lists compare it. Takes the object itself, never a pointer to it.
template <class T>
[[nodiscard]] TargetId TargetOf(const T& target) {
    static_assert(!std::is_pointer_v<T>, "TargetOf takes the target object, not a pointer to it");
    if constexpr (std::is_polymorphic_v<T>)
        return TargetId(dynamic_cast<const void*>(&target));
    else
        return TargetId(static_cast<const void*>(&target));
}

namespace detail {
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> { using type = C; };
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const> { using type = const C; };
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) noexcept> { using type = C; };
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const noexcept> { using type = const C; };
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Result = R;

    // The empty handler: calling it does nothing and yields R's empty value; lists ignore it.
    constexpr Delegate() = default;

    // (target, Method). Method may be virtual: the call goes to the target's override.
    template <auto Method>
    [[nodiscard]] static Delegate Bind(typename detail::MemberClass<decltype(Method)>::type& target) {
        using C = typename detail::MemberClass<decltype(Method)>::type;
        static_assert(std::is_invocable_r_v<R, decltype(Method), C&, Args...>,
                      "the member function does not fit the handler's signature");
        Delegate d;
        d.self_ = const_cast<void*>(static_cast<const void*>(&target));
        d.thunk_ = &CallMember<Method, C>;
        d.Track(target);
        return d;
    }

    // A free function: no target, so its identity is the function alone.
    template <auto Function>
    [[nodiscard]] static Delegate Bind() {
        static_assert(std::is_invocable_r_v<R, decltype(Function), Args...>,
                      "the function does not fit the handler's signature");
        Delegate d;
        d.thunk_ = &CallFree<Function>;
        return d;
    }

    // An object with a call operator (a lambda held by the caller). The object is not copied: it must
    // outlive every list that holds the delegate. Its identity is the object.
    template <class F>
    [[nodiscard]] static Delegate Of(F& callable) {
        static_assert(std::is_invocable_r_v<R, F&, Args...>, "the callable does not fit the handler's signature");
        Delegate d;
        d.self_ = const_cast<void*>(static_cast<const void*>(&callable));
        d.thunk_ = &CallObject<F>;
        d.Track(callable);
        return d;
    }

    [[nodiscard]] explicit operator bool() const { return thunk_ != nullptr; }
    [[nodiscard]] TargetId Target() const { return id_; }

    // False once a target that is a scene component has been destroyed.
    [[nodiscard]] bool IsAlive() const { return thunk_ != nullptr && (!tracked_ || life_.Get() != nullptr); }

    // Calls the operation; an empty delegate or a destroyed target yields R's empty value instead.
    R operator()(Args... args) const {
        if (!IsAlive()) return R();
        return thunk_(self_, std::forward<Args>(args)...);
    }

    // Calls without the checks; for handler lists that checked IsAlive already.
    R CallUnchecked(Args... args) const { return thunk_(self_, std::forward<Args>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a.thunk_ == b.thunk_ && a.id_ == b.id_; }

private:
    using Thunk = R (*)(void*, Args...);

    template <auto Method, class C>
    static R CallMember(void* self, Args... args) {
        return static_cast<R>(std::invoke(Method, *static_cast<C*>(self), std::forward<Args>(args)...));
    }
    template <auto Function>
    static R CallFree(void*, Args... args) {
        return static_cast<R>(std::invoke(Function, std::forward<Args>(args)...));
    }
    template <class F>
    static R CallObject(void* self, Args... args) {
        return static_cast<R>(std::invoke(*static_cast<F*>(self), std::forward<Args>(args)...));
    }

    template <class T>
    void Track(T& target) {
        id_ = TargetOf(target);
        const Engine::Component* component = nullptr;
        if constexpr (std::is_base_of_v<Engine::Component, std::remove_const_t<T>>)
            component = &target;
        else if constexpr (std::is_polymorphic_v<T>)
            component = dynamic_cast<const Engine::Component*>(&target);
        if (component) {
            life_ = Engine::Ref<Engine::Component>(const_cast<Engine::Component*>(component));
            // A component that is not in a scene yet has no handle; it is then called like any other target.
            // One already asked to be destroyed is tracked like the rest (and reads as not alive at once).
            tracked_ = life_.GetUnlessFreed() != nullptr;
        }
    }

    void* self_ = nullptr;
    Thunk thunk_ = nullptr;
    TargetId id_;
    Engine::Ref<Engine::Component> life_;
    bool tracked_ = false;
};

}  // namespace Corvel::EventSystems
