// Start-up values of the ad and analytics networks: one small value class per
// network under a polymorphic base, so that Ads::initNetwork can check that the
// values given belong to the network named. Kept together because they are one
// family and carry no behaviour.
#pragma once

#include <string>

namespace zq {

class AdNetworkParams {
public:
    virtual ~AdNetworkParams() = default;
};

class AdMobParams : public AdNetworkParams {
public:
    AdMobParams(std::string firstAdUnitId, std::string secondAdUnitId, bool firstFlag,
                bool secondFlag)
        : firstAdUnitId(std::move(firstAdUnitId)),
          secondAdUnitId(std::move(secondAdUnitId)),
          firstFlag(firstFlag),
          secondFlag(secondFlag) {}
    std::string firstAdUnitId;
    std::string secondAdUnitId;
    bool firstFlag;
    bool secondFlag;
};

// Networks started with two strings.
class TwoStringParams : public AdNetworkParams {
public:
    TwoStringParams(std::string first, std::string second)
        : first(std::move(first)), second(std::move(second)) {}
    std::string first;
    std::string second;
};

class ChartboostParams : public TwoStringParams {
public:
    using TwoStringParams::TwoStringParams;
};
class AdColonyParams : public TwoStringParams {
public:
    using TwoStringParams::TwoStringParams;
};
class TapJoyParams : public TwoStringParams {
public:
    using TwoStringParams::TwoStringParams;
};

// Networks started with one string.
class OneStringParams : public AdNetworkParams {
public:
    explicit OneStringParams(std::string value) : value(std::move(value)) {}
    std::string value;
};

class AppLovinParams : public OneStringParams {
public:
    using OneStringParams::OneStringParams;
};
class UnityAdsParams : public OneStringParams {
public:
    using OneStringParams::OneStringParams;
};

class FlurryParams : public AdNetworkParams {
public:
    explicit FlurryParams(std::string apiKey) : apiKey(std::move(apiKey)) {}
    std::string apiKey;
};

class GoogleAnalyticsParams : public AdNetworkParams {
public:
    explicit GoogleAnalyticsParams(std::string trackingId) : trackingId(std::move(trackingId)) {}
    std::string trackingId;
};

class AmazonViaAdMobParams : public AdNetworkParams {
public:
    AmazonViaAdMobParams(std::string value, bool flag) : value(std::move(value)), flag(flag) {}
    std::string value;
    bool flag;
};

}  // namespace zq
