#pragma once

#include <string>

namespace movira {

inline constexpr const char* kTrackingUrlSetting = "MOVIRA_TRACKING_URL";

// The parcel-tracking service's base address, up to and including "/rest/": the setting
// MOVIRA_TRACKING_URL, read at every call; without it, "/rest/" on the back end's host,
// where the local back end answers.
std::string TrackingBaseURL();

// The address of one search: the access key (the setting MOVIRA_TRACKING_KEY, empty
// without it) and the waybill number escaped as query values, so that a typed number cannot
// add or replace a field; the company's code as it stands.
std::string trackingQueryURL(const std::string& waybill, const std::string& companyCode);

}  // namespace movira
