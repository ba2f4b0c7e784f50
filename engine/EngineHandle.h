#pragma once
// The libcurl easy handle that one path (the send path, or the event poller) makes its
// requests on. It is kept while requests succeed, so that a kept-alive connection serves the
// next one, and retired after any request that did not: libcurl 8 keeps some failures on the
// handle itself (after a refused rewind, every later request on it fails at once without
// connecting, and curl_easy_reset does not clear that), and only a new handle has forgotten them.

#include "engine/CurlLibrary.h"

class EngineHandle {
  public:
    EngineHandle() = default;
    ~EngineHandle();
    EngineHandle(const EngineHandle&) = delete;
    EngineHandle& operator=(const EngineHandle&) = delete;

    // The handle for the next request: the kept one, or a new one after a failure; null when
    // libcurl cannot make one (the next call tries again).
    CURL* Get();
    // The request on the handle is over and its results are read; `succeeded` is false for a
    // request that did not end with CURLE_OK or was abandoned.
    void Finished(bool succeeded);

  private:
    CURL* easy_ = nullptr;
};
