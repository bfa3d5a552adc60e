/*
 * Passes the library entry for a mode or colour scheme to the inherited Apply calls; without a
 * library or a matching entry nothing is applied.
 */
#include "Scripts/Helpers/Decorators/SceneDecorators.h"

namespace Assets::Scripts::Helpers {

void EnvironmentDecorator::RequireUpdate(const Packer& args) {
    if (!_serviceLibrary) return;
    const EnvironmentDecoratorBucket* entry = _serviceLibrary->Item(args.ManagerType);
    if (entry) ApplySkyAndFog(*entry);
}

void MechanicalDecorator::RequireUpdate(const Packer& args) {
    const Enum::ColorScheme scheme = _useTestSheme ? _scheme : args.ColorScheme;
    if (args.Event != Enum::LevelManagerEvents::OnSetupStateLoaded || !_serviceLibrary) return;
    const MechanicsMaterialBucket* entry = _serviceLibrary->Item(scheme);
    if (!entry) return;
    ApplySkyAndFog(*entry);
    ApplyPairs(_playerTrackMaterials, *entry, true);
    ApplyPairs(_enemyTrackMaterials, *entry, true);
    ApplyPairs(_obstacleMaterials, *entry, false);
}

void MechanicalDecorator::Update() {
    if (!_useTestSheme) return;
    Packer args;
    args.Event = Enum::LevelManagerEvents::OnSetupStateLoaded;
    RequireUpdate(args);
    // Cleared only after the call, because RequireUpdate reads the flag to pick _scheme over the
    // scheme in args, which is not set here.
    _useTestSheme = false;
}

}  // namespace Assets::Scripts::Helpers
