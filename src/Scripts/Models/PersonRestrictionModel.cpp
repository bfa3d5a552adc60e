/*
 * Shifts the object by one fixed step per call, while SetStartPosition sets an absolute position
 * and so discards the steps taken before it.
 */
#include "Scripts/Models/PersonRestrictionModel.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace Assets::Scripts::Models {

void PersonRestrictionModel::DoMove() { transform().Translate({_positionChangeValue, 0, 0}); }

void PersonRestrictionModel::DoFinishMove() { transform().Translate({_positionChangeValue, 0, 0}); }

void PersonRestrictionModel::SetStartPosition(float x, float y, float z) { transform().SetPosition({x, y, z}); }

}  // namespace Assets::Scripts::Models
