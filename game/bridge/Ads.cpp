/*
 * Wraps one showChartBoost() request in settings writes; the count ends at 1 whatever it held
 * before.
 */
#include "game/bridge/Ads.h"

#include "game/bridge/CommunicationHelper.h"
#include "game/services/GameSettings.h"

void Ads::showFinalSceneAd() {
    int count = settings::read(settings::kFinalAdCount);
    settings::write(settings::kFinalAdCount, count);
    CommunicationHelper::showChartBoost();
    settings::write(settings::kFinalAdCount, 1);
}
