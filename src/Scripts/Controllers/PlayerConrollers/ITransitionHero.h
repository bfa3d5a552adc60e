#pragma once
// The hero shown on the transition screen, as the transition state sees it: it is told to play its flying
// move when the state starts.

namespace Assets::Scripts::Controllers {

class ITransitionHero {
public:
    virtual ~ITransitionHero() = default;
    virtual void DoMove() = 0;

protected:
    ITransitionHero() = default;
    ITransitionHero(const ITransitionHero&) = default;
    ITransitionHero& operator=(const ITransitionHero&) = default;
};

}  // namespace Assets::Scripts::Controllers
