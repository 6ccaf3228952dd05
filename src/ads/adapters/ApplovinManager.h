#pragma once
/// ApplovinManager: placeholder for the AppLovin network (nothing is ever loaded).
#include "ads/adapters/PlaceholderAdapter.h"

namespace Brawlvane::Ads {

class ApplovinManager : public PlaceholderAdapter<AdvertiserType::AppLovin> {
public:
    using PlaceholderAdapter::PlaceholderAdapter;
};

}  // namespace Brawlvane::Ads
