/*
 * Looks up a segue's destination in the storyboard before performing it, and logs a line and
 * returns instead when the segue or its scene is missing.
 */
#include "backend/SoftSegue.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Storyboard.h"

namespace movira {

void performSegueSoftly(platform::ViewController& source, const std::string& identifier, const std::any& sender) {
  const auto board = source.storyboard();
  // With no storyboard there is no destination, so the first log line also covers that case.
  const auto destination = board ? board->segueDestination(source.sceneIdentifier(), identifier) : std::nullopt;
  if (!destination) {
    platform::logLine("segue " + identifier + " not performed: " + source.typeName() + " has no such segue");
    return;
  }
  if (!board->hasScene(*destination)) {
    platform::logLine("segue " + identifier +
                      " not performed: Storyboard doesn't contain a view controller with identifier '" + *destination +
                      "'");
    return;
  }
  source.performSegueWithIdentifier(identifier, sender);
}

}  // namespace movira
