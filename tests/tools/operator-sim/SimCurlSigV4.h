/*
 * Uploads a body with a PUT that libcurl signs itself, giving tests a second, separate signer to
 * hold the simulator's signature check against. The caller supplies the payload hash, which may
 * differ from the body's real one.
 */
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace test_support {

// When no HTTP response arrives, status stays 0 and code holds the reason.
struct CurlPutResult {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
};

// A PUT signed by libcurl's own AWS Signature Version 4 (a signer the app does not share).
// `payloadHash` overrides the X-Amz-Content-SHA256 header when given.
inline CurlPutResult CurlSignedPut(const std::string& url, const std::string& caFile, const std::string& accessKey,
                                   const std::string& secretKey, const std::string& body,
                                   const std::string& payloadHash) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
  CurlPutResult result;
  std::string credentials = accessKey + ":" + secretKey;
  std::string hashHeader = "x-amz-content-sha256: " + payloadHash;
  // libcurl does not copy the header list, so it has to live until the transfer is over; the
  // unique_ptr frees it on return.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(curl_slist_append(nullptr, "Content-Type: text/plain"), hashHeader.c_str()),
      &curl_slist_free_all);
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_CUSTOMREQUEST, "PUT");
  // Only the pointer is stored, so body must outlive the transfer. The explicit size lets it
  // contain zero bytes, and CUSTOMREQUEST above replaces the POST that this option implies.
  curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(easy.get(), CURLOPT_AWS_SIGV4, "aws:amz:us-east-1:s3");
  curl_easy_setopt(easy.get(), CURLOPT_USERPWD, credentials.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, 20L);
  // The unary plus turns the lambda into a plain function pointer, which a variadic call needs.
  // Returning fewer bytes than were offered would abort the transfer.
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
  });
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &result.body);
  result.code = curl_easy_perform(easy.get());
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
  return result;
}

}  // namespace test_support
