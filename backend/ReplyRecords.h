#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "backend/PostGoodsList.h"
#include "backend/XYZPointAnnotation.h"

namespace movira {

using Couriers = std::vector<std::shared_ptr<XYZPointAnnotation>>;
using Orders = std::vector<std::shared_ptr<PostGoodsList>>;

// The couriers of a "cus/place.do" reply: one per element of its top-level array that is a
// non-empty object, in reply order; none when the reply holds no array.
Couriers couriersFromReply(std::string_view reply);

// The orders of an "exp/cusOrdAfrw.do" reply: one per element of its top-level array, up to
// the first element that is no object; nothing when the reply reads as nothing or is empty.
std::optional<Orders> ordersFromReply(std::string_view reply);

}  // namespace movira
