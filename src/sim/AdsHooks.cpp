// The headless runner's side of advertising: every run gets fresh simulated networks with the runner's
// defaults (ready at once, fills after 0.5 s, full-screen ads close after 1 s, a rewarded one paying first),
// the `ads NETWORK KIND OUTCOME` command scripts them, and the report's "ads" key is the SDK call record.
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "sim/Runner.h"

namespace sd {

namespace {

bool AdsCommand(const std::string& network, const std::string& kind, const std::string& outcome, std::string& error) {
  sdk::AdSdkId id;
  if (network == "admob") {
    id = sdk::AdSdkId::Admob;
  } else if (network == "max") {
    id = sdk::AdSdkId::Max;
  } else {
    error = "ads: unknown network \"" + network + "\" (admob or max)";
    return false;
  }
  sdk::AdFormat format;
  if (!sdk::AdFormatFromName(kind, format)) {
    error = "ads: unknown kind \"" + kind + "\" (interstitial, rewarded, banner, appopen or native)";
    return false;
  }
  sdk::SimulatedAdNetwork* sim = sdk::SimulatedAdNetwork::Installed(id);
  if (!sim) {
    error = "ads: the " + network + " network is not simulated in this run";
    return false;
  }
  if (outcome == "fill" || outcome == "nofill") {
    sim->SetScriptedFill(format, outcome == "fill" ? sdk::ScriptedFill::Fill : sdk::ScriptedFill::NoFill);
    return true;
  }
  if (outcome == "closeearly") {
    if (format != sdk::AdFormat::Rewarded) {
      error = "ads: closeearly applies to rewarded videos only";
      return false;
    }
    sim->CloseNextRewardedEarly();
    return true;
  }
  if (outcome == "failshow") {
    if (format != sdk::AdFormat::Interstitial && format != sdk::AdFormat::Rewarded) {
      error = "ads: failshow applies to interstitials and rewarded videos only";
      return false;
    }
    sim->FailNextShow(format);
    return true;
  }
  error = "ads: unknown outcome \"" + outcome + "\" (fill, nofill, closeearly or failshow)";
  return false;
}

[[maybe_unused]] const bool kRunnerHooks = [] {
  sim::SetAdsCommand(AdsCommand);
  sim::ReportSources().ads = [] { return sdk::AdCallRecord(); };
  sim::AddBootHook([] {
    sdk::ResetAdSdks();
    for (sdk::AdSdkId id : {sdk::AdSdkId::Admob, sdk::AdSdkId::Max}) {
      auto network = std::make_shared<sdk::SimulatedAdNetwork>(id);
      network->ForceRunnerDefaults();
      sdk::InstallAdNetwork(id, network);
    }
  });
  return true;
}();

}  // namespace

}  // namespace sd
