// What our request routine stands on: one easy handle, kept, posting a form body.
#pragma once

#include <curl/curl.h>

#include <string>

class LibcurlPoster {
 public:
  LibcurlPoster() : handle_(curl_easy_init()) {
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &reply_);
  }
  ~LibcurlPoster() { curl_easy_cleanup(handle_); }
  LibcurlPoster(const LibcurlPoster&) = delete;
  LibcurlPoster& operator=(const LibcurlPoster&) = delete;

  // Whether a reply with the status 200 came; its body is then reply().
  bool post(const std::string& url, const std::string& body) {
    reply_.clear();
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body.c_str());
    long status = 0;
    return curl_easy_perform(handle_) == CURLE_OK &&
           curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
  }
  const std::string& reply() const { return reply_; }

 private:
  static size_t append(char* data, size_t size, size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
  }

  CURL* handle_;
  std::string reply_;
};
