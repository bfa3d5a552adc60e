#pragma once
// A component that records every lifecycle callback it receives as an (object, callback) pair in a shared
// CallLog, and optionally runs a test's action right after recording one. Also a frame system and an input
// source that record the phases they are called in, so one log shows the whole frame in order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Component.h"
#include "Engine/FrameOrder.h"
#include "Engine/Input.h"

namespace TestSupport {

struct Call {
    std::string object;
    std::string callback;
    bool operator==(const Call&) const = default;
};

class CallLog {
public:
    void Add(std::string object, std::string callback) { calls_.push_back({std::move(object), std::move(callback)}); }
    [[nodiscard]] const std::vector<Call>& Calls() const { return calls_; }
    // The calls as "object.Callback", which reads well in a failed expectation.
    [[nodiscard]] std::vector<std::string> Lines() const;
    // Only the calls of one callback name, as object names.
    [[nodiscard]] std::vector<std::string> ObjectsThatGot(std::string_view callback) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

class Probe : public Engine::Component {
public:
    // Authored
    CallLog* log = nullptr;
    // Runs after a callback is recorded; `callback` is its name ("Update", "OnDestroy", ...).
    std::function<void(Probe& self, std::string_view callback)> onCall;
    // Off: FixedUpdate, Update and LateUpdate are not logged (onCall still runs), which keeps logs short.
    bool recordFrameSteps = true;

    Probe() = default;
    // For AddComponent during play, where Awake runs inside the call, before the caller could wire `log`.
    explicit Probe(CallLog& callLog) : log(&callLog) {}

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { RecordStep("FixedUpdate"); }
    void Update() override { RecordStep("Update"); }
    void LateUpdate() override { RecordStep("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

    // Records `callback` under this probe's object name (for routines the probe runs).
    void Record(std::string_view callback);

private:
    void RecordStep(std::string_view callback) {
        if (recordFrameSteps) Record(callback);
        else if (onCall) onCall(*this, callback);
    }
};

// Records "<name>.<Phase>" for every phase hook the scene calls.
class PhaseProbe final : public Engine::IFrameSystem {
public:
    PhaseProbe(CallLog& log, std::string name = "system") : log_(log), name_(std::move(name)) {}
    void RunPhase(Engine::FramePhase phase, Engine::Scene& scene) override;

private:
    CallLog& log_;
    std::string name_;
};

// An input source that records "input.Poll" each time the scene polls it and reports nothing.
class PollProbe final : public Engine::IInputSource {
public:
    explicit PollProbe(CallLog& log) : log_(log) {}
    Engine::InputSnapshot Poll() override;

private:
    CallLog& log_;
};

[[nodiscard]] const char* PhaseName(Engine::FramePhase phase);

}  // namespace TestSupport
