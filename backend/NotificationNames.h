#pragma once

namespace movira {

// Posted for every remote notification, with its payload as the object.
inline constexpr const char* kPushNotification = "pushNotification";
// Posted when the payment app returned a verified success, with the object "9000" and the
// verified signed part of the result in the user info under kPaymentSignedPartKey.
inline constexpr const char* kPaymentSucceededNotification = "sccuess";
inline constexpr const char* kPaymentSignedPartKey = "resultString";

}  // namespace movira
