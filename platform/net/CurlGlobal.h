#pragma once

namespace platform::net {

// Initialises libcurl once per process; safe to call from any thread, any number of times.
void EnsureCurlGlobal();

}  // namespace platform::net
