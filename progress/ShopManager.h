// The shop's prices: here the price of one hint in gems.
#pragma once

#include "common/helpers/SingletonSceneComponent.h"

// The shop manager component (made on demand under "AutoSingletons").
class ShopManager : public SingletonSceneComponent<ShopManager> {
public:
    static constexpr int DEFAULT_HINT_PRICE_IN_GEMS = 50;

    int HintPriceInGems() const { return hintPriceInGems; }
    void SetHintPriceInGems(int price) { hintPriceInGems = price < 0 ? 0 : price; }

private:
    int hintPriceInGems = DEFAULT_HINT_PRICE_IN_GEMS;
};
