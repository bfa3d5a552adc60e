#pragma once
// Writes what a raise of the coin channel says into labels: the coin counters of the menus, the race's top bar
// and the reward panels. With the raise's Messages, the label at position i shows Messages[i] and the first
// label past the messages ends the update; without Messages every label shows the raise's Message (the coin
// channel sends the new balance there). A raise of an event without an entry changes nothing.

#include <vector>

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/EventableServiceDI.h"
#include "Engine/Ref.h"
#include "Engine/UI/Label.h"
#include "Scripts/Data/SO/SOTransactions/CurrencyTransaction.h"
#include "Scripts/Enum/CurrencyType.h"
#include "Scripts/Enum/InteractionEvents.h"

namespace Assets::Scripts::Helpers::TextServices {

class TextRenovatorBucketDI : public Corvel::LibS::ParametersBucket<Enum::InteractionEvents> {
public:
    // Authored
    std::vector<Engine::Ref<Engine::Label>> LabelTexts;  // an empty or destroyed label is passed over
};

class TextRenovatorLibraryDI : public Corvel::LibS::LinkedLibrary<Enum::InteractionEvents, TextRenovatorBucketDI> {};

class TextRenovatorDI final
    : public Corvel::Services::EventableServiceDI<Enum::CurrencyType, Enum::InteractionEvents, TextRenovatorBucketDI,
                                                  TextRenovatorLibraryDI, Data::CurrencyTransaction> {
public:
    void RequireUpdate(const Packer& args) override;
};

}  // namespace Assets::Scripts::Helpers::TextServices
