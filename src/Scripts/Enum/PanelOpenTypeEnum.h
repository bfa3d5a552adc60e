#pragma once
// How the user-interface controller opens a panel: a main panel replaces the current one, a pop-up opens over it.

namespace Assets::Scripts::Enum {

enum class PanelOpenTypeEnum { Main = 0, PopUp = 1 };

}  // namespace Assets::Scripts::Enum
