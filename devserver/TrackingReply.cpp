/*
 * Builds the XML text the tracking service answers with for one waybill. `escaped` makes text safe
 * for element content, `element` wraps it in a named tag, and `step` joins a time and a sentence
 * into one Data element. `trackingReply` always writes the ID and Order header. It then ends in
 * one of two ways: a not-found reply with Status "1", or the courier's details and two steps with
 * Status "0".
 */
#include "devserver/TrackingReply.h"

namespace devserver {
namespace {

// Replaces each of the four special characters with its entity and copies every other byte
// unchanged; for example "a<b&c" becomes "a&lt;b&amp;c".
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Only the text is escaped, never the tag name, so callers pass fixed names; for example
// element("ID", "x&y") gives "<ID>x&amp;y</ID>".
std::string element(const char* name, const std::string& text) {
  return std::string("<") + name + ">" + escaped(text) + "</" + name + ">";
}

// One step of the way, on a line of its own in the text the app shows.
std::string step(const std::string& time, const std::string& context) {
  return "<Data>\n" + element("Time", time) + " " + element("Context", context) + "\n</Data>";
}

}  // namespace

std::string trackingReply(const std::string& waybill, const std::string& companyCode, const Order* order) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info>";
  xml += element("ID", companyCode) + element("Order", waybill);
  // A missing order and an order with no courier both get the same not-found reply, still carrying
  // the ID and Order already written.
  if (!order || !order->courier) {
    return xml + element("Message", "没有记录") + element("ErrCode", "0") + element("Status", "1") + "</info>\n";
  }
  const Courier& courier = *order->courier;
  // UpdateTime repeats the order's finishtime, which is also the time of the second step.
  xml += element("Name", courier.company) + element("Num", order->id) + element("UpdateTime", order->finishtime);
  xml += step(order->gettime, courier.company + "快递员" + courier.name + "已接单，电话" + courier.tel);
  xml += step(order->finishtime, "快件已揽收，运单号" + waybill + "，正在运往目的地");
  return xml + element("Message", "ok") + element("ErrCode", "0") + element("Status", "0") + "</info>\n";
}

}  // namespace devserver
