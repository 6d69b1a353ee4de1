#pragma once

#include "backend/Types.h"

namespace movira {

// One of the customer's orders as the order list shows it. Fields hold the reply's values in
// their text form; a member that the reply lacks stays absent.
struct PostGoodsList {
  Text address, cusUpload, empCom, empName, empState, empTel, emp_id, finishtime, first,
      gettime, _id, lat, len, lon, name, state, tel, time, paystate, cusExpnum, payway,
      pricesyso, jifenStaste;
};

}  // namespace movira
