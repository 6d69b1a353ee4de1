#pragma once

#include "backend/Types.h"
#include "platform/ui/View.h"

namespace movira {

// Places a call the one way every screen does: a new invisible web view in the screen's
// view loads "tel://" with the number, and the platform hands that to telephony. The web
// view stays in the view, one per call. A number that makes no URL places no call.
void placeCall(platform::View& screenView, const Text& number);

}  // namespace movira
