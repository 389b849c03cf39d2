/*
 * Copies text to bytes and back one for one, embedded NULs included.
 */
#include "platform/crypto/Bytes.h"

namespace platform::crypto {

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace platform::crypto
