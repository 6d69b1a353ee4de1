#pragma once

#include <string>

#include "devserver/OrderBook.h"

namespace devserver {

// The tracking service's XML reply: Status "0" with one Data element per step of the
// parcel's way (acceptance, pick-up with the waybill number), or Status "1" when no order
// carries the waybill number. Every text is escaped for XML.
std::string trackingReply(const std::string& waybill, const std::string& companyCode, const Order* order);

}  // namespace devserver
