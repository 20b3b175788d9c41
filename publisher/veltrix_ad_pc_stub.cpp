/*
 * Stands in for an ad network by running the success callback before the show call returns, so
 * callers must be ready for that.
 */
#include "publisher/veltrix_ad_pc_stub.hpp"

#include "engine/util/log.hpp"

namespace veltrix {

void VeltrixAdPCStub::Init() { eng::log_warning("[VeltrixAdPCStub::Init] Init VeltrixAdPCStub"); }

// The failure callback is left unnamed because it is not used.
void VeltrixAdPCStub::ShowRewardAd(Action successCallback, Action) {
    if (successCallback) successCallback();
}

void VeltrixAdPCStub::ShowInterstitial(Action successCallback, Action) {
    if (successCallback) successCallback();
}

}  // namespace veltrix
