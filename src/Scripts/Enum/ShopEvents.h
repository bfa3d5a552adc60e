#pragma once
// Announcements about the hero shop's pages, between the tab services, the page dots and the page scroller.
// Data files and saves depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class ShopEvents : int {
    OnPageDestroyed = -1,     // Sender = the page about to go
    OnPagesLoaded = 0,        // no sender: every page of the tab exists
    OnPageFocused = 1,        // Sender = the page to bring into view
    OnPageInitializated = 2,  // Sender = the new page
};

template <>
struct EnumNames<ShopEvents> {
    static constexpr std::array<std::pair<ShopEvents, std::string_view>, 4> table{{
        {ShopEvents::OnPageDestroyed, "OnPageDestroyed"},
        {ShopEvents::OnPagesLoaded, "OnPagesLoaded"},
        {ShopEvents::OnPageFocused, "OnPageFocused"},
        {ShopEvents::OnPageInitializated, "OnPageInitializated"},
    }};
};

}  // namespace Assets::Scripts::Enum
