#pragma once

namespace movira {

// For a run on the local back end with no payment keys set: makes a fresh merchant key pair
// and a fresh payment-service key pair, gives the app the merchant's private key and the
// service's public key through their settings, and sets the payment app up with the other
// halves, so that paying works out of the box. The keys are never written anywhere else.
// Does nothing when either key setting is set. Answers whether it made keys.
bool useLocalPaymentKeys();

}  // namespace movira
