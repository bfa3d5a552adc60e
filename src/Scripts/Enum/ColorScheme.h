#pragma once
// The colour schemes a round can be dressed in. No scheme value is fixed by the game's code yet: code only
// passes a scheme along and looks its decoration up, so the named values are added together with the first
// scheme data that needs them.

namespace Assets::Scripts::Enum {

enum class ColorScheme : int;

}  // namespace Assets::Scripts::Enum
