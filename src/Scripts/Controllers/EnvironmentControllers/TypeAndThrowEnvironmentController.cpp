/*
 * Scrolls the map each frame while _isGamePlaying is set, and runs a throw as a chain of
 * callbacks. DoThrow starts the hero's hop and the item's flight together; the end of the flight
 * tells the listeners and hands the item over to DoThrowModel; the item's AttackDoneAction then
 * leads to OnRecievedAttack, which hits the pursuer. EnableLevelEnviroment and SetMovement share
 * the flag, so scrolling can pause without hiding the scene.
 */
#include "Scripts/Controllers/EnvironmentControllers/TypeAndThrowEnvironmentController.h"

#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/Label.h"
#include "Scripts/Models/MapModels/ThrowRunMapModel.h"
#include "Scripts/Models/ThrowModel.h"

namespace Assets::Scripts::Controllers {

void TypeAndThrowEnvironmentController::Update() {
    if (_isGamePlaying) DoMapMove();
}

void TypeAndThrowEnvironmentController::DoMapMove() {
    if (_mapModel) _mapModel->DoMove();
}

void TypeAndThrowEnvironmentController::EnableLevelEnviroment(bool isEnable) {
    _isGamePlaying = isEnable;
    if (_mapModel) _mapModel->EnableMap(isEnable);
    if (_playerModelController) _playerModelController->gameObject().SetActive(isEnable);
    if (_pursuerController) _pursuerController->EnableModel(isEnable);
    if (isEnable && _playerModelController && _startPosTransform) _playerModelController->SetActivePlayer(*_startPosTransform);
}

void TypeAndThrowEnvironmentController::EnableText(bool isEnable) {
    if (_textLabel) _textLabel->SetEnabled(isEnable);
}

Models::ThrowModel& TypeAndThrowEnvironmentController::DoThrow(const Engine::Prefab<Models::ThrowModel>& itemTemplate) {
    const Engine::Vector3 spawn = _itemSpawnPoint ? _itemSpawnPoint->position() : transform().position();
    Models::ThrowModel& item = itemTemplate.Instantiate(scene(), nullptr, spawn);
    Engine::TweenRunner& tweens = scene().tweens();
    if (_playerModelController) {
        Engine::Transform& hero = _playerModelController->transform();
        // The jump's target is the hero's current position, so it comes down where it took off.
        tweens.JumpTo(hero, hero.position(), 2, 1, 1.0f);
        _playerModelController->DoJumpOver();
    }
    Engine::Transform* pursuer = _pursuerController ? &_pursuerController->transform() : nullptr;
    // The aim is fixed at the throw, so the flight does not follow a pursuer that moves meanwhile.
    // With no pursuer the item spins at its spawn point for 0.5 s, and the signal and the
    // announcement still go out.
    const Engine::Vector3 aim = pursuer ? pursuer->position() : spawn;
    // Held as a Ref because the item can be destroyed before the flight ends; the callback then
    // finds null and stops after the announcement.
    Engine::Ref<Models::ThrowModel> flying(&item);
    Engine::TweenSequence flight = tweens.NewSequence({.onComplete = [this, flying, pursuer] {
        EnemyPunchAction.Raise();
        if (Announcer::OnTriggeredCount() > 0) {
            Announcer::Packer args;
            args.Event = Enum::MechanicsEvents::OnEnemyPushed;
            args.Sender = this;
            Announcer::RaiseOnTriggered(args);
        }
        Models::ThrowModel* landed = flying.Get();
        if (!landed || !pursuer) return;  // gone with the round: nothing to hit
        // Connected before DoThrowModel starts, so that the end of the attack cannot be missed.
        _attackDone = landed->AttackDoneAction.Connect([this](Models::ThrowModel& m) { OnRecievedAttack(m); });
        landed->DoThrowModel(_handPosTransform ? *_handPosTransform : landed->transform(), *pursuer);
    }});
    flight.Then(tweens.MoveTo(item.transform(), aim, 0.5f, {.easing = Engine::Easing::Linear}))
        .With(tweens.RotateTo(item.transform(), {0, 0, 360}, 0.5f));
    return item;
}

void TypeAndThrowEnvironmentController::OnRecievedAttack(Models::ThrowModel& /*item*/) {
    if (_pursuerController) _pursuerController->ReceiveAttack();
    _attackDone.Reset();
}

void TypeAndThrowEnvironmentController::DoFinishMove() {
    if (_playerModelController) _playerModelController->DoFinishMove();
}

void TypeAndThrowEnvironmentController::DoFall() {
    if (_playerModelController) _playerModelController->DoFallDown();
}

}  // namespace Assets::Scripts::Controllers
