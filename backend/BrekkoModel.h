#pragma once

#include "backend/Types.h"

namespace movira {

class BrekkoModel {
 public:
  Text shopID;

  // Whether any network can be reached without first setting up a connection.
  bool connectedToNetWork() const;
};

}  // namespace movira
