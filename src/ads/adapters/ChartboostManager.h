#pragma once
/// ChartboostManager: placeholder for the Chartboost network (nothing is ever loaded).
#include "ads/adapters/PlaceholderAdapter.h"

namespace Brawlvane::Ads {

class ChartboostManager : public PlaceholderAdapter<AdvertiserType::Chartboost> {
public:
    using PlaceholderAdapter::PlaceholderAdapter;
};

}  // namespace Brawlvane::Ads
