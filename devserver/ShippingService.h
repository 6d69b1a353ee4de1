#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/CourierDirectory.h"
#include "devserver/Customers.h"
#include "devserver/Database.h"
#include "devserver/FormFields.h"
#include "devserver/Options.h"
#include "devserver/OrderBook.h"
#include "devserver/Transaction.h"

namespace devserver {

using Json = nlohmann::json;

// The back end's state and its answer to each endpoint; safe to call from many threads.
// Every answer is a reply for the app: bad input gets the error reply that the app reads as
// failure, never an exception.
class ShippingService {
 public:
  explicit ShippingService(Options options);

  Json couriersAround(const FormFields& form);         // cus/place.do
  Json send(const FormFields& form);                   // cus/send.do
  Json pollSend(const FormFields& form);               // cus/getsend.do
  Json orders(const FormFields& form);                 // exp/cusOrdAfrw.do
  Json deleteOrder(const FormFields& form);            // exp/deteord.do
  Json sendAgain(const FormFields& form);              // exp/againsend.do
  Json cancel(const FormFields& form);                 // exp/cancelOrder.do
  Json confirmHandOver(const FormFields& form);        // exp/orderAfrw.do
  Json uploadWaybill(const FormFields& form);          // exp/CouNum.do
  Json pay(const FormFields& form);                    // pay/pay.do
  Json rate(const FormFields& form);                   // exp/appraiseinfo.do
  Json bindAccount(const FormFields& form);            // exp/bindpayzh.do
  Json courierInfo(const FormFields& form);            // exp/InfoOrder.do
  Json customerPoints(const FormFields& form);         // cus/getcus.do
  Json version(const std::string& downloadUrl) const;  // cus/checkyhversion.action
  // The tracking service's XML reply for a waybill number and a company code (/rest/).
  std::string track(const std::string& waybill, const std::string& companyCode);

 private:
  // Returns the problem with the order, or nothing when the action was carried out.
  using OrderAction = std::function<std::optional<std::string>(Order&)>;

  Json actOnOrder(const FormFields& form, std::initializer_list<std::string_view> keys,
                  std::string_view failure, const OrderAction& action);
  void assign(Order& order, const Courier& courier);

  // Runs a change under the lock in one transaction, committed before its reply goes out.
  template <typename Change>
  Json changing(const Change& change) {
    std::lock_guard lock(mutex_);
    Transaction transaction(*database_);
    Json reply = change();
    transaction.commit();
    return reply;
  }

  const Options options_;
  std::mutex mutex_;
  std::unique_ptr<Database> database_;
  CourierDirectory couriers_;
  OrderBook orders_;
  Customers customers_;
};

}  // namespace devserver
