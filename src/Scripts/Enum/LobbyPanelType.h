#pragma once
// The inner panels of the lobby panel.

namespace Assets::Scripts::Enum {

enum class LobbyPanelType { Preparing = 0, StartGame = 1 };

}  // namespace Assets::Scripts::Enum
