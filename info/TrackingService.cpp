/*
 * Builds the tracking service's addresses from settings and the back end's base address.
 */
#include "info/TrackingService.h"

#include "backend/BrekkoApi.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"

namespace movira {

std::string TrackingBaseURL() {
  if (auto base = platform::Settings::get(kTrackingUrlSetting, ""); !base.empty()) {
    if (base.back() != '/') base += '/';
    return base;
  }
  const std::string server = ServerBaseURL();
  const auto authority = server.find("://");
  const auto path = server.find('/', authority == std::string::npos ? 0 : authority + 3);
  return server.substr(0, path) + "/rest/";
}

std::string trackingQueryURL(const std::string& waybill, const std::string& companyCode) {
  return TrackingBaseURL() + "?key=" + platform::percentEncode(platform::Settings::get("MOVIRA_TRACKING_KEY", "")) +
         "&order=" + platform::percentEncode(waybill) + "&id=" + companyCode + "&ord=asc&show=xml";
}

}  // namespace movira
