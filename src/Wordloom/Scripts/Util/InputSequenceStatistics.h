#pragma once
// Counts the characters that the sequence manager accepted and rejected, in total and per character (as
// typed, case kept), and derives the accuracy. Subscribed to the manager's events while it lives.

#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Component.h"

namespace Wordloom {

class InputSequenceStatistics : public Engine::Component {
public:
    class CharStatistics {
    public:
        [[nodiscard]] int AcceptedCount() const { return acceptedCount_; }
        [[nodiscard]] int RejectedCount() const { return rejectedCount_; }
        [[nodiscard]] int TotalReceivedCount() const { return acceptedCount_ + rejectedCount_; }
        void RecordAcceptedInput() { ++acceptedCount_; }
        void RecordRejectedInput() { ++rejectedCount_; }

    private:
        int acceptedCount_ = 0;
        int rejectedCount_ = 0;
    };

    [[nodiscard]] int AcceptedInputs() const { return acceptedInputs_; }
    [[nodiscard]] int RejectedInputs() const { return rejectedInputs_; }
    [[nodiscard]] int TotalInputs() const { return acceptedInputs_ + rejectedInputs_; }
    // Accepted / total; 1 before anything was typed.
    [[nodiscard]] float Accuracy() const;
    // The record of `input`, created empty on first use.
    CharStatistics& GetInputStats(std::u16string_view input);
    void Reset();

    void Awake() override;
    void OnDestroy() override;

private:
    void HandleInputAccepted();
    void HandleInputRejected();

    std::unordered_map<std::u16string, CharStatistics> _statisticsDict;
    int rejectedInputs_ = 0;
    int acceptedInputs_ = 0;
};

}  // namespace Wordloom
