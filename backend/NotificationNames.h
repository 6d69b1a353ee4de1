#pragma once

namespace movira {

// Posted for every remote notification, with its payload as the object.
inline constexpr const char* kPushNotification = "pushNotification";
// Posted when the payment app returned a verified success, with the object "9000".
inline constexpr const char* kPaymentSucceededNotification = "sccuess";

}  // namespace movira
