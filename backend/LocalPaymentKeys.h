#pragma once

namespace movira {

// For a run on the local back end with no payment keys set: promises a fresh merchant key pair
// and a fresh payment-service key pair, given to the app as the merchant's private key and the
// service's public key through their settings and to the payment app as the other halves, so
// that paying works out of the box. The pairs are made when either side first needs one, not
// at start. The keys are never written anywhere else. Does nothing when either key setting is
// set. Answers whether the run pays with such keys.
bool useLocalPaymentKeys();

}  // namespace movira
