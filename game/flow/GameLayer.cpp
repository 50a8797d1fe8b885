/*
 * Do-nothing defaults, so a gameplay layer overrides only what it uses.
 */
#include "game/flow/GameLayer.h"

void GameLayer::receiveResponse(int /*code*/) {}
void GameLayer::watchVideo() {}
void GameLayer::unlockItem() {}
engine::Ref<engine::Scene> GameLayer::createScene() {
    return engine::Scene::create();
}
