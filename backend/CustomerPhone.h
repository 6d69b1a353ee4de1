#pragma once

namespace movira {

// The user-defaults key of the customer's phone number: the map screen stores it at a send,
// the order list and the rebate binding read it to name the customer.
inline constexpr const char* kUserTelKey = "userTel";

}  // namespace movira
