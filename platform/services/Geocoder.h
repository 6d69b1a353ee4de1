#pragma once

#include <memory>
#include <string>

#include "platform/services/MapTypes.h"

namespace platform {

// The map service's search error codes.
enum SearchErrorCode { SearchNoError = 0, SearchResultNotFound = 4 };

struct ReverseGeoCodeResult {
  // Empty when the place has no known address.
  std::string address;
  Coordinate location;
};

class GeoCodeSearch;

class GeoCodeSearchDelegate {
 public:
  virtual ~GeoCodeSearchDelegate() = default;
  virtual void onGetReverseGeoCodeResult(GeoCodeSearch& searcher, const ReverseGeoCodeResult& result,
                                         int errorCode) = 0;
};

// The map service's reverse geocoding: the address of a position. The answer comes later on
// the main thread; the search stays alive until then even when nobody keeps it.
class GeoCodeSearch : public std::enable_shared_from_this<GeoCodeSearch> {
 public:
  std::weak_ptr<GeoCodeSearchDelegate> delegate;

  // Answers whether the request went out.
  bool reverseGeoCode(const Coordinate& location);
};

}  // namespace platform
